/*
 * Presents the current rows of a dataset to a Qt view and carries typed cells back into it. The
 * model keeps no copy of the data: data() reads a value from the dataset when asked, and the
 * dataset's signals, wired in the constructor, become the model's own notices. Columns are
 * resolved by field name through shownColumns() and fieldIndex(), so the title, value and edit of
 * a column meet at the same field. Model rows count from 0 and record numbers from 1, hence the +1
 * and -1 where the two meet.
 */
#include "platform/DataSetModel.h"

#include <QFont>
#include <stdexcept>

#include "platform/FieldValue.h"

namespace vrx {

namespace {

// A cell's typed text read as the cell shows its value.
QVariant typedText(const Field& field, const DataSetColumn& column, const QString& text) {
    // A numeric field falls back to its own scale when the column sets no decimals: scale 2 with
    // decimals -1 gives a limit of 2. A float field passes the column's setting on as it is, -1
    // included.
    switch (field.type()) {
    case FieldType::Numeric:
        return typedAmount(text, column.decimals >= 0 ? column.decimals : field.scale());
    case FieldType::Float:
        return typedAmount(text, column.decimals);
    case FieldType::Date:
        return typedDate(text);
    default:
        return text;
    }
}

}  // namespace

DataSetModel::DataSetModel(ClientDataSet* dataSet, QObject* parent) : QAbstractTableModel(parent), dataSet_(dataSet) {
    connect(dataSet, &ClientDataSet::rowsReset, this, [this] {
        beginResetModel();
        endResetModel();
        // A reset clears the grid's current cell: give it the cursor back.
        emit currentRowChanged(dataSet_->recNo() - 1);
    });
    // A row outside the present count would give invalid indexes, so such a notice is dropped.
    connect(dataSet, &ClientDataSet::rowValuesChanged, this, [this](int row) {
        if (row >= 0 && row < rowCount()) emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    connect(dataSet, &ClientDataSet::currentChanged, this, [this] { emit currentRowChanged(dataSet_->recNo() - 1); });
}

void DataSetModel::setColumns(const QVector<DataSetColumn>& columns) {
    beginResetModel();
    columns_ = columns;
    endResetModel();
}

void DataSetModel::setCellStyle(std::function<CellStyle(int, const QString&)> style) {
    style_ = std::move(style);
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// With no columns set, the list is rebuilt on each call and so follows the dataset's present
// fields. Its empty titles make headerData() fall back to the field names.
QVector<DataSetColumn> DataSetModel::shownColumns() const {
    if (!columns_.isEmpty() || !dataSet_) return columns_;
    QVector<DataSetColumn> all;
    for (const FieldDef& def : dataSet_->fieldDefs()) all.append({def.name, {}, false, {}});
    return all;
}

QString DataSetModel::fieldAt(int column) const {
    const QVector<DataSetColumn> columns = shownColumns();
    return column >= 0 && column < columns.size() ? columns[column].field : QString();
}

// The lookup goes by name each time. It gives -1 when the dataset is gone or does not find the
// name, and data() then shows an empty cell.
int DataSetModel::fieldIndex(int column) const {
    const Field* f = dataSet_ ? dataSet_->findField(fieldAt(column)) : nullptr;
    return f ? f->index() : -1;
}

// A table has nothing below its cells, so a valid parent yields 0. The QPointer turns null when
// the dataset is destroyed, which leaves the model without rows.
int DataSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !dataSet_ ? 0 : dataSet_->recordCount();
}

int DataSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(shownColumns().size());
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !dataSet_) return {};
    const QVector<DataSetColumn> columns = shownColumns();
    const DataSetColumn& column = columns[index.column()];
    const int field = fieldIndex(index.column());
    if (field < 0) return {};
    const QVariant value = dataSet_->valueAt(index.row(), field);
    switch (role) {
    case Qt::DisplayRole:
        return column.display ? column.display(value) : displayText(value);
    case Qt::ToolTipRole: {
        // The whole text of a cell too narrow for it.
        const QString text = column.display ? column.display(value) : displayText(value);
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case Qt::EditRole:
        return displayText(value);
    case ValueRole:
        return value;
    case AcceptsRole:
        return column.accepts;
    case Qt::TextAlignmentRole: {
        if (column.alignment) return QVariant(int(column.alignment));
        const FieldType type = dataSet_->field(field).type();
        if (type == FieldType::Numeric || type == FieldType::Float)
            return QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
        return {};
    }
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole: {
        // The style function runs again for each of the three roles, so it is called several times
        // per painted cell and should stay cheap.
        if (!style_) return {};
        const CellStyle s = style_(index.row(), column.field);
        if (role == Qt::BackgroundRole) return s.background.isValid() ? QVariant(s.background) : QVariant();
        if (role == Qt::ForegroundRole) return s.foreground.isValid() ? QVariant(s.foreground) : QVariant();
        if (!s.bold) return {};
        // Only bold is set here; Qt's standard delegate takes the other font attributes from the
        // view.
        QFont font;
        font.setBold(true);
        return font;
    }
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const QVector<DataSetColumn> columns = shownColumns();
    if (section < 0 || section >= columns.size()) return {};
    return columns[section].title.isEmpty() ? columns[section].field : columns[section].title;
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    const QVector<DataSetColumn> columns = shownColumns();
    if (index.isValid() && columns[index.column()].editable) f |= Qt::ItemIsEditable;
    return f;
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !dataSet_ || !(flags(index) & Qt::ItemIsEditable)) return false;
    // The grid runs inside Qt's event loop, where no exception may pass.
    try {
        // The field and edit() work on the current record, so the cursor must reach the edited row
        // before the value is compared or changed. Row 0 is record 1.
        dataSet_->setRecNo(index.row() + 1);
        Field& field = dataSet_->field(fieldIndex(index.column()));
        // An editor left as it opened keeps the value, whatever its text
        // would convert to.
        if (value.typeId() == QMetaType::QString && value.toString() == displayText(field.value())) return true;
        dataSet_->edit();
        field.setValue(value.typeId() == QMetaType::QString
                           ? typedText(field, shownColumns()[index.column()], value.toString())
                           : value);
        dataSet_->post();
        return true;
    } catch (const std::exception& e) {
        // A failure in converting the text, setting the value or posting it lands here. Cancelling
        // leaves no half-made edit open on the row.
        dataSet_->cancel();
        emit editFailed(QString::fromStdString(e.what()));
        return false;
    }
}

void DataSetModel::sort(int column, Qt::SortOrder order) {
    const QString field = fieldAt(column);
    // A column out of range, such as Qt's -1 for no sort column, has an empty field name and
    // leaves the order alone.
    if (field.isEmpty() || !dataSet_ || !dataSet_->active()) return;
    const Field* f = dataSet_->findField(field);
    if (!f || f->type() == FieldType::Memo || f->type() == FieldType::Blob) return;
    dataSet_->setIndexFieldNames(field, order == Qt::DescendingOrder);
    dataSet_->first();
}

}  // namespace vrx
