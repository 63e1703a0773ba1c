/*
 * Runs the database layer against a real Firebird server and checks that it behaves as it does on
 * the embedded engine. The first test sends the same rows through roundTrip() on both sides and
 * compares what comes back, down to the codes and text of an engine error. The second takes the
 * server away under an open connection and feeds the resulting errors to TfrmAppException, whose
 * reconnect handler must bring the connection back once the server runs again. Both tests are
 * skipped when no server can be started.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QTemporaryDir>
#include <functional>

#include "common/frmAppException.h"
#include "platform/Connection.h"
#include "platform/DatabaseError.h"
#include "platform/Decimal.h"
#include "platform/FieldValue.h"
#include "tests/support/DatabaseFailure.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/FixtureDatabases.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScriptedMessageService.h"

using namespace vrx;
using vrx::test::FirebirdServer;
using vrx::test::FixtureDatabases;
using vrx::test::raised;
using vrx::test::ScriptedMessageService;

namespace {

// A memo longer than one blob segment, in accented Portuguese.
QString longMemo() { return QString("Histórico de lançamento à conta única; ").repeated(1200); }

// Starts with the zero byte, so a blob handled as a C string would come back empty.
QByteArray everyByte() {
    QByteArray b;
    for (int i = 0; i < 256; ++i) b.append(static_cast<char>(i));
    return b;
}

// Values stand in the column order of LANCAMENTO, because the insert names no columns. Row 2 has
// an empty memo and an empty blob, row 3 nulls in everything but the key.
const QVariantList kRows[] = {
    {1, QVariant::fromValue(Decimal::parse("12345678901234.56")), QDate(1900, 1, 1),
     QDateTime(QDate(2100, 12, 31), QTime(23, 59, 59, 999)), "JOSÉ DA CONCEIÇÃO", longMemo(), everyByte()},
    {2, QVariant::fromValue(Decimal::parse("-0.01")), QDate(2017, 2, 28), QDateTime(QDate(2018, 11, 4), QTime(0, 30)),
     "ação", "", QByteArray()},
    {3, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
};

struct RoundTrip {
    SqlResult rows;
    DatabaseError duplicate{""};
};

// Creates a database at `params`, writes the rows above through bound
// parameters, reads them back and provokes an engine error.
RoundTrip roundTrip(const ConnectionParams& params) {
    Connection::createDatabase(params);
    Connection c;
    c.setParams(params);
    c.open();
    c.execute(
        "CREATE TABLE LANCAMENTO (ID INTEGER NOT NULL PRIMARY KEY, VALOR NUMERIC(18,2), DIA DATE, MOMENTO TIMESTAMP,"
        " NOME VARCHAR(40), HISTORICO BLOB SUB_TYPE TEXT, ANEXO BLOB SUB_TYPE BINARY)");
    for (const QVariantList& row : kRows) c.execute("INSERT INTO LANCAMENTO VALUES (?, ?, ?, ?, ?, ?, ?)", row);
    RoundTrip r;
    r.rows = c.query("SELECT * FROM LANCAMENTO ORDER BY ID");
    // ID 1 was written by the first row, so this breaks the primary key. The rows were read before
    // it.
    r.duplicate = raised([&] { c.execute("INSERT INTO LANCAMENTO (ID) VALUES (1)"); });
    c.dropDatabase();
    return r;
}

// The column loop and the failure text use `got.columns()`, so the result that carries column
// names must be passed as `got`. The ASSERT ends only this function, before a missing row could be
// read.
void expectSameRows(const SqlResult& got, const SqlResult& expected, const char* what) {
    ASSERT_EQ(got.rowCount(), expected.rowCount()) << what;
    for (int r = 0; r < got.rowCount(); ++r)
        for (int c = 0; c < got.columns().size(); ++c)
            EXPECT_TRUE(sameValue(got.value(r, c), expected.value(r, c)))
                << what << " row " << r << " column " << got.columns()[c].name.toStdString() << ": "
                << displayText(got.value(r, c)).left(60).toStdString();
}

}  // namespace

TEST(FirebirdServer, RoundTripsMatchTheEmbeddedEngine) {
    FirebirdServer server;
    if (!server.start()) GTEST_SKIP() << "no Firebird server: " << server.failure().toStdString();
    const RoundTrip remote = roundTrip(server.params("REMOTO.FDB"));

    QTemporaryDir dir;
    ConnectionParams embedded = FixtureDatabases::login();
    embedded.database = dir.filePath("LOCAL.FDB");
    const RoundTrip local = roundTrip(embedded);

    QVector<QVariantList> written;
    for (const QVariantList& row : kRows) written << row;
    // The written rows are wrapped without column names and can only be the expected side.
    expectSameRows(remote.rows, SqlResult({}, written), "server");
    expectSameRows(local.rows, remote.rows, "embedded");
    EXPECT_TRUE(remote.duplicate.hasCode(335544665)) << remote.duplicate.what();
    EXPECT_EQ(remote.duplicate.codes(), local.duplicate.codes());
    EXPECT_EQ(remote.duplicate.message(), local.duplicate.message());
}

TEST(FirebirdServer, KilledServerReportsTheFailureAndReconnects) {
    FirebirdServer server;
    if (!server.start()) GTEST_SKIP() << "no Firebird server: " << server.failure().toStdString();
    const ConnectionParams params = server.params("QUEDA.FDB");
    Connection::createDatabase(params);
    Connection c;
    c.setParams(params);
    c.execute("CREATE TABLE T (ID INTEGER)");
    c.execute("INSERT INTO T VALUES (7)");
    bool reconnected = false;
    // The flag is set last: when open() throws, it stays false, which tells a failed attempt from
    // a successful one.
    setReconnectHandler([&] {
        c.close();
        c.open();
        reconnected = true;
    });

    // The statement in flight loses its server: the engine's network error.
    server.kill();
    const DatabaseError lost = raised([&] { c.query("SELECT ID FROM T"); });
    EXPECT_TRUE(lost.hasCode(335544726)) << lost.what();
    EXPECT_EQ(lost.message(), "Error reading data from the connection.");
    ScriptedMessageService messages;
    TfrmAppException().AppException(lost);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown().first().text, "Erro Lendo dados da Conexão. Contate o Adminstrador da Rede");

    // Connecting while it is down: the connection-failure message, and a
    // reconnect that fails again adds nothing to it.
    const DatabaseError down = raised([&] {
        Connection again;
        again.setParams(params);
        again.open();
    });
    EXPECT_TRUE(down.message().toUpper().contains("UNABLE TO COMPLETE NETWORK REQUEST TO HOST")) << down.what();
    messages.clear();
    TfrmAppException().AppException(down);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown().first().text, "FALHA DE CONEXÃO. TENTE NOVAMENTE!!" + down.message());
    // The handler's open() threw while the server was down, so it never reached the flag, and the
    // message count above shows that its error added no second box.
    EXPECT_FALSE(reconnected);

    // Back up, the same message path reconnects and the data is there.
    ASSERT_TRUE(server.start()) << server.failure().toStdString();
    messages.clear();
    // The error raised during the outage is reused on purpose: its text alone starts the
    // reconnect, and this time the server answers.
    TfrmAppException().AppException(down);
    EXPECT_TRUE(reconnected);
    EXPECT_EQ(c.query("SELECT ID FROM T").value(0, 0), QVariant(7));
    // The handler holds references to this test's locals and must not outlive them.
    setReconnectHandler({});
}
