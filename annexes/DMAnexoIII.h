#pragma once

#include <QDate>
#include <QString>

#include "annexes/ImpressaoAnexo.h"
#include "platform/ClientDataSet.h"
#include "platform/report/ClientDataSetSource.h"

namespace vrx {

// What the screen says of an amount it cannot take as typed.
inline constexpr const char* kValorInvalido = "Valor inválido para este campo!";

// An instalment agreement as typed in the entry fields of "Quadro C".
struct NovoParcelamento {
    QString ID;
    QString TERMO;
    QString DATATERMO;  // as the date edit shows it; blank or "/  /" is none
    QString TOTAL_PARCELAS;
    QString TIPO_PARC;
    QString TOTAL_CONFESSADO;
    QString VENC_PARCELA;
};

// Annex III: what the municipality owed to and paid into its own pension
// regime month by month (block A the financial plan, block B the pension
// plan) and its debt-instalment agreements (block C) with their payments
// (block C2). The accounting database holds none of it: the user types it
// and it is kept as four data packets in the packet store.
class TDMAnexoIII {
public:
    TDMAnexoIII(ContextoAnexos& contexto, const IdentidadePortal& portal);

    // Makes sure the four packets exist in the store, then loads them.
    void CARREGAR_XML();
    // Block A's derived amounts of the row in hand.
    static void CalculaCampos(ClientDataSet& bloco);

    // Posts the edits in hand and stores the four tables; false (the edits
    // kept in memory) when a store failed.
    bool Confirma();
    // Adds the agreement with its twelve payment rows and stores C and C2;
    // false with the reason told when the code is blank or already used.
    bool AdicionaParcelamento(const NovoParcelamento& novo);
    // Removes the current agreement and its payment rows; false when the
    // user says no, nothing is there, or the store failed (nothing changed).
    bool RemoveParcelamento();
    // Deletes the four packets after a Yes and recreates them empty.
    bool Exclui();
    // Block C2 shows only the rows of block C's current agreement.
    void FiltraParcelas();

    // The stored state, printed with the annexes' print; the PDF's path.
    QString Imprime();

    Report& relatorio() { return relatorio_; }
    // The store's full name of a block's packet ("ANEXOIII_A_2014.XML").
    static QString Arquivo(const char* nome);

    ClientDataSet CdsBlocoA{"CdsBlocoA"};
    ClientDataSet CdsBlocoB{"CdsBlocoB"};
    ClientDataSet CdsBlocoC{"CdsBlocoC"};
    ClientDataSet CdsBlocoC2{"CdsBlocoC2"};

private:
    ReportDefinition layout();
    void criaVazio(ClientDataSet& ds, int bloco);
    bool guarda(ClientDataSet& ds, int bloco, bool mesmoVazio);
    void carrega(ClientDataSet& ds, int bloco);

    ContextoAnexos& contexto_;
    ClientDataSetSource ppBlocoA_{CdsBlocoA};
    ClientDataSetSource ppBlocoB_{CdsBlocoB};
    ClientDataSetSource ppBlocoC_{CdsBlocoC};
    ClientDataSetSource ppBlocoC2_{CdsBlocoC2};
    ImpressaoAnexo impressao_;
    Report relatorio_;
};

extern const DescricaoAnexo kAnexoIII;

}  // namespace vrx
