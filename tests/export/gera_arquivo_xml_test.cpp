#include <gtest/gtest.h>

#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>

#include "common/Configuracao.h"
#include "common/dm.h"
#include "export/ParametrosGeracao.h"
#include "export/dmXML.h"
#include "export/frmGeraArquivoXML.h"
#include "export/udmGeral.h"
#include "platform/DataGrid.h"
#include "platform/IniFile.h"
#include "tests/support/AmbienteExecucao.h"
#include "tests/support/ExportacaoTeste.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/InstalacaoTeste.h"
#include "tests/support/JanelasMostradas.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScriptedMessageService.h"

using namespace vrx;

using AmbienteTela = test::ModulosInstalados;

// Opening selects January; the run gets the month chosen in the year the
// screen read (the closing months carry 31 December); the separator line
// is no month.
TEST(GeraArquivoXML, TheRunGetsThePeriodOfTheMonthChosen) {
    AmbienteTela a;
    QTemporaryDir saida;
    TfrmGeraArquivoXML tela(a.dm, a.udm, a.xml);
    tela.setAttribute(Qt::WA_DeleteOnClose, false);
    tela.FormShow();
    EXPECT_EQ(tela.cboMesKESTRO->currentText(), "01 - Janeiro");
    tela.edEmpresa->setText("1");
    tela.edCaminho->setText(saida.path());
    const char* const semVersao = "O CODLIB está desatualizado";  // where the run stops, its period set
    const struct {
        int indice;
        QDate inicio, fim;
        const char* parada;
    } casos[] = {{0, {2017, 1, 1}, {2017, 1, 31}, semVersao},
                 {1, {2017, 2, 1}, {2017, 2, 28}, semVersao},
                 {10, {2017, 11, 1}, {2017, 11, 30}, semVersao},
                 {12, {}, {}, "Escolha o Mês de Referência !"},  // the separator
                 {13, {2017, 12, 31}, {2017, 12, 31}, semVersao},
                 {14, {2017, 12, 31}, {2017, 12, 31}, semVersao}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.indice);
        tela.cboMesKESTRO->setCurrentIndex(c.indice);
        a.ui.clear();
        tela.btnGeraArqClick();
        ASSERT_FALSE(a.ui.texts().isEmpty());
        EXPECT_TRUE(a.ui.texts()[0].startsWith(QString::fromUtf8(c.parada))) << a.ui.texts()[0].toStdString();
        EXPECT_EQ(tela.execucao().contexto().dtIni, c.inicio);
        EXPECT_EQ(tela.execucao().contexto().dtFim, c.fim);
    }
}

// A stop leaves every button enabled and the print button hidden; the
// settings typed are kept for the next opening.
TEST(GeraArquivoXML, AStoppedRunGivesTheButtonsBackAndKeepsTheSettings) {
    AmbienteTela a;
    {
        TfrmGeraArquivoXML tela(a.dm, a.udm, a.xml);
        tela.setAttribute(Qt::WA_DeleteOnClose, false);
        tela.FormShow();
        tela.edUnidade->setText("5001");
        tela.btnGeraArqClick();  // no entity: stops
        EXPECT_EQ(a.ui.texts(),
                  (QStringList{"Entidade Contábil, Não Pode Ficar Vázio!", "Nenhum Arquivo para Ser Exportado!"}));
        EXPECT_TRUE(tela.btnGeraArq->isEnabled());
        EXPECT_TRUE(tela.BitParar->isEnabled());
        EXPECT_TRUE(tela.btnVisualizar->isHidden());
    }
    TfrmGeraArquivoXML outra(a.dm, a.udm, a.xml);
    outra.setAttribute(Qt::WA_DeleteOnClose, false);
    outra.FormShow();
    EXPECT_EQ(outra.edUnidade->text(), "5001");
}

// Reopened, the screen showed the rows of a run of its earlier opening.
TEST(GeraArquivoXML, OpeningShowsNoStatusRowsOfAnEarlierRun) {
    AmbienteTela a;
    TfrmGeraArquivoXML anterior(a.dm, a.udm, a.xml);
    anterior.setAttribute(Qt::WA_DeleteOnClose, false);
    anterior.execucao().servicos().listaStatus.inicia("Programas");
    anterior.execucao().servicos().listaStatus.conclui(1, "CadastrosAuxiliares", ListaStatus::Sucesso);
    TfrmGeraArquivoXML tela(a.dm, a.udm, a.xml);
    tela.setAttribute(Qt::WA_DeleteOnClose, false);
    tela.FormShow();
    EXPECT_EQ(tela.lstStatus->model()->rowCount(), 0);
}

namespace {

// A journal line of March with an account-detail item.
void lancaNoDiario(Connection& contabil) {
    for (const char* sql : {
             "INSERT INTO CONPLA_VRX (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) VALUES ('522120000', '(8)', 'F')",
             "INSERT INTO CONDIA_VRX (SEQUENCIA, SEQ_KESTRO, IE, UG, DATAE, BALCO, DEBIT, CREDI)"
             " VALUES (1, 1, 10, 1, DATE '2017-03-15', '522120000', 10, 0)",
         })
        contabil.execute(sql);
}

// Entity 1's March typed into the screen and run, its files going to `pasta`.
void geraMarco(TfrmGeraArquivoXML& tela, const QString& pasta) {
    tela.FormShow();
    tela.cboMesKESTRO->setCurrentIndex(2);
    tela.edCaminho->setText(pasta);
    tela.edEmpresa->setText("1");
    tela.edUnidade->setText("5001");
    tela.edContador->setText("906.789.123-19");
    tela.edGestor->setText("901.234.567-70");
    tela.btnGeraArqClick();
}

// The screen over an installation whose data pass every check, with
// entity 1's March typed and run: the status rows are that run's.
struct TelaAposExecucao : test::AmbienteExecucao {
    TelaAposExecucao() {
        udm.CriaPCASP("QZ", "2017");
        lancaNoDiario(contabil());
        tela.setAttribute(Qt::WA_DeleteOnClose, false);
        tela.execucao().pastaTabelas = execucao.pastaTabelas;
        tela.execucao().visualiza = execucao.visualiza;
        geraMarco(tela, saida.path());
        ui.clear();
        const QVector<ListaStatus::Linha>& linhas = tela.execucao().servicos().listaStatus.linhas();
        const auto escrita = std::find_if(linhas.begin(), linhas.end(),
                                          [](const ListaStatus::Linha& l) { return !l.arquivo.isEmpty(); });
        const int linha = escrita == linhas.end() ? 0 : int(escrita - linhas.begin());
        arquivoDaLinha = saida.filePath("3/" + linhas.value(linha).arquivo);
        tela.lstStatus->setCurrentIndex(tela.lstStatus->model()->index(linha, 0));
    }

    TfrmGeraArquivoXML tela{dm, udm, xml};
    // The file of the status row chosen, in the run's month folder.
    QString arquivoDaLinha;
};

void defineEditor(const QString& editor) {
    IniFile configuracao = settingsFile();
    configuracao.writeString("VRXQZ", "BLOCO_NOTAS", editor);
    configuracao.save();
}

}  // namespace

// A double-click on a written file did nothing when no editor was set.
TEST(GeraArquivoXML, DoubleClickWithoutAnEditorSaysWhichKeyToSet) {
    TelaAposExecucao a;
    ASSERT_TRUE(QFileInfo(a.arquivoDaLinha).isFile()) << a.arquivoDaLinha.toStdString();

    const struct {
        const char* editor;
        const char* inicio;
    } casos[] = {
        {"", "Nenhum Editor de Texto Configurado!\rInforme o Programa na Chave \"BLOCO_NOTAS\" da Seção [VRXQZ]"},
        {"/nao/existe/editor", "O Editor de Texto /nao/existe/editor (Chave \"BLOCO_NOTAS\" da Seção [VRXQZ])"},
    };
    for (const auto& caso : casos) {
        defineEditor(caso.editor);
        a.ui.clear();
        a.tela.lstStatusDblClick();
        ASSERT_EQ(a.ui.texts().size(), 1) << caso.editor;
        EXPECT_TRUE(a.ui.texts()[0].startsWith(QString::fromUtf8(caso.inicio))) << a.ui.texts()[0].toStdString();
    }
}

// A row whose file did not take its place opens nothing: the name in the
// folder holds an earlier run's file.
TEST(GeraArquivoXML, DoubleClickOnAFileNotPlacedOpensNothing) {
    TelaAposExecucao a;
    ASSERT_TRUE(QFileInfo(a.arquivoDaLinha).isFile()) << a.arquivoDaLinha.toStdString();
    defineEditor("");  // a double-click that would open it says so
    a.tela.execucao().servicos().listaStatus.naoGravado(QFileInfo(a.arquivoDaLinha).fileName());

    a.tela.lstStatusDblClick();
    EXPECT_TRUE(a.ui.shown().isEmpty()) << a.ui.texts().join('\n').toStdString();
}

// After a run, another month and folder typed made the double-click open
// that month's file of the same name: the rows are the run's files.
TEST(GeraArquivoXML, DoubleClickOpensTheRunsFileWhateverTheScreenShowsNow) {
    TelaAposExecucao a;
    ASSERT_TRUE(QFileInfo(a.arquivoDaLinha).isFile()) << a.arquivoDaLinha.toStdString();
    QTemporaryDir outra;
    QDir().mkpath(outra.filePath("4"));
    QFile deAbril(outra.filePath("4/" + QFileInfo(a.arquivoDaLinha).fileName()));
    ASSERT_TRUE(deAbril.open(QIODevice::WriteOnly));
    deAbril.close();
    // An editor that notes the file it was given.
    QTemporaryDir pastaEditor;
    const QString aberto = pastaEditor.filePath("aberto");
    const QString editor = pastaEditor.filePath("editor.sh");
    QFile script(editor);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(("#!/bin/sh\nprintf '%s' \"$1\" > '" + aberto + "'\n").toUtf8());
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    defineEditor(editor);
    a.tela.cboMesKESTRO->setCurrentIndex(3);
    a.tela.edCaminho->setText(outra.path());

    a.tela.lstStatusDblClick();
    // The editor runs on its own: give it time to note the file.
    QDeadlineTimer prazo(10000);
    while (!QFileInfo(aberto).size() && !prazo.hasExpired()) QThread::msleep(20);
    QFile nota(aberto);
    ASSERT_TRUE(nota.open(QIODevice::ReadOnly));
    EXPECT_EQ(QDir::cleanPath(QString::fromUtf8(nota.readAll())), QDir::cleanPath(a.arquivoDaLinha));
    EXPECT_TRUE(a.ui.shown().isEmpty());
}

namespace {

// Fills the error log with long errors, as the demo's March leaves it.
void errosLongos(ServicosExecucao& servicos, int quantos) {
    servicos.ReiniciaLogErros();
    for (int i = 0; i < quantos; ++i)
        servicos.ESCREVE_ERRO(7, "CONCILIACAO BANCARIA", QString("0000002345%1X").arg(i),
                              "CLASSIF. QZ NÃO INFORMADA PARA A CONTA BANCÁRIA NO CADASTRO DE CONTAS",
                              "INFORME NO MODULO CONTAS A CLASSIFICAÇÃO DA CONTA E REFAÇA OS LANÇAMENTOS");
}

}  // namespace

// The error and its solution got about 100 pixels each while 200 stayed
// empty, and the pane opened on a row and a half.
TEST(GeraArquivoXML, TheErrorPaneOpensOnSeveralRowsWithTheTextsSharingTheWidth) {
    AmbienteTela a;
    TfrmGeraArquivoXML tela(a.dm, a.udm, a.xml);
    errosLongos(tela.execucao().servicos(), 8);
    tela.setAttribute(Qt::WA_DeleteOnClose, false);
    tela.resize(1087, 700);
    tela.show();
    tela.AbrePainelErros();
    QCoreApplication::processEvents();

    const QHeaderView* colunas = tela.DBGridErro->horizontalHeader();
    const int erro = colunas->sectionSize(4);
    const int solucao = colunas->sectionSize(5);
    EXPECT_NEAR(erro, solucao, 1);
    EXPECT_NEAR(colunas->length(), tela.DBGridErro->viewport()->width(), 2);
    EXPECT_GT(erro, 250);
    EXPECT_GE(tela.DBGridErro->viewport()->height(), 4 * tela.DBGridErro->rowHeight(0));
    const QModelIndex texto = tela.DBGridErro->model()->index(0, 4);
    EXPECT_EQ(texto.data(Qt::ToolTipRole).toString(),
              QString("CLASSIF. QZ NÃO INFORMADA PARA A CONTA BANCÁRIA NO CADASTRO DE CONTAS"));
}

// "PREFEITURA MUNICIPAL DE VILA SERENA DO QUIZ" showed as "...DE VILA S".
TEST(GeraArquivoXML, TheEntityNameIsShownWhole) {
    AmbienteTela a;
    QMdiArea area;  // as the main window holds the screen
    area.resize(830, 700);
    auto* tela = new TfrmGeraArquivoXML(a.dm, a.udm, a.xml);
    area.addSubWindow(tela)->showMaximized();
    area.show();
    const QString nome = "PREFEITURA MUNICIPAL DE VILA SERENA DO QUIZ";
    tela->lblNome->setText(nome);
    QCoreApplication::processEvents();
    const QRect precisa =
        tela->lblNome->fontMetrics().boundingRect(QRect(0, 0, tela->lblNome->width(), 1000), Qt::TextWordWrap, nome);
    EXPECT_LE(precisa.width(), tela->lblNome->width());
    EXPECT_LE(precisa.height(), tela->lblNome->height());
    EXPECT_LE(tela->lblNome->geometry().right(), tela->lblNome->parentWidget()->contentsRect().right());
}

// The wait window shows while the error report is laid out and is gone
// when its preview opens.
TEST(GeraArquivoXML, TheErrorReportIsPreparedUnderTheWaitWindow) {
    AmbienteTela a;
    ServicosExecucao ultimaExecucao{a.udm};
    errosLongos(ultimaExecucao, 2);
    ultimaExecucao.SalvaLogErros();
    TfrmGeraArquivoXML tela(a.dm, a.udm, a.xml);
    tela.setAttribute(Qt::WA_DeleteOnClose, false);
    tela.show();
    test::JanelasMostradas mostradas;
    bool aguardeNaPrevia = true;
    tela.execucao().visualiza = [&](Report&) { aguardeNaPrevia = test::AguardeVisivel(); };
    tela.btnVisualizarClick();
    EXPECT_TRUE(mostradas.nomes().contains("frmaguarde"));
    EXPECT_FALSE(aguardeNaPrevia);
}

// The checks of the budget units (January's first pass and every month's
// second) run under the wait window, which is gone once the run stops.
TEST(GeraArquivoXML, TheBudgetUnitChecksRunUnderTheWaitWindow) {
    const struct {
        int mes;
        int esperas;
    } casos[] = {{0, 2}, {2, 1}};
    for (const auto& caso : casos) {
        AmbienteTela a;
        a.instalacao.contabil().execute("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'PREFEITURA', '1')");
        a.instalacao.contabil().execute("INSERT INTO VERSAO (NROSCRIPT) VALUES (7211)");
        QTemporaryDir saida;
        TfrmGeraArquivoXML tela(a.dm, a.udm, a.xml);
        tela.setAttribute(Qt::WA_DeleteOnClose, false);
        tela.show();
        tela.cboMesKESTRO->setCurrentIndex(caso.mes);
        tela.edEmpresa->setText("1");
        tela.edCaminho->setText(saida.path());
        tela.edContador->setText("906.789.123-19");
        tela.edGestor->setText("901.234.567-70");
        test::JanelasMostradas mostradas;
        tela.btnGeraArqClick();  // no agents: the run stops after the checks
        ASSERT_FALSE(a.ui.texts().isEmpty());
        EXPECT_TRUE(a.ui.texts()[0].startsWith("Não foi Encontrado Nenhum Agente Político")) << caso.mes;
        EXPECT_EQ(mostradas.nomes().count("frmaguarde"), caso.esperas) << caso.mes;
        EXPECT_FALSE(test::AguardeVisivel());
    }
}

namespace {

void ligaDesenvolvedor(test::InstalacaoTeste& instalacao, bool ligado) {
    instalacao.pasta().write("VRXQZ_INSTALACAO.INI",
                             "[INSTALACAO]\r\nEMPRESA_FABRICANTE=" + test::InstalacaoTeste::Fabricante +
                                 "\r\nNAMESPACE_BASE=" + test::InstalacaoTeste::NamespaceBase +
                                 "\r\nDESENVOLVEDOR=" + (ligado ? "S" : "N") + "\r\n");
}

// The developer switch as the installation had it when the data modules
// were made, at the program's start.
struct ChaveNoInicio : test::InstalacaoComMensagens {
    explicit ChaveNoInicio(bool ligado) { ligaDesenvolvedor(instalacao, ligado); }
};
struct ModulosComChave : ChaveNoInicio, test::ModulosDoPrograma {
    explicit ModulosComChave(bool ligado) : ChaveNoInicio(ligado) {}
};

}  // namespace

// The switch changed between the program's start and the screen's
// opening: the run keeps the trace of the journal's items as the screen
// found the switch. When the module kept its own reading, the run aborted
// on the closed trace ("cdsTEMP: Cannot perform this operation on a closed
// dataset") or kept an empty one.
TEST(GeraArquivoXML, TheTraceFollowsTheSwitchAsTheScreenFindsIt) {
    QStandardPaths::setTestModeEnabled(true);
    for (const bool naTela : {false, true}) {
        SCOPED_TRACE(naTela ? "ligado na tela" : "ligado no início");
        QFile::remove(ExecucaoExportacao::arquivoRastreio());
        ModulosComChave m(!naTela);
        m.udm.CriaPCASP("QZ", "2017");
        const QString codlib = m.instalacao.pasta().path("CODLIB");
        test::preparaExecucao(m.instalacao.contabil(), codlib);
        lancaNoDiario(m.instalacao.contabil());
        ligaDesenvolvedor(m.instalacao, naTela);
        TfrmGeraArquivoXML tela(m.dm, m.udm, m.xml);
        tela.setAttribute(Qt::WA_DeleteOnClose, false);
        tela.execucao().pastaTabelas = codlib;
        tela.execucao().visualiza = [](Report&) {};
        QTemporaryDir saida;

        geraMarco(tela, saida.path());
        ASSERT_FALSE(m.ui.texts().isEmpty());
        EXPECT_TRUE(m.ui.texts().last().startsWith("Arquivos Gerados Com")) << m.ui.texts().join("\n").toStdString();
        EXPECT_TRUE(QFile::exists(saida.filePath("3/LancamentosContabeis.xml")));
        ClientDataSet rastro;
        if (naTela) {
            ASSERT_TRUE(QFile::exists(ExecucaoExportacao::arquivoRastreio()));
            rastro.loadFromFile(ExecucaoExportacao::arquivoRastreio());
            EXPECT_GT(rastro.recordCount(), 0);
        } else {
            EXPECT_FALSE(QFile::exists(ExecucaoExportacao::arquivoRastreio()));
        }
    }
    QFile::remove(ExecucaoExportacao::arquivoRastreio());
    QStandardPaths::setTestModeEnabled(false);
}
