/*
 * Lays out the page header of the check reports and supplies its texts separately. Apart from the
 * title and the page number, the band holds only parameter names, which the filling function must
 * set under the same spelling. "CLNT1", "ENDERE" and "CGC" are also the dataset's field names, so
 * renaming one affects both places.
 */
#include "export/CabecalhoVerificacao.h"

#include "platform/ClientDataSet.h"

namespace vrx {

namespace {

constexpr qreal kLargura = 190;  // A4 portrait between the margins
const ReportFont kTitulo{12, true};
const ReportFont kTexto{8};

}  // namespace

ReportBand CabecalhoVerificacao(const QString& titulo) {
    ReportBand band;
    band.height = 28;
    band.add(ReportElement::label("titulo", {0, 0, kLargura, 7}, titulo).align(Qt::AlignHCenter).withFont(kTitulo));
    band.add(ReportElement::parameter("exercicio", {0, 8, 60, 5}, "EXERCICIO").withFont(kTexto));
    band.add(ReportElement::pageNumber("pagina", {kLargura - 50, 8, 50, 5}, "Página {n} de {m}")
                 .align(Qt::AlignRight)
                 .withFont(kTexto));
    band.add(ReportElement::parameter("entidade", {0, 13, kLargura, 5}, "CLNT1").withFont({9, true}));
    // Ends at 190 - 50 = 140, where the tax id on the same row begins.
    band.add(ReportElement::parameter("endereco", {0, 18, kLargura - 50, 5}, "ENDERE").withFont(kTexto));
    band.add(ReportElement::parameter("cgc", {kLargura - 50, 18, 50, 5}, "CGC").align(Qt::AlignRight).withFont(kTexto));
    band.add(ReportElement::lineElement("linha", {0, 26, kLargura, 26}));
    return band;
}

void PreencheCabecalhoVerificacao(Report& relatorio, ClientDataSet& qrCliente) {
    // A dataset that was already open stays open, though its cursor is left on the first row; one
    // opened here is closed again.
    const bool fechar = !qrCliente.active();
    if (fechar) qrCliente.open();
    qrCliente.first();
    relatorio.setParameter("EXERCICIO", "Exercício: " + qrCliente.fieldByName("MEXER").asString());
    for (const char* campo : {"CLNT1", "ENDERE", "CGC"})
        relatorio.setParameter(campo, qrCliente.fieldByName(campo).asString());
    if (fechar) qrCliente.close();
}

}  // namespace vrx
