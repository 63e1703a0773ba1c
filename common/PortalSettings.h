#pragma once

#include <QString>

namespace vrx {

// The installation settings that PDF printing and portal publication
// need, from "VRXQZ_INSTALACAO.INI", section "INSTALACAO". None has a
// built-in value. The cipher key is never logged nor shown.
struct PortalSettings {
    QString chaveCifra;
    QString pdfAutor;
    QString pdfTitulo;
};

// From the file in the given folder; a missing file gives empty values.
PortalSettings readPortalSettings(const QString& folder);
// From the file beside the program. The single place that reads them, to
// be served by the module's installation settings once those exist.
PortalSettings portalSettings();

}  // namespace vrx
