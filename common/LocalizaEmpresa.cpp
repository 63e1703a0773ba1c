#include "common/LocalizaEmpresa.h"

#include <QCheckBox>
#include <QFont>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Configuracao.h"
#include "common/Fundo.h"
#include "platform/IniFile.h"
#include "platform/MessageService.h"

namespace vrx {

namespace {

const char* const kTitulo = "Pesquisa de Empresas";
const char* const kOk = "&Ok";
const char* const kVoltar = "&Voltar";
const char* const kMostrarTodas = "Mostrar Todas Entidades";

// Both unticked states list the same types, at show and after a click.
const char* const kTodas = "SELECT EMPRESA, NOME, CODAUDESP, TIPO FROM TABEMPRESA ORDER BY EMPRESA";
const char* const kDeclarantes =
    "SELECT EMPRESA, NOME, CODAUDESP, TIPO FROM TABEMPRESA WHERE TRIM(TIPO) IN ('1', '2', '8') ORDER BY EMPRESA";

const char* const kArquivoParametros = "VRXQZPARAM.ini";
const char* const kSecao = "PCEQZ";
const char* const kChave = "MOSTRA_EMP";

const QColor kImpar(218, 218, 197);
const QColor kPar(249, 249, 247);
const QColor kDestaque(255, 182, 108);

QString arquivoParametros() { return localPath(RetornaCaminho("D")) + kArquivoParametros; }

// "-1" (or any other number but 0) is ticked; empty, unreadable or missing
// is not.
bool leMostraTodas() {
    try {
        bool numero = false;
        const int valor = IniFile(arquivoParametros()).readString(kSecao, kChave).trimmed().toInt(&numero);
        return numero && valor != 0;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

// The court unit code's column stands out under the court's name.
class TFrmPesquisaEmpresa::Colunas : public DataSetModel {
public:
    using DataSetModel::DataSetModel;

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && fieldAt(section) == "CODAUDESP") {
            if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
            if (role == Qt::FontRole) {
                QFont fonte;
                fonte.setBold(true);
                fonte.setUnderline(true);
                return fonte;
            }
        }
        return DataSetModel::headerData(section, orientation, role);
    }
};

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(Connection& conexao, QWidget* parent)
    : QDialog(parent), cdsLocEmpresa("cdsLocEmpresa"), dsLocEmpresa(std::make_unique<Colunas>(&cdsLocEmpresa)) {
    setWindowTitle(kTitulo);
    cdsLocEmpresa.setConnection(&conexao);
    dsLocEmpresa->setColumns({{"EMPRESA", {}, false, {}}, {"NOME", {}, false, {}}, {"CODAUDESP", "KESTRO", false, {}}});

    gridpesquisa = new DataGrid(*dsLocEmpresa, this);
    gridpesquisa->setObjectName("gridpesquisa");
    gridpesquisa->setProperty("Tag", 99);
    gridpesquisa->setRowColors(kImpar, kPar, kDestaque);
    btnOk = new QPushButton(kOk, this);
    btnOk->setObjectName("btnOk");
    btnOk->setDefault(true);
    BitBtn1 = new QPushButton(kVoltar, this);
    BitBtn1->setObjectName("BitBtn1");
    RzCheckBox1 = new QCheckBox(kMostrarTodas, this);
    RzCheckBox1->setObjectName("RzCheckBox1");

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(RzCheckBox1);
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(BitBtn1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gridpesquisa);
    layout->addLayout(botoes);
    resize(640, 420);

    connect(btnOk, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(RzCheckBox1, &QCheckBox::clicked, this, &TFrmPesquisaEmpresa::RzCheckBox1Click);
    connect(gridpesquisa, &QAbstractItemView::doubleClicked, this, &TFrmPesquisaEmpresa::gridpesquisaDblClick);
}

TFrmPesquisaEmpresa::~TFrmPesquisaEmpresa() { FormDestroy(); }

void TFrmPesquisaEmpresa::reject() { done(mrCancel); }

void TFrmPesquisaEmpresa::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TFrmPesquisaEmpresa::FormShow() {
    RzCheckBox1->setChecked(leMostraTodas());
    abreLista();
}

void TFrmPesquisaEmpresa::RzCheckBox1Click() { abreLista(); }

void TFrmPesquisaEmpresa::abreLista() {
    cdsLocEmpresa.close();
    cdsLocEmpresa.setCommandText(RzCheckBox1->isChecked() ? kTodas : kDeclarantes);
    cdsLocEmpresa.open();
}

void TFrmPesquisaEmpresa::gridpesquisaDblClick() { btnOk->click(); }

void TFrmPesquisaEmpresa::FormDestroy() {
    try {
        IniFile parametros(arquivoParametros());
        parametros.writeString(kSecao, kChave, RzCheckBox1->isChecked() ? "-1" : "0");
        parametros.save();
    } catch (const std::exception& erro) {
        messages().error(QString::fromUtf8(erro.what()));
    }
}

}  // namespace vrx
