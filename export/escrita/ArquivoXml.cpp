/*
 * Builds the common frame of a monthly XML file: comments, root with its namespaces, the
 * PrestacaoContas header, and then whatever the caller's `corpo` writes. The frame owns the
 * opening and closing of the root, while `corpo` receives an EscritaArquivo that shares the same
 * builder, connection and services. The finished file is handed back to the caller.
 */
#include "export/escrita/ArquivoXml.h"

#include "common/Funcoes.h"
#include "common/funcoes_vrx.h"
#include "export/ServicosExportacao.h"
#include "export/VoxXmlSaxBuilder.h"

namespace vrx {

namespace {

// The comments before the root, in their order.
QStringList comentarios(const ContextoExecucao& c) {
    return {c.EmpresaFabricante,
            // The user's name comes from the command line: one line of text.
            "ENVIADO POR: " + c.EnviadoPor.simplified(), "VERSAO VRX-QZ: " + VersaoExe(),
            "VERSAO DIARIO RAZAO: " + c.VersaoDiarioRazao, "VERSAO EVENTOS: " + c.VersaoEventos};
}

QString dia(const QDate& data) { return data.toString("dd"); }

// The header's children, always in the "aux" namespace.
QList<QPair<QString, QString>> cabecalho(const ContextoExecucao& c) {
    return {
        {"aux:codigoUnidGestora", c.edUnidade},
        {"aux:nomeUnidGestora", c.lblNome},
        {"aux:cpfContador", SoNumeros(c.edContador)},
        {"aux:cpfGestor", SoNumeros(c.edGestor)},
        {"aux:anoReferencia", c.AnoExercicio},
        {"aux:mesReferencia", c.mesTexto()},
        {"aux:versaoXml", "0"},
        {"aux:diaInicPresContas", dia(c.dtIni)},
        {"aux:diaFinaPresContas", dia(c.dtFim)},
    };
}

}  // namespace

std::unique_ptr<SaveFile> GravaArquivo(const DescricaoArquivo& arquivo, const ContextoExecucao& c,
                                       ServicosExportacao& servicos, Connection& conexao,
                                       const std::function<void(EscritaArquivo&)>& corpo) {
    servicos.andamento()._lblStatusCaption = arquivo.legenda;
    TVoxXmlSaxBuilder xml(c.CaminhoTXT + arquivo.nome + ".xml", arquivo.estilo);
    xml.gravaAoLado(servicos.aoLado());
    xml.setEncoding(XmlEncoding::Utf8);
    xml.indent();
    for (const QString& texto : comentarios(c)) xml.comment(texto);

    EscritaArquivo escrita{c, servicos, conexao, xml, arquivo.nome, arquivo.prefixo()};
    // The root and PrestacaoContas take the file's own prefix through nomeXml, while the header's
    // children already carry "aux:", so the description's namespaces must declare that prefix too.
    xml.beginTag(escrita.nomeXml(arquivo.nome));
    // Attributes belong to the tag just opened, so the namespaces are written before the first
    // child.
    for (const NamespaceXml& ns : arquivo.namespaces)
        xml.attribute("xmlns:" + ns.prefixo, c.NamespaceBase + ns.caminho);
    xml.beginTag(escrita.nomeXml("PrestacaoContas"));
    for (const auto& [nome, valor] : cabecalho(c)) xml.beginTag(nome).tagValue(valor).endTag();
    xml.endTag();
    // The root is still open here, so `corpo` must close each tag it opens, or the endTag below
    // would close the wrong one.
    corpo(escrita);
    xml.endTag();
    return xml.conclui();
}

}  // namespace vrx
