#include <gtest/gtest.h>

#include <QFile>

#include "common/Funcoes.h"
#include "export/cadastros/CadastrosAuxiliares.h"
#include "tests/common/QStringPrinter.h"
#include "tests/export/ExportacaoTeste.h"
#include "tests/support/ScriptedMessageService.h"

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

// Units, programs, actions, accounts, decrees and reconciliation lines:
// January rows dated 1 January, one of each inserted in March, and rows
// that each check logs.
const char* const kCadastros[] = {
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, CODLO_VRX) VALUES (1, 'PREFEITURA', 5001, '020100')",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, CODLO_VRX) VALUES (2, 'CAMARA', 5002, '010100')",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, DT_INSERIR)"
    " VALUES ('01', '01', '01', '010100', 'CÂMARA MUNICIPAL', DATE '2017-01-01')",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, DT_INSERIR)"
    " VALUES ('02', '01', '00', '020100', 'SECRETARIA MUNICIPAL DE ADMINISTRAÇÃO, PLANEJAMENTO E GESTÃO',"
    " DATE '2017-01-01')",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, DT_INSERIR)"
    " VALUES ('02', '02', '00', '020200', NULL, DATE '2017-03-10')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, DOTAC) VALUES (3, 1, '020200', 'N', '333903900', 0)",
    // A payable of an earlier year under a unit this year does not have.
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, DOTAC) VALUES (9, 1, '020100', 'S', '3211', 0)",
    "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CODLO_ANT) VALUES (1, 9, '1', DATE '2016-12-31', 50, '030100')",
    "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR) VALUES ('1', 'ADMINISTRAÇÃO\r\nGERAL', DATE '2017-01-01')",
    "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR) VALUES ('0002', NULL, DATE '2017-01-01')",
    "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR) VALUES ('0003', 'SAÚDE', DATE '2017-03-31')",
    "INSERT INTO PPATABPROGRAMAS (PROGRAMA, OBJETIVOS) VALUES ('1', 'MANTER A ADMINISTRAÇÃO')",
    "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, DT_INSERIR) VALUES ('1001', 'CONSTRUÇÃO DE ESCOLA', '1', DATE '2017-01-01')",
    "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, DT_INSERIR) VALUES ('2001', 'MANUTENÇÃO', '2', DATE '2017-01-01')",
    "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, DT_INSERIR) VALUES ('0001', 'AMORTIZAÇÃO', '4', DATE '2017-03-01')",
    "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, DT_INSERIR) VALUES ('9999', NULL, '7', DATE '2017-01-01')",
    "INSERT INTO DESORC (FICHA, PROJATIV) VALUES (1, '2001')",
    "INSERT INTO DESORC (FICHA, PROJATIV) VALUES (2, '2001')",
    "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO, BALCO_VRX, EMPRESA, CONTAC, CLASSQZ, DT_INSERIR_QORNA)"
    " VALUES ('1234-5', '001', '0123-4', 'MOVIMENTO GERAL', '111120100', '111115001', 1, '1', '1', DATE '2017-01-01')",
    "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO, BALCO_VRX, EMPRESA, CONTAC, CLASSQZ, DT_INSERIR_QORNA)"
    " VALUES ('777-X', '104', '55', 'FUNDEB', '111120100', '111115001', 1, '2', NULL, DATE '2017-03-02')",
    // Another entity's account: outside the filter.
    "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO, BALCO_VRX, EMPRESA, CONTAC, CLASSQZ, DT_INSERIR_QORNA)"
    " VALUES ('888-8', '001', '0123', 'CAMARA MOVIMENTO', '111120100', '111115001', 2, '3', '1', DATE '2017-01-01')",
    "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO, BALCO_VRX, EMPRESA, CONTAC, CLASSQZ, DT_INSERIR_QORNA)"
    " VALUES ('CX1', '000', '0', 'CAIXA', '311100000', '111110100', 1, '4', '0', DATE '2017-01-01')",
    "INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN, DATAPUB) VALUES (15, 1330, DATE '2017-01-20', DATE '2017-01-21')",
    "INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN, DATAPUB) VALUES (40, NULL, DATE '2017-03-05', NULL)",
    "INSERT INTO CONCILIA_ITEM (CONTA, GRUPO, NOME, DTLAN, CHEQN, CREDI, DEBIT, SALDO)"
    " VALUES ('1234-5', 0, 'SALDO BANCARIO', DATE '2016-12-31', NULL, 1000.50, NULL, 1000.50)",
    "INSERT INTO CONCILIA_ITEM (CONTA, GRUPO, NOME, DTLAN, CHEQN, CREDI, DEBIT, SALDO)"
    " VALUES ('1234-5', 1, 'CHEQUE NÃO COMPENSADO', DATE '2017-01-25', 'CH-12A', NULL, -200.10, 0)",
    "INSERT INTO CONCILIA_ITEM (CONTA, GRUPO, NOME, DTLAN, CHEQN, CREDI, DEBIT, SALDO)"
    " VALUES ('777-X', 2, 'TARIFA', DATE '2017-03-15', NULL, 12.34, NULL, 0)",
    "INSERT INTO CONCILIA_ITEM (CONTA, GRUPO, NOME, DTLAN, CHEQN, CREDI, DEBIT, SALDO)"
    " VALUES ('CX1', 0, 'SALDO CAIXA', NULL, NULL, 10, NULL, 10)",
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

TEST(CadastrosAuxiliares, GoldenFiles) {
    const struct {
        const char* golden;
        int mes;
        int ano;
        bool comDados;
    } casos[] = {
        {"cadastros_vazio_fevereiro_bissexto.xml", 2, 2016, false},  // header only, 29 days
        {"cadastros_janeiro.xml", 1, 2017, true},
        {"cadastros_marco.xml", 3, 2017, true},  // only the month's insertions
        {"cadastros_mes13.xml", 13, 2017, true},  // only the balances of December
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.golden);
        test::ScriptedMessageService ui;
        ModulosExportacao m(c.mes, c.ano);
        if (c.comDados) {
            executa(m.conexao(), kOrcamento);
            executa(m.conexao(), kCadastros);
        }
        EXPECT_EQ(geraCadastros(m), golden(c.golden));
        EXPECT_TRUE(ui.shown().isEmpty());
    }
}
