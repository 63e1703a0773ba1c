/*
 * Exercises ClientDataSet in memory, with no database: cursor, locate, filters, indexes, editing,
 * calculated fields, sums and signals. Most tests load the same five rows through fill, which ends
 * by merging the change log, so that they start with nothing pending. visibleIds then reads back
 * which rows show and in what order, and errorOf turns an exception into its text for comparison.
 * Tests that run a table of cases build a new dataset per case, so one case cannot affect the
 * next.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <functional>

#include "platform/ClientDataSet.h"
#include "platform/DataErrors.h"
#include "platform/Decimal.h"
#include "platform/FieldValue.h"

using namespace vrx;

namespace {

// An invalid QVariant stands for NULL, and texts are converted by the fields that take them, as
// "10.50" is by VALOR.
struct Row {
    QVariant id, empresa, codigo, nome, valor;
};

// A small code list: integer entity, text code, name with accents, amount.
void fill(ClientDataSet& ds, const QList<Row>& rows) {
    // The last argument makes ID required: posting a row without it is refused.
    ds.addField("ID", FieldType::Integer, 0, 0, true);
    ds.addField("EMPRESA", FieldType::Integer);
    ds.addField("CODIGO", FieldType::String, 10);
    ds.addField("NOME", FieldType::String, 60);
    ds.addField("VALOR", FieldType::Numeric, 0, 2);
    ds.createDataSet();
    for (const Row& r : rows) {
        ds.append();
        ds.fieldByName("ID").setValue(r.id);
        ds.fieldByName("EMPRESA").setValue(r.empresa);
        ds.fieldByName("CODIGO").setValue(r.codigo);
        ds.fieldByName("NOME").setValue(r.nome);
        ds.fieldByName("VALOR").setValue(r.valor);
        ds.post();
    }
    // Without this the loaded rows would count as pending inserts, and cancelUpdates would take
    // them away.
    ds.mergeChangeLog();
}

// Chosen to tell orders apart: as text "1" falls between "03" and "10", names mix accents and
// case, and ID 4 has NULL in both EMPRESA and VALOR.
const QList<Row> kRows = {
    {1, 1, "01", "Câmara", "10.50"}, {2, 2, "02", "abacate", "0.10"},
    {3, 1, "10", "Ábaco", "0.20"},   {4, QVariant(), "03", "Zebra", QVariant()},
    {5, 3, "1", "banana", "-1.00"},
};

// The IDs of the visible rows, walking the cursor as the screens do.
QList<int> visibleIds(ClientDataSet& ds) {
    // The walk leaves the cursor on the last visible row, so callers that need a certain row must
    // find it again.
    QList<int> ids;
    for (ds.first(); !ds.eof(); ds.next()) ids << ds.fieldByName("ID").asInteger();
    return ids;
}

// Gives "no error" when nothing is thrown, so a missing exception shows up as a text that does not
// match.
QString errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        return QString::fromStdString(e.what());
    }
    return "no error";
}

}  // namespace

TEST(ClientDataSet, CursorWalksRowsAndBookmarksFindThemAgain) {
    ClientDataSet ds("cdsLista");
    fill(ds, kRows);
    EXPECT_EQ(ds.recordCount(), 5);
    EXPECT_EQ(visibleIds(ds), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(ds.recNo(), 5);  // eof leaves the cursor on the last row

    ds.setRecNo(3);
    const Bookmark third = ds.bookmark();
    // Two steps back from row 3 reach row 1; the third has nowhere to go and sets bof instead of
    // moving.
    ds.prior();
    ds.prior();
    EXPECT_EQ(ds.recNo(), 1);
    ds.prior();
    EXPECT_TRUE(ds.bof());
    ds.gotoBookmark(third);
    EXPECT_EQ(ds.fieldByName("ID").asInteger(), 3);
    ds.deleteRecord();
    // A bookmark belongs to its row, not to a position: with that row deleted it is invalid, even
    // though another row now takes its place.
    EXPECT_FALSE(ds.bookmarkValid(third));
    EXPECT_THROW(ds.gotoBookmark(third), DataSetError);
    EXPECT_EQ(ds.fieldByName("ID").asInteger(), 4);  // deleting moves to the next row
}

TEST(ClientDataSet, LocateMatchesAsTheScreensAsk) {
    struct Case {
        const char* fields;
        QVariantList values;
        ClientDataSet::LocateOptions options;
        int expectedId;  // 0: not found, cursor stays
    };
    const Case cases[] = {
        {"CODIGO", {"10"}, 0, 3},
        {"codigo", {"1"}, 0, 5},                          // exact: "1" is not "10"
        {"CODIGO", {"1"}, ClientDataSet::PartialKey, 3},  // first code that begins with "1"
        {"NOME", {"CÂMARA"}, 0, 0},
        {"NOME", {"CÂMARA"}, ClientDataSet::CaseInsensitive, 1},
        {"EMPRESA;CODIGO", {"1", "10"}, 0, 3},  // text converts to the integer field
        {"EMPRESA", {QVariant()}, 0, 4},        // NULL finds NULL
        {"VALOR", {"-1,00"}, 0, 5},
        {"VALOR", {QVariant::fromValue(Decimal::parse("0.2"))}, 0, 3},
        {"CODIGO", {"99"}, 0, 0},
    };
    for (const Case& c : cases) {
        ClientDataSet ds("cdsLista");
        fill(ds, kRows);
        // Starts on ID 2, which no case looks for, so a search that fails but moves the cursor is
        // seen.
        ds.setRecNo(2);
        const bool found = ds.locate(c.fields, c.values, c.options);
        EXPECT_EQ(found, c.expectedId != 0) << c.fields;
        EXPECT_EQ(ds.fieldByName("ID").asInteger(), c.expectedId ? c.expectedId : 2) << c.fields;
    }
}

// On its own index a dataset searches by halves: it must find what a look at
// every row in index order finds, the first row of an equal key.
TEST(ClientDataSet, LocateOnTheIndexFindsTheFirstRowOfTheKeyInIndexOrder) {
    // Repeated, accented, upper and lower case, NULL and blank-ended codes, so that keys that are
    // close or equal end up side by side in the index.
    const QVariantList codes{"01", "1", "10", "a", "A", "á", "Á", QVariant(), "01", "b", "1 "};
    QList<Row> rows;
    // 44 rows go four times round the 11 codes, so each code turns up at least four times, and
    // "01" eight. EMPRESA runs over 0 to 3 and VALOR over 0.50 to 4.50, with NULLs among them.
    for (int i = 0; i < 44; ++i)
        rows.append({i + 1, i % 3 == 0 ? QVariant() : QVariant(i % 4), codes[i % codes.size()], "n",
                     i % 7 == 0 ? QVariant() : QVariant(QString::number(i % 5) + ".50")});
    // Each index with keys that no row has.
    const QList<std::pair<const char*, QList<QVariantList>>> indexes{
        {"CODIGO", {{"00"}, {"zz"}, {"á "}}},
        {"EMPRESA;CODIGO", {{9, "a"}, {1, "zz"}}},
        {"VALOR", {{QVariant::fromValue(Decimal::parse("9.50"))}}},
        {"EMPRESA", {{-1}}},
    };
    // The absent keys fall in different places: 9.50 lies beyond the largest VALOR, 4.50, while -1
    // falls between the NULLs and the 0 of EMPRESA.
    for (const auto& [index, absent] : indexes)
        for (const bool descending : {false, true}) {
            ClientDataSet ds("cdsLista");
            fill(ds, rows);
            ds.setIndexFieldNames(index, descending);
            const QStringList fields = QString(index).split(';');
            const auto keyOfCurrent = [&] {
                QVariantList key;
                for (const QString& f : fields) key << ds.fieldByName(f).value();
                return key;
            };
            // Taking every row's key as a probe means repeated keys are searched too, and the
            // first row of the key must win each time.
            QList<QVariantList> probes;
            for (ds.first(); !ds.eof(); ds.next()) probes << keyOfCurrent();
            probes << absent;
            for (const QVariantList& probe : probes) {
                int expected = 0;
                // A plain scan in index order gives the answer to compare with. 0 can stand for
                // not found because the IDs start at 1, and !expected stops the scan at the first
                // match.
                for (ds.first(); !ds.eof() && !expected; ds.next()) {
                    const QVariantList key = keyOfCurrent();
                    bool equal = true;
                    for (int i = 0; i < key.size(); ++i)
                        equal = equal && sameValue(key[i], toFieldType(probe[i], ds.fieldByName(fields[i]).type(), -1));
                    if (equal) expected = ds.fieldByName("ID").asInteger();
                }
                // The scan has moved the cursor; back on row 2, a failed locate must leave it
                // there.
                ds.setRecNo(2);
                const int before = ds.fieldByName("ID").asInteger();
                EXPECT_EQ(ds.locate(index, probe), expected != 0) << index << descending;
                EXPECT_EQ(ds.fieldByName("ID").asInteger(), expected ? expected : before) << index << descending;
            }
        }
}

TEST(ClientDataSet, FilterTextsSelectTheRowsTheScreensExpect) {
    struct Case {
        const char* filter;
        QList<int> ids;
    };
    // For VALOR >= 0.2, 10.50 and 0.20 pass while 0.10, -1.00 and the NULL of ID 4 do not. In the
    // longer filter the brackets let IDs 1, 3 and 5 through, and NOT CODIGO = '10' drops 3.
    const Case cases[] = {
        {"EMPRESA = 01", {1, 3}},  // two digits of an entity code meet an integer
        {"CODIGO = '01'", {1}},
        {"CODIGO = 1", {5}},       // a number meets a text field as written
        {"EMPRESA <> 1", {2, 5}},  // NULL compares as false
        {"EMPRESA IS NULL", {4}},
        {"EMPRESA = NULL", {4}},
        {"(EMPRESA = 1 OR EMPRESA = 3) AND NOT CODIGO = '10'", {1, 5}},
        {"VALOR >= 0.2", {1, 3}},
        {"[NOME] = 'Zebra'", {4}},
        {"NOME = 'D''Ávila'", {}},
        {"", {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        ClientDataSet ds("cdsLista");
        fill(ds, kRows);
        ds.setFilterText(c.filter);
        ds.setFiltered(true);
        EXPECT_EQ(visibleIds(ds), c.ids) << c.filter;
        EXPECT_EQ(ds.recordCount(), c.ids.size()) << c.filter;
        ds.setFiltered(false);
        EXPECT_EQ(ds.recordCount(), 5) << c.filter;
    }
}

// A screen may build a filter of one term per chosen row: a long flat chain
// runs and is freed without a level of recursion per term.
TEST(ClientDataSet, FiltersOfFiftyThousandTermsRun) {
    struct Case {
        QString filter;
        QList<int> ids;
    };
    // No row has EMPRESA 9, so the second filter rests on its last term alone, and the third
    // negates a chain that is false for all five rows, ID 4 with its NULL among them.
    const Case cases[] = {
        {QStringList(50000, "EMPRESA = 1").join(" AND "), {1, 3}},
        {QStringList(50000, "EMPRESA = 9").join(" OR ") + " OR CODIGO = '02'", {2}},
        {"NOT (" + QStringList(50000, "EMPRESA = 9").join(" OR ") + ")", {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        ClientDataSet ds("cdsLista");
        fill(ds, kRows);
        ds.setFilterText(c.filter);
        ds.setFiltered(true);
        // Cuts the filter to 40 characters, as a failure would otherwise print all its terms.
        EXPECT_EQ(visibleIds(ds), c.ids) << c.filter.left(40).toStdString();
    }
}

TEST(ClientDataSet, BadFilterTextsAreRefused) {
    ClientDataSet ds("cdsLista");
    fill(ds, kRows);
    EXPECT_EQ(errorOf([&] { ds.setFilterText("CODIGO = 'aberto"); }), "Invalid filter expression: CODIGO = 'aberto");
    EXPECT_THROW(ds.setFilterText("EMPRESA = "), DataSetError);
    EXPECT_EQ(errorOf([&] { ds.setFilterText("XPTO = 1"); }), "cdsLista: Field 'XPTO' not found");
    EXPECT_EQ(ds.filterText(), "");  // the old filter stays
    const QString deep = QString(30000, '(') + "EMPRESA = 1" + QString(30000, ')');
    EXPECT_EQ(errorOf([&] { ds.setFilterText(deep); }), "Invalid filter expression: more than 200 nested levels");
    EXPECT_THROW(ds.setFilterText(QString("NOT ").repeated(30000) + "EMPRESA = 1"), DataSetError);
    // The limit itself, 200 levels, is still accepted. 411 is 200 + 11 + 200 characters.
    ds.setFilterText(QString(200, '(') + "EMPRESA = 1" + QString(200, ')'));
    EXPECT_EQ(ds.filterText().size(), 411);
}

// A filter that parses but cannot be evaluated on the rows (a text where
// an integer is) is refused whole: the old filter and the view stay.
TEST(ClientDataSet, FilterThatFailsOnTheRowsLeavesTheViewAsItWas) {
    ClientDataSet ds("cdsLista");
    fill(ds, kRows);
    ds.setFilterText("EMPRESA = 1");
    ds.setFiltered(true);
    // Filtering is on, so the new text is tried on the rows at once, and 'abc' cannot become the
    // integer that EMPRESA needs.
    EXPECT_THROW(ds.setFilterText("EMPRESA = 'abc'"), ConvertError);
    EXPECT_EQ(ds.filterText(), "EMPRESA = 1");
    EXPECT_EQ(visibleIds(ds), (QList<int>{1, 3}));

    ds.setFiltered(false);
    // Filtering is off, so the predicate is not run yet and nothing is thrown here; the failure
    // comes when filtering is switched on.
    ds.setFilter([](ClientDataSet& d) { return d.fieldByName("NOME").asInteger() > 0; });  // names are no numbers
    ds.setFilterText("");
    EXPECT_THROW(ds.setFiltered(true), ConvertError);
    EXPECT_FALSE(ds.filtered());
    EXPECT_EQ(visibleIds(ds), (QList<int>{1, 2, 3, 4, 5}));
}

TEST(ClientDataSet, PredicateFilterSeesEachRecordAndHidesPostedRowsThatFail) {
    ClientDataSet ds("cdsC2");
    fill(ds, kRows);
    int wanted = 1;
    // wanted is held by reference, but changing it tells the dataset nothing: further down the
    // predicate is set again to have the rows chosen anew.
    ds.setFilter([&](ClientDataSet& d) { return d.fieldByName("EMPRESA").asInteger() == wanted; });
    ds.setFiltered(true);
    EXPECT_EQ(visibleIds(ds), (QList<int>{1, 3}));

    ds.append();  // a new row shows while it is being typed...
    ds.fieldByName("ID").setValue(6);
    ds.fieldByName("EMPRESA").setValue(2);
    EXPECT_EQ(ds.recordCount(), 3);
    ds.post();  // ...and leaves the view once posted outside the filter
    EXPECT_EQ(visibleIds(ds), (QList<int>{1, 3}));
    wanted = 2;
    ds.setFilter([&](ClientDataSet& d) { return d.fieldByName("EMPRESA").asInteger() == wanted; });
    EXPECT_EQ(visibleIds(ds), (QList<int>{2, 6}));
}

TEST(ClientDataSet, IndexOrdersByFieldsAndFollowsPosts) {
    struct Case {
        const char* fields;
        bool descending;
        QList<int> ids;
    };
    // Descending is the exact reverse of ascending in these cases. With EMPRESA;CODIGO the NULL
    // entity of ID 4 comes first, then IDs 1 and 3 share entity 1 and go by code, "01" before
    // "10".
    const Case cases[] = {
        {"CODIGO", false, {1, 2, 4, 5, 3}},  // "01" "02" "03" "1" "10"
        {"NOME", false, {2, 3, 5, 1, 4}},    // accents and case sort beside their letter
        {"VALOR", false, {4, 5, 2, 3, 1}},   // NULL first
        {"VALOR", true, {1, 3, 2, 5, 4}},          {"EMPRESA;CODIGO", false, {4, 1, 3, 2, 5}},
        {"EMPRESA;CODIGO", true, {5, 2, 3, 1, 4}}, {"", false, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        ClientDataSet ds("cdsLista");
        fill(ds, kRows);
        ds.setIndexFieldNames(c.fields, c.descending);
        EXPECT_EQ(visibleIds(ds), c.ids) << c.fields << c.descending;
    }

    ClientDataSet ds("cdsLista");
    fill(ds, kRows);
    ds.setIndexFieldNames("CODIGO");
    ds.locate("ID", 1);
    ds.edit();
    // "99" sorts after all the other codes, so ID 1 goes from first place to fifth.
    ds.fieldByName("CODIGO").setValue("99");
    ds.post();
    EXPECT_EQ(ds.fieldByName("ID").asInteger(), 1);  // the cursor follows the row to its new place
    EXPECT_EQ(ds.recNo(), 5);
    EXPECT_THROW(ds.setIndexFieldNames("NAO_HA"), DataSetError);
    EXPECT_EQ(ds.indexFieldNames(), "CODIGO");

    // Among equal keys a posted row goes back to its place of arrival.
    ds.setIndexFieldNames("EMPRESA");
    // ID 1 leaves entity 1 and comes back to it. IDs 1 and 3 then have equal keys, and 1 must
    // stand before 3 again, not behind it as the last one posted.
    ds.locate("ID", 1);
    ds.edit();
    ds.fieldByName("EMPRESA").setValue(2);
    ds.post();
    ds.edit();
    ds.fieldByName("EMPRESA").setValue(1);
    ds.post();
    EXPECT_EQ(visibleIds(ds), (QList<int>{4, 1, 3, 2, 5}));
}

TEST(ClientDataSet, RowsInsertedAtTheTopKeepTheirOrder) {
    ClientDataSet ds("cdsLista");
    ds.addField("ID", FieldType::Integer);
    ds.createDataSet();
    const int rows = 1200;  // more halvings than a double holds between two rows
    for (int i = 1; i <= rows; ++i) {
        // insert puts the new row before the current one, so each ID lands above the one before
        // and the list ends as 1200 down to 1.
        ds.first();
        ds.insert();
        ds.fieldByName("ID").setValue(i);
        ds.post();
    }
    // Merging makes the inserts part of the loaded data; otherwise the cancel below would undo
    // them too, not just the delete.
    ds.mergeChangeLog();
    ds.last();
    ds.deleteRecord();
    ds.cancelUpdates();
    QList<int> ids = visibleIds(ds);
    ASSERT_EQ(ids.size(), rows);
    // ids[0] is 1200 and ids[1199] is 1, the deleted last row, back at the end.
    for (int i = 0; i < rows; ++i) ASSERT_EQ(ids[i], rows - i);
}

TEST(ClientDataSet, EditingAndTheChangeLog) {
    ClientDataSet ds("cdsLista");
    fill(ds, kRows);
    EXPECT_EQ(ds.changeCount(), 0);

    ds.locate("ID", 2);
    ds.edit();
    ds.fieldByName("NOME").setValue("abacate");  // same value: nobody changed the row
    ds.post();
    EXPECT_EQ(ds.changeCount(), 0);

    ds.edit();
    ds.fieldByName("NOME").setValue("Abacaxi");
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    ds.cancel();
    EXPECT_EQ(ds.fieldByName("NOME").asString(), "abacate");
    EXPECT_EQ(ds.changeCount(), 0);

    ds.edit();
    ds.fieldByName("NOME").setValue("Abacaxi");
    ds.post();
    EXPECT_EQ(ds.changeCount(), 1);
    ds.edit();
    ds.fieldByName("NOME").setValue("abacate");  // edited back to what was loaded
    ds.post();
    EXPECT_EQ(ds.changeCount(), 0);

    ds.edit();
    ds.fieldByName("NOME").setValue("Abacaxi");
    ds.post();
    ds.append();
    ds.fieldByName("ID").setValue(9);
    ds.post();
    ds.locate("ID", 1);
    ds.deleteRecord();
    // An edit of ID 2, an insert of ID 9 and a delete of ID 1.
    EXPECT_EQ(ds.changeCount(), 3);

    ds.cancelUpdates();
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_EQ(visibleIds(ds), (QList<int>{1, 2, 3, 4, 5}));  // the deleted row is back in its place
    ds.locate("ID", 2);
    EXPECT_EQ(ds.fieldByName("NOME").asString(), "abacate");

    ds.edit();
    ds.fieldByName("NOME").setValue("Abacaxi");
    ds.post();
    // After the merge Abacaxi is the value a cancel goes back to.
    ds.mergeChangeLog();
    EXPECT_EQ(ds.changeCount(), 0);
    ds.cancelUpdates();
    EXPECT_EQ(ds.fieldByName("NOME").asString(), "Abacaxi");
}

TEST(ClientDataSet, InsertCancelAndDeleteKeepTheCursorSensible) {
    ClientDataSet ds("cdsLista");
    fill(ds, kRows);
    ds.setRecNo(3);
    // The blank row takes position 3, before the current one; cancelling it brings the cursor back
    // to ID 3.
    ds.insert();
    EXPECT_EQ(ds.recNo(), 3);
    EXPECT_TRUE(ds.fieldByName("ID").isNull());
    ds.cancel();
    EXPECT_EQ(ds.fieldByName("ID").asInteger(), 3);
    EXPECT_EQ(ds.recordCount(), 5);

    ds.append();
    ds.deleteRecord();  // deleting an unposted row only drops it
    EXPECT_EQ(ds.recordCount(), 5);
    EXPECT_EQ(ds.changeCount(), 0);

    ds.setRecNo(2);
    ds.insert();
    ds.fieldByName("ID").setValue(7);
    ds.post();
    EXPECT_EQ(visibleIds(ds), (QList<int>{1, 7, 2, 3, 4, 5}));

    ClientDataSet empty("cdsBlocoC");
    empty.addField("ID", FieldType::Integer);
    empty.createDataSet();
    empty.edit();  // editing an empty dataset appends, as grids expect
    EXPECT_EQ(empty.state(), DataSetState::Insert);
    // The row that edit had added goes away with the cancel, so the dataset is empty again for the
    // delete below.
    empty.cancel();
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(errorOf([&] { empty.deleteRecord(); }), "cdsBlocoC: Cannot perform this operation on an empty dataset");
}

TEST(ClientDataSet, ErrorsUseTheTextsTheExceptionHandlerMatches) {
    ClientDataSet ds("cdsAGENTE");
    fill(ds, kRows);
    EXPECT_EQ(errorOf([&] { ds.fieldByName("CPF"); }), "cdsAGENTE: Field 'CPF' not found");
    EXPECT_EQ(errorOf([&] { ds.fieldByName("NOME").setValue("x"); }), "cdsAGENTE: Dataset not in edit or insert mode");
    ds.append();
    // ID is the one field fill marks as required, so the other empty fields raise nothing.
    EXPECT_EQ(errorOf([&] { ds.post(); }), "Field 'ID' must have a value");
    EXPECT_EQ(ds.state(), DataSetState::Insert);  // a refused post keeps the row in hand
    EXPECT_EQ(errorOf([&] { ds.fieldByName("ID").setValue("12a"); }), "'12a' is not a valid integer value");
    EXPECT_EQ(errorOf([&] { ds.fieldByName("VALOR").setValue("1,2,3"); }),
              "'1,2,3' is not a valid floating point value");
    ds.cancel();
    ds.close();
    EXPECT_EQ(errorOf([&] { ds.first(); }), "cdsAGENTE: Cannot perform this operation on a closed dataset");
    // No connection or command text was set, so once closed there is nothing to load rows from.
    EXPECT_EQ(errorOf([&] { ds.open(); }), "cdsAGENTE: Missing data provider or data packet");
}

TEST(ClientDataSet, FieldsConvertAsUsersTypeValues) {
    ClientDataSet ds("cds");
    ds.addField("N", FieldType::Integer);
    ds.addField("V", FieldType::Numeric, 0, 2);
    ds.addField("D", FieldType::Date);
    ds.addField("T", FieldType::DateTime);
    ds.addField("S", FieldType::String, 5);
    ds.addField("B", FieldType::Boolean);
    ds.createDataSet();
    ds.append();
    Field& n = ds.fieldByName("N");
    Field& v = ds.fieldByName("V");
    Field& d = ds.fieldByName("D");
    Field& t = ds.fieldByName("T");
    Field& s = ds.fieldByName("S");

    n.setValue(" 42 ");
    EXPECT_EQ(n.value(), QVariant(42));
    n.setValue("");  // an empty text clears a number
    EXPECT_TRUE(n.isNull());
    EXPECT_EQ(n.asInteger(), 0);
    EXPECT_EQ(n.asString(), "");

    v.setValue("1234,565");  // rounds half away from zero to the field's scale
    EXPECT_EQ(v.asDecimal(), Decimal::parse("1234.57"));
    EXPECT_EQ(v.asString(), "1234,57");
    // The double 0.1 has no exact binary form; at scale 2 it becomes exactly 0.10.
    v.setValue(0.1);
    EXPECT_EQ(v.asDecimal(), Decimal::parse("0.10"));

    d.setValue("31/01/2017");
    EXPECT_EQ(d.asDate(), QDate(2017, 1, 31));
    EXPECT_EQ(d.asString(), "31/01/2017");
    EXPECT_EQ(errorOf([&] { d.setValue("31/02/2017"); }), "'31/02/2017' is not a valid date");
    // A DateTime field takes a plain date too, and then shows no time.
    t.setValue(QDate(2017, 1, 31));
    EXPECT_EQ(t.asString(), "31/01/2017");
    t.setValue("31/01/2017 08:15:00");
    EXPECT_EQ(t.asDateTime(), QDateTime(QDate(2017, 1, 31), QTime(8, 15)));

    s.setValue("abcdefgh");  // a text is cut to its field's size
    EXPECT_EQ(s.asString(), "abcde");
    s.setValue("");
    EXPECT_FALSE(s.isNull());  // texts keep the empty text

    ds.fieldByName("B").setValue("True");
    EXPECT_TRUE(ds.fieldByName("B").asBoolean());
    EXPECT_EQ(ds.fieldByName("B").asString(), "True");
}

TEST(ClientDataSet, CalculatedFieldsFollowTheRowTheyBelongTo) {
    ClientDataSet ds("cdsXML_Erros");
    ds.addField("SOLUCAO", FieldType::Memo);
    ds.addCalculatedField("RESUMO", FieldType::String, 5);
    // Takes SOLUCAO from the row being worked out and writes its first five characters, which is
    // the size of RESUMO.
    ds.setOnCalcFields(
        [](ClientDataSet& d) { d.fieldByName("RESUMO").setValue(d.fieldByName("SOLUCAO").asString().left(5)); });
    ds.createDataSet();
    for (const char* text : {"corrija o cadastro", "ok"}) {
        ds.append();
        ds.fieldByName("SOLUCAO").setValue(text);
        ds.post();
    }
    ds.first();
    EXPECT_EQ(ds.fieldByName("RESUMO").asString(), "corri");
    ds.edit();
    ds.fieldByName("SOLUCAO").setValue("altere a data");
    EXPECT_EQ(ds.fieldByName("RESUMO").asString(), "alter");  // while typing
    ds.cancel();
    EXPECT_EQ(ds.fieldByName("RESUMO").asString(), "corri");
    ds.next();
    EXPECT_EQ(ds.fieldByName("RESUMO").asString(), "ok");
    // A calc callback may only fill calculated fields.
    EXPECT_THROW(ds.setOnCalcFields([](ClientDataSet& d) { d.fieldByName("SOLUCAO").setValue("x"); }), DataSetError);
}

TEST(ClientDataSet, SumsAreExactAndCountOnlyVisibleRows) {
    ClientDataSet ds("cdsLista");
    fill(ds, kRows);
    // 10.50 + 0.10 + 0.20 - 1.00 = 9.80, with the NULL of ID 4 adding nothing. Doubles could miss
    // such a sum by a tiny fraction.
    EXPECT_EQ(ds.sum("VALOR").value<Decimal>(), Decimal::parse("9.80"));
    EXPECT_EQ(ds.sum("EMPRESA").toLongLong(), 7);
    ds.setFilterText("EMPRESA = 1");
    ds.setFiltered(true);
    // IDs 1 and 3 are left: 10.50 + 0.20.
    EXPECT_EQ(ds.sum("VALOR").value<Decimal>(), Decimal::parse("10.70"));
    EXPECT_THROW(ds.sum("NOME"), DataSetError);
}

TEST(ClientDataSet, SignalsTellGridsWhatChanged) {
    ClientDataSet ds("cdsLista");
    fill(ds, kRows);
    ds.first();
    int resets = 0, moves = 0;
    QList<int> changedRows;
    // Connected after fill and first, so that the signals of loading are not counted.
    QObject::connect(&ds, &ClientDataSet::rowsReset, [&] { ++resets; });
    QObject::connect(&ds, &ClientDataSet::currentChanged, [&] { ++moves; });
    QObject::connect(&ds, &ClientDataSet::rowValuesChanged, [&](int row) { changedRows << row; });
    ds.next();
    EXPECT_EQ(moves, 1);
    ds.edit();
    ds.fieldByName("NOME").setValue("x");
    // Rows are numbered from 0 here, while recNo starts at 1: the second row is 1. The signal
    // comes on setValue, before the post.
    EXPECT_EQ(changedRows, QList<int>{1});
    ds.post();
    // At least one: how many resets a post takes is left open.
    EXPECT_GE(resets, 1);
}
