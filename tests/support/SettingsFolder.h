#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include "common/Configuracao.h"

namespace vrx::test {

// A temporary folder that stands in for the executable's folder, with the
// accounting system's settings file in it. In the settings text "{ROOT}"
// stands for the folder's own path.
class SettingsFolder {
public:
    SettingsFolder() { setExecutableFolder(dir_.path()); }
    explicit SettingsFolder(const QString& zentKeys, const QString& fileName = "ZENT.INI") : SettingsFolder() {
        writeZent(zentKeys, fileName);
    }
    ~SettingsFolder() { setExecutableFolder({}); }
    SettingsFolder(const SettingsFolder&) = delete;
    SettingsFolder& operator=(const SettingsFolder&) = delete;

    QString root() const { return dir_.path(); }
    QString path(const QString& relative) const { return dir_.filePath(relative); }

    // Writes section "ZENT" with the given "key=value" lines.
    void writeZent(const QString& keys, const QString& fileName = "ZENT.INI") const {
        write(fileName, "[ZENT]\r\n" + QString(keys).replace("{ROOT}", root()).replace("\n", "\r\n") + "\r\n");
    }

    void write(const QString& relative, const QString& text) const {
        QDir().mkpath(QFileInfo(path(relative)).path());
        QFile file(path(relative));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(text.toUtf8());
    }

private:
    QTemporaryDir dir_;
};

}  // namespace vrx::test
