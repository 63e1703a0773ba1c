#include "platform/DatabaseError.h"

namespace vrx {

DatabaseError::DatabaseError(QList<qint64> codes, int sqlCode, QStringList lines)
    : std::runtime_error(lines.join('\n').toStdString()),
      codes_(std::move(codes)),
      sqlCode_(sqlCode),
      lines_(std::move(lines)) {}

DatabaseError::DatabaseError(const QString& message)
    : std::runtime_error(message.toStdString()), lines_(message.split('\n')) {}

}  // namespace vrx
