/*
 * Checks the auxiliary registers file of the export and the bank reconciliation lines that are
 * staged for it in KESTRO_CONCILIA. Each run starts from fresh modules, inserts rows, calls the
 * generator or only the staging, and compares the resulting text, error log, status rows or table
 * contents. Whole files are compared with golden ones, while the checks on single rows are
 * compared as log lines. Further tests drive the staging alone through repetition, a refused
 * insert and a cancel, and the last one makes sure that an interrupted run leaves the earlier file
 * in place.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/Funcoes.h"
#include "export/VoxXmlSaxBuilder.h"
#include "export/cadastros/CadastrosAuxiliares.h"
#include "export/cadastros/ConciliacaoBancaria.h"
#include "platform/Abort.h"
#include "tests/support/ExportacaoTeste.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScriptedMessageService.h"

using namespace vrx;
using vrx::test::executa;
using vrx::test::golden;
using vrx::test::ModulosExportacao;

namespace {

// The budget laws and parameters of the test municipality.
const char* const kOrcamento[] = {
    "INSERT INTO CADCLI (EMPRESA, CLNT1, MEXER, EST) VALUES (1, 'PREFEITURA DE TESTE', '2017', 'QZ')",
    "INSERT INTO PPA_CADASTRO (CODIGO, TIPO_LANC, MODULO, LEI, DTPUBL) VALUES (1, 'NV', 'PPA', '1200', DATE "
    "'2013-12-20')",
    "INSERT INTO PPA_CADASTRO (CODIGO, TIPO_LANC, MODULO, LEI, DTPUBL) VALUES (2, 'NV', 'LDO', '1.310', DATE "
    "'2016-06-30')",
    "INSERT INTO PPA_CADASTRO (CODIGO, TIPO_LANC, MODULO, LEI, DTPUBL) VALUES (3, 'AL', 'ALT', '1320', DATE "
    "'2016-11-10')",
    "INSERT INTO PARAMORC (LEI, DTLEI, PERCE) VALUES ('1330', DATE '2016-12-15', 12.50)",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, DOTAC) VALUES (1, 1, '020100', 'N', '333903900', "
    "1500.25)",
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
    "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CODLO_ANT) VALUES (1, 9, '1', DATE '2016-12-31', 50, "
    "'030100')",
    "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR) VALUES ('1', 'ADMINISTRAÇÃO\r\nGERAL', DATE '2017-01-01')",
    "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR) VALUES ('0002', NULL, DATE '2017-01-01')",
    "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR) VALUES ('0003', 'SAÚDE', DATE '2017-03-31')",
    "INSERT INTO PPATABPROGRAMAS (PROGRAMA, OBJETIVOS) VALUES ('1', 'MANTER A ADMINISTRAÇÃO')",
    "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, DT_INSERIR) VALUES ('1001', 'CONSTRUÇÃO DE ESCOLA', '1', DATE "
    "'2017-01-01')",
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
    // Creditors first seen in January and in March; January was sent.
    "INSERT INTO DESFOR (CODIF, INSMF, NOME, ENDER, NUMERO, BAIRRO, CEP, TELEF, CEPCI, UF) VALUES"
    " (5, '11.444.777/0001-61', 'PAPELARIA CENTRAL LTDA', 'RUA DAS FLORES', 'S/N', 'CENTRO', '99900-100', NULL,"
    " 'VILA SERENA', 'QZ')",
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM) VALUES (2, 1, 5, '2', DATE '2017-01-10', 300)",
    "INSERT INTO DESFOR (CODIF, INSMF, NOME, ENDER, NUMERO, BAIRRO, CEP, TELEF, CEPCI, UF) VALUES"
    " (6, '529.982.247-25', 'JOSÉ DA SILVA TESTE', 'AV. BRASIL', '1.200', 'JARDIM', '99900200', '(99) 3000-1000',"
    " 'VILA SERENA', 'QZ')",
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM) VALUES (3, 1, 6, '3', DATE '2017-03-08', 50)",
    "INSERT INTO KESTRO_FORNECEDOR (CPFCNPJ, REF) VALUES ('11444777000161', '01.2017')",
    // An agent of an earlier year, a fund manager registered in March, and
    // their terms: open since January, a March term, a manager's term of
    // the council's unit that began in an earlier March.
    "INSERT INTO VRXQZ_AGENTEPOLITICO (CODIGO, CPF, RG, ORGAO, NOME, MUNICIPIO, UF, EMAIL, TIPO, DATA) VALUES"
    " (1, '901.234.567-70', '1000001', 'SSP/QZ', 'MARIA PREFEITA', 'VILA', 'QZ', 'prefeita@vila.example', '1',"
    " DATE '2016-12-01')",
    "INSERT INTO VRXQZ_AGENTEPOLITICO (CODIGO, CPF, RG, ORGAO, NOME, MUNICIPIO, UF, EMAIL, TIPO, DATA) VALUES"
    " (2, '529.982.247-25', '1000002', 'SSP-QZ', 'JOÃO GESTOR DO FUNDO', 'VILA', 'QZ', 'fundo@vila.example', '6',"
    " DATE '2017-03-10')",
    "INSERT INTO VRXQZ_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES (1, 1, '020100', DATE '2017-01-01', "
    "NULL)",
    "INSERT INTO VRXQZ_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM)"
    " VALUES (2, 2, '020100', DATE '2017-03-01', DATE '2017-03-31')",
    "INSERT INTO VRXQZ_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES (1, 1, '020100', DATE '2017-01-01', "
    "NULL)",
    "INSERT INTO VRXQZ_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM)"
    " VALUES (2, 2, '010100', DATE '2016-03-01', DATE '2017-03-15')",
};

// The file as the golden files keep it: line feeds only, "{VERSAO}" for
// the program's version.
QString comoGolden(QString texto) { return texto.replace("\r\n", "\n").replace(VersaoExe(), "{VERSAO}"); }

// Calls replace() before reading, because only then does the new file carry the name that is read
// back here. XML validity is checked on the raw text, which is printed when the check fails.
// Version and line ends are normalised only in the returned value, so callers can compare it with
// a golden file or count elements in it.
QString geraCadastros(ModulosExportacao& m) {
    EXPECT_TRUE(GeraCadastrosAuxiliares(m.contexto, m.servicos, m.conexao())->replace());
    const QString texto = test::textoDoArquivo(m.arquivo("CadastrosAuxiliares.xml"));
    EXPECT_TRUE(test::xmlValido(texto)) << qPrintable(texto);
    return comoGolden(texto);
}

}  // namespace

// The same rows serve months 1, 3 and 13, so the golden files with data differ by the month alone.
// Rows such as program 0003, dated 31 March, are there for the March case. A change to one of the
// shared rows can therefore touch several golden files at once.
TEST(CadastrosAuxiliares, GoldenFiles) {
    const struct {
        const char* golden;
        int mes;
        int ano;
        bool comDados;
    } casos[] = {
        {"cadastros_vazio_fevereiro_bissexto.xml", 2, 2016, false},  // header only, 29 days
        {"cadastros_janeiro.xml", 1, 2017, true},
        {"cadastros_marco.xml", 3, 2017, true},   // only the month's insertions
        {"cadastros_mes13.xml", 13, 2017, true},  // only the balances of December
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.golden);
        test::ScriptedMessageService ui;
        // Built anew for each case, so that neither rows nor log lines nor the written file of one
        // month reach the next.
        ModulosExportacao m(c.mes, c.ano);
        if (c.comDados) {
            executa(m.conexao(), kOrcamento);
            executa(m.conexao(), kCadastros);
        }
        EXPECT_EQ(geraCadastros(m), golden(c.golden));
        // The data does hold a cash account, CX1, but with CLASSQZ 0, which raises no question.
        // The next test uses 2 for its cash account and gets a message. Rows that merely fail a
        // check go to the log and show nothing.
        EXPECT_TRUE(ui.shown().isEmpty());
    }
}

// All rows go into one database and the generator runs once, so the log holds the lines of the
// whole table together. Some rows are there only to support another: the DESDIS row with FICHA 9
// gives the DESPES row its budget entry, and that one's CODLO_ANT 030100 is then logged as a unit
// missing in the current year. A new case must not disturb the rows already there, and may also
// change the element counts further down.
TEST(CadastrosAuxiliares, EachCheckLogsItsRowAndTheElementIsStillWritten) {
    const struct {
        const char* linha;
        const char* log;  // SEQ|TIPO|ID|ERRO; empty when the row logs nothing of its own
    } casos[] = {
        // No plan law: no budget-law record.
        {"INSERT INTO CADCLI (EMPRESA, MEXER) VALUES (1, '2017')", "1|ORÇAMENTO|0|CADASTRO NÃO ENCONTRADO"},
        {"INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')", ""},
        {"INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (9, 1, '020100', 'S', '3211')", ""},
        {"INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CODLO_ANT) VALUES (1, 9, DATE '2016-12-01', 5, '030100')",
         "2|UNIDADE ORCAMENTARIA|030100|CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL"},
        {"INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0002', ' ')",
         "3|PROGRAMAS|0002|DENOMINACAO DO PROGRAMA INVALIDO"},
        {"INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('9999', NULL, '1')",
         "4|ACAO|9999|DENOMINACAO DA ACAO INVALIDA"},
        // Bank "000" of a bank account, no agency: both logged (the agency below).
        {"INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO_VRX, EMPRESA, CLASSQZ) VALUES ('11', '000', '', "
         "'MOVIMENTO', '111115001', 1, '1')",
         "5|CADASTRO DE CONTA BANCARIA|11|NUMERO DO BANCO INVALIDO"},
        {"INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO_VRX, EMPRESA, CLASSQZ) VALUES ('12', '001', '', "
         "'MOVIMENTO', '111115001', 1, '1')",
         "5|CADASTRO DE CONTA BANCARIA|12|NUMERO DA AGENCIA INVALIDO"},
        {"INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO_VRX, EMPRESA, CLASSQZ) VALUES ('13', '001', '1', "
         "'ABCD', '111115001', 1, '1')",
         "5|CADASTRO DE CONTA BANCARIA|13|TITULO DA CONTA INVALIDO"},
        {"INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO_VRX, EMPRESA, CLASSQZ, BALCO, DT_INSERIR_QORNA)"
         " VALUES ('14', '001', '1', 'MOVIMENTO', '111115001', 1, NULL, '1111', DATE '2017-01-01')",
         "5|CADASTRO DE CONTA BANCARIA|14|CLASSIF. QZ NÃO INFORMADA"},
        {"INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO_VRX, EMPRESA, CLASSQZ) VALUES ('5', '001', '1', "
         "'MOVIMENTO', '111115001', 1, '1')",
         "5|CADASTRO DE CONTA BANCARIA|5|CONTA INVÁLIDA, DEVE TER MAIS DE 1 DIGITO"},
        // A cash account of another type than the standard one.
        {"INSERT INTO DESCON (CONTA, BANCO, RECUR, BALCO_VRX, EMPRESA, CLASSQZ) VALUES ('CX', '000', 'CAIXA', "
         "'111110100', 1, '2')",
         "5|CADASTRO DE CONTA BANCARIA|CX|CLASSIF. QZ INVÁLIDA PARA CONTA CAIXA, ENTIDADE [1]"},
        {"INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN, DATAPUB) VALUES (40, NULL, DATE '2017-01-05', DATE "
         "'2017-01-06')",
         "6|DECRETOS|40|NUMERO DA LEI INVALIDO"},
        {"INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN, DATAPUB) VALUES (41, 2, DATE '2017-01-05', NULL)",
         "6|DECRETOS|41|DATA DA PUBLICAÇÃO DO DECRETO INVALIDA"},
        {"INSERT INTO CONCILIA_ITEM (CONTA, GRUPO, NOME, DTLAN, CREDI) VALUES ('14', 2, 'TARIFA', DATE '2017-01-10', "
         "3)",
         "7|CONCILIAÇÃO BANCARIA|000000000014|CLASSIF. QZ NÃO INFORMADA"},
    };
    test::ScriptedMessageService ui;
    // The answer has to be queued before the run. Account CX with CLASSQZ 2 makes the generator
    // ask whether to stop, and No lets it continue, so the decrees and the reconciliation are
    // still checked. With Yes the run would end in Abort, as the last test shows.
    ui.queue(MessageAnswer::No);  // go on after the cash account
    ModulosExportacao m(1);
    QStringList esperado;
    for (const auto& c : casos) {
        m.conexao().execute(c.linha);
        if (*c.log) esperado << c.log;
    }
    esperado << "5|CADASTRO DE CONTA BANCARIA|11|NUMERO DA AGENCIA INVALIDO";
    // The entity without a tax id is no creditor, and the payroll lacks
    // the city and state of the entity header; no agent is registered.
    esperado << "10|FORNECEDORES||FORNECEDOR NÃO CADASTRADO [PREFEITURA]"
             << "10|FORNECEDORES|FOLHA (INTERNO)|CIDADE DO FORNECEDOR INVALIDO"
             << "10|FORNECEDORES|FOLHA (INTERNO)|UF DO FORNECEDOR INVALIDO"
             << "11|AGENTE POLITICO||NENHUM AGENTE POLITICO CADASTRADO OU DATA NÃO INFORMADA!";
    const QString texto = geraCadastros(m);

    // The expected lines follow the order of the cases plus those added by hand, the log follows
    // the order of the run. Sorting both sides leaves content and number to compare: a line logged
    // twice still fails, a different sequence does not.
    std::sort(esperado.begin(), esperado.end());
    QStringList log = test::linhasDoLog(m.servicos.cdsXML_Erros);
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, esperado);
    // An ASSERT, since first() below needs a message to be there. Six bank accounts give one
    // message, as only the cash account asks; the faults of the others are just logged.
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_TRUE(ui.shown().first().text.startsWith("Erro na Classificação da Conta Caixa"));
    // Every row was written all the same.
    const struct {
        // The tag is given with its closing bracket, so neither an end tag nor a longer element
        // name is counted. The six accounts are 11, 12, 13, 14, 5 and CX, each of which logged at
        // least one line, and the two decrees are 40 and 41. The budget element stays at 0 because
        // its record is left out without a plan law.
        const char* elemento;
        int quantos;
    } elementos[] = {{"<aux:Orcamento>", 0},
                     {"<aux:UnidadeOrcamentaria>", 1},
                     {"<aux:Programa>", 1},
                     {"<aux:Acao>", 1},
                     {"<aux:CadastroContaBancaria>", 6},
                     {"<aux:Decreto>", 2},
                     {"<aux:ConciliacaoBancaria>", 1},
                     {"<aux:Fornecedor>", 1}};
    for (const auto& e : elementos) EXPECT_EQ(texto.count(e.elemento), e.quantos) << e.elemento;
    // These four had nothing to write and must say so. The remaining status rows must report
    // incorrect data even though their elements are in the file: writing a row does not hide that
    // it failed a check.
    const QStringList nadaEncontrado{"Orcamento", "AgentePolitico", "Ordenador", "Gestor"};
    for (const ListaStatus::Linha& status : m.servicos.listaStatus.linhas())
        EXPECT_EQ(status.estado,
                  nadaEncontrado.contains(status.elemento) ? ListaStatus::NadaEncontrado : ListaStatus::DadosIncorretos)
            << qPrintable(status.elemento);
}

namespace {

// "EMPRESA|REF|CONTA|ID|DESCRICAO" of every staged line, in ID order.
QStringList linhasStaging(Connection& c) {
    QStringList out;
    const SqlResult r = c.query("SELECT EMPRESA, REF, CONTA, ID, DESCRICAO FROM KESTRO_CONCILIA ORDER BY ID");
    for (int i = 0; i < r.rowCount(); ++i) {
        QStringList campos;
        // A null becomes an empty field, so a row without DESCRICAO ends in a bar, as in
        // 3|12.2016|9|10|. The ID is part of the text, so a comparison notices a renumbered line
        // as well as a changed one.
        for (int j = 0; j < 5; ++j) campos << r.value(i, j).toString();
        out << campos.join('|');
    }
    return out;
}

// Stages one entity alone, without the other parts of the file. The entity of the context and the
// filter list are set together so that both speak of the same one. The builder is there because
// the writing context needs it; the tests look at the table and the log, not at x.xml. An Abort
// passes through to the caller, while a refused insert ends up in the log.
void staging(ModulosExportacao& m, int empresa, const QString& referencia) {
    m.contexto.edEmpresa = empresa;
    m.contexto.empresasFiltro = {0, empresa};
    TVoxXmlSaxBuilder xml(m.arquivo("x.xml"));
    EscritaArquivo escrita{m.contexto, m.servicos, m.conexao(), xml, "CadastrosAuxiliares", "aux"};
    GRAVA_ConciliacaoBancaria(escrita, referencia, empresa);
}

// One account and one reconciliation line for each of two entities. The lines name no entity
// themselves, so only their CONTA ties them to one: SALDO UM belongs to entity 1 through account
// 1, SALDO DOIS to entity 2 through account 2.
const char* const kDuasEntidades[] = {
    "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, BALCO, EMPRESA, CLASSQZ, DT_INSERIR_QORNA)"
    " VALUES ('1', '001', '1', '1111', 1, '1', DATE '2017-01-01')",
    "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, BALCO, EMPRESA, CLASSQZ, DT_INSERIR_QORNA)"
    " VALUES ('2', '001', '1', '1111', 2, '1', DATE '2017-01-01')",
    "INSERT INTO CONCILIA_ITEM (CONTA, GRUPO, NOME, CREDI) VALUES ('1', 0, 'SALDO UM', 1)",
    "INSERT INTO CONCILIA_ITEM (CONTA, GRUPO, NOME, CREDI) VALUES ('2', 0, 'SALDO DOIS', 2)",
};

}  // namespace

// Staging an entity again replaces its own lines for the month and takes new numbers for them.
// With ID 10 already in the table, the first call takes 11 for entity 1, the second 12 for entity
// 2, and the third drops 11 and takes 13, which leaves 10, 12 and 13. The account number goes in
// padded to twelve digits, 000000000001, while the row inserted directly keeps its plain 9.
TEST(ConciliacaoBancaria, StagingKeepsTheOtherEntitysLinesAndRenumbersItsOwn) {
    ModulosExportacao m(1);
    executa(m.conexao(), kDuasEntidades);
    // A generator behind the table's numbers is moved ahead first.
    m.conexao().execute(
        "INSERT INTO KESTRO_CONCILIA (EMPRESA, REF, BANCO, AGENCIA, CONTA, TIPOCONTA, ID)"
        " VALUES (3, '12.2016', '001', '1', '9', '1', 10)");
    // Entity 2 is staged between the two runs of entity 1 with the same month. Clearing by month
    // alone would lose its line in the third call, and clearing by neither would leave entity 1
    // with two.
    staging(m, 1, "01.2017");
    staging(m, 2, "01.2017");
    staging(m, 1, "01.2017");
    EXPECT_EQ(linhasStaging(m.conexao()), (QStringList{"3|12.2016|9|10|", "2|01.2017|000000000002|12|SALDO DOIS",
                                                       "1|01.2017|000000000001|13|SALDO UM"}));
    EXPECT_TRUE(test::linhasDoLog(m.servicos.cdsXML_Erros).isEmpty());
}

// A staging takes effect whole or not at all. The second run has to remove the old line and insert
// two new ones, and when one of these is refused, the removal and the insert that had worked must
// be undone as well.
TEST(ConciliacaoBancaria, AFailingInsertLeavesTheStagedLinesAsTheyWereAndIsLogged) {
    ModulosExportacao m(1);
    executa(m.conexao(), kDuasEntidades);
    staging(m, 1, "01.2017");
    // The snapshot includes the IDs. SALDO UM staged again would have the same text but a new
    // number, so equality at the end shows that the old row itself came through and not a copy of
    // it.
    const QStringList antes = linhasStaging(m.conexao());
    // The database refuses the second line of the new staging.
    m.conexao().execute("CREATE EXCEPTION E_RECUSADA 'linha recusada'");
    // Created after the first staging and bound to the text, so SALDO UM still passes and just the
    // line added below is refused.
    m.conexao().execute(
        "CREATE TRIGGER KESTRO_CONCILIA_RECUSA FOR KESTRO_CONCILIA BEFORE INSERT AS BEGIN"
        " IF (NEW.DESCRICAO = 'RECUSADA') THEN EXCEPTION E_RECUSADA; END");
    m.conexao().execute("INSERT INTO CONCILIA_ITEM (CONTA, GRUPO, NOME, CREDI) VALUES ('1', 1, 'RECUSADA', 1)");
    // No exception may leave this call: the failure becomes a single log line with the month as
    // its ID. Only the beginning of that line is compared, up to the colon, which leaves the
    // wording of the database open.
    staging(m, 1, "01.2017");
    EXPECT_EQ(linhasStaging(m.conexao()), antes);
    const QStringList log = test::linhasDoLog(m.servicos.cdsXML_Erros);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.first().startsWith("7|CONCILIAÇÃO BANCARIA|01.2017|FALHA AO GRAVAR A CONCILIAÇÃO BANCARIA: "))
        << qPrintable(log.first());
    // The failed staging has to close the transaction it worked in, or later statements on this
    // connection would run inside it.
    EXPECT_FALSE(m.conexao().inTransaction());
}

// "Cancelar" seen while a large month's reconciliation lines are staged
// ends the staging there: no further line goes in (each takes a number of
// the staging's generator, which no rollback takes back), and none stays.
TEST(ConciliacaoBancaria, CancelDuringTheStagingStopsBeforeTheNextLine) {
    ModulosExportacao m(1);
    executa(m.conexao(), kDuasEntidades);
    // As many as the staging takes longer than the run's wait between two
    // lets of the screen's events.
    constexpr int kLinhas = 2000;
    // One block executed in the server replaces 2000 separate statements. The lines join SALDO UM
    // on account 1, so the staging has 2001 to go through. Their differing names keep them apart,
    // and their date lies in the staged month.
    m.conexao().execute(QString("EXECUTE BLOCK AS DECLARE N INTEGER = 0; BEGIN WHILE (N < %1) DO BEGIN"
                                " INSERT INTO CONCILIA_ITEM (CONTA, GRUPO, NOME, DTLAN, CREDI)"
                                " VALUES ('1', 2, 'TARIFA ' || :N, DATE '2017-01-10', 1); N = N + 1; END END")
                            .arg(kLinhas));
    // The numbers are read through a second connection while the staging is busy on the first.
    // Generator values stand outside transactions, so they can be seen here before any commit, and
    // a step of 0 reads the value without taking a number.
    Connection outra;
    outra.setParams(m.conexao().params());
    const auto numerados = [&] {
        return outra.query("SELECT GEN_ID(GEN_KESTRO_CONCILIA_ID, 0) FROM RDB$DATABASE").value(0, 0).toInt();
    };
    const int antes = numerados();
    // Stays at -1 if the named step is never reached, so the check for more than 0 fails then
    // instead of passing by accident.
    int gravadasNoClique = -1;
    // The lambda notes how many numbers the staging has taken when the cancel comes. The object
    // has a name so that it lives through the call below; a temporary would be gone before the
    // staging starts. The step text has to match the one that the run reports.
    const test::CancelarNaEtapa cancelar(m.servicos.progresso, "7. GRAVANDO ... CONCILIACAOBANCARIA",
                                         [&] { gravadasNoClique = numerados() - antes; });

    EXPECT_THROW(staging(m, 1, "01.2017"), Abort);

    // The cancel must fall among the lines: 0 would mean that none had gone in yet, and 2000 that
    // there was next to nothing left to stop. If 350 numbers were taken at the click, there must
    // still be 350 after the Abort; 351 would mean one more line after it.
    EXPECT_GT(gravadasNoClique, 0);
    EXPECT_LT(gravadasNoClique, kLinhas);
    EXPECT_EQ(numerados() - antes, gravadasNoClique);
    EXPECT_TRUE(linhasStaging(m.conexao()).isEmpty());
}

// Each case interrupts the run in one way: the stop flag set beforehand, the answer Yes to the
// cash account question, or a table that is gone. In each of them the generator throws before it
// returns a file, so there is nothing on which replace() could be called.
TEST(CadastrosAuxiliares, ACancelAnAnswerToStopOrAnErrorLeavesTheOldFile) {
    const struct {
        const char* caso;
        bool parar;
        bool paraNaContaCaixa;
        const char* semTabela;
    } casos[] = {
        {"cancel", true, false, nullptr},
        {"stop at the cash account", false, true, nullptr},
        {"database error", false, false, "CADDECRETO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        test::ScriptedMessageService ui;
        ModulosExportacao m(1);
        executa(m.conexao(), kOrcamento);
        const QString caminho = m.arquivo("CadastrosAuxiliares.xml");
        {
            // The braces close the file before the run, which flushes the old text to disk.
            // Otherwise it could still sit in the buffer when the folder is compared.
            QFile antigo(caminho);
            ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
            antigo.write("ANTIGO");
        }
        m.servicos.progresso._Parar = c.parar;
        if (c.paraNaContaCaixa) {
            // The same kind of account as CX in the test of the checks, where No lets the run go
            // on. Here Yes ends it.
            m.conexao().execute(
                "INSERT INTO DESCON (CONTA, BALCO_VRX, EMPRESA, CLASSQZ) VALUES ('CX', '111110100', 1, '2')");
            ui.queue(MessageAnswer::Yes);
        }
        if (c.semTabela) m.conexao().execute(QString("DROP TABLE ") + c.semTabela);
        // A cancel and a chosen stop both surface as Abort, which tells them apart from failures.
        // The database error may come with a type of its own, so any exception will do there.
        if (c.semTabela)
            EXPECT_ANY_THROW(std::ignore = GeraCadastrosAuxiliares(m.contexto, m.servicos, m.conexao()));
        else
            EXPECT_THROW(std::ignore = GeraCadastrosAuxiliares(m.contexto, m.servicos, m.conexao()), Abort);
        EXPECT_EQ(test::textoDoArquivo(caminho), "ANTIGO");
        // The old bytes alone would not reveal a half-written working file left beside them, so
        // the folder must also hold exactly this one name.
        EXPECT_EQ(QDir(m.saida.path()).entryList(QDir::Files), QStringList{"CadastrosAuxiliares.xml"});
    }
}
