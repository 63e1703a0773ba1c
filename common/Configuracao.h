#pragma once

#include <QString>

#include "platform/IniFile.h"

namespace vrx {

// The folder of the running executable (no trailing separator). Tests and
// tools point it elsewhere with setExecutableFolder; an empty text restores
// the real one.
QString executableFolder();
void setExecutableFolder(const QString& folder);

// The folder that holds the accounting system's settings file `Arquivo`,
// with a trailing separator: the executable's folder, or, when that file's
// "TERMINAL_SERVICES" is "S", a per-user copy under "APPDATA" (made on the
// first call; `Forcar` replaces it). Never fails: any trouble answers the
// executable's folder.
QString PastaConfiguracao(const QString& Arquivo, bool Forcar);

// The accounting system's settings file "ZENT.INI", read now from the
// folder PastaConfiguracao finds.
IniFile settingsFile();

// Turns a location code ("D", "B", "TD", "TB", "AP", "DA2", ...) into a
// folder or a database path as the settings file describes it. The text is
// exactly what the accounting system itself builds (Windows separators and
// "host:path" forms included): the module touches files and databases only
// through CaminhoLocal. Creates the folders some codes need; throws
// std::runtime_error when one cannot be created, or, in server mode, when
// the shared folder it would lie under is missing (the share is not
// mounted), ConvertError when a year is not a number. Reads the settings
// file anew on every call.
QString RetornaCaminho(const QString& Codigo);

// The folder of location code `Codigo`, or `Arquivo` under it (a name, or a
// relative path in Windows form such as "PORTAL\\2017\\"), as a path of
// this machine, its last name matched without regard to case as Windows
// matches it: every path the module builds from the settings file comes
// from here. A database that a server opens ("host:path") is left as the
// server must read it. Throws what RetornaCaminho throws.
QString CaminhoLocal(const QString& Codigo, const QString& Arquivo = {});

// The user's own folder for the work files the module writes for itself,
// apart from other users of the machine; made when missing. Throws
// std::runtime_error when it cannot be made.
QString PastaTemporariaUsuario();

// The value of an environment variable; empty when not defined.
QString LeVariavelAmbiente(const QString& Nome);

// True when the folder exists (links followed). Takes the texts that
// RetornaCaminho gives.
bool PastaExiste(const QString& Pasta);

// A path text as the accounting system writes it ("C:\ZENT_8\Cidade\",
// "\\host\dados\ZENT_8\") as a path of this machine: separators become
// "/", a drive letter goes, and a share "\\host\dados" is looked for at
// "/host/dados" (where it is mounted).
QString localPath(const QString& text);

// The file `name` in `folder`, its name matched without regard to case as
// Windows matches it; folder + name when there is none.
QString fileInFolder(const QString& folder, const QString& name);

}  // namespace vrx
