#include "platform/DatabaseError.h"

#include <ibase.h>

#include <algorithm>

namespace vrx {

DatabaseError::DatabaseError(QList<qint64> codes, int sqlCode, QStringList lines)
    : Error(lines.join('\n')), codes_(std::move(codes)), sqlCode_(sqlCode), lines_(std::move(lines)) {}

DatabaseError::DatabaseError(const QString& message) : Error(message), lines_(message.split('\n')) {}

namespace {

const qint64 kConnectionLost[] = {isc_network_error, isc_net_read_err, isc_net_write_err, isc_lost_db_connection,
                                  isc_conn_lost,     isc_shutdown,     isc_att_shutdown};

// The engine's answers to a wait for what another transaction holds. A
// row's wait that runs out, and a row another transaction changed while
// this one waited, both come as a deadlock followed by an update conflict;
// a deadlock alone is a true one.
constexpr qint64 kUpdateConflict = 335544451;
constexpr qint64 kLockTimeout = 335544510;   // a kept table's wait ran out
constexpr qint64 kLockConflict = 335544345;  // no wait was allowed

}  // namespace

bool DatabaseError::lostConnection() const {
    return std::any_of(std::begin(kConnectionLost), std::end(kConnectionLost),
                       [this](qint64 code) { return hasCode(code); });
}

bool DatabaseError::isLockConflict() const {
    return hasCode(kUpdateConflict) || hasCode(kLockTimeout) || hasCode(kLockConflict);
}

ConnectionLost::ConnectionLost()
    : DatabaseError({isc_conn_lost}, 0,
                    {"A conexão com a base de dados foi perdida: o servidor não respondeu ao pedido de parada e a "
                     "conexão foi encerrada."}) {}

}  // namespace vrx
