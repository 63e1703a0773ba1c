#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/Error.h"

namespace vrx {

// An error raised by the database engine or its client library. It keeps
// the engine's numeric codes (the 3355xxxxx family, in the order the engine
// reported them) and every line of the engine's text, so that the error
// translation can match either.
class DatabaseError : public Error {
public:
    DatabaseError(QList<qint64> codes, int sqlCode, QStringList lines);
    // An error of this layer itself (no engine code).
    explicit DatabaseError(const QString& message);

    const QList<qint64>& codes() const { return codes_; }
    // The first engine code, or 0.
    qint64 code() const { return codes_.isEmpty() ? 0 : codes_.first(); }
    bool hasCode(qint64 code) const { return codes_.contains(code); }
    int sqlCode() const { return sqlCode_; }
    // The attachment is gone: the server stopped, the network failed, or
    // someone ended it. Its next use connects again.
    bool lostConnection() const;
    // message() is the lines joined by line feeds, as the engine formats them.
    const QStringList& lines() const { return lines_; }
    // The change met a row or a table that another transaction holds or
    // has just changed, and gave up: its wait ran out (the engine reports a
    // row's time-out with the codes of an update conflict), the row changed
    // meanwhile, or no wait was allowed. Trying again later may succeed. A
    // deadlock the engine reports alone is none.
    bool isLockConflict() const;

private:
    QList<qint64> codes_;
    int sqlCode_ = 0;
    QStringList lines_;
};

// A connection given up because its server did not answer while a
// statement or a connect of it was being stopped. It carries the engine's
// code of a lost connection, so that it is treated as any other lost
// attachment.
class ConnectionLost : public DatabaseError {
public:
    ConnectionLost();
};

}  // namespace vrx
