#include <gtest/gtest.h>
#include <ibase.h>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <numeric>
#include <set>
#include <thread>
#include <utility>

#include "platform/Connection.h"
#include "platform/DatabaseError.h"
#include "platform/Decimal.h"
#include "platform/ReadAhead.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/FixtureDatabases.h"

using namespace vrx;
using vrx::test::AccountingDatabase;
using vrx::test::FirebirdServer;

namespace {

void createScratchTable(Connection& c) {
    c.execute(
        "CREATE TABLE T_ROUND (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60), VALOR NUMERIC(18,2),"
        " DIA DATE, QUANDO TIMESTAMP, MEMO BLOB SUB_TYPE TEXT, BIN BLOB SUB_TYPE 0, FIXO CHAR(5))");
}

// The client library keeps its objects in pools of its own, outside the C
// heap: the process's data size is what shows them.
qint64 dataSize() {
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    return statm.readAll().split(' ').value(5).toLongLong() * 4096;
}

}  // namespace

TEST(Connection, AccentsAndExactNumericsRoundTrip) {
    AccountingDatabase db;
    Connection& c = db.connection();
    createScratchTable(c);
    const QString name = "Ação São João – Câmara Municipal de Itaúna ç€";
    const Decimal big = Decimal::parse("9876543210123456.78");  // 16 integer digits
    const QDateTime when(QDate(2017, 12, 31), QTime(23, 59, 58, 120));
    const QByteArray binary("\x00\x01\xFF\x80", 4);
    c.execute("INSERT INTO T_ROUND VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
              {1, name, QVariant::fromValue(big), QDate(2017, 2, 28), when, "linha 1\r\nlinha 2 é", binary, "ab"});

    const SqlResult r = c.query("SELECT * FROM T_ROUND WHERE NOME = :NOME", QVariantMap{{"nome", name}});
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, "NOME").toString(), name);
    EXPECT_EQ(r.value(0, "VALOR").value<Decimal>(), big);
    EXPECT_EQ(r.value(0, "VALOR").value<Decimal>().toString(), "9876543210123456.78");
    EXPECT_EQ(r.value(0, "DIA").toDate(), QDate(2017, 2, 28));
    EXPECT_EQ(r.value(0, "QUANDO").toDateTime(), when);
    EXPECT_EQ(r.value(0, "MEMO").toString(), "linha 1\r\nlinha 2 é");
    EXPECT_EQ(r.value(0, "BIN").toByteArray(), binary);
    EXPECT_EQ(r.value(0, "FIXO").toString(), "ab   ");  // CHAR keeps its padding

    const auto& cols = r.columns();
    EXPECT_EQ(cols[r.indexOf("VALOR")].kind, SqlColumn::Kind::Numeric);
    EXPECT_EQ(cols[r.indexOf("VALOR")].scale, 2);
    EXPECT_EQ(cols[r.indexOf("NOME")].size, 60);
    EXPECT_EQ(cols[r.indexOf("MEMO")].kind, SqlColumn::Kind::Memo);
    EXPECT_EQ(cols[r.indexOf("FIXO")].kind, SqlColumn::Kind::FixedText);
}

TEST(Connection, NullsTravelBothWays) {
    AccountingDatabase db;
    Connection& c = db.connection();
    createScratchTable(c);
    c.execute("INSERT INTO T_ROUND (ID, NOME, VALOR, DIA) VALUES (?, ?, ?, ?)",
              {2, QVariant(), QVariant(), QVariant()});
    const SqlResult r = c.query("SELECT NOME, VALOR, DIA, MEMO FROM T_ROUND WHERE ID = ?", {2});
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(r.value(0, i).isNull()) << i;
}

TEST(Connection, InsertOfKeyZeroReturnsTheDatabaseKey) {
    AccountingDatabase db;
    Connection& c = db.connection();
    const QString insert =
        "INSERT INTO KESTRO_CONCILIA (EMPRESA, REF, BANCO, AGENCIA, CONTA, TIPOCONTA, ID, VALOR)"
        " VALUES (1, '01.2017', '001', '000001', '000000000001', '1', 0, ?) RETURNING ID";
    const SqlResult first = c.query(insert, {QVariant::fromValue(Decimal::parse("10.50"))});
    const SqlResult second = c.query(insert, {QVariant()});
    ASSERT_EQ(first.rowCount(), 1);
    EXPECT_GT(first.value(0, "ID").toInt(), 0);
    EXPECT_EQ(second.value(0, "ID").toInt(), first.value(0, "ID").toInt() + 1);
}

TEST(Connection, RollbackLeavesNothingBehind) {
    AccountingDatabase db;
    Connection& c = db.connection();
    c.execute("INSERT INTO CONFIG_ZENT (MODULO, PARAMETRO, VALOR) VALUES ('A', 'B', 'antes')");
    try {
        TransactionScope tx(c);
        c.execute("INSERT INTO CONFIG_ZENT (MODULO, PARAMETRO, VALOR) VALUES ('A', 'C', 'novo')");
        c.execute("INSERT INTO CONFIG_ZENT (MODULO, PARAMETRO, VALOR) VALUES ('A', 'B', 'dup')");
        tx.commit();
        FAIL() << "the duplicate key should have failed";
    } catch (const DatabaseError&) {}
    EXPECT_FALSE(c.inTransaction());
    EXPECT_EQ(c.query("SELECT COUNT(*) FROM CONFIG_ZENT").value(0, 0).toInt(), 1);
}

TEST(Connection, TransactionScopeEndsOnlyWhatItStarted) {
    AccountingDatabase db;
    Connection& c = db.connection();
    c.startTransaction();
    {
        TransactionScope inner(c);
        EXPECT_FALSE(inner.startedHere());
        c.execute("INSERT INTO CONFIG_ZENT (MODULO, PARAMETRO) VALUES ('X', 'Y')");
        inner.commit();
    }
    EXPECT_TRUE(c.inTransaction());  // the outer owner still decides
    c.rollback();
    EXPECT_EQ(c.query("SELECT COUNT(*) FROM CONFIG_ZENT").value(0, 0).toInt(), 0);
}

// A scope of its own (a screen's save while an export run holds the
// shared transaction) neither joins the open transaction nor ends it; a
// row the open one holds is refused at once, as its owner cannot end it
// meanwhile.
TEST(Connection, AScopeOfItsOwnNeitherJoinsNorEndsTheOpenTransaction) {
    for (const bool ownCommits : {true, false})
        for (const bool ownerCommits : {true, false}) {
            SCOPED_TRACE(QString("own %1, owner %2").arg(ownCommits).arg(ownerCommits).toStdString());
            AccountingDatabase db;
            Connection& c = db.connection();
            c.execute("INSERT INTO CONFIG_ZENT (MODULO, PARAMETRO) VALUES ('OWNER', 'HELD')");
            c.startTransaction();
            c.execute("INSERT INTO CONFIG_ZENT (MODULO, PARAMETRO) VALUES ('OWNER', 'NEW')");
            c.execute("UPDATE CONFIG_ZENT SET VALOR = 'x' WHERE PARAMETRO = 'HELD'");
            {
                TransactionScope own(c, TransactionScope::Mode::Own);
                EXPECT_TRUE(own.startedHere());
                c.execute("INSERT INTO CONFIG_ZENT (MODULO, PARAMETRO) VALUES ('OWN', 'NEW')");
                EXPECT_THROW(c.execute("UPDATE CONFIG_ZENT SET VALOR = 'y' WHERE PARAMETRO = 'HELD'"), DatabaseError);
                ownCommits ? own.commit() : own.rollback();
            }
            ASSERT_TRUE(c.inTransaction());
            ownerCommits ? c.commit() : c.rollback();
            const auto count = [&](const char* modulo) {
                return c.query("SELECT COUNT(*) FROM CONFIG_ZENT WHERE MODULO = ? AND PARAMETRO = 'NEW'", {modulo})
                    .value(0, 0)
                    .toInt();
            };
            EXPECT_EQ(count("OWN"), ownCommits ? 1 : 0);
            EXPECT_EQ(count("OWNER"), ownerCommits ? 1 : 0);
        }
}

// A kept table: the other attachment still reads it, but keeping it too
// waits for the keeper's end, here for up to a second, then fails.
TEST(Connection, AReservedTableHoldsOtherKeepersUntilItsTransactionEnds) {
    AccountingDatabase db;
    Connection& guarda = db.connection();
    guarda.execute("INSERT INTO CONFIG_ZENT (MODULO, PARAMETRO, VALOR) VALUES ('A', 'B', 'antes')");
    Connection outra;
    outra.setParams(db.params());
    const TableReservation reserva{.tables = {"CONFIG_ZENT"}, .seconds = 1};
    TransactionScope mantem(guarda, reserva);
    guarda.execute("UPDATE CONFIG_ZENT SET VALOR = 'guarda'");

    EXPECT_EQ(outra.query("SELECT VALOR FROM CONFIG_ZENT").value(0, 0), QVariant("antes"));
    try {
        TransactionScope tambem(outra, reserva);
        ADD_FAILURE() << "the kept table was kept twice";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.hasCode(isc_lock_timeout)) << e.what();
    }
    mantem.commit();
    TransactionScope agora(outra, reserva);
    outra.execute("INSERT INTO CONFIG_ZENT (MODULO, PARAMETRO) VALUES ('X', 'Y')");
    agora.commit();
    EXPECT_EQ(guarda.query("SELECT COUNT(*) FROM CONFIG_ZENT").value(0, 0).toInt(), 2);
}

// A snapshot scope reads one state of the database: another attachment's
// commit reaches none of its reads, while a scope of its own beside it,
// keeping a table as a staging does, reads and writes what is committed
// now and waits its reservation's time for another keeper.
TEST(Connection, ASnapshotKeepsOneStateWhileAScopeOfItsOwnSeesTheCommits) {
    AccountingDatabase db;
    Connection& c = db.connection();
    c.execute("INSERT INTO CONFIG_ZENT (MODULO, PARAMETRO, VALOR) VALUES ('A', 'B', 'antes')");
    Connection outra;
    outra.setParams(db.params());
    const auto valor = [&] { return c.query("SELECT VALOR FROM CONFIG_ZENT").value(0, 0).toString(); };
    const TableReservation reserva{.tables = {"CONFIG_ZENT"}, .seconds = 1};

    const TransactionScope estado(c, TransactionScope::Mode::Snapshot);
    EXPECT_EQ(valor(), "antes");
    outra.execute("UPDATE CONFIG_ZENT SET VALOR = 'depois'");
    EXPECT_EQ(valor(), "antes");
    {
        TransactionScope propria(c, TransactionScope::Mode::Own, reserva);
        EXPECT_EQ(valor(), "depois");
        c.execute("INSERT INTO CONFIG_ZENT (MODULO, PARAMETRO) VALUES ('X', 'Y')");
        propria.commit();
    }
    EXPECT_EQ(valor(), "antes");
    EXPECT_EQ(c.query("SELECT COUNT(*) FROM CONFIG_ZENT").value(0, 0).toInt(), 1);
    TransactionScope mantem(outra, reserva);
    try {
        TransactionScope propria(c, TransactionScope::Mode::Own, reserva);
        ADD_FAILURE() << "the kept table was kept twice";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.hasCode(isc_lock_timeout)) << e.what();
    }
    EXPECT_TRUE(c.inTransaction());
    EXPECT_EQ(valor(), "antes");
}

// What another attachment holds, as the engine reports it once the wait
// ends: a change that may be tried again later. Other refusals are not.
TEST(Connection, AWaitForWhatAnotherAttachmentHoldsEndsInALockConflict) {
    AccountingDatabase db;
    Connection& outra = db.connection();
    outra.execute("INSERT INTO CONFIG_ZENT (MODULO, PARAMETRO, VALOR) VALUES ('A', 'B', 'antes')");
    outra.execute("INSERT INTO CONFIG_ZENT (MODULO, PARAMETRO, VALOR) VALUES ('C', 'D', 'livre')");
    ConnectionParams curto = db.params();
    curto.lockTimeoutSeconds = 1;
    Connection c;
    c.setParams(curto);
    const auto erro = [](const std::function<void()>& passo) {
        try {
            passo();
        } catch (const DatabaseError& e) {
            return e;
        }
        return DatabaseError("nenhum erro");
    };
    outra.startTransaction();
    outra.execute("UPDATE CONFIG_ZENT SET VALOR = 'outra' WHERE MODULO = 'A'");
    const struct {
        const char* caso;
        DatabaseError erro;
        bool conflito;
    } casos[] = {
        {"a row held past the time-out",
         erro([&] { c.execute("UPDATE CONFIG_ZENT SET VALOR = 'c' WHERE MODULO = 'A'"); }), true},
        {"a table kept past its wait",
         erro([&] { TransactionScope mantem(c, TableReservation{.tables = {"CONFIG_ZENT"}, .seconds = 1}); }), true},
        {"a key that exists", erro([&] { c.execute("INSERT INTO CONFIG_ZENT (MODULO, PARAMETRO) VALUES ('A', 'B')"); }),
         false},
        {"a deadlock reported alone", DatabaseError({335544336}, -913, {"deadlock"}), false},
    };
    outra.rollback();
    for (const auto& caso : casos)
        EXPECT_EQ(caso.erro.isLockConflict(), caso.conflito) << caso.caso << ": " << caso.erro.what();
    EXPECT_EQ(c.execute("UPDATE CONFIG_ZENT SET VALOR = 'c' WHERE MODULO = 'A'"), 1);  // once the row is free
}

TEST(Connection, DatabaseErrorKeepsEngineCodesAndLines) {
    AccountingDatabase db;
    Connection& c = db.connection();
    c.execute("INSERT INTO CONFIG_ZENT (MODULO, PARAMETRO) VALUES ('A', 'B')");
    try {
        c.execute("INSERT INTO CONFIG_ZENT (MODULO, PARAMETRO) VALUES ('A', 'B')");
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.hasCode(335544665)) << e.what();
        EXPECT_GE(e.lines().size(), 2);
        EXPECT_TRUE(e.message().contains("PK_CONFIG_ZENT")) << e.what();
    }
    try {
        c.query("SELECT * FROM NAO_EXISTE");
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().toUpper().contains("TABLE UNKNOWN")) << e.what();
        EXPECT_TRUE(e.lines().contains("NAO_EXISTE")) << e.what();
        EXPECT_EQ(e.sqlCode(), -204);
    }
}

TEST(Connection, SelectableProcedureReadsLikeATable) {
    AccountingDatabase db;
    Connection& c = db.connection();
    c.execute(
        "CREATE PROCEDURE P_NUMEROS (ATE INTEGER) RETURNS (N INTEGER) AS "
        "BEGIN N = 1; WHILE (N <= ATE) DO BEGIN SUSPEND; N = N + 1; END END");
    const SqlResult r = c.query("SELECT N FROM P_NUMEROS(?) ORDER BY N DESC", {3});
    ASSERT_EQ(r.rowCount(), 3);
    EXPECT_EQ(r.value(0, "N").toInt(), 3);
}

TEST(Connection, MissingDatabaseRaisesAndStaysClosed) {
    Connection c;
    ConnectionParams p = vrx::test::FixtureDatabases::login();
    p.database = "/nonexistent/folder/ZENT2017.FDB";
    c.setParams(p);
    EXPECT_THROW(c.open(), DatabaseError);
    EXPECT_FALSE(c.isOpen());
}

TEST(Connection, NextUseAfterDisconnectReconnectsThroughBeforeConnect) {
    AccountingDatabase db;
    Connection& c = db.connection();
    int prepared = 0;
    c.setBeforeConnect([&](Connection&) { ++prepared; });
    c.close();
    EXPECT_EQ(c.query("SELECT COUNT(*) FROM CADCLI").value(0, 0).toInt(), 0);
    EXPECT_EQ(prepared, 1);
}

TEST(Connection, WrongParameterCountIsAnError) {
    AccountingDatabase db;
    EXPECT_THROW(db.connection().query("SELECT * FROM CADCLI WHERE EMPRESA = ?"), DatabaseError);
    EXPECT_THROW(db.connection().query("SELECT * FROM CADCLI WHERE EMPRESA = :E", QVariantMap{}), DatabaseError);
}

// Past what a VARCHAR parameter carries a value travels as a blob: whole
// into blobs, refused by the engine where it does not fit.
TEST(Connection, LongValuesArriveWholeOrFailWithTheEngineError) {
    AccountingDatabase db;
    Connection& c = db.connection();
    createScratchTable(c);
    const QString text = QString("Ação ").repeated(14000);  // 70,000 characters
    const QByteArray bytes(70000, '\x80');
    const struct {
        const char* label;
        QVariant value;
    } whole[] = {
        {"text 65,536", QString(65536, QChar(u'é'))},
        {"text 70,000", text},
        {"bytes 70,000", bytes},
    };
    int id = 0;
    for (const auto& w : whole) {
        const bool isText = w.value.typeId() == QMetaType::QString;
        c.execute(
            isText ? "INSERT INTO T_ROUND (ID, MEMO) VALUES (?, ?)" : "INSERT INTO T_ROUND (ID, BIN) VALUES (?, ?)",
            {++id, w.value});
        const SqlResult r = c.query("SELECT MEMO, BIN FROM T_ROUND WHERE ID = ?", {id});
        EXPECT_EQ(r.value(0, isText ? "MEMO" : "BIN"), w.value) << w.label;
    }
    EXPECT_EQ(c.query("SELECT CHAR_LENGTH(CAST(? AS BLOB SUB_TYPE TEXT)) FROM RDB$DATABASE", {text}).value(0, 0),
              70000);
    for (const QVariant& tooLong : {QVariant(QString(65536, 'x')), QVariant(QString(70000, 'x')), QVariant(bytes)}) {
        try {
            c.execute("UPDATE T_ROUND SET NOME = ? WHERE ID = 1", {tooLong});
            ADD_FAILURE() << "stored " << tooLong.toString().size();
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.hasCode(isc_arith_except) || e.message().contains("truncation")) << e.message().toStdString();
        }
    }
    EXPECT_TRUE(c.query("SELECT NOME FROM T_ROUND WHERE ID = 1").value(0, 0).isNull());
}

TEST(Connection, TextsTheEncodingCannotHoldAreRefusedNotQuestionMarked) {
    AccountingDatabase db;
    Connection& c = db.connection();
    createScratchTable(c);
    try {
        c.execute("INSERT INTO T_ROUND (ID, NOME) VALUES (?, ?)", {1, "Obra ✓ concluída – €"});
        ADD_FAILURE() << "stored";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), "O parâmetro 2 contém caracteres que a codificação WIN1252 do destino não comporta: ✓");
    }
    EXPECT_EQ(c.query("SELECT COUNT(*) FROM T_ROUND").value(0, 0).toInt(), 0);
}

// Texts of the sets the engine converts: what it would store otherwise than
// it reads them is refused, and the column keeps its bytes.
TEST(Connection, ATextTheEngineWouldNotStoreAsItReadsItIsRefused) {
    AccountingDatabase db;
    Connection c;  // without a character set, as the program's
    c.setParams(db.connection().params());
    c.params().charset.clear();
    const QString nul(QChar(0));
    const struct {
        const char* column;
        const char* set;
        QByteArray bytes;  // as an older program stored them
        QString text;      // as the module reads them
        QString refusal;   // empty when the text is stored as read
    } cases[] = {
        {"C_1252", "WIN1252", "S\xE3o \x80 \x99", "São € ™", ""},
        {"C_1253", "WIN1253", "\xC1\xE8\xDE\xED\xE1", "Αθήνα", ""},
        // Bytes the set leaves undefined read as NUL, which would store 0x00;
        // the message shows it as "�".
        {"C_1253U", "WIN1253", "\xC1\x81\xC2", "Α" + nul + "Β",
         "O parâmetro 1 contém caracteres que o banco de dados não comporta: �"},
        {"C_ISO8U", "ISO8859_8", "\xE0\xA1", "א" + nul,
         "O parâmetro 1 contém caracteres que o banco de dados não comporta: �"},
        // A set with every byte defined reads NUL only where 0x00 is.
        {"C_850", "DOS850", QByteArray("A\0B", 3), "A" + nul + "B", ""},
        {"C_1258", "WIN1258", "Vi\xEAt", "Viêt", ""},
        // Read as the Windows punctuation, but refused or stored as another.
        {"C_1258P", "WIN1258", "\x93\x99\x94", "“™”",
         "O parâmetro 1 contém caracteres que a codificação WIN1258 do destino não comporta: “™”"},
        {"C_1258D", "WIN1258", "\xFE", "₫",
         "O parâmetro 1 contém caracteres que a codificação WIN1258 do destino não comporta: ₫"},
    };
    QStringList columns{"ID INTEGER NOT NULL PRIMARY KEY"};
    for (const auto& k : cases) columns << QString("%1 VARCHAR(10) CHARACTER SET %2").arg(k.column, k.set);
    c.execute("CREATE TABLE T_SETS (" + columns.join(", ") + ")");
    c.execute("INSERT INTO T_SETS (ID) VALUES (1)");
    for (const auto& k : cases)
        c.execute(QString("UPDATE T_SETS SET %1 = CAST(CAST(? AS VARCHAR(10) CHARACTER SET OCTETS)"
                          " AS VARCHAR(10) CHARACTER SET %2)")
                      .arg(k.column, k.set),
                  {k.bytes});

    for (const auto& k : cases) {
        EXPECT_EQ(c.query(QString("SELECT %1 FROM T_SETS").arg(k.column)).value(0, 0).toString(), k.text) << k.column;
        try {
            c.execute(QString("UPDATE T_SETS SET %1 = ?").arg(k.column), {k.text});
            EXPECT_TRUE(k.refusal.isEmpty()) << k.column << " stored";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.message(), k.refusal) << k.column;
        }
        EXPECT_EQ(c.query(QString("SELECT CAST(%1 AS VARCHAR(10) CHARACTER SET OCTETS) FROM T_SETS").arg(k.column))
                      .value(0, 0)
                      .toByteArray(),
                  k.bytes)
            << k.column;
    }
}

// Every byte of a few sets, read and written back to a column of the set:
// the column holds the byte the text was read from, or the module refuses it.
TEST(Connection, EveryCharacterReadFromASingleByteSetIsStoredAsReadOrRefused) {
    AccountingDatabase db;
    Connection c;
    c.setParams(db.connection().params());
    c.params().charset.clear();
    const char* const sets[] = {"WIN1252", "WIN1250", "WIN1253", "ISO8859_8", "WIN1258", "NEXT"};
    QStringList columns{"ID INTEGER NOT NULL PRIMARY KEY"};
    for (const char* set : sets) columns << QString("C_%1 VARCHAR(1) CHARACTER SET %1").arg(set);
    c.execute("CREATE TABLE T_BYTES (" + columns.join(", ") + ")");
    c.execute("INSERT INTO T_BYTES (ID) VALUES (1)");
    for (const char* set : sets) {
        const QString read =
            QString(
                "SELECT CAST(CAST(? AS VARCHAR(1) CHARACTER SET OCTETS) AS VARCHAR(1) CHARACTER SET %1)"
                " FROM RDB$DATABASE")
                .arg(set);
        const QString write = QString("UPDATE T_BYTES SET C_%1 = ?").arg(set);
        const QString stored = QString("SELECT CAST(C_%1 AS VARCHAR(1) CHARACTER SET OCTETS) FROM T_BYTES").arg(set);
        for (int b = 1; b < 256; ++b) {
            const QByteArray byte(1, static_cast<char>(b));
            QString text;
            try {
                text = c.query(read, {byte}).value(0, 0).toString();
            } catch (const DatabaseError&) {
                continue;
            }
            try {
                c.execute(write, {text});
                EXPECT_EQ(c.query(stored).value(0, 0).toByteArray(), byte) << set << " " << b;
            } catch (const DatabaseError& e) {
                EXPECT_TRUE(e.message().contains("não comporta"))
                    << set << " " << b << ": " << e.message().toStdString();
            }
        }
    }
}

// Another attachment ends this one, as a server stop or a network failure
// would: the failing call says so, and the next one connects again.
TEST(Connection, ALostAttachmentClosesAndTheNextUseReconnects) {
    AccountingDatabase db;
    Connection& c = db.connection();
    const qint64 id = c.query("SELECT CURRENT_CONNECTION FROM RDB$DATABASE").value(0, 0).toLongLong();
    int closed = 0;
    QObject::connect(&c, &Connection::disconnected, [&] { ++closed; });
    {
        Connection other;
        other.setParams(c.params());
        other.execute("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?", {id});
    }
    EXPECT_THROW(c.query("SELECT COUNT(*) FROM CADCLI"), DatabaseError);
    EXPECT_FALSE(c.isOpen());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(c.query("SELECT COUNT(*) FROM CADCLI").value(0, 0).toInt(), 0);
    EXPECT_NE(c.query("SELECT CURRENT_CONNECTION FROM RDB$DATABASE").value(0, 0).toLongLong(), id);
}

// Counted in memory, not timed: a refused call used to keep about a
// kilobyte of the client library's handles.
TEST(Connection, FailingCallsLeaveNoHandlesBehind) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine: the data size tells nothing here";
#endif
    AccountingDatabase db;
    Connection& c = db.connection();
    const auto failMany = [&](int times) {
        for (int i = 0; i < times; ++i)
            EXPECT_THROW(c.query("SELECT COUNT(*) FROM CADCLI WHERE EMPRESA = ?", {QVariant(QStringList{"x"})}),
                         DatabaseError);
    };
    failMany(300);
    const qint64 before = dataSize();
    failMany(3000);
    const qint64 after = dataSize();
    EXPECT_LT(after - before, 1024 * 1024) << (after - before);
}

// Counted in memory as above: a failed open kept the client library's
// provider.
TEST(Connection, FailedOpensLeaveNoHandlesBehind) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine: the data size tells nothing here";
#endif
    Connection missing;
    ConnectionParams p = vrx::test::FixtureDatabases::login();
    p.database = "/nonexistent/folder/ZENT2017.FDB";
    missing.setParams(p);
    const auto failMany = [&](int times) {
        for (int i = 0; i < times; ++i) EXPECT_THROW(missing.open(), DatabaseError);
    };
    failMany(300);
    const qint64 before = dataSize();
    failMany(10000);
    const qint64 after = dataSize();
    EXPECT_LT(after - before, 256 * 1024) << (after - before);
}

namespace {

// Rows as they reach a receiver, with the thread each one reached.
struct Received : RowReceiver {
    void columns(const QVector<SqlColumn>&) override {}
    void row(QVariantList&& values) override {
        numbers << values.value(0).toInt();
        threads.insert(std::this_thread::get_id());
    }
    QList<int> numbers;
    std::set<std::thread::id> threads;
};

// A statement that only ends after a minute or two, far beyond the waits
// the tests allow it; its end counts in the sequence G_FIM, which no
// rollback takes back.
const char* const kLongStatement =
    "EXECUTE BLOCK RETURNS (N INTEGER) AS DECLARE I BIGINT = 0; BEGIN"
    " WHILE (I < 1000000000) DO I = I + 1; N = GEN_ID(G_FIM, 1); SUSPEND; END";

struct Enough {};

}  // namespace

// The handler runs while the statement holds the calling thread; its
// exception stops the statement, which would otherwise run on, and leaves
// the connection ready, a further cancel included.
TEST(Connection, WaitHandlerRunsDuringALongStatementAndItsExceptionCancelsIt) {
    AccountingDatabase db;
    Connection& c = db.connection();
    c.execute("CREATE SEQUENCE G_FIM");
    for (int turn = 1; turn <= 2; ++turn) {
        SCOPED_TRACE(turn);
        int calls = 0;
        c.setWaitHandler([&] {
            if (++calls == 3) throw Enough();
        });
        Received received;
        EXPECT_THROW(c.query(kLongStatement, QVariantList(), received), Enough);
        EXPECT_EQ(calls, 3);
        EXPECT_TRUE(received.numbers.isEmpty());
        c.setWaitHandler({});
        EXPECT_EQ(c.query("SELECT GEN_ID(G_FIM, 0) FROM RDB$DATABASE").value(0, 0).toInt(), 0);
    }
    Connection other;
    other.setParams(c.params());
    EXPECT_EQ(other
                  .query("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND MON$ATTACHMENT_ID <> "
                         "CURRENT_CONNECTION")
                  .value(0, 0)
                  .toInt(),
              0);
}

// Statements each shorter than the handler's interval, one after another
// for many intervals: the handler still runs between them.
TEST(Connection, WaitHandlerRunsAcrossShortStatements) {
    AccountingDatabase db;
    Connection& c = db.connection();
    int calls = 0;
    c.setWaitHandler([&] { ++calls; });
    QElapsedTimer spent;
    spent.start();
    while (spent.elapsed() < 500) c.query("SELECT 1 FROM RDB$DATABASE");
    c.setWaitHandler({});
    EXPECT_GT(calls, 0);
}

// With a handler the statement runs on another thread: its rows still
// come in order to the calling thread, its changes count, and its errors
// arrive as ever.
TEST(Connection, StatementsBesideAWaitHandlerAnswerAsWithout) {
    AccountingDatabase db;
    Connection& c = db.connection();
    c.setWaitHandler([] {});
    Received received;
    c.query("EXECUTE BLOCK RETURNS (N INTEGER) AS BEGIN N = 1; WHILE (N <= 5000) DO BEGIN SUSPEND; N = N + 1; END END",
            QVariantList(), received);
    QList<int> expected(5000);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(received.numbers, expected);
    EXPECT_EQ(received.threads, std::set{std::this_thread::get_id()});
    c.execute("INSERT INTO CONFIG_ZENT (MODULO, PARAMETRO) VALUES ('A', 'B')");
    EXPECT_EQ(c.execute("UPDATE CONFIG_ZENT SET PARAMETRO = 'C'"), 1);
    try {
        c.execute("INSERT INTO CONFIG_ZENT (MODULO, PARAMETRO) VALUES ('A', 'C')");
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.hasCode(335544665)) << e.what();
    }
}

// Rows that all wait for the calling thread at once (here the statement
// has fetched its last row before the first is handed over) still reach it
// a batch at a time, the handler running between batches once it is due
// (every twentieth of a second): no batch holds the screen's events back
// behind the next.
TEST(Connection, TheWaitHandlerRunsBetweenBatchesOfRowsThatWaitTogether) {
    AccountingDatabase db;
    Connection& c = db.connection();
    c.execute("CREATE SEQUENCE G_FIM");
    Connection other;
    other.setParams(c.params());
    const auto fetchedAll = [&] { return other.query("SELECT GEN_ID(G_FIM, 0) FROM RDB$DATABASE").value(0, 0) == 1; };
    constexpr auto kHandlerInterval = std::chrono::milliseconds(50);
    constexpr int kBatch = 512;  // the rows the connection hands over at a time
    int calls = 0;
    QElapsedTimer sinceCall;
    sinceCall.start();
    c.setWaitHandler([&] {
        ++calls;
        sinceCall.restart();
    });
    // The handler calls seen by each row; a batch's last row waits until
    // every row was fetched and the handler is due again.
    struct Receiver : RowReceiver {
        std::function<void()> waitForTheRest;
        const int& calls;
        QList<int> callsAtRow;
        explicit Receiver(const int& c) : calls(c) {}
        void columns(const QVector<SqlColumn>&) override { waitForTheRest(); }
        void row(QVariantList&&) override {
            callsAtRow << calls;
            if (callsAtRow.size() % kBatch == 0) waitForTheRest();
        }
    } receiver(calls);
    receiver.waitForTheRest = [&] {
        while (!fetchedAll() || sinceCall.elapsed() < kHandlerInterval.count()) std::this_thread::yield();
    };
    c.query(
        "EXECUTE BLOCK RETURNS (N INTEGER) AS BEGIN N = 1; WHILE (N <= 1500) DO BEGIN SUSPEND; N = N + 1; END"
        " N = GEN_ID(G_FIM, 1); END",
        QVariantList(), receiver);
    c.setWaitHandler({});
    ASSERT_EQ(receiver.callsAtRow.size(), 1500);
    for (const int first : {kBatch, 2 * kBatch}) {
        SCOPED_TRACE(first);
        EXPECT_GT(receiver.callsAtRow[first], receiver.callsAtRow[first - 1]);
    }
}

// Prepared once, run with other values at every turn: in the shared
// transaction, a refused row leaving the statement ready for the next, and
// prepared again once a lost attachment has been replaced; the same beside
// a wait handler.
TEST(Connection, PreparedStatementRunsAgainWithOtherValues) {
    for (const bool handler : {false, true}) {
        SCOPED_TRACE(handler);
        AccountingDatabase db;
        Connection& c = db.connection();
        if (handler) c.setWaitHandler([] {});
        const auto count = [&] { return c.query("SELECT COUNT(*) FROM CONFIG_ZENT").value(0, 0).toInt(); };
        PreparedStatement insert(c, "INSERT INTO CONFIG_ZENT (MODULO, PARAMETRO, VALOR) VALUES ('A', ?, ?)");
        {
            TransactionScope scope(c);
            EXPECT_EQ(insert.execute({"B", "um"}), 1);
            EXPECT_THROW(insert.execute({"B", "outro"}), DatabaseError);
            EXPECT_EQ(insert.execute({"C", "dois"}), 1);
            EXPECT_EQ(count(), 2);
        }
        EXPECT_EQ(count(), 0);  // the scope rolled both back

        const qint64 id = c.query("SELECT CURRENT_CONNECTION FROM RDB$DATABASE").value(0, 0).toLongLong();
        {
            Connection other;
            other.setParams(c.params());
            other.execute("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?", {id});
        }
        EXPECT_THROW(insert.execute({"D", "perdido"}), DatabaseError);
        EXPECT_EQ(insert.execute({"E", "tres"}), 1);
        EXPECT_EQ(c.query("SELECT VALOR FROM CONFIG_ZENT").value(0, 0).toString(), "tres");
        c.setWaitHandler({});
    }
}

// A close asked while the helper thread runs a statement (a screen's event
// during the wait) waits for that statement's end: the attachment is never
// freed under it.
TEST(Connection, CloseDuringAStatementOnTheHelperThreadWaitsForItsEnd) {
    AccountingDatabase db;
    Connection& c = db.connection();
    c.execute("CREATE SEQUENCE G_FIM");
    int closed = 0;
    QObject::connect(&c, &Connection::disconnected, [&] { ++closed; });
    int calls = 0;
    bool openDuringStatement = false;
    c.setWaitHandler([&] {
        if (++calls == 2) {
            c.close();
            openDuringStatement = c.isOpen();
        }
        if (calls == 4) throw Enough();
    });
    Received received;
    EXPECT_THROW(c.query(kLongStatement, QVariantList(), received), Enough);
    EXPECT_TRUE(openDuringStatement);
    EXPECT_FALSE(c.isOpen());
    EXPECT_EQ(closed, 1);
    c.setWaitHandler({});
    EXPECT_EQ(c.query("SELECT GEN_ID(G_FIM, 0) FROM RDB$DATABASE").value(0, 0).toInt(), 0);
}

// A transaction's end runs beside the wait handler as statements do, so a
// slow commit or rollback does not hold the screen; what the handler throws
// meanwhile does not stop an end half done, nor leave the call.
TEST(Connection, CommitsAndRollbacksLetTheWaitHandlerRun) {
    const struct {
        const char* event;
        void (TransactionScope::*end)();
        int rowsAfter;
    } cases[] = {{"COMMIT", &TransactionScope::commit, 1}, {"ROLLBACK", &TransactionScope::rollback, 0}};
    for (const auto& caso : cases) {
        SCOPED_TRACE(caso.event);
        AccountingDatabase db;
        Connection& c = db.connection();
        // An end that takes a while: a loop in the trigger of that event.
        c.execute(QString("CREATE TRIGGER T_FIM ON TRANSACTION %1 AS DECLARE I INTEGER = 0; BEGIN"
                          " WHILE (I < 5000000) DO I = I + 1; END")
                      .arg(caso.event));
        int calls = 0;
        {
            TransactionScope scope(c);
            c.execute("INSERT INTO CONFIG_ZENT (MODULO, PARAMETRO) VALUES ('A', 'B')");
            c.setWaitHandler([&] {
                ++calls;
                throw Enough();
            });
            EXPECT_NO_THROW((scope.*caso.end)());
            c.setWaitHandler({});
        }
        EXPECT_GT(calls, 0);
        EXPECT_EQ(c.query("SELECT COUNT(*) FROM CONFIG_ZENT").value(0, 0).toInt(), caso.rowsAfter);
    }
}

// A start that waits for a table another attachment keeps runs beside the
// wait handler as statements do, so that the screen keeps its events: it
// ends with the lock time-out when the keeper never lets go, starts once
// the keeper commits, and stops at once when the handler throws (the
// user's "Cancelar"), leaving no transaction and no cancel behind.
TEST(Connection, AStartWaitingForAKeptTableLetsTheWaitHandlerRun) {
    enum class AtThirdCall { Nothing, KeeperCommits, Throw };
    enum class Outcome { Started, TimedOut, Stopped };
    const struct {
        const char* what;
        AtThirdCall atThirdCall;
        // The start's wait. The engine counts it in whole seconds of the
        // clock, so a wait of 1 may end at the next tick, well before a
        // second has gone by; 2 leaves at least one.
        int seconds;
        Outcome outcome;
    } cases[] = {
        {.what = "kept throughout", .atThirdCall = AtThirdCall::Nothing, .seconds = 2, .outcome = Outcome::TimedOut},
        {.what = "let go", .atThirdCall = AtThirdCall::KeeperCommits, .seconds = 10, .outcome = Outcome::Started},
        {.what = "handler stops", .atThirdCall = AtThirdCall::Throw, .seconds = 10, .outcome = Outcome::Stopped},
    };
    AccountingDatabase db;
    Connection& keeper = db.connection();
    for (const auto& caso : cases) {
        SCOPED_TRACE(caso.what);
        const TableReservation reservation{.tables = {"CONFIG_ZENT"}, .seconds = caso.seconds};
        TransactionScope keeps(keeper, reservation);
        Connection waiter;
        waiter.setParams(db.params());
        waiter.ensureOpen();
        int calls = 0;
        waiter.setWaitHandler([&] {
            if (++calls != 3) return;
            if (caso.atThirdCall == AtThirdCall::KeeperCommits) keeps.commit();
            if (caso.atThirdCall == AtThirdCall::Throw) throw Enough();
        });
        const Outcome outcome = [&] {
            try {
                waiter.startTransaction(reservation);
                return Outcome::Started;
            } catch (const Enough&) {
                return Outcome::Stopped;
            } catch (const DatabaseError& e) {
                EXPECT_TRUE(e.hasCode(isc_lock_timeout)) << e.what();
                return Outcome::TimedOut;
            }
        }();
        waiter.setWaitHandler({});
        EXPECT_EQ(outcome, caso.outcome);
        EXPECT_GE(calls, 3);
        EXPECT_EQ(waiter.inTransaction(), outcome == Outcome::Started);
        if (waiter.inTransaction()) waiter.commit();
        keeps.commit();
        TransactionScope now(waiter, reservation);
        waiter.execute("INSERT INTO CONFIG_ZENT (MODULO, PARAMETRO) VALUES (?, 'B')", {caso.what});
        now.commit();
    }
    EXPECT_EQ(keeper.query("SELECT COUNT(*) FROM CONFIG_ZENT").value(0, 0).toInt(), 3);
}

// A server that stops answering while the user stops a read, a commit, a
// rollback or a connect, or while a read ahead's connection detaches: the
// screen keeps its events and, after a few seconds, the wait is given up
// (the attachment lost, the read ahead's own only when it detaches); with
// the server back, the next use connects again.
TEST(Connection, AWaitOnAServerThatStopsAnsweringIsGivenUpWhileEventsGoOn) {
    FirebirdServer server;
    if (!server.start()) GTEST_SKIP() << "no Firebird server: " << server.failure().toStdString();
    const ConnectionParams params = server.params("PARADO.FDB");
    Connection::createDatabase(params);
    Connection c;
    c.setParams(params);
    c.execute("CREATE SEQUENCE G_FIM");
    // An end that takes a while when its transaction asks for it.
    for (const char* event : {"COMMIT", "ROLLBACK"})
        c.execute(QString("CREATE TRIGGER T_%1 ON TRANSACTION %1 AS DECLARE I INTEGER = 0; BEGIN"
                          " IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'LENTO') = '1') THEN"
                          " WHILE (I < 20000000) DO I = I + 1; END")
                      .arg(event));
    const auto slowEnd = [&] {
        c.startTransaction();
        c.query("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'LENTO', '1') FROM RDB$DATABASE");
    };
    bool stopped = false;
    const auto stop = [&] {
        if (!std::exchange(stopped, true)) server.stopAnswering();
    };
    std::unique_ptr<ReadAhead> ahead;
    const struct {
        const char* what;
        std::function<void()> before;
        std::function<void()> wait;
        bool lost;
    } cases[] = {
        {"statement", [] {}, [&] { c.query(kLongStatement); }, true},
        {"read ahead", [] {}, [&] { ReadAhead(c, kLongStatement).take(); }, true},
        {"commit", slowEnd, [&] { c.commit(); }, true},
        {"rollback", slowEnd, [&] { c.rollback(); }, true},
        {"connect",
         [&] {
             c.close();
             stop();
         },
         [&] { c.open(); }, true},
        {"read ahead's detach",
         [&] {
             ahead = std::make_unique<ReadAhead>(c, "SELECT 1 FROM RDB$DATABASE");
             ahead->take();
             stop();
         },
         [&] { ahead.reset(); }, false},
    };
    for (const auto& caso : cases) {
        SCOPED_TRACE(caso.what);
        c.ensureOpen();
        stopped = false;
        caso.before();
        int afterStop = 0;
        c.setWaitHandler([&] {
            stop();
            ++afterStop;
            throw Enough();  // as the run's handler does once "Cancelar" was pressed
        });
        if (caso.lost)
            EXPECT_THROW(caso.wait(), ConnectionLost);
        else
            EXPECT_NO_THROW(caso.wait());
        EXPECT_GT(afterStop, 2);
        server.answerAgain();
        c.setWaitHandler({});
        EXPECT_EQ(c.query("SELECT GEN_ID(G_FIM, 0) FROM RDB$DATABASE").value(0, 0).toInt(), 0);
    }
}
