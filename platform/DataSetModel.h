#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <QVector>
#include <functional>

#include "platform/ClientDataSet.h"

namespace vrx {

// One grid column over a dataset field.
struct DataSetColumn {
    QString field;
    QString title = {};  // the field's name when empty
    bool editable = false;
    // The text shown; the field's own text when not set.
    std::function<QString(const QVariant&)> display = {};
    // Where the text stands in its cell; the grid's own place when not set.
    Qt::Alignment alignment = {};
    // A regular expression the whole typed text must match; empty: any.
    QString accepts = {};
    // The most decimals a typed amount may have: a numeric field's scale
    // when not set, any number for a floating-point one.
    int decimals = -1;
};

// How one cell is drawn; invalid colours keep the grid's own.
struct CellStyle {
    QColor background;
    QColor foreground;
    bool bold = false;
};

// The rows of a dataset, as they stand (filtered, in index order), for a
// grid; amounts stand right-aligned unless their column says otherwise, and
// a cell's tip is its whole text. Edits made in the grid are posted to the
// dataset at once (a text committed as the editor got it changes nothing);
// a refused edit is cancelled and reported through editFailed. Sorting a column (a title click) sets the dataset's
// index on that field.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The column's `accepts` expression, for the cell editor.
    static constexpr int AcceptsRole = Qt::UserRole + 1;
    // The stored value itself; the edit role gives the text a user reads
    // and types ("415920,10", "31/01/2017"), so that every editor starts
    // from what the cell holds.
    static constexpr int ValueRole = Qt::UserRole + 2;

    explicit DataSetModel(ClientDataSet* dataSet, QObject* parent = nullptr);

    // Without columns, every field is shown read-only under its name.
    void setColumns(const QVector<DataSetColumn>& columns);
    // Row and cell colours: called with the visible row and the field.
    void setCellStyle(std::function<CellStyle(int row, const QString& field)> style);

    ClientDataSet* dataSet() const { return dataSet_; }
    QString fieldAt(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

signals:
    // The dataset's cursor is on this row (-1 for none), after a move or a
    // reset: grids follow it.
    void currentRowChanged(int row);
    void editFailed(const QString& message);

private:
    QVector<DataSetColumn> shownColumns() const;
    int fieldIndex(int column) const;

    QPointer<ClientDataSet> dataSet_;
    QVector<DataSetColumn> columns_;
    std::function<CellStyle(int, const QString&)> style_;
};

}  // namespace vrx
