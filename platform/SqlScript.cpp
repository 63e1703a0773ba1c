/*
 * Builds databases from script text: readSqlScripts joins the files of a folder, splitSqlScript
 * cuts a text into statements, and runSqlScript hands these to the connection in order. A script
 * is split to its end before its first statement runs.
 */
#include "platform/SqlScript.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <stdexcept>

namespace vrx {

QStringList splitSqlScript(const QString& script) {
    static const QRegularExpression setTerm(R"(^\s*SET\s+TERM\s+(\S+)\s*)", QRegularExpression::CaseInsensitiveOption);
    QStringList statements;
    QString terminator = ";";
    QString current;
    int i = 0;
    auto flush = [&] {
        const QString s = current.trimmed();
        if (!s.isEmpty()) {
            // In "SET TERM ^ ;" the ';' still in force ends the text, and the captured '^' is the
            // terminator from there on.
            const auto m = setTerm.match(s);
            if (m.hasMatch())
                terminator = m.captured(1);
            else
                statements << s;
        }
        current.clear();
    };
    while (i < script.size()) {
        const QChar c = script[i];
        if (c == '\'' || c == '"') {
            // A doubled quote needs no case of its own: 'it''s' passes as two runs, 'it' and 's',
            // both copied whole.
            const int end = script.indexOf(c, i + 1);
            const int stop = end < 0 ? script.size() : end + 1;
            current += script.mid(i, stop - i);
            i = stop;
        } else if (c == '-' && script.mid(i, 2) == "--") {
            const int end = script.indexOf('\n', i);
            // The newline stays, so that the words before and after the comment do not run
            // together.
            i = end < 0 ? script.size() : end;
        } else if (c == '/' && script.mid(i, 2) == "/*") {
            const int end = script.indexOf("*/", i + 2);
            i = end < 0 ? script.size() : end + 2;
        } else if (script.mid(i, terminator.size()) == terminator) {
            i += terminator.size();
            flush();
        } else {
            current += c;
            ++i;
        }
    }
    // The last statement may come without its terminator.
    flush();
    return statements;
}

void runSqlScript(Connection& connection, const QString& script) {
    for (const QString& statement : splitSqlScript(script)) connection.execute(statement);
}

void createDatabaseFromScript(const ConnectionParams& params, const QString& script) {
    Connection::createDatabase(params);
    Connection connection;
    connection.setParams(params);
    runSqlScript(connection, script);
    connection.close();
}

QString readSqlScripts(const QString& folder) {
    const QDir dir(folder);
    if (!dir.exists()) throw std::runtime_error(("Pasta de scripts não encontrada: " + folder).toStdString());
    QString all;
    for (const QString& name : dir.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(("Não foi possível ler o script: " + f.fileName()).toStdString());
        // The newline ends a "--" comment on a file's last line, which would otherwise swallow the
        // start of the next file.
        all += QString::fromUtf8(f.readAll()) + "\n";
    }
    return all;
}

}  // namespace vrx
