#pragma once

#include <QString>
#include <QVariant>
#include <QVector>
#include <utility>

#include "platform/TextCodec.h"

namespace vrx {

// How the engine describes one result column. Each kind's values come in
// one type, the one its dataset field keeps, so that a dataset takes them
// unconverted: Text, FixedText and Memo a QString; Integer an int; BigInt a
// qlonglong; Numeric a vrx::Decimal at the column's scale; Float a double;
// Date a QDate; Time a QTime; Timestamp a QDateTime read as stored (see
// storedDateTime); Blob a QByteArray; Boolean a bool. NULL is an invalid
// QVariant.
struct SqlColumn {
    enum class Kind { Text, FixedText, Integer, BigInt, Numeric, Float, Date, Time, Timestamp, Memo, Blob, Boolean };

    QString name;      // the alias, as the statement names the column
    QString relation;  // the table it comes from, when the engine knows
    QString field;     // the column of that table
    Kind kind = Kind::Text;
    int size = 0;   // characters of a text column
    int scale = 0;  // decimal places of a NUMERIC
    bool nullable = true;
    // How the column's character set holds its texts (Text, FixedText, Memo).
    TextEncoding encoding = TextEncoding::Windows1252;
    // Characters the engine reads from the column's set but cannot write
    // back as they were read.
    QString unwritable = {};
};

// The rows a statement returned, fully fetched, each value in the type of
// its column's kind.
class SqlResult {
public:
    SqlResult() = default;
    SqlResult(QVector<SqlColumn> columns, QVector<QVariantList> rows)
        : columns_(std::move(columns)), rows_(std::move(rows)) {}

    const QVector<SqlColumn>& columns() const { return columns_; }
    const QVector<QVariantList>& rows() const { return rows_; }
    // Hands the rows over without copying them; the result is left empty.
    QVector<QVariantList> takeRows() { return std::exchange(rows_, {}); }
    int rowCount() const { return rows_.size(); }
    bool isEmpty() const { return rows_.isEmpty(); }

    // Column position by name, without regard to case; -1 when absent.
    int indexOf(const QString& name) const;
    // Throws DatabaseError when the column does not exist.
    QVariant value(int row, const QString& column) const;
    QVariant value(int row, int column) const { return rows_.at(row).at(column); }

    // Rows changed by an INSERT, UPDATE or DELETE.
    qint64 affectedRows() const { return affectedRows_; }
    void setAffectedRows(qint64 n) { affectedRows_ = n; }

private:
    QVector<SqlColumn> columns_;
    QVector<QVariantList> rows_;
    qint64 affectedRows_ = 0;
};

// Takes a statement's rows one by one as they are fetched: a reader that
// keeps rows in a form of its own takes each while it is fresh in the
// processor's cache, instead of passing over them all again afterwards.
class RowReceiver {
public:
    virtual ~RowReceiver() = default;
    // Before the first row, even when no row comes.
    virtual void columns(const QVector<SqlColumn>& columns) = 0;
    virtual void row(QVariantList&& values) = 0;
};

}  // namespace vrx
