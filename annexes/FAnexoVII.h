// TFAnexoVII prints the list's "ANEXO VI"; its name and panel keep the court's number, annex 07.
#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;

namespace vrx {

struct ContextoAnexos;
struct IdentidadePortal;

// The options of the cash statement: cash and banks or cash only, and
// whether discount entries are hidden. It prints as often as asked.
class TFAnexoVII : public QDialog {
    Q_OBJECT
public:
    TFAnexoVII(ContextoAnexos& contexto, const IdentidadePortal& portal, QWidget* parent = nullptr);

    QButtonGroup* RadioGroup1 = nullptr;
    QCheckBox* chDesconto = nullptr;

    void btnImprimirClick();

private:
    ContextoAnexos& contexto_;
    const IdentidadePortal& portal_;
};

// Row 5 of the annex list.
void ExecutaAnexoVII(ContextoAnexos& contexto, const IdentidadePortal& portal);

}  // namespace vrx
