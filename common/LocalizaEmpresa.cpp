/*
 * Company search dialog built on TFrmPesquisa: a description supplies its captions, columns and
 * query, and the tick box chooses between every row of TABEMPRESA and those whose trimmed TIPO is
 * 1, 2 or 8. The tick is read from an INI file when the form shows and written back when it is
 * destroyed, so the next dialog starts with the same choice.
 */
#include "common/LocalizaEmpresa.h"

#include <QCheckBox>
#include <QPushButton>

#include "common/Configuracao.h"
#include "platform/IniFile.h"
#include "platform/MessageService.h"

namespace vrx {

namespace {

// Both unticked states list the same types, at show and after a click.
const char* const kTodas = "SELECT EMPRESA, NOME, CODAUDESP, TIPO FROM TABEMPRESA ORDER BY EMPRESA";
const char* const kDeclarantes =
    "SELECT EMPRESA, NOME, CODAUDESP, TIPO FROM TABEMPRESA WHERE TRIM(TIPO) IN ('1', '2', '8') ORDER BY EMPRESA";

DescricaoPesquisa descricao() {
    DescricaoPesquisa d;
    d.legenda = "Pesquisa de Empresas";
    d.caixa = "Mostrar Todas Entidades";
    d.colunas = {{"EMPRESA", {}, false, {}}, {"NOME", {}, false, {}}, {"CODAUDESP", "KESTRO", false, {}}};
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

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(Connection& conexao, QWidget* parent)
    : TFrmPesquisa(conexao, descricao(), "cdsLocEmpresa", parent),
      gridpesquisa(grade),
      BitBtn1(btnVoltar),
      RzCheckBox1(chkCaixa) {
    gridpesquisa->setObjectName("gridpesquisa");
    BitBtn1->setObjectName("BitBtn1");
    RzCheckBox1->setObjectName("RzCheckBox1");
}

// The destructor body runs before the base class is torn down, so the check box that FormDestroy
// reads still exists.
TFrmPesquisaEmpresa::~TFrmPesquisaEmpresa() { FormDestroy(); }

void TFrmPesquisaEmpresa::FormShow() {
    // The saved tick is restored before the base class's FormShow runs, so a list loaded there can
    // already follow it.
    RzCheckBox1->setChecked(leMostraTodas());
    TFrmPesquisa::FormShow();
}

void TFrmPesquisaEmpresa::FormDestroy() {
    // This runs from the destructor, where an escaping exception would end the program, so a
    // failed save becomes a message instead.
    try {
        IniFile parametros(arquivoParametros());
        parametros.writeString(kSecao, kChave, RzCheckBox1->isChecked() ? "-1" : "0");
        parametros.save();
    } catch (const std::exception& erro) {
        messages().error(QString::fromUtf8(erro.what()));
    }
}

}  // namespace vrx
