#include "export/RelErro.h"

#include "export/CabecalhoVerificacao.h"
#include "platform/ClientDataSet.h"

namespace vrx {

namespace {

const ReportFont kRotulo{8, true};

// One problem: label and value pairs, the texts wrapping as long as they go.
ReportBand blocoErro() {
    ReportBand band;
    band.height = 22;
    band.add(ReportElement::label("rotuloTipo", {0, 1, 16, 4}, "TIPO: ").withFont(kRotulo));
    band.add(ReportElement::field("tipo", {16, 1, 110, 4}, "TIPO"));
    band.add(ReportElement::label("rotuloId", {128, 1, 10, 4}, "ID: ").withFont(kRotulo));
    band.add(ReportElement::field("id", {138, 1, 52, 4}, "ID"));
    band.add(ReportElement::label("rotuloErro", {0, 6, 16, 4}, "ERRO:").withFont(kRotulo));
    band.add(ReportElement::field("erro", {16, 6, 174, 4}, "ERRO").wrap());
    band.add(ReportElement::label("rotuloSolucao", {0, 11, 16, 4}, "SOLUÇÃO: ").withFont(kRotulo));
    band.add(ReportElement::field("solucao", {16, 11, 174, 4}, "SOLUCAO").wrap());
    band.add(ReportElement::lineElement("separador", {0, 17, 190, 17}));
    return band;
}

}  // namespace

RelErro::RelErro(ClientDataSet& cdsXML_Erros, ClientDataSet& qrCliente) : ppXML_Erros_(cdsXML_Erros) {
    ReportSection secao;
    secao.pageHeader = CabecalhoVerificacao("RELATORIO DE ERROS EXPORTAÇÃO KESTRO");
    secao.body.source = &ppXML_Erros_;
    secao.body.detail = blocoErro();
    relatorio_.definition().sections.push_back(std::move(secao));
    PreencheCabecalhoVerificacao(relatorio_, qrCliente);
}

}  // namespace vrx
