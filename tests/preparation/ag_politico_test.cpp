/*
 * Exercises the screen that keeps the political agents, and the lookup that offers them to other
 * screens. The tests load or insert an agent, change the edits and save, then check the messages,
 * the edit state and the table. Two connections matter here: c(), which seeds and reads the data,
 * and dm.Conexao, which the screen works through. The tests about a row in use hold it on the
 * first and let the screen meet it on the second, so the row must be released before the save can
 * succeed.
 */
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <optional>

#include "common/Fundo.h"
#include "common/frmaguarde.h"
#include "platform/DateEdit.h"
#include "preparation/FrmAgPolitico.h"
#include "preparation/FrmPesqAgentePublico.h"
#include "tests/preparation/Cadastros.h"
#include "tests/support/AoMostrar.h"
#include "tests/support/Teclas.h"

using namespace vrx;

namespace {

// Agents 1 to 5, in this order.
class AgPolitico : public ::testing::Test, public test::Cadastros {
protected:
    // Inserted with CODIGO 0, so the keys follow this order. The lower-case "anacleto" separates
    // searches that mind letter case from those that do not, and the type '0' of the third agent
    // is the accountant's.
    void SetUp() override {
        const char* const agentes[][3] = {
            {"111.444.777-35", "ANA PAULA", "1"},       {"222.333.444-05", "MARIANA SOUZA", "3"},
            {"333.444.555-11", "CARLOS CONTADOR", "0"}, {"444.555.666-22", "JOSE SUPERINTENDENTE", "8"},
            {"555.666.777-33", "anacleto", "5"},
        };
        for (const auto& a : agentes)
            c().execute("INSERT INTO VRXQZ_AGENTEPOLITICO (CODIGO, CPF, NOME, TIPO) VALUES (0, ?, ?, ?)",
                        {a[0], a[1], a[2]});
    }
};

QComboBox* tipo(TFrmAgPolitico& tela) { return qobject_cast<QComboBox*>(tela.editor("TIPO")); }

// MARIANA SOUZA (agent 2) being changed by another user: the installation's
// own attachment holds her row, and the screen's connection gives up
// waiting for a row after `segundos`.
class AgPoliticoEmUso : public AgPolitico {
protected:
    void prendeAgente(int segundos) {
        // The hook set here takes the place of the module's own, so ConexaoBeforeConnect is called
        // first to keep what it sets up. `segundos` is captured by value because the hook runs
        // after this method has returned.
        dm.Conexao.setBeforeConnect([this, segundos](Connection& conexao) {
            dm.ConexaoBeforeConnect(conexao);
            conexao.params().lockTimeoutSeconds = segundos;
        });
        // The timeout is a parameter of connecting, so an open connection has to be closed for the
        // hook to take effect.
        dm.Conexao.close();
        // Setting NOME to itself changes no data but holds the row for as long as the transaction
        // is open. The tests free it with c().rollback().
        c().startTransaction();
        c().execute("UPDATE VRXQZ_AGENTEPOLITICO SET NOME = NOME WHERE CODIGO = 2");
    }

    // Opens agent 2 for change and types a new name over hers.
    void renomeia(TFrmAgPolitico& tela, const QString& nome) {
        // Row 2 of the list is agent 2, as the list runs by code. The double click loads her into
        // the edits and btnAlterar then opens them for change.
        tela.cdsLista.setRecNo(2);
        tela.ListaDblClick();
        tela.btnAlterar->click();
        auto* edNome = qobject_cast<QLineEdit*>(tela.editor("NOME"));
        edNome->setFocus();
        // With the old name selected, the first key replaces it instead of adding to it.
        edNome->selectAll();
        test::teclas(edNome, nome);
    }
};

// The window of a save that waits, once it is on the screen.
Tfrmaguarde* esperaVisivel() {
    // A wait window that exists but is hidden does not count, so null means that no wait is on the
    // screen at this moment.
    for (QWidget* janela : QApplication::topLevelWidgets())
        if (auto* espera = qobject_cast<Tfrmaguarde*>(janela); espera && espera->isVisible()) return espera;
    return nullptr;
}

}  // namespace

// Ok is tried before each field is filled, so the messages show the order of the checks. A new
// agent shows code 0 until it is saved; the five seeded ones make the next key 6.
TEST_F(AgPolitico, MandatoryFieldsAreAskedForInOrderAndANewAgentGetsTheDatabasesKey) {
    TFrmAgPolitico tela(dm, udm);
    tela.show();
    tela.Inserir();
    EXPECT_EQ(texto(tela.editor("CODIGO")), "0");
    EXPECT_TRUE(tela.btnOk->isEnabled());
    EXPECT_FALSE(tela.btnInserir->isEnabled());

    const struct {
        const char* campo;
        const char* valor;
        const char* mensagem;
    } passos[] = {
        {"CPF", "987.654.321-00", "É Obrigatorio Preencher o Campo CPF!"},
        {"NOME", "NOVO AGENTE", "É Obrigatorio Preencher o Campo NOME!"},
        {"TIPO", nullptr, "É Obrigatorio Preencher o Campo TIPO!"},
    };
    for (const auto& p : passos) {
        ui.clear();
        EXPECT_FALSE(tela.Ok());
        ASSERT_EQ(ui.shown().size(), 1);
        EXPECT_EQ(ui.shown().first().text, p.mensagem);
        EXPECT_EQ(ui.shown().first().title, "Erro");
        EXPECT_EQ(ui.shown().first().icon, MessageIcon::Error);
        EXPECT_TRUE(tela.emEdicao());
        // The values are typed with two leading blanks, which must not stop the save. TIPO has no
        // text to type and is chosen in the combo, where GESTOR DE FUNDO is stored as '6'.
        if (p.valor)
            digita(tela.editor(p.campo), QString("  ") + p.valor);
        else
            tipo(tela)->setCurrentText("GESTOR DE FUNDO");
    }
    // Fourth try on the same insertion, now complete: it saves without a message and leaves edit.
    ui.clear();
    ASSERT_TRUE(tela.Ok());
    EXPECT_TRUE(ui.shown().isEmpty());
    EXPECT_FALSE(tela.emEdicao());
    EXPECT_FALSE(tela.btnOk->isEnabled());
    EXPECT_EQ(texto(tela.editor("CODIGO")), "6");
    EXPECT_EQ(coluna("SELECT TIPO FROM VRXQZ_AGENTEPOLITICO WHERE CODIGO = 6"), QStringList{"6"});
    EXPECT_TRUE(valores(tela.cdsLista, "CODIGO").contains("6"));
}

// The list has a text for the accountant's type but the combo has no such entry. Loading the agent
// therefore leaves the combo at -1, and a change cannot be saved until another type is chosen.
TEST_F(AgPolitico, AnAccountantKeepsItsTextInTheListButMustBeGivenAnOfferedType) {
    TFrmAgPolitico tela(dm, udm);
    tela.show();
    EXPECT_EQ(valores(tela.cdsLista, "TIPO"),
              QStringList({"PREFEITO", "VEREADOR", "CONTADOR", "SUPERINTENDENTE", "SECRETARIO MUNICIPAL"}));
    tela.cdsLista.setRecNo(3);
    tela.ListaDblClick();
    EXPECT_EQ(texto(tela.editor("NOME")), "CARLOS CONTADOR");
    EXPECT_EQ(tipo(tela)->currentIndex(), -1);
    tela.Alterar();
    EXPECT_FALSE(tela.Ok());
    EXPECT_EQ(ui.texts(), QStringList{"É Obrigatorio Preencher o Campo TIPO!"});
}

TEST_F(AgPolitico, SearchesByCodeOrByTheNameAsTyped) {
    TFrmAgPolitico tela(dm, udm);
    tela.show();
    // Mode 0 searches by code and mode 1 by name. "ANA" finds ANA PAULA and MARIANA but not
    // anacleto, whose letters are small. Blanks around a code are ignored, and a code that is no
    // number gives an empty list without a message.
    const struct {
        int modo;
        const char* texto;
        QStringList codigos;
    } casos[] = {
        {1, "ANA", {"1", "2"}},  // anywhere in the name, letter case as typed
        {1, "", {"1", "2", "3", "4", "5"}},
        {0, " 4 ", {"4"}},
        {0, "x", {}},
    };
    for (const auto& caso : casos) {
        tela.modosBusca[caso.modo]->setChecked(true);
        tela.edBusca->setText(caso.texto);
        tela.Pesquisar();
        EXPECT_EQ(valores(tela.cdsLista, "CODIGO"), caso.codigos) << caso.texto;
    }
    EXPECT_TRUE(ui.shown().isEmpty());
    // Left by the last case, "x", which found nothing.
    EXPECT_EQ(tela.lblRegistros->text(), ".: 0 Registros encontrados.");

    // Mode 0 is still chosen from that last case, so this is a search by code, which refuses an
    // empty text. The search by name took one as a wish for the whole list.
    tela.edBusca->clear();
    tela.Pesquisar();
    EXPECT_EQ(ui.texts(), QStringList{"Preencher o campo para realizar a pesquisa por código!"});
}

TEST_F(AgPolitico, NextAndPriorMoveFromTheAgentShownAndDeleteNeedsNoQuestion) {
    TFrmAgPolitico tela(dm, udm);
    tela.show();
    tela.cdsLista.setRecNo(2);
    tela.ListaDblClick();
    // Moves the list's cursor away from agent 2, who stays in the edits. If moving started from
    // the grid row, Proximo could not arrive at 3.
    tela.cdsLista.setRecNo(5);  // the grid elsewhere
    tela.Proximo();
    EXPECT_EQ(texto(tela.editor("CODIGO")), "3");
    // Twice, from 3 through 2 to 1.
    tela.Anterior();
    tela.Anterior();
    EXPECT_EQ(texto(tela.editor("CODIGO")), "1");
    tela.Ultimo();
    EXPECT_EQ(texto(tela.editor("NOME")), "anacleto");

    // Deletes the agent in the edits, here the last one. No term names this agent, so nothing
    // stands in the way.
    tela.Excluir();
    EXPECT_TRUE(ui.shown().isEmpty());
    EXPECT_EQ(valores(tela.cdsLista, "CODIGO"), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM VRXQZ_AGENTEPOLITICO"), QStringList{"4"});
}

TEST_F(AgPolitico, ASaveTheDatabaseRefusesIsExplainedAndStaysInEdit) {
    // The constraint exists only in this test. It makes the database refuse a record that passes
    // the screen's own checks.
    c().execute("ALTER TABLE VRXQZ_AGENTEPOLITICO ADD CONSTRAINT UNQ_AGENTE_CPF UNIQUE (CPF)");
    TFrmAgPolitico tela(dm, udm);
    tela.show();
    tela.Inserir();
    digita(tela.editor("CPF"), "111.444.777-35");  // ANA PAULA's
    digita(tela.editor("NOME"), "OUTRA ANA");
    tipo(tela)->setCurrentIndex(0);
    EXPECT_FALSE(tela.Ok());
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown().first().icon, MessageIcon::Error);
    EXPECT_TRUE(ui.shown().first().text.contains("UNQ_AGENTE_CPF")) << ui.shown().first().text.toStdString();
    EXPECT_TRUE(tela.emEdicao());
    EXPECT_TRUE(tela.btnOk->isEnabled());
    // The refused save must not leave a transaction open while the user corrects the field.
    EXPECT_FALSE(c().inTransaction());

    // Corrects the same insertion without starting over; the name and type given before are still
    // there and are saved with it.
    digita(tela.editor("CPF"), "999.888.777-66");
    EXPECT_TRUE(tela.Ok());
    EXPECT_EQ(coluna("SELECT NOME FROM VRXQZ_AGENTEPOLITICO WHERE CPF = '999.888.777-66'"), QStringList{"OUTRA ANA"});
}

TEST_F(AgPolitico, EnterInTheCpfFieldChecksItsDigits) {
    TFrmAgPolitico tela(dm, udm);
    tela.show();
    tela.Inserir();
    tela.editor("CPF")->setFocus();
    // The check digits of 123.456.789 are 09. The weighted sum 210 leaves 1 when divided by 11,
    // giving 0; the second sum, 255, leaves 2, giving 11 - 2 = 9. So 00 has to be refused.
    digita(tela.editor("CPF"), "123.456.789-00");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(tela.editor("CPF"), &enter);
    EXPECT_EQ(ui.texts(), QStringList{"CPF do Agente Político Inválido!"});

    ui.clear();
    digita(tela.editor("CPF"), " 111.444.777-35 ");
    // The event can be sent a second time because sendEvent does not take ownership of it. The
    // blanks around the valid number must not count against it.
    QApplication::sendEvent(tela.editor("CPF"), &enter);
    EXPECT_TRUE(ui.shown().isEmpty());
}

// The date was refused as typed ("/" ignored, emptied on leaving) and its
// calendar opened in 1900.
TEST_F(AgPolitico, TheRegistrationDateIsTypedDayMonthYearOrLeftEmpty) {
    // The slashes may be typed or left out, and an empty date is accepted and stored as NULL. A
    // day the month does not have and a date without its year are refused.
    const struct {
        const char* digitado;
        const char* gravado;  // empty: the save is refused with "Data Inválida!"
    } casos[] = {
        {"01/03/2017", "2017-03-01"}, {"15032017", "2017-03-15"}, {"", "-"}, {"31/02/2017", ""}, {"01/03", ""},
    };
    TFrmAgPolitico tela(dm, udm);
    tela.show();
    for (const auto& caso : casos) {
        ui.clear();
        tela.Inserir();
        test::teclas(tela.editor("DATA"), caso.digitado);
        test::enter(tela.editor("DATA"));
        digita(tela.editor("CPF"), "987.654.321-00");
        // The typed text becomes part of the name, so that the query below finds the row of this
        // very case.
        digita(tela.editor("NOME"), QString("AGENTE ") + caso.digitado);
        tipo(tela)->setCurrentIndex(0);
        // An empty `gravado` starts with its terminating zero, which marks the cases to be
        // refused.
        const bool gravado = *caso.gravado != 0;
        EXPECT_EQ(tela.Ok(), gravado) << caso.digitado;
        if (!gravado) {
            EXPECT_EQ(ui.texts(), QStringList{"Data Inválida!"}) << caso.digitado;
            // A refused save stays in edit, so it is cancelled before the next case inserts again.
            tela.Cancelar();
            continue;
        }
        // The cast gives the date as year-month-day, such as 2017-03-01 for 01/03/2017, and
        // COALESCE turns a date left empty into "-".
        EXPECT_EQ(coluna(QString("SELECT COALESCE(CAST(DATA AS VARCHAR(10)), '-') FROM VRXQZ_AGENTEPOLITICO"
                                 " WHERE NOME = 'AGENTE %1'")
                             .arg(caso.digitado)),
                  QStringList{caso.gravado})
            << caso.digitado;
    }
}

TEST_F(AgPolitico, TheCalendarOfAnEmptyDateOpensInTheExercise) {
    dm.AnoExercicio = "2017";  // as the main window's first show sets it
    TFrmAgPolitico tela(dm, udm);
    tela.show();
    tela.Inserir();
    auto* data = qobject_cast<DateEdit*>(tela.editor("DATA"));
    data->showCalendar();
    // The calendar exists only while it is open, so the pointer is checked before it is used.
    ASSERT_NE(data->calendar(), nullptr);
    EXPECT_EQ(data->calendar()->yearShown(), 2017);
    // Just the year comes from the exercise; the month is today's.
    EXPECT_EQ(data->calendar()->monthShown(), QDate::currentDate().month());
    // Stands for a click on a day. Picking one writes it into the edit and closes the calendar,
    // which is why the pointer is null afterwards.
    emit data->calendar()->clicked(QDate(2017, 4, 10));
    EXPECT_EQ(data->text(), "10/04/2017");
    EXPECT_EQ(data->calendar(), nullptr);
}

TEST_F(AgPolitico, TheLookupListsTypedAgentsByCodeByStartOrByContents) {
    TFrmPesqAgentePublico pesquisa(c());
    pesquisa.show();
    EXPECT_FALSE(pesquisa.cds.active());
    // Option 0 searches the code, 1 the start of the name and 2 any part of it, here without
    // regard to letter case. A semicolon separates parts that must both occur: "ana;souza" leaves
    // out ANA PAULA. The names come in code order.
    const struct {
        int opcao;
        const char* texto;
        QStringList nomes;
    } casos[] = {
        {1, "ana", {"ANA PAULA", "anacleto"}},
        {2, "ana", {"ANA PAULA", "MARIANA SOUZA", "anacleto"}},
        {2, "ana;souza", {"MARIANA SOUZA"}},
        {0, "2", {"MARIANA SOUZA"}},
        {0, "3", {}},  // the accountant is never offered
        {1, "", {"ANA PAULA", "MARIANA SOUZA", "JOSE SUPERINTENDENTE", "anacleto"}},
    };
    for (const auto& caso : casos) {
        pesquisa.opcoes[caso.opcao]->click();
        pesquisa.edPesquisa->setText(caso.texto);
        pesquisa.Pesquisar();
        EXPECT_EQ(valores(pesquisa.cds, "NOME"), caso.nomes) << caso.opcao << caso.texto;
    }
    // Counts the rows of the last case, the empty text: five agents less the accountant. The
    // search leaves the cursor on the first row, and the fourth navigation button takes it to the
    // last.
    EXPECT_EQ(pesquisa.lblRegistro->text(), " Registro 1 de 4");
    pesquisa.navegacao[3]->click();
    EXPECT_EQ(pesquisa.lblRegistro->text(), " Registro 4 de 4");
    EXPECT_EQ(valores(pesquisa.cds, "TIPO").last(), "SECRETARIO MUNICIPAL");
}

// One click deleted an agent whose terms then vanished from both lists and
// from the export's joins.
TEST_F(AgPolitico, AnAgentThatTermsNameIsKeptAndTheTermsAreNamed) {
    // One term of agent 2 in each table, so the refusal has to look into both and name what it
    // finds in each.
    c().execute("INSERT INTO VRXQZ_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (0, 2, '010100', '2017-02-01')");
    c().execute(
        "INSERT INTO VRXQZ_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (0, 2, '020100', '2017-03-06')");
    TFrmAgPolitico tela(dm, udm);
    tela.show();
    // Row 2 is refused with one line per term, its date turned from 2017-02-01 into 01/02/2017.
    // Row 1 has no terms and is deleted. The refusal runs first, while rows and codes still agree.
    const struct {
        int linha;
        QStringList mensagens;
        QStringList ficam;
    } casos[] = {
        {2,
         {"Agente Político Usado nos Mandatos Abaixo, Exclusão Cancelada!\rGestor 1: unidade 010100, início "
          "01/02/2017\rOrdenador 1: unidade 020100, início 06/03/2017"},
         {"1", "2", "3", "4", "5"}},
        {1, {}, {"2", "3", "4", "5"}},
    };
    for (const auto& caso : casos) {
        ui.clear();
        tela.cdsLista.setRecNo(caso.linha);
        tela.ListaDblClick();
        tela.Excluir();
        EXPECT_EQ(ui.texts(), caso.mensagens);
        EXPECT_EQ(coluna("SELECT CODIGO FROM VRXQZ_AGENTEPOLITICO ORDER BY CODIGO"), caso.ficam);
        EXPECT_FALSE(tela.emEdicao());
    }
}

// The title bar's X or Esc on an agent being edited (where "Voltar" is
// disabled) dropped the edit without a word.
TEST_F(AgPolitico, ClosingWhileEditingAsksAndNoKeepsTheEdit) {
    const QString pergunta = "Existem Alterações não Salvas!, Deseja Sair sem Salvar?";
    // Without an edit the window closes with no question. Where no answer is queued during an
    // edit, the window must stay open, in keeping with the default of No checked below.
    const struct {
        bool edita;
        bool esc;  // or the title bar's X
        std::optional<MessageAnswer> resposta;
        QStringList perguntas;
        bool fecha;
    } casos[] = {
        {false, true, {}, {}, true},
        {false, false, {}, {}, true},
        {true, true, {}, {pergunta}, false},
        {true, false, {}, {pergunta}, false},
        {true, true, MessageAnswer::Yes, {pergunta}, true},
        {true, false, MessageAnswer::Yes, {pergunta}, true},
    };
    for (const auto& caso : casos) {
        TFrmAgPolitico tela(dm, udm);
        tela.show();
        if (caso.edita) {
            tela.Inserir();
            digita(tela.editor("NOME"), "NOVO AGENTE");
        }
        ui.clear();
        if (caso.resposta) ui.queue(*caso.resposta);
        // Esc goes to the window as a key event and the X is played by close(). Both have to lead
        // to the same question.
        if (caso.esc) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&tela, &esc);
        } else {
            tela.close();
        }
        EXPECT_EQ(ui.texts(), caso.perguntas);
        if (!ui.shown().isEmpty()) {
            EXPECT_EQ(ui.shown()[0].defaultAnswer, MessageAnswer::No);
        }
        // A window kept open must still be in edit with the typed name, so No loses nothing.
        EXPECT_EQ(tela.isVisible(), !caso.fecha);
        if (!caso.fecha) {
            EXPECT_TRUE(tela.emEdicao());
            EXPECT_EQ(texto(tela.editor("NOME")), "NOVO AGENTE");
        }
    }
}

TEST_F(AgPoliticoEmUso, ASaveThatMeetsTheRowHeldElsewhereSaysItIsInUseKeepsWhatWasTypedAndSavesOnceFree) {
    // One second keeps the test short: the save gives up by itself soon after the click.
    prendeAgente(1);
    TFrmAgPolitico tela(dm, udm);
    tela.show();
    renomeia(tela, "MARIANA SOUZA LIMA");

    tela.btnOk->click();
    EXPECT_EQ(ui.texts(),
              QStringList{"Não foi possível gravar: este registro está sendo alterado, em uso por outro usuário, tente "
                          "novamente."});
    // A row in use is an ordinary refusal here. It must not end the program, close the window or
    // drop what was typed.
    EXPECT_FALSE(ui.exitRequested());
    EXPECT_TRUE(tela.isVisible());
    EXPECT_TRUE(tela.emEdicao());
    EXPECT_EQ(texto(tela.editor("NOME")), "MARIANA SOUZA LIMA");

    // Frees the row. Nothing but the click is repeated, so the name saved is the one still
    // standing in the edit.
    c().rollback();
    ui.clear();
    tela.btnOk->click();
    EXPECT_TRUE(ui.shown().isEmpty()) << ui.texts().join('\n').toStdString();
    EXPECT_FALSE(tela.emEdicao());
    EXPECT_EQ(coluna("SELECT NOME FROM VRXQZ_AGENTEPOLITICO WHERE CODIGO = 2"), QStringList{"MARIANA SOUZA LIMA"});
}

// While the save waits the screen is served and a window says what for;
// its "Cancelar" gives the wait up long before the engine would.
TEST_F(AgPoliticoEmUso, TheWaitForTheRowIsShownAndCanBeGivenUp) {
    // Sixty seconds is far more than the test should take, so a quick end can come only from the
    // button pressed below.
    prendeAgente(60);
    TFrmAgPolitico tela(dm, udm);
    tela.show();
    renomeia(tela, "MARIANA DESISTIU");
    QString legenda;
    QTimer observa;
    // The click on btnOk does not return until the wait is over, so the window can be reached only
    // from a timer that fires during it. If the wait stopped serving events, this would not run
    // before the engine gave up.
    QObject::connect(&observa, &QTimer::timeout, [&] {
        Tfrmaguarde* espera = esperaVisivel();
        // The timer goes on firing after the button was pressed. A caption already read means the
        // work is done, so the button is pressed once.
        if (!espera || !legenda.isEmpty()) return;
        // Read before the click, as the window may be gone after it.
        legenda = espera->findChild<QLabel*>()->text();
        espera->btnCancelar->click();
    });
    observa.start(20);

    tela.btnOk->click();
    observa.stop();
    EXPECT_EQ(legenda, "Aguardando a liberação do registro, que está em uso por outro usuário...");
    // Giving up is the user's own choice, so no error message follows. The edit stays open, and
    // the screen's connection must have ended its transaction.
    EXPECT_TRUE(ui.shown().isEmpty()) << ui.texts().join('\n').toStdString();
    EXPECT_EQ(esperaVisivel(), nullptr);
    EXPECT_TRUE(tela.emEdicao());
    EXPECT_EQ(texto(tela.editor("NOME")), "MARIANA DESISTIU");
    EXPECT_FALSE(dm.Conexao.inTransaction());

    // Once the row is free, the same edit saves on the second try, so giving up the wait left the
    // screen fit to go on.
    c().rollback();
    tela.btnOk->click();
    EXPECT_EQ(coluna("SELECT NOME FROM VRXQZ_AGENTEPOLITICO WHERE CODIGO = 2"), QStringList{"MARIANA DESISTIU"});
}
