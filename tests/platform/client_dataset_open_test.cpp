/*
 * Checks that rows read by a query arrive in the dataset already in the form their fields keep,
 * with no later conversion. One table with columns of many types serves both tests, read first
 * over the fixture's own connection and then over one that talks UTF8.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "platform/ClientDataSet.h"
#include "platform/Connection.h"
#include "platform/FieldValue.h"
#include "tests/support/FixtureDatabases.h"

using namespace vrx;
using vrx::test::AccountingDatabase;

namespace {

void createEveryKind(Connection& c) {
    c.execute(
        "CREATE TABLE T_TIPOS (ID INTEGER NOT NULL PRIMARY KEY, P SMALLINT, G BIGINT, N NUMERIC(15,2),"
        " M NUMERIC(4,1), D DOUBLE PRECISION, F FLOAT, DIA DATE, HORA TIME, QUANDO TIMESTAMP, V VARCHAR(10),"
        " C CHAR(3), O VARCHAR(4) CHARACTER SET OCTETS, T BLOB SUB_TYPE TEXT, B BLOB SUB_TYPE 0, L BOOLEAN)");
    c.execute(
        "INSERT INTO T_TIPOS VALUES (1, 2, 3, 4.56, 7.8, 9.25, 10.5, '2017-01-31', '12:34:56.789',"
        " '2017-01-31 12:34:56.789', 'ação', 'é', 'ab', 'memo', 'bin', TRUE)");
    // Every column but ID is NULL here, which is why the checks on scale and time look at isValid
    // first.
    c.execute("INSERT INTO T_TIPOS (ID) VALUES (2)");
}

}  // namespace

// A dataset takes the rows it reads without converting them: each value
// must already be exactly what its field would make of it.
TEST(ClientDataSetOpen, EveryKindOfColumnArrivesAsItsFieldKeepsIt) {
    AccountingDatabase db;
    createEveryKind(db.connection());
    ClientDataSet ds("cdsTIPOS");
    ds.setConnection(&db.connection());
    ds.setCommandText("SELECT * FROM T_TIPOS ORDER BY ID");
    ds.open();
    ASSERT_EQ(ds.recordCount(), 2);
    for (; !ds.eof(); ds.next())
        for (int i = 0; i < ds.fieldCount(); ++i) {
            const Field& f = ds.field(i);
            const QVariant v = f.value();
            // Converting a value that is already in its field's form must change nothing; a
            // Numeric field gives its own scale, the others -1.
            const QVariant kept = toFieldType(v, f.type(), f.type() == FieldType::Numeric ? f.scale() : -1);
            const std::string where = QString("%1, row %2").arg(f.name()).arg(ds.recNo()).toStdString();
            EXPECT_EQ(v.metaType(), kept.metaType()) << where;
            EXPECT_TRUE(sameValue(v, kept)) << where;
            if (v.isValid() && f.type() == FieldType::Numeric) {
                // Column N must hold 4.56 with scale 2 and M 7.8 with scale 1.
                EXPECT_EQ(v.value<Decimal>().scale(), f.scale()) << where;
            }
            if (v.isValid() && f.type() == FieldType::DateTime) {
                EXPECT_EQ(v.toDateTime().timeSpec(), Qt::UTC) << where;
            }
        }
}

// Over UTF8 the engine pads a CHAR to four bytes a character; the query and
// the field keep the characters its column declares.
TEST(ClientDataSetOpen, FixedTextsKeepTheirDeclaredLength) {
    AccountingDatabase db;
    createEveryKind(db.connection());
    Connection utf8;
    utf8.setParams(db.params());
    utf8.params().charset = "UTF8";
    ClientDataSet ds("cdsTIPOS");
    ds.setConnection(&utf8);
    ds.setCommandText("SELECT C, V FROM T_TIPOS WHERE ID = 1");
    ds.open();
    // CHAR(3) gets 12 bytes: é takes two and ten blanks would follow, 11 characters in all. Three
    // are kept, é and two blanks. V is a VARCHAR and has no padding.
    EXPECT_EQ(utf8.query(ds.commandText()).value(0, "C").toString(), "é  ");
    EXPECT_EQ(ds.fieldByName("C").asString(), "é  ");
    EXPECT_EQ(ds.fieldByName("V").asString(), "ação");
}
