/*
 * Rewrites a statement with named markers into one with '?' and a list of values, in a single pass
 * from left to right. At each position bindNamed first lets skipLiteral jump over a quoted run or
 * comment, which is copied as it stands, and then looks for a marker, whose value lookup fetches
 * from the map.
 */
#include "platform/SqlParams.h"

#include "platform/DatabaseError.h"

namespace vrx {

namespace {

bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == '_' || c == '$'; }

// A key that holds an invalid QVariant counts as found, so NULL can be bound; an absent key
// throws.
QVariant lookup(const QVariantMap& params, const QString& name) {
    for (auto it = params.begin(); it != params.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) return it.value();
    throw DatabaseError(QString("Parâmetro sem valor: %1").arg(name));
}

// Index just past a quoted run or comment that starts at i, or i itself.
int skipLiteral(const QString& sql, int i) {
    const QChar c = sql[i];
    if (c == '\'' || c == '"') {
        int j = i + 1;
        while (j < sql.size()) {
            if (sql[j] == c) {
                // A doubled quote stands for a quote inside the text: 'it''s' is one run of seven
                // characters.
                if (j + 1 < sql.size() && sql[j + 1] == c) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return sql.size();
    }
    if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
        const int end = sql.indexOf('\n', i);
        return end < 0 ? sql.size() : end;
    }
    if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
        const int end = sql.indexOf("*/", i + 2);
        return end < 0 ? sql.size() : end + 2;
    }
    return i;
}

}  // namespace

PositionalSql bindNamed(const QString& sql, const QVariantMap& params) {
    PositionalSql out;
    int i = 0;
    while (i < sql.size()) {
        const int skipped = skipLiteral(sql, i);
        if (skipped != i) {
            out.sql += sql.mid(i, skipped - i);
            i = skipped;
            continue;
        }
        if (sql[i] == ':' && i + 1 < sql.size() && isNameChar(sql[i + 1])) {
            int j = i + 1;
            while (j < sql.size() && isNameChar(sql[j])) ++j;
            // A name used twice adds two values and two '?', which keeps both in step.
            out.values << lookup(params, sql.mid(i + 1, j - i - 1));
            out.sql += '?';
            i = j;
            continue;
        }
        out.sql += sql[i++];
    }
    return out;
}

}  // namespace vrx
