/*
 * Gathers the month, link and entity in one context and runs the annex whose row is clicked. The
 * constructor builds the widgets, and the first showing calls FormShow, which loads the entities
 * and sets the exercise year. The month and entity handlers then write into contexto_, while the
 * link is read from its fields when contexto() is called. A click goes through lstMunicipaisClick,
 * which checks the month and the row, to executa, which shows a message or calls the row's
 * function. A row that ran without an exception may then get its check mark.
 */
#include "annexes/frmAnexosVRX.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

#include "annexes/FrmPesquisaVinculo.h"
#include "annexes/ListaAnexos.h"
#include "common/Botao.h"
#include "common/FrmPesquisaEmpresa.h"
#include "common/dm.h"
#include "common/frmaguarde.h"
#include "export/udmGeral.h"
#include "platform/Application.h"
#include "platform/MessageService.h"

namespace vrx {

namespace {

const char* const kTextoResolucao = "Anexos - Resolução nº 48/2016";
const char* const kLegendaResolucao = "Resolução nº 48/2016";
// The visited flag has its own data role, apart from the text and icon of the same column.
constexpr int kVisitada = Qt::UserRole + 1;

QLineEdit* editVinculo(const char* nome) {
    auto* edit = new QLineEdit;
    edit->setObjectName(nome);
    // Only digits, three at most. With a mask, text() leaves the blank positions out, so an
    // untouched field reads as empty.
    edit->setInputMask("999");
    edit->setMaximumWidth(50);
    return edit;
}

}  // namespace

TfrmAnexosVRX::TfrmAnexosVRX(Tdm& dm, TudmGeral& udm, QWidget* parent) : QWidget(parent), contexto_{dm, udm, {}} {
    setObjectName("frmAnexosVRX");
    setWindowTitle("Impressão dos Anexos");

    auto* referencia = new QGroupBox(" Selecione a Referência ");
    CBMES = new QComboBox;
    CBMES->setObjectName("CBMES");
    CBMES->addItems(TextosMeses());
    CBMES->setPlaceholderText(" <Escolha o Mês>");
    // Adding items to an empty combo selects the first one. Going back to -1 forces a real choice,
    // and as the signal is connected only afterwards, CBMESChange does not run for January here.
    CBMES->setCurrentIndex(-1);
    connect(CBMES, &QComboBox::currentIndexChanged, this, &TfrmAnexosVRX::CBMESChange);
    (new QHBoxLayout(referencia))->addWidget(CBMES);

    GVin = new QGroupBox(" Vinculo ");
    GVin->setObjectName("GVin");
    VGRUPO = editVinculo("VGRUPO");
    VCODIGO = editVinculo("VCODIGO");
    auto* busca = botao("...", "BitBtn2");
    connect(busca, &QPushButton::clicked, this, &TfrmAnexosVRX::BitBtn2Click);
    auto* linhaVinculo = new QHBoxLayout(GVin);
    auto* rotulo = new QLabel("Vínculo");
    rotulo->setObjectName("LVINCULO");
    linhaVinculo->addWidget(rotulo);
    linhaVinculo->addWidget(VGRUPO);
    linhaVinculo->addWidget(VCODIGO);
    linhaVinculo->addWidget(busca);
    // Its place is kept while it is hidden: the list below it stays still
    // when an annex that asks for a link shows it.
    QSizePolicy lugar = GVin->sizePolicy();
    lugar.setRetainSizeWhenHidden(true);
    GVin->setSizePolicy(lugar);
    GVin->hide();

    auto* entidade = new QGroupBox(" Selecione a Entidade(Opcional) ");
    cboEnt = new QComboBox;
    cboEnt->setObjectName("cboEnt");
    // Unlike currentIndexChanged above, activated fires only when the user picks an entry. Filling
    // the combo in FormShow therefore does not run cboEntChange, and FormShow sets the entity and
    // the signers' filter itself.
    connect(cboEnt, &QComboBox::activated, this, &TfrmAnexosVRX::cboEntChange);
    (new QHBoxLayout(entidade))->addWidget(cboEnt);

    criaLista();
    lblResolucao = new QLabel;
    lblResolucao->setObjectName("lblResolucao");
    lblResolucao->setStyleSheet("font-weight: bold;");

    // The link's box goes under the month: beside them, it cut the entity's name.
    auto* mesVinculo = new QVBoxLayout;
    mesVinculo->addWidget(referencia);
    mesVinculo->addWidget(GVin);
    auto* topo = new QHBoxLayout;
    topo->addLayout(mesVinculo);
    topo->addWidget(entidade, 1, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(lstMunicipais, 1);
    layout->addWidget(lblResolucao);
}

TfrmAnexosVRX::~TfrmAnexosVRX() = default;

void TfrmAnexosVRX::criaLista() {
    lstMunicipais = new QTreeWidget;
    lstMunicipais->setObjectName("lstMunicipais");
    lstMunicipais->setHeaderLabels({"ANEXOS", "DEMONSTRATIVOS"});
    lstMunicipais->setRootIsDecorated(false);
    lstMunicipais->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstMunicipais->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstMunicipais->header()->resizeSection(0, 160);
    // LinhaAnexo::imagem is an index into this array, so it must be 0 to 3; 1 and 2 show no icon.
    const QIcon imagens[] = {
        style()->standardIcon(QStyle::SP_FileIcon), {}, {}, style()->standardIcon(QStyle::SP_MessageBoxInformation)};
    for (const LinhaAnexo& linha : LinhasAnexos()) {
        // Items are added in the order of LinhasAnexos(), and their position is later used as the
        // index into it. Sorting the tree would make a click run another row's annex.
        auto* item = new QTreeWidgetItem(lstMunicipais, {linha.anexo, linha.demonstrativo});
        item->setIcon(0, imagens[linha.imagem]);
        // An annex this module does not print yet is listed, but disabled.
        if (!linha.disponivel()) item->setFlags(Qt::NoItemFlags);
    }
    connect(lstMunicipais, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { lstMunicipaisClick(lstMunicipais->indexOfTopLevelItem(item)); });
}

ContextoAnexos& TfrmAnexosVRX::contexto() {
    // The link fields have no change handler, so they are copied here. Code that reads contexto_
    // directly sees the link of the last call.
    contexto_.selecao.VGRUPO = VGRUPO->text();
    contexto_.selecao.VCODIGO = VCODIGO->text();
    return contexto_;
}

void TfrmAnexosVRX::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (mostrada_) return;
    // Set before FormShow, so the loading is tried once even if it fails, and showing the screen
    // again keeps the user's choices.
    mostrada_ = true;
    try {
        FormShow();
    } catch (const std::exception& erro) {
        reportException(erro);
    }
}

void TfrmAnexosVRX::FormShow() {
    ClientDataSet& entidades = contexto_.udm.cdsEntidade;
    entidades.close();
    entidades.open();
    PreencheEntidades(*cboEnt, entidades);
    contexto_.selecao.CodEmp = 0;
    contexto_.selecao.NomeEntidade.clear();
    contexto_.selecao.Ano = contexto_.dm.AnoExercicio;
    contexto_.TextoResolucao = kTextoResolucao;
    lblResolucao->setText(kLegendaResolucao);
    filtraAssinaturas();
}

void TfrmAnexosVRX::CBMESChange() {
    SelecaoAnexo& s = contexto_.selecao;
    // Index 2 gives month 3. With no month chosen, index -1 gives 0, and the period is left as it
    // was.
    s.Mes = CBMES->currentIndex() + 1;
    if (s.Mes < 1) return;
    s.Ano = contexto_.dm.AnoExercicio;
    s.Periodo = PeriodoDoMes(s.Mes, s.Ano.toInt());
}

void TfrmAnexosVRX::cboEntChange() {
    contexto_.selecao.CodEmp = CodigoEntidadeEscolhida(*cboEnt);
    // Takes what follows the first " - ", so a name with a dash of its own stays whole: "3 -
    // Câmara - Sede" gives "Câmara - Sede".
    contexto_.selecao.NomeEntidade = cboEnt->currentText().section(" - ", 1);
    filtraAssinaturas();
}

// Every annex signs with the chosen entity's signers; row 0 holds those
// of the consolidated view.
void TfrmAnexosVRX::filtraAssinaturas() {
    ClientDataSet& assinar = contexto_.udm.cdsASSINAR;
    assinar.close();
    assinar.open();
    // The filter is set on the dataset of the shared module, for example "EMPRESA = 3", and stays
    // in force there until the next choice replaces it.
    assinar.setFilterText("EMPRESA = " + QString::number(contexto_.selecao.CodEmp));
    assinar.setFiltered(true);
}

void TfrmAnexosVRX::BitBtn2Click() {
    if (const std::optional<VinculoEscolhido> vinculo = PesquisaVinculo(contexto_.dm.Conexao, this)) {
        VGRUPO->setText(vinculo->grupo);
        VCODIGO->setText(vinculo->codigo);
    }
}

void TfrmAnexosVRX::lstMunicipaisClick(int linha) {
    if (CBMES->currentIndex() < 0) {
        messages().show({"Atenção", "Escolha o Mês de Referência !", MessageIcon::Information});
        CBMES->setFocus();
        return;
    }
    // Hidden before each run, so the link box does not stay on from the previous row; executa
    // shows it again if the new row asks for a link.
    GVin->hide();
    if (linha < 0 || linha >= kLinhasAnexos) return;
    try {
        executa(linha);
    } catch (const std::exception& erro) {
        // Returning here leaves a row whose annex failed without its check mark.
        reportException(erro);
        return;
    }
    // The goals-and-priorities row, the last, is never marked.
    if (linha == kLinhasAnexos - 1 || !LinhasAnexos()[linha].disponivel()) return;
    QTreeWidgetItem* item = lstMunicipais->topLevelItem(linha);
    item->setData(1, kVisitada, true);
    item->setIcon(1, style()->standardIcon(QStyle::SP_DialogApplyButton));
}

bool TfrmAnexosVRX::visitada(int linha) const {
    // A row that was never marked has no value under this role, which toBool() reads as false. The
    // row must exist, as the item is not tested.
    return lstMunicipais->topLevelItem(linha)->data(1, kVisitada).toBool();
}

void TfrmAnexosVRX::executa(int linha) {
    const LinhaAnexo& l = LinhasAnexos()[linha];
    if (l.mensagem) {
        messages().show({kTituloMensagemAnexo, l.mensagem, MessageIcon::Information});
        return;
    }
    if (!l.executa) return;
    // The wait window belongs to this call, so it goes away when the annex returns and also when
    // it throws.
    const std::unique_ptr<Tfrmaguarde> aguarde(l.aguarde ? new Tfrmaguarde(this) : nullptr);
    GVin->setVisible(l.vinculo);
    // The annex runs at once with the link as it stands. What the user types into a box that has
    // just appeared counts from the next click.
    l.executa(contexto(), l.portal);
}

}  // namespace vrx
