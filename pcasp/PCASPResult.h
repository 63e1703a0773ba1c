/*
 * Declares the expense and revenue results as abstract interfaces together with the classes that
 * store them. Each result is four texts, two accounts and two filters, written through setters and
 * read back unchanged. The class names are also those of the separate result headers, so one
 * source file can include either this header or those, not both.
 */
#pragma once

#include <QString>

namespace vrx {

// The PCASP accounts of an expense classification and the journal filters
// that find its entries ("BALCO" stands where the account goes).
class IPCASPDespesaResult {
public:
    // Virtual so that an object can be deleted through a pointer to the interface.
    virtual ~IPCASPDespesaResult() = default;
    virtual QString GetContaDebito() const = 0;
    // The text is not ready to run as it stands: the reader puts its own account column in place
    // of "BALCO".
    virtual QString GetFiltroDebito() const = 0;
    virtual QString GetContaCredito() const = 0;
    virtual QString GetFiltroCredito() const = 0;
    virtual void SetContaDebito(const QString& Value) = 0;
    virtual void SetContaCredito(const QString& Value) = 0;
    virtual void SetFiltroDebito(const QString& Value) = 0;
    virtual void SetFiltroCredito(const QString& Value) = 0;
};

// The same for a revenue classification: the accounts and filters of its
// equity variation (V) and of its accrual (C).
class IPCASPReceitaResult {
public:
    // Virtual for the same reason as in the expense interface.
    virtual ~IPCASPReceitaResult() = default;
    virtual QString GetCONTA_BALCO_PATRIM_V() const = 0;
    virtual QString GetCONTA_BALCO_PATRIM_C() const = 0;
    // Belongs with the V account, as the C filter does with the C account; nothing in the
    // interface ties the two together.
    virtual QString GetFILTRO_BALCO_PATRIM_V() const = 0;
    virtual QString GetFILTRO_BALCO_PATRIM_C() const = 0;
    virtual void SetCONTA_BALCO_PATRIM_V(const QString& Value) = 0;
    virtual void SetCONTA_BALCO_PATRIM_C(const QString& Value) = 0;
    virtual void SetFILTRO_BALCO_PATRIM_V(const QString& Value) = 0;
    virtual void SetFILTRO_BALCO_PATRIM_C(const QString& Value) = 0;
};

// Plain storage: the getters return copies, so a caller changes the result only through the
// setters.
class TPCASPDespesaResult final : public IPCASPDespesaResult {
public:
    QString GetContaDebito() const override { return FContaDebito; }
    QString GetFiltroDebito() const override { return FFiltroDebito; }
    QString GetContaCredito() const override { return FContaCredito; }
    QString GetFiltroCredito() const override { return FFiltroCredito; }
    void SetContaDebito(const QString& Value) override { FContaDebito = Value; }
    void SetContaCredito(const QString& Value) override { FContaCredito = Value; }
    void SetFiltroDebito(const QString& Value) override { FFiltroDebito = Value; }
    void SetFiltroCredito(const QString& Value) override { FFiltroCredito = Value; }

private:
    // All four start empty, which is also how a classification without a mapping reads.
    QString FFiltroCredito;
    QString FFiltroDebito;
    QString FContaCredito;
    QString FContaDebito;
};

// Works like the expense class, with the V and C pairs in place of debit and credit.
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
    // Each member is written by its own setter alone, so the setters can be called in any order.
    QString FCONTA_BALCO_PATRIM_V;
    QString FFILTRO_BALCO_PATRIM_V;
    QString FCONTA_BALCO_PATRIM_C;
    QString FFILTRO_BALCO_PATRIM_C;
};

}  // namespace vrx
