#include "platform/EmbeddedEngine.h"

#include <dlfcn.h>
#include <firebird/Interface.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <cstdio>

namespace vrx {

namespace {

// Shared mode: each attachment keeps its own page cache, and the engines of
// every process meet in the lock files (FIREBIRD_LOCK, /tmp/firebird unless
// set) to share the database file. A run holds three attachments (the
// year's database, the chart, the checks' read ahead), each with its cache:
// at half the pages the engine gives a database in its exclusive mode, the
// scans of a December journal no longer fill twice the memory of the
// largest file, and the export takes no longer.
const char* const kConfiguration =
    "# The module's embedded engine: databases open shared by the programs of this machine.\n"
    "ServerMode = SuperClassic\n"
    "DefaultDbCachePages = 1024\n";

const char* const kIntlConfiguration = "intl/fbintl.conf";
const char* const kIntlModule = "intl/libfbintl.so";

// Where the installed engine keeps its folder, seen from the client
// library's own folder: a distribution's layout, then the engine's own.
const char* const kInstalledRoots[] = {"firebird/3.0", ".."};

QString installedRoot() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&Firebird::fb_get_master_interface), &info) || !info.dli_fname) return {};
    const QDir libraries = QFileInfo(QFile::decodeName(info.dli_fname)).canonicalPath();
    for (const char* root : kInstalledRoots) {
        const QString candidate = QDir::cleanPath(libraries.filePath(root));
        if (QFileInfo::exists(candidate + "/" + kIntlModule)) return candidate;
    }
    return {};
}

bool holds(const QString& path, const QByteArray& content) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll() == content;
}

bool writeFile(const QString& path, const QByteArray& content) {
    if (holds(path, content)) return true;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit() &&
           holds(path, content);
}

// The engine refuses a module that lies outside its folder, through a link
// too: the module is a hard link where the file system allows one, a copy
// otherwise, put in place under a temporary name.
bool placeModule(const QString& source, const QString& target) {
    const QFileInfo from(source), to(target);
    if (to.exists() && to.size() == from.size() && to.lastModified() >= from.lastModified()) return true;
    const QString temporary = target + "." + QString::number(::getpid());
    QFile::remove(temporary);
    const bool placed = ::link(QFile::encodeName(source).constData(), QFile::encodeName(temporary).constData()) == 0 ||
                        QFile::copy(source, temporary);
    if (placed && QFileInfo(temporary).size() == from.size() &&
        ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    QFile::remove(temporary);
    return false;
}

QString defaultFolder() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return (cache.isEmpty() ? QDir::tempPath() : cache) + "/vrxqz-firebird";
}

}  // namespace

bool prepareSharedEngineFolder(const QString& folder) {
    const QString root = installedRoot();
    QFile intlConfiguration(root + "/" + kIntlConfiguration);
    if (root.isEmpty() || !QDir().mkpath(folder + "/intl") || !intlConfiguration.open(QIODevice::ReadOnly))
        return false;
    return writeFile(folder + "/firebird.conf", kConfiguration) &&
           writeFile(folder + "/" + kIntlConfiguration, intlConfiguration.readAll()) &&
           placeModule(root + "/" + kIntlModule, folder + "/" + kIntlModule);
}

void useSharedEmbeddedEngine() {
    if (qEnvironmentVariableIsSet("FIREBIRD")) return;
    const QString folder = defaultFolder();
    if (prepareSharedEngineFolder(folder)) qputenv("FIREBIRD", QFile::encodeName(folder));
}

}  // namespace vrx
