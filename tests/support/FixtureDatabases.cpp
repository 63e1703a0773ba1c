#include "tests/support/FixtureDatabases.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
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
    Connection::createDatabase(p);
    {
        Connection c;
        c.setParams(p);
        runSqlScript(c, FixtureDatabases::script(subfolderOf(kind)));
        c.close();
    }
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
    QDir dir(QString(VRX_FIXTURES_DIR) + "/" + subfolder);
    QString all;
    for (const QString& name : dir.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(("cannot read " + f.fileName()).toStdString());
        all += QString::fromUtf8(f.readAll()) + "\n";
    }
    return all;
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

AccountingDatabase::AccountingDatabase() {
    connection_.setParams(FixtureDatabases::copyTo(FixtureDatabases::Kind::Accounting, dir_.path(), "ZENT2017.FDB"));
    connection_.open();
}

}  // namespace vrx::test
