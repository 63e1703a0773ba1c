#pragma once

#include <QColor>
#include <QPointer>
#include <QTableView>

#include "platform/DataSetModel.h"

namespace vrx {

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

private:
    void followCursor(int row);
    void moveCursor(const QModelIndex& current);

    QPointer<DataSetModel> model_;
};

}  // namespace vrx
