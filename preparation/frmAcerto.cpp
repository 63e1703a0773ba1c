/*
 * Sets the date DT_INSERIR of the budget records under one code to the first day of a chosen
 * month. Four boxes, one per entry of kItensAcerto, share the same code: the entry supplies the
 * table, key, texts and lookup query, and the box index ties it to its widgets in caixas. The year
 * is read when the dialog is shown and checked against the reference on execution. Consultar can
 * fill in the code, and Executar checks the inputs, then hands them to AcertaInsercao, which does
 * the database work in one transaction.
 */
#include "preparation/frmAcerto.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/Botao.h"
#include "common/Fundo.h"
#include "common/dm.h"
#include "platform/Error.h"
#include "platform/MessageService.h"
#include "preparation/ReferenciaEnvio.h"
#include "preparation/UnidadesOrcamentarias.h"
#include "preparation/frmCosulta.h"

namespace vrx {

// Lookup columns are qualified: the joined tables share their names.
const ItemAcerto kItensAcerto[4] = {
    {.caixa = " Acerto de Cadastro de Programas (Orçamento)  - [TABPROGRAMA]",
     .rotulo = "Informe o Programa:",
     .tabela = "TABPROGRAMA",
     .chave = "PROGRAMA",
     .filtro = "SELECT DISTINCT A.PROGRAMA, A.NOME, B.OBJETIVOS, A.DT_INSERIR  FROM TABPROGRAMA A "
               " LEFT JOIN PPATABPROGRAMAS B ON B.PROGRAMA = A.PROGRAMA ",
     .campo = " where UPPER(A.PROGRAMA) LIKE ",
     .coluna = "PROGRAMA",
     .digite = "Digite um Programa Antes de Executar ...",
     .naoEncontrado = "Programa Não Encontrada, Verifique a Existencia dessa Conta"},
    {.caixa = " Acerto de Cadastro de Ação (Orçamento) - [TABPROJATIV]",
     .rotulo = "Informe a Ação:",
     .tabela = "TABPROJATIV",
     .chave = "PROJATIV",
     .filtro = "SELECT DISTINCT TABPROJATIV.PROJATIV, TABPROJATIV.NOME, TABPROJATIV.DT_INSERIR FROM TABPROJATIV ",
     .campo = " where UPPER(TABPROJATIV.PROJATIV) LIKE ",
     .coluna = "PROJATIV",
     .digite = "Digite uma Ação Antes de Executar ...",
     .naoEncontrado = "Ação Não Encontrada, Verifique a Existencia dessa Conta"},
    {.caixa = " Acerto de Cadastro de Unidades Orçamentárias (Orçamento) - [TABUNIDADE]",
     .rotulo = "Informe a Unidade:",
     .tabela = "TABUNIDADE",
     .chave = "CODLO",
     .filtro = "SELECT DISTINCT TABUNIDADE.CODLO AS CODLO, TABUNIDADE.NOME, TABUNIDADE.DT_INSERIR FROM TABUNIDADE"
               " LEFT JOIN DESORC ON DESORC.CODLO = TABUNIDADE.CODLO",
     .campo = " where UPPER(TABUNIDADE.CODLO) LIKE ",
     .coluna = "CODLO",
     .digite = "Digite uma Unidade Antes de Executar ...",
     .naoEncontrado = "Unidade Não Encontrada, Verifique a Existencia dessa Unidade"},
    {.caixa = " Acerto de Dotação (Orçamento)",
     .rotulo = "Informe a Ficha:",
     .tabela = "DESDIS",
     .chave = "FICHA",
     .legendaConsulta = "Consulta - CATEC",
     .filtro = "SELECT DISTINCT DESDIS.FICHA, DESDIS.CATEC, DESDIS.DT_INSERIR FROM DESDIS where  (DESDIS.EXTRA = 'N') ",
     .campo = " AND UPPER(DESDIS.CATEC) LIKE ",
     .coluna = "FICHA",
     .digite = "Digite uma Ficha Antes de Executar ...",
     .naoEncontrado = "Ficha Não Encontrada, Verifique a Existencia dessa Ficha"},
};

namespace {

const char* const kTitulo = "ATENÇÃO";
const char* const kSemReferencia = "Selecione um Referência Antes de Executar ...";
const char* const kEfetuado = "Operação Efetuada Com Sucesso!";
const char* const kErros = "Ocorreram Alguns Erros, Operação Cancelada";

// The code compared as text, so that any code typed finds its item or
// nothing, whatever the key column's type.
QString condicaoDoCodigo(const ItemAcerto& item, const QString& codigo) {
    // The parameter is as wide as the code itself, because a code longer than a fixed width would
    // fail in the cast; the minimum of 1 avoids VARCHAR(0), which is not valid. Ficha "15" gives
    // WHERE CAST(FICHA AS VARCHAR(40)) = CAST(:CODIGO AS VARCHAR(2)).
    return QString(" WHERE CAST(%1 AS VARCHAR(40)) = CAST(:CODIGO AS VARCHAR(%2))")
        .arg(item.chave)
        .arg(std::max<qsizetype>(codigo.size(), 1));
}

}  // namespace

// Looks the code up before it reads the reference, so an unknown code returns NaoEncontrado even
// with a bad reference. A bad reference throws; in both cases nothing has been written.
ResultadoAcerto AcertaInsercao(Connection& conexao, const ItemAcerto& item, const QString& codigo,
                               const QString& referencia, int Ano) {
    const QString onde = condicaoDoCodigo(item, codigo);
    const QVariantMap chave{{"CODIGO", codigo}};
    TransactionScope transacao(conexao);
    if (conexao.query(QString("SELECT COUNT(*) FROM %1").arg(item.tabela) + onde, chave).value(0, 0).toInt() == 0)
        return ResultadoAcerto::NaoEncontrado;
    const QDate inicio = InicioDaReferencia(referencia, Ano);
    if (!inicio.isValid()) throw Error("Referência Inválida!");
    // Every row under the code gets the date: "03.2024" stores 1 March 2024.
    conexao.execute(QString("UPDATE %1 SET DT_INSERIR = :DATA").arg(item.tabela) + onde,
                    QVariantMap{{"CODIGO", codigo}, {"DATA", inicio}});
    transacao.commit();
    return ResultadoAcerto::Efetuado;
}

TfrmAcerto::TfrmAcerto(Tdm& dm, QWidget* parent) : QDialog(parent), dm_(dm) {
    setObjectName("frmAcerto");
    setWindowTitle("Acerta Informações Gerais para Importação");
    auto* layout = new QVBoxLayout(this);
    auto* titulo = new QLabel("Acerta Informações Gerais para Importação", this);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    fonte.setPointSize(fonte.pointSize() + 2);
    titulo->setFont(fonte);
    titulo->setAlignment(Qt::AlignCenter);
    layout->addWidget(titulo);
    auto* grade = new QGridLayout;
    // Boxes fill two columns row by row, index 2 landing in row 1, column 0. They must be created
    // in index order, because criaCaixa appends to caixas and the same index is used for both
    // arrays.
    for (int i = 0; i < int(std::size(kItensAcerto)); ++i) grade->addWidget(criaCaixa(i), i / 2, i % 2);
    layout->addLayout(grade);
    btnVoltar = botao("&Voltar", "btnVoltar", this);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnVoltar);
    layout->addLayout(botoes);
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget* TfrmAcerto::criaCaixa(int indice) {
    const ItemAcerto& item = kItensAcerto[indice];
    auto* caixa = new QGroupBox(item.caixa, this);
    Caixa c;
    c.codigo = new QLineEdit(caixa);
    c.referencia = new QComboBox(caixa);
    c.referencia->setEditable(true);
    c.consulta = new QToolButton(caixa);
    c.consulta->setText("...");
    c.executar = botao("Executar", {}, caixa);

    auto* campos = new QGridLayout(caixa);
    campos->addWidget(new QLabel(item.rotulo, caixa), 0, 0);
    campos->addWidget(c.codigo, 1, 0);
    campos->addWidget(c.consulta, 1, 1);
    campos->addWidget(new QLabel("Selecione a Referência que Deseja Importar no KESTRO", caixa), 2, 0, 1, 3);
    campos->addWidget(c.referencia, 3, 0);
    campos->addWidget(c.executar, 3, 2);
    caixas << c;
    // The index is captured instead of a reference to the box, because caixas still grows while
    // the later boxes are made and its elements may move.
    connect(c.consulta, &QToolButton::clicked, this, [this, indice] { Consultar(indice); });
    connect(c.executar, &QPushButton::clicked, this, [this, indice] { Executar(indice); });
    return caixa;
}

void TfrmAcerto::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs at each show event, so chosen references are cleared while typed codes stay.
    FormShow();
}

void TfrmAcerto::FormShow() {
    // Text that is not a number gives 0, and the list then runs from "01.0000" to "12.0000".
    // InicioDaReferencia finds no valid date for these, as QDate has no year 0.
    ano_ = AnoDoCliente(dm_).toInt();
    const QStringList referencias = ReferenciasDoExercicio(ano_);
    for (const Caixa& c : std::as_const(caixas)) {
        c.referencia->clear();
        c.referencia->addItems(referencias);
        c.referencia->setCurrentIndex(-1);
    }
}

void TfrmAcerto::Consultar(int caixa) {
    const ItemAcerto& item = kItensAcerto[caixa];
    const Caixa& c = caixas[caixa];
    // item.campo carries the word that joins the search to item.filtro: " where" for the first
    // three entries and " AND" for the last, whose query already has a WHERE. The last also
    // searches by CATEC while the code taken back is FICHA.
    TfrmCosulta consulta(dm_.Conexao, item.filtro, item.campo,
                         item.legendaConsulta ? item.legendaConsulta : kLegendaConsulta, this);
    // Confirming with no row leaves the typed code as it was, like cancelling.
    if (MostraModalComFundo(consulta) == mrOk && consulta.cds.active() && !consulta.cds.isEmpty())
        c.codigo->setText(consulta.cds.fieldByName(item.coluna).asString().trimmed());
    c.codigo->setFocus();
}

void TfrmAcerto::Executar(int caixa) {
    const ItemAcerto& item = kItensAcerto[caixa];
    const Caixa& c = caixas[caixa];
    // The box is editable, so its text may be anything; only emptiness is checked here and the
    // format is left to AcertaInsercao.
    const QString referencia = c.referencia->currentText().trimmed();
    if (referencia.isEmpty()) {
        messages().information(kSemReferencia, kTitulo);
        c.referencia->setFocus();
        return;
    }
    const QString codigo = c.codigo->text().trimmed();
    if (codigo.isEmpty()) {
        messages().information(item.digite, kTitulo);
        c.codigo->setFocus();
        return;
    }
    try {
        if (AcertaInsercao(dm_.Conexao, item, codigo, referencia, ano_) == ResultadoAcerto::Efetuado)
            messages().information(kEfetuado, kTitulo);
        else
            messages().information(item.naoEncontrado, kTitulo);
    } catch (const std::exception&) {
        // Any std::exception ends in this one message, whatever its cause; its own text is not
        // shown.
        messages().error(kErros, kTitulo);
    }
}

}  // namespace vrx
