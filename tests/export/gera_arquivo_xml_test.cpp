#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTemporaryDir>

#include "common/Configuracao.h"
#include "common/dm.h"
#include "export/ParametrosGeracao.h"
#include "export/dmXML.h"
#include "export/frmGeraArquivoXML.h"
#include "export/udmGeral.h"
#include "platform/DataGrid.h"
#include "platform/IniFile.h"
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
    a.udm.listaStatus.inicia("Programas");
    a.udm.listaStatus.conclui(1, "CadastrosAuxiliares", ListaStatus::Sucesso);
    TfrmGeraArquivoXML tela(a.dm, a.udm, a.xml);
    tela.setAttribute(Qt::WA_DeleteOnClose, false);
    tela.FormShow();
    EXPECT_EQ(tela.lstStatus->model()->rowCount(), 0);
}

// A double-click on a written file did nothing when no editor was set.
TEST(GeraArquivoXML, DoubleClickWithoutAnEditorSaysWhichKeyToSet) {
    AmbienteTela a;
    QTemporaryDir saida;
    QDir().mkpath(saida.filePath("3"));
    QFile arquivo(saida.filePath("3/CadastrosAuxiliares.xml"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    TfrmGeraArquivoXML tela(a.dm, a.udm, a.xml);
    tela.setAttribute(Qt::WA_DeleteOnClose, false);
    tela.FormShow();
    tela.cboMesKESTRO->setCurrentIndex(2);
    tela.edCaminho->setText(saida.path());
    a.udm.listaStatus.inicia("Programas");
    a.udm.listaStatus.conclui(1, "CadastrosAuxiliares.xml", ListaStatus::Sucesso);
    tela.lstStatus->setCurrentIndex(tela.lstStatus->model()->index(0, 0));

    const struct {
        const char* editor;
        const char* inicio;
    } casos[] = {
        {"", "Nenhum Editor de Texto Configurado!\rInforme o Programa na Chave \"BLOCO_NOTAS\" da Seção [VRXQZ]"},
        {"/nao/existe/editor", "O Editor de Texto /nao/existe/editor (Chave \"BLOCO_NOTAS\" da Seção [VRXQZ])"},
    };
    for (const auto& caso : casos) {
        IniFile configuracao = settingsFile();
        configuracao.writeString("VRXQZ", "BLOCO_NOTAS", caso.editor);
        configuracao.save();
        a.ui.clear();
        tela.lstStatusDblClick();
        ASSERT_EQ(a.ui.texts().size(), 1) << caso.editor;
        EXPECT_TRUE(a.ui.texts()[0].startsWith(QString::fromUtf8(caso.inicio))) << a.ui.texts()[0].toStdString();
    }
}

namespace {

// Fills the error log with long errors, as the demo's March leaves it.
void errosLongos(TudmGeral& udm, int quantos) {
    udm.ReiniciaLogErros();
    for (int i = 0; i < quantos; ++i)
        udm.ESCREVE_ERRO(7, "CONCILIACAO BANCARIA", QString("0000002345%1X").arg(i),
                         "CLASSIF. QZ NÃO INFORMADA PARA A CONTA BANCÁRIA NO CADASTRO DE CONTAS",
                         "INFORME NO MODULO CONTAS A CLASSIFICAÇÃO DA CONTA E REFAÇA OS LANÇAMENTOS");
}

}  // namespace

// The error and its solution got about 100 pixels each while 200 stayed
// empty, and the pane opened on a row and a half.
TEST(GeraArquivoXML, TheErrorPaneOpensOnSeveralRowsWithTheTextsSharingTheWidth) {
    AmbienteTela a;
    errosLongos(a.udm, 8);
    TfrmGeraArquivoXML tela(a.dm, a.udm, a.xml);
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
    errosLongos(a.udm, 2);
    a.udm.SalvaLogErros();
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
