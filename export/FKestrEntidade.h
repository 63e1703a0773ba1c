#pragma once

#include <functional>
#include <optional>

#include "common/FrmRelacao.h"

namespace vrx {

// "Relacionamento das Entidades Contábeis (ZENT - KESTRO)": each entity's
// court unit code CODAUDESP, typed in the grid, and its budget unit
// CODLO_VRX, chosen in the budget-unit lookup. Every change is saved as
// soon as it is made, with the entity's locks lifted meanwhile.
class TFKestrEntidade : public TFrmRelacao {
    Q_OBJECT
public:
    // Shows the budget-unit lookup; the chosen unit, or nothing when the
    // user cancels.
    using PesquisaUnidade = std::function<std::optional<QString>()>;

    TFKestrEntidade(Connection& conexao, PesquisaUnidade pesquisaUnidade, QWidget* parent = nullptr);

    // The lookup of the current row's budget unit ("Cod. Unidade").
    void DBGrid1EditButtonClick();
    void btnOKClick();
    void Localiza() override { DBGrid1EditButtonClick(); }

protected:
    void FormShow() override;

private:
    class EditorCodigo;

    PesquisaUnidade pesquisaUnidade_;
    QSet<int> alteradas_;  // entities changed since the last save
};

}  // namespace vrx
