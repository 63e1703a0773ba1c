/*
 * Lists staged suppliers with the month reference under which each is sent, and lets the user
 * narrow the list and change the reference. The base form is given the table description, the
 * texts and, through lista, the queries; referenciaEscolhida and editorReferencia hand it the
 * chosen reference and its input box. The year is read in FormShow, which fills the combo box and
 * the cell editor with the same months.
 */
#include "preparation/frmAcertaFornecedorQZ.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Botao.h"
#include "common/dm.h"
#include "platform/DataGrid.h"
#include "preparation/ReferenciaEnvio.h"
#include "preparation/UnidadesOrcamentarias.h"

namespace vrx {

namespace {

const AcertoReferencia::Descricao kFornecedores{"KESTRO_FORNECEDOR", "CPFCNPJ", "REF", "Referência Inválida!", {}};

const char* const kSqlFornecedores =
    "SELECT REF, CPFCNPJ, NOME, ENDERECO, NUMERO, BAIRRO, CEP, FONE, TIPO, UF, CIDADE FROM KESTRO_FORNECEDOR";
const char* const kOrdem = " ORDER BY REF, NOME";

TfrmAcertoReferencia::Textos textos() {
    return {"Acerta de Forncedores para o  KESTRO",
            "Relação de Fornecedores e suas Referências de Envio para o KESTRO",
            {{.field = "REF", .editable = true}, {.field = "CPFCNPJ"}, {.field = "NOME"}, {.field = "CIDADE"}},
            {"Altere a Coluna Data de Acordo com a Refêrencia que",
             "Deseja que o Fornecedor seja Exportada para o KESTRO."}};
}

// The reference cell is typed over or picked from the exercise's months.
class DelegadoReferencia : public CellDelegate {
public:
    using CellDelegate::CellDelegate;
    // Empty until FormShow fills it; a cell editor copies the months when it is created.
    QStringList referencias;

    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* lista = new QComboBox(pai);
        // Editable, so a reference outside the list can be typed and is written back as it stands;
        // the delegate checks nothing.
        lista->setEditable(true);
        lista->addItems(referencias);
        return lista;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // The text is set rather than an index, so a value not among the months still shows.
        static_cast<QComboBox*>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& index) const override {
        modelo->setData(index, static_cast<QComboBox*>(editor)->currentText());
    }
};

}  // namespace

TfrmAcertaFornecedorQZ::TfrmAcertaFornecedorQZ(Tdm& dm, QWidget* parent)
    : TfrmAcertoReferencia(dm.Conexao, kFornecedores, textos(), parent), dm_(dm) {
    setObjectName("frmAcertaFornecedorQZ");
    dm.Conexao.close();

    edNome = new QLineEdit(this);
    edNome->setObjectName("edNome");
    edCpfCnpj = new QLineEdit(this);
    edCpfCnpj->setObjectName("edCpfCnpj");
    btnFiltrar = botao("Filtrar", "btnFiltrar", this);
    auto* filtros = new QHBoxLayout;
    filtros->addWidget(caixa(" Nome do Fornecedor ", edNome), 2);
    filtros->addWidget(caixa(" CPF/CNPJ (só os números) ", edCpfCnpj), 1);
    filtros->addWidget(btnFiltrar);
    areaFiltros()->addLayout(filtros);

    cbReferencia = new QComboBox(this);
    cbReferencia->setObjectName("cbReferencia");
    cbReferencia->setEditable(true);
    poeEditorReferencia(cbReferencia);
    // Column 0 is REF, the first column given in textos(). FormShow casts this column's delegate
    // back to DelegadoReferencia, so both must change together.
    grade->setItemDelegateForColumn(0, new DelegadoReferencia(grade));

    connect(btnFiltrar, &QPushButton::clicked, this, &TfrmAcertaFornecedorQZ::Filtrar);
    connect(edNome, &QLineEdit::returnPressed, this, &TfrmAcertaFornecedorQZ::Filtrar);
    connect(edCpfCnpj, &QLineEdit::returnPressed, this, &TfrmAcertaFornecedorQZ::Filtrar);
}

void TfrmAcertaFornecedorQZ::FormShow() {
    const int ano = AnoDoCliente(dm_).toInt();
    acerto().setAno(ano);
    const QStringList referencias = ReferenciasDoExercicio(ano);
    cbReferencia->clear();
    cbReferencia->addItems(referencias);
    // Filling an empty box selects its first item; -1 leaves nothing chosen, so that no month
    // applies unless the user picks one.
    cbReferencia->setCurrentIndex(-1);
    static_cast<DelegadoReferencia*>(grade->itemDelegateForColumn(0))->referencias = referencias;
    // No WHERE here, so suppliers whose REF is null are listed too, unlike after Filtrar.
    lista({QString(kSqlFornecedores) + kOrdem, {}});
}

void TfrmAcertaFornecedorQZ::Filtrar() {
    // The fixed condition also gives the later ones a WHERE to follow with AND. Only "silva" in
    // the name box yields WHERE REF IS NOT NULL, then AND with the condition on NOME, then the
    // order.
    CondicaoSql consulta{QString(kSqlFornecedores) + " WHERE REF IS NOT NULL", {}};
    const auto contem = [&consulta](const char* campo, const QString& texto) {
        if (texto.trimmed().isEmpty()) return;
        const CondicaoSql condicao = FiltroLike(campo, ";" + texto.trimmed());
        consulta.texto += " AND" + condicao.texto;
        consulta.parametros.insert(condicao.parametros);
    };
    contem("CPFCNPJ", edCpfCnpj->text());
    contem("NOME", edNome->text());
    consulta.texto += kOrdem;
    lista(consulta);
}

QVariant TfrmAcertaFornecedorQZ::referenciaEscolhida() const { return cbReferencia->currentText().trimmed(); }

QWidget* TfrmAcertaFornecedorQZ::editorReferencia() const { return cbReferencia; }

}  // namespace vrx
