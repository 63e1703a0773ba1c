// TFAnexoIX prints the list's "ANEXO VIII"; its name keeps the court's number, annex 09.
#pragma once

#include <QDialog>

class QCheckBox;

namespace vrx {

struct ContextoAnexos;
struct IdentidadePortal;

// The kinds of payment listed: budgetary, extra-budgetary or both. It
// prints as often as asked.
class TFAnexoIX : public QDialog {
    Q_OBJECT
public:
    TFAnexoIX(ContextoAnexos& contexto, const IdentidadePortal& portal, QWidget* parent = nullptr);

    QCheckBox* ckOrca = nullptr;
    QCheckBox* ckExtra = nullptr;

    // Tells of payments the annex cannot list, then prints.
    void btnOkClick();

private:
    ContextoAnexos& contexto_;
    const IdentidadePortal& portal_;
};

// Row 7 of the annex list.
void ExecutaAnexoIX(ContextoAnexos& contexto, const IdentidadePortal& portal);

}  // namespace vrx
