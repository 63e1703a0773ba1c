#pragma once

#include <QString>

namespace vrx {

// The court collector's batch file, as the collector-path screen keeps it
// and the main window starts it: "VRXQZ2017.INI" beside the executable,
// section PATH, key FILETESTE2015. Empty when not set.
QString LeCaminhoColetor();
// Throws std::runtime_error, in Portuguese, when the file cannot be
// written; it is then as it was.
void GravaCaminhoColetor(const QString& caminho);

}  // namespace vrx
