/*
 * Keeps a table of rows in memory to walk, edit, filter and order, and writes the logged changes
 * to the database or the rows to a packet file. A query, a file and createDataSet() all deliver
 * their records through install(). records_ owns the live rows in order of arrival, deleted_ the
 * deleted ones, and view_ points at those the filter lets through, in index order; the cursor is a
 * position in view_. An edit works on a buffer that post() copies into the record, logging the
 * change for applyChanges(). Calc and filter callbacks see a record through InHand, without moving
 * the cursor.
 */
#include "platform/ClientDataSet.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/Connection.h"
#include "platform/DataErrors.h"
#include "platform/DataPacket.h"
#include "platform/DatabaseError.h"
#include "platform/FieldValue.h"
#include "platform/SaveFile.h"

namespace vrx {

namespace {

// The dataset layer's own texts: the exception handler matches them.
const char* const kFieldNotFound = "Field '%1' not found";
const char* const kFieldRequired = "Field '%1' must have a value";
const char* const kNotEditing = "Dataset not in edit or insert mode";
const char* const kUnencodable = "O campo \"%1\" contém caracteres que o banco de dados não comporta: %2";
const char* const kClosed = "Cannot perform this operation on a closed dataset";
const char* const kOpen = "Cannot perform this operation on an open dataset";
const char* const kEmptyDataSet = "Cannot perform this operation on an empty dataset";
const char* const kNoProvider = "Missing data provider or data packet";
const char* const kNoFields = "Cannot create a dataset without fields";
const char* const kDuplicateField = "Duplicate field name '%1'";
const char* const kRecordNotFound = "Record not found";
const char* const kRefreshPending = "Must apply updates before refreshing data";
const char* const kNoTable = "Unable to find the table to update";
const char* const kNoKey = "Unable to find record. No key specified";
const char* const kNotNumeric = "Field '%1' is not a numeric field";
const char* const kLocateValues = "Locate needs one value for each field";
const char* const kRowGone = "Record/Key deleted";
const char* const kTooManyRows = "Update affected more than 1 record.";

// File errors, in Portuguese: a user reads them.
const char* const kCannotRead = "Não foi possível ler o arquivo \"%1\": %2.";
const char* const kFileMissing = "o arquivo não existe";
const char* const kNoAccess = "acesso negado ou arquivo em uso";

// SQL of the writes; identifiers are quoted, values always bound.
const char* const kInsertSql = "INSERT INTO %1 (%2) VALUES (%3)";
// For a new row whose fields of the table are all null: an INSERT with an empty column list is not
// valid SQL.
const char* const kInsertDefaultsSql = "INSERT INTO %1 DEFAULT VALUES";
const char* const kReturningSql = " RETURNING %1";
const char* const kUpdateSql = "UPDATE %1 SET %2 WHERE %3";
const char* const kDeleteSql = "DELETE FROM %1 WHERE %2";
const char* const kSavepointSql = "SAVEPOINT VRX_APPLY_UPDATES";
const char* const kUndoSavepointSql = "ROLLBACK TO SAVEPOINT VRX_APPLY_UPDATES";
const char* const kReleaseSavepointSql = "RELEASE SAVEPOINT VRX_APPLY_UPDATES";
// RDB$FIELD_POSITION gives the columns in the order of the key, and TRIM takes off the blanks that
// pad names in the system tables.
const char* const kPrimaryKeySql =
    "SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C"
    " JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME"
    " WHERE C.RDB$RELATION_NAME = ? AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"
    " ORDER BY S.RDB$FIELD_POSITION";

struct KindType {
    SqlColumn::Kind kind;
    FieldType type;
};
// A kind missing from this list would leave its field with the default type of FieldDef, without
// an error.
const KindType kColumnTypes[] = {
    {SqlColumn::Kind::Text, FieldType::String},        {SqlColumn::Kind::FixedText, FieldType::FixedChar},
    {SqlColumn::Kind::Integer, FieldType::Integer},    {SqlColumn::Kind::BigInt, FieldType::LargeInt},
    {SqlColumn::Kind::Numeric, FieldType::Numeric},    {SqlColumn::Kind::Float, FieldType::Float},
    {SqlColumn::Kind::Date, FieldType::Date},          {SqlColumn::Kind::Time, FieldType::Time},
    {SqlColumn::Kind::Timestamp, FieldType::DateTime}, {SqlColumn::Kind::Memo, FieldType::Memo},
    {SqlColumn::Kind::Blob, FieldType::Blob},          {SqlColumn::Kind::Boolean, FieldType::Boolean},
};

FieldDef defFromColumn(const SqlColumn& c) {
    FieldDef def;
    def.name = c.name;
    for (const KindType& k : kColumnTypes)
        if (k.kind == c.kind) def.type = k.type;
    def.size = c.size;
    def.scale = c.scale;
    // A column computed by an expression has no relation or field, hence no origin, and columnOf()
    // then keeps it out of the writes.
    def.origin = c.relation.isEmpty() || c.field.isEmpty() ? QString() : c.relation + '.' + c.field;
    // A NOT NULL column of a table stops post() until it has a value; a computed column starts out
    // as not required.
    def.required = !c.nullable && !def.origin.isEmpty();
    def.encoding = c.encoding;
    def.unwritable = c.unwritable;
    return def;
}

// A plain name is upper-cased, as the engine stores it; the quotes keep
// any name from being read as SQL.
QString quoted(const QString& name) {
    // The name nome becomes "NOME", while Ano Base, with its space, keeps its case. A quote inside
    // a name is doubled, so it cannot close the identifier.
    static const QRegularExpression plain("^[A-Za-z][A-Za-z0-9_$]*$");
    const QString stored = plain.match(name).hasMatch() ? name.toUpper() : name;
    return '"' + QString(stored).replace('"', "\"\"") + '"';
}

// locate() compares these as strings, so that its case and prefix options apply; the other types
// go through compareValues().
bool isTextType(FieldType t) { return t == FieldType::String || t == FieldType::FixedChar || t == FieldType::Memo; }

// Asked after an open has failed, so whether the file exists is enough to choose the message.
QString readProblem(const QString& path) { return QFileInfo::exists(path) ? kNoAccess : kFileMissing; }

// The platform cuts a text to its field's size. A packet's Unicode string
// counts its width in bytes, so it bounds no value: kept whole, as read.
void cutToFieldSize(const FieldDef& def, QVariant& value) {
    if ((def.type != FieldType::String && def.type != FieldType::FixedChar) || def.size <= 0 || def.unicodeString ||
        value.typeId() != QMetaType::QString)
        return;
    // Read in place, without a copy of the string, since each value fetched by read() comes
    // through here. With a size of 5, "ABCDEFG" is kept as "ABCDE".
    const QString& text = *static_cast<const QString*>(value.constData());
    if (text.size() > def.size) value = text.left(def.size);
}

QVariant convertForField(const FieldDef& def, const QVariant& value) {
    // Converted before the cut, because a number or date given to a text field has a length to
    // measure only once it is text.
    QVariant v = toFieldType(value, def.type, def.type == FieldType::Numeric ? def.scale : -1);
    cutToFieldSize(def, v);
    return v;
}

// A field for each column; two columns of one name ("A.NOME, B.NOME")
// become NOME and NOME_1.
QVector<FieldDef> fieldDefsOf(const QVector<SqlColumn>& columns) {
    QVector<FieldDef> defs;
    for (const SqlColumn& c : columns) {
        defs << defFromColumn(c);
        QString& name = defs.last().name;
        const QString base = name;
        // The range stops short of the last element, the field being named, which would otherwise
        // clash with itself. A third NOME finds NOME and NOME_1 taken and becomes NOME_2.
        for (int n = 1; std::any_of(defs.begin(), defs.end() - 1, [&](const FieldDef& d) { return d.name == name; });
             ++n)
            name = base + '_' + QString::number(n);
    }
    return defs;
}

// Order of arrival, which records_ keeps and deleted records remember.
constexpr auto byArrival = [](const auto& a, const auto& b) { return a->order < b->order; };

}  // namespace

struct ClientDataSet::Record {
    // A record belongs to records_ or, once deleted, to deleted_. view_, editing_ and inHand_ hold
    // plain pointers to it, so they must let go before its owner destroys it.
    enum class Status { Unmodified, Inserted, Modified, Deleted };

    quint64 id = 0;         // the bookmark
    double order = 0;       // place in the order of arrival (an insert goes between two)
    QVariantList values;    // data fields, then calculated ones
    QVariantList original;  // as loaded or last merged; empty for an insert
    Status status = Status::Unmodified;
    quint64 change = 0;    // place in the change log
    bool pending = false;  // appended or inserted, not yet posted
};

// Puts a record in the hands of a calc or filter callback, and takes it
// back whatever the callback does.
class ClientDataSet::InHand {
public:
    // The state is set directly, not through setState(), so a callback causes no stateChanged
    // signal. The previous record and state are kept rather than cleared, which lets one callback
    // run inside another.
    InHand(ClientDataSet& ds, Record* record, DataSetState state) : ds_(ds), record_(ds.inHand_), state_(ds.state_) {
        ds.inHand_ = record;
        ds.state_ = state;
    }
    ~InHand() {
        ds_.inHand_ = record_;
        ds_.state_ = state_;
    }

private:
    ClientDataSet& ds_;
    Record* record_;
    DataSetState state_;
};

// --- Field -----------------------------------------------------------------

const FieldDef& Field::def() const { return dataSet_->defs_[index_]; }
void Field::setRequired(bool required) { dataSet_->defs_[index_].required = required; }
// Read through the dataset, so one Field object serves every row: fieldValue() decides whether the
// record in hand, the edit buffer or the current row answers.
QVariant Field::value() const { return dataSet_->fieldValue(index_); }
QString Field::asString() const { return displayText(value()); }
// Like the other typed readings, this converts on each call and stores nothing; the value kept in
// the record stays in the field's own type.
int Field::asInteger() const { return toFieldType(value(), FieldType::Integer).toInt(); }
qint64 Field::asLargeInt() const { return toFieldType(value(), FieldType::LargeInt).toLongLong(); }
Decimal Field::asDecimal() const { return toFieldType(value(), FieldType::Numeric).value<Decimal>(); }
double Field::asFloat() const { return toFieldType(value(), FieldType::Float).toDouble(); }
QDate Field::asDate() const { return toFieldType(value(), FieldType::Date).toDate(); }
QDateTime Field::asDateTime() const { return toFieldType(value(), FieldType::DateTime).toDateTime(); }
bool Field::asBoolean() const { return toFieldType(value(), FieldType::Boolean).toBool(); }
QByteArray Field::asBytes() const { return toFieldType(value(), FieldType::Blob).toByteArray(); }
void Field::setValue(const QVariant& value) { dataSet_->setFieldValue(index_, value); }

// --- life cycle ----------------------------------------------------------------

ClientDataSet::ClientDataSet(const QString& name, QObject* parent) : QObject(parent) { setObjectName(name); }

// Defined here, where Record is a complete type: the unique_ptrs that own the records could not
// destroy an incomplete one.
ClientDataSet::~ClientDataSet() = default;

void ClientDataSet::fail(const QString& text) const {
    throw DataSetError(name().isEmpty() ? text : name() + ": " + text);
}

void ClientDataSet::requireActive() const {
    if (!active()) fail(kClosed);
}

void ClientDataSet::requireInactive() const {
    if (active()) fail(kOpen);
}

void ClientDataSet::setState(DataSetState state) {
    if (state_ == state) return;
    state_ = state;
    emit stateChanged(state);
}

void ClientDataSet::setConnection(Connection* connection) {
    // The watch on the former connection goes first; otherwise its disconnection would still close
    // rows read through the new one.
    QObject::disconnect(disconnectWatch_);
    connection_ = connection;
    if (connection) disconnectWatch_ = connect(connection, &Connection::disconnected, this, [this] { close(); });
}

Connection* ClientDataSet::connection() const { return connection_; }

void ClientDataSet::open() {
    // An open dataset is left as it is, so new SQL or parameters take effect after a close() or
    // through refresh(). When a connection is set, the query is run even if there is a file name
    // too.
    if (active()) return;
    if (!connection_) {
        if (fileName_.isEmpty()) fail(kNoProvider);
        loadFromFile(fileName_);
        return;
    }
    read([&](RowReceiver& reader) { connection_->query(commandText_, params_, reader); });
}

void ClientDataSet::open(SqlResult rows) {
    if (active()) return;
    // The rows pass through the same Reader as a query's, so the naming of fields, the cutting of
    // texts and the calculated fields come out alike.
    read([&](RowReceiver& reader) {
        reader.columns(rows.columns());
        for (QVariantList& row : rows.takeRows()) reader.row(std::move(row));
    });
}

void ClientDataSet::read(const std::function<void(RowReceiver&)>& fetch) {
    // The rows become the records themselves as they are fetched,
    // unconverted: each kind of column arrives in the type its field keeps
    // (kColumnTypes); only texts may need cutting.
    struct Reader : RowReceiver {
        ClientDataSet& ds;
        // Counted from the fields in place before the read; install() carries the calculated ones
        // over, so the count still holds afterwards.
        const int calcCount;
        QVector<FieldDef> defs;
        std::vector<std::unique_ptr<Record>> records;
        explicit Reader(ClientDataSet& d) : ds(d), calcCount(d.calculatedFieldCount()) {}
        // Has to be called before the first row, since row() looks up the definitions by position.
        void columns(const QVector<SqlColumn>& columns) override { defs = fieldDefsOf(columns); }
        void row(QVariantList&& values) override {
            QVariant* v = values.data();
            for (int i = 0; i < values.size(); ++i) cutToFieldSize(defs[i], v[i]);
            records.push_back(ds.newRecord(std::move(values)));
            complete(*records.back(), calcCount);
        }
    } reader(*this);
    // Nothing of the dataset is replaced until the fetch has ended: a query that fails halfway
    // throws with the dataset still closed and its old fields in place.
    fetch(reader);
    install(reader.defs, std::move(reader.records), {});
}

void ClientDataSet::close() {
    if (!active()) return;
    // Comes before the save, which would otherwise post the open edit. The file is written while
    // the rows still exist, so a save that fails throws with the dataset still open.
    cancel();
    if (!fileName_.isEmpty()) saveToFile(fileName_);
    records_.clear();
    deleted_.clear();
    view_.clear();
    cursor_ = -1;
    bof_ = eof_ = true;
    setState(DataSetState::Inactive);
    emit rowsReset();
}

void ClientDataSet::refresh() {
    requireActive();
    checkBrowseMode();
    if (!connection_) fail(kNoProvider);
    if (changeCount() > 0) fail(kRefreshPending);
    // The place is kept by number because the records read again get new ids, and an old bookmark
    // would not be found. setRecNo() brings a number past the new end down to the last row.
    const int position = recNo();
    const QString file = fileName_;
    fileName_.clear();  // a refresh is no close: nothing to save
    close();
    fileName_ = file;
    open();
    if (position > 0) setRecNo(position);
}

std::unique_ptr<ClientDataSet::Record> ClientDataSet::newRecord(QVariantList dataValues) {
    auto r = std::make_unique<Record>();
    r->id = nextId_++;
    // Live and deleted records take their order from the same counter, which is what lets a
    // deleted one find its place among the others again.
    r->order = ++lastOrder_;
    r->values = std::move(dataValues);
    return r;
}

int ClientDataSet::calculatedFieldCount() const {
    return int(
        std::count_if(defs_.begin(), defs_.end(), [](const FieldDef& d) { return d.kind == FieldKind::Calculated; }));
}

// Gives a record read from a query or a file the places of the calculated
// fields, and its original values unless it is an insert. Done as each
// record is read, while it is fresh in the processor's cache.
void ClientDataSet::complete(Record& r, int calcCount) {
    // Lengthened before the copy below, so that both lists have the same places: 5 data fields and
    // 2 calculated ones give 7 in each. A record loaded as modified brings its own original, which
    // is only lengthened.
    r.values.resize(r.values.size() + calcCount);
    if (r.status == Record::Status::Inserted) return;
    if (r.original.isEmpty())
        r.original = r.values;
    else
        r.original.resize(r.original.size() + calcCount);
}

// Takes the fields and the completed records of an open, a load or a
// createDataSet. The calculated fields stay; Field objects survive when
// the names do.
void ClientDataSet::install(const QVector<FieldDef>& dataDefs, std::vector<std::unique_ptr<Record>> records,
                            std::vector<std::unique_ptr<Record>> deleted) {
    // Data fields first and calculated ones behind them is also the layout of each record's
    // values, so one index serves both.
    QVector<FieldDef> defs = dataDefs;
    for (const FieldDef& d : std::as_const(defs_))
        if (d.kind == FieldKind::Calculated) defs << d;
    bool sameNames = defs.size() == defs_.size();
    for (int i = 0; sameNames && i < defs.size(); ++i)
        sameNames = defs[i].name.compare(defs_[i].name, Qt::CaseInsensitive) == 0;
    defs_ = defs;
    // A Field knows just its dataset and its position, so under the same names in the same order
    // the old objects go on working. Otherwise they are destroyed here, and pointers or references
    // kept by callers end with them.
    if (!sameNames) {
        fields_.clear();
        for (int i = 0; i < defs_.size(); ++i) fields_.push_back(std::unique_ptr<Field>(new Field(this, i)));
    }
    records_.assign(std::make_move_iterator(records.begin()), std::make_move_iterator(records.end()));
    deleted_ = std::move(deleted);
    editing_ = nullptr;
    editBuffer_.clear();
    setState(DataSetState::Browse);
    // Done before the view is built, since a filter or an index may use a calculated field.
    for (auto& r : records_) calculate(r.get());
    rebuildView(nullptr);
    moveTo(view_.empty() ? -1 : 0);
    bof_ = true;
    emit rowsReset();
}

// --- fields --------------------------------------------------------------------

void ClientDataSet::addField(const QString& name, FieldType type, int size, int scale, bool required) {
    // Records hold their values by field position, so the fields may change only while there are
    // no records.
    requireInactive();
    if (findField(name)) fail(QString(kDuplicateField).arg(name));
    FieldDef def;
    def.name = name;
    def.type = type;
    def.size = size;
    def.scale = scale;
    def.required = required;
    defs_ << def;
    fields_.push_back(std::unique_ptr<Field>(new Field(this, defs_.size() - 1)));
}

void ClientDataSet::addCalculatedField(const QString& name, FieldType type, int size, int scale) {
    addField(name, type, size, scale);
    defs_.last().kind = FieldKind::Calculated;
}

void ClientDataSet::clearFields() {
    requireInactive();
    defs_.clear();
    fields_.clear();
}

void ClientDataSet::createDataSet() {
    // The fields outlast the close, so a second call empties the dataset and keeps its structure.
    // Only data fields are passed on, because install() adds the calculated ones itself.
    close();
    QVector<FieldDef> data;
    for (const FieldDef& d : std::as_const(defs_))
        if (d.kind == FieldKind::Data) data << d;
    if (data.isEmpty()) fail(kNoFields);
    install(data, {}, {});
}

Field& ClientDataSet::field(int index) {
    if (index < 0 || index >= fieldCount()) fail(QString(kFieldNotFound).arg(index));
    return *fields_[index];
}

Field* ClientDataSet::findField(const QString& name) {
    for (int i = 0; i < defs_.size(); ++i)
        if (defs_[i].name.compare(name, Qt::CaseInsensitive) == 0) return fields_[i].get();
    return nullptr;
}

Field& ClientDataSet::fieldByName(const QString& name) {
    Field* f = findField(name);
    if (!f) fail(QString(kFieldNotFound).arg(name));
    return *f;
}

QVariant ClientDataSet::fieldValue(int index) const {
    // The record in a callback's hands comes before the edit buffer, and the buffer before the
    // cursor's row. recalculateBuffer() depends on this: the calc handler has to read the scratch
    // copy, not the stored row. Without a row the value is invalid and nothing is thrown.
    if (inHand_) return inHand_->values.value(index);
    if (editing()) return editBuffer_.value(index);
    const Record* r = current();
    return r ? r->values.value(index) : QVariant();
}

void ClientDataSet::setFieldValue(int index, const QVariant& value) {
    const FieldDef& def = defs_[index];
    // Inside the calc callback a value goes straight into the record in hand, with no buffer and
    // no signal. Data fields are refused there, as writing one would change the row without an
    // entry in the change log.
    if (state_ == DataSetState::CalcFields) {
        if (def.kind != FieldKind::Calculated) fail(kNotEditing);
        inHand_->values[index] = convertForField(def, value);
        return;
    }
    if (!editing()) fail(kNotEditing);
    // Refused as typed: the database would store '?' or another character
    // in their place.
    if (connection_ && value.typeId() == QMetaType::QString) {
        // Checked on the text as given, before convertForField() can cut it, so a character past
        // the field's size is refused as well.
        const QString lost = unencodable(value.toString(), def.encoding, def.unwritable);
        if (!lost.isEmpty()) throw DataSetError(QString(kUnencodable).arg(def.name, lost));
    }
    editBuffer_[index] = convertForField(def, value);
    // Calculated fields may depend on the one just set. Setting a calculated field skips this
    // step, which would clear the new value again.
    if (def.kind == FieldKind::Data) recalculateBuffer();
    emit rowValuesChanged(cursor_);
}

void ClientDataSet::setOnCalcFields(std::function<void(ClientDataSet&)> handler) {
    onCalcFields_ = std::move(handler);
    if (!active()) return;
    // Rows already loaded are worked out with the new handler. An empty handler leaves the last
    // calculated values standing, since calculate() then returns at once.
    for (auto& r : records_) calculate(r.get());
    emit rowsReset();
}

void ClientDataSet::calculate(Record* record) {
    if (!onCalcFields_) return;
    bool any = false;
    for (int i = 0; i < defs_.size(); ++i)
        if (defs_[i].kind == FieldKind::Calculated) {
            // Set to null first, so that a handler which skips a field for this record does not
            // leave the value of an earlier run in it.
            record->values[i] = QVariant();
            any = true;
        }
    // Without a calculated field to fill, the handler is not run at all.
    if (!any) return;
    InHand hand(*this, record, DataSetState::CalcFields);
    onCalcFields_(*this);
}

void ClientDataSet::recalculateBuffer() {
    // The buffer is lent to the handler as a record of its own; the record being edited keeps its
    // stored values until post().
    Record scratch;
    scratch.values = editBuffer_;
    calculate(&scratch);
    editBuffer_ = scratch.values;
}

bool ClientDataSet::sameData(const QVariantList& a, const QVariantList& b) const {
    // Calculated fields are left out, so a difference in them alone does not turn a record into a
    // modified one.
    for (int i = 0; i < defs_.size(); ++i)
        if (defs_[i].kind == FieldKind::Data && !sameValue(a.value(i), b.value(i))) return false;
    return true;
}

// --- cursor --------------------------------------------------------------------

ClientDataSet::Record* ClientDataSet::current() const {
    return cursor_ >= 0 && cursor_ < int(view_.size()) ? view_[cursor_] : nullptr;
}

void ClientDataSet::moveTo(int row) {
    // The signal depends on the row number alone. cancel() and deleteRecord(), which can leave
    // another record under the same number, therefore set cursor_ to -2 before they call this.
    const bool moved = row != cursor_;
    cursor_ = row;
    // Clears both flags unless the view is empty, so first(), last(), next() and prior() have to
    // set theirs after the move.
    bof_ = eof_ = view_.empty();
    if (moved) emit currentChanged();
}

int ClientDataSet::recordCount() const { return active() ? int(view_.size()) : 0; }
int ClientDataSet::recNo() const { return current() ? cursor_ + 1 : 0; }

void ClientDataSet::first() {
    requireActive();
    checkBrowseMode();
    moveTo(view_.empty() ? -1 : 0);
    bof_ = true;
}

void ClientDataSet::last() {
    requireActive();
    checkBrowseMode();
    moveTo(int(view_.size()) - 1);
    eof_ = true;
}

void ClientDataSet::next() {
    requireActive();
    checkBrowseMode();
    // On the last row the cursor stays and only eof_ is raised, so a loop over the rows ends with
    // the last record current. With 3 rows, the third call after first() raises it.
    if (cursor_ + 1 < int(view_.size()))
        moveTo(cursor_ + 1);
    else
        eof_ = true;
}

void ClientDataSet::prior() {
    requireActive();
    checkBrowseMode();
    if (cursor_ > 0)
        moveTo(cursor_ - 1);
    else
        bof_ = true;
}

void ClientDataSet::setRecNo(int recNo) {
    requireActive();
    checkBrowseMode();
    if (view_.empty()) return;
    // Row numbers count from 1 and are brought into range: with 10 rows, 0 goes to the first and
    // 50 to the tenth.
    moveTo(std::clamp(recNo, 1, int(view_.size())) - 1);
}

Bookmark ClientDataSet::bookmark() const {
    const Record* r = current();
    // The id stays with the record through sorting, filtering and posting, which its row number
    // does not; 0 stands for no current row.
    return r ? r->id : 0;
}

bool ClientDataSet::bookmarkValid(Bookmark bookmark) const {
    return std::any_of(view_.begin(), view_.end(), [&](const Record* r) { return r->id == bookmark; });
}

void ClientDataSet::gotoBookmark(Bookmark bookmark) {
    requireActive();
    checkBrowseMode();
    // Only the visible rows are searched, so a record hidden by the filter is reported as not
    // found.
    const auto it = std::find_if(view_.begin(), view_.end(), [&](const Record* r) { return r->id == bookmark; });
    if (it == view_.end()) fail(kRecordNotFound);
    moveTo(int(it - view_.begin()));
}

bool ClientDataSet::locate(const QString& fields, const QVariantList& values, LocateOptions options) {
    requireActive();
    checkBrowseMode();
    const QStringList names = fields.split(';', Qt::SkipEmptyParts);
    if (names.size() != values.size()) fail(kLocateValues);
    QVector<int> columns;
    QVariantList wanted;
    for (int i = 0; i < names.size(); ++i) {
        const Field& f = fieldByName(names[i].trimmed());
        columns << f.index();
        // Converted once to the field's type, so that a text given for an integer field is
        // compared as a number.
        wanted << toFieldType(values[i], f.type(), -1);
    }
    const Qt::CaseSensitivity cs = options & CaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const auto matches = [&](const Record* r) {
        for (int i = 0; i < columns.size(); ++i) {
            const QVariant& have = r->values[columns[i]];
            // Null matches null and nothing else, whatever the options.
            if (wanted[i].isNull() || have.isNull()) {
                if (wanted[i].isNull() != have.isNull()) return false;
            } else if (isTextType(defs_[columns[i]].type)) {
                const QString h = have.toString(), w = wanted[i].toString();
                if (options & PartialKey ? !h.startsWith(w, cs) : h.compare(w, cs) != 0) return false;
            } else if (compareValues(have, wanted[i]) != 0) {
                return false;
            }
        }
        return true;
    };
    const auto it = onIndex(columns, options) ? firstOnIndex(columns, wanted, matches)
                                              : std::find_if(view_.begin(), view_.end(), matches);
    // The cursor stays where it was when nothing matches, though an open edit has been posted by
    // then.
    if (it == view_.end()) return false;
    moveTo(int(it - view_.begin()));
    return true;
}

// Whether the fields searched lead the dataset's index, compared as the
// index orders them: the rows then lie in the order of the key sought.
bool ClientDataSet::onIndex(const QVector<int>& columns, LocateOptions options) const {
    if (options & (CaseInsensitive | PartialKey)) return false;
    const QVector<int> index = indexFields();
    // With the index A;B;C, a search on A or on A;B qualifies. B alone or B;A does not, since
    // equal values would lie scattered.
    return columns.size() <= index.size() && std::equal(columns.begin(), columns.end(), index.begin());
}

// The first row of an equal key, found by halves: a court table searched
// for every line of a large month costs a few comparisons a search instead
// of a look at every row. The index orders keys by the same comparison
// that decides equality, so equal keys lie together from the first found.
std::deque<ClientDataSet::Record*>::iterator ClientDataSet::firstOnIndex(
    const QVector<int>& columns, const QVariantList& wanted, const std::function<bool(const Record*)>& matches) {
    // A descending index turns each comparison round, so that the rows ahead of the key still form
    // the front part partition_point() needs.
    const int sign = indexDescending_ ? -1 : 1;
    const auto it = std::partition_point(view_.begin(), view_.end(), [&](const Record* r) {
        for (int i = 0; i < columns.size(); ++i)
            if (const int c = compareValues(r->values[columns[i]], wanted[i])) return sign * c < 0;
        return false;
    });
    // The search yields the place the key would take, whether it is there or not: 7 sought among
    // 3, 5 and 9 lands on 9, and matches() turns that down.
    return it != view_.end() && matches(*it) ? it : view_.end();
}

QVariant ClientDataSet::valueAt(int row, int fieldIndex) const {
    if (row < 0 || row >= int(view_.size())) return {};
    // The row being edited answers from its buffer, so sum() counts what has been typed but not
    // yet posted.
    if (row == cursor_ && editing()) return editBuffer_.value(fieldIndex);
    return view_[row]->values.value(fieldIndex);
}

// --- editing -------------------------------------------------------------------

void ClientDataSet::beginEditing(Record* record, DataSetState state) {
    editing_ = record;
    editBuffer_ = record->values;
    setState(state);
    // A new row gets its calculated values at once, before any field is typed.
    if (state == DataSetState::Insert) recalculateBuffer();
}

void ClientDataSet::append() {
    requireActive();
    checkBrowseMode();
    auto record = newRecord(QVariantList(defs_.size()));
    // A pending record is shown without being tested by the filter and does not count as a change.
    // post() ends this; cancel() destroys the record.
    record->pending = true;
    Record* raw = record.get();
    records_.push_back(std::move(record));
    // It goes to the end of the view even when an index is set; post() moves it to its proper
    // place.
    view_.push_back(raw);
    beginEditing(raw, DataSetState::Insert);
    emit rowsReset();
    moveTo(int(view_.size()) - 1);
}

void ClientDataSet::insert() {
    requireActive();
    checkBrowseMode();
    Record* before = current();
    // With no current row there is nothing to insert before, so the new one goes to the end.
    if (!before) {
        append();
        return;
    }
    auto record = newRecord(QVariantList(defs_.size()));
    record->pending = true;
    Record* raw = record.get();
    // Found through the record at the cursor, because a row has different positions in view_ and
    // records_ once a filter or an index is on.
    const auto at = std::find_if(records_.begin(), records_.end(), [&](const auto& r) { return r.get() == before; });
    raw->order = orderBefore(at);
    records_.insert(at, std::move(record));
    view_.insert(view_.begin() + cursor_, raw);
    beginEditing(raw, DataSetState::Insert);
    emit rowsReset();
    // The cursor keeps its number but now stands on the new record. moveTo() would say nothing of
    // that, hence the direct signal.
    emit currentChanged();
}

void ClientDataSet::edit() {
    requireActive();
    if (editing()) return;
    // With no row to edit, a new one is started, and the state becomes Insert rather than Edit.
    if (view_.empty()) {
        append();
        return;
    }
    beginEditing(current(), DataSetState::Edit);
}

void ClientDataSet::post() {
    if (!editing()) fail(kNotEditing);
    // Runs while the record is still being edited, so the handler can fill in required fields
    // before they are checked. What the handler or the check throws leaves the edit open with its
    // buffer.
    if (beforePost_) beforePost_(*this);
    for (int i = 0; i < defs_.size(); ++i)
        if (defs_[i].required && defs_[i].kind == FieldKind::Data && editBuffer_[i].isNull())
            throw DataSetError(QString(kFieldRequired).arg(defs_[i].name));
    // A record has at most one entry in the log. An inserted record edited again stays inserted,
    // and a modified one keeps its first number: 10 changed to 20 and then to 30 is one update,
    // and a return to 10 is none.
    Record* r = editing_;
    if (state_ == DataSetState::Insert) {
        r->pending = false;
        r->status = Record::Status::Inserted;
        r->change = nextChange_++;
    } else if (r->status == Record::Status::Unmodified && !sameData(r->values, editBuffer_)) {
        r->status = Record::Status::Modified;
        r->change = nextChange_++;
    } else if (r->status == Record::Status::Modified && sameData(r->original, editBuffer_)) {
        r->status = Record::Status::Unmodified;  // edited back: nothing to write
        r->change = 0;
    }
    r->values = editBuffer_;
    editing_ = nullptr;
    editBuffer_.clear();
    setState(DataSetState::Browse);
    reposition(r);
    emit rowsReset();
}

void ClientDataSet::cancel() {
    if (!editing()) return;
    const bool inserting = state_ == DataSetState::Insert;
    Record* r = editing_;
    editing_ = nullptr;
    editBuffer_.clear();
    setState(DataSetState::Browse);
    if (!inserting) {
        emit rowValuesChanged(cursor_);
        return;
    }
    // The view drops its pointer before records_ destroys the record.
    view_.erase(std::find(view_.begin(), view_.end(), r));
    records_.erase(std::find_if(records_.begin(), records_.end(), [&](const auto& p) { return p.get() == r; }));
    emit rowsReset();
    // The row after a cancelled insert has moved up to its number. After a cancelled append the
    // cursor falls back to the last row, or to -1 when none is left.
    const int row = std::min(cursor_, int(view_.size()) - 1);
    cursor_ = -2;  // so that moveTo reports the move
    moveTo(row);
}

void ClientDataSet::deleteRecord() {
    requireActive();
    if (state_ == DataSetState::Insert) {
        cancel();
        return;
    }
    cancel();
    Record* r = current();
    if (!r) fail(kEmptyDataSet);
    const auto it = std::find_if(records_.begin(), records_.end(), [&](const auto& p) { return p.get() == r; });
    std::unique_ptr<Record> owned = std::move(*it);
    records_.erase(it);
    view_.erase(view_.begin() + cursor_);
    // A record inserted and never applied is unknown to the database, so it goes away with `owned`
    // and logs nothing. Any other is kept in deleted_, where it can still be applied, saved or
    // restored.
    if (owned->status != Record::Status::Inserted) {
        owned->status = Record::Status::Deleted;
        owned->change = nextChange_++;
        deleted_.push_back(std::move(owned));
    }
    emit rowsReset();
    const int row = std::min(cursor_, int(view_.size()) - 1);
    cursor_ = -2;
    moveTo(row);
}

void ClientDataSet::checkBrowseMode() {
    // The methods that move the cursor, reorder the rows or save them come through here first, so
    // leaving a row posts it. What post() throws, such as a missing required value, stops them
    // before they begin.
    if (editing()) post();
}

// --- change log ----------------------------------------------------------------

int ClientDataSet::changeCount() const {
    const auto changed = std::count_if(records_.begin(), records_.end(), [](const auto& r) {
        return !r->pending && r->status != Record::Status::Unmodified;
    });
    return int(changed + deleted_.size());
}

void ClientDataSet::mergeChangeLog() {
    // The present values become the originals and nothing is written to the database. Deleted
    // records are destroyed here and cannot be restored afterwards.
    checkBrowseMode();
    for (auto& r : records_) {
        r->status = Record::Status::Unmodified;
        r->original = r->values;
        r->change = 0;
    }
    deleted_.clear();
}

void ClientDataSet::cancelUpdates() {
    cancel();
    Record* keep = current();
    // Code added between here and rebuildView() must not read through view_, which can still point
    // at records just destroyed.
    std::erase_if(records_, [&](const auto& r) {
        if (r->status != Record::Status::Inserted) return false;
        // When the current record is one of the inserts that go, rebuildView() gets null and
        // leaves the cursor near its old row number.
        if (r.get() == keep) keep = nullptr;
        return true;
    });
    for (auto& r : records_)
        if (r->status == Record::Status::Modified) {
            r->values = r->original;
            r->status = Record::Status::Unmodified;
            r->change = 0;
            calculate(r.get());
        }
    // Deleted records go back to where they came from: arrival order.
    for (auto& d : deleted_) {
        d->values = d->original;
        d->status = Record::Status::Unmodified;
        d->change = 0;
        calculate(d.get());
        records_.push_back(std::move(d));
    }
    deleted_.clear();
    std::stable_sort(records_.begin(), records_.end(), byArrival);
    rebuildView(keep);
    emit rowsReset();
    emit currentChanged();
}

// --- applying updates ----------------------------------------------------------

struct ClientDataSet::Change {
    Record* record;
    UpdateKind kind;
    // The key values an insert got back, in the order of the key fields; empty for the other
    // kinds.
    QVariantList returned;
};

QString ClientDataSet::updateTable() const {
    if (!updateTable_.isEmpty()) return updateTable_;
    // The first field that comes from a table decides: the origin "CLIENTES.NOME" gives CLIENTES.
    // In a join, the order of the selected columns thus chooses the table that is written.
    for (const FieldDef& d : defs_)
        if (!d.origin.isEmpty()) return d.origin.section('.', 0, 0);
    return {};
}

// The table column a field writes, or empty when the field is not one of
// the table's columns (a join, an expression, a calculated field).
QString ClientDataSet::columnOf(const FieldDef& def, const QString& table) const {
    if (def.kind != FieldKind::Data || def.origin.isEmpty()) return {};
    if (def.origin.section('.', 0, 0).compare(table, Qt::CaseInsensitive) != 0) return {};
    return def.origin.section('.', 1);
}

QStringList ClientDataSet::keyFieldsFor(const QString& table) {
    if (!keyFields_.isEmpty()) return keyFields_;
    QStringList keys;
    // The system tables hold plain names in upper case and compare them exactly, hence toUpper().
    const SqlResult pk = connection_->query(kPrimaryKeySql, QVariantList{table.toUpper()});
    // The outer loop follows the key, so the names come in the key's column order and not in that
    // of the fields.
    for (const QVariantList& row : pk.rows())
        for (const FieldDef& d : std::as_const(defs_))
            if (columnOf(d, table).compare(row[0].toString(), Qt::CaseInsensitive) == 0) keys << d.name;
    return keys;  // may be empty: a table without a key still takes inserts
}

// Runs one change; returns the key values an insert got back. Throws the
// DatabaseError of a statement that failed or found no row.
QVariantList ClientDataSet::apply(Record* record, UpdateKind kind, const QString& table, const QStringList& keys) {
    const QString target = quoted(table);
    QStringList keyColumns;
    for (const QString& k : keys) {
        // A key field may have no origin in this table; its own name then serves as the column.
        const QString column = columnOf(fieldByName(k).def(), table);
        keyColumns << quoted(column.isEmpty() ? k : column);
    }
    QVariantList params;
    QStringList where;
    const auto whereKeys = [&] {
        if (keys.isEmpty()) fail(kNoKey);
        for (int i = 0; i < keys.size(); ++i) {
            // The original value finds the row even when the key itself was edited: a key changed
            // from 5 to 7 is written as SET 7 WHERE 5, both bound.
            const QVariant v = record->original.value(fieldByName(keys[i]).index());
            // In SQL a comparison with NULL is never true, so a null key needs IS NULL and adds no
            // parameter.
            if (v.isNull()) {
                where << keyColumns[i] + " IS NULL";
            } else {
                where << keyColumns[i] + " = ?";
                params << v;
            }
        }
    };
    const auto checkOneRow = [](qint64 rows) {
        if (rows == 0) throw DatabaseError(QString(kRowGone));
        if (rows > 1) throw DatabaseError(QString(kTooManyRows));
    };

    if (kind == UpdateKind::Insert) {
        QStringList columns, marks;
        for (int i = 0; i < defs_.size(); ++i) {
            const QString column = columnOf(defs_[i], table);
            // A null field is left out, so the column takes the table's default instead of an
            // explicit NULL.
            if (column.isEmpty() || record->values[i].isNull()) continue;
            columns << quoted(column);
            marks << "?";
            params << record->values[i];
        }
        QString sql = columns.isEmpty() ? QString(kInsertDefaultsSql).arg(target)
                                        : QString(kInsertSql).arg(target, columns.join(", "), marks.join(", "));
        // Brings back the key the table really stored, for instance one set by a trigger;
        // applyChanges() copies it into the record.
        if (!keyColumns.isEmpty()) sql += QString(kReturningSql).arg(keyColumns.join(", "));
        const SqlResult result = connection_->query(sql, params);
        return result.isEmpty() ? QVariantList() : result.rows().first();
    }
    if (kind == UpdateKind::Modify) {
        QStringList sets;
        for (int i = 0; i < defs_.size(); ++i) {
            const QString column = columnOf(defs_[i], table);
            // Only changed columns are written, so what someone else has changed meanwhile in
            // other columns of the row is kept.
            if (column.isEmpty() || sameValue(record->values[i], record->original.value(i))) continue;
            sets << quoted(column) + " = ?";
            params << record->values[i];
        }
        if (sets.isEmpty()) return {};  // nothing of this table changed
        // Parameters are bound by position: those of SET are already in the list, and those of
        // WHERE have to follow them.
        whereKeys();
        checkOneRow(
            connection_->execute(QString(kUpdateSql).arg(target, sets.join(", "), where.join(" AND ")), params));
        return {};
    }
    whereKeys();
    checkOneRow(connection_->execute(QString(kDeleteSql).arg(target, where.join(" AND ")), params));
    return {};
}

int ClientDataSet::applyUpdates(int maxErrors) { return applyChanges(maxErrors, false); }

// With no limit on errors, every change is tried and onUpdateError_ hears of each failure before
// everything is taken back.
int ClientDataSet::applyUpdatesAllOrNothing() { return applyChanges(-1, true); }

int ClientDataSet::applyChanges(int maxErrors, bool allOrNothing) {
    requireActive();
    checkBrowseMode();
    if (!connection_) fail(kNoProvider);
    std::vector<Change> changes;
    for (auto& r : records_)
        if (r->status != Record::Status::Unmodified)
            changes.push_back(
                {r.get(), r->status == Record::Status::Inserted ? UpdateKind::Insert : UpdateKind::Modify, {}});
    for (auto& d : deleted_) changes.push_back({d.get(), UpdateKind::Delete, {}});
    if (changes.empty()) return 0;
    // Changes run in the order they were logged. A row deleted and then entered anew under the
    // same key is deleted first; the other way round, the insert would clash with the old key.
    std::sort(changes.begin(), changes.end(),
              [](const Change& a, const Change& b) { return a.record->change < b.record->change; });

    const QString table = updateTable();
    if (table.isEmpty()) fail(kNoTable);
    const QStringList keys = keyFieldsFor(table);

    TransactionScope transaction(*connection_);
    // In the caller's transaction a savepoint takes back this call's writes
    // alone, so that rows never stay both written and pending.
    const bool savepoint = !transaction.startedHere();
    if (savepoint) connection_->execute(kSavepointSql);
    const auto takeBack = [&] {
        if (savepoint) connection_->execute(kUndoSavepointSql);
        transaction.rollback();
    };
    int errors = 0;
    std::vector<Change> done;
    for (Change& c : changes) {
        try {
            c.returned = apply(c.record, c.kind, table, keys);
            done.push_back(c);
        } catch (const DatabaseError& e) {
            ++errors;
            if (onUpdateError_) {
                // Puts the record that failed in hand, so the handler's field readings come from
                // it and not from the cursor's row. A deleted record, which no row shows, can be
                // read this way too.
                InHand hand(*this, c.record, state_);
                onUpdateError_(*this, e, c.kind);
            }
            // A negative maxErrors sets no limit. With 0 the first failure takes back the whole
            // call; with 2 the third one does, while two failures leave the other changes written
            // and those two records pending.
            if (maxErrors >= 0 && errors > maxErrors) {
                takeBack();
                return errors;
            }
        }
    }
    if (allOrNothing && errors > 0) {
        takeBack();
        return errors;
    }
    if (savepoint) connection_->execute(kReleaseSavepointSql);
    transaction.commit();

    // Records are marked as written only after the commit. Should it throw, they are still pending
    // and can be applied again.
    for (const Change& c : done) {
        if (c.kind == UpdateKind::Delete) {
            std::erase_if(deleted_, [&](const auto& d) { return d.get() == c.record; });
            continue;
        }
        for (int i = 0; i < keys.size() && i < c.returned.size(); ++i) {
            const Field& f = fieldByName(keys[i]);
            c.record->values[f.index()] = convertForField(f.def(), c.returned[i]);
        }
        c.record->status = Record::Status::Unmodified;
        c.record->change = 0;
        calculate(c.record);
        // Copied after the returned key and the calculated fields are in, so the next update or
        // delete looks for the row by its stored key.
        c.record->original = c.record->values;
    }
    // A key given by the database can change a row's place in the index or whether it passes the
    // filter.
    rebuildView(current());
    emit rowsReset();
    return errors;
}

// --- filter, index, sum --------------------------------------------------------

bool ClientDataSet::filtering() const { return filtered_ && (filterPredicate_ || filterExpression_); }

bool ClientDataSet::passesFilter(Record* record) {
    if (!filtering()) return true;
    InHand hand(*this, record, DataSetState::Filter);
    // When both a predicate and a filter text are set, a row has to satisfy both.
    if (filterPredicate_ && !filterPredicate_(*this)) return false;
    if (!filterExpression_) return true;
    return filterExpression_->matches([&](const QString& name) {
        const Field& f = fieldByName(name);
        return FilterExpression::FieldValue{record->values[f.index()], f.type()};
    });
}

void ClientDataSet::setFilter(std::function<bool(ClientDataSet&)> predicate) {
    checkBrowseMode();
    auto previous = std::exchange(filterPredicate_, std::move(predicate));
    // While filtered_ is off, the new predicate is only stored; setFiltered(true) puts it to use.
    if (active() && filtered_) refilter([&] { filterPredicate_ = std::move(previous); });
}

void ClientDataSet::setFilterText(const QString& text) {
    checkBrowseMode();
    std::optional<FilterExpression> parsed;
    if (!text.trimmed().isEmpty()) {
        parsed = FilterExpression::parse(text);
        // An unknown name throws here, before the old filter is replaced. On a closed dataset the
        // names are not checked.
        if (active())
            for (const QString& name : parsed->fieldNames()) fieldByName(name);
    }
    auto previous = std::exchange(filterExpression_, std::move(parsed));
    const QString previousText = std::exchange(filterText_, text);
    if (active() && filtered_)
        refilter([&] {
            filterExpression_ = std::move(previous);
            filterText_ = previousText;
        });
}

void ClientDataSet::setFiltered(bool filtered) {
    checkBrowseMode();
    if (filtered_ == filtered) return;
    filtered_ = filtered;
    if (active()) refilter([&] { filtered_ = !filtered; });
}

// Shows the rows of a new filter; when a row cannot be tested against it
// (a value of the wrong type) `undo` puts the old filter back and the view
// stays as it was.
void ClientDataSet::refilter(const std::function<void()>& undo) {
    try {
        rebuildView(nullptr);
    } catch (...) {
        undo();
        throw;
    }
    emit rowsReset();
    // After a change of filter the cursor goes to the first row instead of following the record it
    // was on.
    first();
}

QVector<int> ClientDataSet::indexFields() const {
    QVector<int> out;
    for (const QString& name : indexFields_.split(';', Qt::SkipEmptyParts)) {
        const Field* f = const_cast<ClientDataSet*>(this)->findField(name.trimmed());
        if (!f) fail(QString(kFieldNotFound).arg(name.trimmed()));
        out << f->index();
    }
    return out;
}

void ClientDataSet::setIndexFieldNames(const QString& fields, bool descending) {
    checkBrowseMode();
    const QString previous = indexFields_;
    indexFields_ = fields;
    indexDescending_ = descending;
    if (!active()) return;
    try {
        // Called just so that an unknown name throws before the view is touched. On a closed
        // dataset the names are stored unchecked, as the fields may come only with the opening.
        indexFields();
    } catch (...) {
        indexFields_ = previous;
        throw;
    }
    rebuildView(current());
    emit rowsReset();
    emit currentChanged();
}

// Index order, ties (and every row without an index) in order of arrival.
std::function<bool(const ClientDataSet::Record*, const ClientDataSet::Record*)> ClientDataSet::viewOrder() const {
    // The positions are looked up once here, not at each comparison of a sort.
    const QVector<int> columns = indexFields();
    const int sign = indexDescending_ ? -1 : 1;
    return [columns, sign](const Record* a, const Record* b) {
        for (int c : columns) {
            const int r = compareValues(a->values[c], b->values[c]);
            if (r != 0) return sign * r < 0;
        }
        return a->order < b->order;
    };
}

// A posted record takes its place among the others, which keep theirs: a
// post costs one search, not a new sort.
void ClientDataSet::reposition(Record* record) {
    const int oldCursor = cursor_;
    // The posted record is nearly always the current one: no search then.
    const bool atCursor = cursor_ >= 0 && cursor_ < int(view_.size()) && view_[cursor_] == record;
    const auto it = atCursor ? view_.begin() + cursor_ : std::find(view_.begin(), view_.end(), record);
    // Taken out before the search: its new values may put it out of order where it stands, and
    // upper_bound() needs sorted rows.
    if (it != view_.end()) view_.erase(it);
    if (passesFilter(record)) {
        const auto at = view_.insert(std::upper_bound(view_.begin(), view_.end(), record, viewOrder()), record);
        cursor_ = int(at - view_.begin());
    } else {
        // A record the filter now hides leaves its number to the row after it. If it was the fifth
        // of 5 rows, the cursor goes to index 3, the new last row.
        cursor_ = std::min(std::max(oldCursor, 0), int(view_.size()) - 1);
    }
    bof_ = eof_ = view_.empty();
}

// The order for a record inserted before `at`: between its neighbours,
// renumbering everyone (deleted records too) when no room is left.
double ClientDataSet::orderBefore(std::deque<std::unique_ptr<Record>>::iterator at) {
    // Neighbours at 2 and 3 give 2.5, and a further insert before 3 gives 2.75. Ahead of the first
    // record the lower bound is 0, so an order of 1 there yields 0.5.
    const auto between = [&] {
        const double high = (*at)->order;
        const double low = at == records_.begin() ? 0 : (*std::prev(at))->order;
        return std::pair{low, (low + high) / 2};
    };
    auto [low, middle] = between();
    // After enough halvings a double has no value left between two neighbours, and the middle
    // equals one of them.
    if (middle > low && middle < (*at)->order) return middle;
    std::vector<Record*> all;
    for (auto& r : records_) all.push_back(r.get());
    for (auto& d : deleted_) all.push_back(d.get());
    std::sort(all.begin(), all.end(), byArrival);
    // Whole numbers from 1 make room again between any two records. The deleted ones take part so
    // that a restore or a save still finds their places. `at` stays valid, because only the order
    // values change.
    lastOrder_ = 0;
    for (Record* r : all) r->order = ++lastOrder_;
    return between().second;
}

// Rebuilds the visible rows: those that pass the filter, in index order,
// and puts the cursor back on `keep`.
void ClientDataSet::rebuildView(Record* keep) {
    const int oldCursor = cursor_;
    // Built aside, so that a filter or index that throws leaves the old view.
    std::deque<Record*> view;
    const bool everyRecord = !filtering();  // without a look at any record
    for (auto& r : records_)
        if (everyRecord || r->pending || passesFilter(r.get())) view.push_back(r.get());
    if (!indexFields_.isEmpty()) std::sort(view.begin(), view.end(), viewOrder());
    view_ = std::move(view);
    const auto it = std::find(view_.begin(), view_.end(), keep);
    // When `keep` is null or hidden, the cursor stays near its old number. An empty view gives -1,
    // since its size less one is below any row.
    cursor_ = it != view_.end() ? int(it - view_.begin()) : std::min(std::max(oldCursor, 0), int(view_.size()) - 1);
    bof_ = eof_ = view_.empty();
}

QVariant ClientDataSet::sum(const QString& field) {
    requireActive();
    const Field& f = fieldByName(field);
    const int c = f.index();
    // Only visible rows are added, so the filter decides what counts, and null values add nothing.
    // Integer fields are totalled in 64 bits as well.
    switch (f.type()) {
    case FieldType::Integer:
    case FieldType::LargeInt: {
        qlonglong total = 0;
        for (int row = 0; row < int(view_.size()); ++row) total += valueAt(row, c).toLongLong();
        return total;
    }
    case FieldType::Numeric: {
        // Starts from the field's scale, so an empty view gives a zero of that scale.
        Decimal total(0, f.scale());
        for (int row = 0; row < int(view_.size()); ++row) {
            const QVariant v = valueAt(row, c);
            if (!v.isNull()) total += v.value<Decimal>();
        }
        return QVariant::fromValue(total);
    }
    case FieldType::Float: {
        double total = 0;
        for (int row = 0; row < int(view_.size()); ++row) total += valueAt(row, c).toDouble();
        return total;
    }
    default:
        fail(QString(kNotNumeric).arg(f.name()));
    }
}

// --- data packets --------------------------------------------------------------

QByteArray ClientDataSet::saveToStream() {
    requireActive();
    checkBrowseMode();
    DataPacket packet;
    QVector<int> columns;
    // Calculated fields are not saved; install() works them out again after a load.
    for (int i = 0; i < defs_.size(); ++i)
        if (defs_[i].kind == FieldKind::Data) {
            packet.fields << defs_[i];
            columns << i;
        }
    // A modification names only the fields that changed, so that one set
    // to NULL is told apart from one left alone.
    const auto row = [&](const QVariantList& values, int state, const QVariantList* original = nullptr) {
        PacketRow out;
        out.state = state;
        for (int c : columns) {
            out.values << values.value(c);
            out.present << (!original || !sameValue(values.value(c), original->value(c)));
        }
        packet.rows << out;
    };
    // Deleted rows keep their places, so that undoing a deletion after a
    // reload puts the row back where it was.
    std::vector<const Record*> kept, removed, all;
    for (const auto& r : records_) kept.push_back(r.get());
    for (const auto& d : deleted_) removed.push_back(d.get());
    // records_ is already in order of arrival, but deleted_ grows in order of deletion, and
    // std::merge needs both sides sorted.
    std::sort(removed.begin(), removed.end(), byArrival);
    std::merge(kept.begin(), kept.end(), removed.begin(), removed.end(), std::back_inserter(all), byArrival);
    for (const Record* r : all) {
        switch (r->status) {
        case Record::Status::Unmodified:
            row(r->values, PacketRow::Unmodified);
            break;
        case Record::Status::Inserted:
            row(r->values, PacketRow::Inserted);
            break;
        case Record::Status::Modified:
            // These two rows have to stay together and in this order: loadFromStream() joins an
            // original only to a modification that comes right after it.
            row(r->original, PacketRow::Original);
            row(r->values, PacketRow::Modified, &r->original);
            break;
        case Record::Status::Deleted:
            // A record edited and then deleted is saved with its original values, the ones that
            // find its row in the database.
            row(r->original, PacketRow::Deleted);
            break;
        }
    }
    return packet.toXml();
}

void ClientDataSet::loadFromStream(const QByteArray& bytes, const QString& source) {
    // The packet is read in full before close() below, so one that cannot be read throws with the
    // present rows still in place.
    const DataPacket packet = DataPacket::fromXml(bytes, source);
    const int calcCount = calculatedFieldCount();
    std::vector<std::unique_ptr<Record>> records, deleted;
    for (int i = 0; i < packet.rows.size(); ++i) {
        const PacketRow& row = packet.rows[i];
        // Orders follow the rows of the packet, the deleted ones included, and the change numbers
        // are given out anew in that same sequence.
        auto r = newRecord(row.values);
        if (row.state & PacketRow::Deleted) {
            r->status = Record::Status::Deleted;
            r->change = nextChange_++;
            complete(*r, calcCount);
            deleted.push_back(std::move(r));
            continue;
        }
        if (row.state & PacketRow::Inserted) {
            r->status = Record::Status::Inserted;
            r->change = nextChange_++;
        } else if (row.state & PacketRow::Original && i + 1 < packet.rows.size() &&
                   packet.rows[i + 1].state == PacketRow::Modified) {
            // A modification lists the fields that changed; the rest keep
            // the original's values.
            const PacketRow& change = packet.rows[++i];
            r->original = r->values;
            for (int c = 0; c < change.values.size(); ++c)
                if (change.present.value(c) && !sameValue(r->values[c], change.values[c])) {
                    r->values[c] = change.values[c];
                    r->status = Record::Status::Modified;
                }
            // A modification that changes nothing leaves the record unmodified and out of the
            // change log.
            if (r->status == Record::Status::Modified) r->change = nextChange_++;
        }
        complete(*r, calcCount);
        records.push_back(std::move(r));
    }
    close();
    install(packet.fields, std::move(records), std::move(deleted));
}

void ClientDataSet::saveToFile(const QString& path, BesideScreen* beside) {
    // Made before the file is touched: if posting the open edit fails, the exception leaves the
    // old file as it was.
    const QByteArray bytes = saveToStream();
    SaveFile file(path);
    if (beside) file.writeBeside(*beside);
    if (!file.save(bytes)) throw DataSetError(file.errorMessage());
}

void ClientDataSet::loadFromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DataSetError(QString(kCannotRead).arg(QDir::toNativeSeparators(path), readProblem(path)));
    loadFromStream(file.readAll(), path);
}

}  // namespace vrx
