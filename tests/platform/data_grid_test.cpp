/*
 * Checks that a grid, its model and the dataset beneath them stay in step: moving the dataset
 * cursor moves the current row and the selection, and choosing a cell moves the cursor. Each test
 * starts from the fixture's three records and builds its own DataGrid over the shared model. Row
 * colours are read back through the model and the highlight through the grid's palette, while the
 * editor test replaces the fields and columns before it opens any cell.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include "platform/DataGrid.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/Teclas.h"

using namespace vrx;

namespace {

struct Grade : ::testing::Test {
    // Declared before the model, which is given its address: members are built in this order and
    // destroyed in reverse.
    ClientDataSet ds{"cdsLista"};
    DataSetModel model{&ds};

    void SetUp() override {
        test::guiApplication();
        ds.addField("CODIGO", FieldType::Integer);
        ds.createDataSet();
        for (int codigo : {10, 20, 30}) {
            ds.append();
            ds.fieldByName("CODIGO").setValue(codigo);
            ds.post();
        }
    }
    int codigo() { return ds.fieldByName("CODIGO").asInteger(); }
};

}  // namespace

TEST_F(Grade, TheCurrentRowAndTheDatasetCursorFollowEachOther) {
    ds.first();
    DataGrid grade(model);
    EXPECT_EQ(grade.currentIndex().row(), 0);

    ds.last();
    EXPECT_EQ(grade.currentIndex().row(), 2);
    EXPECT_EQ(grade.selectionModel()->selectedRows().value(0).row(), 2);

    grade.setCurrentIndex(model.index(1, 0));
    EXPECT_EQ(codigo(), 20);

    // Reopened in another order, the grid shows where the cursor landed.
    ds.setIndexFieldNames("CODIGO", true);
    // The second argument sorts descending, so the rows run 30, 20, 10 and the last one holds 10.
    ds.last();
    EXPECT_EQ(grade.currentIndex().row(), 2);
    EXPECT_EQ(codigo(), 10);
}

TEST_F(Grade, OddAndEvenRowsAlternateAndTheSelectionIsHighlighted) {
    DataGrid grade(model);
    grade.setRowColors(QColor(218, 218, 197), QColor(249, 249, 247), QColor(255, 182, 108));
    QList<QColor> fundos;
    for (int row = 0; row < 3; ++row) fundos << model.index(row, 0).data(Qt::BackgroundRole).value<QColor>();
    EXPECT_EQ(fundos, (QList<QColor>{QColor(218, 218, 197), QColor(249, 249, 247), QColor(218, 218, 197)}));
    EXPECT_EQ(model.index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    EXPECT_EQ(grade.palette().color(QPalette::Inactive, QPalette::Highlight), QColor(255, 182, 108));
    EXPECT_EQ(grade.palette().color(QPalette::HighlightedText), QColor(Qt::black));
}

// The code cell took letters, and a date's editor was narrower than its text.
TEST_F(Grade, TheCellEditorTakesWhatItsColumnAcceptsAndIsWideEnoughForItsText) {
    ds.close();
    ds.clearFields();
    ds.addField("CODIGO", FieldType::String, 20);
    ds.addField("DATA", FieldType::Date);
    ds.createDataSet();
    ds.append();
    ds.fieldByName("DATA").setValue(QDate(2017, 3, 1));
    ds.post();
    model.setColumns(
        {{.field = "CODIGO", .title = {}, .editable = true, .display = {}, .alignment = {}, .accepts = "[0-9]*"},
         {"DATA", {}, true, {}}});
    DataGrid grade(model);
    // Twenty pixels cannot hold a full date, so the editor passes the width check below only if it
    // outgrows its cell.
    grade.setColumnWidth(1, 20);
    grade.show();

    grade.edit(model.index(0, 0));
    auto* codigo = grade.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(codigo, nullptr);
    // The column's pattern admits digits only, so X, Y and Z are dropped while the digits typed
    // after them still go in.
    test::teclas(codigo, "17213300XYZ12");
    EXPECT_EQ(codigo->text(), "1721330012");

    auto* delegado = qobject_cast<CellDelegate*>(grade.itemDelegate());
    ASSERT_NE(delegado, nullptr);
    QStyleOptionViewItem opcao;
    opcao.rect = grade.visualRect(model.index(0, 1));
    QWidget* data = delegado->createEditor(grade.viewport(), opcao, model.index(0, 1));
    delegado->setEditorData(data, model.index(0, 1));
    delegado->updateEditorGeometry(data, opcao, model.index(0, 1));
    EXPECT_GE(data->width(), data->sizeHint().width());
    delete data;
}
