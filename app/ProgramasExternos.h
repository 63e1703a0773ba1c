#pragma once

#include <QString>

namespace vrx {

// The programs the main window starts and never waits for.

// The maker's duplicate-registration tool "Tolvanix.exe" from the
// executable's folder; when it is missing the user is told where to
// download it and where to save it.
void AcertaCadastrosDuplicados();

// The court's collector: the batch file of the collector-path setting, or
// the collector's default installation path when the setting or the file
// it names is missing, started in its own folder. Tells the user when
// neither exists or it does not start.
void AbreColetorKestro();

// The collector's batch file as the settings name it (Windows form).
QString CaminhoColetorKestro();

}  // namespace vrx
