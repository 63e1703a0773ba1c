#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace vrx {

struct PositionalSql {
    QString sql;
    QVariantList values;
};

// Turns ":NAME" markers into '?' and lines the values up in marker order.
// Quoted texts, quoted identifiers and comments are left alone. A marker
// without a value throws DatabaseError.
PositionalSql bindNamed(const QString& sql, const QVariantMap& params);

}  // namespace vrx
