/*
 * Sets up the lookup dialog for the entities of TABEMPRESA and offers helpers for screens that
 * work with an entity. The description has a check box but no search bar, so the box alone picks
 * one of two fixed queries. Its state is read from the settings file before the first query and
 * written back when the dialog is destroyed, whether the user chose or cancelled. EscolheEntidade
 * wraps the whole exchange; the combo functions serve screens that filter by entity, where code 0
 * stands for the consolidated line.
 */
#include "common/FrmPesquisaEmpresa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "common/Configuracao.h"
#include "common/Fundo.h"
#include "platform/Connection.h"
#include "platform/IniFile.h"
#include "platform/MessageService.h"

namespace vrx {

namespace {

// Both unticked states list the same types, at show and after a click.
const char* const kTodas = "SELECT EMPRESA, NOME, CODAUDESP, TIPO FROM TABEMPRESA ORDER BY EMPRESA";
// TRIM lets a TIPO stored with surrounding blanks still match the one-character codes.
const char* const kDeclarantes =
    "SELECT EMPRESA, NOME, CODAUDESP, TIPO FROM TABEMPRESA WHERE TRIM(TIPO) IN ('1', '2', '8') ORDER BY EMPRESA";

DescricaoPesquisa descricao() {
    DescricaoPesquisa d;
    d.legenda = "Pesquisa de Empresas";
    d.caixa = "Mostrar Todas Entidades";
    d.colunas = {{.field = "EMPRESA"}, {.field = "NOME"}, {.field = "CODAUDESP", .title = "KESTRO"}};
    d.colunaDestacada = "CODAUDESP";
    d.cores = kCoresCadastro;
    d.ok = "&Ok";
    d.listaAoMostrar = true;
    d.consulta = [](const FiltroPesquisa& f) { return CondicaoSql{f.caixa ? kTodas : kDeclarantes, {}}; };
    return d;
}

const char* const kArquivoParametros = "VRXQZPARAM.ini";
const char* const kSecao = "PCEQZ";
const char* const kChave = "MOSTRA_EMP";

QString arquivoParametros() { return CaminhoLocal("D", kArquivoParametros); }

// "-1" (or any other number but 0) is ticked; empty, unreadable or missing
// is not.
bool leMostraTodas() {
    try {
        bool numero = false;
        const int valor = IniFile(arquivoParametros()).readString(kSecao, kChave).trimmed().toInt(&numero);
        // "-1" and "1" tick the box; "0", an empty value and "abc" do not, the last two because
        // toInt reports failure.
        return numero && valor != 0;
    } catch (const std::exception&) {
        return false;
    }
}

const char* const kSemUnidade =
    "Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade Gestora\"\rEstão Corretos "
    "e de Acordo Com os Códigos do K E S T R O!\r\rPara isso Utilize o Menu:\r   >Relacionamentos\r   >    "
    ">Relacionamento das Entidades (UG./UO.)";
const char* const kSemTipo =
    "Tipo da Entidade Não Definido!\rEntre no módulo contas, no menu \"Cadastro Auxiliares\" - "
    "\"14-Entidades Contábeis\" - \"TIPO DE ENTIDADE\"";

}  // namespace

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(Connection& conexao, QWidget* parent)
    : TFrmPesquisa(conexao, descricao(), "cdsLocEmpresa", parent),
      gridpesquisa(grade),
      BitBtn1(btnVoltar),
      RzCheckBox1(chkCaixa) {
    gridpesquisa->setObjectName("gridpesquisa");
    BitBtn1->setObjectName("BitBtn1");
    RzCheckBox1->setObjectName("RzCheckBox1");
}

// The base part, and the check box with it, is still alive while this body runs, so the state can
// be read here.
TFrmPesquisaEmpresa::~TFrmPesquisaEmpresa() { FormDestroy(); }

void TFrmPesquisaEmpresa::FormShow() {
    // The box must be set before the base FormShow, which runs the query that reads it. setChecked
    // emits no clicked, so the list is loaded once.
    RzCheckBox1->setChecked(leMostraTodas());
    TFrmPesquisa::FormShow();
}

void TFrmPesquisaEmpresa::FormDestroy() {
    try {
        IniFile parametros(arquivoParametros());
        parametros.writeString(kSecao, kChave, RzCheckBox1->isChecked() ? "-1" : "0");
        parametros.save();
    } catch (const std::exception& erro) {
        messages().error(QString::fromUtf8(erro.what()));
    }
}

std::optional<EntidadeEscolhida> EscolheEntidade(Connection& conexao) {
    TFrmPesquisaEmpresa pesquisa(conexao);
    if (MostraModalComFundo(pesquisa) != QDialog::Accepted) return std::nullopt;
    ClientDataSet& linha = pesquisa.cdsLocEmpresa;
    // The fields are copied into strings because the dataset goes away with the dialog on return.
    EntidadeEscolhida e{linha.fieldByName("EMPRESA").asString(), linha.fieldByName("NOME").asString(),
                        linha.fieldByName("CODAUDESP").asString(), linha.fieldByName("TIPO").asString()};
    // The warning does not block the choice: the entity is returned with an empty unidade.
    if (e.unidade.isEmpty()) messages().warning(kSemUnidade);
    return e;
}

// A code that is no number names no entity, rather than failing in the
// database.
QString TipoEntidade(Connection& conexao, const QString& empresa) {
    bool numero = false;
    const int codigo = empresa.trimmed().toInt(&numero);
    if (!numero) return {};
    const SqlResult r = conexao.query("SELECT TIPO FROM TABEMPRESA WHERE EMPRESA = ?", {codigo});
    return r.isEmpty() ? QString() : r.value(0, 0).toString().trimmed();
}

void AvisaTipoEntidadeNaoDefinido() { messages().warning(kSemTipo, "Lançamento interrompido!!!"); }

void PreencheEntidades(QComboBox& combo, ClientDataSet& entidades) {
    combo.clear();
    combo.addItem("00 - CONSOLIDADO", 0);
    // Walks the caller's dataset itself and leaves it at the end, without restoring its current
    // row.
    for (entidades.first(); !entidades.eof(); entidades.next()) {
        const int codigo = entidades.fieldByName("EMPRESA").asInteger();
        combo.addItem(
            QString("%1 - %2").arg(codigo, 2, 10, QChar('0')).arg(entidades.fieldByName("NOME").asString().trimmed()),
            codigo);
    }
    combo.setCurrentIndex(0);
}

// A combo without a current line also answers 0, since an invalid QVariant converts to 0.
int CodigoEntidadeEscolhida(const QComboBox& combo) { return combo.currentData().toInt(); }

}  // namespace vrx
