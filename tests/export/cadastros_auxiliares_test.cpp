#include <gtest/gtest.h>

#include <QFile>

#include "common/Funcoes.h"
#include "export/cadastros/CadastrosAuxiliares.h"
#include "tests/common/QStringPrinter.h"
#include "tests/export/ExportacaoTeste.h"

using namespace vrx;
using vrx::test::ModulosExportacao;

namespace {

// The budget laws and parameters of the test municipality.
const char* const kOrcamento[] = {
    "INSERT INTO CADCLI (EMPRESA, CLNT1, MEXER, EST) VALUES (1, 'PREFEITURA DE TESTE', '2017', 'QZ')",
    "INSERT INTO PPA_CADASTRO (CODIGO, TIPO_LANC, MODULO, LEI, DTPUBL) VALUES (1, 'NV', 'PPA', '1200', DATE '2013-12-20')",
    "INSERT INTO PPA_CADASTRO (CODIGO, TIPO_LANC, MODULO, LEI, DTPUBL) VALUES (2, 'NV', 'LDO', '1.310', DATE '2016-06-30')",
    "INSERT INTO PPA_CADASTRO (CODIGO, TIPO_LANC, MODULO, LEI, DTPUBL) VALUES (3, 'AL', 'ALT', '1320', DATE '2016-11-10')",
    "INSERT INTO PARAMORC (LEI, DTLEI, PERCE) VALUES ('1330', DATE '2016-12-15', 12.50)",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, DOTAC) VALUES (1, 1, '020100', 'N', '333903900', 1500.25)",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, DOTAC) VALUES (2, 2, '010100', 'N', '333903900', 999.75)",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TOTOR, EXTRA) VALUES (1, 1, '1.1.1.2', 2500.00, 'N')",
};

void executa(Connection& c, const auto& comandos) {
    for (const char* sql : comandos) c.execute(sql);
}

// The file as the golden files keep it: line feeds only, "{VERSAO}" for
// the program's version.
QString comoGolden(QString texto) { return texto.replace("\r\n", "\n").replace(VersaoExe(), "{VERSAO}"); }

QString golden(const QString& nome) {
    return test::textoDoArquivo(QStringLiteral(VRX_TESTS_DIR "/export/golden/") + nome);
}

QString geraCadastros(ModulosExportacao& m) {
    GeraCadastrosAuxiliares(m.udm, m.conexao());
    const QString texto = test::textoDoArquivo(m.arquivo("CadastrosAuxiliares.xml"));
    EXPECT_TRUE(test::xmlValido(texto)) << qPrintable(texto);
    return comoGolden(texto);
}

}  // namespace

TEST(CadastrosAuxiliares, JanuaryWithTheBudgetLaws) {
    ModulosExportacao m(1);
    executa(m.conexao(), kOrcamento);
    EXPECT_EQ(geraCadastros(m), golden("cadastros_janeiro.xml"));
}
