#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;

namespace vrx {

struct ContextoAnexos;
struct LinhaAnexo;

// The options of the cash statement: cash and banks or cash only, and
// whether discount entries are hidden. It prints as often as asked.
class TFAnexoVII : public QDialog {
    Q_OBJECT
public:
    TFAnexoVII(ContextoAnexos& contexto, const LinhaAnexo& linha, QWidget* parent = nullptr);

    QButtonGroup* RadioGroup1 = nullptr;
    QCheckBox* chDesconto = nullptr;

    void btnImprimirClick();

private:
    ContextoAnexos& contexto_;
    const LinhaAnexo& linha_;
};

// The kinds of payment listed: budgetary, extra-budgetary or both. It
// prints as often as asked.
class TFAnexoIX : public QDialog {
    Q_OBJECT
public:
    TFAnexoIX(ContextoAnexos& contexto, const LinhaAnexo& linha, QWidget* parent = nullptr);

    QCheckBox* ckOrca = nullptr;
    QCheckBox* ckExtra = nullptr;

    // Tells of payments the annex cannot list, then prints.
    void btnOkClick();

private:
    ContextoAnexos& contexto_;
    const LinhaAnexo& linha_;
};

// Rows 5 and 7 of the annex list.
void ExecutaAnexoVII(ContextoAnexos& contexto, const LinhaAnexo& linha);
void ExecutaAnexoIX(ContextoAnexos& contexto, const LinhaAnexo& linha);

}  // namespace vrx
