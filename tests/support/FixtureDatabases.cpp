#include "tests/support/FixtureDatabases.h"

#include <QDir>
#include <QFile>
#include <map>
#include <stdexcept>

#include "platform/SqlScript.h"

namespace vrx::test {

namespace {

QString subfolderOf(FixtureDatabases::Kind kind) {
    return kind == FixtureDatabases::Kind::Accounting ? "accounting" : "chart";
}

// The master copy of each schema, built on first use and kept for the
// life of the test program.
QString masterCopy(FixtureDatabases::Kind kind) {
    static QTemporaryDir dir;
    static std::map<FixtureDatabases::Kind, QString> built;
    auto it = built.find(kind);
    if (it != built.end()) return it->second;
    ConnectionParams p = FixtureDatabases::login();
    p.database = dir.filePath(subfolderOf(kind) + ".fdb");
    createDatabaseFromScript(p, FixtureDatabases::script(subfolderOf(kind)));
    built[kind] = p.database;
    return p.database;
}

}  // namespace

ConnectionParams FixtureDatabases::login() {
    ConnectionParams p;
    p.user = "KRVZENT8";
    p.charset = "WIN1252";
    return p;
}

QString FixtureDatabases::script(const QString& subfolder) {
    return readSqlScripts(QString(VRX_FIXTURES_DIR) + "/" + subfolder);
}

ConnectionParams FixtureDatabases::copyTo(Kind kind, const QString& folder, const QString& fileName) {
    ConnectionParams p = login();
    p.database = QDir(folder).filePath(fileName);
    QFile::remove(p.database);
    if (!QFile::copy(masterCopy(kind), p.database))
        throw std::runtime_error(("cannot copy fixture database to " + p.database).toStdString());
    QFile::setPermissions(p.database, QFile::ReadOwner | QFile::WriteOwner);
    return p;
}

FixtureDatabase::FixtureDatabase(FixtureDatabases::Kind kind, const QString& fileName) {
    connection_.setParams(FixtureDatabases::copyTo(kind, dir_.path(), fileName));
    connection_.open();
}

}  // namespace vrx::test
