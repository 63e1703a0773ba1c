#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

#include "annexes/DMAnexoIII.h"
#include "annexes/ListaAnexos.h"
#include "common/Configuracao.h"
#include "common/InstallationSettings.h"
#include "common/dm.h"
#include "common/funcoes_vrx.h"
#include "export/ExecucaoExportacao.h"
#include "export/diario/FamiliaContaCorrente.h"
#include "export/udmGeral.h"
#include "platform/IniFile.h"
#include "platform/TextCodec.h"
#include "tests/support/AnexosTeste.h"
#include "tests/support/ExportacaoTeste.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/FixtureDatabases.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/ModulosDoPrograma.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScriptedMessageService.h"
#include "tools/vrx_demo_data/DemoBuilder.h"

using namespace vrx;

namespace {

// What the demo's known problems log, once each, whatever the scale (but
// for how many suppliers wait under January).
const QStringList kLogDaDemonstracao{
    "1|DISPONIBILIDADE FINANCEIRA|4|FONTE DE RECURSO INVÁLIDO",
    "5|CADASTRO DE CONTA BANCARIA|CX02|CLASSIF. QZ INVÁLIDA PARA CONTA CAIXA, ENTIDADE [1]",
    "6|DECRETOS|8752|DATA DA PUBLICAÇÃO DO DECRETO INVALIDA",
    "7|CONCILIAÇÃO BANCARIA|00000023456X|CLASSIF. QZ NÃO INFORMADA",
    "10|FORNECEDORES|01.2017|8 FORNECEDOR(ES) GRAVADO(S) NA REFERÊNCIA 01.2017 (JANEIRO NÃO EXPORTADO) NÃO SERÃO "
    "ENVIADOS AO TRIBUNAL",
    "10|FORNECEDORES|11.222.333/0001-81|FORNECEDOR EM DUPLICIDADE",
    "10|FORNECEDORES|11.444.777/0001-62|FORNECEDOR EM DUPLICIDADE",
    "10|FORNECEDORES|1305|CPF/CNPJ DO FORNECEDOR INVALIDO",
    "10|FORNECEDORES|1307|NOME DO FORNECEDOR INVALIDO, DEVE TER NO MINIMO 10 CARACTERES",
    "10|FORNECEDORES|1504|CPF/CNPJ DO FORNECEDOR INVALIDO",
    "10|FORNECEDORES|98.765.433/0001-32|FORNECEDOR NÃO CADASTRADO [CÂMARA MUNICIPAL DE VILA SERENA "
    "DO QUIZ]",
    "11|AGENTE POLITICO|529.982.247-25|EMAIL NO CADASTRO INVALIDA",
    "15|EMPENHOS|0101|EMPENHO NÃO ENVIADO: VÍNCULO [.] NÃO CADASTRADO",
    "15|EMPENHOS|0101/2017|NÚMERO DO EMPENHO [0101/2017] COM MAIS DE 7 DÍGITOS, MAIS QUE O CAMPO DO TRIBUNAL",
    "15|EMPENHOS|0102|EMPENHO NÃO ENVIADO: VÍNCULO [.] NÃO CADASTRADO",
    "15|EMPENHOS|0102/2017|NÚMERO DO EMPENHO [0102/2017] COM MAIS DE 7 DÍGITOS, MAIS QUE O CAMPO DO TRIBUNAL",
    "15|EMPENHOS|0103/2017|NÚMERO DO EMPENHO [0103/2017] COM MAIS DE 7 DÍGITOS, MAIS QUE O CAMPO DO TRIBUNAL",
    "15|EMPENHOS|0105/2017|NÚMERO DO EMPENHO [0105/2017] COM MAIS DE 7 DÍGITOS, MAIS QUE O CAMPO DO TRIBUNAL",
    "15|EMPENHOS|0106/2017|NÚMERO DO EMPENHO [0106/2017] COM MAIS DE 7 DÍGITOS, MAIS QUE O CAMPO DO TRIBUNAL",
    "15|EMPENHOS|0188|EMPENHO NÃO ENVIADO: CREDOR NÃO CADASTRADO",
    "15|EMPENHOS|0190|EMPENHO NÃO ENVIADO: CREDOR NÃO CADASTRADO",
    "15|EMPENHOS|0201|EMPENHO NÃO ENVIADO: CREDOR NÃO CADASTRADO"};

// Points the installation the builder wrote at the demo's databases some
// other way than its own (local mode, embedded engine).
using Instalacao = std::function<void(const DemoOptions&)>;

// March of the demo built at `escala` (or the month `mes`), written through
// the run as the screen starts it, and March's annex III printed after it.
struct MarcoDaDemonstracao {
    QStringList status, log, mensagens;
    int relatorios = 0;
    FimExecucao fim = FimExecucao::Nenhum;
    QTemporaryDir saida;
    QString pasta;     // the month's folder in it
    QString anexoIII;  // the PDF's text

    explicit MarcoDaDemonstracao(int escala, const Instalacao& instala = {}, const QString& mes = "03 - Março")
        : pasta(QString::number(mes.left(2).toInt()) + "/") {
        QApplication& app = test::guiApplication();
        (void)app;
        QTemporaryDir dir;
        const QString exe = dir.filePath("exe");
        const DemoOptions opcoes{dir.filePath("demo"), exe, false, escala};
        DemoBuilder(opcoes).build();
        if (instala) instala(opcoes);
        setExecutableFolder(exe);
        test::ScriptedMessageService ui;
        {
            test::ModulosDoPrograma m;
            m.cria();
            ExecucaoExportacao execucao(m.udm, m.dm, m.xml);
            execucao.visualiza = [&](Report&) { ++relatorios; };
            EntradasExecucao e = test::entradasDoMes(mes, saida.path(), "PREFEITURA MUNICIPAL DE VILA SERENA DO QUIZ");
            e.consolidado = true;
            // The demo's accounts lack their classification and its budget is
            // not closed by source, on purpose: the user goes on past both.
            for (MessageAnswer resposta : {MessageAnswer::Ok, MessageAnswer::No, MessageAnswer::Yes})
                ui.queue(resposta);
            fim = execucao.executa(e);
            for (const ListaStatus::Linha& l : execucao.servicos().listaStatus.linhas())
                status << QStringList{l.elemento, l.registros, l.arquivo, QString::number(l.estado)}.join('|');
            log = test::linhasDoLog(execucao.servicos().cdsXML_Erros);
            mensagens = ui.texts();
            ContextoAnexos contexto{m.dm, m.udm, test::AmbienteAnexos::selecao(3)};
            contexto.visualiza = [](Report&) {};
            TDMAnexoIII anexo(contexto, LinhasAnexos()[2].portal);
            anexo.CARREGAR_XML();
            anexoIII = test::textoPdf(anexo.Imprime());
        }
        setExecutableFolder({});
    }

    QString arquivo(const char* nome) const { return test::textoDoArquivo(saida.filePath(pasta + nome)); }
};

const char* const kArquivos[] = {"CadastrosAuxiliares.xml", "LancamentosContabeis.xml", "EmpenhoseRP.xml"};

}  // namespace

// The demo municipality's March: the three files parse, every record type
// has its status row and the error log holds what the demo rows get wrong
// on purpose.
TEST(DemoExport, WritesTheDemoMonthThroughTheRun) {
    const MarcoDaDemonstracao marco(1);
    EXPECT_EQ(marco.status,
              (QStringList{"Orcamento|||3", "UnidadeOrcamentaria|||3", "Programas|1|CadastrosAuxiliares.xml|1",
                           "Acao|1|CadastrosAuxiliares.xml|1", "CadastroContaBancaria|1|CadastrosAuxiliares.xml|0",
                           "Decreto|3|CadastrosAuxiliares.xml|0", "ConciliacaoBancaria|16|CadastrosAuxiliares.xml|0",
                           "Fornecedor|||0", "AgentePolitico|2|CadastrosAuxiliares.xml|0",
                           "Ordenador|3|CadastrosAuxiliares.xml|1", "Gestor|1|CadastrosAuxiliares.xml|1",
                           "LancamentoContabil|21|LancamentosContabeis.xml|1",
                           "LancamentoContabilItem|21|LancamentosContabeis.xml|0", "Empenho|6|EmpenhoseRP.xml|0",
                           "Retencao|||3", "RestosApagar|||3", "RetencaoRP|||3"}));
    // March's suppliers were staged under January by this first export:
    // none written for March, their problems and how many wait under
    // January in the log and on the row.
    EXPECT_EQ(marco.log, kLogDaDemonstracao);
    EXPECT_EQ(marco.mensagens.last(), "Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!");
    EXPECT_EQ(marco.relatorios, 2);  // the classification and the budget-closing reports
    EXPECT_EQ(marco.fim, FimExecucao::ComErros);
    for (const char* arquivo : kArquivos) {
        EXPECT_TRUE(test::xmlValido(marco.arquivo(arquivo))) << arquivo;
        EXPECT_TRUE(marco.arquivo(arquivo).contains("<!--VERSAO EVENTOS: 2017.03-->")) << arquivo;
    }
    // Every commitment classified, under its procurement, creditor and
    // history; every account's balance reconciled with its amount.
    const struct {
        const char* arquivo;
        const char* zerado;
    } zerados[] = {{"EmpenhoseRP.xml", "<emp:codigoCateEconomica>0<"},
                   {"EmpenhoseRP.xml", "<emp:tipoFontRecurso>000<"},
                   {"EmpenhoseRP.xml", "<emp:codigoSubeDespesa>00000<"},
                   {"EmpenhoseRP.xml", "<gen:numero>000000<"},
                   {"EmpenhoseRP.xml", "<emp:cpfCnpjCredor>00000000000000<"},
                   {"EmpenhoseRP.xml", "NADA FOI INFORMADO"},
                   {"CadastrosAuxiliares.xml", "<aux:valorConciliado>0000000000000.00<"}};
    for (const auto& z : zerados) EXPECT_FALSE(marco.arquivo(z.arquivo).contains(z.zerado)) << z.zerado;
}

// A block of the large city's month (the second copy of the scaled rows)
// is consistent: its 200 entries, 50 commitments with their withholdings,
// suppliers and bank accounts add records but no problem and no question.
TEST(DemoExport, TheLargeCitysBlockAddsRecordsButNoProblem) {
    const MarcoDaDemonstracao demo(1);
    const MarcoDaDemonstracao cidade(2);
    // Its suppliers wait under January with the demo's.
    QStringList esperado = kLogDaDemonstracao;
    esperado.replaceInStrings("|8 FORNECEDOR(ES)", "|38 FORNECEDOR(ES)");
    EXPECT_EQ(cidade.log, esperado);
    EXPECT_EQ(cidade.mensagens, demo.mensagens);
    EXPECT_EQ(cidade.relatorios, demo.relatorios);
    for (const char* linha :
         {"ConciliacaoBancaria|21|CadastrosAuxiliares.xml|0", "LancamentoContabil|221|LancamentosContabeis.xml|1",
          "Empenho|56|EmpenhoseRP.xml|0", "Retencao|100|EmpenhoseRP.xml|1"})
        EXPECT_TRUE(cidade.status.contains(linha)) << linha;
    const QString diario = cidade.arquivo("LancamentosContabeis.xml");
    const auto itens = [](const QString& xml) { return xml.count("<lan:LancamentoContabilItem>"); };
    // About five items an entry.
    EXPECT_GE(itens(diario) - itens(demo.arquivo("LancamentosContabeis.xml")), 900);
    // Every account-detail family writes items.
    for (int familia = 0; familia <= 21; ++familia) {
        const QString codigo = QString("(%1)").arg(familia);
        EXPECT_TRUE(diario.contains(QString("<%1>").arg(FamiliaDoCodigo(codigo)->elemento))) << codigo.toStdString();
    }
    for (const char* arquivo : kArquivos) EXPECT_TRUE(test::xmlValido(cidade.arquivo(arquivo))) << arquivo;
}

// An installation whose databases a Firebird server opens: ZENT.INI in
// server form, the data folder reached by the workstation as a drive of the
// share, the server's login.
TEST(DemoExport, TheMonthAndAnAnnexThroughAServerEqualTheEmbeddedRun) {
    test::FirebirdServer servidor;
    if (!servidor.start()) GTEST_SKIP() << "no Firebird server: " << servidor.failure().toStdString();
    const MarcoDaDemonstracao embutido(1);
    const MarcoDaDemonstracao remoto(1, [&](const DemoOptions& o) {
        const ConnectionParams login = servidor.params({});
        IniFile zent(QDir(o.executableFolder).filePath("ZENT.INI"));
        zent.writeString("ZENT", "Servidor", login.database.section(':', 0, 0));
        zent.writeString("ZENT", "Diretorio_Servidor", "Z:" + QString(o.demoFolder).replace('/', '\\') + "\\");
        zent.save();
        IniFile instalacao(QDir(o.executableFolder).filePath(InstallationSettings::FileName));
        instalacao.writeString("INSTALACAO", "USUARIO", login.user);
        instalacao.writeString("INSTALACAO", "SENHA", login.password);
        instalacao.save();
    });
    EXPECT_EQ(remoto.fim, embutido.fim);
    EXPECT_EQ(remoto.status, embutido.status);
    EXPECT_EQ(remoto.log, embutido.log);
    EXPECT_EQ(remoto.mensagens, embutido.mensagens);
    for (const char* arquivo : kArquivos) EXPECT_EQ(remoto.arquivo(arquivo), embutido.arquivo(arquivo)) << arquivo;
    EXPECT_FALSE(remoto.anexoIII.isEmpty());
    EXPECT_EQ(remoto.anexoIII, embutido.anexoIII);
}

// The year's end: the registries file holds only the reconciliation, the
// commitments file only the payables outstanding, each with its function
// and subfunction; every file names the versions that prepared December.
TEST(DemoExport, MonthThirteenWritesTheYearsEndPayablesClassified) {
    const MarcoDaDemonstracao treze(1, {}, "13 - Movimento 13");
    EXPECT_EQ(treze.status,
              (QStringList{
                  "ConciliacaoBancaria|5|CadastrosAuxiliares.xml|1", "LancamentoContabil|1|LancamentosContabeis.xml|0",
                  "LancamentoContabilItem|1|LancamentosContabeis.xml|0", "RestosApagar|18|EmpenhoseRP.xml|0"}));
    const QString restos = treze.arquivo("EmpenhoseRP.xml");
    for (const char* elemento : {"codigoFuncao", "codigoSubFuncao"})
        EXPECT_EQ(restos.count(QRegularExpression(QString("<emp:%1>\\d+</emp:%1>").arg(elemento))), 18) << elemento;
    for (const char* arquivo : kArquivos) {
        const QString texto = treze.arquivo(arquivo);
        EXPECT_TRUE(test::xmlValido(texto)) << arquivo;
        EXPECT_TRUE(texto.contains("<!--VERSAO DIARIO RAZAO: 7.2.11.3-->")) << arquivo;
        EXPECT_TRUE(texto.contains("<!--VERSAO EVENTOS: 2017.03-->")) << arquivo;
    }
}

// January stops before its files: the opening lines of two bank accounts
// carry last year's court type, which the correction screen lists.
TEST(DemoExport, JanuaryStopsAtTheOpeningBankTypes) {
    const MarcoDaDemonstracao janeiro(1, {}, "01 - Janeiro");
    EXPECT_TRUE(janeiro.mensagens.join('\n').contains(
        "Foi Encontrado Diferenças entre os Tipos de Contas Bancárias na Execução com o Diário!"))
        << qPrintable(janeiro.mensagens.join('\n'));
    EXPECT_TRUE(QDir(janeiro.saida.filePath("1")).entryList(QDir::Files).isEmpty());
}

// A database that older programs wrote: supplier names in an ISO8859_1
// column holding Windows punctuation, journal histories in a UTF8 one. The
// month is written, and its UTF-8 files carry those texts as they read.
TEST(DemoExport, TextsOfOlderDatabasesReachTheMonthsFilesIntact) {
    const QString historico = "PAGAMENTO “NF 315” – Łódź, 5 €";
    const QString fornecedor = "CONSTRUTORA “AÇÕES” – 5 € LTDA";
    const MarcoDaDemonstracao marco(1, [&](const DemoOptions& o) {
        ConnectionParams p = test::FixtureDatabases::login();
        p.database = DemoBuilder(o).accountingDatabase();
        p.charset.clear();  // as those programs connected
        Connection antigo;
        antigo.setParams(p);
        const struct {
            const char* tabela;
            const char* coluna;
            const char* tipo;
        } colunas[] = {{"DESFOR", "NOME", "VARCHAR(80) CHARACTER SET ISO8859_1"},
                       {"CONDIA_VRX", "DISCRI", "VARCHAR(180) CHARACTER SET UTF8"}};
        for (const auto& c : colunas) {
            const QString tabela = c.tabela, coluna = c.coluna;
            antigo.execute("ALTER TABLE " + tabela + " ADD " + coluna + "_NOVA " + c.tipo);
            antigo.execute("UPDATE " + tabela + " SET " + coluna + "_NOVA = " + coluna);
            antigo.execute("ALTER TABLE " + tabela + " DROP " + coluna);
            antigo.execute("ALTER TABLE " + tabela + " ALTER " + coluna + "_NOVA TO " + coluna);
        }
        // The bytes as those programs left them.
        antigo.execute("UPDATE DESFOR SET NOME = ?", {encodeText(fornecedor, TextEncoding::Windows1252)});
        antigo.execute("UPDATE CONDIA_VRX SET DISCRI = ? WHERE MES = '03'", {historico.toUtf8()});
    });
    EXPECT_EQ(marco.fim, FimExecucao::ComErros);
    // As the court's files write every history: cleaned the same way.
    EXPECT_TRUE(marco.arquivo("LancamentosContabeis.xml").contains(">" + LimpaTexto(historico) + " "));
    for (const char* arquivo : kArquivos) EXPECT_TRUE(test::xmlValido(marco.arquivo(arquivo))) << arquivo;
}
