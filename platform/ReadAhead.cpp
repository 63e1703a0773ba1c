#include "platform/ReadAhead.h"

namespace vrx {

ReadAhead::ReadAhead(const ConnectionParams& params, const QString& sql, const QVariantMap& values)
    : rows_(std::async(std::launch::async, [params, sql, values] {
          Connection connection;
          connection.setParams(params);
          return connection.query(sql, values);
      })) {}

SqlResult ReadAhead::take() { return rows_.get(); }

}  // namespace vrx
