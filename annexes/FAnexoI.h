#pragma once

#include <QDialog>

class QLineEdit;

namespace vrx {

struct ContextoAnexos;
struct IdentidadePortal;

// The parameters of annex I: one bank account, or none for all of them.
class TFAnexoI : public QDialog {
    Q_OBJECT
public:
    TFAnexoI(ContextoAnexos& contexto, QWidget* parent = nullptr);

    QLineEdit* edConta = nullptr;

    // An account that DESCON does not hold is cleared and the account
    // lookup opens.
    void edContaExit();
    void BitBtn2Click();

private:
    ContextoAnexos& contexto_;
};

// Row 0 of the annex list: the dialog over the backdrop; on OK the annex
// prints for the account typed.
void ExecutaAnexoI(ContextoAnexos& contexto, const IdentidadePortal& portal);

}  // namespace vrx
