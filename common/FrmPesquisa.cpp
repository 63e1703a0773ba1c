/*
 * Builds a lookup dialog from a description and runs its query. The constructor creates only the
 * controls the description calls for and leaves the other pointers null. filtro() gathers what the
 * user set, the description's consulta turns that into SQL, and Pesquisar reopens cds with it,
 * which the grid shows through ds_. FormShow decides whether the first search runs at once. The OK
 * button, a double click and Enter in the grid all end in btnOk's click, so mrOk is given in one
 * place.
 */
#include "common/FrmPesquisa.h"

#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/Botao.h"
#include "common/Fundo.h"

namespace vrx {

// The description's standing-out column, if any.
class TFrmPesquisa::Colunas : public DataSetModel {
public:
    Colunas(ClientDataSet* ds, QString destacada) : DataSetModel(ds), destacada_(std::move(destacada)) {}

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // The test for an empty name keeps a description without a highlighted column from
        // matching a section by accident; other roles and sections fall through to the base model.
        if (orientation == Qt::Horizontal && !destacada_.isEmpty() && fieldAt(section) == destacada_) {
            if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
            if (role == Qt::FontRole) {
                QFont fonte;
                fonte.setBold(true);
                fonte.setUnderline(true);
                return fonte;
            }
        }
        return DataSetModel::headerData(section, orientation, role);
    }

private:
    QString destacada_;
};

TFrmPesquisa::TFrmPesquisa(Connection& conexao, DescricaoPesquisa descricao, const QString& nomeDados, QWidget* parent)
    : TFrmPesquisa(std::move(descricao), nomeDados, parent) {
    // The delegated constructor has already built the whole dialog by now; that is in time, since
    // no query runs before the dialog is shown or searched.
    cds.setConnection(&conexao);
}

// ds_ is built from cds and descricao_, so both must stay declared before it in the class: members
// are initialised in declaration order, not in the order of this list.
TFrmPesquisa::TFrmPesquisa(DescricaoPesquisa descricao, const QString& nomeDados, QWidget* parent)
    : QDialog(parent),
      cds(nomeDados),
      descricao_(std::move(descricao)),
      ds_(std::make_unique<Colunas>(&cds, descricao_.colunaDestacada)) {
    setWindowTitle(descricao_.legenda);
    ds_->setColumns(descricao_.colunas);

    auto* layout = new QVBoxLayout(this);
    if (temBarraDePesquisa()) layout->addWidget(criaBarraDePesquisa());

    grade = new DataGrid(*ds_, this);
    grade->setProperty("Tag", 99);
    grade->setRowColors(descricao_.cores.impar, descricao_.cores.par, descricao_.cores.destaque);
    grade->horizontalHeader()->setStretchLastSection(true);
    grade->installEventFilter(this);
    layout->addWidget(grade);

    btnOk = botao(descricao_.ok, "btnOk", this);
    btnVoltar = botao(descricao_.voltar, "btnVoltar", this);
    auto* botoes = new QHBoxLayout;
    if (!descricao_.caixa.isEmpty()) {
        chkCaixa = new QCheckBox(descricao_.caixa, this);
        botoes->addWidget(chkCaixa);
        // clicked is emitted for the user's clicks but not for setChecked, so a subclass can set
        // the box from code without starting a search.
        connect(chkCaixa, &QCheckBox::clicked, this, &TFrmPesquisa::Pesquisar);
    }
    if (descricao_.navegacao) botoes->addWidget(criaNavegacao());
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnVoltar);
    layout->addLayout(botoes);
    if (descricao_.navegacao) {
        lblRegistro = new QLabel(this);
        lblRegistro->setFrameShape(QFrame::StyledPanel);
        layout->addWidget(lblRegistro);
        // Connected once lblRegistro exists, since atualizaRegistro uses it without a null test.
        // Moving to another row and reloading the rows both change what the panel shows.
        connect(&cds, &ClientDataSet::currentChanged, this, &TFrmPesquisa::atualizaRegistro);
        connect(&cds, &ClientDataSet::rowsReset, this, &TFrmPesquisa::atualizaRegistro);
    }
    resize(descricao_.tamanho);

    // The search bar's edit keeps Enter for the search: OK is not default.
    btnOk->setDefault(!temBarraDePesquisa());
    btnOk->setAutoDefault(!temBarraDePesquisa());
    connect(btnOk, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btnVoltar, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // Going through click() means that a disabled OK button also stops the double click.
    connect(grade, &QAbstractItemView::doubleClicked, btnOk, &QPushButton::click);
}

TFrmPesquisa::~TFrmPesquisa() = default;

bool TFrmPesquisa::temBarraDePesquisa() const {
    // Either one is enough for the whole bar, so options without a button caption still bring the
    // edit and the button.
    return !descricao_.opcoes.isEmpty() || !descricao_.pesquisar.isEmpty();
}

QWidget* TFrmPesquisa::criaBarraDePesquisa() {
    auto* barra = new QWidget(this);
    auto* linha = new QHBoxLayout(barra);
    linha->setContentsMargins(0, 0, 0, 0);
    if (!descricao_.opcoes.isEmpty()) {
        grupoOpcoes = new QGroupBox(descricao_.tituloOpcoes, barra);
        auto* botoes = new QHBoxLayout(grupoOpcoes);
        for (qsizetype i = 0; i < descricao_.opcoes.size(); ++i) {
            auto* opcao = new QRadioButton(descricao_.opcoes[i], grupoOpcoes);
            // The buttons exclude one another because they share grupoOpcoes as parent. An
            // opcaoInicial outside the list leaves none checked, and filtro() then answers option
            // 0.
            opcao->setChecked(i == descricao_.opcaoInicial);
            botoes->addWidget(opcao);
            opcoes << opcao;
            connect(opcao, &QRadioButton::clicked, this, &TFrmPesquisa::OpcaoClick);
        }
        linha->addWidget(grupoOpcoes);
    }
    edPesquisa = new QLineEdit(barra);
    btnPesquisar = botao(descricao_.pesquisar, "btnPesquisar", barra);
    linha->addWidget(edPesquisa, 1);
    linha->addWidget(btnPesquisar);
    connect(edPesquisa, &QLineEdit::returnPressed, this, &TFrmPesquisa::Pesquisar);
    connect(btnPesquisar, &QPushButton::clicked, this, &TFrmPesquisa::Pesquisar);
    return barra;
}

QWidget* TFrmPesquisa::criaNavegacao() {
    struct Botao {
        QStyle::StandardPixmap imagem;
        void (ClientDataSet::*move)();
    };
    const Botao botoes[] = {{QStyle::SP_MediaSkipBackward, &ClientDataSet::first},
                            {QStyle::SP_MediaSeekBackward, &ClientDataSet::prior},
                            {QStyle::SP_MediaSeekForward, &ClientDataSet::next},
                            {QStyle::SP_MediaSkipForward, &ClientDataSet::last}};
    auto* barra = new QWidget(this);
    auto* linha = new QHBoxLayout(barra);
    linha->setContentsMargins(0, 0, 0, 0);
    for (const Botao& b : botoes) {
        auto* botao = new QToolButton(barra);
        botao->setIcon(style()->standardIcon(b.imagem));
        linha->addWidget(botao);
        navegacao << botao;
        // The member pointer is captured by value because botoes is gone when this function
        // returns. The test covers clicks made before the first search, while cds is still closed.
        connect(botao, &QToolButton::clicked, this, [this, move = b.move] {
            if (cds.active()) (cds.*move)();
        });
    }
    return barra;
}

FiltroPesquisa TFrmPesquisa::filtro() const {
    // Controls that were not built leave their defaults: option 0, an empty text and an unticked
    // box.
    FiltroPesquisa f;
    for (qsizetype i = 0; i < opcoes.size(); ++i)
        if (opcoes[i]->isChecked()) f.opcao = int(i);
    if (edPesquisa) f.texto = edPesquisa->text();
    if (chkCaixa) f.caixa = chkCaixa->isChecked();
    return f;
}

void TFrmPesquisa::Pesquisar() {
    // The query is made before cds is closed, so if consulta throws, the list on screen stays as
    // it was.
    const CondicaoSql consulta = descricao_.consulta(filtro());
    cds.close();
    cds.setCommandText(consulta.texto);
    cds.params() = consulta.parametros;
    cds.open();
    ajustaGrade();
    // With the focus in the grid, the next Enter chooses a row instead of searching again.
    if (edPesquisa) grade->setFocus();
}

void TFrmPesquisa::ajustaGrade() { grade->fitColumnsToContents(); }

void TFrmPesquisa::OpcaoClick() {
    // Removes any input mask left on the edit, so that the text for the new option is typed
    // freely. edPesquisa is not tested for null because option buttons exist only inside the bar
    // that also creates it.
    edPesquisa->setInputMask({});
    edPesquisa->setFocus();
}

void TFrmPesquisa::atualizaRegistro() {
    // A closed dataset reads " Registro 0 de 0".
    lblRegistro->setText(" Registro " + QString::number(cds.active() ? cds.recNo() : 0) + " de " +
                         QString::number(cds.active() ? cds.recordCount() : 0));
}

// QDialog calls this for Esc and for the close button, so both give the same result as btnVoltar.
void TFrmPesquisa::reject() { done(mrCancel); }

void TFrmPesquisa::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Called from here and not from the constructor, where a virtual call would not reach the
    // subclass's override.
    FormShow();
}

void TFrmPesquisa::FormShow() {
    if (descricao_.listaAoMostrar)
        Pesquisar();
    else if (edPesquisa)
        edPesquisa->setFocus();
}

bool TFrmPesquisa::eventFilter(QObject* objeto, QEvent* event) {
    if (objeto == grade && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            btnOk->click();
            // The key is consumed, so neither the grid nor the dialog's default button acts on it
            // as well.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, event);
}

}  // namespace vrx
