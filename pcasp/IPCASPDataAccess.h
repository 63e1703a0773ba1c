#pragma once

#include <QString>
#include <QVariantList>

#include "platform/SqlResult.h"

namespace vrx {

// The engine's only way to the two databases. Every value travels as a
// bound parameter ('?' in the SQL, in order); the rows come back fully
// fetched.
class IPCASPDataAccess {
public:
    virtual ~IPCASPDataAccess() = default;

    // On the chart database.
    virtual SqlResult ConsultaBasePCASP(const QString& Sql, const QVariantList& Parametros = {}) = 0;
    // On the year's accounting database.
    virtual SqlResult ConsultaBaseContabil(const QString& Sql, const QVariantList& Parametros = {}) = 0;
};

}  // namespace vrx
