#pragma once

#include <QColor>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

#include "platform/DataSetModel.h"

namespace vrx {

// The cell editor of a grid: a typed text must match what its column
// accepts, and the editor is never narrower than it needs to show its
// text. Screens derive their own editors from it.
class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
};

// A read-only grid over a dataset model that selects whole rows: its
// current row follows the dataset's cursor, and a row the user picks moves
// the cursor there, so a screen reads its choice from the dataset.
class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(DataSetModel& model, QWidget* parent = nullptr);

    // nullptr once the model is gone (a screen may free it first).
    DataSetModel* dataSetModel() const { return model_; }

    // Black text on `odd` for the 1st, 3rd, ... row and on `even` for the
    // others; the selected row on `highlight`.
    void setRowColors(const QColor& odd, const QColor& even, const QColor& highlight);

    // Each column as wide as its heading and contents; a grid whose last
    // column stretches has it reach the grid's edge again.
    void fitColumnsToContents();

private:
    void followCursor(int row);
    void moveCursor(const QModelIndex& current);

    QPointer<DataSetModel> model_;
};

}  // namespace vrx
