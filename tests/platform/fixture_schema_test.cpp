/*
 * Checks the databases that other tests build on: that tables, procedures and generators exist,
 * that keys are assigned, and that the stored procedures compute the expected figures. Each test
 * creates its own database, inserts a few rows by SQL, calls a procedure with a date or period and
 * compares the rows it returns. Amounts are compared as exact decimal text. Row counts are
 * asserted first, since the checks after them read rows by position.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QSet>
#include <iterator>

#include "platform/Connection.h"
#include "platform/Decimal.h"
#include "tests/support/FixtureDatabases.h"

using namespace vrx;
using vrx::test::AccountingDatabase;
using vrx::test::ChartDatabase;

namespace {

// Collects the first column of a query. Firebird pads system names with blanks, so they are
// trimmed; otherwise no lookup of a plain name would match.
QSet<QString> namesOf(Connection& c, const QString& sql) {
    QSet<QString> names;
    const SqlResult r = c.query(sql);
    for (int i = 0; i < r.rowCount(); ++i) names << r.value(i, 0).toString().trimmed();
    return names;
}

// Returns the absent names rather than a yes or no, so that a failed comparison with an empty list
// prints what is lacking.
QStringList missing(const QStringList& expected, const QSet<QString>& present) {
    QStringList out;
    for (const QString& name : expected)
        if (!present.contains(name)) out << name;
    return out;
}

// An amount as exact text, so that a failure shows it.
QString moneyAt(const SqlResult& r, int row, const QString& column) {
    // The text keeps the column's decimals, so "1000.00" and "1000" would differ here.
    return r.value(row, column).value<Decimal>().toString();
}

}  // namespace

TEST(FixtureSchema, AccountingDatabaseHoldsWhatTheModuleReliesOn) {
    AccountingDatabase db;
    Connection& c = db.connection();
    // Views belong in this list too, as Firebird keeps them in RDB$RELATIONS beside the tables.
    const QStringList relations = {"CADCLI",          "TABEMPRESA",
                                   "SENHA",           "CONFIG_ZENT",
                                   "VERSAO",          "VRXQZ_AGENTEPOLITICO",
                                   "VRXQZ_GESTOR",    "VRXQZ_ORDENADOR",
                                   "KESTRO_CONCILIA", "KESTRO_FORNECEDOR",
                                   "XMLFORFILES",     "TAB_TRANSP_WEB",
                                   "TABUNIDADE",      "DESDIS",
                                   "DESPES",          "DESFOR",
                                   "DESCON",          "BANCOS",
                                   "RECDIS",          "RECEIT",
                                   "RECTAB",          "CONDIA_VRX",
                                   "CONPLA_VRX",      "VIEWLIQ",
                                   "VIEWVAPAG"};
    const QStringList procedures = {"CONCILIA", "CONCILIACAO", "CALCULA_APAGAR", "RECEITA_NIVEL"};
    EXPECT_EQ(missing(relations, namesOf(c, "SELECT RDB$RELATION_NAME FROM RDB$RELATIONS")), QStringList());
    EXPECT_EQ(missing(procedures, namesOf(c, "SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES")), QStringList());
    EXPECT_EQ(missing({"GEN_KESTRO_CONCILIA_ID"}, namesOf(c, "SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS")),
              QStringList());
}

TEST(FixtureSchema, DatabaseAssignsKeysOnInsertOfZero) {
    struct Case {
        const char* insert;
        const char* key;
    };
    // Each statement sends 0 as the key and reads back through RETURNING what the database stored
    // in its place.
    const Case cases[] = {
        {"INSERT INTO VRXQZ_AGENTEPOLITICO (CODIGO, NOME) VALUES (0, 'A') RETURNING CODIGO", "CODIGO"},
        {"INSERT INTO VRXQZ_GESTOR (CODIGO, UNIDADE) VALUES (0, '01') RETURNING CODIGO", "CODIGO"},
        {"INSERT INTO VRXQZ_ORDENADOR (CODIGO, UNIDADE) VALUES (0, '01') RETURNING CODIGO", "CODIGO"},
        {"INSERT INTO KESTRO_CONCILIA (EMPRESA, REF, BANCO, AGENCIA, CONTA, TIPOCONTA, ID)"
         " VALUES (1, '01.2017', '001', '000001', '000000000001', '1', 0) RETURNING ID",
         "ID"},
        {"INSERT INTO TAB_TRANSP_WEB (CODIGO, GRUPO) VALUES (0, 'PRESTACAO') RETURNING CODIGO", "CODIGO"},
    };
    AccountingDatabase db;
    for (const Case& k : cases) {
        const int first = db.connection().query(k.insert).value(0, k.key).toInt();
        const int second = db.connection().query(k.insert).value(0, k.key).toInt();
        EXPECT_GT(first, 0) << k.insert;
        // The same insert ran twice, so the keys must be consecutive. Only the step is fixed: the
        // first key may be any positive number.
        EXPECT_EQ(second, first + 1) << k.insert;
    }
}

// Commitment 1: 1000.00 on 10 January, 600.00 liquidated on 20 January,
// 400.00 paid on 5 February. Commitment 2 is paid in full in January;
// commitment 3 is dated in March.
TEST(FixtureSchema, OutstandingPayablesFollowLiquidationsAndPayments) {
    AccountingDatabase db;
    Connection& c = db.connection();
    c.execute(
        "INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM) VALUES"
        " (1, 10, 7, '1/2017', '10.01.2017', 1000.00)");
    c.execute("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (2, 10, '11.01.2017', 50.00)");
    c.execute("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (3, 10, '01.03.2017', 70.00)");
    // With no column list, the values follow the table's own column order; a change to that order
    // in the schema breaks these inserts.
    c.execute("INSERT INTO DESLIQ VALUES (1, 1, '20.01.2017', 600.00)");
    c.execute("INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (1, 1, '05.02.2017', 400.00)");
    c.execute("INSERT INTO DESLIQ VALUES (2, 1, '11.01.2017', 50.00)");
    c.execute("INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (2, 1, '12.01.2017', 50.00)");

    struct Case {
        QDate date;
        const char* apagar;
        const char* processado;
        const char* naoProcessado;
    };
    // On 31 January nothing of commitment 1 is paid: 1000 is owed, of which 600 is liquidated and
    // 400 is not. The payment of 400 in February lowers what is owed to 600 and the liquidated
    // part to 200; the part not liquidated stays 400.
    const Case cases[] = {
        {QDate(2017, 1, 31), "1000.00", "600.00", "400.00"},
        {QDate(2017, 2, 28), "600.00", "200.00", "400.00"},
    };
    for (const Case& k : cases) {
        const SqlResult r = c.query("SELECT * FROM CALCULA_APAGAR(?)", {k.date});
        // One row, as commitment 2 is settled by both dates and commitment 3 is later than both.
        ASSERT_EQ(r.rowCount(), 1) << qPrintable(k.date.toString());
        EXPECT_EQ(r.value(0, "PKEMP").toInt(), 1);
        EXPECT_EQ(r.value(0, "NEMPG").toString(), "1/2017");
        EXPECT_EQ(moneyAt(r, 0, "VADEM"), QString("1000.00"));
        EXPECT_EQ(moneyAt(r, 0, "APAGAR"), QString(k.apagar)) << qPrintable(k.date.toString());
        EXPECT_EQ(moneyAt(r, 0, "PROCESSADO"), QString(k.processado)) << qPrintable(k.date.toString());
        EXPECT_EQ(moneyAt(r, 0, "NPROCESSADO"), QString(k.naoProcessado)) << qPrintable(k.date.toString());
    }
}

TEST(FixtureSchema, RevenueLevelsSplitTheDottedCode) {
    AccountingDatabase db;
    Connection& c = db.connection();
    // Levels 1 and 3 get a name and level 2 none, which is why NOME2 is expected to be null below.
    c.execute("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1', 'RECEITAS CORRENTES')");
    c.execute("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1.1.1', 'IMPOSTOS')");
    c.execute("INSERT INTO RECDIS (FICHA, CODRE, TOTOR) VALUES (5, '1.1.1.2', 100.00)");
    // Falls before the period asked for, so it counts in the running total but not in the month.
    c.execute("INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (5, '10.01.2017', 30.00)");
    c.execute("INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (5, '05.02.2017', 50.00)");
    const SqlResult r = c.query("SELECT * FROM RECEITA_NIVEL(?, ?)", {QDate(2017, 2, 1), QDate(2017, 2, 28)});
    ASSERT_EQ(r.rowCount(), 1);
    const QStringList levels = {"1", "1.1", "1.1.1", "1.1.1.2"};
    // Past the end of the list, value() gives an empty string, which equals the text of a null
    // column. Levels 5 to 7 are thus checked as empty, and the next line makes sure that the fifth
    // is null.
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(r.value(0, QString("N%1").arg(k)).toString(), levels.value(k - 1)) << k;
    EXPECT_TRUE(r.value(0, "N5").isNull());
    EXPECT_EQ(r.value(0, "NOME1").toString(), "RECEITAS CORRENTES");
    EXPECT_EQ(r.value(0, "NOME3").toString(), "IMPOSTOS");
    EXPECT_TRUE(r.value(0, "NOME2").isNull());
    EXPECT_EQ(moneyAt(r, 0, "MES"), QString("50.00"));
    // 30.00 from January and 50.00 from February.
    EXPECT_EQ(moneyAt(r, 0, "ATUAL"), QString("80.00"));
    // 100.00 budgeted less 80.00 received. The opposite difference stays at 0.00 rather than
    // turning negative.
    EXPECT_EQ(moneyAt(r, 0, "DIF_MENOS"), QString("20.00"));
    EXPECT_EQ(moneyAt(r, 0, "DIF_MAIS"), QString("0.00"));
}

// The accounting system's codes: a digit a level in the first part, then a
// part a level; extra-budgetary sheets are no budget revenue.
TEST(FixtureSchema, RevenueLevelsOfTheFirstPartsDigitsOnBudgetSheetsOnly) {
    AccountingDatabase db;
    Connection& c = db.connection();
    c.execute("INSERT INTO RECDIS (FICHA, CODRE, TOTOR, EXTRA) VALUES (5, '1112.04.31', 100.00, 'N')");
    c.execute("INSERT INTO RECDIS (FICHA, CODRE, TOTOR, EXTRA) VALUES (6, '1113.05.01', 0, 'S')");
    // Gives the extra-budgetary sheet a receipt inside the period, so it is the EXTRA flag that
    // keeps it out of the result, not a lack of movement.
    c.execute("INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (6, '05.02.2017', 50.00)");
    const SqlResult r = c.query("SELECT * FROM RECEITA_NIVEL(?, ?)", {QDate(2017, 2, 1), QDate(2017, 2, 28)});
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, "FICHA").toInt(), 5);
    // The first part, 1112, gives four levels and each dotted part one more, six in all, so N7
    // stays null.
    const QStringList levels = {"1", "11", "111", "1112", "1112.04", "1112.04.31"};
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(r.value(0, QString("N%1").arg(k)).toString(), levels.value(k - 1)) << k;
    EXPECT_TRUE(r.value(0, "N7").isNull());
}

TEST(FixtureSchema, BothReconciliationsReadTheLinesOfTheDate) {
    AccountingDatabase db;
    Connection& c = db.connection();
    // The balance line has no date, yet both procedures return it.
    c.execute("INSERT INTO CONCILIA_ITEM (CONTA, GRUPO, NOME, SALDO) VALUES ('123', 0, 'SALDO', 500.00)");
    c.execute(
        "INSERT INTO CONCILIA_ITEM (CONTA, GRUPO, NOME, DTLAN, CHEQN, DEBIT)"
        " VALUES ('123', 2, 'CHEQUE', '20.01.2017', '000045', 25.00)");
    // Dated after 31 January, so neither result may hold it.
    c.execute("INSERT INTO CONCILIA_ITEM (CONTA, GRUPO, NOME, DTLAN) VALUES ('123', 3, 'DEPOIS', '02.02.2017')");

    // Firebird reads a date with points as day first and one with slashes as month first, so this
    // call and the one below ask for the same day.
    const SqlResult concilia = c.query("SELECT * FROM CONCILIA('31.01.2017')");
    ASSERT_EQ(concilia.rowCount(), 2);
    EXPECT_EQ(concilia.value(1, "GRUPO").toInt(), 2);
    EXPECT_EQ(concilia.value(1, "CHEQN").toString(), "000045");

    // The annex's lines end each account with the bank's balance (group 6).
    const SqlResult annex = c.query("SELECT * FROM CONCILIACAO('01/31/2017')");
    // The balance, the cheque and the added closing line. The group numbers differ from the stored
    // ones: 0 comes back as 1, and 2 as 3.
    ASSERT_EQ(annex.rowCount(), 3);
    EXPECT_EQ(annex.value(0, "GRUPO").toInt(), 1);
    EXPECT_EQ(moneyAt(annex, 0, "SALDO"), QString("500.00"));
    EXPECT_EQ(annex.value(1, "GRUPO").toInt(), 3);
    EXPECT_EQ(annex.value(1, "DATA").toDate(), QDate(2017, 1, 20));
    EXPECT_EQ(annex.value(2, "GRUPO").toInt(), 6);
    // 500.00 in the books plus the cheque of 25.00 that the bank has not paid yet.
    EXPECT_EQ(moneyAt(annex, 2, "SALDO"), QString("525.00"));
}

// The bank's balance from a book balance of 500.00 and one line of each
// group of CONCILIA.
TEST(FixtureSchema, TheBanksBalanceUndoesWhatOnlyTheBooksHoldAndAddsWhatOnlyTheBankHolds) {
    // Groups 1 and 3 lower the book balance, 500 - 40 = 460 and 500 - 86.40 = 413.60; groups 2 and
    // 4 raise it, to 525 and 507.
    const struct {
        const char* conta;
        int grupo;
        double credito, debito;
        const char* banco;
    } casos[] = {
        {"1", 1, 40.00, 0, "460.00"},  // a deposit the bank has not credited
        {"2", 2, 0, 25.00, "525.00"},  // a cheque it has not debited
        {"3", 3, 0, 86.40, "413.60"},  // its fee the books lack
        {"4", 4, 7.00, 0, "507.00"},   // its credit the books lack
    };
    AccountingDatabase db;
    Connection& c = db.connection();
    for (const auto& k : casos) {
        // Every case has an account of its own, so a single query returns one bank balance for
        // each.
        c.execute("INSERT INTO CONCILIA_ITEM (CONTA, GRUPO, SALDO) VALUES (?, 0, 500.00)", {k.conta});
        c.execute("INSERT INTO CONCILIA_ITEM (CONTA, GRUPO, DTLAN, CREDI, DEBIT) VALUES (?, ?, '20.01.2017', ?, ?)",
                  {k.conta, k.grupo, k.credito, k.debito});
    }
    const SqlResult banco =
        c.query("SELECT CONTA, SALDO FROM CONCILIACAO('01/31/2017') WHERE GRUPO = 6 ORDER BY CONTA");
    // Must stop the test on a mismatch, because the loop indexes the cases by row number.
    ASSERT_EQ(banco.rowCount(), static_cast<int>(std::size(casos)));
    for (int i = 0; i < banco.rowCount(); ++i) EXPECT_EQ(moneyAt(banco, i, "SALDO"), QString(casos[i].banco)) << i;
}

TEST(FixtureSchema, ChartDatabaseConfiguresTheServedStateAndTheStandardPlan) {
    ChartDatabase db;
    // Sorted by state, so row 0 is QZ, which does not use the standard plan, and row 1 is SP,
    // which does.
    const SqlResult r = db.connection().query(
        "SELECT UF, UTILIZA_PLANO_PADRAO, EXERC_INICIAL FROM ESTADOS_PCASP WHERE UF IN ('QZ', 'SP') ORDER BY UF");
    ASSERT_EQ(r.rowCount(), 2);
    EXPECT_EQ(r.value(0, "UF").toString(), "QZ");
    EXPECT_EQ(r.value(0, "UTILIZA_PLANO_PADRAO").toString(), "N");
    EXPECT_EQ(r.value(1, "UTILIZA_PLANO_PADRAO").toString(), "S");
    // Compared as text, which orders four-digit years correctly: the first year must be 2017 or
    // earlier.
    EXPECT_LE(r.value(0, "EXERC_INICIAL").toString(), QString("2017"));
}
