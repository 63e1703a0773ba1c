#include "export/RelErro.h"

#include "export/CabecalhoVerificacao.h"
#include "platform/ClientDataSet.h"

namespace vrx {

namespace {

const ReportFont kRotulo{8, true};
// Where the values start: right of the widest label, "SOLUÇÃO:" in bold.
constexpr qreal kValor = 18;
constexpr qreal kLargura = 190;

// One problem: label and value pairs, the texts wrapping as long as they
// go and pushing what lies below them down.
ReportBand blocoErro() {
    ReportBand band;
    band.height = 22;
    band.add(ReportElement::label("rotuloTipo", {0, 1, kValor, 4}, "TIPO: ").withFont(kRotulo));
    band.add(ReportElement::field("tipo", {kValor, 1, 110, 4}, "TIPO"));
    band.add(ReportElement::label("rotuloId", {128, 1, 10, 4}, "ID: ").withFont(kRotulo));
    band.add(ReportElement::field("id", {138, 1, 52, 4}, "ID"));
    band.add(ReportElement::label("rotuloErro", {0, 6, kValor, 4}, "ERRO:").withFont(kRotulo));
    band.add(ReportElement::field("erro", {kValor, 6, kLargura - kValor, 4}, "ERRO").wrap());
    band.add(ReportElement::label("rotuloSolucao", {0, 11, kValor, 4}, "SOLUÇÃO: ").withFont(kRotulo));
    band.add(ReportElement::field("solucao", {kValor, 11, kLargura - kValor, 4}, "SOLUCAO").wrap());
    band.add(ReportElement::lineElement("separador", {0, 17, kLargura, 17}));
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
