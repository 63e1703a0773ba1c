#include "platform/DatabaseError.h"

namespace vrx {

DatabaseError::DatabaseError(QList<qint64> codes, int sqlCode, QStringList lines)
    : Error(lines.join('\n')), codes_(std::move(codes)), sqlCode_(sqlCode), lines_(std::move(lines)) {}

DatabaseError::DatabaseError(const QString& message) : Error(message), lines_(message.split('\n')) {}

namespace {

constexpr qint64 kConnLost = 335544648;  // the engine's "connection lost to database"

// The engine's answers to a wait for what another transaction holds. A
// row's wait that runs out, and a row another transaction changed while
// this one waited, both come as a deadlock followed by an update conflict;
// a deadlock alone is a true one.
constexpr qint64 kUpdateConflict = 335544451;
constexpr qint64 kLockTimeout = 335544510;   // a kept table's wait ran out
constexpr qint64 kLockConflict = 335544345;  // no wait was allowed

}  // namespace

bool DatabaseError::isLockConflict() const {
    return hasCode(kUpdateConflict) || hasCode(kLockTimeout) || hasCode(kLockConflict);
}

ConnectionLost::ConnectionLost()
    : DatabaseError({kConnLost}, 0,
                    {"A conexão com a base de dados foi perdida: o servidor não respondeu ao pedido de parada e a "
                     "conexão foi encerrada."}) {}

}  // namespace vrx
