#pragma once

#include <QString>

#include "common/Funcoes.h"

namespace vrx {

class Tdm;

// The budget's units of an exercise year, UNIDADE (the accounting code
// TABUNIDADE.CODLO) and NOME, ordered by the code, duplicates removed: the
// units of the budget's expense sheets, the former units of commitments,
// the former units of payables carried over still owed on 1 January, and
// the entities' court units. `filtro` (over the unit alias T) narrows the
// first three sets; the entities' units are never filtered.
enum class VarianteUnidades {
    Pesquisa,  // a unit without a name reads "UNIDADE ORÇAMENTARIA"
    // For registering one agent for every unit: plain names, and only the
    // entities' units that already have a manager whose agent exists.
    CadastroParaTodas,
    // The units the court numbers: the first three sets only.
    Numeracao,
};
CondicaoSql SqlUnidadesOrcamentarias(const QString& ano, const CondicaoSql& filtro = {},
                                     VarianteUnidades variante = VarianteUnidades::Pesquisa);

// The exercise year of the entity header, read again.
QString AnoDoCliente(Tdm& dm);

}  // namespace vrx
