#include "tests/support/FixtureDatabases.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "platform/SqlScript.h"

namespace vrx::test {

namespace {

QString subfolderOf(FixtureDatabases::Kind kind) {
    return kind == FixtureDatabases::Kind::Accounting ? "accounting" : "chart";
}

// The master copy of each schema, built once per build folder and shared
// by every test process: its name carries a hash of the schema's scripts,
// so a changed script builds a new one. Parallel processes take a lock,
// and the copy is built under another name and renamed in one step, so
// that no process ever copies a half-built database.
QString masterCopy(FixtureDatabases::Kind kind) {
    static std::map<FixtureDatabases::Kind, QString> built;
    auto it = built.find(kind);
    if (it != built.end()) return it->second;
    const QString script = FixtureDatabases::script(subfolderOf(kind));
    const QString hash = QCryptographicHash::hash(script.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    QDir().mkpath(VRX_FIXTURE_CACHE_DIR);
    const QString master = QDir(VRX_FIXTURE_CACHE_DIR).filePath(subfolderOf(kind) + "-" + hash + ".fdb");
    QLockFile lock(master + ".lock");
    lock.setStaleLockTime(0);
    if (!lock.lock()) throw std::runtime_error(("cannot lock " + master).toStdString());
    if (!QFileInfo::exists(master)) {
        ConnectionParams p = FixtureDatabases::login();
        p.database = master + ".part";
        QFile::remove(p.database);
        createDatabaseFromScript(p, script);
        if (std::rename(QFile::encodeName(p.database).constData(), QFile::encodeName(master).constData()) != 0)
            throw std::runtime_error(("cannot rename the fixture database to " + master).toStdString());
    }
    built[kind] = master;
    return master;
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
