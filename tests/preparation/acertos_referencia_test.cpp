/*
 * Tests the two screens that change the month or date under which bank accounts and staged
 * suppliers are sent, together with the reference format they share. Rows are loaded through a
 * filter, changed in a client dataset, and reach the database when Salvar is called. The tests
 * therefore compare two states: changeCount for what is pending on screen, and a direct query for
 * what is stored. A save is all or nothing, so one refused row leaves the tables as they were and
 * the changes still pending. Leaving or filtering again with changes pending must ask first.
 */
#include <gtest/gtest.h>

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCalendarWidget>
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>

#include "platform/DateEdit.h"
#include "preparation/ReferenciaEnvio.h"
#include "preparation/frmAcertaFornecedorQZ.h"
#include "preparation/frmContaCorrenteQZ.h"
#include "tests/preparation/Cadastros.h"
#include "tests/support/Teclas.h"

using namespace vrx;

namespace {

// Two entities, three accounts inserted in January, three staged
// suppliers of two months.
class Acertos : public ::testing::Test, public test::Cadastros {
protected:
    void SetUp() override {
        c().execute("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')");
        c().execute("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CAMARA')");
        // Numbers and agencies differ in form on purpose: an X as check digit, and agencies with
        // and without a hyphen. Entity 2 has a single account, between the two of entity 1 in
        // number order.
        const char* const contas[][3] = {{"12345-X", "1", "1234-5"}, {"23456-7", "2", "0987"}, {"34567-8", "1", "55"}};
        for (const auto& conta : contas)
            c().execute(
                "INSERT INTO DESCON (CONTA, EMPRESA, AGENCIA, BANCO, DT_INSERIR, DT_INSERIR_QORNA)"
                " VALUES (?, ?, ?, '001', DATE '2017-01-01', DATE '2017-01-01')",
                {conta[0], conta[1], conta[2]});
        const char* const fornecedores[][3] = {{"11144477735", "03.2017", "ANA PAULA"},
                                               {"12345678000190", "01.2017", "CONSTRUTORA BETA"},
                                               {"22233344405", "01.2017", "CARLOS ALBERTO"}};
        for (const auto& f : fornecedores)
            c().execute("INSERT INTO KESTRO_FORNECEDOR (CPFCNPJ, REF, NOME) VALUES (?, ?, ?)", {f[0], f[1], f[2]});
    }

    // Gives one text per account with both dates, so a single comparison covers the whole table.
    // SQL concatenation with a null gives null, so an account that lacks either date would lose
    // its entire text.
    QStringList datasDasContas() {
        return coluna("SELECT CONTA || ' ' || DT_INSERIR || ' ' || DT_INSERIR_QORNA FROM DESCON ORDER BY CONTA");
    }
};

}  // namespace

TEST(ReferenciaEnvio, AReferenceIsAMonthOfTheExerciseWrittenMmYyyy) {
    // Spaces around the text are ignored, but the month needs two digits and a point, and the year
    // must be the exercise's. Everything else gives an invalid date, which is how callers
    // recognise a refusal.
    const struct {
        const char* referencia;
        QDate inicio;
    } casos[] = {
        {"03.2017", QDate(2017, 3, 1)}, {" 12.2017 ", QDate(2017, 12, 1)},
        {"13.2017", QDate()},           {"00.2017", QDate()},
        {"03.2016", QDate()},           {"3.2017", QDate()},
        {"03/2017", QDate()},           {"", QDate()},
    };
    for (const auto& caso : casos) EXPECT_EQ(InicioDaReferencia(caso.referencia, 2017), caso.inicio) << caso.referencia;
    const QStringList referencias = ReferenciasDoExercicio(2017);
    ASSERT_EQ(referencias.size(), 12);
    EXPECT_EQ(referencias.first(), "01.2017");
    EXPECT_EQ(referencias.last(), "12.2017");
}

TEST_F(Acertos, AccountsListByEntityAndNumberAndConsolidatedHasNoEntityCondition) {
    TfrmContaCorrenteQZ tela(dm, udm);
    tela.show();
    // The two entities plus the consolidated entry, which stands first and filters by no entity.
    EXPECT_EQ(tela.cbEntidade->count(), 3);
    EXPECT_EQ(tela.cbEntidade->itemText(0), "00 - CONSOLIDADO");
    EXPECT_EQ(tela.cbEntidade->itemText(2), "02 - CAMARA");
    EXPECT_EQ(valores(tela.acerto().cds, "CONTA"), QStringList({"12345-X", "23456-7", "34567-8"}));
    EXPECT_EQ(valores(tela.acerto().cds, "NOME"), QStringList({"PREFEITURA", "CAMARA", "PREFEITURA"}));

    // entidade is a position in the combo, which happens to equal the entity code here. "67" finds
    // 34567-8 but not 23456-7, where a hyphen parts the two digits. "x" is upper-cased before the
    // search, and a text longer than the column finds nothing instead of failing.
    const struct {
        int entidade;
        const char* conta;
        QStringList contas;
    } casos[] = {
        {0, "", {"12345-X", "23456-7", "34567-8"}},
        {1, "", {"12345-X", "34567-8"}},
        {0, "67", {"34567-8"}},
        {2, "67", {}},
        {0, "x", {"12345-X"}},
        {0, "a conta digitada é mais longa que a coluna", {}},
    };
    for (const auto& caso : casos) {
        tela.cbEntidade->setCurrentIndex(caso.entidade);
        tela.edConta->setText(caso.conta);
        tela.btnFiltrar->click();
        EXPECT_EQ(valores(tela.acerto().cds, "CONTA"), caso.contas) << caso.entidade << " " << caso.conta;
    }
}

// Entity 123's line must not filter entity 12, whose code its text begins with.
TEST_F(Acertos, AnEntityCodeOfThreeDigitsFiltersThatEntity) {
    for (const int empresa : {12, 123}) {
        c().execute("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (?, ?)",
                    {empresa, "ENTIDADE " + QString::number(empresa)});
        c().execute("INSERT INTO DESCON (CONTA, EMPRESA, BANCO) VALUES (?, ?, '001')",
                    {"9" + QString::number(empresa), empresa});
    }
    TfrmContaCorrenteQZ tela(dm, udm);
    tela.show();
    // With 12 and 123 added, position and code no longer agree, so the item is found by its text.
    tela.cbEntidade->setCurrentIndex(tela.cbEntidade->findText("123 - ENTIDADE 123"));
    tela.btnFiltrar->click();
    EXPECT_EQ(valores(tela.acerto().cds, "CONTA"), QStringList{"9123"});
}

TEST_F(Acertos, AlterarTodasMovesTheListedAccountsAndTheExportDateFollowsOnSave) {
    TfrmContaCorrenteQZ tela(dm, udm);
    tela.show();
    // Limits the list to the two accounts of entity 1; the button changes listed rows, so 23456-7
    // must keep January.
    tela.cbEntidade->setCurrentIndex(1);
    tela.btnFiltrar->click();

    // No date, or one outside the exercise, changes nothing.
    for (const QDate data : {QDate(1900, 1, 1), QDate(2016, 5, 1)}) {
        ui.clear();
        tela.edData->setDate(data);
        tela.btnAlterarTodas->click();
        EXPECT_EQ(ui.texts(), QStringList{"Data Inválida!"});
        EXPECT_EQ(tela.acerto().cds.changeCount(), 0);
    }

    ui.clear();
    tela.edData->setDate(QDate(2017, 5, 1));
    tela.btnAlterarTodas->click();
    EXPECT_EQ(tela.acerto().cds.changeCount(), 2);
    EXPECT_TRUE(tela.Salvar());
    EXPECT_EQ(ui.texts(), QStringList{"Informações Salvas Com Sucesso!"});
    // The screen was given one date, but the save writes it to DT_INSERIR_QORNA as well.
    EXPECT_EQ(datasDasContas(), QStringList({"12345-X 2017-05-01 2017-05-01", "23456-7 2017-01-01 2017-01-01",
                                             "34567-8 2017-05-01 2017-05-01"}));
    // Saved rows no longer count as pending, so leaving now would ask nothing.
    EXPECT_EQ(tela.acerto().cds.changeCount(), 0);
}

// The reference date could not be typed, and its calendar opened at
// janeiro 1900.
TEST_F(Acertos, TheReferenceDateIsTypedAndItsCalendarOpensInTheExercise) {
    TfrmContaCorrenteQZ tela(dm, udm);
    tela.show();
    tela.cbEntidade->setCurrentIndex(1);
    tela.btnFiltrar->click();
    tela.edData->showCalendar();
    ASSERT_NE(tela.edData->calendar(), nullptr);
    // The calendar opens on the first day of today's month, moved to the exercise's year: in
    // August of any year that is 2017-08-01.
    EXPECT_EQ(tela.edData->calendar()->selectedDate(), QDate(2017, QDate::currentDate().month(), 1));
    tela.edData->calendar()->close();

    // In order: a day that does not exist, a year left incomplete, a year outside the exercise,
    // and a good date. The good one must come last, because its two changes stay pending and would
    // spoil the zero expected after a refusal.
    const struct {
        const char* digitado;
        const char* recusa;  // nullptr: every listed account takes the date
    } casos[] = {{"31022017", "Data Inválida!"},
                 {"150520", "Data Inválida!"},
                 {"15052016", "Data Inválida!"},
                 {"15052017", nullptr}};
    for (const auto& caso : casos) {
        ui.clear();
        tela.edData->setDate(QDate());
        test::teclas(tela.edData, caso.digitado);
        tela.btnAlterarTodas->click();
        EXPECT_EQ(ui.texts(), caso.recusa ? QStringList{caso.recusa} : QStringList{}) << caso.digitado;
        EXPECT_EQ(tela.acerto().cds.changeCount(), caso.recusa ? 0 : 2) << caso.digitado;
    }
    EXPECT_EQ(tela.edData->text(), "15/05/2017");
    EXPECT_EQ(valores(tela.acerto().cds, "DT_INSERIR"), QStringList({"2017-05-15", "2017-05-15"}));
}

TEST_F(Acertos, ARefusedRowKeepsEveryAccountAsItWasAndEveryChangeOnScreen) {
    // The constraint touches one account and allows it dates before April, so June is refused for
    // 23456-7 while the other two rows would pass.
    c().execute(
        "ALTER TABLE DESCON ADD CONSTRAINT CK_DESCON_TESTE CHECK (CONTA <> '23456-7' OR DT_INSERIR < DATE "
        "'2017-04-01')");
    TfrmContaCorrenteQZ tela(dm, udm);
    tela.show();
    tela.edData->setDate(QDate(2017, 6, 1));
    tela.btnAlterarTodas->click();

    EXPECT_FALSE(tela.Salvar());
    ASSERT_EQ(ui.shown().size(), 1);
    // The message gives the number of refused rows, then the key of the row with the database's
    // own text, which is where the constraint's name comes from. Lines are separated by a carriage
    // return.
    EXPECT_TRUE(ui.shown()[0].text.startsWith(
        "Nenhuma alteração foi salva: o banco de dados recusou 1 registro(s).\r23456-7: "))
        << ui.shown()[0].text.toStdString();
    EXPECT_TRUE(ui.shown()[0].text.contains("CK_DESCON_TESTE"));
    EXPECT_EQ(datasDasContas(), QStringList({"12345-X 2017-01-01 2017-01-01", "23456-7 2017-01-01 2017-01-01",
                                             "34567-8 2017-01-01 2017-01-01"}));
    // All three changes are still pending, including the two rows the database would have taken,
    // so the user can mend one and save again.
    EXPECT_EQ(tela.acerto().cds.changeCount(), 3);
    EXPECT_FALSE(dm.Conexao.inTransaction());

    // Mending the refused row lets the rest go.
    ui.clear();
    // Edits the refused row as a user would: position, edit, set, post. March lies before the
    // constraint's limit, and the other two rows keep the pending June date, so one save writes
    // two different dates.
    tela.acerto().cds.locate("CONTA", "23456-7");
    tela.acerto().cds.edit();
    tela.acerto().cds.fieldByName("DT_INSERIR").setValue(QDate(2017, 3, 1));
    tela.acerto().cds.post();
    EXPECT_TRUE(tela.Salvar());
    EXPECT_EQ(datasDasContas(), QStringList({"12345-X 2017-06-01 2017-06-01", "23456-7 2017-03-01 2017-03-01",
                                             "34567-8 2017-06-01 2017-06-01"}));

    // Nothing pending: the save succeeds at once.
    ui.clear();
    EXPECT_TRUE(tela.Salvar());
    EXPECT_EQ(ui.texts(), QStringList{"Informações Salvas Com Sucesso!"});
}

TEST_F(Acertos, VoltarDropsWhatWasNotSaved) {
    TfrmContaCorrenteQZ tela(dm, udm);
    tela.show();
    tela.edData->setDate(QDate(2017, 6, 1));
    tela.btnAlterarTodas->click();
    // The answer must be waiting before the click, since the question is asked and answered within
    // it.
    ui.queue(MessageAnswer::Yes);
    tela.btnVoltar->click();
    EXPECT_FALSE(tela.isVisible());
    EXPECT_FALSE(tela.acerto().cds.active());
    EXPECT_EQ(coluna("SELECT DISTINCT DT_INSERIR FROM DESCON"), QStringList{"2017-01-01"});
}

// "Voltar", Esc, the title bar's X and "Filtrar" dropped the changes not
// saved without a word: each asks first, and "Não", the default, keeps
// them on screen.
TEST_F(Acertos, PendingChangesGoOnlyAfterTheQuestion) {
    const QString pergunta = "Existem Alterações não Salvas!, Deseja Sair sem Salvar?";
    // Pairs a way to create a screen with a way to change its rows. A fresh screen is needed for
    // each combination, because most actions may close it or drop its changes.
    struct Tela {
        const char* nome;
        std::function<std::unique_ptr<TfrmAcertoReferencia>()> cria;
        // Gives every listed row another reference; the screen's filter button.
        std::function<QPushButton*(TfrmAcertoReferencia&)> altera;
    };
    const Tela telas[] = {
        {"contas", [this] { return std::make_unique<TfrmContaCorrenteQZ>(dm, udm); },
         [](TfrmAcertoReferencia& t) {
             // The cast holds because cria in the same entry made exactly this type; the two must
             // be kept together.
             auto& tela = static_cast<TfrmContaCorrenteQZ&>(t);
             tela.edData->setDate(QDate(2017, 6, 1));
             tela.btnAlterarTodas->click();
             return tela.btnFiltrar;
         }},
        {"fornecedores", [this] { return std::make_unique<TfrmAcertaFornecedorQZ>(dm); },
         [](TfrmAcertoReferencia& t) {
             auto& tela = static_cast<TfrmAcertaFornecedorQZ&>(t);
             tela.cbReferencia->setCurrentText("04.2017");
             tela.btnAlterarTodas->click();
             return tela.btnFiltrar;
         }},
    };
    const struct {
        const char* caso;
        std::function<void(TfrmAcertoReferencia&, QPushButton& filtrar)> age;
        // Tells whether the action closes the screen once the loss is accepted. Filtering again
        // stays on screen and just reloads the rows.
        bool fecha;
    } acoes[] = {
        {"Voltar", [](TfrmAcertoReferencia& t, QPushButton&) { t.btnVoltar->click(); }, true},
        {"Esc",
         [](TfrmAcertoReferencia& t, QPushButton&) {
             // Sent straight to the screen, so it does not depend on which widget has the focus.
             // sendEvent returns after the event is handled, so a local event object is enough.
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&t, &esc);
         },
         true},
        {"X", [](TfrmAcertoReferencia& t, QPushButton&) { t.close(); }, true},
        {"Filtrar", [](TfrmAcertoReferencia&, QPushButton& filtrar) { filtrar.click(); }, false},
    };
    for (const Tela& t : telas) {
        for (const auto& acao : acoes) {
            // Two screens, four actions and two answers make sixteen runs, and SCOPED_TRACE names
            // the one that fails.
            for (const MessageAnswer resposta : {MessageAnswer::No, MessageAnswer::Yes}) {
                const bool descarta = resposta == MessageAnswer::Yes;
                SCOPED_TRACE(std::string(t.nome) + " " + acao.caso + (descarta ? " Sim" : " Não"));
                const std::unique_ptr<TfrmAcertoReferencia> tela = t.cria();
                tela->show();
                QPushButton& filtrar = *t.altera(*tela);
                const int pendentes = tela->acerto().cds.changeCount();
                ASSERT_GT(pendentes, 0);
                ui.clear();
                // For "Não" nothing is queued: the run then goes by the question's default answer,
                // which is thereby tested as the one that keeps the changes.
                if (descarta) ui.queue(resposta);
                acao.age(*tela, filtrar);
                EXPECT_EQ(ui.texts(), QStringList{pergunta});
                // EXPECT does not stop the test, so the list is checked before its first element
                // is read.
                if (!ui.shown().isEmpty()) {
                    EXPECT_EQ(ui.shown()[0].defaultAnswer, MessageAnswer::No);
                }
                // The screen goes away in one case alone: the loss accepted and an action that
                // closes. In the remaining cases it stays, with no changes after an accepted
                // filter and with the original number after a refusal.
                EXPECT_EQ(tela->isVisible(), !(descarta && acao.fecha));
                if (tela->isVisible()) {
                    EXPECT_EQ(tela->acerto().cds.changeCount(), descarta ? 0 : pendentes);
                }
            }
        }
        // Nothing pending, nothing asked.
        const std::unique_ptr<TfrmAcertoReferencia> tela = t.cria();
        tela->show();
        ui.clear();
        tela->btnVoltar->click();
        EXPECT_EQ(ui.texts(), QStringList{}) << t.nome;
        EXPECT_FALSE(tela->isVisible()) << t.nome;
    }
    // After all the runs the tables still hold the dates and references of SetUp, so no path saved
    // anything on its way out.
    EXPECT_EQ(coluna("SELECT DISTINCT DT_INSERIR FROM DESCON"), QStringList{"2017-01-01"});
    EXPECT_EQ(coluna("SELECT REF FROM KESTRO_FORNECEDOR ORDER BY CPFCNPJ"),
              QStringList({"03.2017", "01.2017", "01.2017"}));
}

// Only the reference can be typed over, and only with a month of the
// exercise; keys and master data stay as the database has them.
TEST_F(Acertos, TheGridTakesOnlyAReferenceOfTheExercise) {
    TfrmAcertaFornecedorQZ tela(dm);
    tela.show();
    // The tests write through the model, as the grid's editor does, so the checks there are met
    // without typing.
    QAbstractItemModel& modelo = *tela.grade->model();
    ASSERT_EQ(modelo.headerData(0, Qt::Horizontal).toString(), "REF");
    for (int coluna = 1; coluna < modelo.columnCount(); ++coluna)
        EXPECT_FALSE(modelo.flags(modelo.index(0, coluna)) & Qt::ItemIsEditable) << coluna;
    // Tried even though the column is not editable: flags merely keep the grid from opening an
    // editor, and the model itself has to refuse the value as well.
    EXPECT_FALSE(modelo.setData(modelo.index(0, 1), "99999999999"));

    const struct {
        const char* referencia;
        bool aceita;
    } casos[] = {{"13.2017", false}, {"05.2016", false}, {"", false}, {"05.2017", true}};
    for (const auto& caso : casos) {
        ui.clear();
        EXPECT_EQ(modelo.setData(modelo.index(0, 0), caso.referencia), caso.aceita) << caso.referencia;
        EXPECT_EQ(ui.texts(), caso.aceita ? QStringList() : QStringList{"Referência Inválida!"}) << caso.referencia;
    }
    // Three refusals left no trace; the single change is the accepted 05.2017 in the first row.
    EXPECT_EQ(tela.acerto().cds.changeCount(), 1);
}

TEST_F(Acertos, SuppliersFilterByNameAndDocumentAndMoveTogether) {
    TfrmAcertaFornecedorQZ tela(dm);
    tela.show();
    EXPECT_EQ(tela.cbReferencia->count(), 12);
    EXPECT_EQ(valores(tela.acerto().cds, "NOME"),
              QStringList({"CARLOS ALBERTO", "CONSTRUTORA BETA", "ANA PAULA"}));  // by REF, then NOME

    // Name and document are both searched as parts and must both match. "be" finds BETA and also
    // ALBERTO, while "beta" with 444 finds nobody, because the two match different suppliers.
    const struct {
        const char* nome;
        const char* documento;
        QStringList nomes;
    } casos[] = {
        {"", "", {"CARLOS ALBERTO", "CONSTRUTORA BETA", "ANA PAULA"}},
        {"be", "", {"CARLOS ALBERTO", "CONSTRUTORA BETA"}},
        {"", "0001", {"CONSTRUTORA BETA"}},
        {"carlos", "444", {"CARLOS ALBERTO"}},
        {"beta", "444", {}},
    };
    for (const auto& caso : casos) {
        tela.edNome->setText(caso.nome);
        tela.edCpfCnpj->setText(caso.documento);
        tela.btnFiltrar->click();
        EXPECT_EQ(valores(tela.acerto().cds, "NOME"), caso.nomes) << caso.nome << " " << caso.documento;
    }

    // The last filter left the list empty, yet a blank reference is still reported: it is checked
    // whether or not there are rows to change.
    tela.cbReferencia->setCurrentText("  ");
    tela.btnAlterarTodas->click();
    EXPECT_EQ(ui.texts(), QStringList{"Referência Inválida!"});
    // "be" lists two suppliers, so ANA PAULA is outside the list and must keep 03.2017 after the
    // save.
    tela.edNome->setText("be");
    tela.edCpfCnpj->clear();
    tela.btnFiltrar->click();
    tela.cbReferencia->setCurrentText("02.2017");
    tela.btnAlterarTodas->click();
    EXPECT_TRUE(tela.Salvar());
    EXPECT_EQ(coluna("SELECT NOME || ' ' || REF FROM KESTRO_FORNECEDOR ORDER BY NOME"),
              QStringList({"ANA PAULA 03.2017", "CARLOS ALBERTO 02.2017", "CONSTRUTORA BETA 02.2017"}));
}

TEST(ContaCorrenteDiario, TheAccountAsTheCourtFileWritesIt) {
    // The last character of the account becomes the check digit, upper-cased, and the rest loses
    // its punctuation: 1.234-x gives 1234 and X, while a lone 9 is all digit and leaves CONTA_XML
    // empty. The agency drops what follows the hyphen and is filled with zeros to five places, so
    // 1234-5 gives 01234 and an empty one 00000.
    const struct {
        const char* conta;
        const char* agencia;
        const char* texto;
    } casos[] = {
        {"12345-X", "1234-5", "CONTA: 12345-X\r\rAGENCIA: 01234\rCONTA_XML: 12345\rDIGITO: X"},
        {"9", "55", "CONTA: 9\r\rAGENCIA: 00055\rCONTA_XML: \rDIGITO: 9"},
        {"1.234-x", "", "CONTA: 1.234-x\r\rAGENCIA: 00000\rCONTA_XML: 1234\rDIGITO: X"},
        {"777 ", "1", "CONTA: 777 \r\rAGENCIA: 00001\rCONTA_XML: \rDIGITO:  "},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(TfrmContaCorrenteQZ::TextoDiario(caso.conta, caso.agencia), caso.texto) << caso.conta;
}

// A supplier another user removed meanwhile fails its row; the others are
// not written either.
TEST_F(Acertos, ASupplierGoneFromTheStagingTableKeepsTheOthersAsTheyWere) {
    TfrmAcertaFornecedorQZ tela(dm);
    tela.show();
    // Deleted after the screen has loaded its rows, so the dataset still holds a supplier that the
    // update will not find.
    c().execute("DELETE FROM KESTRO_FORNECEDOR WHERE CPFCNPJ = '22233344405'");
    tela.cbReferencia->setCurrentText("04.2017");
    tela.btnAlterarTodas->click();
    EXPECT_FALSE(tela.Salvar());
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown()[0].text,
              "Nenhuma alteração foi salva: o banco de dados recusou 1 registro(s).\r22233344405: Record/Key deleted");
    EXPECT_EQ(coluna("SELECT REF FROM KESTRO_FORNECEDOR ORDER BY CPFCNPJ"), QStringList({"03.2017", "01.2017"}));
    // The row that is gone still counts among the pending changes, as nothing was saved.
    EXPECT_EQ(tela.acerto().cds.changeCount(), 3);
}

TEST_F(Acertos, AnEmptyDateCellIsPickedOnACalendarFromTheExercisesFirstDay) {
    c().execute("UPDATE DESCON SET DT_INSERIR = NULL WHERE CONTA = '23456-7'");
    TfrmContaCorrenteQZ tela(dm, udm);
    tela.show();
    QAbstractItemModel& modelo = *tela.grade->model();
    // Row 1 is 23456-7, second in the listing order, and column 0 holds the date.
    const QModelIndex data = modelo.index(1, 0);
    EXPECT_EQ(data.data(Qt::BackgroundRole).value<QColor>(), QColor(255, 128, 128));
    QAbstractItemDelegate& delegado = *tela.grade->itemDelegateForColumn(0);
    // Runs the delegate through the steps a grid takes for an edit: create the editor, fill it
    // from the cell, write it back to the model. An empty cell offers the exercise's first day, so
    // the calendar starts in 2017.
    auto* editor = qobject_cast<QDateEdit*>(delegado.createEditor(tela.grade, {}, data));
    ASSERT_TRUE(editor);
    delegado.setEditorData(editor, data);
    EXPECT_EQ(editor->date(), QDate(2017, 1, 1));
    editor->setDate(QDate(2017, 8, 1));
    delegado.setModelData(editor, &modelo, data);
    // No view opened this editor, so none will dispose of it; without the delete it would live on
    // as a child of the grid.
    delete editor;
    EXPECT_EQ(tela.acerto().cds.valueAt(1, tela.acerto().cds.fieldByName("DT_INSERIR").index()), QDate(2017, 8, 1));
    // The red background marks a missing date and must go as soon as the cell has one, before any
    // save.
    EXPECT_NE(data.data(Qt::BackgroundRole).value<QColor>(), QColor(255, 128, 128));
}
