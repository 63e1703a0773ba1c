/*
 * Links each economic category in use to a court code, which is typed in the grid, picked from a
 * list or cleared from the context menu. The court's table of sub-elements is loaded into memory
 * and serves the description column, the warning after typing and the validity check, all through
 * the key built by chave(). Only COD_VRX is edited; the description is calculated from it and not
 * stored.
 */
#include "preparation/FrmRelacionarCATEC.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>

#include "common/Fundo.h"
#include "platform/MessageService.h"
#include "preparation/FListaCATEC.h"

namespace vrx {

namespace {

// The categories the budget's commitments use, and those commitments
// carry over from their former classification.
const char* const kSql =
    "SELECT DISTINCT C.CATEC, C.ELEMENTO, C.DESDOBRO, CAST(SUBSTRING(C.NOME FROM 1 FOR 60) AS VARCHAR(60)) AS NOME,"
    " C.COD_VRX FROM TABCATEC C"
    " WHERE C.CATEC IN (SELECT P.CATEC FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA WHERE D.EXTRA = 'N')"
    " OR C.CATEC IN (SELECT P.CATEC_ANT FROM DESPES P)"
    " ORDER BY C.CATEC, C.ELEMENTO";

// Digits are tested rather than emptiness because the input mask leaves its dots behind: a blank
// editor returns "....".
bool semCodigo(const QString& codigo) { return ApenasDigitos(codigo).isEmpty(); }

DescricaoRelacao descricao() {
    DescricaoRelacao d;
    d.legenda = "Relacionamento das Categorias Econômicas - KESTRO";
    d.dicas = {"Setas de Direção = Navegação", "F2 (Duplo Clique)- para Localizar VRX"};
    d.colunas = {{.field = "CATEC", .title = "Categoria ZENT"},
                 {.field = "ELEMENTO", .title = "Elem."},
                 {.field = "DESDOBRO", .title = "Desd."},
                 {.field = "NOME", .title = "Descrição da Categoria ZENT"},
                 {.field = "COD_VRX", .title = "Categoria VRX", .editable = true},
                 {.field = "NDESDO_VRX", .title = "Descrição da Categoria VRX"}};
    d.voltar = "Cancelar";
    d.tamanho = {1040, 580};
    d.campoCodigo = "COD_VRX";
    d.salva = "Arquivos alterados com sucesso!";
    return d;
}

}  // namespace

// The court code is typed through its mask; a code without digits is no
// code at all.
class TFrmRelacionarCATEC::EditorCodigo : public QStyledItemDelegate {
public:
    explicit EditorCodigo(TFrmRelacionarCATEC& tela) : QStyledItemDelegate(&tela), tela_(tela) {}

    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* editor = new QLineEdit(pai);
        // In a Qt mask, 0 allows a digit without requiring one, so the mask accepts a partly typed
        // code and the check against the court's table has to catch it.
        editor->setInputMask("0.0.00.00.000;_");
        return editor;
    }
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override {
        const QString codigo = static_cast<QLineEdit*>(editor)->text();
        // The value must be in the model before CodigoDigitado() runs, since that method reads the
        // code back from the dataset's current row.
        modelo->setData(indice, semCodigo(codigo) ? QVariant() : QVariant(codigo));
        tela_.CodigoDigitado();
    }

private:
    TFrmRelacionarCATEC& tela_;
};

TFrmRelacionarCATEC::TFrmRelacionarCATEC(Connection& conexao, QWidget* parent)
    : TFrmRelacao(conexao, descricao(), "cdsCATEC", parent) {
    cds.setUpdateTable("TABCATEC");
    cds.setKeyFields({"CATEC"});
    cds.addCalculatedField("NDESDO_VRX", FieldType::String, 256);
    // Descriptions come from subElementos_, so rows calculated before that table is loaded would
    // have none.
    cds.setOnCalcFields([this](ClientDataSet& ds) {
        const QString codigo = ds.fieldByName("COD_VRX").asString();
        ds.fieldByName("NDESDO_VRX")
            .setValue(semCodigo(codigo)
                          ? QString()
                          : subElementos_.descricao(chave(ds.fieldByName("ELEMENTO").asString(), codigo)));
    });
    // 4 is the zero-based position of COD_VRX in descricao().colunas and must change if the
    // columns are reordered. The view does not take ownership of the delegate; the form does, as
    // its parent.
    grade->setItemDelegateForColumn(4, new EditorCodigo(*this));
    // Double click is left out of the edit triggers because it opens Localiza().
    grade->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);

    popGrade = new QMenu(this);
    popGrade->addAction("Limpara Categoria VRX", this, &TFrmRelacionarCATEC::LimparCategoria);
    grade->setContextMenuPolicy(Qt::CustomContextMenu);
    // The view reports the point in viewport coordinates, hence the mapping through the viewport
    // and not through the grid.
    connect(grade, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& ponto) { popGrade->popup(grade->viewport()->mapToGlobal(ponto)); });
    connect(grade, &QAbstractItemView::doubleClicked, this, &TFrmRelacionarCATEC::Localiza);
    connect(btnSalvar, &QPushButton::clicked, this, &TFrmRelacao::Salvar);
}

void TFrmRelacionarCATEC::FormShow() {
    // Loaded before abre(), because the calculated column looks descriptions up while the rows are
    // being read. The key fields must be in the order in which chave() joins its parts.
    subElementos_.carrega(kArquivoSubElementos, {"ELEMENTO", "SUB"});
    abre({kSql, {}});
}

// For element "30" and code "3.3.90.30.001" the key is "30001". A code too short to reach the last
// group gives the element alone.
QString TFrmRelacionarCATEC::chave(const QString& elemento, const QString& codigo) const {
    return elemento.trimmed() + codigo.mid(10, 3).trimmed();
}

// Only a warning: the unknown code stays in the row. Without the court's table nothing can be
// checked, so nothing is said.
void TFrmRelacionarCATEC::CodigoDigitado() {
    if (!subElementos_.carregada() || !cds.active() || cds.isEmpty()) return;
    const QString codigo = cds.fieldByName("COD_VRX").asString();
    if (!semCodigo(codigo) && !subElementos_.contem(chave(cds.fieldByName("ELEMENTO").asString(), codigo)))
        messages().information("Categorias Econômicas não encontrada na tabela do VRX-QZ!");
}

void TFrmRelacionarCATEC::LimparCategoria() {
    if (cds.active() && !cds.isEmpty()) poeNaLinha({{"COD_VRX", QVariant()}});
}

void TFrmRelacionarCATEC::Localiza() {
    if (!cds.active() || cds.isEmpty()) return;
    const QString catec = cds.fieldByName("CATEC").asString().trimmed();
    TFListaCATEC lista(this);
    lista.ELEMENTO = cds.fieldByName("ELEMENTO").asString().trimmed();
    lista.DESDOBRO = cds.fieldByName("DESDOBRO").asString().trimmed();
    lista.pNome->setText(" Relação de Categorias Econômicas");
    lista.lblStatus->setText(catec + " - ELEMENTO (" + lista.ELEMENTO + ")  " +
                             cds.fieldByName("NOME").asString().trimmed());
    if (MostraModalComFundo(lista) != mrOk || !lista.cds.active() || lista.cds.isEmpty()) return;
    // The first ten characters of the category, final dot included, are kept and the chosen
    // sub-element follows: a CATEC beginning "3.3.90.30." with SUB "001" gives "3.3.90.30.001",
    // the shape the mask and chave() expect.
    poeNaLinha({{"COD_VRX", catec.left(10) + lista.cds.fieldByName("SUB").asString().trimmed()}});
}

// After a save, both the court's table and the rows are read again, so the grid shows what the
// database now holds.
void TFrmRelacionarCATEC::aposGravar(Gravacao gravacao) {
    if (gravacao == Gravacao::Salva) FormShow();
}

// recNo() counts from 1 and linha from 0, hence the subtraction. For the same reason linha 0, the
// first row, takes the odd-row colour. Only the two court columns get banded colours.
CellStyle TFrmRelacionarCATEC::estilo(int linha, const QString& campo) {
    const bool atual = linha == cds.recNo() - 1;
    if (campo != "COD_VRX" && campo != "NDESDO_VRX") return {{}, {}, atual};
    return {linha % 2 == 0 ? kCoresCadastro.impar : kCoresCadastro.par, Qt::black, atual};
}

// Values are read by row number, so checking the whole grid does not move the current row. With
// the court's table missing, only a code without digits counts as invalid.
bool TFrmRelacionarCATEC::codigoInvalido(int linha) {
    const QString codigo = cds.valueAt(linha, cds.fieldByName("COD_VRX").index()).toString();
    const QString elemento = cds.valueAt(linha, cds.fieldByName("ELEMENTO").index()).toString();
    return semCodigo(codigo) || (subElementos_.carregada() && !subElementos_.contem(chave(elemento, codigo)));
}

}  // namespace vrx
