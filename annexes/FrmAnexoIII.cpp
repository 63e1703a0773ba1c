#include "annexes/FrmAnexoIII.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include "annexes/ColunasAnexo.h"
#include "annexes/DMAnexoIII.h"
#include "common/Botao.h"
#include "common/Funcoes.h"
#include "platform/DataGrid.h"
#include "platform/DataSetModel.h"
#include "platform/MessageService.h"
#include "platform/report/DisplayFormat.h"

namespace vrx {

namespace {

const QColor kLinhaImpar(0xEF, 0xEF, 0xE6);
const QColor kLinhaPar(0xF7, 0xF7, 0xEF);
const QColor kSelecao(0xF7, 0xDE, 0x9C);

// An amount column: typed by the user, shown as printed, to the right.
DataSetColumn valor(const char* campo, const char* titulo) {
    return {.field = campo,
            .title = titulo,
            .editable = true,
            .display = [](const QVariant& v) { return DisplayFormat{kMascaraValor}.format(v); },
            .alignment = Qt::AlignRight | Qt::AlignVCenter,
            .decimals = kCasasValor};
}

// Grid columns: field, heading, typed by the user.
const QVector<DataSetColumn> kColunasMensais = {
    {.field = "MES", .title = "Competência"},   valor("VALOR", "Salário"),
    valor("ALIQ_PAT", "Alíquota Patronal"),     valor("ALIQ_SERV", "Alíquota Servidor"),
    valor("DEVIDO_PAT", "Devido Patronal"),     valor("DEVIDO_SERV", "Devido Servidor"),
    valor("RECEBIDO_PAT", "Recebido Patronal"), valor("RECEBIDO_SERV", "Recebido Servidor"),
    valor("RECEBER_PAT", "Receber Patronal"),   valor("RECEBER_SERV", "Receber Servidor"),
};
const QVector<DataSetColumn> kColunasC = {
    {.field = "ID", .title = "Código"},
    {.field = "TERMO", .title = "Termo", .editable = true},
    {.field = "DATATERMO", .title = "Data Termo", .editable = true},
    {.field = "TOTAL_PARCELAS", .title = "Total de Parcelas", .editable = true},
    valor("TOTAL_CONFESSADO", "Total Parcelado"),
    {.field = "TIPO_PARC", .title = "Tipo de Contribuição Parcelada", .editable = true},
};
const QVector<DataSetColumn> kColunasC2 = {
    {.field = "ID_BLOCOD", .title = "Código"},
    {.field = "MES", .title = "Competência"},
    {.field = "PARCELA", .title = "Nº da Parcela", .editable = true},
    valor("VALOR", "Valor da Parcela"),
    {.field = "DATAVENC", .title = "Data do Vencimento", .editable = true},
    valor("VALOR_PAGO", "Valor Pago"),
    {.field = "DATAPAGTO", .title = "Data do Pagamento", .editable = true},
    valor("SALDO_RECEBER", "Saldo a Receber"),
};

// What the dataset refuses (letters in an amount, a date that is none)
// is told, not dropped.
DataSetModel* modelo(ClientDataSet& ds, const QVector<DataSetColumn>& colunas, QObject* dono) {
    auto* m = new DataSetModel(&ds, dono);
    m->setColumns(colunas);
    QObject::connect(m, &DataSetModel::editFailed, m, [] { messages().warning(kValorInvalido); });
    return m;
}

DataGrid* grade(DataSetModel& m, const char* nome) {
    auto* g = new DataGrid(m);
    g->setObjectName(nome);
    g->setRowColors(kLinhaImpar, kLinhaPar, kSelecao);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
    return g;
}

QLineEdit* entrada(const char* nome, const QString& padrao = {}) {
    auto* e = new QLineEdit;
    e->setObjectName(nome);
    // Codes and counts are whole numbers; amounts take the decimal comma.
    if (!padrao.isEmpty()) e->setValidator(new QRegularExpressionValidator(QRegularExpression(padrao), e));
    return e;
}

QLineEdit* entradaData(const char* nome) {
    auto* e = new QLineEdit;
    e->setObjectName(nome);
    e->setInputMask("99/99/9999");
    return e;
}

}  // namespace

TFrmAnexoIII::TFrmAnexoIII(ContextoAnexos& contexto, const IdentidadePortal& portal, QWidget* parent)
    : QDialog(parent), dm_(std::make_unique<TDMAnexoIII>(contexto, portal)) {
    setObjectName("FrmAnexoIII");
    setWindowTitle("Anexo III");
    resize(1240, 640);
    modeloA_ = modelo(dm_->CdsBlocoA, kColunasMensais, this);
    modeloB_ = modelo(dm_->CdsBlocoB, kColunasMensais, this);
    modeloC_ = modelo(dm_->CdsBlocoC, kColunasC, this);
    modeloC2_ = modelo(dm_->CdsBlocoC2, kColunasC2, this);

    auto* titulo = new QLabel("Anexo III - Relação de Valores Devidos e Recolhidos ao RPPS");
    titulo->setStyleSheet("font-size: 14pt; font-weight: bold;");
    paginas = new QTabWidget;
    paginas->addTab(quadroMensal(gridA, *modeloA_), "Quadro A");
    paginas->addTab(quadroMensal(gridB, *modeloB_), "Quadro B");
    paginas->addTab(quadroC(), "Quadro C");

    BtnAlterar = botao("Alterar", "BtnAlterar");
    BtnConfirmar = botao("Confirmar", "BtnConfirmar");
    BtnExcluir = botao("Excluir", "BtnExcluir");
    BtnImprimir = botao("Imprimir", "BtnImprimir");
    BtnFechar = botao("Fechar", "BtnFechar");
    connect(BtnAlterar, &QPushButton::clicked, this, &TFrmAnexoIII::BtnAlterarClick);
    connect(BtnConfirmar, &QPushButton::clicked, this, &TFrmAnexoIII::BtnConfirmarClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmAnexoIII::BtnExcluirClick);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmAnexoIII::BtnImprimirClick);
    connect(BtnFechar, &QPushButton::clicked, this, &TFrmAnexoIII::BtnFecharClick);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {BtnAlterar, BtnConfirmar, BtnExcluir, BtnImprimir}) botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(BtnFechar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(paginas, 1);
    layout->addLayout(botoes);
}

TFrmAnexoIII::~TFrmAnexoIII() = default;

QWidget* TFrmAnexoIII::quadroMensal(DataGrid*& grid, DataSetModel& m) {
    auto* pagina = new QWidget;
    grid = grade(m, &m == modeloA_ ? "gridA" : "gridB");
    auto* layout = new QVBoxLayout(pagina);
    layout->addWidget(grid);
    return pagina;
}

QWidget* TFrmAnexoIII::quadroC() {
    const QString digitos = "[0-9]*";
    // The total is typed as the grids take amounts, "." between thousands.
    const QString valor = "[0-9.]*(,[0-9]{0,2})?";
    EdID = entrada("EdID", digitos);
    EdID->setText("0");
    edTermo = entrada("edTermo", "[0-9,]*");
    edTermo->setMaxLength(10);
    edDataTermo = entradaData("edDataTermo");
    EdTotalParc = entrada("EdTotalParc", digitos);
    EdTipo = entrada("EdTipo");
    EdTipo->setMaxLength(250);
    EdConfessado = entrada("EdConfessado", valor);
    EdDataVenc = entradaData("EdDataVenc");
    BtnAdiciona = botao("+", "BtnAdiciona");
    BtnRemove = botao("-", "BtnRemove");
    connect(BtnAdiciona, &QPushButton::clicked, this, &TFrmAnexoIII::BtnAdicionaClick);
    connect(BtnRemove, &QPushButton::clicked, this, &TFrmAnexoIII::BtnRemoveClick);

    auto* campos = new QGridLayout;
    const std::pair<const char*, QLineEdit*> rotulos[] = {
        {"Código", EdID},
        {"Termo", edTermo},
        {"Data Termo", edDataTermo},
        {"Nº Total de Parcelas", EdTotalParc},
        {"Tipo de Contribuição", EdTipo},
        {"R$ Total Parcelado", EdConfessado},
        {"Data Vencimento Parcela", EdDataVenc},
    };
    int coluna = 0;
    for (const auto& [texto, edit] : rotulos) {
        campos->addWidget(new QLabel(texto), 0, coluna);
        campos->addWidget(edit, 1, coluna++);
    }
    campos->setColumnStretch(4, 3);
    campos->addWidget(BtnAdiciona, 1, coluna++);
    campos->addWidget(BtnRemove, 1, coluna);

    gridC = grade(*modeloC_, "gridC");
    gridC2 = grade(*modeloC2_, "gridC2");
    for (DataGrid* g : {gridC, gridC2}) {
        g->horizontalHeader()->setSectionsClickable(true);
        connect(g->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [g](int c) { OrdenaGrid(g->dataSetModel(), c); });
    }
    connect(&dm_->CdsBlocoC, &ClientDataSet::currentChanged, this, &TFrmAnexoIII::mostraParcelamento);
    lblID = new QLabel;
    lblID->setObjectName("lblID");

    auto* pagina = new QWidget;
    auto* layout = new QVBoxLayout(pagina);
    layout->addLayout(campos);
    layout->addWidget(gridC, 1);
    layout->addWidget(lblID);
    layout->addWidget(gridC2, 2);
    return pagina;
}

void TFrmAnexoIII::modoEdicao(bool edicao) {
    editando_ = edicao;
    for (QLineEdit* e : {EdID, edTermo, edDataTermo, EdTotalParc, EdTipo, EdConfessado, EdDataVenc})
        e->setReadOnly(!edicao);
    for (DataGrid* g : {gridA, gridB, gridC, gridC2}) g->setEnabled(edicao);
    for (QPushButton* b : {BtnAdiciona, BtnRemove, BtnConfirmar}) b->setEnabled(edicao);
    for (QPushButton* b : {BtnAlterar, BtnExcluir, BtnImprimir}) b->setEnabled(!edicao);
    BtnFechar->setText(edicao ? "Cancelar" : "Fechar");
}

void TFrmAnexoIII::limpaEntrada() {
    for (QLineEdit* e : {edTermo, edDataTermo, EdTotalParc, EdTipo, EdConfessado, EdDataVenc}) e->clear();
    EdID->setText("0");
}

void TFrmAnexoIII::mostraParcelamento() {
    dm_->FiltraParcelas();
    ClientDataSet& c = dm_->CdsBlocoC;
    lblID->setText(c.active() && !c.isEmpty() ? "Parcelamento: " + c.fieldByName("ID").asString() : QString());
}

void TFrmAnexoIII::FormShow() {
    dm_->CARREGAR_XML();
    mostraParcelamento();
    modoEdicao(false);
}

void TFrmAnexoIII::BtnAlterarClick() { modoEdicao(true); }

void TFrmAnexoIII::BtnConfirmarClick() {
    if (dm_->Confirma()) modoEdicao(false);
}

void TFrmAnexoIII::BtnFecharClick() {
    if (!editando_) {
        accept();
        return;
    }
    for (ClientDataSet* ds : {&dm_->CdsBlocoA, &dm_->CdsBlocoB, &dm_->CdsBlocoC, &dm_->CdsBlocoC2})
        if (ds->active()) ds->cancel();
    dm_->CARREGAR_XML();
    modoEdicao(false);
}

void TFrmAnexoIII::reject() {
    if (editando_ && !ConfirmaDescarte()) return;
    QDialog::reject();
}

void TFrmAnexoIII::BtnExcluirClick() { dm_->Exclui(); }

void TFrmAnexoIII::BtnImprimirClick() {
    dm_->CARREGAR_XML();
    dm_->Imprime();
}

void TFrmAnexoIII::BtnAdicionaClick() {
    const NovoParcelamento novo{EdID->text(),   edTermo->text(),      edDataTermo->text(), EdTotalParc->text(),
                                EdTipo->text(), EdConfessado->text(), EdDataVenc->text()};
    if (dm_->AdicionaParcelamento(novo)) limpaEntrada();
}

void TFrmAnexoIII::BtnRemoveClick() { dm_->RemoveParcelamento(); }

void ExecutaAnexoIII(ContextoAnexos& contexto, const IdentidadePortal& portal) {
    TFrmAnexoIII tela(contexto, portal);
    tela.FormShow();
    tela.exec();
}

}  // namespace vrx
