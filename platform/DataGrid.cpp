/*
 * Keeps a grid's selected row and its dataset's cursor on the same record, whichever of the two
 * moves. The dataset's moves arrive through the model's signal in followCursor, the user's through
 * the selection model's signal in moveCursor. Rows count from 0 and record numbers from 1, so the
 * two are converted where they meet.
 */
#include "platform/DataGrid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace vrx {

// The pattern comes from the model through AcceptsRole. Without one, or when the editor is not a
// line edit, the editor stays as Qt made it. The validator is the editor's child and is freed with
// it.
QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    const QString accepts = index.data(DataSetModel::AcceptsRole).toString();
    if (auto* edit = qobject_cast<QLineEdit*>(editor); edit && !accepts.isEmpty())
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(accepts), edit));
    return editor;
}

void CellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    QRect area = editor->geometry();
    area.setWidth(std::max(area.width(), editor->sizeHint().width()));
    editor->setGeometry(area);
}

DataGrid::DataGrid(DataSetModel& model, QWidget* parent) : QTableView(parent), model_(&model) {
    setModel(&model);
    setItemDelegate(new CellDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    connect(&model, &DataSetModel::currentRowChanged, this, &DataGrid::followCursor);
    // setModel() gives the view a new selection model, so this connection has to come after it.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &DataGrid::moveCursor);
    // An open dataset is already on a record and no signal tells of it: record 1 is row 0.
    if (model.dataSet() && model.dataSet()->active()) followCursor(model.dataSet()->recNo() - 1);
}

void DataGrid::followCursor(int row) {
    // Clearing reports an invalid current index, which moveCursor ignores, so the dataset's cursor
    // stays put.
    if (row < 0 || !model_) {
        selectionModel()->clear();
        return;
    }
    // With no current cell the column is -1, and column 0 is taken.
    const int column = std::max(currentIndex().column(), 0);
    selectionModel()->setCurrentIndex(model_->index(row, column),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void DataGrid::moveCursor(const QModelIndex& current) {
    ClientDataSet* dataSet = current.isValid() && model_ ? model_->dataSet() : nullptr;
    // Equal numbers end the round trip: after followCursor(4) the cursor is already on record 5.
    if (!dataSet || !dataSet->active() || dataSet->recNo() == current.row() + 1) return;
    dataSet->setRecNo(current.row() + 1);
}

void DataGrid::fitColumnsToContents() {
    resizeColumnsToContents();
    // Sizing the last column to its contents leaves it short of the edge
    // even when it stretches: set again, it takes the rest.
    if (horizontalHeader()->stretchLastSection()) {
        horizontalHeader()->setStretchLastSection(false);
        horizontalHeader()->setStretchLastSection(true);
    }
}

void DataGrid::setRowColors(const QColor& odd, const QColor& even, const QColor& highlight) {
    if (model_)
        model_->setCellStyle([odd, even](int row, const QString&) {
            return CellStyle{row % 2 == 0 ? odd : even, Qt::black};
        });
    QPalette p = palette();
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, Qt::black);
    setPalette(p);
}

}  // namespace vrx
