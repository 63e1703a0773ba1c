/*
 * Builds the main frame and routes its commands to the screens. The tables kBarra,
 * kPopRelacionameto and kPopUtil describe the buttons and menu entries, and their clicks all pass
 * through executa, which may refuse them while an export runs. The annex list and the export
 * screen open as the single child inside the MDI area; the others run as modal dialogs. The first
 * showing sets the pictures, reads the exercise year and entity from the database and applies the
 * initial fix-ups. The year has to be known before the annex list opens, since that screen copies
 * it.
 */
#include "app/FrmPrincipalQZ2017.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QStackedLayout>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "annexes/frmAnexosVRX.h"
#include "app/AcertosIniciais.h"
#include "app/DMImg.h"
#include "app/ProgramasExternos.h"
#include "common/Configuracao.h"
#include "common/Funcoes.h"
#include "common/Fundo.h"
#include "common/LaunchArguments.h"
#include "common/dm.h"
#include "export/FKestrEntidade.h"
#include "export/dmXML.h"
#include "export/frmCaminhoNotas.h"
#include "export/frmGeraArquivoXML.h"
#include "export/udmGeral.h"
#include "platform/Application.h"
#include "platform/MessageService.h"
#include "preparation/FConfereSaldo.h"
#include "preparation/FM9.h"
#include "preparation/FrmAgPolitico.h"
#include "preparation/FrmMandatoUnidade.h"
#include "preparation/FrmPesqUnidadeOrc.h"
#include "preparation/FrmRelacionarCATEC.h"
#include "preparation/frmAcertaCODLO_RP.h"
#include "preparation/frmAcertaContaBancariaTipo.h"
#include "preparation/frmAcertaFornecedorQZ.h"
#include "preparation/frmAcerto.h"
#include "preparation/frmContaCorrenteQZ.h"

namespace vrx {

namespace {

using Clique = void (TFrmPrincipalQZ2017::*)();

const QString kLegenda = "Tribunal de Contas do Estado do Qorná";
// Shown when a command marked RecusaReconexao is refused; a command with plain Recusa passes no
// such text.
const char* const kReconecta = "Esta Tela Reconecta o Banco de Dados e Interromperia a Exportação em Andamento.";
constexpr int kAlturaTopo = 71;
constexpr int kLarguraBarra = 193;
// The screens are laid out for this width; wider windows centre them.
constexpr int kLarguraTelas = 1024;

using Durante = TFrmPrincipalQZ2017::DuranteGeracao;

// The group bar, group by group. A command whose screen does not exist yet
// has no handler and is shown disabled. CR breaks a caption in two lines.
// A command is refused while an export runs unless its row says otherwise.
struct Comando {
    // Rows of one group must stand together: criaBarra starts a new heading whenever this text
    // differs from the row before.
    const char* grupo;
    // Becomes the button's object name. showEvent and mostraMenu find the button by it and use the
    // result untested, so a name changed here must change there too.
    const char* nome;
    const char* legenda;
    const char* dica;
    TDMImg::Imagem imagem;
    Clique clique;
    Durante durante = Durante::Recusa;
};

// The two commands that only open a menu, spTabelasKESTRO and spXML, are marked Executa because
// opening a menu disturbs no export. Each entry of the menu then carries its own rule and is
// checked when it is clicked.
const Comando kBarra[] = {
    {"KESTRO", "spGerar", " Gerar Arquivos          ", "Gerar Arquivos para o KESTRO", TDMImg::Gerar,
     &TFrmPrincipalQZ2017::spGerarClick},
    {"Relacionamentos", "spEntidadeKestro", "Relacionamento das\rEntidades (UG./UO.)", "", TDMImg::Relacionar,
     &TFrmPrincipalQZ2017::spEntidadeKestroClick},
    {"Relacionamentos", "spTabelasKESTRO", "Relacionamentos KESTRO", "", TDMImg::Relacionar,
     &TFrmPrincipalQZ2017::spTabelasKESTROClick, Durante::Executa},
    {"Cadastros", "spAgentes", "Agentes Políticos", "", TDMImg::Cadastrar, &TFrmPrincipalQZ2017::spAgentesClick},
    {"Cadastros", "spUnidadeOrc", "Gestores por \rUnidade Orçamentária", "", TDMImg::Cadastrar,
     &TFrmPrincipalQZ2017::spUnidadeOrcClick},
    {"Cadastros", "spOrdenadores", "Ordenadores por \rUnidade Orçamentária", "", TDMImg::Cadastrar,
     &TFrmPrincipalQZ2017::spOrdenadoresClick},
    {"Utilitários", "spXML", " Utilitários KESTRO", "", TDMImg::Utilitarios, &TFrmPrincipalQZ2017::spXMLClick,
     Durante::Executa},
    {"MUNICIPAL", "spAnexo", " Impressão Anexos        ", "Impressão dos Anexos", TDMImg::Imprimir,
     &TFrmPrincipalQZ2017::spAnexoClick},
};

// The pop-up menus, entry by entry. No caption: a separator. A submenu
// name puts the entry into that submenu (made on its first entry).
struct ItemMenu {
    // An entry with a submenu name but no caption puts the separator inside that submenu, as the
    // middle "Coletor do KESTRO" row does.
    const char* submenu = nullptr;
    const char* legenda = nullptr;
    Clique clique = nullptr;
    Durante durante = Durante::Recusa;
};

const ItemMenu kPopRelacionameto[] = {
    {.legenda = "Relacionamento Receita Orçamentária",
     .clique = &TFrmPrincipalQZ2017::RelacionamentoReceitaClick,
     .durante = Durante::RecusaReconexao},
    {},
    {.legenda = "Relacionamento das Receitas de Dedução",
     .clique = &TFrmPrincipalQZ2017::RelacionamentoDeducaoClick,
     .durante = Durante::RecusaReconexao},
    {},
    {.legenda = "Relacionamento das Categorias Econômicas", .clique = &TFrmPrincipalQZ2017::RelacionamentoCATECClick},
};

// The separators around the duplicate tool's entry are hidden: left out.
const ItemMenu kPopUtil[] = {
    {.legenda = "Acertar Referência de Envio do Fornecedor",
     .clique = &TFrmPrincipalQZ2017::AcertaFornecedorClick,
     .durante = Durante::RecusaReconexao},
    {},
    {.legenda = "Acertar Referência de Envio das Contas Correntes",
     .clique = &TFrmPrincipalQZ2017::AcertaContaCorrenteClick,
     .durante = Durante::RecusaReconexao},
    {.legenda = "Acertar Tipos de Contas Bancárias na Apertura do Diário",
     .clique = &TFrmPrincipalQZ2017::AcertaContaBancariaTipoClick,
     .durante = Durante::RecusaReconexao},
    {},
    {.legenda = "Acertar Unidades Orçamentárias dos Restos para o  KESTRO",
     .clique = &TFrmPrincipalQZ2017::AcertaCODLO_RPClick,
     .durante = Durante::RecusaReconexao},
    {},
    {.legenda = "Acertar Referência de Envio, (Unidade, Programa e Ação)", .clique = &TFrmPrincipalQZ2017::AcertoClick},
    {.legenda = "Acerta Cadastros Duplicador  (Fornecedores)",
     .clique = &TFrmPrincipalQZ2017::AcertaCadastrosDuplicadosClick},
    // The collector is another program, started beside this one: it holds
    // no connection of the module's.
    {.submenu = "Coletor do KESTRO",
     .legenda = "Abrir Coletor do KESTRO",
     .clique = &TFrmPrincipalQZ2017::AbrirColetorClick,
     .durante = Durante::Executa},
    {.submenu = "Coletor do KESTRO"},
    {.submenu = "Coletor do KESTRO",
     .legenda = "Caminho do Coletor do KESTRO",
     .clique = &TFrmPrincipalQZ2017::CaminhoColetorClick},
    {},
    {.legenda = "Verificando Saldo de Conta Contábil Mês a Mês", .clique = &TFrmPrincipalQZ2017::ConfereSaldoClick},
};

// Status bar panels: exercise year, entity, version, user.
constexpr std::array<int, 4> kLarguraPaineis = {108, 360, 110, 40};

// The rules are bound to the object name that criaBarra gives the panel; renaming one without the
// other loses the colours. The same holds for the top strip and "#Topo".
const char* const kEstiloBarra =
    "#RzGroupBar1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #008080, stop:1 #000000); }"
    "#RzGroupBar1 QLabel { color: white; font-weight: bold; padding: 6px 4px; background: rgba(0, 0, 0, 70); }"
    "#RzGroupBar1 QToolButton { color: white; border: none; padding: 4px 2px; }"
    "#RzGroupBar1 QToolButton:hover { background: rgba(255, 255, 255, 45); }"
    "#RzGroupBar1 QToolButton:disabled { color: #8fb3b3; }";

const char* const kEstiloTopo =
    "#Topo { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #000000, stop:1 #008080); }"
    "#Topo QLabel { color: white; }"
    "#Topo QToolButton { color: white; border: none; padding: 4px 12px; }"
    "#Topo QToolButton:hover { background: rgba(255, 255, 255, 45); }";

QString legendaExibida(const char* legenda) { return QString::fromUtf8(legenda).replace('\r', '\n'); }

// "ZENT 8.0 ..." with the update date when the older executable stands
// beside this one; otherwise the court's name.
QString legendaJanela() {
    const QString pasta = executableFolder();
    if (!QFileInfo::exists(fileInFolder(pasta, "vrxqz2013.exe"))) return kLegenda;
    // The date shown is the file time of vrxqz2017.exe, while the test above looks at
    // vrxqz2013.exe.
    const QDateTime atualizado = QFileInfo(fileInFolder(pasta, "vrxqz2017.exe")).lastModified();
    return "ZENT 8.0 - MODULO VRX-QZ - Atualizado dia " + QLocale().toString(atualizado, QLocale::ShortFormat) + "   " +
           "Versão : " + VersaoExe();
}

}  // namespace

TFrmPrincipalQZ2017::TFrmPrincipalQZ2017(QWidget* parent) : QMainWindow(parent) {
    setObjectName("FrmPrincipalQZ2017");
    setWindowTitle(legendaJanela());

    auto* cliente = new QWidget(this);
    auto* vertical = new QVBoxLayout(cliente);
    vertical->setContentsMargins(0, 0, 0, 0);
    vertical->setSpacing(0);
    vertical->addWidget(criaTopo());

    auto* corpo = new QHBoxLayout;
    corpo->setSpacing(0);
    corpo->addWidget(criaBarra());
    // The side panels start empty and without a set width; FormResize gives both the same one
    // whenever the frame is resized.
    PLeft_ = new QWidget(cliente);
    PLeft_->setObjectName("PLeft");
    PRight_ = new QWidget(cliente);
    PRight_->setObjectName("PRight");
    PCenter_ = new QWidget(cliente);
    PCenter_->setObjectName("PCenter");
    PCenter_->setAutoFillBackground(true);
    mdi_ = new QMdiArea(cliente);
    auto* centro = new QWidget(cliente);
    // Only one page shows at a time: the plain PCenter_ while no screen is open, the MDI area
    // while one is. AbreJanelaFilha switches to the area, and the end of the child switches back.
    centro_ = new QStackedLayout(centro);
    centro_->addWidget(PCenter_);
    centro_->addWidget(mdi_);
    corpo->addWidget(PLeft_);
    corpo->addWidget(centro, 1);
    corpo->addWidget(PRight_);
    vertical->addLayout(corpo, 1);
    setCentralWidget(cliente);

    criaMenus();
    criaBarraDeStatus();
}

TFrmPrincipalQZ2017::~TFrmPrincipalQZ2017() {
    // The children go while the frame is whole: freeing one shows PCenter.
    qDeleteAll(mdi_->subWindowList());
    // Closed after the children, whose destructors may still use their datasets. find() can answer
    // null, and then there is no connection to close.
    if (Tdm* modulo = GlobalInstance<Tdm>::find()) modulo->Conexao.close();
}

QWidget* TFrmPrincipalQZ2017::criaTopo() {
    auto* topo = new QWidget(this);
    topo->setObjectName("Topo");
    topo->setAttribute(Qt::WA_StyledBackground);
    topo->setStyleSheet(kEstiloTopo);
    topo->setFixedHeight(kAlturaTopo);
    auto* linha = new QHBoxLayout(topo);
    linha->setContentsMargins(16, 0, 8, 0);

    auto* banner =
        new QLabel("<span style='font-size:20pt; font-weight:bold'>VRX-QZ [KESTRO]</span><br>" + kLegenda, topo);
    linha->addWidget(banner, 1);

    auto* sair = new QToolButton(topo);
    sair->setObjectName("spSair");
    sair->setText("Sair");
    sair->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    sair->setIconSize({24, 24});
    // As with the bar's commands, a click leaves the focus where it was, which matters because
    // keyPressEvent decides by the focused widget.
    sair->setFocusPolicy(Qt::NoFocus);
    connect(sair, &QToolButton::clicked, this, &TFrmPrincipalQZ2017::spSairClick);
    linha->addWidget(sair);
    return topo;
}

QWidget* TFrmPrincipalQZ2017::criaBarra() {
    auto* barra = new QWidget(this);
    barra->setObjectName("Barra");
    barra->setFixedWidth(kLarguraBarra);
    auto* layoutBarra = new QVBoxLayout(barra);
    layoutBarra->setContentsMargins(0, 0, 0, 0);

    auto* grupos = new QWidget(barra);
    grupos->setObjectName("RzGroupBar1");
    grupos->setAttribute(Qt::WA_StyledBackground);
    grupos->setStyleSheet(kEstiloBarra);
    auto* coluna = new QVBoxLayout(grupos);
    coluna->setContentsMargins(4, 6, 4, 6);
    coluna->setSpacing(2);
    QString grupoAtual;
    for (const Comando& c : kBarra) {
        // A heading is made only when the group changes: the three "Cadastros" rows share one
        // label. The gap goes before each group but the first.
        if (grupoAtual != QString::fromUtf8(c.grupo)) {
            grupoAtual = QString::fromUtf8(c.grupo);
            if (coluna->count() > 0) coluna->addSpacing(8);
            coluna->addWidget(new QLabel(grupoAtual, grupos));
        }
        auto* botao = new QToolButton(grupos);
        botao->setObjectName(c.nome);
        botao->setText(legendaExibida(c.legenda));
        botao->setToolTip(QString::fromUtf8(c.dica));
        botao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        botao->setIconSize({20, 20});
        botao->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Commands never take the focus away from the frame or its screen.
        botao->setFocusPolicy(Qt::NoFocus);
        botao->setEnabled(c.clique != nullptr);
        // The lambda keeps a reference to the table row, not a copy. That holds because kBarra
        // lives as long as the program; a table local to this method would leave the reference
        // dangling.
        if (c.clique) connect(botao, &QToolButton::clicked, this, [this, &c] { executa(c.clique, c.durante); });
        coluna->addWidget(botao);
    }
    coluna->addStretch(1);
    layoutBarra->addWidget(grupos);
    return barra;
}

void TFrmPrincipalQZ2017::criaMenus() {
    // Generic over the array, since the two menus have different lengths. Here too the handlers
    // keep references to the rows, so only tables with static lifetime may be passed.
    const auto monta = [this](QMenu& menu, const auto& itens) {
        QMap<QString, QMenu*> submenus;
        for (const ItemMenu& item : itens) {
            QMenu* destino = &menu;
            if (item.submenu) {
                // A reference to the map's own slot, null at first. The first entry with this name
                // creates the submenu and stores it through the reference, and later entries find
                // it there. The submenu thus stands in the menu where its first entry stands.
                QMenu*& sub = submenus[QString::fromUtf8(item.submenu)];
                if (!sub) sub = menu.addMenu(QString::fromUtf8(item.submenu));
                destino = sub;
            }
            // Tested after the target is chosen, so that a separator lands in the submenu its row
            // names.
            if (!item.legenda) {
                destino->addSeparator();
                continue;
            }
            QAction* acao = destino->addAction(QString::fromUtf8(item.legenda));
            acao->setEnabled(item.clique != nullptr);
            if (item.clique)
                connect(acao, &QAction::triggered, this, [this, &item] { executa(item.clique, item.durante); });
        }
    };
    popRelacionameto_ = new QMenu(this);
    popRelacionameto_->setObjectName("popRelacionameto");
    monta(*popRelacionameto_, kPopRelacionameto);
    popUtil_ = new QMenu(this);
    popUtil_->setObjectName("popUtil");
    monta(*popUtil_, kPopUtil);
}

void TFrmPrincipalQZ2017::criaBarraDeStatus() {
    auto* status = new QStatusBar(this);
    status->setObjectName("StatusBar1");
    status->setSizeGripEnabled(false);
    for (std::size_t i = 0; i < paineis_.size(); ++i) {
        paineis_[i] = new QLabel(status);
        paineis_[i]->setAlignment(Qt::AlignCenter);
        paineis_[i]->setMinimumWidth(kLarguraPaineis[i]);
        paineis_[i]->setFrameShape(QFrame::StyledPanel);
        // The last panel takes what is left, as the user's name needs.
        status->addWidget(paineis_[i], i + 1 == paineis_.size() ? 1 : 0);
    }
    // Version and user are known without the database. The year and the entity, panels 0 and 1,
    // stay blank until FormShow reads them.
    paineis_[2]->setText("Versão : " + VersaoExe());
    paineis_[3]->setText("Usuário: " + launchArguments().nomeUsuario);
    setStatusBar(status);
}

// at() checks the range: a panel number outside 0 to 3 throws instead of reading past the array.
QString TFrmPrincipalQZ2017::TextoPainel(int painel) const { return paineis_.at(painel)->text(); }

void TFrmPrincipalQZ2017::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (mostrada_) return;
    // Set before FormShow, so a failed start is reported once and not tried again when the window
    // is next shown.
    mostrada_ = true;
    // The image module is created after the window, so pictures come now.
    for (const Comando& c : kBarra) findChild<QToolButton*>(c.nome)->setIcon(DMImg().imagem(c.imagem));
    findChild<QToolButton*>("spSair")->setIcon(DMImg().imagem(TDMImg::Sair));
    try {
        FormShow();
    } catch (const std::exception& erro) {
        reportException(erro);
    }
}

void TFrmPrincipalQZ2017::FormShow() {
    ClientDataSet& cliente = dm().qrCliente;
    cliente.open();
    cliente.first();
    // The annex list takes its exercise year from this field, both when it opens and when a month
    // is chosen.
    dm().AnoExercicio = cliente.fieldByName("MEXER").asString();
    paineis_[1]->setText(cliente.fieldByName("CLNT1").asString());
    paineis_[0]->setText(dm().AnoExercicio);
    cliente.close();
    // Comes last, so that if a fix-up throws, the year and the panels are already in place and the
    // client dataset is closed.
    AcertaDadosIniciais(dm().Conexao);
}

void TFrmPrincipalQZ2017::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

// A window narrower than the screens gets no side panels at all.
void TFrmPrincipalQZ2017::FormResize() {
    // Half of what the window has beyond 1024 goes to each side: 1366 wide gives (1366 - 1024) / 2
    // = 171. A window 800 wide would give -112, which max() raises to 0. Dividing by 2.0 keeps the
    // half pixel of an odd difference for Arredonda to settle.
    const int lateral = std::max(0, static_cast<int>(Arredonda(0, (width() - kLarguraTelas) / 2.0)));
    PLeft_->setFixedWidth(lateral);
    PRight_->setFixedWidth(lateral);
}

// Escape closes the frame, but not while a screen in it has the focus.
void TFrmPrincipalQZ2017::keyPressEvent(QKeyEvent* event) {
    const QWidget* foco = focusWidget();
    // With no focused widget, or one outside the MDI area, Escape closes the frame. Otherwise the
    // key goes on to the base class.
    if (event->key() == Qt::Key_Escape && !(foco && mdi_->isAncestorOf(foco))) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// The open child closes first, so that its own close handler runs; one
// that refuses keeps the frame open.
void TFrmPrincipalQZ2017::closeEvent(QCloseEvent* event) {
    if (!fechaJanelaFilha()) {
        // Ignoring the event is what tells Qt to leave the window open.
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

QMdiSubWindow* TFrmPrincipalQZ2017::JanelaFilhaAtiva() const {
    // StackingOrder lists the windows from the bottom up, so the walk from the end finds the
    // topmost visible one. A closed window can stay in the list until Qt deletes it; being hidden,
    // it is passed over.
    const QList<QMdiSubWindow*> filhas = mdi_->subWindowList(QMdiArea::StackingOrder);
    for (auto i = filhas.rbegin(); i != filhas.rend(); ++i)
        if ((*i)->isVisible()) return *i;
    return nullptr;
}

bool TFrmPrincipalQZ2017::fechaJanelaFilha() {
    // close() can lead to the child's destruction, since it is marked WA_DeleteOnClose. The
    // QPointer turns null in that case, and the delete below then does nothing.
    const QPointer<QMdiSubWindow> filha = JanelaFilhaAtiva();
    if (!filha) return true;
    // False means that the screen refused to close. The callers then stop: no new screen opens and
    // the frame stays.
    if (!filha->close()) return false;
    // Qt defers the deletion of a closed window to the event loop. Deleting it here ends the old
    // screen before AbreJanelaFilha builds the next one, so the two never exist together.
    delete filha.data();
    return true;
}

bool TFrmPrincipalQZ2017::AbreJanelaFilha(const std::function<QWidget*()>& cria) {
    // The new screen comes as a function, not as a ready widget, so that it is built only after
    // the old one has closed, and not at all if that one refuses.
    if (!fechaJanelaFilha()) return false;
    // Painting is held back until the new screen is maximised, so the steps between are not seen.
    setUpdatesEnabled(false);
    // The subwindow takes ownership of the screen, and the MDI area that of the subwindow. This
    // also makes the screen a descendant of the frame, which executa relies on to find the export.
    QMdiSubWindow* filha = mdi_->addSubWindow(cria());
    filha->setAttribute(Qt::WA_DeleteOnClose);
    // Brings the empty page back however the child ends, be it by its own close button or by
    // fechaJanelaFilha. With PCenter_ as the context object, the connection ends when that page is
    // destroyed.
    connect(filha, &QObject::destroyed, PCenter_, [this] { centro_->setCurrentWidget(PCenter_); });
    centro_->setCurrentWidget(mdi_);
    filha->showMaximized();
    setUpdatesEnabled(true);
    return true;
}

void TFrmPrincipalQZ2017::spSairClick() {
    // With a screen open, the first click closes only that screen; a second one closes the frame.
    if (JanelaFilhaAtiva())
        fechaJanelaFilha();
    else
        close();
}

void TFrmPrincipalQZ2017::mostraMenu(const char* botao, QMenu& menu) {
    const QToolButton* b = findChild<QToolButton*>(botao);
    // Opens the menu under the button, slightly right of its left edge. popup() returns at once,
    // so the choice arrives later through the entry's own handler.
    menu.popup(b->mapToGlobal(QPoint(b->x() + 5, b->height())));
}

void TFrmPrincipalQZ2017::spAnexoClick() {
    // Handles the pending events at once, so the new screen is drawn before the click handler
    // returns. Nothing is pumped when the open screen refused to close.
    if (AbreJanelaFilha([] { return new TfrmAnexosVRX(dm(), udmGeral()); })) QCoreApplication::processEvents();
}

void TFrmPrincipalQZ2017::spGerarClick() {
    if (AbreJanelaFilha([] { return new TfrmGeraArquivoXML(dm(), udmGeral(), dmXML()); }))
        QCoreApplication::processEvents();
}

void TFrmPrincipalQZ2017::spTabelasKESTROClick() { mostraMenu("spTabelasKESTRO", *popRelacionameto_); }

void TFrmPrincipalQZ2017::spXMLClick() { mostraMenu("spXML", *popUtil_); }

// A registry screen lives while it is shown over the backdrop.
template <class Tela, class... Modulos>
void mostraCadastro(Modulos&... modulos) {
    // The dialog is a local, so its state is gone when this returns, and the next click starts
    // with a new one. The modules are passed by reference and must outlive the modal run.
    Tela tela(modulos...);
    MostraModalComFundo(tela);
}

void TFrmPrincipalQZ2017::spAgentesClick() { mostraCadastro<TFrmAgPolitico>(dm(), udmGeral()); }

void TFrmPrincipalQZ2017::spUnidadeOrcClick() { mostraCadastro<TFrmAgPoliticoGestorUnidade>(dm(), udmGeral()); }

void TFrmPrincipalQZ2017::spOrdenadoresClick() { mostraCadastro<TFrmAgPoliticoOrdenador>(dm(), udmGeral()); }

void TFrmPrincipalQZ2017::executa(Clique clique, DuranteGeracao durante) {
    // The export screen is found only while it is open as a child; without it no command is
    // refused. With it, a row marked Executa skips the question, and for the others
    // avisaGeracaoEmAndamento decides: if it answers true, the click is dropped.
    auto* geracao = findChild<TfrmGeraArquivoXML*>();
    if (geracao && durante != DuranteGeracao::Executa &&
        geracao->avisaGeracaoEmAndamento(durante == DuranteGeracao::RecusaReconexao ? kReconecta : QString()))
        return;
    (this->*clique)();
}

void TFrmPrincipalQZ2017::AcertaContaBancariaTipoClick() { mostraCadastro<TfrmAcertaContaBancariaTipo>(dm()); }

void TFrmPrincipalQZ2017::AcertaCODLO_RPClick() { mostraCadastro<TfrmAcertaCODLO_RP>(dm()); }

void TFrmPrincipalQZ2017::ConfereSaldoClick() { mostraCadastro<TFConfereSaldo>(dm().Conexao); }

void TFrmPrincipalQZ2017::AcertaFornecedorClick() { mostraCadastro<TfrmAcertaFornecedorQZ>(dm()); }

void TFrmPrincipalQZ2017::AcertaContaCorrenteClick() { mostraCadastro<TfrmContaCorrenteQZ>(dm(), udmGeral()); }

void TFrmPrincipalQZ2017::AcertoClick() { mostraCadastro<TfrmAcerto>(dm()); }

void TFrmPrincipalQZ2017::AcertaCadastrosDuplicadosClick() { AcertaCadastrosDuplicados(); }

void TFrmPrincipalQZ2017::AbrirColetorClick() { AbreColetorKestro(); }

void TFrmPrincipalQZ2017::CaminhoColetorClick() { mostraCadastro<TfrmCaminhoNotas>(); }

// The revenue relations show themselves, without the backdrop.
static void mostraRelacaoReceitas(TFM9::Aba aba, const QString& titulo) {
    // Both revenue entries open this same screen; the tab given here and the title tell them
    // apart. The title is set before exec(), which returns only when the dialog closes.
    TFM9 tela(dm().Conexao, aba);
    tela.pNome->setText(titulo);
    tela.exec();
}

void TFrmPrincipalQZ2017::RelacionamentoReceitaClick() {
    mostraRelacaoReceitas(TFM9::Aba::Orcamentaria, "   Relacionamento da Receita Orçamentária");
}

void TFrmPrincipalQZ2017::RelacionamentoDeducaoClick() {
    mostraRelacaoReceitas(TFM9::Aba::Deducao, "   Relacionamento das Receitas de Deduções");
}

void TFrmPrincipalQZ2017::RelacionamentoCATECClick() { mostraCadastro<TFrmRelacionarCATEC>(dm().Conexao); }

void TFrmPrincipalQZ2017::spEntidadeKestroClick() {
    // The entity screen receives its unit search as a function, which answers the UNIDADE of the
    // confirmed row or nothing. The function object is a local, which is enough because
    // mostraCadastro does not return before the dialog has closed.
    const TFKestrEntidade::PesquisaUnidade pesquisa = []() -> std::optional<QString> {
        TFrmPesqUnidadeOrc unidades(dm());
        // A confirmed dialog may still have a closed or empty dataset, so both are tested before
        // the field is read.
        if (MostraModalComFundo(unidades) != mrOk || !unidades.cds.active() || unidades.cds.isEmpty()) return {};
        return unidades.cds.fieldByName("UNIDADE").asString();
    };
    mostraCadastro<TFKestrEntidade>(dm().Conexao, pesquisa);
}

}  // namespace vrx
