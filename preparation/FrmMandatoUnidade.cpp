/*
 * One screen edits the terms of office of agents over budget units for two registries, and a
 * DescricaoMandato supplies the table, dataset and wording that differ. That descriptor is turned
 * into the description the base form is built from, so the constructor only adds the extra buttons
 * and connections. Agent and unit codes, typed or picked in a lookup, are written together with
 * their names by poeAgente() and poeUnidade(). The typed codes are looked up again before saving.
 * The bulk path writes the same agent and dates into the registry's dataset once per unit and
 * calls salva() for each.
 */
#include "preparation/FrmMandatoUnidade.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "common/Botao.h"
#include "common/Fundo.h"
#include "common/dm.h"
#include "export/udmGeral.h"
#include "platform/DateEdit.h"
#include "platform/MessageService.h"
#include "preparation/FrmPesqAgentePublico.h"
#include "preparation/FrmPesqUnidadeOrc.h"
#include "preparation/UnidadesOrcamentarias.h"

namespace vrx {

namespace {

// The initialisers are positional, so their order must follow the members of DescricaoMandato. The
// ORDER BY text starts with a space because it is appended straight to kSqlLista.
const DescricaoMandato kGestores{
    "Cadastro de Gestores por Unidade Orçamentária ",
    "  Cadastro de Gestores por Unidade Orçamentária ",
    "VRXQZ_GESTOR",
    &TudmGeral::cdsGESTOR,
    " ORDER BY G.UNIDADE, G.DTINI",
    "",
    "Cadastrar Gestores para todas as Unidade Orçamentárias",
    "Deseja Cadastrar o Mesmo Gestor para Todas a Unidades Orçamentárias?",
    "Gestores Cadastrados Com Sucesso!",
    "Deseja Realmente Excluir Toda a Lista de Gestores?",
    "gestor",
};

const DescricaoMandato kOrdenadores{
    "Cadastro de Ordenador de Despesa",
    "  Cadastro de Ordenadores de Despesa",
    "VRXQZ_ORDENADOR",
    &TudmGeral::cdsORDENADOR,
    "",
    "Lista de Ordenadores de Despesa",
    "Cadastrar Ordenador para todas as Unidade Orçamentárias",
    "Deseja Cadastrar o Mesmo Ordenador de Despesa para Todas a Unidades Orçamentárias?",
    "Ordenadores de Despesa Cadastrados Com Sucesso!",
    "Deseja Realmente Excluir Toda a Lista de Ordenadores?",
    "ordenador",
};

const char* const kTitulo = "VRX-QZ";
const char* const kAgenteNaoEncontrado = "Código do Agente Político não Encontrada!";
const char* const kUnidadeNaoEncontrada = "Unidade Orçamentária não Encontrada!";

// %1 takes the registry's table. FIRST 1 in the subselect keeps one row per term even if
// TABUNIDADE holds several rows with the same CODLO, and COALESCE supplies a fixed label when
// there is none.
const char* const kSqlLista =
    "SELECT G.CODIGO, G.CODIGO_AG, A.CPF, A.NOME, G.UNIDADE,"
    " CAST(COALESCE((SELECT FIRST 1 SUBSTRING(U.NOME FROM 1 FOR 60) FROM TABUNIDADE U WHERE U.CODLO = G.UNIDADE),"
    " 'UNIDADE ORÇAMENTARIA') AS VARCHAR(60)) AS NOME_UNIDADE, G.DTINI, G.DTFIM"
    " FROM %1 G JOIN VRXQZ_AGENTEPOLITICO A ON A.CODIGO = G.CODIGO_AG";

// Both sides are compared as text, so input that is not a number finds no row instead of failing
// on conversion, and leading zeros count. Agents whose TIPO is null or 0 are treated as not found,
// the same condition the agent lookup applies.
const char* const kSqlAgente =
    "SELECT CODIGO, CPF, NOME FROM VRXQZ_AGENTEPOLITICO"
    " WHERE COALESCE(TIPO, 0) > 0 AND CAST(CODIGO AS VARCHAR(11)) = CAST(? AS VARCHAR(11))";

using T = CampoCadastro::Tipo;

DescricaoCadastro descricao(const DescricaoMandato& m) {
    DescricaoCadastro d;
    d.legenda = m.legenda;
    d.titulo = m.titulo;
    d.campos = {
        {.campo = "CODIGO_AG", .rotulo = "Selecione o Agente Político:", .tamanho = 10},
        {.campo = "CPF", .tipo = T::Codigo, .aoLado = true},
        {.campo = "NOME", .tipo = T::Codigo, .aoLado = true},
        {.campo = "UNIDADE", .rotulo = "Selecione a Unidade Orçamentária:", .tamanho = 10},
        {.campo = "NOME_UNIDADE", .tipo = T::Codigo, .aoLado = true},
        {.campo = "DTINI", .rotulo = "Data Início:", .tipo = T::Data},
        {.campo = "DTFIM", .rotulo = "Data Final:", .tipo = T::Data},
    };
    // A term without its agent would be stored but never listed (the list
    // joins the agent), and one without unit or start reaches no file.
    d.obrigatorios = {{"CODIGO_AG", "É Obrigatorio Preencher o Campo AGENTE!"},
                      {"UNIDADE", "É Obrigatorio Preencher o Campo UNIDADE!"},
                      {"DTINI", "É Obrigatorio Preencher o Campo DATA INÍCIO!"}};
    // DTFIM is not among the required fields above; CadastrarParaTodas() likewise passes a missing
    // end date on as null.
    d.periodos = {{"DTINI", "DTFIM", "A DATA FINAL não pode ser Anterior à DATA INÍCIO!"}};
    d.notas = {QString("Atenção! não cadastre o mesmo %1 ").arg(m.nota), "para a mesma unidade no mesmo período!"};
    d.colunas = {{.field = "CODIGO", .title = "COD"},
                 {.field = "CPF"},
                 {.field = "NOME"},
                 {.field = "UNIDADE", .title = "COD"},
                 {.field = "NOME_UNIDADE", .title = "UNIDADE"},
                 {.field = "DTINI"},
                 {.field = "DTFIM"}};
    // A table name cannot be bound as a query parameter, so it goes into the text itself; it comes
    // from the fixed descriptors and not from input.
    const QString lista = QString(kSqlLista).arg(m.tabela) + m.ordem;
    // The lambda is kept in the description and runs after this function has returned, so it holds
    // its own copy of the finished SQL. Both arguments are ignored: the list is the same whatever
    // the base form passes.
    d.consultaLista = [lista](int, const QString&) { return CondicaoSql{lista, {}}; };
    d.tituloLista = m.tituloLista;
    return d;
}

QToolButton* botaoPesquisa(QWidget* pai) {
    auto* b = new QToolButton(pai);
    b->setIcon(pai->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    return b;
}

}  // namespace

// The pointer to member picks the registry's dataset out of udm. The base is built before mandato_
// exists, so its arguments use the constructor parameter. mandato_ is a reference, so the
// descriptor must outlive the form; the two subclasses below pass constants of this file.
TFrmMandatoUnidade::TFrmMandatoUnidade(Tdm& dm, TudmGeral& udm, const DescricaoMandato& descricaoMandato,
                                       QWidget* parent)
    : TFrmCadastro(dm, udm.*descricaoMandato.registro, descricao(descricaoMandato), parent),
      dm_(dm),
      mandato_(descricaoMandato) {
    btnExcluirTodos = botao("&Excluir Todos", "btnExcluirTodos", this, QStyle::SP_DialogDiscardButton);
    barraSuperior()->insertWidget(3, btnExcluirTodos);

    btnPesqAgente = botaoPesquisa(this);
    // Index 1 places the button second in the row's layout, directly after its first item.
    linha("CODIGO_AG")->insertWidget(1, btnPesqAgente);
    btnPesqUnidade = botaoPesquisa(this);
    linha("UNIDADE")->insertWidget(1, btnPesqUnidade);
    btnCadastrarTodas = botao(mandato_.botaoTodas, "BTAUX", this, QStyle::SP_DialogApplyButton);
    // Inserting at count() - 1 puts the button before the last item of the field area, not after
    // it.
    areaCampos()->insertWidget(areaCampos()->count() - 1, btnCadastrarTodas, 0, Qt::AlignLeft);

    connect(btnExcluirTodos, &QPushButton::clicked, this, &TFrmMandatoUnidade::ExcluirTodos);
    connect(btnCadastrarTodas, &QPushButton::clicked, this, &TFrmMandatoUnidade::CadastrarParaTodas);
    connect(btnPesqAgente, &QToolButton::clicked, this, &TFrmMandatoUnidade::PesquisaAgente);
    connect(btnPesqUnidade, &QToolButton::clicked, this, &TFrmMandatoUnidade::PesquisaUnidade);
    connect(qobject_cast<QLineEdit*>(editor("CODIGO_AG")), &QLineEdit::editingFinished, this,
            &TFrmMandatoUnidade::AgenteDigitado);
    connect(qobject_cast<QLineEdit*>(editor("UNIDADE")), &QLineEdit::editingFinished, this,
            &TFrmMandatoUnidade::UnidadeDigitada);
}

QWidget* TFrmMandatoUnidade::primeiroCampo() const { return editor("CODIGO_AG"); }

// The editor must be a QLineEdit, since the cast is not tested; this holds for the two code fields
// it is used with. Trimming makes a code of spaces count as empty and keeps padding out of the
// lookups.
QString TFrmMandatoUnidade::texto(const QString& campo) const {
    return qobject_cast<QLineEdit*>(editor(campo))->text().trimmed();
}

void TFrmMandatoUnidade::poeAgente(const QVariant& codigo, const QVariant& cpf, const QVariant& nome) {
    poeCampo("CODIGO_AG", codigo);
    poeCampo("CPF", cpf);
    poeCampo("NOME", nome);
}

void TFrmMandatoUnidade::poeUnidade(const QVariant& unidade, const QVariant& nome) {
    poeCampo("UNIDADE", unidade);
    poeCampo("NOME_UNIDADE", nome);
}

// Runs when the user leaves the code field, and does nothing outside the edit state or for a blank
// code. A hit rewrites the code with the stored value and fills CPF and name. A miss clears all
// three, so a wrong code never stays beside another agent's name.
void TFrmMandatoUnidade::AgenteDigitado() {
    if (!emEdicao() || texto("CODIGO_AG").isEmpty()) return;
    const SqlResult agente = agenteDigitado();
    if (agente.isEmpty()) {
        poeAgente({}, {}, {});
        messages().information(kAgenteNaoEncontrado);
        return;
    }
    poeAgente(agente.value(0, "CODIGO"), agente.value(0, "CPF"), agente.value(0, "NOME"));
}

// Works as AgenteDigitado() does, for the unit's code and name.
void TFrmMandatoUnidade::UnidadeDigitada() {
    if (!emEdicao() || texto("UNIDADE").isEmpty()) return;
    const SqlResult unidade = unidadeDigitada();
    if (unidade.isEmpty()) {
        poeUnidade({}, {});
        messages().information(kUnidadeNaoEncontrada);
        return;
    }
    poeUnidade(unidade.value(0, "UNIDADE"), unidade.value(0, "NOME"));
}

SqlResult TFrmMandatoUnidade::agenteDigitado() const { return dm_.Conexao.query(kSqlAgente, {texto("CODIGO_AG")}); }

// The unit list for the client's year becomes a derived table, so a typed code is accepted only if
// that same list contains it. Any rule added to SqlUnidadesOrcamentarias() therefore applies here
// too.
SqlResult TFrmMandatoUnidade::unidadeDigitada() const {
    const CondicaoSql lista = SqlUnidadesOrcamentarias(AnoDoCliente(dm_));
    QVariantMap parametros = lista.parametros;
    // The name must differ from the parameters the list already carries, because insert() would
    // replace one with the same key.
    parametros.insert("UNIDADE_DIGITADA", texto("UNIDADE"));
    return dm_.Conexao.query(
        "SELECT UNIDADE, NOME FROM (" + lista.texto + ") WHERE UNIDADE = CAST(:UNIDADE_DIGITADA AS VARCHAR(10))",
        parametros);
}

// What is saved is what the edits hold, whether or not their own checks
// ran: an unknown agent's term would be stored but never listed.
bool TFrmMandatoUnidade::podeSalvar() { return agenteExiste() && unidadeExiste(); }

// The right side of || runs only when the lookup is empty, so the message and the focus change
// happen on failure alone. podeSalvar() joins both checks with &&, so an unknown agent is reported
// without looking at the unit.
bool TFrmMandatoUnidade::agenteExiste() {
    return !agenteDigitado().isEmpty() || recusa("CODIGO_AG", kAgenteNaoEncontrado);
}

bool TFrmMandatoUnidade::unidadeExiste() {
    return !unidadeDigitada().isEmpty() || recusa("UNIDADE", kUnidadeNaoEncontrada);
}

// The constant false lets a check end in "|| recusa(...)": it reports the problem and becomes the
// result of the check.
bool TFrmMandatoUnidade::recusa(const QString& campo, const QString& mensagem) {
    messages().information(mensagem);
    editor(campo)->setFocus();
    return false;
}

// The lookup's dataset belongs to the local form, so its values are read before this method
// returns. Anything but mrOk with a current row clears the agent's three fields, including one
// chosen earlier.
void TFrmMandatoUnidade::PesquisaAgente() {
    TFrmPesqAgentePublico pesquisa(dm_.Conexao, this);
    if (MostraModalComFundo(pesquisa) == mrOk && pesquisa.cds.active() && !pesquisa.cds.isEmpty())
        poeAgente(pesquisa.cds.fieldByName("CODIGO").value(), pesquisa.cds.fieldByName("CPF").value(),
                  pesquisa.cds.fieldByName("NOME").value());
    else
        poeAgente({}, {}, {});
    editor("CODIGO_AG")->setFocus();
}

void TFrmMandatoUnidade::PesquisaUnidade() {
    TFrmPesqUnidadeOrc pesquisa(dm_, this);
    if (MostraModalComFundo(pesquisa) == mrOk && pesquisa.cds.active() && !pesquisa.cds.isEmpty())
        poeUnidade(pesquisa.cds.fieldByName("UNIDADE").value(), pesquisa.cds.fieldByName("NOME").value());
    else
        poeUnidade({}, {});
    editor("CODIGO_AG")->setFocus();
}

void TFrmMandatoUnidade::ExcluirTodos() {
    if (!messages().confirm(mandato_.perguntaExcluirTodos, kTitulo, false)) return;
    // The delete has no WHERE and goes to the connection directly, past the dataset. It removes
    // the whole registry, not just the rows on screen, and the dataset, the shown record and the
    // list must then be refreshed by the calls below.
    dm_.Conexao.execute(QString("DELETE FROM ") + mandato_.tabela);
    registro().close();
    mostraRegistro();
    abreLista();
    messages().information("Operação Realizada com Sucesso!");
}

// Each unit is committed on its own; when one fails, the user learns which
// were saved before it.
void TFrmMandatoUnidade::CadastrarParaTodas() {
    if (texto("CODIGO_AG").isEmpty()) {
        messages().information("Selecione um Agente Político Antes de Continuar!, Operação Cancelada.");
        return;
    }
    // Only the agent is checked, not the unit on screen, because the loop puts each listed unit in
    // its place.
    if (!agenteExiste()) return;
    if (!confereDatas()) return;
    // An invalid date becomes an empty QVariant. The isNull() test on DTINI relies on this, and a
    // blank DTFIM reaches the record as null.
    const auto dataDe = [this](const QString& campo) {
        const QDate d = qobject_cast<DateEdit*>(editor(campo))->date();
        return d.isValid() ? QVariant(d) : QVariant();
    };
    if (dataDe("DTINI").isNull()) {
        messages().information("Data Inicial não pode Ser Vázia!, Operação Cancelada.");
        return;
    }
    if (!messages().confirm(mandato_.perguntaTodas, kTitulo)) return;
    // This dataset belongs to dm and is not private to the form. It is the loop's cursor, so
    // nothing called inside the loop may reopen or move it. It is closed before its command and
    // parameters are replaced.
    ClientDataSet& unidades = dm_.cdsAUX;
    const CondicaoSql lista = SqlUnidadesOrcamentarias(AnoDoCliente(dm_), {}, VarianteUnidades::CadastroParaTodas);
    unidades.close();
    unidades.setCommandText(lista.texto);
    unidades.params() = lista.parametros;
    unidades.open();
    if (unidades.isEmpty()) {
        messages().information("Nenhuma Unidade Orçamentária Encontrada, Operação Cancelada!");
        return;
    }
    // The values are read once, before the loop, because from the second unit on carrega(0) and
    // append() replace the record the edits were filled for.
    const QVariant agente = texto("CODIGO_AG");
    const QVariant inicio = dataDe("DTINI");
    const QVariant fim = dataDe("DTFIM");
    QStringList salvas;
    for (unidades.first(); !unidades.eof(); unidades.next()) {
        // An empty salvas marks the first pass. With units 01, 02 and 03, the record on screen
        // becomes the term for 01, while 02 and 03 each start from carrega(0) and a new row with
        // CODIGO 0. Without the new row, each pass would overwrite the term saved before it.
        if (!salvas.isEmpty()) {
            carrega(0);
            registro().append();
            registro().fieldByName("CODIGO").setValue(0);
        } else if (registro().state() != DataSetState::Insert && registro().state() != DataSetState::Edit) {
            // The first pass writes into the current record, which must be in an insert or edit
            // state before its fields are set; a record already being edited keeps its state.
            registro().edit();
        }
        const QString unidade = unidades.fieldByName("UNIDADE").asString();
        registro().fieldByName("CODIGO_AG").setValue(agente);
        registro().fieldByName("UNIDADE").setValue(unidade);
        registro().fieldByName("DTINI").setValue(inicio);
        registro().fieldByName("DTFIM").setValue(fim);
        // A failure stops the loop. If 03 fails after 01 and 02, the message names 03 and lists
        // "01, 02"; if the first unit fails, it says "nenhuma". The method returns without
        // modoConsulta(), which is reached only when every unit was saved.
        if (!salva()) {
            messages().error(
                "Cadastro interrompido na Unidade Orçamentária " + unidade +
                ".\rUnidades já cadastradas: " + (salvas.isEmpty() ? QString("nenhuma") : salvas.join(", ")) + ".");
            mostraRegistro();
            return;
        }
        // Added only after salva() succeeds, so the list holds exactly the units that were stored.
        salvas << unidade;
    }
    messages().information(mandato_.mensagemTodas);
    mostraRegistro();
    modoConsulta();
}

TFrmAgPoliticoGestorUnidade::TFrmAgPoliticoGestorUnidade(Tdm& dm, TudmGeral& udm, QWidget* parent)
    : TFrmMandatoUnidade(dm, udm, kGestores, parent) {}

TFrmAgPoliticoOrdenador::TFrmAgPoliticoOrdenador(Tdm& dm, TudmGeral& udm, QWidget* parent)
    : TFrmMandatoUnidade(dm, udm, kOrdenadores, parent) {}

}  // namespace vrx
