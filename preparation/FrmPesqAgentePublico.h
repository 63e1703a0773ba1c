#pragma once

#include "common/FrmPesquisa.h"

namespace vrx {

// The lookup of a political agent with a type: the caller shows it with
// MostraModalComFundo and, on mrOk, reads CODIGO, CPF and NOME from cds.
class TFrmPesqAgentePublico : public TFrmPesquisa {
    Q_OBJECT
public:
    explicit TFrmPesqAgentePublico(Connection& conexao, QWidget* parent = nullptr);
};

// What the agent and budget-unit lookups share: the three search options
// ("&2- Começa com" first), the search button, navigation and colours.
DescricaoPesquisa PesquisaPorOpcoes(const QString& legenda);

// "&2- Começa com" and "&3- Contém" over Campo, as FiltroLike builds them.
CondicaoSql FiltroNome(const QString& Campo, const FiltroPesquisa& f);

}  // namespace vrx
