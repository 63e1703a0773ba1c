/*
 * Looks the field up by name on every read, at the stored row.
 */
#include "platform/report/ClientDataSetSource.h"

namespace vrx {

QVariant ClientDataSetSource::value(const QString& field) const {
    return dataSet_->valueAt(row_, dataSet_->fieldByName(field).index());
}

}  // namespace vrx
