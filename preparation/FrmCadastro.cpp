/*
 * Builds a registry dialog from a DescricaoCadastro and runs its browse and edit cycle. Two row
 * sets share one connection: cdsLista feeds the grid, and registro_ holds the row shown in the
 * edits, loaded by a key taken from the list. Typed values stay in the edits until Ok checks them,
 * gravaEditores copies them into registro_ and salva applies them in a transaction and reopens the
 * list. The flag editando_ marks the edit state, which modoEdicao and modoConsulta switch. Derived
 * screens steer the cycle through the virtual hooks.
 */
#include "preparation/FrmCadastro.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/Botao.h"
#include "common/EsperaGravacao.h"
#include "common/FrmPesquisa.h"
#include "common/Fundo.h"
#include "common/dm.h"
#include "common/frmAppException.h"
#include "platform/Abort.h"
#include "platform/Connection.h"
#include "platform/DatabaseError.h"
#include "platform/DateEdit.h"
#include "platform/MessageService.h"

namespace vrx {

namespace {

// This month of the exercise, or of today when the year is unknown.
QDate mesDoExercicio(const QString& exercicio) {
    // Text that is no number gives 0 and so falls back to today. With "2010" in any March the
    // result is 2010-03-01.
    const int ano = exercicio.toInt();
    return ano > 0 ? QDate(ano, QDate::currentDate().month(), 1) : QDate::currentDate();
}

const char* const kErroAbrir = "Erro ao Abrir o Registro!";

}  // namespace

// The registro row set is kept by reference and closed by the destructor, so it must outlive the
// screen.
TFrmCadastro::TFrmCadastro(Tdm& dm, ClientDataSet& registro, DescricaoCadastro descricao, QWidget* parent)
    : QDialog(parent),
      conexao_(dm.Conexao),
      registro_(registro),
      descricao_(std::move(descricao)),
      mesDoExercicio_(mesDoExercicio(dm.AnoExercicio)),
      dsLista_(std::make_unique<DataSetModel>(&cdsLista)) {
    setWindowTitle(descricao_.legenda);
    cdsLista.setConnection(&conexao_);
    dsLista_->setColumns(descricao_.colunas);

    auto* layout = new QVBoxLayout(this);
    auto* titulo = new QLabel(descricao_.titulo, this);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    fonte.setPointSize(fonte.pointSize() + 3);
    titulo->setFont(fonte);
    layout->addWidget(titulo);

    barraSuperior_ = new QHBoxLayout;
    btnInserir = botao("&Inserir", "btnInserir", this, QStyle::SP_FileIcon);
    btnAlterar = botao("&Alterar", "btnAlterar", this, QStyle::SP_FileDialogDetailedView);
    btnExcluir = botao("&Excluir", "btnExcluir", this, QStyle::SP_TrashIcon);
    barraSuperior_->addWidget(btnInserir);
    barraSuperior_->addWidget(btnAlterar);
    barraSuperior_->addWidget(btnExcluir);
    barraSuperior_->addStretch();
    layout->addLayout(barraSuperior_);

    // Created before the pages because criaPaginaLista puts it into its own layout.
    gridLista = new DataGrid(*dsLista_, this);
    gridLista->setRowColors(kCoresCadastro.impar, kCoresCadastro.par, kCoresCadastro.destaque);
    gridLista->horizontalHeader()->setStretchLastSection(true);
    gridLista->horizontalHeader()->setSectionsClickable(true);
    // Without page names everything stands in one column and the search controls are never
    // created, so edBusca, btnPesquisar and lblRegistros stay null.
    if (descricao_.paginas.isEmpty()) {
        layout->addWidget(criaPaginaCadastro());
        if (!descricao_.tituloLista.isEmpty()) layout->addWidget(new QLabel(descricao_.tituloLista, this));
        layout->addWidget(gridLista, 1);
    } else {
        paginas = new QTabWidget(this);
        paginas->addTab(criaPaginaCadastro(), descricao_.paginas.value(0));
        paginas->addTab(criaPaginaLista(), descricao_.paginas.value(1));
        layout->addWidget(paginas, 1);
    }
    // The connections below use the buttons this call creates, so it has to come first.
    layout->addWidget(criaBarraInferior());

    connect(btnInserir, &QPushButton::clicked, this, &TFrmCadastro::Inserir);
    connect(btnAlterar, &QPushButton::clicked, this, &TFrmCadastro::Alterar);
    connect(btnExcluir, &QPushButton::clicked, this, &TFrmCadastro::Excluir);
    connect(btnOk, &QPushButton::clicked, this, &TFrmCadastro::Ok);
    connect(btnCancel, &QPushButton::clicked, this, &TFrmCadastro::Cancelar);
    connect(btnVoltar, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(btnPrimeiro, &QPushButton::clicked, this, &TFrmCadastro::Primeiro);
    connect(btnAnterior, &QPushButton::clicked, this, &TFrmCadastro::Anterior);
    connect(btnProximo, &QPushButton::clicked, this, &TFrmCadastro::Proximo);
    connect(btnUltimo, &QPushButton::clicked, this, &TFrmCadastro::Ultimo);
    connect(gridLista, &QAbstractItemView::doubleClicked, this, &TFrmCadastro::ListaDblClick);
    connect(gridLista->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmCadastro::OrdenaLista);
    // Keeps the count in step with each reload of the list, whoever caused it. The label is tested
    // because it exists only on the list page.
    connect(&cdsLista, &ClientDataSet::rowsReset, this, [this] {
        if (lblRegistros)
            lblRegistros->setText(".: " + QString::number(cdsLista.active() ? cdsLista.recordCount() : 0) +
                                  " Registros encontrados.");
    });
    resize(900, 620);
}

// Closing leaves the registry row set and the list closed.
TFrmCadastro::~TFrmCadastro() {
    registro_.close();
    cdsLista.close();
}

QWidget* TFrmCadastro::criaPaginaCadastro() {
    auto* pagina = new QWidget(this);
    areaCampos_ = new QVBoxLayout(pagina);
    if (!descricao_.titulosPaginas.isEmpty())
        areaCampos_->addWidget(new QLabel(descricao_.titulosPaginas.value(0), pagina));
    auto* formulario = new QFormLayout;
    QHBoxLayout* linhaAtual = nullptr;
    // A field with aoLado joins the row of the field before it and its own label is not used. The
    // first field opens a row in either case, as there is none to join.
    for (const CampoCadastro& campo : descricao_.campos) {
        if (!campo.aoLado || !linhaAtual) {
            linhaAtual = new QHBoxLayout;
            formulario->addRow(campo.rotulo, linhaAtual);
        }
        // Plain text edits get no stretch, so they keep the width their length asks for, while the
        // other kinds share the spare room.
        linhaAtual->addWidget(criaEditor(campo), campo.tipo == CampoCadastro::Tipo::Texto ? 0 : 1);
        linhas_.insert(campo.campo, linhaAtual);
    }
    areaCampos_->addLayout(formulario);
    if (!descricao_.notas.isEmpty()) {
        auto* nota = new QLabel(descricao_.notas.join('\n'), pagina);
        nota->setStyleSheet("color: red; font-weight: bold;");
        areaCampos_->addWidget(nota);
    }
    areaCampos_->addStretch();
    return pagina;
}

QWidget* TFrmCadastro::criaEditor(const CampoCadastro& campo) {
    QWidget* editor = nullptr;
    switch (campo.tipo) {
    case CampoCadastro::Tipo::Texto:
    case CampoCadastro::Tipo::Codigo: {
        auto* edit = new QLineEdit(this);
        if (campo.tamanho > 0) {
            edit->setMaxLength(campo.tamanho);
            // Room for four characters more than the limit: a field of 10 may grow to 14 average
            // characters.
            edit->setMaximumWidth(edit->fontMetrics().averageCharWidth() * (campo.tamanho + 4));
        }
        if (campo.tipo == CampoCadastro::Tipo::Codigo) {
            edit->setReadOnly(true);
            // Without focus, Enter and the arrows pass over the code when they move between edits.
            edit->setFocusPolicy(Qt::NoFocus);
        }
        editor = edit;
        break;
    }
    case CampoCadastro::Tipo::Data: {
        auto* edData = new DateEdit(this);
        // Only sets where the calendar opens; the date itself stays empty.
        edData->setReferenceDate(mesDoExercicio_);
        editor = edData;
        break;
    }
    case CampoCadastro::Tipo::Lista: {
        auto* lista = new QComboBox(this);
        lista->addItems(campo.textos);
        // Nothing chosen at first, which valorDoEditor reads as null instead of the first entry.
        lista->setCurrentIndex(-1);
        editor = lista;
        break;
    }
    }
    editor->setObjectName("ed" + campo.campo);
    // eventFilter recognises the screen's edits by this property and passes its value to
    // podeAvancar as the field name.
    editor->setProperty("DataField", campo.campo);
    editor->installEventFilter(this);
    editores_.insert(campo.campo, editor);
    return editor;
}

QWidget* TFrmCadastro::criaPaginaLista() {
    auto* pagina = new QWidget(this);
    auto* layout = new QVBoxLayout(pagina);
    layout->addWidget(new QLabel(descricao_.titulosPaginas.value(1), pagina));
    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(descricao_.rotuloBusca, pagina));
    edBusca = new QLineEdit(pagina);
    edBusca->setProperty("Tag", 99);
    busca->addWidget(edBusca, 1);
    // The button's position is the mode number passed to consultaLista, so the order of modosBusca
    // must match that function. The buttons share one parent, which makes Qt keep them exclusive.
    for (qsizetype i = 0; i < descricao_.modosBusca.size(); ++i) {
        auto* modo = new QRadioButton(descricao_.modosBusca[i], pagina);
        modo->setChecked(i == descricao_.modoInicial);
        busca->addWidget(modo);
        modosBusca << modo;
    }
    btnPesquisar = botao("Pesquisar", "btnPesquisar", pagina);
    busca->addWidget(btnPesquisar);
    layout->addLayout(busca);
    layout->addWidget(gridLista, 1);
    auto* rodape = new QHBoxLayout;
    lblRegistros = new QLabel(pagina);
    rodape->addWidget(lblRegistros);
    rodape->addStretch();
    rodape->addWidget(new QLabel("Clique no título da coluna para ordenar", pagina));
    layout->addLayout(rodape);
    connect(btnPesquisar, &QPushButton::clicked, this, &TFrmCadastro::Pesquisar);
    connect(edBusca, &QLineEdit::returnPressed, this, &TFrmCadastro::Pesquisar);
    return pagina;
}

QWidget* TFrmCadastro::criaBarraInferior() {
    auto* barra = new QWidget(this);
    auto* linha = new QHBoxLayout(barra);
    linha->setContentsMargins(0, 0, 0, 0);
    btnPrimeiro = botao({}, "btnPrimeiro", barra, QStyle::SP_MediaSkipBackward);
    btnAnterior = botao({}, "btnAnterior", barra, QStyle::SP_MediaSeekBackward);
    btnProximo = botao({}, "btnProximo", barra, QStyle::SP_MediaSeekForward);
    btnUltimo = botao({}, "btnUltimo", barra, QStyle::SP_MediaSkipForward);
    btnOk = botao("&Ok", "btnOk", barra, QStyle::SP_DialogOkButton);
    btnCancel = botao("&Cancelar", "btnCancel", barra, QStyle::SP_DialogCancelButton);
    btnVoltar = botao("&Voltar", "btnVoltar", barra, QStyle::SP_ArrowBack);
    for (QPushButton* b : {btnPrimeiro, btnAnterior, btnProximo, btnUltimo}) linha->addWidget(b);
    linha->addStretch();
    for (QPushButton* b : {btnOk, btnCancel, btnVoltar}) linha->addWidget(b);
    return barra;
}

void TFrmCadastro::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Each showing reads the whole list again. No registry row is loaded here; that waits for a
    // double click, a navigation button or Inserir.
    abreLista();
    modoConsulta();
}

// Esc and the title bar's close button: an edit in progress is dropped
// only when the user says so.
void TFrmCadastro::reject() {
    // QDialog brings both Esc and the window's close button here, so this one test covers them.
    if (editando_ && !ConfirmaDescarte()) return;
    done(mrCancel);
}

void TFrmCadastro::modoConsulta() {
    editando_ = false;
    Bloqueia(*this);
}

void TFrmCadastro::modoEdicao() {
    editando_ = true;
    Desbloqueia(*this);
}

// Needs at least one entry in campos. A screen whose first field cannot take the focus has to
// override this.
QWidget* TFrmCadastro::primeiroCampo() const { return editor(descricao_.campos.first().campo); }

// Guards the reads of registro_: with the set closed or empty there is no current row to take
// fields from.
bool TFrmCadastro::carregado() const { return registro_.active() && !registro_.isEmpty(); }

void TFrmCadastro::carrega(const QVariant& codigo) {
    // The set is closed first so that opening it runs the query again with the new key.
    registro_.close();
    registro_.setParam(descricao_.campoChave, codigo);
    registro_.open();
    mostraRegistro();
}

void TFrmCadastro::abreLista(int modo, const QString& texto) {
    // Called without arguments this uses mode -1, so it also drops the filter of an earlier
    // search.
    const CondicaoSql consulta = descricao_.consultaLista(modo, texto);
    cdsLista.close();
    cdsLista.setCommandText(consulta.texto);
    // Replaces all parameters at once, so none from the previous query stays behind.
    cdsLista.params() = consulta.parametros;
    cdsLista.open();
    gridLista->fitColumnsToContents();
}

void TFrmCadastro::Inserir() {
    modoEdicao();
    // Key 0 opens the set without rows, which leaves the appended row as the only one.
    carrega(0);
    registro_.append();
    // gravaEditores skips fields of type Codigo, so the key of a new row has to be set here.
    registro_.fieldByName(descricao_.campoChave).setValue(0);
    // carrega already emptied the edits; this second call shows the new row, including its key and
    // whatever values append gave it.
    mostraRegistro();
    if (paginas) paginas->setCurrentIndex(0);
    primeiroCampo()->setFocus();
}

void TFrmCadastro::Alterar() {
    if (!carregado()) return;
    modoEdicao();
    registro_.edit();
    if (paginas) paginas->setCurrentIndex(0);
    primeiroCampo()->setFocus();
}

void TFrmCadastro::Excluir() {
    // The order matters: podeExcluir may read the loaded row, so it is asked only once there is
    // one.
    if (!carregado() || !podeExcluir()) return;
    registro_.deleteRecord();
    // deleteRecord only marks the deletion and salva sends it. If that fails the screen goes to
    // the edit state, where Cancelar takes the pending deletion back through cancelUpdates.
    if (salva())
        modoConsulta();
    else
        modoEdicao();
    mostraRegistro();
}

bool TFrmCadastro::Ok() {
    // Before the mandatory fields: an invalid date is no empty one.
    if (!confereDatas()) return false;
    // The first empty field stops the save and takes the focus. Text of blanks only counts as
    // empty, since it is trimmed before the test. Every name in obrigatorios must occur in campos,
    // because the result of the search is used without a check.
    for (const ObrigatorioCadastro& o : descricao_.obrigatorios) {
        if (!valorDoEditor(*std::find_if(descricao_.campos.begin(), descricao_.campos.end(),
                                         [&](const CampoCadastro& c) { return c.campo == o.campo; }))
                 .toString()
                 .trimmed()
                 .isEmpty())
            continue;
        messages().error(o.mensagem, "Erro");
        editor(o.campo)->setFocus();
        return false;
    }
    if (!podeSalvar()) return false;
    // Copied only after all checks have passed, so a refusal up to here leaves the registry row
    // untouched.
    if (editando_ && carregado()) gravaEditores();
    if (!salva()) return false;
    mostraRegistro();
    modoConsulta();
    return true;
}

bool TFrmCadastro::confereDatas() {
    const auto recusa = [](QWidget* edit, const QString& mensagem) {
        messages().error(mensagem, "Erro");
        edit->setFocus();
        return false;
    };
    // valorDoEditor turns an invalid date into null, so without this check a mistyped date would
    // be stored as no date.
    for (const CampoCadastro& campo : descricao_.campos) {
        auto* edData = qobject_cast<DateEdit*>(editor(campo.campo));
        if (edData && !edData->isEmpty() && !edData->date().isValid()) return recusa(edData, "Data Inválida!");
    }
    // A period is compared only when both ends are filled, and equal days pass: 01/01/2010 to
    // 01/01/2010 is accepted, while an end on 31/12/2009 is refused. Both names must belong to
    // fields of type Data.
    for (const PeriodoCadastro& p : descricao_.periodos) {
        const QDate inicio = qobject_cast<DateEdit*>(editor(p.inicio))->date();
        const QDate fim = qobject_cast<DateEdit*>(editor(p.fim))->date();
        if (inicio.isValid() && fim.isValid() && fim < inicio) return recusa(editor(p.fim), p.mensagem);
    }
    return true;
}

void TFrmCadastro::gravaEditores() {
    // salva ends the row's edit with checkBrowseMode before it applies, so after a refused save
    // the row must be put back into edit before fields can be set.
    if (registro_.state() != DataSetState::Edit && registro_.state() != DataSetState::Insert) registro_.edit();
    for (const CampoCadastro& campo : descricao_.campos)
        if (campo.tipo != CampoCadastro::Tipo::Codigo)
            registro_.fieldByName(campo.campo).setValue(valorDoEditor(campo));
}

// Errors are only collected inside the try and reported after it, when the transaction scope has
// ended, so no message keeps the transaction open while the user reads it.
bool TFrmCadastro::salva() {
    QList<DatabaseError> recusas;
    QStringList erros;
    bool desistiu = false;
    registro_.setOnUpdateError([&](ClientDataSet&, const DatabaseError& e, UpdateKind) { recusas << e; });
    try {
        registro_.checkBrowseMode();
        // Declared before the transaction and therefore destroyed after it, so it is still in
        // force during commit or rollback.
        const EsperaGravacao espera(conexao_, this);
        TransactionScope transacao(conexao_, TransactionScope::Mode::Own);
        // Without pending changes applyUpdates is skipped and the empty transaction is committed.
        // One refused change makes the count 1 and rolls everything back.
        if (registro_.changeCount() > 0 && registro_.applyUpdates(-1) > 0) {
            transacao.rollback();
        } else {
            transacao.commit();
        }
    } catch (const Abort&) {
        desistiu = true;  // the user gave up waiting: the typed values stay for another try
    } catch (const DatabaseError& e) {
        recusas << e;
    } catch (const std::exception& e) {
        erros << QString::fromUtf8(e.what());
    }
    // The handler holds references to local variables of this call, so it must be removed before
    // returning.
    registro_.setOnUpdateError({});
    for (const DatabaseError& recusa : recusas) TrataErroBanco(recusa);
    for (const QString& erro : erros) TrataErroBanco(erro);
    if (desistiu || !recusas.isEmpty() || !erros.isEmpty()) return false;
    // Shows the saved state in the grid; the whole list comes back even if a search was active.
    abreLista();
    return true;
}

void TFrmCadastro::Cancelar() {
    if (registro_.active()) {
        // cancel drops the edit still open on the row, and cancelUpdates then drops changes
        // already posted but not applied, such as those left by a refused save.
        registro_.cancel();
        registro_.cancelUpdates();
    }
    mostraRegistro();
    modoConsulta();
}

void TFrmCadastro::Pesquisar() {
    int modo = 0;
    for (qsizetype i = 0; i < modosBusca.size(); ++i)
        if (modosBusca[i]->isChecked()) modo = int(i);
    // Only the search by code insists on a text; the other modes pass an empty one on to
    // consultaLista.
    if (modo == 0 && edBusca->text().trimmed().isEmpty()) {
        messages().information("Preencher o campo para realizar a pesquisa por código!");
        return;
    }
    abreLista(modo, edBusca->text());
}

void TFrmCadastro::ListaDblClick() {
    if (!cdsLista.active() || cdsLista.isEmpty()) return;
    // The grid's row supplies just the key; the edits are filled from a fresh read of the registry
    // row.
    carrega(cdsLista.fieldByName(descricao_.campoChave).value());
    if (paginas) paginas->setCurrentIndex(0);
}

// First and last reopen the whole list, so they mean its ends and not those of a search. Next and
// prior walk the list as it stands and open it only if it is closed.
void TFrmCadastro::Primeiro() { vaiPara(&ClientDataSet::first, true); }
void TFrmCadastro::Ultimo() { vaiPara(&ClientDataSet::last, true); }
void TFrmCadastro::Proximo() { vaiPara(&ClientDataSet::next, false); }
void TFrmCadastro::Anterior() { vaiPara(&ClientDataSet::prior, false); }

// Next and prior move from the row that is shown, whatever row the grid
// shows.
void TFrmCadastro::vaiPara(void (ClientDataSet::*passo)(), bool reabre) {
    // With keys 3, 5 and 9 in the list and 5 in the edits, Proximo locates 5, steps to 9 and loads
    // 9, even if the grid stood on 3. A failure at any step ends in the one message below.
    try {
        if (reabre || !cdsLista.active()) abreLista();
        if (!reabre && carregado())
            cdsLista.locate(descricao_.campoChave, registro_.fieldByName(descricao_.campoChave).value());
        (cdsLista.*passo)();
        if (!cdsLista.isEmpty()) carrega(cdsLista.fieldByName(descricao_.campoChave).value());
        modoConsulta();
    } catch (const std::exception&) {
        messages().error(kErroAbrir, "Erro");
    }
}

void TFrmCadastro::OrdenaLista(int coluna) {
    if (cdsLista.active() && !cdsLista.isEmpty()) OrdenaGrid(dsLista_.get(), coluna);
}

void TFrmCadastro::mostraRegistro() {
    const bool temLinha = carregado();
    // Without a row each edit receives null, which empties it.
    for (const CampoCadastro& campo : descricao_.campos)
        poeNoEditor(campo, temLinha ? registro_.fieldByName(campo.campo).value() : QVariant());
}

QVariant TFrmCadastro::valorDoEditor(const CampoCadastro& campo) const {
    QWidget* w = editor(campo.campo);
    // Empty edits, invalid dates and lists without a choice all become null, so the database never
    // gets an empty text from a blank text edit.
    if (auto* edData = qobject_cast<DateEdit*>(w))
        return edData->date().isValid() ? QVariant(edData->date()) : QVariant();
    if (auto* lista = qobject_cast<QComboBox*>(w)) {
        const int i = lista->currentIndex();
        return i < 0 ? QVariant() : QVariant(campo.valores.value(i));
    }
    const QString texto = qobject_cast<QLineEdit*>(w)->text();
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}

void TFrmCadastro::poeNoEditor(const CampoCadastro& campo, const QVariant& valor) {
    QWidget* w = editor(campo.campo);
    if (auto* edData = qobject_cast<DateEdit*>(w)) {
        edData->setDate(valor.toDate());
    } else if (auto* lista = qobject_cast<QComboBox*>(w)) {
        // The reverse of valorDoEditor: the position among valores picks the text. Trimming lets a
        // padded "1 " find "1", and a value not in the list gives -1, which shows no choice.
        lista->setCurrentIndex(int(campo.valores.indexOf(valor.toString().trimmed())));
    } else {
        qobject_cast<QLineEdit*>(w)->setText(valor.isNull() ? QString() : valor.toString());
    }
}

// Both places must change together: gravaEditores later copies the edits over the row, so a value
// set only in the row would be overwritten on Ok. Outside an edit only the display changes.
void TFrmCadastro::poeCampo(const QString& campo, const QVariant& valor) {
    if (registro_.state() == DataSetState::Edit || registro_.state() == DataSetState::Insert)
        registro_.fieldByName(campo).setValue(valor);
    for (const CampoCadastro& c : descricao_.campos)
        if (c.campo == campo) poeNoEditor(c, valor);
}

bool TFrmCadastro::podeAvancar(const QString&) { return true; }

bool TFrmCadastro::podeExcluir() { return true; }

bool TFrmCadastro::podeSalvar() { return true; }

// Enter and Down move to the next control, Up to the previous one; Delete
// in a date empties it.
bool TFrmCadastro::eventFilter(QObject* objeto, QEvent* event) {
    // Keys of widgets without a DataField go on to the normal handling.
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(objeto, event);
    auto* w = qobject_cast<QWidget*>(objeto);
    const QString campo = w ? w->property("DataField").toString() : QString();
    if (campo.isEmpty()) return QDialog::eventFilter(objeto, event);
    const int tecla = static_cast<QKeyEvent*>(event)->key();
    if (tecla == Qt::Key_Delete && qobject_cast<DateEdit*>(w)) {
        qobject_cast<DateEdit*>(w)->clear();
        return true;
    }
    const bool avanca = tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down;
    const bool volta = tecla == Qt::Key_Up;
    // For a combo only Enter moves on.
    if (qobject_cast<QComboBox*>(w) && tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
        return QDialog::eventFilter(objeto, event);  // the list keeps its arrows
    if (!avanca && !volta) return QDialog::eventFilter(objeto, event);
    // Up asks podeAvancar as well, so a refused field cannot be left backwards with it. The key is
    // consumed even on refusal; otherwise Enter could reach the dialog and press its default
    // button.
    if (podeAvancar(campo)) focusNextPrevChild(avanca);
    return true;
}

}  // namespace vrx
