#pragma once

#include <QString>

namespace vrx {

// The programs the main window starts and never waits for.

// The maker's duplicate-registration tool "Tolvanix.exe" from the
// executable's folder; when it is missing the user is told where to
// download it and where to save it.
void AcertaCadastrosDuplicados();

// The court's collector: the batch file named in "VRXQZ2017.INI" beside
// the executable, or the collector's default installation path when that
// file or the file it names is missing. Tells the user when neither exists.
void AbreColetorKestro();

// The collector's batch file as the settings name it (Windows form).
QString CaminhoColetorKestro();

// Opens Arquivo as the desktop opens a file of its kind, with its own
// folder as the current one while it starts.
bool Abre_Arq(const QString& Arquivo);

}  // namespace vrx
