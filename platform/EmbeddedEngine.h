#pragma once

#include <QString>

namespace vrx {

// The embedded engine opens a database file for one process alone unless
// its configuration file says otherwise; then the module, its annex tool, a
// second window and the engine's own tools could not read one database at
// the same time. Every program of the module therefore runs the engine in
// its shared mode, from an engine folder of its own: that configuration
// file, and the character sets of the installed engine, which the engine
// loads only from its folder.
//
// Runs once, before the client library's first call. An installation that
// names its own engine folder (the environment variable FIREBIRD) keeps it;
// child programs inherit the folder. When the folder cannot be prepared the
// engine runs as installed, each database for one program at a time.
void useSharedEmbeddedEngine();

// Writes the engine folder into `folder`: true when it is complete.
bool prepareSharedEngineFolder(const QString& folder);

}  // namespace vrx
