/*
 * Builds the search for agents with a type, along with the options and the name filter that the
 * budget-unit search reuses. The base form is given a description whose consulta callback turns
 * the user's option and text into SQL with bound parameters.
 */
#include "preparation/FrmPesqAgentePublico.h"

#include "preparation/AgentePolitico.h"

namespace vrx {

DescricaoPesquisa PesquisaPorOpcoes(const QString& legenda) {
    DescricaoPesquisa d;
    d.legenda = legenda;
    d.tituloOpcoes = " Opções de Pesquisa: ";
    d.opcoes = {"&1- Código", "&2- Começa com", "&3- Contém"};
    // Options count from zero, so 1 selects "&2- Começa com"; FiltroNome() and the code searches
    // test the same numbers.
    d.opcaoInicial = 1;
    d.pesquisar = "&Pesquisar";
    d.cores = {QColor(0xEF, 0xEF, 0xE6), QColor(0xF7, 0xF7, 0xEF), QColor(0xF7, 0xDE, 0x9C)};
    d.navegacao = true;
    return d;
}

// Option 1 passes the text as typed, and any other puts ";" before it, which is how FiltroLike is
// told to search inside the name: "SILVA" under option 2 becomes ";SILVA".
CondicaoSql FiltroNome(const QString& Campo, const FiltroPesquisa& f) {
    return FiltroLike(Campo, f.opcao == 1 ? f.texto : ";" + f.texto);
}

namespace {

// A code compared as text: what is not a number finds nobody.
CondicaoSql consulta(const FiltroPesquisa& f) {
    CondicaoSql c{SqlListaAgentes() + " WHERE COALESCE(AG.TIPO, 0) > 0", {}};
    const QString texto = f.texto.trimmed();
    if (!texto.isEmpty()) {
        if (f.opcao == 0) {
            c.texto += " AND CAST(AG.CODIGO AS VARCHAR(11)) = :CODIGO";
            c.parametros.insert("CODIGO", texto);
        } else {
            const CondicaoSql nome = FiltroNome("AG.NOME", f);
            // No space follows AND, so the fragment from FiltroLike has to begin with one.
            c.texto += " AND" + nome.texto;
            c.parametros.insert(nome.parametros);
        }
    }
    c.texto += " ORDER BY AG.CODIGO";
    return c;
}

DescricaoPesquisa descricao() {
    DescricaoPesquisa d = PesquisaPorOpcoes("Pesquisa de Agentes Políticos");
    d.colunas = {{.field = "CODIGO", .title = "COD"}, {.field = "CPF"}, {.field = "NOME"}, {.field = "TIPO"}};
    d.tamanho = {760, 460};
    d.consulta = consulta;
    return d;
}

}  // namespace

TFrmPesqAgentePublico::TFrmPesqAgentePublico(Connection& conexao, QWidget* parent)
    : TFrmPesquisa(conexao, descricao(), "cdsPesquisa", parent) {}

}  // namespace vrx
