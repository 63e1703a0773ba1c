#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace vrx {

// The agent types: the digit stored in VRXQZ_AGENTEPOLITICO.TIPO and the
// text every list shows. "0" is the entity's accountant.
struct TipoAgente {
    const char* valor;
    const char* texto;
};

inline constexpr TipoAgente kTiposAgente[] = {
    {"0", "CONTADOR"},
    {"1", "PREFEITO"},
    {"2", "VICE-PREFEITO"},
    {"3", "VEREADOR"},
    {"4", "VEREADOR-PRESIDENTE"},
    {"5", "SECRETARIO MUNICIPAL"},
    {"6", "GESTOR DE FUNDO"},
    {"7", "DIRETOR/PRESIDENTE"},
    {"8", "SUPERINTENDENTE"},
};

// CODIGO, CPF, NOME and the type's text as TIPO, from VRXQZ_AGENTEPOLITICO
// under the alias AG; a condition may follow.
QString SqlListaAgentes();

class Connection;

// The terms of office (manager's and ordinator's) that name the agent, one
// text each: "Gestor 3: unidade 010100, início 01/02/2017".
QStringList MandatosDoAgente(Connection& conexao, const QVariant& codigo);

}  // namespace vrx
