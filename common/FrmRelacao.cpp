/*
 * Shows an accounting table in an editable grid and writes the changed rows back together.
 * Subclasses load rows with abre, may fill the current one with poeNaLinha, and supply the lookup,
 * the colours and the validity test through virtual methods. Edits stay pending in cds until grava
 * applies them in a transaction; Salvar adds the messages and the follow-up step. Leaving by the
 * button, Esc or the window's close goes through Voltar, which asks before dropping pending work.
 */
#include "common/FrmRelacao.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Botao.h"
#include "common/Fundo.h"
#include "common/RecusasGravacao.h"
#include "common/TravasEntidade.h"
#include "common/frmAppException.h"
#include "platform/Connection.h"
#include "platform/MessageService.h"

namespace vrx {

namespace {

const QColor kVermelhoClaro(0xFF, 0x80, 0x80);

}  // namespace

TFrmRelacao::TFrmRelacao(Connection& conexao, DescricaoRelacao descricao, const QString& nomeDados, QWidget* parent)
    : QDialog(parent),
      cds(nomeDados),
      conexao_(conexao),
      descricao_(std::move(descricao)),
      ds_(std::make_unique<DataSetModel>(&cds)) {
    setWindowTitle(descricao_.legenda);
    cds.setConnection(&conexao);
    ds_->setColumns(descricao_.colunas);

    auto* layout = new QVBoxLayout(this);
    topo_ = new QHBoxLayout;
    for (const QString& dica : descricao_.dicas) topo_->addWidget(new QLabel(dica, this));
    topo_->addStretch();
    btnSalvar = botao(descricao_.salvar, "btnSalvar", this);
    btnVoltar = botao(descricao_.voltar, "btnVoltar", this);
    topo_->addWidget(btnSalvar);
    topo_->addWidget(btnVoltar);
    layout->addLayout(topo_);

    pNome = new QLabel(descricao_.titulo, this);
    pNome->setFrameShape(QFrame::StyledPanel);
    QFont fonte = pNome->font();
    fonte.setBold(true);
    fonte.setPointSize(fonte.pointSize() + 2);
    pNome->setFont(fonte);
    layout->addWidget(pNome);

    corpo_ = new QVBoxLayout;
    grade = new DataGrid(*ds_, this);
    grade->setRowColors(kCoresCadastro.impar, kCoresCadastro.par, kCoresCadastro.destaque);
    // The model asks for the style through this object each time, so the subclass's estilo and
    // codigoInvalido are reached although the constructor itself could not call them.
    ds_->setCellStyle([this](int linha, const QString& campo) { return estiloDaCelula(linha, campo); });
    // Typing, or clicking a cell already selected, starts an edit. F2, Qt's usual edit key, never
    // gets that far: eventFilter takes it for Localiza.
    grade->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                           QAbstractItemView::SelectedClicked);
    grade->horizontalHeader()->setStretchLastSection(true);
    grade->installEventFilter(this);
    corpo_->addWidget(grade, 1);
    layout->addLayout(corpo_, 1);
    resize(descricao_.tamanho);

    connect(btnVoltar, &QPushButton::clicked, this, &TFrmRelacao::Voltar);
    connect(ds_.get(), &DataSetModel::editFailed, this, [](const QString& erro) { TrataErroBanco(erro); });
}

TFrmRelacao::~TFrmRelacao() {
    // The screen built on this one is gone by now: its slots must not hear
    // the close.
    cds.blockSignals(true);
    cds.close();
}

void TFrmRelacao::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The caller may give the title after construction; none, no panel.
    pNome->setVisible(!pNome->text().isEmpty());
    FormShow();
}

bool TFrmRelacao::eventFilter(QObject* objeto, QEvent* event) {
    if (objeto == grade && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        Localiza();
        return true;
    }
    return QDialog::eventFilter(objeto, event);
}

// Closes cds without asking about pending changes, so a caller that may have some must deal with
// them first.
void TFrmRelacao::abre(const CondicaoSql& consulta) {
    cds.close();
    cds.setCommandText(consulta.texto);
    cds.params() = consulta.parametros;
    cds.open();
    grade->fitColumnsToContents();
}

Gravacao TFrmRelacao::grava(const QSet<int>& empresas) {
    // Posting comes before the count; otherwise a cell still being edited would be missed and the
    // save could end as NadaPendente.
    cds.checkBrowseMode();
    if (cds.changeCount() == 0) return Gravacao::NadaPendente;
    // Opened before the lock dates are lifted and the rows applied, so that both belong to it.
    // Only a run without refusals reaches commit.
    TransactionScope transacao(conexao_, TransactionScope::Mode::Own);
    const QStringList recusas = RecusasAoGravar(
        cds, {}, [&] { GravaSemTravas(conexao_, empresas, [this] { return cds.applyUpdatesAllOrNothing(); }); });
    if (recusas.isEmpty()) {
        transacao.commit();
        return Gravacao::Salva;
    }
    messages().error(RelatoDasRecusas(recusas), "Atenção");
    return Gravacao::Recusada;
}

void TFrmRelacao::Salvar() {
    try {
        // Called without entities, so no lock dates are named for lifting; a screen that needs
        // that calls grava itself.
        const Gravacao gravacao = grava();
        // grava has already listed the refusals, so nothing more is said and aposGravar is not
        // run. With nothing pending, aposGravar runs without a message.
        if (gravacao == Gravacao::Recusada) return;
        if (gravacao == Gravacao::Salva) messages().information(descricao_.salva);
        aposGravar(gravacao);
    } catch (const std::exception& e) {
        messages().error(descricao_.naoSalva + QString::fromUtf8(e.what()));
    }
}

CellStyle TFrmRelacao::estiloDaCelula(int linha, const QString& campo) {
    // The subclass's colours come first and the red is laid over them, so an invalid code stands
    // out whatever estilo returns. The black text replaces any foreground chosen there.
    CellStyle celula = estilo(linha, campo);
    if (campo == descricao_.campoCodigo && codigoInvalido(linha)) {
        celula.background = kVermelhoClaro;
        celula.foreground = Qt::black;
    }
    return celula;
}

CellStyle TFrmRelacao::estilo(int linha, const QString&) {
    // linha counts from 0, so rows 0 and 2 are the first and third on screen and take the odd
    // colour.
    return {linha % 2 == 0 ? kCoresCadastro.impar : kCoresCadastro.par, Qt::black};
}

void TFrmRelacao::poeNaLinha(const QVariantMap& valores) {
    // The values reach only the dataset here; they go to the database with the next grava. Each
    // key of valores must name a field of cds.
    cds.edit();
    for (auto i = valores.begin(); i != valores.end(); ++i) cds.fieldByName(i.key()).setValue(i.value());
    cds.post();
}

void TFrmRelacao::Voltar() {
    // A refusal leaves the screen open with every change still pending.
    if (!ConfirmaDescarte(cds)) return;
    if (cds.active()) {
        // The open edit is cancelled first, then the changes already posted; a dataset that was
        // never opened has neither.
        cds.cancel();
        cds.cancelUpdates();
    }
    done(mrCancel);
}

// Esc and the window's close button arrive here, and so get the same question as btnVoltar.
void TFrmRelacao::reject() { Voltar(); }

}  // namespace vrx
