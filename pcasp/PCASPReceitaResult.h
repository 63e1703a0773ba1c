/*
 * Stores the accounts and filters of one revenue classification, a pair for V and a pair for C.
 * ReceitaResult creates the object, sets all four texts and returns it as its interface.
 */
#pragma once

#include "pcasp/IPCASPReceitaResult.h"

namespace vrx {

// The setters neither check nor derive anything, so whoever changes an account must also change
// its filter if the two are to match.
class TPCASPReceitaResult final : public IPCASPReceitaResult {
public:
    QString GetCONTA_BALCO_PATRIM_V() const override { return FCONTA_BALCO_PATRIM_V; }
    QString GetCONTA_BALCO_PATRIM_C() const override { return FCONTA_BALCO_PATRIM_C; }
    QString GetFILTRO_BALCO_PATRIM_V() const override { return FFILTRO_BALCO_PATRIM_V; }
    QString GetFILTRO_BALCO_PATRIM_C() const override { return FFILTRO_BALCO_PATRIM_C; }
    void SetCONTA_BALCO_PATRIM_V(const QString& Value) override { FCONTA_BALCO_PATRIM_V = Value; }
    void SetCONTA_BALCO_PATRIM_C(const QString& Value) override { FCONTA_BALCO_PATRIM_C = Value; }
    void SetFILTRO_BALCO_PATRIM_V(const QString& Value) override { FFILTRO_BALCO_PATRIM_V = Value; }
    void SetFILTRO_BALCO_PATRIM_C(const QString& Value) override { FFILTRO_BALCO_PATRIM_C = Value; }

private:
    QString FCONTA_BALCO_PATRIM_V;
    QString FFILTRO_BALCO_PATRIM_V;
    QString FCONTA_BALCO_PATRIM_C;
    QString FFILTRO_BALCO_PATRIM_C;
};

}  // namespace vrx
