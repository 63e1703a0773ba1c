/*
 * Holds a query's rows in memory, lets their reference column be changed, and writes the changes
 * back together. Showing the dialog runs the derived screen's FormShow, which has to set the
 * exercise before it lists anything: until setAno runs, the year is 0 and no date passes valida.
 * Typing in the grid and "Alterar Todas" both end in a post, so the before-post handler guards
 * both. Salvar and Voltar then apply or drop what the data set holds.
 */
#include "preparation/frmAcertoReferencia.h"

#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

#include "common/Botao.h"
#include "common/FrmPesquisa.h"
#include "common/RecusasGravacao.h"
#include "platform/Connection.h"
#include "platform/DataErrors.h"
#include "platform/MessageService.h"
#include "preparation/ReferenciaEnvio.h"

namespace vrx {

namespace {

const QColor kReferenciaVazia(255, 128, 128);

const char* const kSalvas = "Informações Salvas Com Sucesso!";

QLabel* negrito(const QString& texto, QWidget* pai) {
    auto* rotulo = new QLabel(texto, pai);
    QFont fonte = rotulo->font();
    fonte.setBold(true);
    rotulo->setFont(fonte);
    return rotulo;
}

}  // namespace

// ---- rows ---------------------------------------------------------------------

AcertoReferencia::AcertoReferencia(Connection& conexao, Descricao descricao)
    : conexao_(conexao), descricao_(std::move(descricao)) {
    cds.setConnection(&conexao);
    cds.setUpdateTable(descricao_.tabela);
    cds.setKeyFields({descricao_.chave});
    // The handler captures this, so the object must stay at one address while cds is in use.
    cds.setBeforePost([this](ClientDataSet& ds) {
        Field& referencia = ds.fieldByName(descricao_.referencia);
        if (!valida(referencia.value())) throw DataSetError(descricao_.invalida);
        // Trimmed before the copy below, so the companion columns receive the trimmed text too. A
        // date has nothing to trim and keeps its type.
        if (referencia.type() != FieldType::Date) referencia.setValue(referencia.asString().trimmed());
        for (const QString& campo : std::as_const(descricao_.acompanham))
            ds.fieldByName(campo).setValue(referencia.value());
    });
}

// A date only has to fall in the exercise: with 2017 set, 15/03/2017 passes and 01/01/2018 does
// not. Other values, a null variant included, are judged as text by InicioDaReferencia.
bool AcertoReferencia::valida(const QVariant& Valor) const {
    if (Valor.typeId() == QMetaType::QDate) return Valor.toDate().isValid() && Valor.toDate().year() == ano_;
    return InicioDaReferencia(Valor.toString(), ano_).isValid();
}

void AcertoReferencia::Abre(const CondicaoSql& Consulta) {
    cds.close();
    cds.setCommandText(Consulta.texto);
    cds.params() = Consulta.parametros;
    cds.open();
}

// Each row goes through edit and post, so the before-post handler fills its companion columns as
// well. Valor is checked up front, before the first row changes.
bool AcertoReferencia::AlteraTodas(const QVariant& Valor) {
    if (!cds.active() || !valida(Valor)) return false;
    cds.checkBrowseMode();
    const Bookmark marca = cds.bookmark();
    // Marked first: a list sorted by the reference reorders as it changes.
    std::vector<Bookmark> linhas;
    for (cds.first(); !cds.eof(); cds.next()) linhas.push_back(cds.bookmark());
    for (const Bookmark linha : linhas) {
        cds.gotoBookmark(linha);
        cds.edit();
        cds.fieldByName(descricao_.referencia).setValue(Valor);
        cds.post();
    }
    if (cds.bookmarkValid(marca)) cds.gotoBookmark(marca);
    return true;
}

// Posts a row still being typed first, so that changeCount includes it. That post can throw
// DataSetError for a refused reference, which the caller has to catch.
QStringList AcertoReferencia::Salva() {
    cds.checkBrowseMode();
    if (!cds.active() || cds.changeCount() == 0) return {};
    // All or none, in the shared transaction when one is open (the apply
    // starts and commits its own otherwise).
    return RecusasAoGravar(cds, descricao_.chave, [this] { cds.applyUpdatesAllOrNothing(); });
}

void AcertoReferencia::Descarta() {
    if (cds.active()) {
        cds.cancel();
        cds.cancelUpdates();
    }
    cds.close();
}

// ---- screen -------------------------------------------------------------------

TfrmAcertoReferencia::TfrmAcertoReferencia(Connection& conexao, AcertoReferencia::Descricao descricao,
                                           const Textos& textos, QWidget* parent)
    : QDialog(parent), acerto_(conexao, std::move(descricao)), modelo_(std::make_unique<DataSetModel>(&acerto_.cds)) {
    // The model points at acerto_.cds, so acerto_ must stay declared before modelo_: members are
    // built in declaration order and destroyed in reverse.
    setWindowTitle(textos.legenda);
    resize(960, 600);
    modelo_->setColumns(textos.colunas);
    connect(modelo_.get(), &DataSetModel::editFailed, this,
            [](const QString& mensagem) { messages().warning(mensagem); });

    auto* layout = new QVBoxLayout(this);
    auto* titulo = negrito(textos.titulo, this);
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(titulo);
    areaFiltros_ = new QVBoxLayout;
    layout->addLayout(areaFiltros_);

    grade = new DataGrid(*modelo_, this);
    grade->setObjectName("grade");
    grade->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    grade->horizontalHeader()->setStretchLastSection(true);
    grade->setWordWrap(false);
    pintaReferenciasVazias();
    layout->addWidget(grade, 1);

    barraReferencia_ = new QHBoxLayout;
    barraReferencia_->addWidget(negrito("Selecione a Referência que Deseja Importar no KESTRO", this));
    auto* nota = new QLabel(textos.nota.join('\n'), this);
    nota->setStyleSheet("color: red;");
    btnAlterarTodas = botao("Alterar Todas", "btnAlterarTodas", this);
    barraReferencia_->addWidget(nota, 1);
    barraReferencia_->addWidget(btnAlterarTodas);
    layout->addLayout(barraReferencia_);

    btnSalvar = botao("&Salvar", "btnSalvar", this);
    btnVoltar = botao("&Voltar", "btnVoltar", this);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnVoltar);
    layout->addLayout(botoes);

    connect(btnAlterarTodas, &QPushButton::clicked, this, &TfrmAcertoReferencia::AlterarTodas);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmAcertoReferencia::Salvar);
    connect(btnVoltar, &QPushButton::clicked, this, &TfrmAcertoReferencia::Voltar);
}

TfrmAcertoReferencia::~TfrmAcertoReferencia() = default;

void TfrmAcertoReferencia::lista(const CondicaoSql& consulta) {
    if (!ConfirmaDescarte(acerto_.cds)) return;
    acerto_.Abre(consulta);
    grade->fitColumnsToContents();
}

QGroupBox* TfrmAcertoReferencia::caixa(const QString& titulo, QWidget* conteudo) {
    auto* grupo = new QGroupBox(titulo, this);
    auto* layout = new QHBoxLayout(grupo);
    layout->addWidget(conteudo);
    return grupo;
}

// Position 0 holds the caption, so the editor lands between it and the red note, which moves from
// 1 to 2.
void TfrmAcertoReferencia::poeEditorReferencia(QWidget* editor) { barraReferencia_->insertWidget(1, editor); }

void TfrmAcertoReferencia::pintaReferenciasVazias() {
    grade->setRowColors(kCoresCadastro.impar, kCoresCadastro.par, kCoresCadastro.destaque);
    ClientDataSet& ds = acerto_.cds;
    const QString referencia = acerto_.descricao().referencia;
    // Reads the painted row by its number, not through the current record. The style carries its
    // own background, so the stripe is chosen here as well: row 0 takes impar, row 1 par. A null
    // or blank reference then overrides it.
    modelo_->setCellStyle([&ds, referencia](int linha, const QString& campo) {
        CellStyle estilo{linha % 2 == 0 ? kCoresCadastro.impar : kCoresCadastro.par, Qt::black};
        if (campo == referencia) {
            const QVariant valor = ds.valueAt(linha, ds.fieldByName(campo).index());
            if (valor.isNull() || valor.toString().trimmed().isEmpty()) estilo.background = kReferenciaVazia;
        }
        return estilo;
    });
}

void TfrmAcertoReferencia::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // FormShow is pure virtual and uses the derived screen's widgets, so it cannot run from this
    // class's constructor, where the derived part does not exist yet.
    FormShow();
}

void TfrmAcertoReferencia::AlterarTodas() {
    const QVariant valor = referenciaEscolhida();
    if (!acerto_.valida(valor)) {
        messages().warning(acerto_.descricao().invalida);
        editorReferencia()->setFocus();
        return;
    }
    acerto_.AlteraTodas(valor);
}

bool TfrmAcertoReferencia::Salvar() {
    QStringList recusas;
    try {
        recusas = acerto_.Salva();
    } catch (const DataSetError& erro) {
        // The row being typed holds no month of the exercise.
        messages().warning(erro.message());
        grade->setFocus();
        return false;
    } catch (const std::exception& erro) {
        // Any other failure becomes a line of the same report as the refused rows.
        recusas << QString::fromUtf8(erro.what());
    }
    if (!recusas.isEmpty()) {
        messages().error(RelatoDasRecusas(recusas), "Atenção");
        return false;
    }
    messages().information(kSalvas, "Atenção");
    return true;
}

void TfrmAcertoReferencia::Voltar() {
    if (!ConfirmaDescarte(acerto_.cds)) return;
    acerto_.Descarta();
    done(QDialog::Rejected);
}

// Escape and the window's close button arrive here, so they ask the same question as the button.
// Voltar has to end with done: calling reject there would recurse without end.
void TfrmAcertoReferencia::reject() { Voltar(); }

}  // namespace vrx
