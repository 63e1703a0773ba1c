// TAnexoVII prints the list's "ANEXO VI"; its name keeps the court's number, annex 07.
#pragma once

#include <QString>

#include "annexes/AnexoLista.h"
#include "platform/Decimal.h"

namespace vrx {

// Which accounts the cash statement covers.
enum class OpcaoCaixa { CaixaBancos = 0, SoCaixas = 1 };

// Annex VI: the cash statement of the month, every movement of the bank
// and cash accounts with its running balance from the balance before the
// month.
class TAnexoVII {
public:
    TAnexoVII(ContextoAnexos& contexto, const IdentidadePortal& portal);

    // Builds the movements into qrMovimento and the balances.
    void abre(OpcaoCaixa opcao, bool semDescontos);
    // abre, then the annexes' print. Answers the PDF's path.
    QString Imprime(OpcaoCaixa opcao, bool semDescontos);

    Report& relatorio() { return anexo_.relatorio(); }
    ClientDataSet& qrMovimento() { return anexo_.qrDados; }
    Decimal saldoAnterior() const { return saldoAnterior_; }

private:
    QString condicoes(OpcaoCaixa opcao, bool semDescontos, QVariantMap& params) const;
    void montaMovimento(const SqlResult& movimentos);
    void linhaSemMovimento();

    ContextoAnexos& contexto_;
    AnexoLista anexo_;
    Decimal saldoAnterior_;
};

extern const DescricaoAnexo kAnexoVII;

}  // namespace vrx
