/*
 * Searches the budget units of the client's year by code prefix or by name, feeding the chosen
 * filter into the shared unit list query.
 */
#include "preparation/FrmPesqUnidadeOrc.h"

#include "common/dm.h"
#include "preparation/FrmPesqAgentePublico.h"
#include "preparation/UnidadesOrcamentarias.h"

namespace vrx {

namespace {

// "&1- Código" finds the units whose code, as the rows show it, begins
// with the text.
CondicaoSql filtro(const FiltroPesquisa& f) {
    // Blank text gives an empty condition, so the whole list is shown.
    if (f.texto.trimmed().isEmpty()) return {};
    if (f.opcao == 0) return {" T.CODLO STARTING WITH CAST(:CODIGO AS VARCHAR(10))", {{"CODIGO", f.texto.trimmed()}}};
    return FiltroNome("T.NOME", f);
}

DescricaoPesquisa descricao(Tdm& dm) {
    DescricaoPesquisa d = PesquisaPorOpcoes("Pesquisa Unidade Orçamentária");
    d.colunas = {{.field = "UNIDADE"}, {.field = "NOME", .title = "DESCRIÇÃO DA UNIDADE"}};
    d.tamanho = {720, 460};
    // dm is held by reference and the year is read at each search, so dm must outlive the form.
    d.consulta = [&dm](const FiltroPesquisa& f) { return SqlUnidadesOrcamentarias(AnoDoCliente(dm), filtro(f)); };
    return d;
}

}  // namespace

TFrmPesqUnidadeOrc::TFrmPesqUnidadeOrc(Tdm& dm, QWidget* parent)
    : TFrmPesquisa(dm.Conexao, descricao(dm), "cdsPesquisa", parent) {}

}  // namespace vrx
