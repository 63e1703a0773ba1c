#pragma once

#include <QString>
#include <QStringList>

namespace vrx {

class Connection;

// Splits an isql-style script into statements: ';' ends a statement unless
// "SET TERM" chose another terminator; quoted texts and comments are kept
// whole. "SET TERM" lines themselves are not statements.
QStringList splitSqlScript(const QString& script);

// Runs every statement of a script, each committed on its own, so that a
// table created early can be filled later in the same script.
void runSqlScript(Connection& connection, const QString& script);

}  // namespace vrx
