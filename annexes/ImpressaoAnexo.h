#pragma once

#include <QString>
#include <functional>

#include "annexes/SelecaoAnexo.h"
#include "platform/report/Report.h"

namespace vrx {

class Tdm;
class TudmGeral;

// Where an annex published in the transparency portal is found again:
// its code, the prefix of its PDF file and its title there.
struct IdentidadePortal {
    const char* codigo;
    const char* prefixoPdf;
    const char* titulo;
};

// Who signs an annex, at the end of its last page.
enum class Assinaturas { AutoridadeContador, Autoridade, AutoridadeTesoureiro, Nenhuma };

// What every print of an annex shares: its number and title in the
// header, its paper, its signers, whether it prints the link condition.
struct DescricaoAnexo {
    const char* numero;  // "ANEXO I"
    const char* titulo;  // "CONCILIAÇÃO BANCÁRIA"
    ReportPageSetup papel;
    Assinaturas assinaturas = Assinaturas::AutoridadeContador;
    bool mostraVinculo = true;
    // A caption above the signers, when the annex names their role.
    const char* legendaAssinaturas = nullptr;
    // The reference names the exercise year only (an annex of the whole
    // year's months).
    bool referenciaAno = false;
};

// The letter sheet most annexes print on, and the A4 sheets.
ReportPageSetup PapelCarta();
ReportPageSetup PapelA4(QPageLayout::Orientation orientacao = QPageLayout::Portrait);

// What an annex runs against: the shared and the export data modules, the
// choices of the annex list, the screen preview (tests replace it) and the
// resolution line of every annex's header, which the annex list sets.
struct ContextoAnexos {
    Tdm& dm;
    TudmGeral& udm;
    SelecaoAnexo selecao;
    std::function<void(Report&)> visualiza = [](Report& r) { r.preview(); };
    QString TextoResolucao{};
};

// The print every annex runs: the header shared by all annexes (entity,
// annex number, title, resolution, reference, entity and link labels,
// page), the signature block, the screen preview, then, whatever the user
// did in the preview, the PDF under the data folder's "PORTAL\<year>\" and
// the offer to publish it.
class ImpressaoAnexo {
public:
    ImpressaoAnexo(ContextoAnexos& contexto, const DescricaoAnexo& descricao, const IdentidadePortal& portal);

    // The page header of the annex; an annex may add its own labels below
    // `alturaCabecalho()` and make the band taller.
    ReportBand cabecalho() const;
    static constexpr qreal alturaCabecalho() { return 36; }
    // The signature block as the report's summary, below the band `acima`
    // (an annex's totals) when one is given.
    ReportBand assinaturas(const ReportBand& acima = {}) const;
    // The width between the margins.
    qreal largura() const;

    // Mes is the month text the annex was asked for ("03 - Março"); the
    // PDF's name ends with its number and the portal period is that text.
    // Answers the PDF's path.
    QString imprime(Report& relatorio, const QString& Mes);
    QString imprime(Report& relatorio) { return imprime(relatorio, contexto_.selecao.textoMes()); }

    // The folder of the annexes' PDF files for the year, created when
    // missing: the data folder, "PORTAL", the year.
    static QString PastaPortal(const QString& Ano);

private:
    void preencheCabecalho(Report& relatorio, const QString& Mes) const;
    void preencheAssinaturas(Report& relatorio) const;

    ContextoAnexos& contexto_;
    const DescricaoAnexo& descricao_;
    const IdentidadePortal& portal_;
};

}  // namespace vrx
