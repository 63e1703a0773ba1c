/*
 * Fills a grid with the rows of TABEMPRESA and saves each edit right away. A code typed in the
 * grid goes through EditorCodigo. A unit picked in the lookup goes through DBGrid1EditButtonClick,
 * reached from the painted button or a double click. Both paths end in btnOKClick, which first
 * posts the pending row; the before-post handler then notes its EMPRESA in alteradas_, and that
 * set tells grava which entities to write.
 */
#include "export/FKestrEntidade.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

#include "platform/DataGrid.h"
#include "platform/MessageService.h"

namespace vrx {

namespace {

DescricaoRelacao descricao() {
    DescricaoRelacao d;
    d.legenda = "Relacionamento das Entidades Contábeis (ZENT - KESTRO)";
    d.titulo = "  Relacionamento do Códigos da Entidade com os Códigos KESTRO";
    // The order matters: the constructor installs its delegates by position, 2 for CODAUDESP and 3
    // for CODLO_VRX. CODLO_VRX is not marked editable because its value comes from the lookup.
    d.colunas = {{.field = "EMPRESA", .title = "Empresa"},
                 {.field = "NOME", .title = "Descrição da Unidade"},
                 {.field = "CODAUDESP", .title = "Código KESTRO", .editable = true},
                 {.field = "CODLO_VRX", .title = "Cod. Unidade"}};
    d.salvar = "&OK";
    d.tamanho = {860, 520};
    return d;
}

// "Cod. Unidade" carries the lookup's "..." button at its right edge; a
// click on it opens the lookup for the clicked row.
class BotaoPesquisa : public CellDelegate {
public:
    BotaoPesquisa(std::function<void()> pesquisa, QObject* pai) : CellDelegate(pai), pesquisa_(std::move(pesquisa)) {}

    void paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override {
        QStyleOptionViewItem texto(opcao);
        // The text ends one pixel before the button, so a long value is not drawn beneath it.
        texto.rect.setRight(botao(opcao.rect).left() - 1);
        CellDelegate::paint(pintor, texto, indice);
        // The button is only painted, with no widget behind it, so editorEvent has to recognise
        // the clicks itself.
        QStyleOptionButton b;
        b.rect = botao(opcao.rect);
        b.text = "...";
        b.state = QStyle::State_Enabled | QStyle::State_Raised;
        QApplication::style()->drawControl(QStyle::CE_PushButton, &b, pintor);
    }
    QSize sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override {
        const QSize texto = CellDelegate::sizeHint(opcao, indice);
        return {texto.width() + kLargura, texto.height()};
    }
    bool editorEvent(QEvent* evento, QAbstractItemModel* modelo, const QStyleOptionViewItem& opcao,
                     const QModelIndex& indice) override {
        // Tested against the same rectangle that paint uses, so the clickable area is the drawn
        // one. Returning true consumes the release; the rest of the cell keeps the default
        // handling.
        if (evento->type() == QEvent::MouseButtonRelease &&
            botao(opcao.rect).contains(static_cast<QMouseEvent*>(evento)->position().toPoint())) {
            pesquisa_();
            return true;
        }
        return CellDelegate::editorEvent(evento, modelo, opcao, indice);
    }

private:
    static constexpr int kLargura = 24;
    static QRect botao(const QRect& celula) {
        // QRect::right() is the last pixel inside the rectangle, hence the + 1: a cell covering 0
        // to 99 gets its button at 76 to 99, exactly 24 wide.
        return {celula.right() - kLargura + 1, celula.top(), kLargura, celula.height()};
    }

    std::function<void()> pesquisa_;
};

}  // namespace

// A code typed in the grid is saved as soon as it is posted.
class TFKestrEntidade::EditorCodigo : public QStyledItemDelegate {
public:
    explicit EditorCodigo(TFKestrEntidade& tela) : QStyledItemDelegate(&tela), tela_(tela) {}

    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override {
        // The value must reach the model first; saving before that would leave the typed code out.
        QStyledItemDelegate::setModelData(editor, modelo, indice);
        tela_.btnOKClick();
    }

private:
    TFKestrEntidade& tela_;
};

TFKestrEntidade::TFKestrEntidade(Connection& conexao, PesquisaUnidade pesquisaUnidade, QWidget* parent)
    : TFrmRelacao(conexao, descricao(), "cdsEntidade", parent), pesquisaUnidade_(std::move(pesquisaUnidade)) {
    cds.setUpdateTable("TABEMPRESA");
    cds.setKeyFields({"EMPRESA"});
    // Runs at each post, including the one btnOKClick causes. The set keeps an entity once however
    // often its row is posted.
    cds.setBeforePost([this](ClientDataSet& ds) { alteradas_.insert(ds.fieldByName("EMPRESA").asInteger()); });
    // The view does not own its delegates; each is freed by the parent it is given, the screen
    // here and the grid for the next one.
    grade->setItemDelegateForColumn(2, new EditorCodigo(*this));
    grade->setItemDelegateForColumn(3, new BotaoPesquisa([this] { DBGrid1EditButtonClick(); }, grade));
    grade->setToolTip("F2 ou Duplo Clique em \"Cod. Unidade\": Pesquisa Unidade Orçamentária");
    connect(grade, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& celula) {
        if (modelo().fieldAt(celula.column()) == "CODLO_VRX") DBGrid1EditButtonClick();
    });
    connect(btnSalvar, &QPushButton::clicked, this, &TFKestrEntidade::btnOKClick);
}

void TFKestrEntidade::FormShow() {
    abre({"SELECT * FROM TABEMPRESA ORDER BY EMPRESA", {}});
    cds.first();
}

// Cancelling the lookup leaves the unit the entity has.
void TFKestrEntidade::DBGrid1EditButtonClick() {
    // Without a current row there is nothing to receive the unit, so the lookup is not even shown.
    if (!cds.active() || cds.isEmpty()) return;
    const std::optional<QString> unidade = pesquisaUnidade_();
    if (!unidade) return;
    poeNaLinha({{"CODLO_VRX", unidade->trimmed()}});
    btnOKClick();
}

// The order is essential: checkBrowseMode posts the pending edit, which adds its entity to
// alteradas_, and only then does grava read the set. Any result other than Salva, or an exception,
// leaves the set filled, so the next call tries the same entities again.
void TFKestrEntidade::btnOKClick() {
    try {
        cds.checkBrowseMode();
        if (grava(alteradas_) == Gravacao::Salva) alteradas_.clear();
    } catch (const std::exception& e) {
        messages().error("Não Foi Possivel Salvar o Relacionamento:\r\n" + QString::fromUtf8(e.what()));
    }
}

}  // namespace vrx
