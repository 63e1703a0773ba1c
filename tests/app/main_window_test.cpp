/*
 * Drives the main window through its buttons, menus, keys and close events, from the fixes made at
 * its first show to what it refuses while an export runs. Cases that must prepare data or files
 * before the first show build the program themselves; the others use the MainWindowShown fixture,
 * which starts with the window visible. A modal screen holds the call that opens it, so a timer or
 * a test::QuandoAbrir is armed beforehand to inspect and close it. Messages go to the scripted
 * service, whose recorded texts are compared and whose whileShown hook lets a case act in the
 * middle of a run.
 */
#include <gtest/gtest.h>

#include <utime.h>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <functional>

#include "annexes/frmAnexosVRX.h"
#include "common/FrmRelacao.h"
#include "common/Fundo.h"
#include "common/dm.h"
#include "export/frmCaminhoNotas.h"
#include "export/frmGeraArquivoXML.h"
#include "export/udmGeral.h"
#include "platform/DataGrid.h"
#include "tests/app/Programa.h"
#include "tests/support/DialogoModal.h"
#include "tests/support/JanelasMostradas.h"
#include "tests/support/LarguraTela.h"
#include "tests/support/QStringPrinter.h"

using namespace vrx;
using vrx::test::Programa;

namespace {

// A screen opened as MDI child that counts its closes and may refuse them.
class Tela : public QWidget {
public:
    // The counter belongs to the test and is held by reference, so the closes can still be read
    // after the window has freed the child.
    Tela(int& fechamentos, bool recusa = false) : fechamentos_(fechamentos), recusa_(recusa) {}

protected:
    // Counts before deciding, so refused attempts count as well. An event left unaccepted makes
    // close() fail and keeps the widget open.
    void closeEvent(QCloseEvent* event) override {
        ++fechamentos_;
        event->setAccepted(!recusa_);
    }

private:
    int& fechamentos_;
    bool recusa_;
};

// isVisible() is also false while the main window itself is hidden, so the answer tells something
// about the backdrop only once the window has been shown.
bool fundoVisivel(TFrmPrincipalQZ2017& janela) { return janela.findChild<QWidget*>("PCenter")->isVisible(); }

// Finds the button by its object name at whatever depth and dereferences it at once, so the name
// has to be one the window has.
QToolButton& botao(TFrmPrincipalQZ2017& janela, const char* nome) { return *janela.findChild<QToolButton*>(nome); }

// Flattens the submenus in menu order: a submenu gives its enabled leaves but not its own caption,
// and a disabled one is skipped with all it holds.
QStringList entradasLigadas(const QMenu& menu) {
    QStringList ligadas;
    for (QAction* acao : menu.actions()) {
        if (acao->isSeparator() || !acao->isEnabled()) continue;
        if (acao->menu())
            ligadas << entradasLigadas(*acao->menu());
        else
            ligadas << acao->text();
    }
    return ligadas;
}

// Compares the whole caption, double spaces and accents included, and searches depth first, so the
// first match wins. Returns null when no entry has that text.
QAction* entrada(const QMenu& menu, const QString& texto) {
    for (QAction* acao : menu.actions()) {
        if (acao->text() == texto) return acao;
        if (acao->menu())
            if (QAction* achada = entrada(*acao->menu(), texto)) return achada;
    }
    return nullptr;
}

// How a case opens its screen: a menu entry or a group-bar button.
std::function<void()> porMenu(QMenu& menu, const char* legenda) {
    // The entry is looked up when the function runs, not when the table of cases is built. The
    // menu is captured by reference and has to outlive the function.
    return [&menu, legenda] { entrada(menu, legenda)->trigger(); };
}

// Also looks its button up at the moment of the call, so building a table of cases touches no
// widget.
std::function<void()> porBotao(TFrmPrincipalQZ2017& janela, const char* nome) {
    return [&janela, nome] { botao(janela, nome).click(); };
}

// The "Data de modificação" a file dialog shows for `nome`, once its
// model has read the folder (it reads it on a thread of its own).
QString dataNoDialogo(QFileDialog& dialogo, const QString& nome) {
    // The object name is that of the detail view in Qt's own file dialog. Without that view the
    // result is an empty string, which the caller's comparison then reports.
    const auto* lista = dialogo.findChild<QTreeView*>("treeView");
    if (!lista) return {};
    // Gives the model ten seconds at most, and returns as soon as the name turns up; a name that
    // never appears ends in an empty string rather than a hang.
    const QDeadlineTimer prazo(10000);
    while (!prazo.hasExpired()) {
        // Model and root are fetched again on every pass, because a model index is not meant to be
        // kept while events are processed and rows arrive.
        const QAbstractItemModel& modelo = *lista->model();
        const QModelIndex raiz = lista->rootIndex();
        // Column 0 of the file model is the name and column 3 the modification date, read as the
        // text the view would show.
        for (int linha = 0; linha < modelo.rowCount(raiz); ++linha)
            if (modelo.index(linha, 0, raiz).data().toString() == nome)
                return modelo.index(linha, 3, raiz).data().toString();
        // The folder is read on another thread, but its rows enter the model through this thread's
        // events; without this call the loop would see the same rows until the deadline.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return {};
}

// The two code columns of one sheet, kept as QVariant so that a null can be told from an empty
// text.
struct Ficha {
    QVariant codigo;  // COD_VRX
    QVariant balco;   // BALCO_VRX
    // Lets EXPECT_EQ compare whole lists of sheets at once, in order.
    bool operator==(const Ficha&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Ficha& f) {
    return os << "(" << f.codigo.toString().toStdString() << (f.codigo.isNull() ? "null" : "") << ", "
              << f.balco.toString().toStdString() << (f.balco.isNull() ? "null" : "") << ")";
}

// The program with its main window shown.
class MainWindowShown : public ::testing::Test {
protected:
    // The members are initialised before this body runs, so the program is already started.
    // Whatever the first show does is over when a test body begins.
    MainWindowShown() { janela.show(); }

    // Opens a Tela as the MDI child; null when the window refused.
    QPointer<Tela> abreTela(int& fechamentos, bool recusa = false) {
        // A QPointer turns null when the widget is destroyed, so a test can tell a freed child
        // from one that is merely hidden. It also stays null if the factory is never called.
        QPointer<Tela> tela;
        janela.AbreJanelaFilha([&] { return tela = new Tela(fechamentos, recusa); });
        return tela;
    }

    // Has to be declared before the reference below, which is initialised from it; members are
    // built in order of declaration.
    Programa programa;
    TFrmPrincipalQZ2017& janela = programa.janela();
};

}  // namespace

TEST(MainWindow, FirstShowPutsTheEntityHeaderAndTheLaunchInTheStatusBar) {
    const struct {
        QStringList argumentos;
        QString usuario;
    } casos[] = {
        {vrx::test::kLancamento, "Usuário: DEMO"},
        {{"vrxqz", "ok", "1"}, "Usuário: "},
    };
    for (const auto& caso : casos) {
        // A new program for each case, because the values are put in place by the first show.
        Programa programa(caso.argumentos);
        // Set after the start and before the show, so the 2017 expected below can only have been
        // put there by the show.
        dm().AnoExercicio = "2016";  // as the settings file gave it
        programa.janela().show();

        EXPECT_TRUE(programa.ui.shown().isEmpty());
        EXPECT_EQ(dm().AnoExercicio, "2017");
        EXPECT_EQ(programa.janela().TextoPainel(0), "2017");
        EXPECT_EQ(programa.janela().TextoPainel(1), "Município de Teste");
        EXPECT_EQ(programa.janela().TextoPainel(2), "Versão : 1.0.0.0");
        EXPECT_EQ(programa.janela().TextoPainel(3), caso.usuario);
        EXPECT_EQ(programa.janela().windowTitle(), "Tribunal de Contas do Estado do Qorná");
    }
}

// The older executable beside this one marks an installation updated in
// place: the caption then tells when and which version.
TEST(MainWindow, CaptionTellsTheUpdateWhenTheOlderExecutableIsBeside) {
    // Built step by step instead of through Programa, which would run ProgramBegin right after
    // creating the installation: both executables have to be in the folder before that start.
    vrx::test::guiApplication();
    vrx::test::InstalacaoTeste instalacao;
    instalacao.pasta().write("vrxqz2013.exe", "");
    instalacao.pasta().write("vrxqz2017.exe", "");
    vrx::test::ScriptedMessageService ui;
    ProgramBegin begin(vrx::test::kLancamento);

    // The window is never shown here; the caption is already complete when the start returns.
    const QString legenda = begin.janela()->windowTitle();
    EXPECT_TRUE(legenda.startsWith("ZENT 8.0 - MODULO VRX-QZ - Atualizado dia ")) << legenda.toStdString();
    EXPECT_TRUE(legenda.endsWith("   Versão : 1.0.0.0")) << legenda.toStdString();
    // The text compared is the fixed beginning and the fixed end joined together. A longer caption
    // must have something between them, which checks that a date is there without tying the test
    // to a value.
    EXPECT_GT(legenda.size(), QString("ZENT 8.0 - MODULO VRX-QZ - Atualizado dia    Versão : 1.0.0.0").size());
}

// Court codes kept in BALCO_VRX by older exercises move to COD_VRX, but
// only while no sheet of the table has a court code yet.
TEST(MainWindow, FirstShowMovesSheetCourtCodesOnlyWhileNoneIsSet) {
    const QVariant nulo;
    const struct {
        const char* tabela;
        QList<Ficha> antes;
        QList<Ficha> depois;
    } casos[] = {
        {"DESDIS",
         {{nulo, "3.3.90.30"}, {"", "3.1.90.11"}, {nulo, nulo}},
         {{"3.3.90.30", nulo}, {"3.1.90.11", nulo}, {nulo, nulo}}},
        {"DESDIS", {{"3319011", nulo}, {nulo, "3.3.90.30"}}, {{"3319011", nulo}, {nulo, "3.3.90.30"}}},
        {"RECDIS", {{nulo, "1.1.1.2"}, {"", nulo}}, {{"1.1.1.2", nulo}, {nulo, nulo}}},
        {"RECDIS", {{"11120000", "1.1.1.2"}, {nulo, "1.7.2"}}, {{"11120000", "1.1.1.2"}, {nulo, "1.7.2"}}},
    };
    for (const auto& caso : casos) {
        Programa programa;
        Connection& contabil = programa.instalacao.contabil();
        const QString tabela = caso.tabela;
        // FICHA counts from 1 in the order of the list, and the query below sorts by it, so the
        // sheets before and after line up by position.
        for (int i = 0; i < caso.antes.size(); ++i)
            contabil.execute("INSERT INTO " + tabela + " (FICHA, COD_VRX, BALCO_VRX) VALUES (?, ?, ?)",
                             {i + 1, caso.antes[i].codigo, caso.antes[i].balco});
        // The rows have to be in the table by now, since it is this first show that moves the
        // codes.
        programa.janela().show();

        EXPECT_TRUE(programa.ui.shown().isEmpty());
        const SqlResult linhas = contabil.query("SELECT COD_VRX, BALCO_VRX FROM " + tabela + " ORDER BY FICHA");
        QList<Ficha> depois;
        for (int i = 0; i < linhas.rowCount(); ++i) depois.append({linhas.value(i, 0), linhas.value(i, 1)});
        EXPECT_EQ(depois, caso.depois) << caso.tabela;
    }
}

TEST(MainWindow, FirstShowMakesEmptyOrdinatorUnitsNull) {
    Programa programa;
    Connection& contabil = programa.instalacao.contabil();
    // QString("") is empty but not null, so an empty text is stored; a null here would make the
    // test pass without any change to the row.
    for (const char* unidade : {"", "0101"})
        contabil.execute("INSERT INTO VRXQZ_ORDENADOR (CODIGO, UNIDADE) VALUES (0, ?)", {QString(unidade)});
    programa.janela().show();

    const SqlResult linhas = contabil.query("SELECT UNIDADE FROM VRXQZ_ORDENADOR ORDER BY CODIGO");
    ASSERT_EQ(linhas.rowCount(), 2);
    EXPECT_TRUE(linhas.value(0, 0).isNull());
    EXPECT_EQ(linhas.value(1, 0).toString(), "0101");
}

TEST_F(MainWindowShown, OneMdiChildAtATimeAndSairClosesItBeforeTheFrame) {
    EXPECT_TRUE(fundoVisivel(janela));

    int fechamentosA = 0, fechamentosB = 0;
    const QPointer<Tela> a = abreTela(fechamentosA);
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(janela.JanelaFilhaAtiva()->isMaximized());
    EXPECT_FALSE(fundoVisivel(janela));

    // Opening the second screen closes the first exactly once and has freed it by the time the
    // call returns.
    const QPointer<Tela> b = abreTela(fechamentosB);
    ASSERT_TRUE(b);
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(fechamentosA, 1);
    EXPECT_EQ(janela.JanelaFilhaAtiva()->widget(), b.data());

    // With a child open the button closes only that child, and the backdrop comes back; the same
    // button with no child left closes the frame.
    botao(janela, "spSair").click();
    EXPECT_TRUE(b.isNull());
    EXPECT_EQ(fechamentosB, 1);
    EXPECT_TRUE(janela.isVisible());
    EXPECT_TRUE(fundoVisivel(janela));

    botao(janela, "spSair").click();
    EXPECT_FALSE(janela.isVisible());
}

// A child that refuses to close (a run still going) is neither freed nor
// replaced, and keeps the frame open.
TEST_F(MainWindowShown, AChildThatRefusesToCloseStaysOpen) {
    int fechamentos = 0;
    const QPointer<Tela> ocupada = abreTela(fechamentos, true);
    ASSERT_TRUE(ocupada);

    bool criouOutra = false;
    // The factory must not run while the old child is still there. The flag shows whether it did,
    // which the false result alone would not tell.
    EXPECT_FALSE(janela.AbreJanelaFilha([&] {
        criouOutra = true;
        return new QWidget;
    }));
    botao(janela, "spSair").click();
    janela.close();

    EXPECT_FALSE(criouOutra);
    // Three attempts, each refused: opening another screen, the exit button, and closing the
    // frame.
    EXPECT_EQ(fechamentos, 3);
    EXPECT_FALSE(ocupada.isNull());
    EXPECT_TRUE(janela.isVisible());
}

TEST_F(MainWindowShown, EscapeClosesTheFrameUnlessAChildHasTheFocus) {
    int fechamentos = 0;
    const QPointer<Tela> tela = abreTela(fechamentos);
    ASSERT_TRUE(tela);
    // A plain QWidget has the NoFocus policy by default; this makes the child one that takes the
    // keyboard, as a screen with fields does.
    tela->setFocusPolicy(Qt::StrongFocus);
    tela->setFocus();

    // The same key goes to the frame itself both times, so what differs between the two outcomes
    // is the child.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&janela, &escape);
    EXPECT_TRUE(janela.isVisible());

    // Closes the child alone, leaving the frame open, so it is the second Escape that hides it.
    botao(janela, "spSair").click();
    QApplication::sendEvent(&janela, &escape);
    EXPECT_FALSE(janela.isVisible());
}

// The side panels centre the screens' 1024 pixels, halves rounded away
// from zero; a narrower window has none.
TEST_F(MainWindowShown, SidePanelsCentreTheScreens) {
    // Each side is half of what exceeds 1024: 1280 leaves 256, so 128. 1025 leaves half a pixel,
    // which becomes 1, where rounding to even would give 0; 1027 leaves 1.5 and becomes 2. At 900
    // the difference is negative and the panels are empty.
    const struct {
        int largura;
        int lateral;
    } casos[] = {{1280, 128}, {1025, 1}, {1027, 2}, {1024, 0}, {900, 0}};
    for (const auto& caso : casos) {
        janela.resize(caso.largura, 700);
        // Lets the layout take in the new size before the widths are read.
        QApplication::processEvents();
        EXPECT_EQ(janela.findChild<QWidget*>("PLeft")->width(), caso.lateral) << caso.largura;
        EXPECT_EQ(janela.findChild<QWidget*>("PRight")->width(), caso.lateral) << caso.largura;
    }
}

TEST_F(MainWindowShown, MenusPopUpUnderTheirButtonsWithOnlyTheScreensThatExist) {
    QToolButton& relacionamentos = botao(janela, "spTabelasKESTRO");
    relacionamentos.click();
    ASSERT_TRUE(janela.popRelacionameto().isVisible());
    EXPECT_EQ(janela.popRelacionameto().pos(),
              relacionamentos.mapToGlobal(QPoint(relacionamentos.x() + 5, relacionamentos.height())));
    janela.popRelacionameto().hide();
    botao(janela, "spXML").click();
    EXPECT_TRUE(janela.popUtil().isVisible());
    janela.popUtil().hide();

    // Disabled entries are left out by the helper, so an entry that gets enabled, renamed or moved
    // changes these lists.
    EXPECT_EQ(entradasLigadas(janela.popRelacionameto()),
              QStringList({"Relacionamento Receita Orçamentária", "Relacionamento das Receitas de Dedução",
                           "Relacionamento das Categorias Econômicas"}));
    EXPECT_EQ(
        entradasLigadas(janela.popUtil()),
        QStringList({"Acertar Referência de Envio do Fornecedor", "Acertar Referência de Envio das Contas Correntes",
                     "Acertar Tipos de Contas Bancárias na Apertura do Diário",
                     "Acertar Unidades Orçamentárias dos Restos para o  KESTRO",
                     "Acertar Referência de Envio, (Unidade, Programa e Ação)",
                     "Acerta Cadastros Duplicador  (Fornecedores)", "Abrir Coletor do KESTRO",
                     "Caminho do Coletor do KESTRO", "Verificando Saldo de Conta Contábil Mês a Mês"}));

    // No collector has been set up by the test, and the entry answers with a single message.
    entrada(janela.popUtil(), "Abrir Coletor do KESTRO")->trigger();
    ASSERT_EQ(programa.ui.shown().size(), 1);
    EXPECT_EQ(programa.ui.shown()[0].title, "ATENÇÃO");
}

TEST_F(MainWindowShown, UtilityEntriesShowTheirScreensOverTheBackdrop) {
    const char* const casos[][2] = {
        {"Acertar Tipos de Contas Bancárias na Apertura do Diário", "frmAcertaContaBancariaTipo"},
        {"Acertar Unidades Orçamentárias dos Restos para o  KESTRO", "frmAcertaCODLO_RP"},
        {"Verificando Saldo de Conta Contábil Mês a Mês", "FConfereSaldo"},
    };
    for (const auto& caso : casos) {
        QString mostrada;
        bool sobreFundo = false;
        QTimer relogio;
        // trigger() below returns only after the dialog has closed, so the check has to run inside
        // the dialog's own loop. Ticks that find no modal window, or another one such as the
        // backdrop, do nothing and wait for the next.
        QObject::connect(&relogio, &QTimer::timeout, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || d->objectName() != caso[1]) return;
            mostrada = d->objectName();
            // Read while the screen is still open and before it is rejected, as the backdrop is
            // wanted only for that time.
            sobreFundo = FundoDoNivel(1) != nullptr;
            d->reject();
        });
        relogio.start(20);
        entrada(janela.popUtil(), caso[0])->trigger();
        EXPECT_EQ(mostrada, caso[1]);
        EXPECT_TRUE(sobreFundo) << caso[1];
        // Once closed, the screen must no longer be among the window's children: it has been
        // freed, not just hidden.
        EXPECT_FALSE(janela.findChild<QDialog*>(caso[1])) << caso[1];
    }
}

// Qt opens a screen of no set size at two thirds of the screen, and the
// backdrop's minimum width for the window title replaced the one the
// layout sets: the budget-unit correction opened cutting its box titles,
// and every screen could be narrowed until its contents were cut.
TEST_F(MainWindowShown, ScreensOverTheBackdropOpenAsWideAsTheirContentsAsFarAsTheScreenGoes) {
    QMenu& util = janela.popUtil();
    // Pairs the class expected to open with the command that opens it. The commands are only
    // stored here and run one by one in the loop.
    const struct {
        const char* tela;
        std::function<void()> abre;
    } casos[] = {
        {"TfrmAcerto", porMenu(util, "Acertar Referência de Envio, (Unidade, Programa e Ação)")},
        {"TfrmAcertaFornecedorQZ", porMenu(util, "Acertar Referência de Envio do Fornecedor")},
        {"TfrmContaCorrenteQZ", porMenu(util, "Acertar Referência de Envio das Contas Correntes")},
        {"TfrmAcertaContaBancariaTipo", porMenu(util, "Acertar Tipos de Contas Bancárias na Apertura do Diário")},
        {"TfrmAcertaCODLO_RP", porMenu(util, "Acertar Unidades Orçamentárias dos Restos para o  KESTRO")},
        {"TfrmCaminhoNotas", porMenu(util, "Caminho do Coletor do KESTRO")},
        {"TFConfereSaldo", porMenu(util, "Verificando Saldo de Conta Contábil Mês a Mês")},
        {"TFrmRelacionarCATEC", porMenu(janela.popRelacionameto(), "Relacionamento das Categorias Econômicas")},
        {"TFrmAgPolitico", porBotao(janela, "spAgentes")},
        {"TFrmAgPoliticoGestorUnidade", porBotao(janela, "spUnidadeOrc")},
        {"TFrmAgPoliticoOrdenador", porBotao(janela, "spOrdenadores")},
        {"TFKestrEntidade", porBotao(janela, "spEntidadeKestro")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.tela);
        QString aberta;
        // The backdrop can be caught here as well, being a dialog too. It is passed over, so that
        // the width is measured on the screen in front of it and that screen is the one rejected.
        test::QuandoAbrir<QDialog> mede([&](QDialog& tela) {
            if (qobject_cast<Fundo*>(&tela)) return;
            // The meta-object gives the class name with its namespace, which is removed to match
            // the table.
            aberta = QString(tela.metaObject()->className()).remove("vrx::");
            test::confereLargura(tela);
            tela.reject();
        });
        caso.abre();
        // The name stays empty if no screen opened, so a command that does nothing fails here
        // instead of skipping the width check.
        EXPECT_EQ(aberta, caso.tela);
    }
}

TEST_F(MainWindowShown, GerarArquivosOpensTheGenerationScreenMaximisedInPlaceOfTheAnnexList) {
    // Opens the annex list first, so that the next click has a child to replace.
    botao(janela, "spAnexo").click();
    botao(janela, "spGerar").click();
    QMdiSubWindow* filha = janela.JanelaFilhaAtiva();
    ASSERT_TRUE(filha);
    EXPECT_TRUE(qobject_cast<TfrmGeraArquivoXML*>(filha->widget()));
    EXPECT_TRUE(filha->isMaximized());
    // Without an icon the child's title bar showed the toolkit's logo.
    EXPECT_FALSE(filha->windowIcon().isNull());
}

// After a run with errors the status list kept a row and a half on a
// 1280x800 screen.
TEST_F(MainWindowShown, AfterARunWithErrorsBothListsShowSeveralRowsOnA1280x800Screen) {
    janela.resize(1280, 800);
    botao(janela, "spGerar").click();
    auto* geracao = qobject_cast<TfrmGeraArquivoXML*>(janela.JanelaFilhaAtiva()->widget());
    ASSERT_TRUE(geracao);
    // Lets the frame and its maximised child settle at the new size before the lists are filled.
    QApplication::processEvents();
    ServicosExecucao& servicos = geracao->execucao().servicos();
    // Fills the lists through the run's own services, without exporting anything. Each element is
    // begun and then concluded under its index, and twelve rows are well above the four that must
    // be seen.
    for (int i = 0; i < 12; ++i) {
        servicos.listaStatus.inicia(QString("Elemento%1").arg(i));
        servicos.listaStatus.conclui(i, "CadastrosAuxiliares.xml", ListaStatus::Sucesso);
    }
    servicos.ReiniciaLogErros();
    for (int i = 0; i < 12; ++i)
        servicos.ESCREVE_ERRO(15, "EMPENHOS", QString("01%1/2017").arg(i), "EMPENHO NÃO ENVIADO: CREDOR NÃO CADASTRADO",
                              "INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS");
    // The error panel shares the height with the status list, so the heights are read only after
    // it is open and the layout has been processed.
    geracao->AbrePainelErros();
    QApplication::processEvents();

    for (const QTableView* lista : std::initializer_list<const QTableView*>{geracao->lstStatus, geracao->DBGridErro}) {
        SCOPED_TRACE(lista->objectName().toStdString());
        // An empty list has a row height of 0, and the check below would then hold for a list of
        // no height at all.
        ASSERT_GT(lista->model()->rowCount(), 0);
        // The viewport is the area of the rows without the header, so this asks for at least four
        // whole rows.
        EXPECT_GE(lista->viewport()->height(), 4 * lista->rowHeight(0));
    }
}

// While a run is on, a screen that writes would mix its work with the
// run's transaction, and TFM9 and the corrections reconnect the shared
// connection, which would end the run's reads: none opens, and the
// generation screen stays, each saying so.
TEST_F(MainWindowShown, NoScreenThatWritesOrReconnectsOpensWhileAnExportRuns) {
    botao(janela, "spGerar").click();
    auto* geracao = qobject_cast<TfrmGeraArquivoXML*>(janela.JanelaFilhaAtiva()->widget());
    ASSERT_TRUE(geracao);
    const QString aguarde = "Aguarde o Término da Geração dos Arquivos!";
    // Screens that reconnect add their reason to the common text, so the table below also states
    // which of the two answers each command must give.
    const QString reconecta =
        aguarde + "\rEsta Tela Reconecta o Banco de Dados e Interromperia a Exportação em Andamento.";
    // Short names for the table. The button version captures the fixture to reach its window.
    const auto menu = porMenu;
    const auto clica = [this](const char* nome) { return porBotao(janela, nome); };
    const struct {
        const char* caso;
        std::function<void()> abre;
        QString mensagem;
    } casos[] = {
        {"receita", menu(janela.popRelacionameto(), "Relacionamento Receita Orçamentária"), reconecta},
        {"dedução", menu(janela.popRelacionameto(), "Relacionamento das Receitas de Dedução"), reconecta},
        {"fornecedor", menu(janela.popUtil(), "Acertar Referência de Envio do Fornecedor"), reconecta},
        {"contas correntes", menu(janela.popUtil(), "Acertar Referência de Envio das Contas Correntes"), reconecta},
        {"contas bancárias", menu(janela.popUtil(), "Acertar Tipos de Contas Bancárias na Apertura do Diário"),
         reconecta},
        {"restos", menu(janela.popUtil(), "Acertar Unidades Orçamentárias dos Restos para o  KESTRO"), reconecta},
        {"categorias", menu(janela.popRelacionameto(), "Relacionamento das Categorias Econômicas"), aguarde},
        {"um item", menu(janela.popUtil(), "Acertar Referência de Envio, (Unidade, Programa e Ação)"), aguarde},
        {"duplicados", menu(janela.popUtil(), "Acerta Cadastros Duplicador  (Fornecedores)"), aguarde},
        {"agentes", clica("spAgentes"), aguarde},
        {"gestores", clica("spUnidadeOrc"), aguarde},
        {"ordenadores", clica("spOrdenadores"), aguarde},
        {"entidades", clica("spEntidadeKestro"), aguarde},
        {"anexos", clica("spAnexo"), aguarde},
        {"gerar", clica("spGerar"), aguarde},
        {"sair", clica("spSair"), aguarde},
        {"X da tela", [this] { janela.JanelaFilhaAtiva()->close(); }, aguarde},
        {"X da janela", [this] { janela.close(); }, aguarde},
    };
    // A screen that opens anyway is closed at once rather than waited on.
    QTimer fecha;
    // A refused command opens nothing and the timer finds no modal window. If one did open, its
    // loop would hold the hook below for ever without this.
    QObject::connect(&fecha, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
    });
    fecha.start(20);
    // Created after the generation screen is open, so only windows shown from here on are
    // recorded, and none is expected.
    test::JanelasMostradas mostradas;
    // Runs while the run's message is up, which is to say with the run not yet finished; called
    // after btnGeraArqClick() the same commands would meet no run.
    programa.ui.whileShown = [&] {
        for (const auto& caso : casos) caso.abre();
    };
    geracao->btnGeraArqClick();  // no entity: the run stops at its message

    EXPECT_TRUE(mostradas.nomes().isEmpty()) << mostradas.nomes().join(", ").toStdString();
    const QStringList textos = programa.ui.texts();
    // The 18 cases give 20 texts: one refusal each at positions 0 to 17, then the entity message
    // at 18 and one more after it. A command that said nothing, or spoke twice, breaks the count
    // and shows the whole list.
    ASSERT_EQ(textos.size(), std::size(casos) + 2) << textos.join("\n").toStdString();
    for (std::size_t i = 0; i < std::size(casos); ++i)
        EXPECT_EQ(textos[qsizetype(i)], casos[i].mensagem) << casos[i].caso;
    // Comes after the refusals although it was up first: the commands ran while it was being
    // shown.
    EXPECT_EQ(textos[std::size(casos)], "Entidade Contábil, Não Pode Ficar Vázio!");
    // Neither the close button of the child nor that of the frame got through, and no other screen
    // took the place of the generation screen.
    EXPECT_EQ(janela.JanelaFilhaAtiva()->widget(), geracao);
    EXPECT_TRUE(janela.isVisible());
}

// "Verificando Saldo de Conta Contábil Mês a Mês" opened during a run, its
// modal loop holding the run for as long as it was open, and "Caminho do
// Coletor" opened too. Every command of the bar and the menus, as the
// window built them, is refused during a run, save those that neither
// write nor use the shared connection.
TEST_F(MainWindowShown, EveryCommandOfTheBarAndTheMenusIsRefusedDuringARun) {
    // The first two only pop up a menu, whose entries are then tried on their own; the last one is
    // a menu entry.
    const QStringList livres = {"spTabelasKESTRO", "spXML", "Abrir Coletor do KESTRO"};
    const QString aguarde = "Aguarde o Término da Geração dos Arquivos!";
    const QString reconecta =
        aguarde + "\rEsta Tela Reconecta o Banco de Dados e Interromperia a Exportação em Andamento.";
    struct Comando {
        QString nome;
        std::function<void()> aciona;
    };
    // The list is gathered from the window and not written out, so a command added later is tried
    // too and fails here if it is not refused. It is built before the run, with the state the
    // buttons and entries have when idle.
    QVector<Comando> comandos;
    for (QToolButton* b : janela.findChild<QWidget*>("RzGroupBar1")->findChildren<QToolButton*>())
        if (b->isEnabled()) comandos.append({b->objectName(), [b] { b->click(); }});
    // A named std::function, since a lambda kept in an auto variable cannot call itself; it goes
    // down the submenus and adds only their leaves.
    const std::function<void(QMenu&)> entradas = [&](QMenu& menu) {
        for (QAction* acao : menu.actions()) {
            if (acao->isSeparator() || !acao->isEnabled()) continue;
            if (acao->menu())
                entradas(*acao->menu());
            else
                comandos.append({acao->text(), [acao] { acao->trigger(); }});
        }
    };
    entradas(janela.popRelacionameto());
    entradas(janela.popUtil());

    botao(janela, "spGerar").click();
    auto* geracao = qobject_cast<TfrmGeraArquivoXML*>(janela.JanelaFilhaAtiva()->widget());
    ASSERT_TRUE(geracao);
    // A screen that opens anyway is closed at once rather than waited on.
    QTimer fecha;
    QObject::connect(&fecha, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
    });
    fecha.start(20);
    // Results are kept by command name, the object name for a button and the caption for an entry,
    // and judged after the run is over.
    QMap<QString, QStringList> mostradas, mensagens;
    programa.ui.whileShown = [&] {
        for (const Comando& c : comandos) {
            // The texts pile up over the whole run, so the count before the command marks where
            // its own begin: with 3 before and 4 after, mid(3) gives just the new one.
            const qsizetype antes = programa.ui.texts().size();
            // A new recorder for each command, so that a window shown is charged to the command
            // that opened it.
            test::JanelasMostradas janelas;
            c.aciona();
            mostradas[c.nome] = janelas.nomes();
            mensagens[c.nome] = programa.ui.texts().mid(antes);
            // The two menu buttons leave their menu open, and it would still be there when the
            // next command runs.
            for (QMenu* menu : {&janela.popRelacionameto(), &janela.popUtil()}) menu->hide();
        }
    };
    geracao->btnGeraArqClick();  // no entity: the run stops at its message

    for (const Comando& c : comandos) {
        SCOPED_TRACE(c.nome.toStdString());
        if (livres.contains(c.nome)) {
            // For the free commands only the absence of the refusal is checked, as they may show a
            // menu or a message of their own.
            EXPECT_FALSE(mensagens[c.nome].contains(aguarde));
            continue;
        }
        EXPECT_EQ(mostradas[c.nome], QStringList{});
        const QStringList& ditas = mensagens[c.nome];
        // Compares with lists of one text, so a command that stayed silent, or gave its refusal
        // twice, fails as well.
        EXPECT_TRUE(ditas == QStringList{aguarde} || ditas == QStringList{reconecta}) << ditas.join("\n").toStdString();
    }
    // These two must give the short text: they are held back during a run without the claim that
    // they reconnect the database.
    EXPECT_EQ(mensagens["Verificando Saldo de Conta Contábil Mês a Mês"], QStringList{aguarde});
    EXPECT_EQ(mensagens["Caminho do Coletor do KESTRO"], QStringList{aguarde});
    EXPECT_EQ(janela.JanelaFilhaAtiva()->widget(), geracao);
}

// Under en_US the file dialogs' "Data de modificação" read "12/18/... AM":
// the toolkit's file model writes its dates in the machine's locale.
TEST_F(MainWindowShown, FileDialogsShowTheirDatesInBrazilianForm) {
    // The program's locale, as its application object sets it; the
    // machine's stays whatever it is.
    const struct LocaleDoPrograma {
        // Takes the default locale in force before the constructor body replaces it. The
        // destructor puts it back even when an ASSERT leaves the test early, so the other tests
        // keep theirs.
        QLocale antes;
        LocaleDoPrograma() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
        ~LocaleDoPrograma() { QLocale::setDefault(antes); }
    } brasil;
    QTemporaryDir pasta;
    // One file and one folder, because the two dialogs differ: one chooses a folder and the other
    // a file, and each is checked on an entry of its own kind.
    const QString arquivo = pasta.filePath("ValidadorKestro.bat");
    const QString subpasta = pasta.filePath("Março");
    ASSERT_TRUE(QFile(arquivo).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QDir().mkdir(subpasta));
    // Built from local time, which is also what the dialog shows, so the expected text does not
    // depend on the machine's time zone.
    const auto quando = time_t(QDateTime(QDate(2017, 3, 15), QTime(14, 5)).toSecsSinceEpoch());
    for (const QString& caminho : {arquivo, subpasta}) {
        // Sets the access and the modification time together. It comes after both entries exist,
        // and nothing is written to them later that would move the date.
        const utimbuf horas{quando, quando};
        // The name has to be encoded for the file system, as Março is not plain ASCII.
        ASSERT_EQ(utime(QFile::encodeName(caminho).constData(), &horas), 0);
    }
    botao(janela, "spGerar").click();
    auto* geracao = qobject_cast<TfrmGeraArquivoXML*>(janela.JanelaFilhaAtiva()->widget());
    ASSERT_TRUE(geracao);
    // Points the dialog at the folder that holds Março, so the subfolder is listed as a row with
    // its date.
    geracao->edCaminho->setText(pasta.path() + "/");
    TfrmCaminhoNotas coletor;
    coletor.edCaminho->setText(arquivo);

    const struct {
        const char* caso;
        QAbstractButton* abre;
        QString nome;
    } casos[] = {{"pasta dos arquivos", geracao->btnAbrir, "Março"},
                 {"coletor", coletor.btnAbrir, "ValidadorKestro.bat"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        QString data;
        // The click below stays inside the dialog until it is rejected, so the date is read here.
        // The reading processes events itself while it waits for the folder.
        test::QuandoAbrir<QFileDialog> le([&](QFileDialog& dialogo) {
            data = dataNoDialogo(dialogo, caso.nome);
            dialogo.reject();
        });
        caso.abre->click();
        // Day before month and a 24-hour clock; 14:05 and day 15 would both read differently in
        // the American form.
        EXPECT_EQ(data, "15/03/2017 14:05");
    }
}

TEST_F(MainWindowShown, ImpressaoAnexosOpensTheAnnexListMaximised) {
    botao(janela, "spAnexo").click();
    QMdiSubWindow* filha = janela.JanelaFilhaAtiva();
    ASSERT_TRUE(filha);
    EXPECT_TRUE(qobject_cast<TfrmAnexosVRX*>(filha->widget()));
    EXPECT_TRUE(filha->isMaximized());
}

// Each relation entry opens its screen, with the caller's title where it
// gives one; closing it comes back to the frame.
TEST_F(MainWindowShown, RelationEntriesOpenTheirScreens) {
    // The caption is the window title; the second text is the heading inside a TFrmRelacao and
    // stays empty for the screens of other classes.
    struct Caso {
        std::function<void()> abre;
        QString legenda, titulo;
    };
    const Caso casos[] = {
        {[&] { entrada(janela.popRelacionameto(), "Relacionamento Receita Orçamentária")->trigger(); },
         "Relacionamento da Receita Orçamentária", "   Relacionamento da Receita Orçamentária"},
        {[&] { entrada(janela.popRelacionameto(), "Relacionamento das Receitas de Dedução")->trigger(); },
         "Relacionamento das Receitas de Dedução", "   Relacionamento das Receitas de Deduções"},
        {[&] { entrada(janela.popRelacionameto(), "Relacionamento das Categorias Econômicas")->trigger(); },
         "Relacionamento das Categorias Econômicas - KESTRO", ""},
        {[&] { botao(janela, "spEntidadeKestro").click(); }, "Relacionamento das Entidades Contábeis (ZENT - KESTRO)",
         "  Relacionamento do Códigos da Entidade com os Códigos KESTRO"},
        {[&] { entrada(janela.popUtil(), "Caminho do Coletor do KESTRO")->trigger(); }, "Coletor do KESTRO", ""},
    };
    for (const Caso& caso : casos) {
        // Both start empty for each case, so a screen that fails to open is caught by the caption,
        // even where no heading is expected.
        QString legenda, titulo;
        vrx::test::QuandoAbrir<QDialog> fecha([&](QDialog& tela) {
            if (qobject_cast<Fundo*>(&tela)) return;
            legenda = tela.windowTitle();
            // Read before the screen is rejected, while its label is sure to exist. The leading
            // spaces of the heading are part of the comparison.
            if (auto* relacao = qobject_cast<TFrmRelacao*>(&tela)) titulo = relacao->pNome->text();
            tela.reject();
        });
        caso.abre();
        EXPECT_EQ(legenda, caso.legenda);
        EXPECT_EQ(titulo, caso.titulo);
    }
}
