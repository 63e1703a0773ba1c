/*
 * Supplies the generic registry screen with the data and checks for political agents. The
 * constructor passes the base class a description and the agents' row set, from which it builds
 * the edits, list and search. Control comes back through consultaLista when the list opens or is
 * searched, podeAvancar when a key would leave an edit, and podeExcluir before a deletion.
 */
#include "preparation/FrmAgPolitico.h"

#include <QLineEdit>

#include "common/dm.h"
#include "export/EvCheckDocumento.h"
#include "export/udmGeral.h"
#include "platform/MessageService.h"
#include "preparation/AgentePolitico.h"

namespace vrx {

namespace {

using T = CampoCadastro::Tipo;

// The edit offers every type but the accountant's.
QStringList textosTipo(bool texto) {
    // Called once for the texts and once for the values: the same filter and order keep both lists
    // aligned, since the combo stores the value at the index of the chosen text.
    QStringList lista;
    for (const TipoAgente& t : kTiposAgente)
        if (QString(t.valor) != "0") lista << (texto ? t.texto : t.valor);
    return lista;
}

// Mode 0 is "&Código", 1 "&Descrição" (the name holds the text as typed).
CondicaoSql consultaLista(int modo, const QString& texto) {
    // The base query must end where a WHERE can follow; mode -1 runs it unchanged.
    CondicaoSql c{SqlListaAgentes(), {}};
    if (modo == 0) {
        // The code is compared as text, so typing 007 does not find agent 7.
        c.texto += " WHERE CAST(AG.CODIGO AS VARCHAR(11)) = :CODIGO";
        c.parametros.insert("CODIGO", texto.trimmed());
    } else if (modo == 1) {
        // POSITION matches anywhere in the name and gives % and _ no wildcard meaning; the text is
        // not trimmed, so typed spaces count.
        c.texto += " WHERE POSITION(CAST(:NOME AS VARCHAR(60)) IN AG.NOME) > 0";
        c.parametros.insert("NOME", texto);
    }
    if (modo >= 0) c.texto += " ORDER BY AG.CODIGO";
    return c;
}

DescricaoCadastro descricao() {
    DescricaoCadastro d;
    d.legenda = "Cadastro de Agente Político";
    d.titulo = "Cadastro de Agente Político";
    d.campos = {
        {.campo = "DATA", .rotulo = "Data Cadastro:", .tipo = T::Data},
        {.campo = "CPF", .rotulo = "CPF do Agente:", .tamanho = 15},
        {.campo = "RG", .rotulo = "RG do Agente:", .tamanho = 10},
        {.campo = "ORGAO", .rotulo = "Órgão Expeditor:", .tamanho = 10},
        {.campo = "NOME", .rotulo = "Nome do Agente:", .tamanho = 60},
        {.campo = "MUNICIPIO", .rotulo = "Cidade:", .tamanho = 60},
        {.campo = "UF", .rotulo = "UF:", .tamanho = 2},
        {.campo = "EMAIL", .rotulo = "e-mail:", .tamanho = 50},
        {.campo = "TIPO",
         .rotulo = "Tipo de Agente Político",
         .tipo = T::Lista,
         .textos = textosTipo(true),
         .valores = textosTipo(false)},
        {.campo = "CODIGO", .rotulo = "Código:", .tipo = T::Codigo},
    };
    // Each name must also stand in campos, because Ok looks it up there and uses the result
    // directly.
    d.obrigatorios = {{"CPF", "É Obrigatorio Preencher o Campo CPF!"},
                      {"NOME", "É Obrigatorio Preencher o Campo NOME!"},
                      {"TIPO", "É Obrigatorio Preencher o Campo TIPO!"}};
    d.notas = {"Atenção! A Data de Cadastro será Usada para que o sistema Exporte as Informações do ",
               "Cadastro do Agente Político portanto se quiser que os Cadastros sejam exportados em ",
               "janeiro de 2010, preencha esse campo com uma Data dentro da mesma Referência ", "ex.: 01/01/2010."};
    d.colunas = {{.field = "CODIGO"}, {.field = "CPF"}, {.field = "NOME"}, {.field = "TIPO"}};
    d.consultaLista = consultaLista;
    d.paginas = {" Cadastro ", " Visualizar "};
    d.titulosPaginas = {"Cadastro de Agente Político", "Visualizar Cadastros"};
    // Positions here are the mode numbers consultaLista receives, so modoInicial 1 starts on
    // "&Descrição".
    d.modosBusca = {"&Código", "&Descrição"};
    d.modoInicial = 1;
    d.rotuloBusca = "Compo para Pesquisa:";
    return d;
}

}  // namespace

TFrmAgPolitico::TFrmAgPolitico(Tdm& dm, TudmGeral& udm, QWidget* parent)
    : TFrmCadastro(dm, udm.cdsAGENTE, descricao(), parent), conexao_(dm.Conexao) {}

bool TFrmAgPolitico::podeAvancar(const QString& campo) {
    if (campo != "CPF") return true;
    if (TEvCheckCPF().IsValid(qobject_cast<QLineEdit*>(editor("CPF"))->text().trimmed())) return true;
    messages().information("CPF do Agente Político Inválido!");
    return false;
}

bool TFrmAgPolitico::podeExcluir() {
    // Excluir asks only with a row loaded, so CODIGO can be read.
    const QStringList mandatos = MandatosDoAgente(conexao_, registro().fieldByName("CODIGO").value());
    if (mandatos.isEmpty()) return true;
    messages().error("Agente Político Usado nos Mandatos Abaixo, Exclusão Cancelada!\r" + mandatos.join("\r"), "Erro");
    return false;
}

}  // namespace vrx
