/*
 * Runs ClientDataSet's pending changes against a database and checks both sides: what the tables
 * hold afterwards and what the dataset still counts as pending. The usual path is open, edit or
 * append, post, then applyUpdates, whose result is the number of rows that failed. Failures come
 * from a check constraint that refuses the name RECUSADO or from rows that have gone, and reach
 * the update error callback. Tests that start a transaction themselves check that apply leaves it
 * open for them to end.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>

#include "platform/ClientDataSet.h"
#include "platform/Connection.h"
#include "platform/DataErrors.h"
#include "platform/DatabaseError.h"
#include "platform/Decimal.h"
#include "tests/support/FixtureDatabases.h"

using namespace vrx;
using vrx::test::AccountingDatabase;

namespace {

// An agent registry like the module's: the database assigns CODIGO on an
// insert of 0, and a check refuses one name so that a row can fail.
// ALTERACOES counts the UPDATEs that reach each row.
void createRegistry(Connection& c) {
    c.execute("CREATE GENERATOR GEN_T_AGENTE");
    c.execute(
        "CREATE TABLE T_AGENTE (CODIGO INTEGER NOT NULL PRIMARY KEY, CPF VARCHAR(15), NOME VARCHAR(60) NOT NULL,"
        " DATA DATE, VALOR NUMERIC(15,2), OBS BLOB SUB_TYPE TEXT, ALTERACOES INTEGER DEFAULT 0,"
        " CONSTRAINT CK_T_AGENTE_NOME CHECK (NOME <> 'RECUSADO'))");
    // A given code other than 0 is kept, which lets insertAgent choose its keys; 0 or NULL takes
    // the next generator value. The dataset can't know that value until the insert has run.
    c.execute(
        "CREATE TRIGGER T_AGENTE_BI FOR T_AGENTE BEFORE INSERT AS BEGIN"
        " IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN NEW.CODIGO = GEN_ID(GEN_T_AGENTE, 1); END");
    // The count builds on the OLD value, so whatever an UPDATE itself writes to ALTERACOES is
    // overridden, and a NULL counts as 0.
    c.execute(
        "CREATE TRIGGER T_AGENTE_BU FOR T_AGENTE BEFORE UPDATE AS BEGIN"
        " NEW.ALTERACOES = COALESCE(OLD.ALTERACOES, 0) + 1; END");
    // T_TERMO has no insert trigger, so its rows must be given their code. CODIGO_AG points at an
    // agent without a foreign key, so a test can set it to 8 when no agent 8 exists.
    c.execute(
        "CREATE TABLE T_TERMO (CODIGO INTEGER NOT NULL PRIMARY KEY, CODIGO_AG INTEGER, UNIDADE VARCHAR(10),"
        " ALTERACOES INTEGER DEFAULT 0)");
    c.execute(
        "CREATE TRIGGER T_TERMO_BU FOR T_TERMO BEFORE UPDATE AS BEGIN"
        " NEW.ALTERACOES = COALESCE(OLD.ALTERACOES, 0) + 1; END");
}

// Writes past the dataset, so the row is in the table but in no dataset until the next open or
// refresh.
void insertAgent(Connection& c, int codigo, const QString& nome) {
    c.execute("INSERT INTO T_AGENTE (CODIGO, NOME) VALUES (?, ?)", {codigo, nome});
}

// table is pasted into the SQL as it stands, so it must be a plain table name.
int count(Connection& c, const QString& table) { return c.query("SELECT COUNT(*) FROM " + table).value(0, 0).toInt(); }

// Members are built in this order and destroyed in reverse: db first, then the reference c into
// it, then ds, so the database outlives the dataset that uses its connection.
struct Registry {
    AccountingDatabase db;
    Connection& c = db.connection();
    ClientDataSet ds{"cdsAGENTE"};
    QList<QString> failures;

    Registry() {
        createRegistry(c);
        ds.setConnection(&c);
        ds.setCommandText("SELECT * FROM T_AGENTE AG WHERE CODIGO = :CODIGO OR :TODOS = 1 ORDER BY CODIGO");
        ds.setOnUpdateError([this](ClientDataSet&, const DatabaseError& e, UpdateKind) { failures << e.message(); });
    }
    void open(int codigo, bool todos = false) {
        ds.close();
        ds.setParam("CODIGO", codigo);
        ds.setParam("TODOS", todos ? 1 : 0);
        ds.open();
    }
    void appendAgent(const QString& nome) {
        ds.append();
        ds.fieldByName("CODIGO").setValue(0);
        ds.fieldByName("NOME").setValue(nome);
        ds.post();
    }
};

}  // namespace

TEST(ApplyUpdates, InsertEditAndDeleteByKey) {
    Registry r;
    r.open(0);  // code 0: the empty set a new agent starts from
    ASSERT_TRUE(r.ds.isEmpty());
    r.ds.append();
    r.ds.fieldByName("CODIGO").setValue(0);
    r.ds.fieldByName("NOME").setValue("José Conceição");
    r.ds.fieldByName("VALOR").setValue("1234,56");
    r.ds.fieldByName("DATA").setValue(QDate(2017, 1, 2));
    r.ds.fieldByName("OBS").setValue("linha 1\r\nlinha 2");
    r.ds.post();
    // -1 sets no limit on failures; 0 as the result means no row failed.
    EXPECT_EQ(r.ds.applyUpdates(-1), 0);
    const int codigo = r.ds.fieldByName("CODIGO").asInteger();
    EXPECT_GT(codigo, 0);  // the key the database gave comes back into the row
    EXPECT_EQ(r.ds.changeCount(), 0);
    // With no transaction of the caller's, apply must not leave one of its own open.
    EXPECT_FALSE(r.c.inTransaction());

    r.open(codigo);
    ASSERT_EQ(r.ds.recordCount(), 1);
    EXPECT_EQ(r.ds.fieldByName("NOME").asString(), "José Conceição");
    EXPECT_EQ(r.ds.fieldByName("VALOR").asDecimal(), Decimal::parse("1234.56"));
    EXPECT_EQ(r.ds.fieldByName("OBS").asString(), "linha 1\r\nlinha 2");
    r.ds.edit();
    r.ds.fieldByName("CPF").setValue("123.456.789-09");
    r.ds.post();
    EXPECT_EQ(r.ds.applyUpdates(-1), 0);
    EXPECT_EQ(r.c.query("SELECT CPF FROM T_AGENTE WHERE CODIGO = ?", {codigo}).value(0, 0).toString(),
              "123.456.789-09");

    r.ds.deleteRecord();
    EXPECT_EQ(r.ds.applyUpdates(-1), 0);
    EXPECT_EQ(count(r.c, "T_AGENTE"), 0);
    EXPECT_TRUE(r.failures.isEmpty()) << r.failures.join("; ").toStdString();
}

TEST(ApplyUpdates, OneBadRowFailsAloneAndTheCallersRollbackUndoesTheRest) {
    Registry r;
    r.open(0);
    r.appendAgent("Ana");
    r.appendAgent("RECUSADO");
    r.appendAgent("Bia");
    // The check refuses the second of three rows; without a limit the third is still tried, so the
    // result is 1 and two rows stay.
    EXPECT_EQ(r.ds.applyUpdates(-1), 1);
    ASSERT_EQ(r.failures.size(), 1);
    EXPECT_TRUE(r.failures[0].contains("CK_T_AGENTE_NOME")) << r.failures[0].toStdString();
    EXPECT_EQ(count(r.c, "T_AGENTE"), 2);  // the good rows were committed
    EXPECT_EQ(r.ds.changeCount(), 1);      // the refused row stays pending

    // Inside the caller's transaction the writes are the caller's to undo.
    r.ds.cancelUpdates();
    // The cancel has dropped the refused row, so the next apply has two rows to try and again
    // counts one failure.
    r.appendAgent("Caio");
    r.appendAgent("RECUSADO");
    r.c.startTransaction();
    EXPECT_EQ(r.ds.applyUpdates(-1), 1);
    // apply must neither commit nor roll back a transaction it did not start.
    EXPECT_TRUE(r.c.inTransaction());
    r.c.rollback();
    // Caio is gone with the rollback; the 2 are Ana and Bia, committed earlier.
    EXPECT_EQ(count(r.c, "T_AGENTE"), 2);
}

TEST(ApplyUpdates, ATypedTextTheDatabaseCannotHoldIsRefusedNamingTheField) {
    Registry r;
    r.open(0);
    r.ds.append();
    // The inner try compares the message and throws again, so that EXPECT_THROW still sees the
    // exception. The message lists the offending characters alone, ✓ and 日, without the space
    // between them.
    EXPECT_THROW(
        {
            try {
                r.ds.fieldByName("NOME").setValue("Obra ✓ 日");
            } catch (const DataSetError& e) {
                EXPECT_STREQ(e.what(), "O campo \"NOME\" contém caracteres que o banco de dados não comporta: ✓日");
                throw;
            }
        },
        DataSetError);
    // The refused text never entered the row: the field is as append left it.
    EXPECT_TRUE(r.ds.fieldByName("NOME").isNull());
    r.ds.fieldByName("NOME").setValue("Ação – € “ok”");
    EXPECT_EQ(r.ds.fieldByName("NOME").asString(), "Ação – € “ok”");
}

// In its own transaction or in the caller's: the rows are either written
// and merged, or neither.
TEST(ApplyUpdates, PastTheErrorLimitNothingIsWrittenNorMerged) {
    for (const bool callers : {false, true}) {
        Registry r;
        r.open(0);
        r.appendAgent("Ana");
        r.appendAgent("RECUSADO");
        r.appendAgent("Bia");
        if (callers) r.c.startTransaction();
        // With a limit of 0 the first failure is already too many, so the inserts of Ana and Bia
        // are not kept either.
        EXPECT_EQ(r.ds.applyUpdates(0), 1);
        EXPECT_EQ(count(r.c, "T_AGENTE"), 0) << callers;
        EXPECT_EQ(r.ds.changeCount(), 3);
        EXPECT_EQ(r.c.inTransaction(), callers);
        EXPECT_EQ(r.ds.fieldByName("CODIGO").asInteger(), 0);  // no key from a rolled-back insert
        if (callers) r.c.commit();
        EXPECT_EQ(count(r.c, "T_AGENTE"), 0) << callers;
    }
}

TEST(ApplyUpdates, AllOrNothingWritesAndMergesEveryRowWhenNoneFails) {
    Registry r;
    r.open(0);
    r.appendAgent("Ana");
    r.appendAgent("Bia");
    EXPECT_EQ(r.ds.applyUpdatesAllOrNothing(), 0);
    EXPECT_EQ(r.ds.changeCount(), 0);
    EXPECT_EQ(count(r.c, "T_AGENTE"), 2);
}

TEST(ApplyUpdates, OnlyChangedColumnsOfTheTableAreWritten) {
    Registry r;
    insertAgent(r.c, 7, "Ana");
    r.c.execute("INSERT INTO T_TERMO (CODIGO, CODIGO_AG, UNIDADE) VALUES (1, 7, '01001')");
    ClientDataSet termo("cdsGESTOR");
    termo.setConnection(&r.c);
    termo.setCommandText(
        "SELECT G.CODIGO, G.CODIGO_AG, G.UNIDADE, A.NOME, UPPER(A.NOME) AS NOME_UNIDADE, A.CODIGO"
        " FROM T_TERMO G LEFT JOIN T_AGENTE A ON A.CODIGO = G.CODIGO_AG");
    termo.open();
    EXPECT_EQ(termo.updateTable(), "T_TERMO");
    EXPECT_EQ(termo.fieldByName("CODIGO_1").asInteger(), 7);  // a repeated column name gets a suffix
    // Read from the table on each call, so it shows how many UPDATEs have reached the row so far.
    const auto changes = [&] { return r.c.query("SELECT ALTERACOES FROM T_TERMO").value(0, 0).toInt(); };

    termo.edit();
    termo.fieldByName("UNIDADE").setValue("01001");  // same value
    termo.post();
    termo.edit();
    termo.fieldByName("NOME").setValue("Outra");  // a joined column is shown, never written
    termo.fieldByName("NOME_UNIDADE").setValue("X");
    termo.fieldByName("CODIGO_1").setValue(70);
    termo.post();
    EXPECT_EQ(termo.applyUpdates(-1), 0);
    // Neither post changed a column of T_TERMO, so no UPDATE was sent and the trigger's count is
    // still 0.
    EXPECT_EQ(changes(), 0);
    EXPECT_EQ(r.c.query("SELECT NOME FROM T_AGENTE WHERE CODIGO = 7").value(0, 0).toString(), "Ana");

    // Someone else changes the agent; our edit of the unit leaves that alone.
    r.c.execute("UPDATE T_TERMO SET CODIGO_AG = 8");
    termo.edit();
    termo.fieldByName("UNIDADE").setValue("02001");
    termo.post();
    EXPECT_EQ(termo.applyUpdates(-1), 0);
    const SqlResult row = r.c.query("SELECT CODIGO_AG, UNIDADE, ALTERACOES FROM T_TERMO");
    // The dataset still held 7 when it was applied; an UPDATE of all columns would have put that
    // back over the 8.
    EXPECT_EQ(row.value(0, "CODIGO_AG").toInt(), 8);
    EXPECT_EQ(row.value(0, "UNIDADE").toString(), "02001");
    // One for the direct UPDATE above, one for the apply.
    EXPECT_EQ(row.value(0, "ALTERACOES").toInt(), 2);
}

// Every row is tried and reported; one failure takes back the others, in
// the caller's transaction too, where merging them would lose them on the
// caller's rollback.
TEST(ApplyUpdates, AllOrNothingReportsEveryFailureAndKeepsEveryChangePending) {
    for (const bool callers : {false, true}) {
        Registry r;
        insertAgent(r.c, 1, "Ana");
        r.open(0, true);
        r.ds.edit();
        r.ds.fieldByName("NOME").setValue("Ana Maria");
        r.ds.post();
        r.appendAgent("RECUSADO");
        r.appendAgent("Bia");
        r.appendAgent("RECUSADO");
        QStringList refused;
        // Replaces the callback set in Registry. It reads NOME from the dataset, which must stand
        // on the failed row while the callback runs.
        r.ds.setOnUpdateError(
            [&](ClientDataSet& ds, const DatabaseError&, UpdateKind) { refused << ds.fieldByName("NOME").asString(); });
        // Moves to Ana's row, whose name is not RECUSADO, so a callback that saw the current row
        // instead would show up.
        r.ds.first();
        if (callers) r.c.startTransaction();
        EXPECT_EQ(r.ds.applyUpdatesAllOrNothing(), 2);
        EXPECT_EQ(refused, QStringList({"RECUSADO", "RECUSADO"}));  // the failed rows, not the current one
        EXPECT_EQ(r.ds.changeCount(), 4) << callers;
        EXPECT_EQ(r.c.inTransaction(), callers);
        if (callers) r.c.commit();
        // The one row is the Ana inserted before the dataset was opened, under her old name.
        EXPECT_EQ(count(r.c, "T_AGENTE"), 1) << callers;
        EXPECT_EQ(r.c.query("SELECT NOME FROM T_AGENTE").value(0, 0).toString(), "Ana") << callers;
    }
}

TEST(ApplyUpdates, ARowGoneFromTheDatabaseIsAFailureNotASuccess) {
    Registry r;
    insertAgent(r.c, 1, "Ana");
    insertAgent(r.c, 2, "Bia");
    r.open(0, true);
    r.c.execute("DELETE FROM T_AGENTE");
    r.ds.first();
    r.ds.edit();
    r.ds.fieldByName("NOME").setValue("Ana Maria");
    r.ds.post();
    r.ds.next();
    r.ds.deleteRecord();
    // One UPDATE and one DELETE, and neither finds its row: each is a failure, whereas the bare
    // SQL would succeed with no rows touched.
    EXPECT_EQ(r.ds.applyUpdates(-1), 2);
    EXPECT_EQ(r.failures, (QList<QString>{"Record/Key deleted", "Record/Key deleted"}));
    EXPECT_EQ(r.ds.changeCount(), 2);
    EXPECT_EQ(count(r.c, "T_AGENTE"), 0);
}

TEST(ApplyUpdates, CompositeKeysComeFromThePrimaryKeyAndLocateByTheOriginalValues) {
    AccountingDatabase db;
    Connection& c = db.connection();
    c.execute(
        "CREATE TABLE T_UNIDADE (PODER CHAR(2) NOT NULL, ORGAO CHAR(3) NOT NULL, UNIDADE CHAR(2) NOT NULL,"
        " CODAUDESP INTEGER, CONSTRAINT PK_T_UNIDADE PRIMARY KEY (PODER, ORGAO, UNIDADE))");
    // Four rows: 001/01, 001/02, 002/01 and 002/02.
    for (const char* orgao : {"001", "002"})
        for (const char* unidade : {"01", "02"})
            c.execute("INSERT INTO T_UNIDADE VALUES ('01', ?, ?, NULL)", {orgao, unidade});
    ClientDataSet ds("cdsUnidade");
    ds.setConnection(&c);
    ds.setCommandText("SELECT * FROM T_UNIDADE ORDER BY PODER, ORGAO, UNIDADE");
    ds.open();
    // ORGAO alone or UNIDADE alone matches two rows; the pair picks one.
    ASSERT_TRUE(ds.locate("ORGAO;UNIDADE", {"002", "01"}));
    ds.edit();
    ds.fieldByName("CODAUDESP").setValue(41);
    ds.fieldByName("UNIDADE").setValue("09");  // a changed key still finds its row by the old one
    ds.post();
    EXPECT_EQ(ds.applyUpdates(-1), 0);
    const SqlResult rows = c.query("SELECT ORGAO, UNIDADE FROM T_UNIDADE WHERE CODAUDESP = 41");
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.value(0, "ORGAO").toString(), "002");
    EXPECT_EQ(rows.value(0, "UNIDADE").toString(), "09");
    // A search that left out a key column would have changed more than one row; the other three
    // keep their NULL.
    EXPECT_EQ(c.query("SELECT COUNT(*) FROM T_UNIDADE WHERE CODAUDESP IS NULL").value(0, 0).toInt(), 3);
}

TEST(ApplyUpdates, ReopeningRefreshingAndDisconnecting) {
    Registry r;
    insertAgent(r.c, 1, "Ana");
    insertAgent(r.c, 2, "Bia");
    r.open(1);
    EXPECT_EQ(r.ds.fieldByName("NOME").asString(), "Ana");
    r.open(2);  // the same query with another value, always bound
    EXPECT_EQ(r.ds.fieldByName("NOME").asString(), "Bia");

    r.ds.edit();
    r.ds.fieldByName("NOME").setValue("Bianca");
    r.ds.post();
    EXPECT_THROW(r.ds.refresh(), DataSetError);  // pending changes would be lost
    r.ds.cancelUpdates();
    // cancelUpdates above leaves nothing pending, so refresh is allowed again and brings in the
    // change made behind the dataset.
    r.c.execute("UPDATE T_AGENTE SET NOME = 'Beatriz' WHERE CODIGO = 2");
    r.ds.refresh();
    EXPECT_EQ(r.ds.fieldByName("NOME").asString(), "Beatriz");

    r.c.close();  // disconnecting closes every dataset open on it
    EXPECT_FALSE(r.ds.active());
    r.ds.open();  // and the next open reconnects
    // The parameters survive the close: CODIGO is still 2, so one row comes back.
    EXPECT_EQ(r.ds.recordCount(), 1);
}

TEST(ApplyUpdates, UnwritableDatasetsSayWhy) {
    Registry r;
    ClientDataSet memory("cdsMemoria");
    memory.addField("ID", FieldType::Integer);
    memory.createDataSet();
    memory.append();
    memory.post();
    EXPECT_THROW(memory.applyUpdates(-1), DataSetError);  // no provider behind it

    // A table without a key takes inserts; changing its rows needs a key.
    r.c.execute("CREATE TABLE T_SEMCHAVE (A INTEGER, B VARCHAR(10))");
    ClientDataSet keyless("cdsTEMP");
    keyless.setConnection(&r.c);
    keyless.setCommandText("SELECT * FROM T_SEMCHAVE");
    keyless.open();
    keyless.append();
    keyless.fieldByName("A").setValue(1);
    keyless.post();
    EXPECT_EQ(keyless.applyUpdates(-1), 0);
    EXPECT_EQ(count(r.c, "T_SEMCHAVE"), 1);
    keyless.edit();
    keyless.fieldByName("B").setValue("x");
    keyless.post();
    try {
        keyless.applyUpdates(-1);
        FAIL();
    } catch (const DataSetError& e) {
        EXPECT_EQ(e.message(), "cdsTEMP: Unable to find record. No key specified");
    }
    // The refused edit is still pending. With A named as key it can find its row, 1, and goes
    // through on the second apply.
    keyless.setKeyFields({"A"});
    EXPECT_EQ(keyless.applyUpdates(-1), 0);
    EXPECT_EQ(r.c.query("SELECT B FROM T_SEMCHAVE").value(0, 0).toString(), "x");

    ClientDataSet computed("cdsConta");
    computed.setConnection(&r.c);
    computed.setCommandText("SELECT COUNT(*) AS N FROM T_AGENTE");
    computed.open();
    // Editing and posting the count is allowed; the refusal comes at apply, as COUNT(*) belongs to
    // no table.
    computed.edit();
    computed.fieldByName("N").setValue(5);
    computed.post();
    try {
        computed.applyUpdates(-1);
        FAIL();
    } catch (const DataSetError& e) {
        EXPECT_EQ(e.message(), "cdsConta: Unable to find the table to update");
    }
}

// Columns of sets the engine converts, read over a connection without a
// character set as the program's: a typed text it would store otherwise than
// typed is refused naming the field, one it can hold is stored exactly.
TEST(ApplyUpdates, ATypedTextTheEngineWouldStoreChangedIsRefusedNamingTheField) {
    AccountingDatabase db;
    Connection c;
    // A second connection to the same database, alike but for its empty character set; the one
    // from db is left as it was.
    c.setParams(db.connection().params());
    c.params().charset.clear();
    c.execute(
        "CREATE TABLE T_LUGAR (CODIGO INTEGER NOT NULL PRIMARY KEY, GREGO VARCHAR(10) CHARACTER SET WIN1253,"
        " VIET VARCHAR(10) CHARACTER SET WIN1258)");
    // Passing through OCTETS puts the three bytes in as they are, with no conversion, so that even
    // an undefined byte gets stored.
    c.execute(
        "INSERT INTO T_LUGAR VALUES (1, CAST(CAST(? AS VARCHAR(10) CHARACTER SET OCTETS)"
        " AS VARCHAR(10) CHARACTER SET WIN1253), 'Hue')",
        {QByteArray("\xC1\x81\xC2")});  // 0x81 is undefined in WIN1253
    ClientDataSet ds{"cdsLUGAR"};
    ds.setConnection(&c);
    ds.setCommandText("SELECT * FROM T_LUGAR");
    ds.open();
    const QString nul(QChar(0));
    ASSERT_EQ(ds.fieldByName("GREGO").asString(), "Α" + nul + "Β");

    const struct {
        const char* field;
        QString typed;
        const char* refusal;  // null: stored as typed
    } cases[] = {
        {"GREGO", "Α" + nul + "Βx", "O campo \"GREGO\" contém caracteres que o banco de dados não comporta: �"},
        {"VIET", "Huê ™ “x”", "O campo \"VIET\" contém caracteres que o banco de dados não comporta: ™“”"},
        {"GREGO", "Αθήνα", nullptr},
        {"VIET", "Huê", nullptr},
    };
    // Each round posts and applies whether or not the text was taken: after a refusal the row is
    // unchanged and apply has nothing to fail on. The last two cases are taken, so their texts are
    // what ends up stored.
    for (const auto& k : cases) {
        ds.edit();
        const QString before = ds.fieldByName(k.field).asString();
        try {
            ds.fieldByName(k.field).setValue(k.typed);
            EXPECT_EQ(k.refusal, nullptr) << k.field << " took " << k.typed.toStdString();
        } catch (const DataSetError& e) {
            // A text expected to be taken has a null refusal, which no message equals, so an
            // unwanted exception fails here.
            EXPECT_STREQ(e.what(), k.refusal) << k.field;
            EXPECT_EQ(ds.fieldByName(k.field).asString(), before) << k.field;
        }
        ds.post();
        EXPECT_EQ(ds.applyUpdates(0), 0);
    }
    // Cast to OCTETS to see the stored bytes themselves, before any conversion to text.
    const SqlResult stored = c.query(
        "SELECT CAST(GREGO AS VARCHAR(10) CHARACTER SET OCTETS), CAST(VIET AS VARCHAR(10) CHARACTER SET OCTETS)"
        " FROM T_LUGAR");
    EXPECT_EQ(stored.value(0, 0).toByteArray(), QByteArray("\xC1\xE8\xDE\xED\xE1"));
    EXPECT_EQ(stored.value(0, 1).toByteArray(), QByteArray("Hu\xEA"));
}
