/*
 * Checks how SQL text is cut into statements and how named markers become positional ones. In
 * both, separators and markers inside quotes or comments must be left alone.
 */
#include <gtest/gtest.h>

#include "platform/DatabaseError.h"
#include "platform/SqlParams.h"
#include "platform/SqlScript.h"

using namespace vrx;

TEST(SqlScript, SplitsOnTerminatorsAndSetTerm) {
    const QStringList s = splitSqlScript(
        "CREATE TABLE A (X VARCHAR(5) DEFAULT ';'); -- a comment; here\n"
        "SET TERM ^ ;\nCREATE TRIGGER T FOR A AS BEGIN X = 1; END^\nSET TERM ; ^\n"
        "/* ; */ INSERT INTO A VALUES ('it''s;');");
    // SET TERM lines change the terminator and yield no statement of their own.
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(s[0], "CREATE TABLE A (X VARCHAR(5) DEFAULT ';')");
    EXPECT_EQ(s[1], "CREATE TRIGGER T FOR A AS BEGIN X = 1; END");
    EXPECT_EQ(s[2], "INSERT INTO A VALUES ('it''s;')");
}

TEST(SqlParams, NamedMarkersBecomePositional) {
    const PositionalSql p =
        bindNamed("SELECT ':X', \"A:B\" FROM T WHERE A = :a AND B = :B -- :C\n AND C = :a", {{"A", 1}, {"b", "x"}});
    EXPECT_EQ(p.sql, "SELECT ':X', \"A:B\" FROM T WHERE A = ? AND B = ? -- :C\n AND C = ?");
    // A repeated marker repeats its value, and names match without regard to case.
    EXPECT_EQ(p.values, (QVariantList{1, "x", 1}));
    EXPECT_THROW(bindNamed("SELECT :MISSING FROM T", {}), DatabaseError);
}
