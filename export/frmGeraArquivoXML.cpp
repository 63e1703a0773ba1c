/*
 * Runs the monthly XML export from one screen and shows its progress, status rows and error log.
 * The inputs are copied into an EntradasExecucao and handed to execucao_, which does the work
 * inside the button's click handler. Meanwhile a timer polls the shared progress record, and the
 * cancel button raises a flag in that same record. Both depend on the run letting events in. The
 * two lists show data that belongs to the run's services, and the splitter between them opens the
 * error pane when a run ends with something to show.
 */
#include "export/frmGeraArquivoXML.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTimer>

#include "common/Botao.h"
#include "common/Configuracao.h"
#include "common/ExecutaPrograma.h"
#include "common/FrmPesquisaEmpresa.h"
#include "common/Fundo.h"
#include "common/dm.h"
#include "common/frmaguarde.h"
#include "export/ParametrosGeracao.h"
#include "export/RelErro.h"
#include "export/dmXML.h"
#include "export/udmGeral.h"
#include "platform/DataGrid.h"
#include "platform/DataSetModel.h"
#include "platform/FileDialog.h"
#include "platform/IniFile.h"
#include "platform/MessageService.h"

namespace vrx {

namespace {

// The dividing line takes index 12, so an index is not a fixed step from its month: index 0 is
// month 1 but index 13 is month 13. For that reason entradas() passes on the text and not the
// index.
const char* const kMeses[] = {"01 - Janeiro",
                              "02 - Fevereiro",
                              "03 - Março",
                              "04 - Abril",
                              "05 - Maio",
                              "06 - Junho",
                              "07 - Julho",
                              "08 - Agosto",
                              "09 - Setembro",
                              "10 - Outubro",
                              "11 - Novembro",
                              "12 - Dezembro",
                              "==============================",
                              "13 - Movimento 13",
                              "14 - Movimento 14"};

// The state images of the status list, by state: data problems, success,
// being filled, nothing found.
struct EstadoImagem {
    QColor cor;
    const char* legenda;
};
// The position in this table is the state's number: the value the model returns under EstadoRole
// picks the image, and the legend uses the same numbers. Reordering the entries would change the
// colours of the list.
const EstadoImagem kEstados[] = {{QColor("#D9342B"), "Dados incorretos no arquivo"},
                                 {QColor("#2E9E44"), "Gerado com Sucesso"},
                                 {QColor("#E8B90C"), "Sendo Preenchido"},
                                 {QColor("#9AA0A6"), "Nenhuma Informação Encontrada"}};

// Draws the state's disc. The index is used unchecked, so callers must pass one that is inside
// kEstados; the two-pixel margin leaves room for the darker outline.
QIcon imagemEstado(int estado) {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setBrush(kEstados[estado].cor);
    pintor.setPen(kEstados[estado].cor.darker(130));
    pintor.drawEllipse(2, 2, 12, 12);
    return QIcon(p);
}

// The status list with its state image in the first column.
class ImagensStatus : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DecorationRole && index.column() == 0) {
            const int estado = QIdentityProxyModel::data(index, ListaStatus::EstadoRole).toInt();
            // A state outside the table falls through to the base model's own decoration instead
            // of indexing past the array.
            if (estado >= 0 && estado < int(std::size(kEstados))) return imagemEstado(estado);
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// A "0" in a Qt mask permits a digit without requiring one, so an unfinished CPF can be left in
// the field. The separators belong to the text: a full field reads like "000.000.000-00", and an
// empty one still returns its points and dash.
const QString kMascaraCpf = "000\\.000\\.000\\-00;_";

// Errors the pane shows at least when it opens after a run.
constexpr int kLinhasVisiveisErros = 5;

QGroupBox* grupo(const QString& titulo, QWidget* pai) { return new QGroupBox(titulo, pai); }

}  // namespace

TfrmGeraArquivoXML::TfrmGeraArquivoXML(Tdm& dm, TudmGeral& udm, TdmXML& xml, QWidget* parent)
    : QWidget(parent), dm_(dm), execucao_(udm, dm, xml) {
    setObjectName("frmGeraArquivoXML");
    setWindowTitle("Gera Arquivo XML");
    // Closing deletes the object, so it must live on the heap. closeEvent refuses to close during
    // a run, which is still using this object.
    setAttribute(Qt::WA_DeleteOnClose);
    // Gives the run a way to create a wait window over this screen without knowing the screen's
    // class.
    execucao_.aguarde = [this] { return std::make_unique<Tfrmaguarde>(this); };
    auto* layout = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    pTitulo = new QLabel(this);
    pTitulo->setObjectName("pTitulo");
    pTitulo->setStyleSheet("font-size: 18pt; font-weight: bold; color: #1F4E79;");
    auto* versao = new QLabel("KESTRO 2017\nversão [1.00]\n05/06/2017", this);
    versao->setAlignment(Qt::AlignRight);
    topo->addWidget(pTitulo, 1);
    topo->addWidget(versao);
    layout->addLayout(topo);
    layout->addWidget(criaEntradas());
    layout->addWidget(criaListas(), 1);
    // Created stopped; it ticks just while btnGeraArqClick is running an export.
    relogio_ = new QTimer(this);
    relogio_->setInterval(100);
    connect(relogio_, &QTimer::timeout, this, &TfrmGeraArquivoXML::AtualizaProgresso);
}

// Defined here, where DataSetModel is a complete type, as the unique_ptr that holds the error
// model needs to delete it.
TfrmGeraArquivoXML::~TfrmGeraArquivoXML() = default;

QWidget* TfrmGeraArquivoXML::criaEntradas() {
    auto* painel = new QWidget(this);
    auto* grade = new QGridLayout(painel);
    grade->setContentsMargins(0, 0, 0, 0);

    auto* gMes = grupo(" Selecione a Referência ", painel);
    cboMesKESTRO = new QComboBox(gMes);
    cboMesKESTRO->setObjectName("cboMesKESTRO");
    for (const char* mes : kMeses) cboMesKESTRO->addItem(mes);
    // Room for the whole of kMeses, so that months 13 and 14 show without scrolling.
    cboMesKESTRO->setMaxVisibleItems(15);
    (new QVBoxLayout(gMes))->addWidget(cboMesKESTRO);

    auto* gCaminho = grupo(" Salvo Arquivos em: ", painel);
    auto* lCaminho = new QHBoxLayout(gCaminho);
    edCaminho = new QLineEdit(gCaminho);
    edCaminho->setObjectName("edCaminho");
    btnAbrir = botao("...", "btnAbrir", gCaminho);
    connect(btnAbrir, &QPushButton::clicked, this, [this] { btnAbrirClick(); });
    lCaminho->addWidget(edCaminho, 1);
    lCaminho->addWidget(btnAbrir);

    auto* gEntidade = grupo(" Entidade Contábil: ", painel);
    auto* lEntidade = new QGridLayout(gEntidade);
    edEmpresa = new QLineEdit(gEntidade);
    edEmpresa->setObjectName("edEmpresa");
    edEmpresa->setMaximumWidth(60);
    btnEntidade = botao("...", "btnEntidade", gEntidade);
    connect(btnEntidade, &QPushButton::clicked, this, [this] { btnEntidadeClick(); });
    lblNome = new QLabel(gEntidade);
    lblNome->setObjectName("lblNome");
    // A long name wraps onto a second line instead of being cut.
    lblNome->setWordWrap(true);
    // A wrapping label can shrink to a very narrow column; the width of twelve "M" keeps the name
    // readable.
    lblNome->setMinimumWidth(lblNome->fontMetrics().horizontalAdvance(QString(12, 'M')));
    edUnidade = new QLineEdit(gEntidade);
    edUnidade->setObjectName("edUnidade");
    edUnidade->setMaximumWidth(100);
    lEntidade->addWidget(edEmpresa, 0, 0);
    lEntidade->addWidget(btnEntidade, 0, 1);
    lEntidade->addWidget(lblNome, 0, 2, 1, 3);
    lEntidade->addWidget(new QLabel("Unidade Gestora: ", gEntidade), 1, 0, 1, 2);
    lEntidade->addWidget(edUnidade, 1, 2);
    lEntidade->setColumnStretch(4, 1);

    auto* gOpcoes = grupo(" Opções da Exportação: ", painel);
    auto* lOpcoes = new QGridLayout(gOpcoes);
    edContador = new QLineEdit(gOpcoes);
    edContador->setObjectName("edContador");
    edGestor = new QLineEdit(gOpcoes);
    edGestor->setObjectName("edGestor");
    for (QLineEdit* cpf : {edContador, edGestor}) {
        cpf->setInputMask(kMascaraCpf);
        cpf->setMaximumWidth(130);
    }
    chConsolidado = new QCheckBox("Exportar Dados Consolidados", gOpcoes);
    chConsolidado->setObjectName("chConsolidado");
    // A starting value only: picking an entity in btnEntidadeClick sets the box from the entity's
    // type.
    chConsolidado->setChecked(true);
    lOpcoes->addWidget(new QLabel("CPF do Contador:", gOpcoes), 0, 0);
    lOpcoes->addWidget(edContador, 0, 1);
    lOpcoes->addWidget(new QLabel("CPF do Gestor", gOpcoes), 1, 0);
    lOpcoes->addWidget(edGestor, 1, 1);
    lOpcoes->addWidget(chConsolidado, 2, 0, 1, 2);

    btnGeraArq = botao("Gerar Arquivos", "btnGeraArq", painel);
    connect(btnGeraArq, &QPushButton::clicked, this, [this] { btnGeraArqClick(); });
    btnVisualizar = botao("Imprimir Erros", "btnVisualizar", painel);
    // Stays hidden until a run ends with a log to print; btnGeraArqClick decides that.
    btnVisualizar->hide();
    connect(btnVisualizar, &QPushButton::clicked, this, [this] { btnVisualizarClick(); });
    BitParar = botao("Cancelar", "BitParar", painel);
    connect(BitParar, &QPushButton::clicked, this, [this] { BitPararClick(); });
    auto* botoes = new QVBoxLayout;
    for (QPushButton* b : {btnGeraArq, btnVisualizar, BitParar}) botoes->addWidget(b);
    botoes->addStretch();

    // The one-line boxes share a row and the boxes are tight, so that the
    // lists below keep several rows each on a 1280x800 screen.
    grade->addWidget(gMes, 0, 0);
    grade->addWidget(gCaminho, 0, 1);
    grade->addWidget(gEntidade, 1, 0);
    grade->addWidget(gOpcoes, 1, 1);
    grade->addLayout(botoes, 0, 2, 2, 1);
    grade->setColumnStretch(0, 1);
    grade->setColumnStretch(1, 1);
    for (QGroupBox* g : {gMes, gCaminho, gEntidade, gOpcoes}) {
        g->layout()->setContentsMargins(8, 4, 8, 4);
        g->layout()->setSpacing(4);
    }

    lblStatus = new QLabel(painel);
    lblStatus->setObjectName("lblStatus");
    GParte = new QProgressBar(painel);
    GTodos = new QProgressBar(painel);
    auto* progresso = new QHBoxLayout;
    progresso->addWidget(GParte);
    progresso->addWidget(GTodos);
    grade->addWidget(lblStatus, 2, 0, 1, 3);
    grade->addLayout(progresso, 3, 0, 1, 3);
    return painel;
}

QWidget* TfrmGeraArquivoXML::criaListas() {
    RzSplitter1 = new QSplitter(Qt::Vertical, this);
    auto* superior = new QWidget(RzSplitter1);
    auto* lSuperior = new QVBoxLayout(superior);
    lSuperior->setContentsMargins(0, 0, 0, 0);
    lstStatus = new QTableView(superior);
    lstStatus->setObjectName("lstStatus");
    lstStatus->setModel(new ImagensStatus(lstStatus));
    // The source list lives in the run's services, so rows the run adds or changes reach the view
    // through the proxy's signals with no copying here.
    static_cast<ImagensStatus*>(lstStatus->model())->setSourceModel(&execucao_.servicos().listaStatus);
    lstStatus->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstStatus->setSelectionMode(QAbstractItemView::SingleSelection);
    lstStatus->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstStatus->verticalHeader()->hide();
    // One line and the state image, no more.
    lstStatus->verticalHeader()->setDefaultSectionSize(qMax(lstStatus->fontMetrics().lineSpacing(), 16) + 8);
    lstStatus->setShowGrid(false);
    for (const auto& [coluna, largura] : {std::pair{0, 300}, {1, 100}, {2, 220}})
        lstStatus->setColumnWidth(coluna, largura);
    connect(lstStatus, &QTableView::doubleClicked, this, [this] { lstStatusDblClick(); });
    lSuperior->addWidget(lstStatus, 1);
    auto* legenda = new QHBoxLayout;
    // Success comes first in the legend although it is state 1; the numbers index kEstados, so the
    // display order is free.
    for (int estado : {1, 0, 2, 3}) {
        auto* imagem = new QLabel(superior);
        imagem->setPixmap(imagemEstado(estado).pixmap(16, 16));
        legenda->addWidget(imagem);
        legenda->addWidget(new QLabel(kEstados[estado].legenda, superior));
        legenda->addSpacing(16);
    }
    legenda->addStretch();
    lSuperior->addLayout(legenda);

    auto* inferior = new QWidget(RzSplitter1);
    auto* lInferior = new QVBoxLayout(inferior);
    lInferior->setContentsMargins(0, 0, 0, 0);
    lblLogErros_ = new QLabel("<b>Loq de Erros - Arquivos Exportados</b>", inferior);
    lInferior->addWidget(lblLogErros_);
    modeloErros_ = std::make_unique<DataSetModel>(&execucao_.servicos().cdsXML_Erros);
    QVector<DataSetColumn> colunas;
    // The names must match the fields of the error data set, including the spelling
    // "RESUMO_SOULUCAO", which organizaGradeErros compares against as well.
    for (const auto& [campo, titulo] : {std::pair<QString, QString>{"STATUS", "..."},
                                        {"SEQ", ""},
                                        {"TIPO", ""},
                                        {"ID", "CHAVE"},
                                        {"ERRO", ""},
                                        {"RESUMO_SOULUCAO", "SOLUÇÃO"}}) {
        DataSetColumn coluna;
        coluna.field = campo;
        coluna.title = titulo;
        colunas << coluna;
    }
    modeloErros_->setColumns(colunas);
    DBGridErro = new DataGrid(*modeloErros_, inferior);
    DBGridErro->setObjectName("DBGridErro");
    DBGridErro->setRowColors(QColor("#E2F1F1"), QColor("#B8DCDC"), QColor("#FFB895"));
    // Needs both the model's columns and the grid, so it comes after the two are set up.
    organizaGradeErros();
    lInferior->addWidget(DBGridErro, 1);
    // Lets the error pane shrink to nothing, which defineSplitter(100) relies on to hide it;
    // otherwise the pane would keep its minimum height.
    RzSplitter1->setChildrenCollapsible(true);
    return RzSplitter1;
}

// The error and its solution share what the short columns leave and wrap
// onto two lines; a cell's whole text shows as its tip.
void TfrmGeraArquivoXML::organizaGradeErros() {
    QHeaderView* cabecalho = DBGridErro->horizontalHeader();
    for (int coluna = 0; coluna < modeloErros_->columnCount(); ++coluna) {
        const QString campo = modeloErros_->fieldAt(coluna);
        const bool texto = campo == "ERRO" || campo == "RESUMO_SOULUCAO";
        // Stretched columns divide the remaining width between them and cannot be dragged; the
        // others stay adjustable by the user.
        cabecalho->setSectionResizeMode(coluna, texto ? QHeaderView::Stretch : QHeaderView::Interactive);
    }
    const QFontMetrics medida = DBGridErro->fontMetrics();
    // Widths come from sample texts in the grid's own font plus 24 pixels of padding, and columns
    // are found by field name, so changing their order in criaListas does not disturb them.
    for (const auto& [campo, amostra] : {std::pair<QString, QString>{"STATUS", "..."},
                                         {"SEQ", "9999"},
                                         {"TIPO", "CONCILIACAO BANCARIA"},
                                         {"ID", "00000023456X"}})
        for (int coluna = 0; coluna < modeloErros_->columnCount(); ++coluna)
            if (modeloErros_->fieldAt(coluna) == campo)
                DBGridErro->setColumnWidth(coluna, medida.horizontalAdvance(amostra) + 24);
    DBGridErro->setWordWrap(true);
    DBGridErro->setTextElideMode(Qt::ElideRight);
    // Two text lines plus padding; AbrePainelErros multiplies this height to work out how much of
    // the pane to open.
    DBGridErro->verticalHeader()->setDefaultSectionSize(2 * medida.lineSpacing() + 8);
}

void TfrmGeraArquivoXML::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget can be shown again after being hidden. Loading the stored parameters a second time
    // would overwrite what the user has typed since.
    if (mostrada_) return;
    mostrada_ = true;
    FormShow();
}

void TfrmGeraArquivoXML::FormShow() {
    // Closed before it is opened so that the query runs afresh if something left it open.
    dm_.qrCliente.close();
    dm_.qrCliente.open();
    // Kept in the shared data module: the title shows it here, and entradas() takes the run's
    // exercise year from there.
    dm_.AnoExercicio = dm_.qrCliente.fieldByName("MEXER").asString();
    dm_.qrCliente.close();
    pTitulo->setText("K E S T R O  -  " + dm_.AnoExercicio);
    const ParametrosGeracao p = ParametrosGeracao::le();
    edCaminho->setText(p.XML_CAMINHO);
    edUnidade->setText(p.XML_UNIDADE);
    edContador->setText(p.XML_CONTADOR);
    edGestor->setText(p.XML_GESTOR);
    // The upper list gets all the height, as there are no errors to show before a run.
    defineSplitter(100);
    cboMesKESTRO->setCurrentIndex(0);
}

void TfrmGeraArquivoXML::btnAbrirClick() {
    const QString pasta = FileDialog::existingDirectory(this, "Selecione o Diretório", localPath(edCaminho->text()));
    // Cancelling, or a folder that is not there, leaves the old path. The slash is added before
    // the conversion, so the path ends in the platform's own separator.
    if (!pasta.isEmpty() && QFileInfo(pasta).isDir()) edCaminho->setText(QDir::toNativeSeparators(pasta + "/"));
}

void TfrmGeraArquivoXML::btnEntidadeClick() {
    // Without a choice the fields keep their values; the focus goes to the company field either
    // way.
    if (const auto entidade = EscolheEntidade(dm_.Conexao)) {
        edEmpresa->setText(entidade->empresa);
        lblNome->setText(entidade->nome);
        // An entity with no unit of its own does not erase the unit already typed.
        if (!entidade->unidade.isEmpty()) edUnidade->setText(entidade->unidade);
        chConsolidado->setChecked(entidade->tipo == "1");
    }
    edEmpresa->setFocus();
}

// Takes a snapshot of the screen, so typing while the run lets events in does not alter the inputs
// it was given. Codes and path are trimmed, while the CPF texts keep the mask's separators. With
// no month selected, the month keeps its default value.
EntradasExecucao TfrmGeraArquivoXML::entradas() const {
    EntradasExecucao e;
    if (cboMesKESTRO->currentIndex() >= 0) e.cboMesKESTRO = cboMesKESTRO->currentText();
    e.AnoExercicio = dm_.AnoExercicio;
    e.edEmpresa = edEmpresa->text().trimmed();
    e.lblNome = lblNome->text();
    e.edUnidade = edUnidade->text().trimmed();
    e.edCaminho = edCaminho->text().trimmed();
    e.edContador = edContador->text();
    e.edGestor = edGestor->text();
    e.consolidado = chConsolidado->isChecked();
    return e;
}

void TfrmGeraArquivoXML::btnGeraArqClick() {
    // The run lets events in, so this handler can be entered again before the first call returns;
    // a second run would share the same services.
    if (execucao_.emAndamento()) return;
    btnGeraArq->setEnabled(false);
    btnVisualizar->setEnabled(false);
    btnVisualizar->hide();
    defineSplitter(100);
    relogio_->start();
    // Restores the screen however the method ends, an exception included. The order matters: the
    // timer stops first, AtualizaProgresso shows the final caption, and then the bars go to zero,
    // since that call would fill them again. BitParar is in the list too, so it ends enabled even
    // if it was disabled during the run.
    struct Fim {
        TfrmGeraArquivoXML* tela;
        ~Fim() {
            tela->relogio_->stop();
            tela->AtualizaProgresso();
            tela->GParte->setValue(0);
            tela->GTodos->setValue(0);
            for (QPushButton* b : {tela->btnGeraArq, tela->BitParar, tela->btnVisualizar}) b->setEnabled(true);
        }
    } fim{this};
    const FimExecucao resultado = execucao_.executa(entradas());
    // Runs that end with errors or are interrupted show the log in every case. A cancelled run, or
    // one whose files were not written, shows it just when ErroExportacao is set: cancelling
    // before an error leaves the pane closed.
    const bool comLog = resultado == FimExecucao::ComErros || resultado == FimExecucao::Interrompida ||
                        ((resultado == FimExecucao::Cancelada || resultado == FimExecucao::NaoGravados) &&
                         execucao_.servicos().ErroExportacao);
    btnVisualizar->setVisible(comLog);
    if (comLog) AbrePainelErros();
}

// The stored share, but never so small that the grid shows less than a
// few errors.
void TfrmGeraArquivoXML::AbrePainelErros() {
    // The percentage is the upper list's share, so a smaller number means a larger error pane.
    // With a height of 500, five rows of 40, a header of 20 and a label of 15 counted twice, the
    // errors need 250 and the limit is 50: a stored 70 becomes 50, a stored 30 stays. The need is
    // capped at two thirds of the height, which leaves the status list a third in a low window.
    const int total = qMax(100, RzSplitter1->height());
    const int linhas = kLinhasVisiveisErros * DBGridErro->verticalHeader()->defaultSectionSize() +
                       DBGridErro->horizontalHeader()->height() + 2 * lblLogErros_->sizeHint().height();
    const int minimo = qRound(100.0 * (total - qMin(linhas, total * 2 / 3)) / total);
    defineSplitter(qMin(ParametrosGeracao::PNLERRO(), minimo));
}

void TfrmGeraArquivoXML::BitPararClick() {
    // Raises the flag and returns; the run ends later, when the record writers test for a cancel
    // after a row.
    execucao_.servicos().progresso._Parar = true;
    QCoreApplication::processEvents();
}

void TfrmGeraArquivoXML::btnVisualizarClick() {
    auto aguarde = std::make_unique<Tfrmaguarde>(this);
    ServicosExecucao& servicos = execucao_.servicos();
    servicos.CarregaLogErros();
    RelErro relatorio(servicos.cdsXML_Erros, dm_.qrCliente);
    // Asks for the document now, so that it is laid out while the wait window is up. That window
    // is then destroyed before the preview opens and cannot cover it.
    relatorio.relatorio().document();
    aguarde.reset();
    execucao_.visualiza(relatorio.relatorio());
}

void TfrmGeraArquivoXML::lstStatusDblClick() {
    const QModelIndex atual = lstStatus->currentIndex();
    // No month folder means no file path can be formed, so the double click does nothing.
    if (!atual.isValid() || execucao_.pastaDoMes().isEmpty()) return;
    // The proxy keeps the source's row numbers, so the view's row indexes the list directly. A row
    // out of range yields a default entry, whose empty file name ends the method below.
    const ListaStatus::Linha linha = execucao_.servicos().listaStatus.linhas().value(atual.row());
    const QString arquivo = linha.arquivo.trimmed();
    if (arquivo.isEmpty() || !linha.colocado) return;
    // The folder of the run that wrote the rows, whatever the screen shows now.
    const QString caminho = QDir::cleanPath(execucao_.pastaDoMes() + "/" + arquivo);
    // Checked before the editor, so messages about the editor's setting appear just when there is
    // a file to open.
    if (!QFileInfo::exists(caminho)) return;
    const IniFile configuracao = settingsFile();
    const QString editor = localPath(configuracao.readString("VRXQZ", "BLOCO_NOTAS").trimmed());
    if (editor.isEmpty()) {
        messages().information(
            "Nenhum Editor de Texto Configurado!\rInforme o Programa na Chave \"BLOCO_NOTAS\" da "
            "Seção [VRXQZ] do Arquivo " +
            QDir::toNativeSeparators(configuracao.path()) + ".");
        return;
    }
    if (!QFileInfo(editor).isFile()) {
        messages().information("O Editor de Texto " + QDir::toNativeSeparators(editor) +
                               " (Chave \"BLOCO_NOTAS\" da Seção [VRXQZ]) não foi Encontrado!");
        return;
    }
    ExecutaPrograma(editor, {caminho});
}

void TfrmGeraArquivoXML::AtualizaProgresso() {
    const Progresso& p = execucao_.servicos().progresso;
    // The maximum is set before the value, because QProgressBar ignores a value beyond its range.
    // At least 1 is used, as a range of 0 to 0 would show the busy animation, and the value is
    // capped: 12 parts of 10 show as 10.
    GTodos->setMaximum(qMax(1, execucao_.totalPartes()));
    GTodos->setValue(qMin(p._GTodosPartsComplete, GTodos->maximum()));
    GParte->setMaximum(qMax(1, p._GParteTotalParts));
    GParte->setValue(qMin(p._GPartePartsComplete, GParte->maximum()));
    lblStatus->setText(p._lblStatusCaption);
}

// The upper list's share in percent, the same measure defineSplitter takes: sizes 300 and 200 give
// 60. Before the splitter has sizes it answers 100, the closed pane.
int TfrmGeraArquivoXML::posicaoSplitter() const {
    const QList<int> tamanhos = RzSplitter1->sizes();
    const int total = tamanhos.value(0) + tamanhos.value(1);
    return total <= 0 ? 100 : qRound(100.0 * tamanhos.value(0) / total);
}

void TfrmGeraArquivoXML::defineSplitter(int percentual) {
    const int total = qMax(100, RzSplitter1->height());
    // The lower size is the remainder, not a second rounded share, so the two add up: 60 percent
    // of 333 gives 199 and 134. QSplitter scales the sizes to its real height, so the floor of 100
    // pixels affects just the ratio's precision.
    RzSplitter1->setSizes({total * percentual / 100, total - total * percentual / 100});
}

// Tells the user to wait and returns true while a run is active, so that a caller can give up what
// it was about to do; `motivo` goes on a second line. When idle it returns false without a
// message.
bool TfrmGeraArquivoXML::avisaGeracaoEmAndamento(const QString& motivo) {
    if (!execucao_.emAndamento()) return false;
    messages().information("Aguarde o Término da Geração dos Arquivos!" + (motivo.isEmpty() ? "" : "\r" + motivo));
    return true;
}

void TfrmGeraArquivoXML::closeEvent(QCloseEvent* event) {
    if (avisaGeracaoEmAndamento()) {
        // Ignoring the event keeps the window open; accepting it would delete the screen while the
        // run is still on the call stack.
        event->ignore();
        return;
    }
    // Stores the share as it stands, 100 if the pane is closed. AbrePainelErros limits what it
    // reads back, so a closed pane still opens after the next run with errors.
    ParametrosGeracao::gravaPNLERRO(posicaoSplitter());
    QWidget::closeEvent(event);
}

}  // namespace vrx
