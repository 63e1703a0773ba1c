#pragma once

#include <QString>
#include <QTemporaryDir>

#include "platform/Connection.h"

namespace vrx::test {

// The schemas of tests/fixtures as embedded databases. Each schema is
// created once per build folder; every test that writes gets its own copy.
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

// A temporary folder holding a fresh copy of one fixture schema, open.
class FixtureDatabase {
public:
    FixtureDatabase(FixtureDatabases::Kind kind, const QString& fileName);
    Connection& connection() { return connection_; }
    const ConnectionParams& params() const { return connection_.params(); }
    QString folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    Connection connection_;
};

// The year's accounting database, under the name the module looks for.
class AccountingDatabase : public FixtureDatabase {
public:
    AccountingDatabase() : FixtureDatabase(FixtureDatabases::Kind::Accounting, "ZENT2017.FDB") {}
};

// The chart database, under the name the module looks for.
class ChartDatabase : public FixtureDatabase {
public:
    ChartDatabase() : FixtureDatabase(FixtureDatabases::Kind::Chart, "VRX_PCASP.FDB") {}
};

}  // namespace vrx::test
