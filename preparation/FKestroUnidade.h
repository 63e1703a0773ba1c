#pragma once

#include "common/FrmRelacao.h"

namespace vrx {

class Tdm;

// "Relacionamento das Unidades Orçamentárias (ZENT - KESTRO)": the court
// number CODAUDESP of each budget unit of the exercise year, freely chosen.
class TFKestroUnidade : public TFrmRelacao {
    Q_OBJECT
public:
    explicit TFKestroUnidade(Tdm& dm, QWidget* parent = nullptr);

    // Saves with the locks of the changed units' entities lifted.
    void btnOKClick();

protected:
    void FormShow() override;

private:
    Tdm& dm_;
    // PODER, ORGAO and UNIDADE of the rows changed since the last save.
    QSet<QStringList> alteradas_;
};

}  // namespace vrx
