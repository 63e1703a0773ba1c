#pragma once

#include <QString>

namespace vrx {

// The PCASP accounts of a revenue classification and the journal filters
// that find its entries: those of its equity variation (V) and of its
// accrual (C).
class IPCASPReceitaResult {
public:
    virtual ~IPCASPReceitaResult() = default;
    virtual QString GetCONTA_BALCO_PATRIM_V() const = 0;
    virtual QString GetCONTA_BALCO_PATRIM_C() const = 0;
    virtual QString GetFILTRO_BALCO_PATRIM_V() const = 0;
    virtual QString GetFILTRO_BALCO_PATRIM_C() const = 0;
    virtual void SetCONTA_BALCO_PATRIM_V(const QString& Value) = 0;
    virtual void SetCONTA_BALCO_PATRIM_C(const QString& Value) = 0;
    virtual void SetFILTRO_BALCO_PATRIM_V(const QString& Value) = 0;
    virtual void SetFILTRO_BALCO_PATRIM_C(const QString& Value) = 0;
};

}  // namespace vrx
