#pragma once

#include <QString>

namespace vrx {

// The PCASP accounts of an expense classification and the journal filters
// that find its entries ("BALCO" stands where the account goes).
class IPCASPDespesaResult {
public:
    virtual ~IPCASPDespesaResult() = default;
    virtual QString GetContaDebito() const = 0;
    virtual QString GetFiltroDebito() const = 0;
    virtual QString GetContaCredito() const = 0;
    virtual QString GetFiltroCredito() const = 0;
    virtual void SetContaDebito(const QString& Value) = 0;
    virtual void SetContaCredito(const QString& Value) = 0;
    virtual void SetFiltroDebito(const QString& Value) = 0;
    virtual void SetFiltroCredito(const QString& Value) = 0;
};

}  // namespace vrx
