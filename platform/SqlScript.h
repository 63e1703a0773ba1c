#pragma once

#include <QString>
#include <QStringList>

#include "platform/Connection.h"

namespace vrx {

// Splits an isql-style script into statements: ';' ends a statement unless
// "SET TERM" chose another terminator; quoted texts and comments are kept
// whole. "SET TERM" lines themselves are not statements.
QStringList splitSqlScript(const QString& script);

// Runs every statement of a script, each committed on its own, so that a
// table created early can be filled later in the same script.
void runSqlScript(Connection& connection, const QString& script);

// Creates a database and builds it from a script; leaves it closed.
void createDatabaseFromScript(const ConnectionParams& params, const QString& script);

// Every *.sql file of a folder (UTF-8), in name order, joined into one
// script. Throws std::runtime_error with a Portuguese message when the
// folder or a file cannot be read.
QString readSqlScripts(const QString& folder);

}  // namespace vrx
