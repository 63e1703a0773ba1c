/*
 * Relates revenue rows to court codes on one of two tabs, whose texts, SQL, keys and lookup come
 * from the AbaM9 record for aba_. FormShow fills the entity list, loads the court codes into
 * receitas_ and then the rows; on the budget tab it also completes the codes and saves at once.
 * Changes made by the buttons, the mark click and the lookup go through poeNaLinha, and aposGravar
 * reloads the rows. Colours and the validity check both rest on situacao, which compares a row's
 * digits with receitas_.
 */
#include "preparation/FM9.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>

#include "common/Botao.h"
#include "common/FrmPesquisaEmpresa.h"
#include "common/Fundo.h"
#include "platform/Connection.h"
#include "platform/MessageService.h"
#include "preparation/FLista.h"

namespace vrx {

namespace {

const QColor kAzulCeu(0xA6, 0xCA, 0xF0);
const QColor kVermelho(0xFF, 0x00, 0x00);

const char* const kArquivoReceitas = "VRXQZ_RECEITAORC_2015.XML";

// Draws the stored mark as a box: S is ticked, and anything else, null included, is not.
QString marca(const QVariant& valor) { return valor.toString().trimmed() == "S" ? "☑" : "☐"; }

// The court code as the screen keeps it: its first eight digits.
QString oitoDigitos(const QString& codigo) { return ApenasDigitos(codigo).left(8); }

QString campo(ClientDataSet& ds, const char* nome) { return ds.fieldByName(nome).asString().trimmed(); }

// One tab: its texts, its rows (%1 the entity condition on R, the revenue
// sheet) and the lookup that F2 opens on it.
struct AbaM9 {
    QString nome, rotulo, legenda, legendaFiltrada;
    QVector<DataSetColumn> colunas;
    QString sql;
    QString tabela;
    QStringList chave;
    QString lista, tituloLista;
    // The lookup's code edit and status line for the current row.
    std::function<QString(ClientDataSet&)> codigoInicial, status;
    bool codigoFixo;
};

// The court's codes are digits: a letter typed in the code is refused.
const DataSetColumn kColunaCodigo{.field = "COD_VRX", .title = "PLANO VRX [F2]", .editable = true, .accepts = "[0-9]*"};
const DataSetColumn kColunaFicha{.field = "FICHA", .title = "FICHA"};
const DataSetColumn kColunaNome{.field = "NOMRE", .title = "NOME RECEITA"};

// The %1 stands at the end of the WHERE, before ORDER BY, so the text put there must be empty or
// begin with AND.
const char* const kSqlOrcamentaria =
    "SELECT R.COD_VRX, R.FICHA, R.CODRE, T.NOMRE, R.BALCO_VRX, CAST(NULL AS INTEGER) AS EMPRESA, R.EXP_VRX"
    " FROM RECDIS R JOIN RECTAB T ON T.CODRE = R.CODRE"
    " WHERE R.EXTRA = 'N' AND R.CODRE NOT STARTING WITH '9510'%1 ORDER BY R.CODRE, R.FICHA";

// The reference shows 9 in place of the deduction code's first character.
const char* const kSqlDeducao =
    "SELECT D.COD_VRX, CAST('9' || SUBSTRING(D.CODRE FROM 2 FOR 11) AS VARCHAR(12)) AS CODRE, D.FICHA,"
    " D.CODRE_REF, T.CODRE_ORIGEM, T.NOMRE"
    " FROM RECORC_DEDUCOES D JOIN RECDIS R ON R.FICHA = D.FICHA JOIN RECTAB T ON T.CODRE = D.CODRE"
    " WHERE R.EXTRA = 'N' AND D.CODRE_REF STARTING WITH '9510' AND T.VALIDO = 'S'%1"
    " ORDER BY D.CODRE_REF, D.FICHA";

// Both records are built once, on the first call, and live until the program ends, so the returned
// reference stays valid.
const AbaM9& abaM9(TFM9::Aba aba) {
    static const AbaM9 orcamentaria{
        .nome = "tabOrcamentaria",
        .rotulo = "RECEITA ORÇAMENTÁRIA",
        .legenda = "Relacionamento da Receita Orçamentária",
        .legendaFiltrada = "Relacionamento da Receita Orçamentária",
        .colunas = {{.field = "EXP_VRX", .title = "VRX", .display = marca},
                    kColunaCodigo,
                    {.field = "CODRE", .title = "COD. RECEITA"},
                    kColunaFicha,
                    kColunaNome},
        .sql = kSqlOrcamentaria,
        .tabela = "RECDIS",
        .chave = {"FICHA"},
        .lista = "11",
        .tituloLista = "Código da Receita Orçamentária",
        // The court's codes are digits: a code stored with a dot after each
        // digit ("1.1.1.2.04.31") still opens the list on "1112".
        .codigoInicial = [](ClientDataSet& ds) { return ApenasDigitos(campo(ds, "CODRE")).left(4); },
        .status = [](ClientDataSet& ds) { return campo(ds, "CODRE") + " - " + campo(ds, "NOMRE"); },
        .codigoFixo = false};
    static const AbaM9 deducao{
        .nome = "tabDeducao",
        .rotulo = "RECEITA DE DEDUÇÃO",
        .legenda = "Relacionamento das Receitas de Dedução",
        .legendaFiltrada = "Relacionamento das Receitas de Deduções",
        .colunas = {kColunaCodigo, {.field = "CODRE", .title = "REFERÊNCIA"}, kColunaFicha, kColunaNome},
        .sql = kSqlDeducao,
        .tabela = "RECORC_DEDUCOES",
        .chave = {"FICHA", "CODRE_REF"},
        .lista = "15",
        .tituloLista = "Códigos das Receitas de Dedução",
        .codigoInicial = [](ClientDataSet&) { return QString("9"); },
        .status = [](ClientDataSet& ds) { return campo(ds, "CODRE_REF") + " - " + campo(ds, "NOMRE"); },
        .codigoFixo = true};
    return aba == TFM9::Aba::Orcamentaria ? orcamentaria : deducao;
}

DescricaoRelacao descricao(TFM9::Aba aba) {
    DescricaoRelacao d;
    d.legenda = "Relacionamento das Tabelas";
    d.dicas = {"Setas de Direção = Navegação", "F2 - para Relacionar com o VRX "};
    d.colunas = abaM9(aba).colunas;
    d.tamanho = {960, 600};
    d.campoCodigo = "COD_VRX";
    d.salva = "Informações Salvas Com Sucesso!";
    d.naoSalva = "Ocorreram Problemas: ";
    return d;
}

}  // namespace

// The base class is built before aba_ is set, so its arguments are worked out from the parameter
// aba.
TFM9::TFM9(Connection& conexao, Aba aba, QWidget* parent)
    : TFrmRelacao(conexao, descricao(aba), abaM9(aba).tabela == "RECDIS" ? "QRRECDIS" : "QRDEDUS", parent), aba_(aba) {
    const AbaM9& a = abaM9(aba);
    // The queries join several tables, so the one to update is named here. The key columns have to
    // be in the SELECT: FICHA alone for RECDIS, FICHA with CODRE_REF for the deductions.
    cds.setUpdateTable(a.tabela);
    cds.setKeyFields(a.chave);
    // A fresh attachment: the screen reads what the accounting system has
    // committed since the module started.
    conexao.close();

    auto* entidade = new QHBoxLayout;
    entidade->addWidget(new QLabel(" Selecione a Entidade ", this));
    cbEntidade = new QComboBox(this);
    cbEntidade->setMinimumWidth(320);
    entidade->addWidget(cbEntidade);
    btnFiltrar = botao("Filtrar", {}, this);
    entidade->addWidget(btnFiltrar);
    entidade->addStretch();
    corpo()->insertLayout(0, entidade);

    auto* pagina = new QWidget(this);
    auto* layoutPagina = new QVBoxLayout(pagina);
    // The deduction query has no EXP_VRX, so the mark buttons and the mark click belong to the
    // budget tab alone.
    if (aba == Aba::Orcamentaria) {
        auto* botoes = new QHBoxLayout;
        btnClassificacao = botao("Classificação Automática", {}, pagina);
        btnMarcar = botao("Marcar Todos", {}, pagina);
        btnDesmarcar = botao("Desmarcar Todos", {}, pagina);
        for (QPushButton* b : {btnClassificacao, btnMarcar, btnDesmarcar}) botoes->addWidget(b);
        lblCorrigidas = new QLabel("Algumas Receitas foram Corrigidas Automáticamente, Clique em \"Salvar\"", pagina);
        lblCorrigidas->setStyleSheet("color: red; font-weight: bold;");
        lblCorrigidas->hide();
        botoes->addWidget(lblCorrigidas);
        botoes->addStretch();
        layoutPagina->addLayout(botoes);
        connect(btnClassificacao, &QPushButton::clicked, this, &TFM9::ClassificacaoAutomatica);
        connect(btnMarcar, &QPushButton::clicked, this, [this] { MarcarTodos(true); });
        connect(btnDesmarcar, &QPushButton::clicked, this, [this] { MarcarTodos(false); });
        connect(grade, &QAbstractItemView::clicked, this, &TFM9::MarcaClick);
    }
    layoutPagina->addWidget(grade, 1);
    abas = new QTabWidget(this);
    abas->addTab(pagina, a.rotulo);
    abas->widget(0)->setObjectName(a.nome);
    corpo()->addWidget(abas, 1);

    // Both a move to another row and a fresh load can put a different code under the highlight.
    connect(&cds, &ClientDataSet::currentChanged, this, &TFM9::corDaLinhaAtual);
    connect(&cds, &ClientDataSet::rowsReset, this, &TFM9::corDaLinhaAtual);
    connect(btnSalvar, &QPushButton::clicked, this, &TFrmRelacao::Salvar);
    connect(btnFiltrar, &QPushButton::clicked, this, &TFM9::Filtrar);
}

void TFM9::FormShow() {
    const AbaM9& a = abaM9(aba_);
    setWindowTitle(a.legenda);
    preencheEntidades();
    // The codes come before the rows, so that the first colouring already has a list to compare
    // with.
    receitas_.carrega(kArquivoReceitas);
    carregaLinhas(0);
    if (aba_ != Aba::Orcamentaria) return;
    if (completaCodigos()) lblCorrigidas->show();
    // This also runs when only missing codes were filled in, a case in which the label stays
    // hidden.
    Salvar();
}

void TFM9::preencheEntidades() {
    ClientDataSet entidades;
    entidades.setConnection(&conexao());
    entidades.setCommandText("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA");
    entidades.open();
    PreencheEntidades(*cbEntidade, entidades);
}

// Entity 0 is the consolidated line: every entity's sheets.
void TFM9::carregaLinhas(int entidade) {
    CondicaoSql consulta;
    // The condition and its value go together: for entity 0 the %1 is replaced by nothing and no
    // parameter is bound.
    consulta.texto = QString(abaM9(aba_).sql).arg(entidade == 0 ? QString() : " AND R.EMPRESA = :EMPRESA");
    if (entidade != 0) consulta.parametros.insert("EMPRESA", entidade);
    abre(consulta);
}

bool TFM9::completaCodigos() {
    bool corrigiu = false;
    for (cds.first(); !cds.eof(); cds.next()) {
        const Field& codigo = cds.fieldByName("COD_VRX");
        if (codigo.isNull()) {
            // A null code is derived from the revenue code: "1.1.1.2.04.31" gives "11120431". This
            // does not count as a correction.
            poeNaLinha({{"COD_VRX", oitoDigitos(cds.fieldByName("CODRE").asString())}});
        } else if (codigo.asString().contains('.')) {
            // A dotted code keeps its own digits, up to the eighth. A blank code that is not null
            // fits neither branch and is left for ClassificacaoAutomatica.
            poeNaLinha({{"COD_VRX", oitoDigitos(codigo.asString())}});
            corrigiu = true;
        }
    }
    cds.first();
    return corrigiu;
}

// The reload follows the entity box as it stands at the save, not the entity last loaded.
void TFM9::aposGravar(Gravacao) { carregaLinhas(CodigoEntidadeEscolhida(*cbEntidade)); }

void TFM9::Filtrar() {
    if (cbEntidade->currentIndex() < 0) {
        messages().information("Selecione uma Entidade ...");
        return;
    }
    // Loading replaces the rows, so this comes before anything is reloaded; a refusal leaves
    // title, codes and rows as they were.
    if (!ConfirmaDescarte(cds)) return;
    const int entidade = CodigoEntidadeEscolhida(*cbEntidade);
    if (aba_ == Aba::Deducao) {
        setWindowTitle(abaM9(aba_).legendaFiltrada);
        receitas_.carrega(kArquivoReceitas);
        carregaLinhas(entidade);
        return;
    }
    // The newly loaded budget rows get the same completion and save as in FormShow; deductions are
    // only read again.
    carregaLinhas(entidade);
    completaCodigos();
    Salvar();
}

void TFM9::ClassificacaoAutomatica() {
    if (!receitas_.carregada() || !cds.active()) return;
    for (cds.first(); !cds.eof(); cds.next()) {
        // Only blank codes are classified; one already filled in stays, even if the court list
        // does not hold it.
        if (!cds.fieldByName("COD_VRX").asString().trimmed().isEmpty()) continue;
        // Ten characters are cut before the dots go: "1.1.1.2.04.31" becomes "1.1.1.2.04" and then
        // "111204", while a code without dots keeps up to ten digits.
        const QString prefixo = cds.fieldByName("CODRE").asString().left(10).remove('.');
        const QString codigo = receitas_.primeiroComecandoCom(prefixo);
        if (!codigo.isEmpty()) poeNaLinha({{"COD_VRX", codigo}});
    }
    cds.first();
}

void TFM9::MarcarTodos(bool marca) {
    if (!cds.active() || cds.isEmpty()) return;
    // This covers the rows loaded, so after filtering by an entity the other entities' sheets keep
    // their marks.
    for (cds.first(); !cds.eof(); cds.next()) poeNaLinha({{"EXP_VRX", marca ? "S" : "N"}});
    cds.first();
}

void TFM9::MarcaClick(const QModelIndex& celula) {
    if (!celula.isValid() || modelo().fieldAt(celula.column()) != "EXP_VRX" || cds.eof()) return;
    // The cell clicked only tells the column; the mark that toggles is that of the current row of
    // cds.
    poeNaLinha({{"EXP_VRX", cds.fieldByName("EXP_VRX").asString().trimmed() == "S" ? "N" : "S"}});
}

void TFM9::Localiza() {
    if (!cds.active() || cds.isEmpty()) return;
    const AbaM9& a = abaM9(aba_);
    TFLista lista(this);
    lista.LISTA = a.lista;
    lista.pNome->setText(a.tituloLista);
    lista.edtCodigo->setText(a.codigoInicial(cds));
    // The deduction lookup is held to codes starting with "9", so there the user can narrow it
    // only by description.
    lista.edtCodigo->setEnabled(!a.codigoFixo);
    lista.lblStatus->setText(a.status(cds));
    // Cancelling, a list that did not load or a search without rows leaves the current row as it
    // was.
    if (MostraModalComFundo(lista) != mrOk || !lista.cds.active() || lista.cds.isEmpty()) return;
    poeNaLinha({{"COD_VRX", lista.cds.fieldByName("CODIGO").asString().trimmed()}});
}

// The order of the tests matters. An empty code is Ausente even without a court list, while a
// filled one is then Desconhecido, so a list that could not be loaded does not turn filled codes
// invalid.
TFM9::Situacao TFM9::situacao(const QVariant& codigo) {
    const QString digitos = ApenasDigitos(codigo.toString());
    if (digitos.isEmpty()) return Situacao::Ausente;
    if (!receitas_.carregada()) return Situacao::Desconhecido;
    return receitas_.contem(digitos) ? Situacao::Encontrado : Situacao::Ausente;
}

CellStyle TFM9::estilo(int linha, const QString& nome) {
    // Only a code found in the list turns blue; other cells take the base class's style.
    if (nome == "COD_VRX" && situacaoNaLinha(linha) == Situacao::Encontrado) return {kAzulCeu, Qt::black};
    return TFrmRelacao::estilo(linha, nome);
}

bool TFM9::codigoInvalido(int linha) { return situacaoNaLinha(linha) == Situacao::Ausente; }

TFM9::Situacao TFM9::situacaoNaLinha(int linha) {
    return situacao(cds.valueAt(linha, cds.fieldByName("COD_VRX").index()));
}

// The selected row tells at a glance whether its code is the court's.
void TFM9::corDaLinhaAtual() {
    // Without rows or without a court list the usual highlight stays. Otherwise the row is blue
    // for a found code and red for the rest, blank codes included.
    QColor cor = kCoresCadastro.destaque;
    if (cds.active() && !cds.isEmpty() && receitas_.carregada())
        cor = situacao(cds.fieldByName("COD_VRX").value()) == Situacao::Encontrado ? kAzulCeu : kVermelho;
    QPalette p = grade->palette();
    p.setColor(QPalette::Highlight, cor);
    grade->setPalette(p);
}

}  // namespace vrx
