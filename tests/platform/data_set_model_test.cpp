/*
 * Checks a Qt table model that shows a dataset in a grid. A shared fixture gives each test a fresh
 * dataset of three posted rows with a model bound to it. Some tests act through the model (edits,
 * title sorts) and read the dataset's state, change count or index; others move or filter the
 * dataset and read the model's rows, signals and styles. Both ends must agree, as the model works
 * on the live dataset.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QFont>
#include <QGuiApplication>

#include "platform/ClientDataSet.h"
#include "platform/DataSetModel.h"
#include "platform/Decimal.h"

using namespace vrx;

namespace {

// Fonts need a GUI application; the offscreen platform needs no display.
void ensureApplication() {
    // QGuiApplication keeps a reference to argc and the argv pointer for its whole life, so these
    // must outlive this call.
    static int argc = 1;
    static char name[] = "data_set_model_test";
    static char* argv[] = {name, nullptr};
    // Each test's SetUp comes here, but a process may hold one application object, so later calls
    // must find the first one.
    if (!QGuiApplication::instance()) {
        // Qt reads this variable while constructing the application; set afterwards it would have
        // no effect.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
}

struct Grid : ::testing::Test {
    ClientDataSet ds{"cdsLista"};
    // Declared after the dataset whose address it takes, so it is destroyed first.
    DataSetModel model{&ds};

    void SetUp() override {
        ensureApplication();
        ds.addField("CODIGO", FieldType::Integer, 0, 0, true);
        ds.addField("NOME", FieldType::String, 60);
        ds.addField("VALOR", FieldType::Numeric, 0, 2);
        ds.addField("DATA", FieldType::Date);
        ds.addField("OBS", FieldType::Memo);
        ds.createDataSet();
        // Neither codes, names nor amounts are in ascending order, so a sort visibly moves rows.
        // The empty date and amount serve the null cases.
        const QVariantList rows[] = {{3, "Carla", "10.5", QDate(2017, 1, 31), "x"},
                                     {1, "Ana", "-2", QVariant(), QVariant()},
                                     {2, "Bruno", QVariant(), QDate(2017, 2, 1), "y"}};
        for (const QVariantList& row : rows) {
            ds.append();
            for (int i = 0; i < row.size(); ++i) ds.field(i).setValue(row[i]);
            ds.post();
        }
        // Clears the log of the three inserts; the edit test relies on this when it expects a
        // change count of 1.
        ds.mergeChangeLog();
    }
    QString text(int row, int column) { return model.data(model.index(row, column)).toString(); }
};

}  // namespace

TEST_F(Grid, ShowsEveryFieldUntilColumnsAreChosen) {
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 5);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "NOME");
    // The text "10.5" went into a field of scale 2, hence two decimals here.
    EXPECT_EQ(text(0, 2), "10,50");
    EXPECT_EQ(text(0, 3), "31/01/2017");
    EXPECT_EQ(text(1, 3), "");
    EXPECT_EQ(model.data(model.index(0, 2), DataSetModel::ValueRole).value<Decimal>(), Decimal::parse("10.50"));

    // From here on, column numbers count the chosen columns, so column 1 is VALOR. Its formatter
    // replaces the default text: the decimal prints with a point, not a comma.
    model.setColumns({{"NOME", "Nome do Agente", true, {}}, {"VALOR", "Valor", false, [](const QVariant& v) {
                                                                 return "R$ " + v.value<Decimal>().toString();
                                                             }}});
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Nome do Agente");
    EXPECT_EQ(text(0, 1), "R$ 10.50");
    EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
}

// Amounts stood left-aligned like texts.
TEST_F(Grid, AmountsStandRightAlignedAndOtherFieldsKeepTheGridsAlignment) {
    const struct {
        int coluna;
        QVariant alinhamento;
    } casos[] = {
        {0, QVariant()},  // a code
        {1, QVariant()},
        {2, QVariant(int(Qt::AlignRight | Qt::AlignVCenter))},
        {3, QVariant()},
    };
    // An invalid variant for this role leaves the view to use its own alignment.
    for (const auto& caso : casos)
        EXPECT_EQ(model.data(model.index(0, caso.coluna), Qt::TextAlignmentRole), caso.alinhamento) << caso.coluna;
}

TEST_F(Grid, EditsPostAtOnceAndRefusedOnesAreReportedAndUndone) {
    model.setColumns({{"CODIGO", {}, true, {}}, {"NOME", {}, true, {}}, {"VALOR", {}, false, {}}});
    QStringList failures;
    QObject::connect(&model, &DataSetModel::editFailed, [&](const QString& m) { failures << m; });

    EXPECT_TRUE(model.setData(model.index(1, 1), "Ana Maria"));
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    // This reads the current record, so the edit must also have moved the dataset to the edited
    // row.
    EXPECT_EQ(ds.fieldByName("NOME").asString(), "Ana Maria");
    EXPECT_EQ(ds.changeCount(), 1);

    EXPECT_FALSE(model.setData(model.index(2, 0), "dois"));
    EXPECT_FALSE(model.setData(model.index(2, 0), QVariant()));  // a required field
    EXPECT_EQ(failures, (QStringList{"'dois' is not a valid integer value", "Field 'CODIGO' must have a value"}));
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_EQ(text(2, 0), "2");
    EXPECT_FALSE(model.setData(model.index(0, 2), "1"));  // read-only column
    // Still 1: refused edits leave no entry in the change log.
    EXPECT_EQ(ds.changeCount(), 1);
}

TEST_F(Grid, TitleClickSortsTheDatasetAndGridsFollowIt) {
    model.sort(1, Qt::AscendingOrder);
    EXPECT_EQ(ds.indexFieldNames(), "NOME");
    EXPECT_EQ((QStringList{text(0, 1), text(1, 1), text(2, 1)}), (QStringList{"Ana", "Bruno", "Carla"}));
    model.sort(2, Qt::DescendingOrder);
    // Descending amounts are 10.50, -2.00 and then the null, which comes last.
    EXPECT_EQ((QStringList{text(0, 1), text(1, 1), text(2, 1)}), (QStringList{"Carla", "Ana", "Bruno"}));
    model.sort(4, Qt::AscendingOrder);  // memos do not sort
    EXPECT_EQ(ds.indexFieldNames(), "VALOR");

    // Neither a row number nor Qt's usual -1 for no row, so a match below shows that the signal
    // fired.
    int current = -2;
    QObject::connect(&model, &DataSetModel::currentRowChanged, [&](int row) { current = row; });
    ds.last();
    EXPECT_EQ(current, 2);
    ds.setFilterText("CODIGO > 1");
    ds.setFiltered(true);
    EXPECT_EQ(model.rowCount(), 2);
}

TEST_F(Grid, CellStylesComeFromTheScreensCallback) {
    const QColor odd("#DADAC5"), even("#F9F9F7"), highlight("#FFB66C"), missing("#FF8080");
    model.setCellStyle([&](int row, const QString& field) {
        CellStyle s;
        // Rows count from 0 and recNo from 1, hence the subtraction. Row 1, the second on screen,
        // takes the even colour.
        s.background = row == ds.recNo() - 1 ? highlight : (row % 2 ? even : odd);
        // Set after the row colour so that a missing date overrides it, in that one cell.
        if (field == "DATA" && ds.valueAt(row, ds.fieldByName("DATA").index()).isNull()) s.background = missing;
        s.bold = row == ds.recNo() - 1;
        return s;
    });
    ds.first();
    EXPECT_EQ(model.data(model.index(0, 0), Qt::BackgroundRole).value<QColor>(), highlight);
    EXPECT_TRUE(model.data(model.index(0, 0), Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(model.data(model.index(1, 0), Qt::BackgroundRole).value<QColor>(), even);
    EXPECT_EQ(model.data(model.index(1, 3), Qt::BackgroundRole).value<QColor>(), missing);
    EXPECT_EQ(model.data(model.index(2, 0), Qt::BackgroundRole).value<QColor>(), odd);
    // A row that is not bold yields no font at all, which leaves the view's own in use.
    EXPECT_FALSE(model.data(model.index(2, 0), Qt::FontRole).isValid());
}
