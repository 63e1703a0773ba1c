#pragma once

#include <optional>

#include "common/FrmPesquisa.h"

namespace vrx {

// The destination-unit lookup: units and sectors of DESTINO by code
// ("&1- Código", zero-padded to nine digits), by the start of the
// description or by words it contains. The option chosen is remembered
// in the purchasing module's "Aquisiv.ini" of the settings folder.
class TFrmPesqDestino : public TFrmPesquisa {
    Q_OBJECT
public:
    explicit TFrmPesqDestino(Connection& conexao, QWidget* parent = nullptr);
    ~TFrmPesqDestino() override;

    // "Aquisiv.ini" in the settings folder.
    static QString ArquivoOpcao();
};

struct DestinoEscolhido {
    QString codigo, descricao;
};

// Shows the lookup over the dimmed backdrop; the unit confirmed, or
// nothing.
std::optional<DestinoEscolhido> PesquisaDestino(Connection& conexao, QWidget* parent);

}  // namespace vrx
