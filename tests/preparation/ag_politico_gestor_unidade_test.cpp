/*
 * Drives the screens that register terms of office, for unit managers and for expense authorisers,
 * together with the unit and agent lookups. A test seeds rows through the fixture, fills the
 * edits, calls the handler or clicks the button, then compares the messages shown with the rows
 * stored. The recorder `ui` takes part in both directions: answers are queued before the action,
 * since the question is asked while the action runs, and the texts are read afterwards. Both term
 * screens share the base TFrmMandatoUnidade, so the helpers work on either one and the table name
 * tells them apart.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "common/Fundo.h"
#include "platform/DateEdit.h"
#include "preparation/FrmMandatoUnidade.h"
#include "preparation/FrmPesqAgentePublico.h"
#include "preparation/FrmPesqUnidadeOrc.h"
#include "tests/preparation/Cadastros.h"
#include "tests/support/AoMostrar.h"
#include "tests/support/Teclas.h"

using namespace vrx;

namespace {

// Three units with budget sheets and a fourth that is only the court unit
// of the entity; agent 1 is a mayor, agent 2 the accountant.
class Mandatos : public ::testing::Test, public test::Cadastros {
protected:
    // The agents are inserted with CODIGO 0 and the database hands out the real key, so their
    // order here is what makes them agents 1 and 2. Adding one before them would shift the codes
    // typed in the tests.
    void SetUp() override {
        // CODLO_VRX points at unit 030100. That link alone makes the fourth unit known to the
        // lookups, since it gets no budget sheet below.
        c().execute("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODLO_VRX) VALUES (1, 'PREFEITURA', '1', '030100')");
        const char* const unidades[][3] = {{"01", "010100", "CAMARA MUNICIPAL"},
                                           {"02", "020100", "GABINETE DO PREFEITO"},
                                           {"03", "020200", "SECRETARIA DE FINANCAS"},
                                           {"04", "030100", "FUNDO DE SAUDE"}};
        for (const auto& u : unidades)
            c().execute("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', ?, '01', ?, ?)",
                        {u[0], u[1], u[2]});
        // Stops at 3 so that 030100 stays without a DESDIS row: ficha 1 gets unidades[0], 010100,
        // and ficha 3 gets 020200. Registering for all units therefore gives three terms, not
        // four.
        for (int ficha = 1; ficha <= 3; ++ficha)
            c().execute("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (?, 1, ?, 'N')",
                        {ficha, unidades[ficha - 1][1]});
        // TIPO '1' may hold a term. The '0' of the next agent is the type that the term screens
        // refuse and the agent lookup leaves out.
        c().execute(
            "INSERT INTO VRXQZ_AGENTEPOLITICO (CODIGO, CPF, NOME, TIPO) VALUES (0, '111.444.777-35', 'ANA PAULA', "
            "'1')");
        c().execute(
            "INSERT INTO VRXQZ_AGENTEPOLITICO (CODIGO, CPF, NOME, TIPO) VALUES (0, '222.333.444-05', 'CARLOS', '0')");
    }

    // A new term of agent 1 from 1 February, ready to register.
    void novoMandato(TFrmMandatoUnidade& tela) {
        // Filling the edit does not look the agent up, so AgenteDigitado is called by hand, as
        // leaving the edit would do. The unit is left empty for the tests that need one to type
        // it.
        tela.show();
        tela.Inserir();
        digita(tela.editor("CODIGO_AG"), "1");
        tela.AgenteDigitado();
        qobject_cast<DateEdit*>(tela.editor("DTINI"))->setDate(QDate(2017, 2, 1));
    }

    // Gives one text per term in the order they were saved, such as 1|010100|2017-02-01|-. An open
    // end needs the COALESCE because joining a NULL with || makes the whole text NULL. The table
    // name goes in by arg since SQL takes no parameter there.
    QStringList mandatos(const char* tabela) {
        return coluna(QString("SELECT CODIGO_AG || '|' || UNIDADE || '|' || DTINI || '|' || COALESCE(DTFIM, '-')"
                              " FROM %1 ORDER BY CODIGO")
                          .arg(tabela));
    }
};

}  // namespace

// The unit typed is 020200, yet the terms come out in unit order from 010100, one for each unit
// with a budget sheet. The typed unit neither limits the run nor gets a second term.
TEST_F(Mandatos, RegisteringForAllUnitsSavesOneTermPerUnitStartingWithTheOneBeingInserted) {
    TFrmAgPoliticoGestorUnidade tela(dm, udm);
    novoMandato(tela);
    EXPECT_EQ(texto(tela.editor("NOME")), "ANA PAULA");
    digita(tela.editor("UNIDADE"), "020200");
    tela.UnidadeDigitada();
    EXPECT_EQ(texto(tela.editor("NOME_UNIDADE")), "SECRETARIA DE FINANCAS");
    // Must be queued before the click, because the click returns only after the question was
    // answered and the terms were saved.
    ui.queue(MessageAnswer::Yes);
    tela.btnCadastrarTodas->click();

    EXPECT_EQ(mandatos("VRXQZ_GESTOR"),
              QStringList({"1|010100|2017-02-01|-", "1|020100|2017-02-01|-", "1|020200|2017-02-01|-"}));
    // Exactly the question and the success text: the three saves in between report nothing of
    // their own. The ASSERT guards the indexing below.
    ASSERT_EQ(ui.shown().size(), 2);
    EXPECT_EQ(ui.shown()[0].text, "Deseja Cadastrar o Mesmo Gestor para Todas a Unidades Orçamentárias?");
    EXPECT_EQ(ui.shown()[0].title, "VRX-QZ");
    EXPECT_EQ(ui.shown()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(ui.shown()[1].text, "Gestores Cadastrados Com Sucesso!");
    EXPECT_FALSE(tela.emEdicao());
    // The list shows the new terms without being reopened, with unit names that come from
    // TABUNIDADE rather than from the term's own row.
    EXPECT_EQ(valores(tela.cdsLista, "NOME_UNIDADE"),
              QStringList({"CAMARA MUNICIPAL", "GABINETE DO PREFEITO", "SECRETARIA DE FINANCAS"}));
}

TEST_F(Mandatos, AUnitTheDatabaseRefusesStopsTheRunAndNamesTheUnitsAlreadySaved) {
    // The refused unit is the last of the three in run order, so two terms are already saved when
    // the run meets it. Refusing 010100 instead would leave nothing for the closing message to
    // name.
    c().execute("ALTER TABLE VRXQZ_ORDENADOR ADD CONSTRAINT CK_UNIDADE CHECK (UNIDADE <> '020200')");
    TFrmAgPoliticoOrdenador tela(dm, udm);
    novoMandato(tela);
    ui.queue(MessageAnswer::Yes);
    tela.CadastrarParaTodas();

    // The first two terms survive the failure of the third, so a refused unit does not undo the
    // ones saved before it.
    EXPECT_EQ(mandatos("VRXQZ_ORDENADOR"), QStringList({"1|010100|2017-02-01|-", "1|020100|2017-02-01|-"}));
    // The question comes first, the database's error second and the summary last. The lower bound
    // leaves room for further messages between the error and the summary.
    ASSERT_GE(ui.shown().size(), 3);
    EXPECT_TRUE(ui.shown()[1].text.contains("CK_UNIDADE")) << ui.shown()[1].text.toStdString();
    EXPECT_EQ(ui.shown().last().text,
              "Cadastro interrompido na Unidade Orçamentária 020200.\rUnidades já cadastradas: 010100, 020100.");
    // The screen stays in edit so the user can go on from the failed term, but no transaction may
    // be left open behind it.
    EXPECT_TRUE(tela.emEdicao());
    EXPECT_FALSE(c().inTransaction());
}

// Each of the first two cases lacks one thing, and the third lacks nothing but the Yes. Answering
// No has to leave the table as empty as a refusal does.
TEST_F(Mandatos, RegisteringForAllUnitsNeedsAnAgentAStartDateAndAYes) {
    TFrmAgPoliticoGestorUnidade tela(dm, udm);
    const struct {
        const char* agente;
        QDate inicio;
        const char* mensagem;
    } casos[] = {
        {"", QDate(2017, 2, 1), "Selecione um Agente Político Antes de Continuar!, Operação Cancelada."},
        {"1", QDate(), "Data Inicial não pode Ser Vázia!, Operação Cancelada."},
        {"1", QDate(2017, 2, 1), "Deseja Cadastrar o Mesmo Gestor para Todas a Unidades Orçamentárias?"},
    };
    // One insertion serves the three cases, since none of them saves. Each case overwrites both
    // edits, so nothing of the case before is left in them.
    tela.show();
    tela.Inserir();
    for (const auto& caso : casos) {
        ui.clear();
        // Queued for each case, though only the third gets as far as the question. The exact
        // comparison of texts shows that the first two stop before it.
        ui.queue(MessageAnswer::No);
        digita(tela.editor("CODIGO_AG"), caso.agente);
        qobject_cast<DateEdit*>(tela.editor("DTINI"))->setDate(caso.inicio);
        tela.CadastrarParaTodas();
        EXPECT_EQ(ui.texts(), QStringList{caso.mensagem});
    }
    EXPECT_TRUE(mandatos("VRXQZ_GESTOR").isEmpty());
}

// A term without agent, unit or start was stored with every column NULL
// and never listed.
TEST_F(Mandatos, OkRefusesATermWithoutAgentUnitOrStartInThatOrder) {
    // Ok is called before each field is filled, so the message names the first one still missing
    // and the sequence proves the order. After the third step nothing is missing and the same
    // insertion is saved.
    TFrmAgPoliticoOrdenador tela(dm, udm);
    tela.show();
    tela.Inserir();
    const struct {
        const char* mensagem;
        std::function<void()> preenche;
    } passos[] = {
        {"É Obrigatorio Preencher o Campo AGENTE!", [&] { digita(tela.editor("CODIGO_AG"), "1"); }},
        {"É Obrigatorio Preencher o Campo UNIDADE!", [&] { digita(tela.editor("UNIDADE"), "020200"); }},
        {"É Obrigatorio Preencher o Campo DATA INÍCIO!",
         [&] { qobject_cast<DateEdit*>(tela.editor("DTINI"))->setDate(QDate(2017, 3, 6)); }},
    };
    for (const auto& p : passos) {
        ui.clear();
        EXPECT_FALSE(tela.Ok());
        EXPECT_EQ(ui.texts(), QStringList{p.mensagem});
        // Stops the test here if there is no message, because first() may not be called on an
        // empty list.
        ASSERT_FALSE(ui.shown().isEmpty());
        EXPECT_EQ(ui.shown().first().title, "Erro");
        EXPECT_TRUE(tela.emEdicao());
        EXPECT_EQ(coluna("SELECT COUNT(*) FROM VRXQZ_ORDENADOR"), QStringList{"0"});
        p.preenche();
    }
    ui.clear();
    ASSERT_TRUE(tela.Ok());
    EXPECT_EQ(mandatos("VRXQZ_ORDENADOR"), QStringList{"1|020200|2017-03-06|-"});
}

// "Ok" and the registering for all units save what the edits hold, whether
// or not the codes' own checks ran (a code filled in without leaving its
// edit, an agent deleted meanwhile): a term of an unknown agent was stored
// and never listed, and became the term of whoever later got that code.
TEST_F(Mandatos, SavingRefusesAnAgentOrUnitThatDoesNotExist) {
    const QString semAgente = "Código do Agente Político não Encontrada!";
    const QString semUnidade = "Unidade Orçamentária não Encontrada!";
    // The last case leaves the unit empty on purpose: registering for all units takes the units
    // from the budget, so only the agent can be refused there.
    const struct {
        const char* agente;
        const char* unidade;
        bool paraTodas;
        QString mensagem;
    } casos[] = {
        {"999", "020200", false, semAgente},
        {"2", "020200", false, semAgente},  // the accountant is no agent of a term
        {"1", "999", false, semUnidade},
        {"999", "", true, semAgente},
    };
    for (const auto& caso : casos) {
        TFrmAgPoliticoGestorUnidade tela(dm, udm);
        tela.show();
        tela.Inserir();
        // AgenteDigitado and UnidadeDigitada are left out here on purpose, so that a refusal can
        // come only from the save itself.
        digita(tela.editor("CODIGO_AG"), caso.agente);
        digita(tela.editor("UNIDADE"), caso.unidade);
        qobject_cast<DateEdit*>(tela.editor("DTINI"))->setDate(QDate(2017, 2, 1));
        ui.clear();
        (caso.paraTodas ? tela.btnCadastrarTodas : tela.btnOk)->click();
        // A single text is expected. For the registration of all units this also means that the
        // agent is checked before the question is put.
        EXPECT_EQ(ui.texts(), QStringList{caso.mensagem}) << caso.agente << caso.unidade;
        EXPECT_TRUE(tela.emEdicao());
    }
    EXPECT_TRUE(mandatos("VRXQZ_GESTOR").isEmpty());
}

TEST_F(Mandatos, ExcluirTodosDeletesEveryTermOnlyOnYes) {
    struct Caso {
        // A factory instead of a ready screen, so that the screen is built after the rows are
        // inserted and its list holds them when first shown.
        std::function<std::unique_ptr<TFrmMandatoUnidade>()> cria;
        const char* tabela;
        const char* pergunta;
    };
    const Caso casos[] = {
        {[&] { return std::make_unique<TFrmAgPoliticoGestorUnidade>(dm, udm); }, "VRXQZ_GESTOR",
         "Deseja Realmente Excluir Toda a Lista de Gestores?"},
        {[&] { return std::make_unique<TFrmAgPoliticoOrdenador>(dm, udm); }, "VRXQZ_ORDENADOR",
         "Deseja Realmente Excluir Toda a Lista de Ordenadores?"},
    };
    for (const Caso& caso : casos) {
        // Two terms, so that deleting just the current one would leave a row and fail the count
        // below.
        for (const char* unidade : {"010100", "020100"})
            c().execute(QString("INSERT INTO %1 (CODIGO, CODIGO_AG, UNIDADE) VALUES (0, 1, ?)").arg(caso.tabela),
                        {unidade});
        std::unique_ptr<TFrmMandatoUnidade> tela = caso.cria();
        tela->show();
        ASSERT_EQ(tela->cdsLista.recordCount(), 2);

        ui.clear();
        ui.queue(MessageAnswer::No);
        tela->btnExcluirTodos->click();
        EXPECT_EQ(ui.texts(), QStringList{caso.pergunta});
        EXPECT_EQ(tela->cdsLista.recordCount(), 2);

        // Asks again on the same screen, which also shows that the earlier No left the list
        // usable. Afterwards the list and the table must both be empty.
        ui.clear();
        ui.queue(MessageAnswer::Yes);
        tela->btnExcluirTodos->click();
        EXPECT_EQ(ui.texts(), QStringList({caso.pergunta, "Operação Realizada com Sucesso!"}));
        EXPECT_EQ(ui.shown().first().title, "VRX-QZ");
        EXPECT_EQ(tela->cdsLista.recordCount(), 0);
        EXPECT_EQ(coluna(QString("SELECT COUNT(*) FROM %1").arg(caso.tabela)), QStringList{"0"});
    }
}

TEST_F(Mandatos, TypedCodesFindTypedAgentsAndTheBudgetsUnits) {
    TFrmAgPoliticoGestorUnidade tela(dm, udm);
    // Starts from a valid agent with the name filled in, so the empty edits checked at the end
    // were really emptied.
    novoMandato(tela);
    digita(tela.editor("CODIGO_AG"), "2");  // the accountant
    tela.AgenteDigitado();
    // Typing accepts this unit although it has no budget sheet, while registering for all units
    // passes it over. The two sets of units differ.
    digita(tela.editor("UNIDADE"), "030100");  // only the entity's court unit
    tela.UnidadeDigitada();
    EXPECT_EQ(texto(tela.editor("NOME_UNIDADE")), "FUNDO DE SAUDE");
    digita(tela.editor("UNIDADE"), "999999");
    tela.UnidadeDigitada();
    // Two messages for three typed codes: the accepted 030100 gave none.
    EXPECT_EQ(ui.texts(),
              QStringList({"Código do Agente Político não Encontrada!", "Unidade Orçamentária não Encontrada!"}));
    for (const char* campo : {"CODIGO_AG", "CPF", "NOME", "UNIDADE", "NOME_UNIDADE"})
        EXPECT_TRUE(texto(tela.editor(campo)).isEmpty()) << campo;
    // The code is cleared in the record as well as in the edit, so a later save cannot pick up the
    // refused agent.
    EXPECT_TRUE(tela.registro().fieldByName("CODIGO_AG").isNull());
}

TEST_F(Mandatos, TheUnitLookupFiltersTheBudgetSetsButNeverTheEntitiesUnits) {
    TFrmPesqUnidadeOrc pesquisa(dm);
    pesquisa.show();
    // Showing the lookup reads nothing. The dataset opens with the first search.
    EXPECT_FALSE(pesquisa.cds.active());
    // Option 0 searches the code, 1 the start of the name and 2 any part of it, without regard to
    // letter case. So "municipal" finds CAMARA MUNICIPAL under option 2 but not under 1, where
    // just the court unit remains.
    const struct {
        int opcao;
        const char* texto;
        QStringList unidades;
    } casos[] = {
        {0, "0201", {"020100", "030100"}},  // the entity's court unit is never filtered out
        {1, "secretaria", {"020200", "030100"}}, {1, "municipal", {"030100"}},
        {2, "municipal", {"010100", "030100"}},  {2, "", {"010100", "020100", "020200", "030100"}},
    };
    for (const auto& caso : casos) {
        pesquisa.opcoes[caso.opcao]->click();
        pesquisa.edPesquisa->setText(caso.texto);
        pesquisa.Pesquisar();
        EXPECT_EQ(valores(pesquisa.cds, "UNIDADE"), caso.unidades) << caso.opcao << caso.texto;
    }
}

// A term ending before it started was saved and sent; "Cadastrar para
// Todas" saved an end date that is none as an open term, and an invalid
// start was called empty.
TEST_F(Mandatos, TermDatesAreCheckedAsTypedByOkAndByRegisteringForAllUnits) {
    const char* const kInvalida = "Data Inválida!";
    // Digits are typed as day, month, year. There is an end before the start, a 31 February, a
    // month 13 and a year cut short at two digits. Equal dates are accepted, so a term may last a
    // single day.
    const struct {
        const char* inicio;
        const char* fim;
        const char* recusa;  // nullptr: accepted
    } casos[] = {
        {"20032017", "10032017", "A DATA FINAL não pode ser Anterior à DATA INÍCIO!"},
        {"01032017", "31022018", kInvalida},
        {"01032017", "15132018", kInvalida},
        {"01032017", "010320", kInvalida},
        {"31022017", "", kInvalida},
        {"31022017", "10032017", kInvalida},
        {"01032017", "01032017", nullptr},
        {"01032017", "", nullptr},
    };
    for (const bool todas : {false, true}) {
        for (const auto& caso : casos) {
            const QString nome = QString("%1 %2 %3").arg(todas ? "todas" : "ok", caso.inicio, caso.fim);
            TFrmAgPoliticoGestorUnidade tela(dm, udm);
            novoMandato(tela);
            digita(tela.editor("UNIDADE"), "020200");
            for (const auto& [campo, texto] : {std::pair{"DTINI", caso.inicio}, std::pair{"DTFIM", caso.fim}}) {
                auto* data = qobject_cast<DateEdit*>(tela.editor(campo));
                // Emptied first, because novoMandato left 1 February in the start and the keys
                // would otherwise land in a filled edit.
                data->setDate(QDate());
                // Typed as keys because a QDate cannot carry 31/02 or 010320: setDate would hand
                // over an invalid date and the typed text would be lost.
                test::teclas(data, texto);
            }
            ui.clear();
            // Used up only when registering for all units with accepted dates. The No stops that
            // run before it saves anything.
            ui.queue(MessageAnswer::No);
            if (todas)
                tela.CadastrarParaTodas();
            else
                tela.Ok();
            // With accepted dates Ok is silent, while the other way still shows its question.
            // Reaching the question is the proof that the dates passed.
            const QStringList aceito = todas ? QStringList{"Deseja Cadastrar o Mesmo Gestor para Todas a Unidades "
                                                           "Orçamentárias?"}
                                             : QStringList{};
            EXPECT_EQ(ui.texts(), caso.recusa ? QStringList{caso.recusa} : aceito) << nome.toStdString();
            if (caso.recusa) {
                EXPECT_EQ(ui.shown().value(0).title, "Erro") << nome.toStdString();
                EXPECT_TRUE(tela.emEdicao()) << nome.toStdString();
            }
            // A row appears in one combination only, Ok with accepted dates, because the other way
            // was answered No.
            EXPECT_EQ(mandatos("VRXQZ_GESTOR").size(), !todas && !caso.recusa ? 1 : 0) << nome.toStdString();
            // Empties the table between cases, so that the count above is that of a single case.
            c().execute("DELETE FROM VRXQZ_GESTOR");
        }
    }
}

// After a search the lookups' columns shrank to their contents and left
// the grid's edge bare.
TEST_F(Mandatos, AfterASearchTheLookupsColumnsFillTheGrid) {
    TFrmPesqUnidadeOrc unidades(dm);
    TFrmPesqAgentePublico agentes(dm.Conexao);
    for (TFrmPesquisa* pesquisa : std::initializer_list<TFrmPesquisa*>{&unidades, &agentes}) {
        pesquisa->show();
        // Option 2 with the text A finds rows in both lookups, so the columns are measured on a
        // filled grid.
        pesquisa->opcoes[2]->click();
        pesquisa->edPesquisa->setText("A");
        pesquisa->Pesquisar();
        // Lets pending layout and resize events run before the widths are read.
        QCoreApplication::processEvents();
        DataGrid* grade = pesquisa->grade;
        ASSERT_GT(pesquisa->cds.recordCount(), 0);
        // Equality rules out both a bare edge at the right and columns running past the view.
        EXPECT_EQ(grade->horizontalHeader()->length(), grade->viewport()->width());
    }
}
