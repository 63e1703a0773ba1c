/*
 * Stores the debit and credit accounts and filters of one expense classification as four
 * independent texts. DespesaResult fills them through the setters and returns the object as its
 * interface.
 */
#pragma once

#include "pcasp/IPCASPDespesaResult.h"

namespace vrx {

// Setting an account leaves its filter unchanged; a text that was never set reads as empty.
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
    QString FFiltroCredito;
    QString FFiltroDebito;
    QString FContaCredito;
    QString FContaDebito;
};

}  // namespace vrx
