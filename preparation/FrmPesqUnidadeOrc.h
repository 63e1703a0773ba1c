#pragma once

#include "common/FrmPesquisa.h"

namespace vrx {

class Tdm;

// "Pesquisa Unidade Orçamentária": a unit of the exercise year's budget;
// on mrOk the caller reads UNIDADE and NOME from cds.
class TFrmPesqUnidadeOrc : public TFrmPesquisa {
    Q_OBJECT
public:
    explicit TFrmPesqUnidadeOrc(Tdm& dm, QWidget* parent = nullptr);
};

}  // namespace vrx
