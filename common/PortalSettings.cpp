/*
 * Reads the cipher key and the PDF author and title from the installation file, by default the one
 * beside the program.
 */
#include "common/PortalSettings.h"

#include <QCoreApplication>
#include <QDir>

#include "platform/IniFile.h"

namespace vrx {

PortalSettings readPortalSettings(const QString& folder) {
    const IniFile ini(QDir(folder).filePath("VRXQZ_INSTALACAO.INI"));
    const QString section = "INSTALACAO";
    // These fill the struct by position, so they must keep the order of its fields: key, author,
    // title.
    return {ini.readString(section, "CHAVE_CIFRA"), ini.readString(section, "PDF_AUTOR"),
            ini.readString(section, "PDF_TITULO")};
}

PortalSettings portalSettings() { return readPortalSettings(QCoreApplication::applicationDirPath()); }

}  // namespace vrx
