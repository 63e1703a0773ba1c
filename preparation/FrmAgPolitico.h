#pragma once

#include "preparation/FrmCadastro.h"

namespace vrx {

class TudmGeral;

// "Cadastro de Agente Político": the agents of VRXQZ_AGENTEPOLITICO through
// udmGeral's cdsAGENTE, on the pages " Cadastro " and " Visualizar ".
class TFrmAgPolitico : public TFrmCadastro {
    Q_OBJECT
public:
    TFrmAgPolitico(Tdm& dm, TudmGeral& udm, QWidget* parent = nullptr);

protected:
    // The CPF field checks its digits before the focus moves on.
    bool podeAvancar(const QString& campo) override;
    // An agent that terms of office still name stays, and they are named.
    bool podeExcluir() override;

private:
    Connection& conexao_;
};

}  // namespace vrx
