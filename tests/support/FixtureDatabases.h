#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "platform/Connection.h"

namespace vrx::test {

// The schemas of tests/fixtures as embedded databases. Each schema is
// created once per test program; every test that writes gets its own copy.
class FixtureDatabases {
public:
    enum class Kind { Accounting, Chart };

    // A fresh copy of the schema in `folder` under `fileName`; the
    // returned parameters open it in the embedded engine.
    static ConnectionParams copyTo(Kind kind, const QString& folder, const QString& fileName);
    // The login the fixtures use.
    static ConnectionParams login();
    // Every *.sql of tests/fixtures/<subfolder>, in name order.
    static QString script(const QString& subfolder);
};

// A temporary folder holding a fresh accounting database, open.
class AccountingDatabase {
public:
    AccountingDatabase();
    Connection& connection() { return connection_; }
    const ConnectionParams& params() const { return connection_.params(); }
    QString folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    Connection connection_;
};

}  // namespace vrx::test
