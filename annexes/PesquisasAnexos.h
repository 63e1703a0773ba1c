#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace vrx {
class Connection;
}

namespace vrx {

struct ContextoAnexos;

// The lookups the annex screens open: each shows its dialog over the
// dimmed backdrop and answers the row the user confirmed, or nothing.
struct VinculoEscolhido {
    QString grupo, codigo;
    QString nomeGrupo, nomeCodigo;
};
struct DestinoEscolhido {
    QString codigo, descricao;
};

std::optional<VinculoEscolhido> PesquisaVinculo(Connection& conexao, QWidget* parent);
// Bank accounts of the annex list's entity (all for the consolidated view).
std::optional<QString> PesquisaConta(ContextoAnexos& contexto, QWidget* parent);
std::optional<DestinoEscolhido> PesquisaDestino(Connection& conexao, QWidget* parent);

}  // namespace vrx
