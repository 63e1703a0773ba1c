#pragma once

#include <QString>
#include <QVariant>

#include "platform/SqlResult.h"

namespace vrx {

// The rows a report prints, read one at a time. Whatever holds rows (a
// query result, a client dataset) becomes printable through a small
// adapter. Rows count from 0; value() reads the row last moved to and
// throws when the field does not exist.
class ReportDataSource {
public:
    virtual ~ReportDataSource() = default;
    virtual int rowCount() const = 0;
    virtual void moveTo(int row) = 0;
    virtual QVariant value(const QString& field) const = 0;
};

// The rows of a query result.
class SqlResultDataSource : public ReportDataSource {
public:
    explicit SqlResultDataSource(SqlResult result) : result_(std::move(result)) {}
    int rowCount() const override { return result_.rowCount(); }
    void moveTo(int row) override { row_ = row; }
    QVariant value(const QString& field) const override { return result_.value(row_, field); }

private:
    SqlResult result_;
    int row_ = 0;
};

}  // namespace vrx
