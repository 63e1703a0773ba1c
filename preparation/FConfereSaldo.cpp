/*
 * Asks for an account, an entity and a unit, and shows the journal's totals for them in a grid
 * that can be printed. btnVisualizarClick checks the boxes and has conferencia read the rows into
 * cdsConta; the grid, the title label and the report all draw on that one dataset. Printing
 * therefore shows the rows last read, even when the boxes have been changed since.
 */
#include "preparation/FConfereSaldo.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "common/Botao.h"
#include "common/FrmPesquisaEmpresa.h"
#include "common/funcoes_vrx.h"
#include "platform/DataGrid.h"
#include "platform/DataSetModel.h"
#include "platform/MessageService.h"
#include "platform/report/DisplayFormat.h"

namespace vrx {

namespace {

const char* const kLista = "Lista Resumida dos Valores do Diário para a Conta";
// Nine digits in the groups of the chart, 1.1.1.1.1.2.2; none is forced
// by the mask, so that a short account reaches its own message.
const char* const kMascaraConta = "0.0.0.0.0.00.00;_";
// The digits of the mask: five single ones and two pairs, 5 + 4 = 9. The two must change together,
// or full accounts would be refused or short ones let through.
constexpr int kDigitosConta = 9;

QString valor(const QVariant& v) { return DisplayFormat{"#,0.00;-#,0.00"}.format(v); }

}  // namespace

// The model and the report both work on conferencia's dataset, so conferencia has to be built
// before dsConta_ and outlive it. btnImprimirClick shows the report through visualiza, which
// starts out as the report's own preview with this dialog as parent.
TFConfereSaldo::TFConfereSaldo(Connection& conexao, QWidget* parent)
    : QDialog(parent),
      conferencia(conexao),
      visualiza([this](Report& r) { r.preview(this); }),
      conexao_(conexao),
      dsConta_(std::make_unique<DataSetModel>(&conferencia.cdsConta)) {
    setObjectName("FConfereSaldo");
    setWindowTitle(kLista);
    auto* layout = new QVBoxLayout(this);

    auto* titulo = new QLabel("  ANÁLISE DA CONTA CONTÁBIL MÊS A MÊS CONFORME DIÁRIO/RAZÃO", this);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    fonte.setPointSize(fonte.pointSize() + 3);
    titulo->setFont(fonte);
    layout->addWidget(titulo);

    auto* linhaConta = new QHBoxLayout;
    linhaConta->addWidget(new QLabel("Conta Contábil", this));
    edConta = new QLineEdit(this);
    edConta->setObjectName("edConta");
    // With this mask text() returns the dots even when no digit was typed, so the box is checked
    // by counting digits and not with exige.
    edConta->setInputMask(kMascaraConta);
    edConta->setFixedWidth(edConta->fontMetrics().averageCharWidth() * 20);
    linhaConta->addWidget(edConta);
    lblTitulo = new QLabel(this);
    lblTitulo->setObjectName("lblTitulo");
    linhaConta->addWidget(lblTitulo, 1);
    layout->addLayout(linhaConta);
    // Also creates btnEmpresa, so it has to run before the connections below.
    layout->addWidget(criaEntidade());

    auto* linhaFiltro = new QHBoxLayout;
    chConsolidado = new QCheckBox("Filtrar Dados Consolidados", this);
    chConsolidado->setObjectName("chConsolidado");
    chConsolidado->setChecked(true);
    linhaFiltro->addWidget(chConsolidado);
    linhaFiltro->addStretch();
    btnVisualizar = botao("&Visualizar Resultado", "btnVisualizar", this);
    btnVisualizar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    linhaFiltro->addWidget(btnVisualizar);
    layout->addLayout(linhaFiltro);

    layout->addWidget(new QLabel(kLista, this));
    dsConta_->setColumns({{.field = "MOVIMENTO", .title = "M."},
                          {.field = "BALCO", .title = "CONTA"},
                          {.field = "DEBIT", .display = valor},
                          {.field = "CREDI", .display = valor},
                          {.field = "SALDO_CONTA", .display = valor}});
    grid = new DataGrid(*dsConta_, this);
    grid->setObjectName("grid");
    grid->setRowColors(QColor(215, 232, 227), QColor(245, 250, 248), QColor(146, 201, 201));
    grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grid, 1);

    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    btnImprimir = botao("Imprimir", "btnImprimir", this);
    btnImprimir->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    btnSair = botao("Sair", "btnSair", this);
    btnSair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    rodape->addWidget(btnImprimir);
    rodape->addWidget(btnSair);
    layout->addLayout(rodape);

    connect(btnEmpresa, &QPushButton::clicked, this, &TFConfereSaldo::btnEmpresaClick);
    connect(btnVisualizar, &QPushButton::clicked, this, &TFConfereSaldo::btnVisualizarClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TFConfereSaldo::btnImprimirClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    // mostraTitulo reads the dataset's state afresh and takes nothing from the signal, so it can
    // serve both, in whatever order they come.
    connect(&conferencia.cdsConta, &ClientDataSet::currentChanged, this, &TFConfereSaldo::mostraTitulo);
    connect(&conferencia.cdsConta, &ClientDataSet::rowsReset, this, &TFConfereSaldo::mostraTitulo);
    resize(760, 560);
}

// Defined here, where DataSetModel is a complete type, which the unique_ptr needs in order to
// delete it.
TFConfereSaldo::~TFConfereSaldo() = default;

QWidget* TFConfereSaldo::criaEntidade() {
    auto* grupo = new QGroupBox(" Entidade Contábil: ", this);
    auto* linha = new QHBoxLayout(grupo);
    edEmpresa = new QLineEdit(grupo);
    edEmpresa->setObjectName("edEmpresa");
    edEmpresa->setMaximumWidth(edEmpresa->fontMetrics().averageCharWidth() * 8);
    btnEmpresa = botao("...", "btnEmpresa", grupo);
    btnEmpresa->setMaximumWidth(btnEmpresa->fontMetrics().averageCharWidth() * 6);
    lblNome = new QLabel(grupo);
    lblNome->setObjectName("lblNome");
    edUnidade = new QLineEdit(grupo);
    edUnidade->setObjectName("edUnidade");
    edUnidade->setMaximumWidth(edUnidade->fontMetrics().averageCharWidth() * 10);
    linha->addWidget(edEmpresa);
    linha->addWidget(btnEmpresa);
    linha->addWidget(lblNome, 1);
    linha->addWidget(new QLabel("Unidade Gestora: ", grupo));
    linha->addWidget(edUnidade);
    return grupo;
}

// Shows the current row's title, so standing on the total row shows "TOTAL". A closed or empty
// dataset clears the label.
void TFConfereSaldo::mostraTitulo() {
    ClientDataSet& ds = conferencia.cdsConta;
    lblTitulo->setText(ds.active() && !ds.isEmpty() ? ds.fieldByName("TITCO").asString() : QString());
}

void TFConfereSaldo::btnEmpresaClick() {
    if (const auto entidade = EscolheEntidade(conexao_)) {
        edEmpresa->setText(entidade->empresa);
        lblNome->setText(entidade->nome);
        if (!entidade->unidade.isEmpty()) edUnidade->setText(entidade->unidade);
        // Consolidation counts in Apura for type "1" alone, so the box is ticked for that type and
        // cleared for the others.
        chConsolidado->setChecked(entidade->tipo == "1");
    }
    edEmpresa->setFocus();
}

bool TFConfereSaldo::exige(QLineEdit* caixa, const QString& mensagem) {
    if (!caixa->text().trimmed().isEmpty()) return true;
    messages().information(mensagem);
    caixa->setFocus();
    return false;
}

// The checks that need only the boxes come first, and the database is asked for the type once they
// pass. The type is looked up from the number in the box, because that number can be typed without
// going through the chooser.
void TFConfereSaldo::btnVisualizarClick() {
    // The || stops at the first empty box, so one message appears at a time and the focus stays on
    // that box.
    if (!exige(edEmpresa, "Entidade Contábil, Não Pode Ficar Vázio!") ||
        !exige(edUnidade, "Unidade Gestora, Não Pode Ficar Vázio!"))
        return;
    const QString conta = SoNumeros(edConta->text()).trimmed();
    // "1.1.1.1.1.01.00" becomes "111110100", nine digits, and passes; "1.1.1" leaves three and is
    // refused.
    if (conta.size() < kDigitosConta) {
        messages().information("Preenha a Conta Contábel por completo!");
        return;
    }
    const QString tipo = TipoEntidade(conexao_, edEmpresa->text());
    if (tipo.isEmpty()) {
        AvisaTipoEntidadeNaoDefinido();
        return;
    }
    // The values follow the field order of FiltroConfereSaldo. The first four are all QString, so
    // a swap would compile and filter by the wrong thing.
    conferencia.Apura({conta, edEmpresa->text(), tipo, edUnidade->text(), chConsolidado->isChecked()});
    grid->resizeColumnsToContents();
    // The query gives a total row only when it found items, so an empty dataset means that nothing
    // matched.
    if (!conferencia.cdsConta.isEmpty())
        messages().information("Resultado Apurado com Sucesso!");
    else
        messages().warning("Nenhum Item Encontrado para a Conta: " + edConta->text());
}

void TFConfereSaldo::btnImprimirClick() {
    // Before the first search the dataset is not open, which is why active() is tested ahead of
    // isEmpty().
    if (!conferencia.cdsConta.active() || conferencia.cdsConta.isEmpty()) {
        messages().warning("Nenhuma Informação para ser Impresso!");
        return;
    }
    // relatorio() sets the account title from the first row and invalidates the earlier layout, so
    // it is called anew for each print.
    visualiza(conferencia.relatorio());
}

}  // namespace vrx
