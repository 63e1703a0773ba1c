#include "platform/DatabaseError.h"

namespace vrx {

DatabaseError::DatabaseError(QList<qint64> codes, int sqlCode, QStringList lines)
    : Error(lines.join('\n')), codes_(std::move(codes)), sqlCode_(sqlCode), lines_(std::move(lines)) {}

DatabaseError::DatabaseError(const QString& message) : Error(message), lines_(message.split('\n')) {}

}  // namespace vrx
