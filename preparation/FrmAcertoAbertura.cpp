/*
 * Lays out a dialog with a heading, an analysis button, a free body and a footer, and offers
 * helpers that make grids and notes for that body. The analysis and correction buttons lead to
 * Analisar and ExecutarCorrecao, and btnVoltar rejects the dialog. The constructor closes the
 * connection, and each show closes and reopens qrCliente, so the client data is read anew.
 */
#include "preparation/FrmAcertoAbertura.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "common/Botao.h"
#include "common/dm.h"
#include "platform/DataGrid.h"

namespace vrx {

TFrmAcertoAbertura::TFrmAcertoAbertura(Tdm& dm, const QString& legenda, const QString& titulo, const QString& analisar,
                                       QWidget* parent)
    : QDialog(parent), dm_(dm) {
    dm_.Conexao.close();
    setWindowTitle(legenda);
    auto* layout = new QVBoxLayout(this);
    auto* cabecalho = new QLabel(titulo, this);
    QFont fonte = cabecalho->font();
    fonte.setBold(true);
    fonte.setPointSize(fonte.pointSize() + 3);
    cabecalho->setFont(fonte);
    layout->addWidget(cabecalho);

    auto* topo = new QHBoxLayout;
    btnAnalisar = botao(analisar, "btnAnalisar", this, QStyle::SP_FileDialogContentsView);
    topo->addWidget(btnAnalisar);
    topo->addStretch();
    layout->addLayout(topo);

    // Left empty here; its stretch of 1 gives it the spare height between the two button rows.
    corpo_ = new QVBoxLayout;
    layout->addLayout(corpo_, 1);

    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    btnExecutar = botao("&Executar Correção", "btnExecutar", this, QStyle::SP_DialogApplyButton);
    btnVoltar = botao("&Voltar", "btnVoltar", this, QStyle::SP_ArrowBack);
    rodape->addWidget(btnExecutar);
    rodape->addWidget(btnVoltar);
    layout->addLayout(rodape);

    connect(btnAnalisar, &QPushButton::clicked, this, [this] { Analisar(); });
    connect(btnExecutar, &QPushButton::clicked, this, [this] { ExecutarCorrecao(); });
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
    resize(820, 520);
}

void TFrmAcertoAbertura::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    dm_.qrCliente.close();
    dm_.qrCliente.open();
}

DataGrid* TFrmAcertoAbertura::grade(ClientDataSet& dados, const QVector<DataSetColumn>& colunas, QWidget* pai) {
    // The grid works on this model, so modelos_ keeps it alive. Each model sits behind its own
    // pointer, so its address holds when the vector grows. The model refers to dados by address,
    // so dados must outlive it.
    modelos_.push_back(std::make_unique<DataSetModel>(&dados));
    modelos_.back()->setColumns(colunas);
    auto* g = new DataGrid(*modelos_.back(), pai);
    g->setRowColors(QColor(239, 239, 230), QColor(247, 247, 239), QColor(247, 222, 156));
    g->horizontalHeader()->setStretchLastSection(true);
    connect(&dados, &ClientDataSet::rowsReset, g, &QTableView::resizeColumnsToContents);
    // Empty until the analysis: the headings alone set the widths.
    g->resizeColumnsToContents();
    return g;
}

QLabel* TFrmAcertoAbertura::nota(const QString& texto, QWidget* pai) {
    // The carriage returns in the text become line feeds, at which the label breaks its lines; a
    // copy is changed because replace works in place.
    auto* l = new QLabel(QString(texto).replace('\r', '\n'), pai);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setStyleSheet("color: #800000; font-weight: bold;");
    return l;
}

}  // namespace vrx
