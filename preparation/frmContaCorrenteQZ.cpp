/*
 * Lists bank accounts with their insertion dates and lets the user move them to another month of
 * the exercise. Each show reloads the entities, sets the exercise and runs Filtrar, which builds
 * the query from the two filters and hands it to the base class. A date comes either from the
 * calendar in the grid cell or from the bottom bar's edit, and both end in the base class's check
 * before a row is posted.
 */
#include "preparation/frmContaCorrenteQZ.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Botao.h"
#include "common/FrmPesquisaEmpresa.h"
#include "common/dm.h"
#include "common/funcoes_vrx.h"
#include "export/udmGeral.h"
#include "platform/DataGrid.h"
#include "platform/DateEdit.h"
#include "platform/MessageService.h"
#include "preparation/UnidadesOrcamentarias.h"

namespace vrx {

namespace {

// The export reads the month an account is sent in from
// DT_INSERIR_QORNA: it follows the insertion date corrected here.
const AcertoReferencia::Descricao kContas{"DESCON", "CONTA", "DT_INSERIR", "Data Inválida!", {"DT_INSERIR_QORNA"}};

// The LEFT JOIN keeps accounts whose entity has no row in TABEMPRESA; their NOME is null.
// DT_INSERIR_QORNA is not shown in the grid but must stay selected, because the before-post
// handler writes it by name. Filtrar appends the WHERE and ORDER BY, so the text must end before
// them.
const char* const kSqlContas =
    "SELECT DESCON.BANCO, DESCON.AGENCIA, DESCON.CONTA, DESCON.BALCO, DESCON.RECUR, DESCON.DT_INSERIR,"
    " DESCON.DT_INSERIR_QORNA, DESCON.EMPRESA, TABEMPRESA.NOME"
    " FROM DESCON LEFT JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESCON.EMPRESA";

// DT_INSERIR must stay the first column, since the constructor installs the calendar delegate on
// column 0.
TfrmAcertoReferencia::Textos textos() {
    return {"Acerta Conta Corrente para Exportar para o  KESTRO",
            "Relação de Contas Corrente",
            {{.field = "DT_INSERIR", .title = "Data", .editable = true},
             {.field = "CONTA", .title = "Conta"},
             {.field = "BANCO", .title = "Banco"},
             {.field = "AGENCIA", .title = "Agencia"},
             {.field = "RECUR", .title = "Título"},
             {.field = "BALCO", .title = "Plano"},
             {.field = "EMPRESA", .title = "EP"},
             {.field = "NOME", .title = "Entidade"}},
            {"Altere a Coluna Data de Acordo com a Refêrencia que", "Deseja que Conta seja Exportada para o KESTRO."}};
}

// The date cell is picked on a calendar; an empty one starts at the
// exercise's first day.
class DelegadoData : public CellDelegate {
public:
    // Keeps the reference and not the year, because the delegate is created before FormShow sets
    // the exercise.
    DelegadoData(const AcertoReferencia& acerto, QObject* pai) : CellDelegate(pai), acerto_(acerto) {}

    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* data = new QDateEdit(pai);
        data->setCalendarPopup(true);
        data->setDisplayFormat("dd/MM/yyyy");
        return data;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QDate data = index.data(DataSetModel::ValueRole).toDate();
        // QDateEdit ignores an invalid date and would stay at its default, 01/01/2000. With
        // exercise 2017, an empty cell opens at 01/01/2017 instead.
        static_cast<QDateEdit*>(editor)->setDate(data.isValid() ? data : QDate(acerto_.ano(), 1, 1));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& index) const override {
        modelo->setData(index, static_cast<QDateEdit*>(editor)->date());
    }

private:
    const AcertoReferencia& acerto_;
};

}  // namespace

TfrmContaCorrenteQZ::TfrmContaCorrenteQZ(Tdm& dm, TudmGeral& udmGeral, QWidget* parent)
    : TfrmAcertoReferencia(dm.Conexao, kContas, textos(), parent), dm_(dm), udmGeral_(udmGeral) {
    setObjectName("frmContaCorrenteQZ");
    dm.Conexao.close();

    cbEntidade = new QComboBox(this);
    cbEntidade->setObjectName("cbEntidade");
    edConta = new QLineEdit(this);
    edConta->setObjectName("edConta");
    btnFiltrar = botao("Filtrar", "btnFiltrar", this);
    btnDiario = botao("Diário", "btnDiario", this);
    auto* filtros = new QHBoxLayout;
    filtros->addWidget(caixa(" Selecione a Entidade ", cbEntidade), 2);
    filtros->addWidget(caixa(" Conta Bancária ", edConta), 1);
    filtros->addWidget(btnFiltrar);
    filtros->addWidget(btnDiario);
    areaFiltros()->addLayout(filtros);

    edData = new DateEdit(this);
    edData->setObjectName("edData");
    poeEditorReferencia(edData);
    // The view does not take ownership of a column delegate, so the grid is passed as its parent
    // to have it deleted.
    grade->setItemDelegateForColumn(0, new DelegadoData(acerto(), grade));

    connect(btnFiltrar, &QPushButton::clicked, this, &TfrmContaCorrenteQZ::Filtrar);
    connect(edConta, &QLineEdit::returnPressed, this, &TfrmContaCorrenteQZ::Filtrar);
    connect(btnDiario, &QPushButton::clicked, this, &TfrmContaCorrenteQZ::Diario);
}

void TfrmContaCorrenteQZ::FormShow() {
    ClientDataSet& entidades = udmGeral_.cdsEntidade;
    entidades.close();
    entidades.open();
    PreencheEntidades(*cbEntidade, entidades);
    // Must come before the reference date and Filtrar, which work with this exercise. Text that is
    // not a number gives 0, and then no date is accepted.
    acerto().setAno(AnoDoCliente(dm_).toInt());
    // As in the registries: an empty date's calendar opens at this month
    // of the exercise.
    edData->setReferenceDate(QDate(acerto().ano(), QDate::currentDate().month(), 1));
    Filtrar();
}

void TfrmContaCorrenteQZ::Filtrar() {
    CondicaoSql consulta{kSqlContas, {}};
    QStringList condicoes;
    const QString conta = edConta->text().trimmed();
    if (!conta.isEmpty()) {
        const CondicaoSql contem = FiltroLike("DESCON.CONTA", ";" + conta);
        condicoes << contem.texto;
        consulta.parametros.insert(contem.parametros);
    }
    const int empresa = CodigoEntidadeEscolhida(*cbEntidade);
    if (empresa > 0) {
        condicoes << "DESCON.EMPRESA = :EMPRESA";
        consulta.parametros.insert("EMPRESA", empresa);
    }
    // With entity 1 chosen and no account typed, the query ends in "WHERE DESCON.EMPRESA =
    // :EMPRESA ORDER BY DESCON.CONTA". With neither filter there is no WHERE at all, and with both
    // they are joined by AND.
    if (!condicoes.isEmpty()) consulta.texto += " WHERE " + condicoes.join(" AND ");
    consulta.texto += " ORDER BY DESCON.CONTA";
    lista(consulta);
}

QString TfrmContaCorrenteQZ::TextoDiario(const QString& Conta, const QString& Agencia) {
    const QString numero = FormataNumeroConta(Conta);
    // chopped(1) needs at least one character, hence the test for empty. A formatted number
    // "12345" gives CONTA_XML "1234", while DIGITO is taken from Conta as stored.
    return "CONTA: " + Conta + "\r\rAGENCIA: " + FormataAgencia(Agencia) +
           "\rCONTA_XML: " + (numero.isEmpty() ? QString() : numero.chopped(1)) + "\rDIGITO: " + UltimoCaractere(Conta);
}

void TfrmContaCorrenteQZ::Diario() {
    ClientDataSet& contas = acerto().cds;
    if (!contas.active() || contas.isEmpty()) return;
    messages().information(
        TextoDiario(contas.fieldByName("CONTA").asString(), contas.fieldByName("AGENCIA").asString()));
}

QVariant TfrmContaCorrenteQZ::referenciaEscolhida() const {
    return edData->date().isValid() ? QVariant(edData->date()) : QVariant();
}

QWidget* TfrmContaCorrenteQZ::editorReferencia() const { return edData; }

}  // namespace vrx
