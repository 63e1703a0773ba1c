/*
 * Looks values up by column name: the first column that matches gives the position, and an unknown
 * name throws before the row is touched.
 */
#include "platform/SqlResult.h"

#include "platform/DatabaseError.h"

namespace vrx {

int SqlResult::indexOf(const QString& name) const {
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant SqlResult::value(int row, const QString& column) const {
    const int i = indexOf(column);
    if (i < 0) throw DatabaseError(QString("Column unknown\n%1").arg(column));
    return rows_.at(row).at(i);
}

}  // namespace vrx
