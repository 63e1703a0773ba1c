/*
 * Drives the entity screen against a test database and checks, after each edit, what the table
 * holds, which messages were shown and how many changes are still pending. The fixture stores two
 * entities and builds the screen with a callback that answers in place of the unit lookup. Edits
 * reach the screen through the grid's model, its button handlers or mouse events on the viewport.
 * The table is read back by a separate query, so a change that stays in the screen's dataset does
 * not pass as saved.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <optional>

#include "export/FKestrEntidade.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/InstalacaoTeste.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScriptedMessageService.h"
#include "tests/support/TravasTeste.h"

using namespace vrx;

namespace {

// Two entities, the first locked as the accounting system locks it.
class RelacaoEntidades : public ::testing::Test {
protected:
    RelacaoEntidades() {
        // Qt widgets can only be built once a QApplication exists, so this comes before any
        // screen.
        test::guiApplication();
        test::InstalaTravas(c);
        c.execute(
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, CODLO_VRX) VALUES (1, 'PREFEITURA', 5001, '020100')");
        c.execute("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'CAMARA', 5002)");
    }

    // Joins code and unit with a bar. A null unit reads as empty text, so the second entity starts
    // as "5002|".
    QString entidade(int empresa) {
        const SqlResult r = c.query("SELECT CODAUDESP, CODLO_VRX FROM TABEMPRESA WHERE EMPRESA = ?", {empresa});
        return r.value(0, 0).toString() + "|" + r.value(0, 1).toString();
    }

    // The screen on the first entity, the lookup answering `unidade`.
    std::unique_ptr<TFKestrEntidade> tela(std::optional<QString> unidade = {}) {
        // The callback keeps its own copy of the answer, because it runs on later clicks, when the
        // parameter is gone. An empty optional means a cancelled lookup.
        auto t = std::make_unique<TFKestrEntidade>(c, [unidade] { return unidade; });
        t->show();
        return t;
    }

    test::InstalacaoTeste instalacao;
    // Refers into `instalacao`, which must stay declared above it.
    Connection& c = instalacao.contabil();
    test::ScriptedMessageService ui;
};

}  // namespace

TEST_F(RelacaoEntidades, EachChangeIsSavedAtOnceThroughTheLocksWhichComeBack) {
    struct Caso {
        QVariant trava, travaDiario;
    };
    const Caso casos[] = {
        {QDate(2017, 2, 28), QDate(2017, 3, 10)}, {QDate(2017, 2, 28), QVariant()}, {QVariant(), QVariant()}};
    int codigo = 6000;
    for (const Caso& caso : casos) {
        // The locks are cleared in their own statement before the unit is reset, and set last, so
        // the previous pass's locks are not in force during the reset.
        c.execute("UPDATE TABEMPRESA SET TRAVA = NULL, TRAVADIARIO = NULL WHERE EMPRESA = 1");
        c.execute("UPDATE TABEMPRESA SET CODLO_VRX = '020100' WHERE EMPRESA = 1");
        c.execute("UPDATE TABEMPRESA SET TRAVA = ?, TRAVADIARIO = ? WHERE EMPRESA = 1", {caso.trava, caso.travaDiario});
        const QString travas = test::Travas(c, 1);
        auto t = tela("020300");
        QAbstractItemModel& modelo = *t->grade->model();
        // Each pass stores a new code, 6001 to 6003, so a value left by the pass before cannot
        // satisfy the check.
        ASSERT_TRUE(modelo.setData(modelo.index(0, 2), ++codigo));
        t->btnOKClick();
        EXPECT_EQ(entidade(1), QString::number(codigo) + "|020100");
        t->DBGrid1EditButtonClick();
        EXPECT_EQ(entidade(1), QString::number(codigo) + "|020300");
        EXPECT_EQ(test::Travas(c, 1), travas);
        EXPECT_EQ(t->cds.changeCount(), 0);
    }
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(RelacaoEntidades, ARefusedSaveIsShownRolledBackAndTheLocksAreBack) {
    c.execute("UPDATE TABEMPRESA SET TRAVA = '28.02.2017' WHERE EMPRESA = 1");
    auto t = tela();
    QAbstractItemModel& modelo = *t->grade->model();
    ASSERT_TRUE(modelo.setData(modelo.index(0, 2), 99999));
    t->btnOKClick();
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_TRUE(ui.shown()[0].text.startsWith("Nenhuma alteração foi salva: o banco de dados recusou 1 registro(s)."));
    EXPECT_EQ(entidade(1), "5001|020100");
    EXPECT_EQ(test::Travas(c, 1), "28.02.2017|-");
    // The table is back at 5001, but the refused edit is still pending on the screen as its one
    // change.
    EXPECT_EQ(t->cds.changeCount(), 1);
}

// Cancelling the lookup leaves the entity's unit as it is.
TEST_F(RelacaoEntidades, CancellingTheUnitLookupKeepsTheStoredUnit) {
    auto t = tela(std::nullopt);
    t->DBGrid1EditButtonClick();
    EXPECT_EQ(entidade(1), "5001|020100");
    EXPECT_EQ(t->cds.changeCount(), 0);
    EXPECT_TRUE(ui.shown().isEmpty());
}

// "Cod. Unidade" had no "..." button: its lookup hid behind F2 and a
// double-click.
TEST_F(RelacaoEntidades, TheUnitsCellCarriesTheLookupsButton) {
    auto t = tela("020300");
    QAbstractItemModel& modelo = *t->grade->model();
    ASSERT_EQ(modelo.headerData(3, Qt::Horizontal).toString(), "Cod. Unidade");
    // Row 1 is the second entity. It starts without a unit, so a unit found there later came from
    // the lookup.
    const QRect celula = t->grade->visualRect(modelo.index(1, 3));
    const auto clica = [&](const QPoint& ponto) {
        for (const QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent evento(tipo, ponto, t->grade->viewport()->mapToGlobal(ponto), Qt::LeftButton,
                               tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(t->grade->viewport(), &evento);
        }
    };
    clica(QPoint(celula.left() + 2, celula.center().y()));  // the code, not the button
    EXPECT_EQ(entidade(2), "5002|");
    clica(QPoint(celula.right() - 4, celula.center().y()));
    EXPECT_EQ(entidade(2), "5002|020300");
    EXPECT_EQ(entidade(1), "5001|020100");
}
