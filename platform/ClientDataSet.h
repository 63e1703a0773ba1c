#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QVector>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Decimal.h"
#include "platform/FieldDef.h"
#include "platform/FilterExpression.h"
#include "platform/SqlResult.h"

class QDate;
class QDateTime;

namespace vrx {

class BesideScreen;
class Connection;
class ClientDataSet;
class DatabaseError;

// One column of a dataset, read and written at the dataset's current record
// (or the record being edited). Valid until the dataset's field list changes
// (a reopen with other columns, a new set of definitions, a load).
class Field {
public:
    const FieldDef& def() const;
    const QString& name() const { return def().name; }
    FieldType type() const { return def().type; }
    int size() const { return def().size; }
    int scale() const { return def().scale; }
    int index() const { return index_; }
    bool isRequired() const { return def().required; }
    void setRequired(bool required);
    bool isCalculated() const { return def().kind == FieldKind::Calculated; }

    QVariant value() const;
    bool isNull() const { return value().isNull(); }
    // Conversions of a NULL give "", 0, an invalid date or false; a text that
    // does not convert throws ConvertError.
    QString asString() const;
    int asInteger() const;
    qint64 asLargeInt() const;
    Decimal asDecimal() const;
    double asFloat() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    bool asBoolean() const;
    QByteArray asBytes() const;

    // Converts to the field's type (an empty text clears a non-text field);
    // needs the dataset in edit or insert mode, or computing calc fields.
    void setValue(const QVariant& value);
    void clear() { setValue(QVariant()); }

private:
    friend class ClientDataSet;
    Field(ClientDataSet* dataSet, int index) : dataSet_(dataSet), index_(index) {}
    ClientDataSet* dataSet_;
    int index_;
};

enum class DataSetState { Inactive, Browse, Edit, Insert, CalcFields, Filter };

// What applyUpdates was doing when a row failed.
enum class UpdateKind { Insert, Modify, Delete };

// Identifies a record while it stays in the dataset; 0 is no record.
using Bookmark = quint64;

// Rows held in memory, with a cursor, editing and a change log. It opens
// from SQL through a Connection (its "provider"), from field definitions
// (createDataSet), or from a data packet; applyUpdates writes the change log
// back to one table by its key fields. Single-threaded, like the screens.
class ClientDataSet : public QObject {
    Q_OBJECT
public:
    explicit ClientDataSet(const QString& name = {}, QObject* parent = nullptr);
    ~ClientDataSet() override;

    enum LocateOption { CaseInsensitive = 1, PartialKey = 2 };
    using LocateOptions = int;

    // The name that error texts start with ("cdsX: Field 'Y' not found").
    QString name() const { return objectName(); }

    // --- source -----------------------------------------------------------
    // Closes the dataset when the connection disconnects.
    void setConnection(Connection* connection);
    Connection* connection() const;
    // ":NAME" markers take the values of params(), always bound.
    void setCommandText(const QString& sql) { commandText_ = sql; }
    const QString& commandText() const { return commandText_; }
    QVariantMap& params() { return params_; }
    void setParam(const QString& name, const QVariant& value) { params_.insert(name, value); }
    QVariant param(const QString& name) const { return params_.value(name); }

    // The file the dataset loads on open (when it has no connection) and
    // saves itself to on close; empty for none.
    void setFileName(const QString& fileName) { fileName_ = fileName; }
    const QString& fileName() const { return fileName_; }

    void open();
    // Opens on rows read beforehand (on another connection, say), as open()
    // would have read them.
    void open(SqlResult rows);
    // Saves to fileName() first when one is set.
    void close();
    bool active() const { return state_ != DataSetState::Inactive; }
    // Runs the query again with the same parameters; refuses pending changes.
    void refresh();
    DataSetState state() const { return state_; }

    // --- fields -----------------------------------------------------------
    // In-memory definitions: addField..., then createDataSet(), which opens
    // the dataset empty. Calculated fields added before open() stay beside
    // the query's columns.
    void addField(const QString& name, FieldType type, int size = 0, int scale = 0, bool required = false);
    void addCalculatedField(const QString& name, FieldType type, int size = 0, int scale = 0);
    void clearFields();
    void createDataSet();
    const QVector<FieldDef>& fieldDefs() const { return defs_; }

    int fieldCount() const { return int(fields_.size()); }
    Field& field(int index);
    // Throws DataSetError "<name>: Field 'X' not found".
    Field& fieldByName(const QString& name);
    Field* findField(const QString& name);

    // Fills calculated fields of the record in hand; runs after each load,
    // post and field change. Fields set here must be calculated ones.
    void setOnCalcFields(std::function<void(ClientDataSet&)> handler);
    // Runs before a post; throwing refuses the post (the record stays in edit).
    void setBeforePost(std::function<void(ClientDataSet&)> handler) { beforePost_ = std::move(handler); }

    // --- cursor (over the rows that pass the filter, in index order) ------
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty() const { return recordCount() == 0; }
    int recordCount() const;
    // 1-based position of the current record; 0 when there is none.
    int recNo() const;
    void setRecNo(int recNo);
    Bookmark bookmark() const;
    bool bookmarkValid(Bookmark bookmark) const;
    // Throws DataSetError when the record is gone or filtered out.
    void gotoBookmark(Bookmark bookmark);
    // fields "A;B", one value per field; moves to the first match.
    bool locate(const QString& fields, const QVariantList& values, LocateOptions options = 0);
    bool locate(const QString& field, const QVariant& value, LocateOptions options = 0) {
        return locate(field, QVariantList{value}, options);
    }
    // A visible row's value without moving the cursor (for grids).
    QVariant valueAt(int row, int fieldIndex) const;

    // --- editing ----------------------------------------------------------
    void append();
    void insert();
    // On an empty dataset, appends (as grids expect).
    void edit();
    // Checks required fields ("Field 'X' must have a value").
    void post();
    void cancel();
    void deleteRecord();
    // Posts when editing or inserting; nothing otherwise.
    void checkBrowseMode();

    // --- change log and updates ------------------------------------------
    // Inserted, modified and deleted records not yet applied or merged.
    int changeCount() const;
    // Accepts every change as the new original state.
    void mergeChangeLog();
    // Drops every change: originals come back, inserts go, deletes return.
    void cancelUpdates();

    // The table applyUpdates writes to; by default the table of the first
    // column that has one.
    void setUpdateTable(const QString& table) { updateTable_ = table; }
    QString updateTable() const;
    // Fields that locate a row for UPDATE and DELETE, and that INSERT
    // returns from the database; by default the table's primary key.
    void setKeyFields(const QStringList& fields) { keyFields_ = fields; }
    // Reports each failed row with the database error; the fields read the
    // failed row while the handler runs.
    void setOnUpdateError(std::function<void(ClientDataSet&, const DatabaseError&, UpdateKind)> handler) {
        onUpdateError_ = std::move(handler);
    }
    // Writes the change log inside the connection's shared transaction
    // (started and ended here only when none was active). maxErrors -1 is no
    // limit; past the limit the work is rolled back and nothing is merged.
    // Rows written are merged; failed ones stay pending. An UPDATE or DELETE
    // that finds no row fails. Returns the number of failed rows.
    int applyUpdates(int maxErrors);
    // Tries every change and reports each failed row; when any row fails,
    // every write of the call is taken back and nothing is merged, so the
    // whole change log stays pending for the caller to report and keep.
    int applyUpdatesAllOrNothing();

    // --- filter, index, sums ---------------------------------------------
    // A predicate over the record in hand, or a text such as "EMPRESA = 1",
    // "CODIGO = 'X' AND (A > 2 OR B IS NULL)"; the filter takes effect while
    // filtered() is true.
    void setFilter(std::function<bool(ClientDataSet&)> predicate);
    void setFilterText(const QString& text);
    const QString& filterText() const { return filterText_; }
    void setFiltered(bool filtered);
    bool filtered() const { return filtered_; }
    // "A;B": rows in that order, ascending or (all fields) descending;
    // empty keeps the order of arrival.
    void setIndexFieldNames(const QString& fields, bool descending = false);
    const QString& indexFieldNames() const { return indexFields_; }
    bool indexDescending() const { return indexDescending_; }
    // Over the visible rows, NULLs skipped: a qlonglong for integer fields,
    // a Decimal for numerics, a double for floats.
    QVariant sum(const QString& field);

    // --- data packets (XML) ----------------------------------------------
    // Loading replaces fields and rows (change log included) and opens the
    // dataset; a broken packet leaves the dataset as it was.
    // With `beside`, the file's write and flush go on beside the screen
    // (see SaveFile::writeBeside).
    void saveToFile(const QString& path, BesideScreen* beside = nullptr);
    void loadFromFile(const QString& path);
    QByteArray saveToStream();
    // `source` names the packet in error texts (the file it stands for).
    void loadFromStream(const QByteArray& packet, const QString& source = {});

signals:
    // The rows or their order changed (open, close, post, delete, filter,
    // index, load): grids reread everything.
    void rowsReset();
    // A value of the visible row changed without moving it.
    void rowValuesChanged(int row);
    // The cursor moved to another record.
    void currentChanged();
    void stateChanged(DataSetState state);

private:
    friend class Field;
    struct Record;
    struct Change;
    class InHand;

    QVariant fieldValue(int index) const;
    void setFieldValue(int index, const QVariant& value);
    Record* current() const;
    bool editing() const { return state_ == DataSetState::Edit || state_ == DataSetState::Insert; }
    void requireActive() const;
    void requireInactive() const;
    [[noreturn]] void fail(const QString& text) const;
    void setState(DataSetState state);
    std::unique_ptr<Record> newRecord(QVariantList dataValues);
    int calculatedFieldCount() const;
    static void complete(Record& r, int calcCount);
    // Makes the records of the rows `fetch` hands to its receiver.
    void read(const std::function<void(RowReceiver&)>& fetch);
    void install(const QVector<FieldDef>& dataDefs, std::vector<std::unique_ptr<Record>> records,
                 std::vector<std::unique_ptr<Record>> deleted);
    void beginEditing(Record* record, DataSetState state);
    void rebuildView(Record* keep);
    void reposition(Record* record);
    std::function<bool(const Record*, const Record*)> viewOrder() const;
    double orderBefore(std::deque<std::unique_ptr<Record>>::iterator at);
    void moveTo(int row);
    bool filtering() const;
    bool onIndex(const QVector<int>& columns, LocateOptions options) const;
    std::deque<Record*>::iterator firstOnIndex(const QVector<int>& columns, const QVariantList& wanted,
                                               const std::function<bool(const Record*)>& matches);
    bool passesFilter(Record* record);
    void refilter(const std::function<void()>& undo);
    bool sameData(const QVariantList& a, const QVariantList& b) const;
    void calculate(Record* record);
    void recalculateBuffer();
    QVector<int> indexFields() const;
    QString columnOf(const FieldDef& def, const QString& table) const;
    QStringList keyFieldsFor(const QString& table);
    QVariantList apply(Record* record, UpdateKind kind, const QString& table, const QStringList& keys);
    int applyChanges(int maxErrors, bool allOrNothing);

    QPointer<Connection> connection_;
    QMetaObject::Connection disconnectWatch_;
    QString commandText_;
    QVariantMap params_;
    QString fileName_;
    QString updateTable_;
    QStringList keyFields_;

    QVector<FieldDef> defs_;
    std::vector<std::unique_ptr<Field>> fields_;
    // Deques: rows come at the end and often leave from the top, and either
    // costs the same at 100,000 rows as at ten.
    std::deque<std::unique_ptr<Record>> records_;   // in order of arrival
    std::vector<std::unique_ptr<Record>> deleted_;  // deletions not yet applied
    std::deque<Record*> view_;                      // filtered, in index order
    int cursor_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    DataSetState state_ = DataSetState::Inactive;
    Record* editing_ = nullptr;
    QVariantList editBuffer_;
    Record* inHand_ = nullptr;  // the record a calc or filter callback sees
    quint64 nextId_ = 1;
    double lastOrder_ = 0;
    quint64 nextChange_ = 1;

    std::function<void(ClientDataSet&)> onCalcFields_;
    std::function<void(ClientDataSet&)> beforePost_;
    std::function<void(ClientDataSet&, const DatabaseError&, UpdateKind)> onUpdateError_;
    std::function<bool(ClientDataSet&)> filterPredicate_;
    std::optional<FilterExpression> filterExpression_;
    QString filterText_;
    bool filtered_ = false;
    QString indexFields_;
    bool indexDescending_ = false;
};

}  // namespace vrx
