#include "annexes/FrmPesqDestino.h"

#include <QLineEdit>
#include <QRadioButton>

#include "common/Configuracao.h"
#include "common/Fundo.h"
#include "common/funcoes_vrx.h"
#include "platform/IniFile.h"

namespace vrx {

namespace {

const char* const kSecao = "FrmPesqDestino";
const char* const kChave = "OPC";
constexpr int kOpcaoPadrao = 1;  // "&2- Começa com"
constexpr int kDigitosCodigo = 9;

const char* const kSqlDestino =
    "SELECT DESTINO.COD AS CODIGO, DESTINO.DESTI AS DESCRICAO, DESTINO.RESP, DESTINO.EMPRESA, TABEMPRESA.NOME"
    " FROM DESTINO INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESTINO.EMPRESA"
    " WHERE DESTINO.COD IS NOT NULL";

// A missing or unreadable option is the second one.
int opcaoLembrada() {
    bool numero = false;
    const int opcao = IniFile(TFrmPesqDestino::ArquivoOpcao()).readString(kSecao, kChave).trimmed().toInt(&numero);
    return numero && opcao >= 0 && opcao <= 2 ? opcao : kOpcaoPadrao;
}

CondicaoSql consulta(const FiltroPesquisa& f) {
    CondicaoSql c{kSqlDestino, {}};
    CondicaoSql filtro;
    if (f.opcao == 0 && !f.texto.trimmed().isEmpty()) {
        filtro = {"DESTINO.COD STARTING WITH :COD", {{"COD", f.texto}}};
    } else if (f.opcao == 1) {
        filtro = FiltroLike("DESTI", f.texto);
    } else if (f.opcao == 2) {
        filtro = FiltroLike("DESTI", ";" + f.texto);
    }
    if (!filtro.texto.isEmpty()) c.texto += " AND " + filtro.texto;
    c.parametros.insert(filtro.parametros);
    c.texto += " ORDER BY DESTINO.COD";
    return c;
}

DescricaoPesquisa descricao(TFrmPesqDestino* tela) {
    DescricaoPesquisa d;
    d.legenda = "Pesquisa Unidade / Setor";
    d.tituloOpcoes = " Opções de Pesquisa: ";
    d.opcoes = {"&1- Código", "&2- Começa com", "&3- Contém"};
    d.opcaoInicial = opcaoLembrada();
    d.pesquisar = "&Pesquisar";
    d.colunas = {{.field = "CODIGO", .title = "Código"}, {.field = "DESCRICAO", .title = "Unidade / Setor"}};
    d.cores = {QColor(0xE6, 0xEF, 0xEF), QColor(0xEF, 0xF7, 0xF7), QColor(0x9C, 0xDE, 0xF7)};
    d.navegacao = true;
    // The code typed is shown as it is searched for: nine digits.
    d.consulta = [tela](const FiltroPesquisa& f) {
        FiltroPesquisa padded = f;
        if (f.opcao == 0 && !f.texto.trimmed().isEmpty()) {
            padded.texto = PreencheTexto(f.texto.trimmed(), kDigitosCodigo, '0', '-');
            tela->edPesquisa->setText(padded.texto);
        }
        return consulta(padded);
    };
    return d;
}

}  // namespace

TFrmPesqDestino::TFrmPesqDestino(Connection& conexao, QWidget* parent)
    : TFrmPesquisa(conexao, descricao(this), "Query1", parent) {
    connect(opcoes[0], &QRadioButton::clicked, this, [this] { edPesquisa->setInputMask("#########"); });
    if (opcoes[0]->isChecked()) edPesquisa->setInputMask("#########");
}

TFrmPesqDestino::~TFrmPesqDestino() {
    IniFile ini(ArquivoOpcao());
    ini.writeString(kSecao, kChave, QString::number(filtro().opcao));
    try {
        ini.save();
    } catch (const std::exception&) {
        // Remembering the option is a convenience; a read-only folder loses it.
    }
}

QString TFrmPesqDestino::ArquivoOpcao() { return fileInFolder(PastaConfiguracao("ZENT.INI", false), "Aquisiv.ini"); }

std::optional<DestinoEscolhido> PesquisaDestino(Connection& conexao, QWidget* parent) {
    TFrmPesqDestino pesquisa(conexao, parent);
    if (MostraModalComFundo(pesquisa) != mrOk || !pesquisa.cds.active() || pesquisa.cds.isEmpty()) return std::nullopt;
    return DestinoEscolhido{pesquisa.cds.fieldByName("CODIGO").asString(),
                            pesquisa.cds.fieldByName("DESCRICAO").asString()};
}

}  // namespace vrx
