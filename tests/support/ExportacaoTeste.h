#pragma once

#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "export/ExecucaoExportacao.h"
#include "export/ServicosExecucao.h"
#include "export/VoxXmlSaxBuilder.h"
#include "export/escrita/EscritorRegistros.h"
#include "platform/Abort.h"
#include "tests/support/FixtureDatabases.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/ModulosDoPrograma.h"
#include "tests/support/ModulosInstalados.h"
#include "tests/support/SettingsFolder.h"

namespace vrx::test {

// The run context of month `mes` (13 and 14 included) of `ano` for one
// entity, with the header texts of the golden files.
inline ContextoExecucao contextoDoMes(int mes, int ano = 2017, int empresa = 1) {
    ContextoExecucao c;
    c.AnoExercicio = QString::number(ano);
    c.cboMesKESTRO = QString("%1 - MES").arg(mes, 2, 10, QChar('0'));
    c.dtIni = mes > 12 ? QDate(ano, 12, 31) : QDate(ano, mes, 1);
    c.dtFim = mes > 12 ? QDate(ano, 12, 31) : c.dtIni.addMonths(1).addDays(-1);
    c.edEmpresa = empresa;
    c.empresasFiltro = {0, empresa};
    c.edUnidade = "5001";
    c.lblNome = "PREFEITURA DE TESTE";
    c.edContador = "906.789.123-19";
    c.edGestor = "901.234.567-70";
    c.TipoNEMPG = "P";
    c.EnviadoPor = "ANA";
    c.VersaoDiarioRazao = "7.2";
    c.VersaoEventos = "3";
    c.ClassificacaoCaixa = "0";
    c.EmpresaFabricante = "FABRICANTE LTDA";
    c.NamespaceBase = "http://tribunal.example";
    return c;
}

// The settings folder and the fresh accounting database, made before the
// modules and gone after them.
struct BancoDeExportacao {
    SettingsFolder pasta;
    AccountingDatabase banco;
};

// The data modules over a fresh accounting database, writing into a
// temporary month folder.
struct ModulosExportacao : BancoDeExportacao, ModulosDoPrograma {
    explicit ModulosExportacao(int mes = 1, int ano = 2017) : contexto(contextoDoMes(mes, ano)) {
        contexto.CaminhoTXT = saida.path() + "/";
    }
    Connection& conexao() { return banco.connection(); }
    QString arquivo(const QString& nome) const { return saida.filePath(nome); }

    QTemporaryDir saida;
    // What a run would hand the builders.
    ContextoExecucao contexto;
    ServicosExecucao servicos{udm};
};

// A run's inputs for entity 1 of court unit 5001, with both CPFs.
inline EntradasExecucao entradasDoMes(const QString& mes, const QString& pasta, const QString& nome = "PREFEITURA") {
    EntradasExecucao e;
    e.cboMesKESTRO = mes;
    e.AnoExercicio = "2017";
    e.edEmpresa = "1";
    e.lblNome = nome;
    e.edUnidade = "5001";
    e.edCaminho = pasta;
    e.edContador = "906.789.123-19";
    e.edGestor = "901.234.567-70";
    return e;
}

// The file's text without its byte-order mark; empty when there is no file.
inline QString textoDoArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QString texto = QString::fromUtf8(f.readAll());
    if (texto.startsWith(QChar(0xFEFF))) texto.remove(0, 1);
    return texto;
}

// Whether the text is well-formed XML with its namespaces declared.
inline bool xmlValido(const QString& texto) {
    QDomDocument doc;
    return doc.setContent(texto, true);
}

// Runs each statement of a fixture table.
inline void executa(Connection& c, const auto& comandos) {
    for (const char* sql : comandos) c.execute(sql);
}

// A golden file of tests/export/golden.
inline QString golden(const QString& nome) {
    return textoDoArquivo(QStringLiteral(VRX_TESTS_DIR "/export/golden/") + nome);
}

struct Resultado {
    QString xml;
    bool abortou = false;
};

// Runs one record type inside a root of its own and returns the file; on
// `conexao` when given, else on the modules' database.
inline Resultado escreveRegistro(ModulosExportacao& m, const Registro& r, Connection* conexao = nullptr) {
    const QString caminho = m.arquivo("teste.xml");
    TVoxXmlSaxBuilder xml(caminho);
    xml.setEncoding(XmlEncoding::Utf8);
    xml.beginTag("aux:Raiz").attribute("xmlns:aux", "urn:aux").attribute("xmlns:gen", "urn:gen");
    EscritaArquivo escrita{m.contexto, m.servicos, conexao ? *conexao : m.conexao(), xml, "Teste", "aux"};
    Resultado resultado;
    try {
        EscreveRegistro(escrita, r);
    } catch (const Abort&) {
        resultado.abortou = true;
    }
    xml.endTag();
    xml.save();
    resultado.xml = textoDoArquivo(caminho);
    return resultado;
}

// The texts of every element `nome` (with its prefix), in file order.
inline QStringList textosDe(const QString& xml, const QString& nome) {
    QStringList out;
    const QRegularExpression re("<" + QRegularExpression::escape(nome) + ">([^<]*)</");
    for (auto it = re.globalMatch(xml); it.hasNext();) out << it.next().captured(1);
    return out;
}

// "SEQ|TIPO|ID|ERRO" of every row of the error log, in its order.
inline QStringList linhasDoLog(ClientDataSet& log) {
    QStringList out;
    if (!log.active()) return out;
    for (log.first(); !log.eof(); log.next())
        out << QStringList{log.fieldByName("SEQ").asString(), log.fieldByName("TIPO").asString().trimmed(),
                           log.fieldByName("ID").asString().trimmed(), log.fieldByName("ERRO").asString().trimmed()}
                   .join('|');
    return out;
}

// "Cancelar" clicked the first time the run lets the screen's events in
// while its status caption is `etapa`; `noClique` notes, just before, what
// the test wants to know of that moment.
class CancelarNaEtapa {
public:
    CancelarNaEtapa(Progresso& progresso, const QString& etapa, std::function<void()> noClique) {
        guiApplication();
        QObject::connect(&timer_, &QTimer::timeout, [&progresso, etapa, noClique = std::move(noClique)] {
            if (progresso._Parar || progresso._lblStatusCaption != etapa) return;
            noClique();
            progresso._Parar = true;
        });
        timer_.start(0);
    }

private:
    QTimer timer_;
};

}  // namespace vrx::test
