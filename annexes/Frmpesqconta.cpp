/*
 * Looks up a bank account of DESCON in a modal dialog and hands back the CONTA of the row
 * confirmed. The constructor gives the base class a description whose query callback leads to
 * consulta(), then puts the filter inputs on top. Enter in an input, a change in the type list or
 * the search button calls the base's Pesquisar, and consulta() turns the inputs as they stand into
 * one SELECT. The link inputs are checked against the link tables and can be filled from the link
 * lookup. The account confirmed last is shared by all instances.
 */
#include "annexes/Frmpesqconta.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "annexes/FrmPesquisaVinculo.h"
#include "annexes/ImpressaoAnexo.h"
#include "common/Botao.h"
#include "common/Fundo.h"
#include "common/dm.h"
#include "platform/MessageService.h"
#include "platform/report/DisplayFormat.h"

namespace vrx {

namespace {

const char* const kValor = "#,0.00;-#,0.00";

// The account confirmed last: every lookup opens on it until the program
// ends, whichever annex list window opened it.
QString& contaConfirmada() {
    static QString conta;
    return conta;
}

DescricaoPesquisa descricao(TFrmpesqconta* tela, const SelecaoAnexo& selecao) {
    DescricaoPesquisa d;
    d.legenda = "Pesquisa de contas" +
                (selecao.consolidado() ? QString("    Conta Bancária - (Consolidado)")
                                       : "    Conta Bancária - (Empresa: " + QString::number(selecao.CodEmp) + ")");
    const auto valor = [](const QVariant& v) { return DisplayFormat{kValor}.format(v); };
    d.colunas = {{.field = "BANCO"},
                 {.field = "CONTA"},
                 {.field = "RECUR"},
                 {.field = "DEBIT", .display = valor},
                 {.field = "CREDI", .display = valor},
                 {.field = "SALDO", .display = valor},
                 {.field = "BALCO"},
                 {.field = "TIPO"},
                 {.field = "VINGRUPO"},
                 {.field = "VINCODIGO"}};
    d.cores = {QColor(0xE6, 0xEF, 0xEF), QColor(0xEF, 0xF7, 0xF7), QColor(0x9C, 0xDE, 0xF7)};
    d.ok = "&Ok";
    d.listaAoMostrar = true;
    d.tamanho = {900, 520};
    // tela is still under construction when this is made, so the lambda may be stored but not
    // called until criaFiltros() has created the inputs that consulta() reads.
    d.consulta = [tela](const FiltroPesquisa&) { return tela->consulta(); };
    return d;
}

// Conditions are joined without parentheses, so one with an OR at its top level must bring its
// own. An empty condition is skipped and leaves no stray AND. Parameter names must differ between
// conditions, as they all end up in one set.
void junta(CondicaoSql& onde, const CondicaoSql& mais) {
    if (mais.texto.isEmpty()) return;
    onde.texto += (onde.texto.isEmpty() ? "" : " AND ") + mais.texto;
    onde.parametros.insert(mais.parametros);
}

QLineEdit* campoFiltro(const char* nome, int tamanho) {
    auto* edit = new QLineEdit;
    edit->setObjectName(nome);
    edit->setMaxLength(tamanho);
    return edit;
}

}  // namespace

TFrmpesqconta::TFrmpesqconta(ContextoAnexos& contexto, QWidget* parent)
    : TFrmPesquisa(contexto.dm.Conexao, descricao(this, contexto.selecao), "cdsLocDescon", parent),
      contexto_(contexto) {
    // The unchecked cast relies on the base class having laid itself out in a QVBoxLayout; index 0
    // puts the filters above what it built.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, criaFiltros());
    // Enter in a filter searches; choosing a row stays the user's act.
    btnOk->setDefault(false);
    btnOk->setAutoDefault(false);
}

QWidget* TFrmpesqconta::criaFiltros() {
    auto* painel = new QWidget;
    auto* linhas = new QGridLayout(painel);
    linhas->addWidget(
        new QLabel("PREENCHA O CAMPO DESEJADO E PRESSIONE <ENTER> PARA LOCALIZAR OU CLIQUE NO BOTÃO <PROCURAR>"), 0, 0,
        1, 6);
    EDITCONTA = campoFiltro("EDITCONTA", 16);
    editRECUR = campoFiltro("editRECUR", 20);
    editbanco = campoFiltro("editbanco", 3);
    edbalco = campoFiltro("edbalco", 6);
    edVingrupo = campoFiltro("edVingrupo", 3);
    edVinCodigo = campoFiltro("edVinCodigo", 3);
    const std::pair<const char*, QLineEdit*> campos[] = {{"N Conta", EDITCONTA}, {"Recurso", editRECUR},
                                                         {"N Banco", editbanco}, {"Cod Patrim.", edbalco},
                                                         {"Grupo", edVingrupo},  {"Codigo", edVinCodigo}};
    // After the six fields coluna is 6: the link button goes there, the type list in 7 and the
    // search button in 8. LGRUPO and LCODIGO use columns 4 and 5 to fall under Grupo and Codigo,
    // so reordering campos means moving them too.
    int coluna = 0;
    for (const auto& [rotulo, edit] : campos) {
        linhas->addWidget(new QLabel(rotulo), 1, coluna);
        linhas->addWidget(edit, 2, coluna++);
        connect(edit, &QLineEdit::returnPressed, this, &TFrmPesquisa::Pesquisar);
    }
    connect(edVingrupo, &QLineEdit::editingFinished, this, &TFrmpesqconta::edVingrupoExit);
    connect(edVinCodigo, &QLineEdit::editingFinished, this, &TFrmpesqconta::edVinCodigoExit);
    auto* vinculos = botao("...", "btnconsultaPre");
    vinculos->setToolTip("Consulta tabela de Vinculos");
    connect(vinculos, &QPushButton::clicked, this, &TFrmpesqconta::pesquisaVinculo);
    linhas->addWidget(vinculos, 2, coluna);
    LGRUPO = new QLabel;
    LGRUPO->setObjectName("LGRUPO");
    LCODIGO = new QLabel;
    LCODIGO->setObjectName("LCODIGO");
    linhas->addWidget(LGRUPO, 3, 4);
    linhas->addWidget(LCODIGO, 3, 5);
    ENS = new QListWidget;
    ENS->setObjectName("ENS");
    ENS->setMaximumHeight(70);
    connect(ENS, &QListWidget::itemChanged, this, &TFrmPesquisa::Pesquisar);
    linhas->addWidget(ENS, 1, coluna + 1, 2, 1);
    auto* procurar = botao("&Procurar", "btnProcurar");
    connect(procurar, &QPushButton::clicked, this, &TFrmPesquisa::Pesquisar);
    linhas->addWidget(procurar, 2, coluna + 2);
    return painel;
}

// With entity 2 selected, bank 001 typed and no condition from the type list, the text is SELECT *
// FROM DESCON WHERE DESCON.EMPRESA = :EMPRESA AND DESCON.BANCO = :BANCO ORDER BY RECUR. A
// consolidated selection without filters has no WHERE at all.
CondicaoSql TFrmpesqconta::consulta() const {
    CondicaoSql onde;
    if (!contexto_.selecao.consolidado())
        junta(onde, {"DESCON.EMPRESA = :EMPRESA", {{"EMPRESA", contexto_.selecao.CodEmp}}});
    if (!EDITCONTA->text().trimmed().isEmpty()) junta(onde, FiltroLike("DESCON.CONTA", EDITCONTA->text()));
    if (!editRECUR->text().trimmed().isEmpty()) junta(onde, FiltroLike("DESCON.RECUR", editRECUR->text()));
    if (!editbanco->text().trimmed().isEmpty())
        junta(onde, {"DESCON.BANCO = :BANCO", {{"BANCO", editbanco->text().trimmed()}}});
    junta(onde, FiltroCheckList(*ENS, "DESCON.TIPO"));
    const std::pair<const char*, QLineEdit*> prefixos[] = {
        {"VINGRUPO", edVingrupo}, {"VINCODIGO", edVinCodigo}, {"BALCO", edbalco}};
    // The column name is the parameter name too, since arg() replaces both %1 marks:
    // DESCON.VINGRUPO STARTING WITH :VINGRUPO. Typing 1 finds 1, 10 and 110, unlike the exact
    // match on the bank.
    for (const auto& [coluna, edit] : prefixos)
        if (!edit->text().trimmed().isEmpty())
            junta(onde, {QString("DESCON.%1 STARTING WITH :%1").arg(coluna), {{coluna, edit->text().trimmed()}}});
    return {"SELECT * FROM DESCON" + (onde.texto.isEmpty() ? QString() : " WHERE " + onde.texto) + " ORDER BY RECUR",
            onde.parametros};
}

// The types offered are those of the entity's accounts.
void TFrmpesqconta::carregaTipos() {
    const bool consolidado = contexto_.selecao.consolidado();
    // The entity is bound by position, so the value list must be empty exactly when the WHERE is
    // left out.
    const SqlResult tipos = contexto_.dm.Conexao.query(
        QString("SELECT DISTINCT TIPO FROM DESCON%1 ORDER BY TIPO").arg(consolidado ? "" : " WHERE EMPRESA = ?"),
        consolidado ? QVariantList{} : QVariantList{contexto_.selecao.CodEmp});
    // Without the block, setCheckState would emit itemChanged and start searches while the list is
    // still half filled.
    const QSignalBlocker bloqueio(ENS);
    ENS->clear();
    for (int i = 0; i < tipos.rowCount(); ++i) {
        auto* item = new QListWidgetItem(tipos.value(i, "TIPO").toString(), ENS);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void TFrmpesqconta::FormShow() {
    carregaTipos();
    TFrmPesquisa::FormShow();
    // Only loaded rows can be located, so this follows the base's FormShow. The remembered account
    // may belong to another entity and be absent from these rows.
    if (!contaConfirmada().isEmpty()) cds.locate("CONTA", contaConfirmada());
    grade->setFocus();
}

void TFrmpesqconta::done(int resultado) {
    // Only OK on an existing row replaces the remembered account; cancelling keeps the earlier
    // one.
    if (resultado == mrOk && cds.active() && !cds.isEmpty()) contaConfirmada() = cds.fieldByName("CONTA").asString();
    TFrmPesquisa::done(resultado);
}

// A prefix is enough, as in consulta(), and FIRST 1 stops at the first matching group. When there
// is none, the user is told and the link lookup opens. An empty input means no filter and is not
// checked.
void TFrmpesqconta::edVingrupoExit() {
    const QString grupo = edVingrupo->text().trimmed();
    if (grupo.isEmpty()) return;
    if (!contexto_.dm.Conexao.query("SELECT FIRST 1 1 FROM VINGRUPO WHERE VINGRUPO STARTING WITH ?", {grupo}).isEmpty())
        return;
    messages().show({"Atenção", "Não existem vinculos iniciando com " + grupo, MessageIcon::Information});
    pesquisaVinculo();
}

// An empty group is a prefix of every group, so a code typed alone is looked for in all of them.
void TFrmpesqconta::edVinCodigoExit() {
    const QString grupo = edVingrupo->text().trimmed();
    const QString codigo = edVinCodigo->text().trimmed();
    if (codigo.isEmpty()) return;
    if (!contexto_.dm.Conexao
             .query("SELECT FIRST 1 1 FROM VINCODIGO WHERE VINGRUPO STARTING WITH ? AND VINCODIGO STARTING WITH ?",
                    {grupo, codigo})
             .isEmpty())
        return;
    messages().show(
        {"Atenção",
         "Não existem vinculos iniciando com grupo \"" + grupo + "\" and subgrupo iniciando com \"" + codigo + "\"",
         MessageIcon::Information});
    pesquisaVinculo();
}

// setText does not emit editingFinished, so the chosen link is not checked again. A cancelled
// lookup leaves the inputs as typed.
void TFrmpesqconta::pesquisaVinculo() {
    if (const std::optional<VinculoEscolhido> v = PesquisaVinculo(contexto_.dm.Conexao, this)) {
        edVingrupo->setText(v->grupo);
        edVinCodigo->setText(v->codigo);
        LGRUPO->setText(v->nomeGrupo);
        LCODIGO->setText(v->nomeCodigo);
    }
    edVingrupo->setFocus();
}

std::optional<QString> PesquisaConta(ContextoAnexos& contexto, QWidget* parent) {
    TFrmpesqconta pesquisa(contexto, parent);
    // The dialog lives on the stack, so the account is copied out while its dataset still exists.
    // OK without a row counts as nothing chosen.
    if (MostraModalComFundo(pesquisa) != mrOk || !pesquisa.cds.active() || pesquisa.cds.isEmpty()) return std::nullopt;
    return pesquisa.cds.fieldByName("CONTA").asString();
}

}  // namespace vrx
