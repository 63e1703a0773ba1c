#include "annexes/FrmPesquisaVinculo.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/Fundo.h"
#include "platform/MessageService.h"

namespace vrx {

namespace {

const char* const kSqlUsados =
    "SELECT V.*, G.VINGRUPONOME FROM VINCODIGO V INNER JOIN VINGRUPO G ON G.VINGRUPO = V.VINGRUPO"
    " WHERE EXISTS (SELECT 1 FROM RECDIS R WHERE R.VINGRUPO = V.VINGRUPO AND R.VINCODIGO = V.VINCODIGO)"
    " OR EXISTS (SELECT 1 FROM DESDIS D WHERE D.VINGRUPO = V.VINGRUPO AND D.VINCODIGO = V.VINCODIGO)"
    " OR EXISTS (SELECT 1 FROM DESCON C WHERE C.VINGRUPO = V.VINGRUPO AND C.VINCODIGO = V.VINCODIGO)"
    " ORDER BY V.VINGRUPO, V.VINCODIGO";
const char* const kSqlTodos =
    "SELECT V.*, G.VINGRUPONOME FROM VINCODIGO V LEFT JOIN VINGRUPO G ON G.VINGRUPO = V.VINGRUPO"
    " ORDER BY V.VINGRUPO, V.VINCODIGO";

}  // namespace

TFrmPesquisaVinculo::TFrmPesquisaVinculo(Connection& conexao, QWidget* parent) : QDialog(parent) {
    setObjectName("FrmPesquisaVinculo");
    setWindowTitle("Pesquisa de Vínculos");
    resize(520, 480);
    cdsLocVinculo.setConnection(&conexao);
    TreeView1 = new QTreeWidget;
    TreeView1->setObjectName("TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    TreeView1->installEventFilter(this);
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, &TFrmPesquisaVinculo::TreeView1Change);
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this] { done(mrOk); });
    CHECK = new QCheckBox("Só Vinculos com ficha ou conta");
    CHECK->setObjectName("CHECK");
    CHECK->setChecked(true);
    connect(CHECK, &QCheckBox::clicked, this, &TFrmPesquisaVinculo::MontaArvore);
    auto* botoes = new QDialogButtonBox;
    botoes->addButton("Ok", QDialogButtonBox::AcceptRole)->setObjectName("btnOk");
    botoes->addButton("Voltar", QDialogButtonBox::RejectRole)->setObjectName("btnVoltar");
    connect(botoes, &QDialogButtonBox::accepted, this, [this] { done(mrOk); });
    connect(botoes, &QDialogButtonBox::rejected, this, [this] { done(mrCancel); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TreeView1, 1);
    layout->addWidget(CHECK);
    layout->addWidget(botoes);
}

void TFrmPesquisaVinculo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    MontaArvore();
}

// A group that comes back after another opens a root of its own.
void TFrmPesquisaVinculo::MontaArvore() {
    cdsLocVinculo.close();
    cdsLocVinculo.setCommandText(CHECK->isChecked() ? kSqlUsados : kSqlTodos);
    cdsLocVinculo.open();
    const QSignalBlocker bloqueio(TreeView1);
    TreeView1->clear();
    QTreeWidgetItem* raiz = nullptr;
    QString grupoAnterior;
    const QFont negrito("Arial", -1, QFont::Bold);
    for (cdsLocVinculo.first(); !cdsLocVinculo.eof(); cdsLocVinculo.next()) {
        const QString grupo = cdsLocVinculo.fieldByName("VINGRUPO").asString();
        const QString textoGrupo = grupo + "   " + cdsLocVinculo.fieldByName("VINGRUPONOME").asString();
        if (!raiz || textoGrupo != grupoAnterior) {
            raiz = new QTreeWidgetItem(TreeView1, {textoGrupo});
            raiz->setBackground(0, QColor(0x33, 0x62, 0x73));
            raiz->setForeground(0, Qt::white);
            raiz->setFont(0, negrito);
            grupoAnterior = textoGrupo;
        }
        new QTreeWidgetItem(raiz, {grupo + " " + cdsLocVinculo.fieldByName("VINCODIGO").asString() + "   " +
                                   cdsLocVinculo.fieldByName("VINCODIGONOME").asString()});
    }
    TreeView1->expandAll();
    TreeView1->setFocus();
}

void TFrmPesquisaVinculo::TreeView1Change(QTreeWidgetItem* no) {
    if (!no) {
        messages().show({"Atenção", "Clique duas vezes sobre o grupo e escolha o vínculo!", MessageIcon::Information});
        TreeView1->setFocus();
        return;
    }
    if (!no->parent()) {
        if (no->childCount() > 0) TreeView1->setCurrentItem(no->child(0));
        return;
    }
    const QString texto = no->text(0);
    const QString grupo = texto.left(3).trimmed();
    const QString codigo = texto.mid(4, 3).trimmed();
    if (!grupo.isEmpty() && !codigo.isEmpty()) cdsLocVinculo.locate("VINGRUPO;VINCODIGO", {grupo, codigo});
}

bool TFrmPesquisaVinculo::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == TreeView1 && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            done(mrOk);
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

std::optional<VinculoEscolhido> PesquisaVinculo(Connection& conexao, QWidget* parent) {
    TFrmPesquisaVinculo pesquisa(conexao, parent);
    ClientDataSet& v = pesquisa.cdsLocVinculo;
    if (MostraModalComFundo(pesquisa) != mrOk || !v.active() || v.isEmpty()) return std::nullopt;
    return VinculoEscolhido{v.fieldByName("VINGRUPO").asString(), v.fieldByName("VINCODIGO").asString(),
                            v.fieldByName("VINGRUPONOME").asString(), v.fieldByName("VINCODIGONOME").asString()};
}

}  // namespace vrx
