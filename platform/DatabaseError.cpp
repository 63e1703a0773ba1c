#include "platform/DatabaseError.h"

namespace vrx {

DatabaseError::DatabaseError(QList<qint64> codes, int sqlCode, QStringList lines)
    : Error(lines.join('\n')), codes_(std::move(codes)), sqlCode_(sqlCode), lines_(std::move(lines)) {}

DatabaseError::DatabaseError(const QString& message) : Error(message), lines_(message.split('\n')) {}

namespace {

constexpr qint64 kConnLost = 335544648;  // the engine's "connection lost to database"

}  // namespace

ConnectionLost::ConnectionLost()
    : DatabaseError({kConnLost}, 0,
                    {"A conexão com a base de dados foi perdida: o servidor não respondeu ao pedido de parada e a "
                     "conexão foi encerrada."}) {}

}  // namespace vrx
