/*
 * Builds the title, search row and status line around the inherited grid and turns the two edits
 * into a row filter. Pesquisa installs a filter that passes both texts to passaFiltro, which the
 * derived class supplies. It does nothing while carregada_ is false, so a derived class has to
 * load its list and set that flag first.
 */
#include "preparation/FListaTribunal.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Botao.h"

namespace vrx {

namespace {

// Hands the new edits and button back through the reference arguments; the returned row widget is
// their parent.
QWidget* criaLinhaDePesquisa(TFListaTribunal& tela, QLineEdit*& codigo, QLineEdit*& descricao, QPushButton*& pesquisa) {
    auto* linha = new QWidget(&tela);
    auto* campos = new QHBoxLayout(linha);
    campos->setContentsMargins(0, 0, 0, 0);
    codigo = new QLineEdit(linha);
    codigo->setObjectName("edtCodigo");
    descricao = new QLineEdit(linha);
    descricao->setObjectName("edtDescricao");
    pesquisa = botao("Pesquisa", "btnPesquisa", linha);
    campos->addWidget(new QLabel("Código:", linha));
    campos->addWidget(codigo);
    campos->addWidget(new QLabel("Descrição:", linha));
    campos->addWidget(descricao, 1);
    campos->addWidget(pesquisa);
    return linha;
}

}  // namespace

TFListaTribunal::TFListaTribunal(DescricaoPesquisa descricao, QWidget* parent)
    : TFrmPesquisa(std::move(descricao), "cdsLista", parent) {
    // The cast is unchecked: the base class must already have installed a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    pNome = new QLabel(this);
    pNome->setFrameShape(QFrame::StyledPanel);
    pNome->setAlignment(Qt::AlignCenter);
    QFont fonte = pNome->font();
    fonte.setBold(true);
    pNome->setFont(fonte);
    layout->insertWidget(0, pNome);
    layout->insertWidget(1, criaLinhaDePesquisa(*this, edtCodigo, edtDescricao, btnPesquisa));
    lblStatus = new QLabel(this);
    lblStatus->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(lblStatus);

    // Enter in an edit searches rather than closing the dialog.
    btnOk->setDefault(false);
    // Auto-default goes off as well, since a dialog may otherwise make the button its default
    // again.
    btnOk->setAutoDefault(false);
    edtCodigo->installEventFilter(this);
    edtDescricao->installEventFilter(this);
    connect(btnPesquisa, &QPushButton::clicked, this, &TFListaTribunal::Pesquisa);
    // Only the code searches at each change; the description waits for Enter or the button.
    connect(edtCodigo, &QLineEdit::textChanged, this, &TFListaTribunal::Pesquisa);
}

void TFListaTribunal::Pesquisa() {
    if (!carregada_) return;
    const QString codigo = edtCodigo->text().trimmed();
    const QString descricao = edtDescricao->text().trimmed();
    cds.setFiltered(false);
    // The texts are captured by value, so the filter stays valid after this function returns.
    cds.setFilter([this, codigo, descricao](ClientDataSet& ds) { return passaFiltro(ds, codigo, descricao); });
    cds.setFiltered(true);
    cds.first();
    grade->resizeColumnToContents(0);
}

bool TFListaTribunal::eventFilter(QObject* objeto, QEvent* event) {
    if ((objeto == edtCodigo || objeto == edtDescricao) && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            Pesquisa();
            // Returning true stops the key here, so neither the edit nor the dialog acts on it.
            return true;
        }
        if (tecla == Qt::Key_Down) {
            grade->setFocus();
            return true;
        }
    }
    return TFrmPesquisa::eventFilter(objeto, event);
}

}  // namespace vrx
