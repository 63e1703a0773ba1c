#pragma once

#include <QDialog>
#include <optional>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;

namespace vrx {

struct ContextoAnexos;
struct IdentidadePortal;

// The parameters of annex II: its own month (starting as the list's), the
// filter option and the unit or sector. It prints as often as asked until
// "Voltar".
class TFAnexoII : public QDialog {
    Q_OBJECT
public:
    TFAnexoII(ContextoAnexos& contexto, const IdentidadePortal& portal, QWidget* parent = nullptr);

    QComboBox* cbMes = nullptr;
    QButtonGroup* RadioGroup1 = nullptr;
    QGroupBox* GrupoDestino = nullptr;
    QLineEdit* EditCodDestino = nullptr;
    QLineEdit* EditDestino = nullptr;

    void RadioGroup1Click();
    // The code typed, padded with zeros on the left to its nine digits, is
    // looked up; one that DESTINO does not hold opens the destination
    // lookup, and its description is cleared when none is chosen; a blank
    // code clears the description.
    void EditCodDestinoExit();
    void BtnCoDestinoClick();
    // Refuses, saying so, a unit or sector code that DESTINO does not hold.
    void BtnImprimirClick();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The destination lookup; true when one was chosen.
    bool escolheDestino();
    // The description of the code typed, as DESTINO holds it.
    std::optional<QString> descricaoDoDestino() const;

    ContextoAnexos& contexto_;
    const IdentidadePortal& portal_;
};

// Row 1 of the annex list.
void ExecutaAnexoII(ContextoAnexos& contexto, const IdentidadePortal& portal);

}  // namespace vrx
