/*
 * Runs the export of commitments, withholdings and payables carried over against a small made-up
 * municipality, and checks the written XML, the error log and the status rows. A fixture fills the
 * database and the court's code tables for a given month, and its gera() exports, reads the file
 * back and returns it in a form that can be compared. The tests compare whole files with golden
 * ones, or add a few rows of their own before exporting and look at what was logged. One test
 * calls the procurement number parser directly, and the last checks that an interrupted export
 * leaves the previous file untouched.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/Funcoes.h"
#include "export/empenhos/EmpenhoseRP.h"
#include "export/empenhos/RegrasEmpenho.h"
#include "platform/Abort.h"
#include "tests/support/ExportacaoTeste.h"
#include "tests/support/QStringPrinter.h"

using namespace vrx;
using vrx::test::executa;
using vrx::test::golden;
using vrx::test::ModulosExportacao;

namespace {

// Entity 1 with its budget sheets, the sheets of its payables carried
// over, creditors, resource links, agents and their ordinator terms.
const char* const kCadastros[] = {
    "INSERT INTO CADCLI (EMPRESA, CLNT1, MEXER, EST) VALUES (1, 'PREFEITURA DE TESTE', '2017', 'QZ')",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, CODLO_VRX) VALUES (1, 'PREFEITURA', 5001, '020100')",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, CODLO_VRX) VALUES (2, 'CAMARA', 5002, '010100')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, CATEC, FONGRUPO, EXTRA, "
    "BALCO)"
    " VALUES (10, 1, '020100', '04', '122', '0001', '2001', '04.122.0001.2001', '3.3.90.39.00', '001', 'N', "
    "'333903900')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, FONGRUPO, EXTRA, BALCO)"
    " VALUES (11, 2, '010100', '01', '031', '0001', '2001', '001', 'N', '331901100')",
    // A sheet whose source the court does not know.
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, FONGRUPO, EXTRA, BALCO)"
    " VALUES (12, 1, '020200', '10', '301', '0002', '1001', '10.301.0002.1001', '099', 'N', '333903000')",
    // A function that is no number.
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, FONGRUPO, EXTRA, BALCO)"
    " VALUES (13, 1, '020100', 'XX', '122', '0001', '2001', '001', 'N', '333903900')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, RPROC) VALUES (90, 1, '020100', 'S', '321110000', 'N')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, RPROC) VALUES (91, 1, '020100', 'S', '321120000', 'S')",
    "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (1, 'PAPELARIA', '12.345.678/0001-95', '02')",
    "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (2, 'SEM DOCUMENTO', ' ', '01')",
    "INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (3, 'SERVIDORES', '123.456.789-09', '03')",
    "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO) VALUES ('001', '000')",
    "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO) VALUES ('002', '001')",
    "INSERT INTO TABCATEC (CATEC, COD_VRX) VALUES ('3.3.90.39.05', '3.3.90.39.099')",
    "INSERT INTO VRXQZ_AGENTEPOLITICO (CODIGO, CPF, NOME, TIPO) VALUES (1, '111.444.777-35', 'ANA', '1')",
    "INSERT INTO VRXQZ_AGENTEPOLITICO (CODIGO, CPF, NOME, TIPO) VALUES (2, '529.982.247-25', 'BRUNO', '2')",
    // An open term and, in March, a second agent's term over it.
    "INSERT INTO VRXQZ_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES (1, 1, '020100', DATE '2016-01-01', "
    "NULL)",
    "INSERT INTO VRXQZ_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM)"
    " VALUES (2, 2, '020100', DATE '2017-03-01', DATE '2017-03-31')",
};

// The year's commitments, their liquidations, payments and withholdings.
const char* const kEmpenhos[] = {
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO,"
    " CATEC, LICIT, PROCLIC, TPEM, PRODU, VINGRUPO, VINCODIGO) VALUES (1, 10, 1, '000015', DATE '2017-01-10', 1500.50,"
    " '3', '3', '90', '39', '05', '3.3.90.39.05', 'PREGAO PRESENCIAL', '123/17', 'OR',"
    " 'AQUISIÇÃO DE MATERIAL DE EXPEDIENTE PARA A SECRETARIA DE ADMINISTRAÇÃO', '001', '000')",
    // Payroll, dispensed, of type EX: no creditor, no procurement number.
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO,"
    " CATEC, LICIT, PROCLIC, TPEM, PRODU, VINGRUPO, VINCODIGO) VALUES (2, 10, 3, '000016', DATE '2017-01-20', 200,"
    " '3', '1', '90', '11', '01', '3.1.90.11.01', 'DISPENSA', '12/2016', 'EX', NULL, '002', '001')",
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO,"
    " CATEC, LICIT, PROCLIC, TPEM, PRODU, VINGRUPO, VINCODIGO) VALUES (3, 12, 2, '000017', DATE '2017-01-25', 99.99,"
    " '3', '3', '90', '30', '07', '3.3.90.30.07', 'CONCORRENCIA', '1234567/2016', 'GL', 'CURTO', '001', '000')",
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO,"
    " CATEC, LICIT, PROCLIC, TPEM, PRODU, VINGRUPO, VINCODIGO) VALUES (4, 10, 1, '000018', DATE '2017-01-26', 10,"
    " '3', '3', '90', '39', '06', '3.3.90.39.06', 'TOMADA DE PRECOS', '7', 'ES', 'SERVICOS', '001', '000')",
    // Nothing committed, another entity's: left out.
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM, VINGRUPO, VINCODIGO)"
    " VALUES (5, 10, 1, '000019', DATE '2017-01-26', 0, '001', '000')",
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM, VINGRUPO, VINCODIGO)"
    " VALUES (6, 11, 1, '000001', DATE '2017-01-26', 70, '001', '000')",
    // No resource link, no creditor, no sheet: logged, not sent.
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO,"
    " CATEC, VINGRUPO, VINCODIGO) VALUES (7, 10, 1, '000020', DATE '2017-01-27', 30, '3', '3', '90', '39', '01',"
    " '3.3.90.39.01', '009', '009')",
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM, VINGRUPO, VINCODIGO)"
    " VALUES (8, 10, 99, '000021', DATE '2017-01-27', 40, '001', '000')",
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM, VINGRUPO, VINCODIGO)"
    " VALUES (11, 77, 1, '000023', DATE '2017-01-28', 45, '001', '000')",
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO,"
    " LICIT, PROCLIC, TPEM, PRODU, VINGRUPO, VINCODIGO) VALUES (9, 13, 1, '000022', DATE '2017-01-30', 12.34,"
    " '3', '3', '90', '39', '01', 'CONVITE', '', 'AD', 'MANUTENCAO', '001', '000')",
    // March, while two ordinators' terms hold the unit.
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO,"
    " CATEC, LICIT, PROCLIC, TPEM, PRODU, VINGRUPO, VINCODIGO) VALUES (10, 10, 1, '000030', DATE '2017-03-15', 60,"
    " '3', '3', '90', '39', '01', '3.3.90.39.01', 'LEILAO', '5/98', 'OR', 'LEILAO', '001', '000')",
    // Payables of earlier years: unprocessed of 2016 partly liquidated then,
    // of 2013 meeting the type-3 rule, of 2012 meeting it, processed of
    // 2016, one under a unit of "99", and one liquidated in full.
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM, LICIT, PROCLIC, TPEM, PRODU, VINGRUPO, ANO_RESTO,"
    " CODLO_ANT, CFPRO_ANT, CATEC_ANT, FRG) VALUES (20, 90, 1, '000101', DATE '2016-05-10', 1000, 'PREGAO', '45/16',"
    " 'OR', 'OBRA DA PRAÇA', '001', '2016', '020100', '04.122.0001.2001', '3.3.90.39.01', '001')",
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM, LICIT, PROCLIC, TPEM, PRODU, VINGRUPO, ANO_RESTO,"
    " CODLO_ANT, CFPRO_ANT, CATEC_ANT, FRG) VALUES (21, 90, 1, '000102', DATE '2013-03-01', 250, 'INEXIGIBILIDADE',"
    " '3/13', 'AN', 'INDENIZAÇÃO', '001', '2013', '020100', '04.122.0001.2001', '3.1.90.91.00', '001')",
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM, LICIT, PROCLIC, TPEM, PRODU, VINGRUPO, ANO_RESTO,"
    " CODLO_ANT, CFPRO_ANT, CATEC_ANT, FRG) VALUES (22, 90, 1, '000103', DATE '2012-06-01', 300, '', '', 'OR',"
    " 'SENTENÇA', '001', '2012', '020100', '04.122.0001.2001', '3.1.90.91.00', '001')",
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM, LICIT, PROCLIC, TPEM, PRODU, VINGRUPO, ANO_RESTO,"
    " CODLO_ANT, CFPRO_ANT, CATEC_ANT, FRG) VALUES (23, 91, 1, '000104', DATE '2016-11-11', 800, 'DISPENSA', '12/2016',"
    " 'OR', 'MATERIAL', '001', '2016', '020100', '04.122.0001.2001', '3.3.90.30.01', '001')",
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM, TPEM, VINGRUPO, ANO_RESTO,"
    " CODLO_ANT, CFPRO_ANT, CATEC_ANT, FRG) VALUES (24, 90, 2, '000105', DATE '2016-02-02', 50, 'OR', '001', '2016',"
    " '990100', '', '3.3.90.39.01', '001')",
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM, TPEM, VINGRUPO, ANO_RESTO,"
    " CODLO_ANT, CFPRO_ANT, CATEC_ANT, FRG) VALUES (25, 90, 1, '000106', DATE '2016-02-02', 100, 'OR', '001', '2016',"
    " '020100', '04.122.0001.2001', '3.3.90.39.01', '001')",
    "INSERT INTO DESLIQ (PKEMP, NUMLIQ, DATAE, VADEM) VALUES (20, 1, DATE '2016-08-01', 400)",
    "INSERT INTO DESLIQ (PKEMP, NUMLIQ, DATAE, VADEM) VALUES (25, 1, DATE '2016-08-01', 100)",
    // Liquidated twice this year: counted once at the year's end.
    "INSERT INTO DESLIQ (PKEMP, NUMLIQ, DATAE, VADEM) VALUES (1, 1, DATE '2017-02-01', 500)",
    "INSERT INTO DESLIQ (PKEMP, NUMLIQ, DATAE, VADEM) VALUES (1, 2, DATE '2017-03-01', 300)",
    "INSERT INTO DESLIQ (PKEMP, NUMLIQ, DATAE, VADEM) VALUES (2, 1, DATE '2017-01-25', 200)",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (50, 1, '1113.05.01', 'S')",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (51, 1, '1112.04.31', 'S')",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (52, 1, '1721.01', 'S')",
    "INSERT INTO ORDPAG (ORDPG, ORDPGSEQ) VALUES (100, 7)",
    "INSERT INTO ORDPAG (ORDPG, ORDPGSEQ) VALUES (101, NULL)",
    "INSERT INTO ORDPAG (ORDPG, ORDPGSEQ) VALUES (102, NULL)",
    "INSERT INTO ORDPAG (ORDPG, ORDPGSEQ) VALUES (103, 31)",
    "INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (1, 1, 100)",
    "INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (1, 2, 101)",
    "INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (23, 1, 102)",
    "INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (21, 1, 103)",
    "INSERT INTO RECEIT (FICHA, DTLAN, VAREC, PKEMP, NUMSUB) VALUES (50, DATE '2017-01-15', 10.00, 1, 1)",
    "INSERT INTO RECEIT (FICHA, DTLAN, VAREC, PKEMP, NUMSUB) VALUES (50, DATE '2017-01-16', 5.25, 1, 1)",
    "INSERT INTO RECEIT (FICHA, DTLAN, VAREC, PKEMP, NUMSUB) VALUES (51, DATE '2017-01-16', 3.00, 1, 1)",
    "INSERT INTO RECEIT (FICHA, DTLAN, VAREC, PKEMP, NUMSUB) VALUES (52, DATE '2017-01-17', 7.77, 1, 2)",
    "INSERT INTO RECEIT (FICHA, DTLAN, VAREC, PKEMP, NUMSUB) VALUES (52, DATE '2017-01-18', 4.40, 23, 1)",
    "INSERT INTO RECEIT (FICHA, DTLAN, VAREC, PKEMP, NUMSUB) VALUES (50, DATE '2017-01-18', 2.50, 21, 1)",
    // Another month's withholding.
    "INSERT INTO RECEIT (FICHA, DTLAN, VAREC, PKEMP, NUMSUB) VALUES (50, DATE '2017-02-01', 9.99, 1, 1)",
};

// Builds an in-memory table whose columns are all strings of size 25. The fields must be added
// before createDataSet(), which creates the table from them, and rows can only be appended after
// it. Values are matched to fields by position, so each row needs at least as many values as there
// are fields; a shorter one would be read past its end.
void tabela(ClientDataSet& ds, const QStringList& campos, const QList<QStringList>& linhas) {
    for (const QString& campo : campos) ds.addField(campo, FieldType::String, 25);
    ds.createDataSet();
    for (const QStringList& linha : linhas) {
        ds.append();
        for (int i = 0; i < campos.size(); ++i) ds.fieldByName(campos[i]).setValue(linha[i]);
        ds.post();
    }
}

// The month of the test municipality, with the court's tables as the run
// leaves them loaded.
struct Empenhos : ModulosExportacao {
    // The month is all that differs between two instances: the same rows are inserted for each,
    // and the export picks its own from them. Tests therefore build a new instance per case, and
    // rows they add or tables they drop stay out of the next case.
    explicit Empenhos(int mes) : ModulosExportacao(mes) {
        executa(conexao(), kCadastros);
        // These rows refer to the registers inserted above by key, and some keys are left dangling
        // on purpose: sheet 77, creditor 99 and link 009.009 exist nowhere, which yields the
        // entries saying that a commitment was not sent. The payables differ by what was
        // liquidated earlier: the one of 1000 has 400 liquidated in 2016 and so 600 open, while
        // the one of 100 has all 100 liquidated.
        executa(conexao(), kEmpenhos);
        tabela(xml.cdsSUB, {"ELEMENTO", "SUB"}, {{"11", "001"}, {"30", "999"}, {"39", "001"}, {"91", "999"}});
        // The only source accepted is 001, so commitment 000017, whose sheet 12 carries source
        // 099, is logged.
        tabela(xml.cdsFONGRUPO, {"CODIGO"}, {{"001"}});
        // Group 002 is registered in VINCODIGO but missing here, so commitment 000016 is logged
        // for its code. Group 009 is missing from both, and in January commitment 000020 is logged
        // as not sent. Adding a code to this table would change the expected logs as well as the
        // golden files' premises.
        tabela(xml.cdsVINGRUPO, {"CODIGO"}, {{"001"}});
    }

    // Exports the month and returns the file's text. The checks inside are EXPECT ones because
    // ASSERT needs a function that returns void, so after a failed export it still goes on to read
    // the file. An exception from the export is not caught here and reaches the calling test,
    // which the cancel test relies on.
    QString gera() {
        EXPECT_TRUE(
            GeraEmpenhoseRP(contexto, servicos, conexao(), {xml.cdsSUB, xml.cdsFONGRUPO, xml.cdsVINGRUPO})->replace());
        QString texto = test::textoDoArquivo(arquivo("EmpenhoseRP.xml"));
        EXPECT_TRUE(test::xmlValido(texto)) << qPrintable(texto);
        // Line ends are reduced to "\n" and the program's version becomes a fixed mark, so that
        // the golden files need no change when the version does. The validity check comes before
        // this and sees the text as written.
        return texto.replace("\r\n", "\n").replace(VersaoExe(), "{VERSAO}");
    }
};

}  // namespace

TEST(EmpenhoseRP, GoldenFiles) {
    const struct {
        const char* golden;
        int mes;
    } casos[] = {
        {"empenhos_janeiro.xml", 1},  // commitments, withholdings, the payables carried in
        {"empenhos_mes13.xml", 13},   // only the payables at the year's end
        {"empenhos_mes14.xml", 14},   // only the processed ones of type EX
    };
    // The whole text is compared, so a change in the order, spacing or number format of any
    // element shows up here. The trace names the golden file, and since EXPECT does not stop the
    // loop, one run reports the differences of all three months.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.golden);
        Empenhos m(c.mes);
        EXPECT_EQ(m.gera(), golden(c.golden));
    }
}

TEST(EmpenhoseRP, MarchWritesNoPayablesAndTheLatestOrdinatorOfOverlappingTerms) {
    Empenhos m(3);
    const QString texto = m.gera();
    // Commitment 000030 is the only one dated in March.
    EXPECT_EQ(texto.count("<emp:Empenho>"), 1);
    // Both terms hold unit 020100 on 15 March: the open one since 2016-01-01 and the one from
    // 2017-03-01 to 2017-03-31. The number expected is that of the second agent, whose term began
    // later, written without its dots and dash.
    EXPECT_TRUE(texto.contains("<emp:cpfOrdeDespesa>52998224725</emp:cpfOrdeDespesa>"));
    // The fixture's withholdings are dated in January and February, so none falls in this month.
    EXPECT_EQ(texto.count("<emp:Retencao>"), 0);
    EXPECT_EQ(texto.count("<emp:RestosApagar>"), 0);
    // Each status row becomes "element|state" so that one comparison covers the rows, their states
    // and their order, and a failure prints readable text.
    QStringList status;
    for (const ListaStatus::Linha& l : m.servicos.listaStatus.linhas())
        status << l.elemento + "|" + QString::number(l.estado);
    // The commitment is written, yet its row shows problems, because the overlapping terms are
    // also logged. Record types with nothing to write still get a row, with the state for nothing
    // found, rather than being left out.
    EXPECT_EQ(status, (QStringList{"Empenho|" + QString::number(ListaStatus::DadosIncorretos),
                                   "Retencao|" + QString::number(ListaStatus::NadaEncontrado),
                                   "RestosApagar|" + QString::number(ListaStatus::NadaEncontrado),
                                   "RetencaoRP|" + QString::number(ListaStatus::NadaEncontrado)}));
}

TEST(EmpenhoseRP, EachBadRowIsLoggedAndStillWritten) {
    // The expected log of three months, one entry per element. A single commitment can give
    // several: in January 000017 is logged for its creditor without a document (under creditor 2),
    // its unit without an ordinator (under 020200), its unknown source and its cut procurement
    // number. The identifier is compared as text, and the same unit appears as 020200 in January
    // but as 20200 in month 13.
    const struct {
        int mes;
        const char* log;  // SEQ|TIPO|ID|ERRO
    } casos[] = {
        {1, "15|EMPENHOS|2|CPF/CNPJ DO CREDOR INVALIDO"},
        {1, "15|EMPENHOS|020200|UNIDADE ORÇ. SEM ORDENADOR DE DESPESA"},
        {1, "15|EMPENHOS|000017|FONTE DE RECURSO INFORMADA NO EMPENHO - [099 ] NA ENTIDADE  1 NÃO É VÁLIDO"},
        // A second problem of the same commitment: a number cut to fit.
        {1,
         "15|EMPENHOS|000017|NÚMERO DO PROCESSO LICITATÓRIO [1234567/2016] COM MAIS DE 6 DÍGITOS, MAIS QUE O CAMPO DO "
         "TRIBUNAL"},
        {1, "15|EMPENHOS|000018|SUBELEMENTO INFORMADO NO EMPENHO - [3.3.90.39 (006) ] NA ENTIDADE  1 NÃO É VÁLIDO"},
        {1, "15|EMPENHOS|000016|CÓDIGO DE APLICAÇÃO INFORMADO NO EMPENHO - [002 ] NA ENTIDADE  1 NÃO É VÁLIDO"},
        {1, "15|EMPENHOS|000022|FUNÇÃO OU SUBFUNÇÃO DA FICHA NÃO NUMÉRICA"},
        {1, "15|EMPENHOS|000020|EMPENHO NÃO ENVIADO: VÍNCULO [009.009] NÃO CADASTRADO"},
        {1, "15|EMPENHOS|000021|EMPENHO NÃO ENVIADO: CREDOR NÃO CADASTRADO"},
        {1, "15|EMPENHOS|000023|EMPENHO NÃO ENVIADO: FICHA DA DESPESA [77] NÃO ENCONTRADA"},
        {1, "17|RESTOS INSCRITOS|000105/1|EMPENHO/ENTIDADE - UNIDADE ORÇAMENTÁRIA INVÁLIDA"},
        {3, "15|EMPENHOS|020100|UNIDADE ORÇ. COM MAIS DE UM ORDENADOR DE DESPESA NA DATA"},
        {13, "17|RESTOS INSCRITOS|2|CPF/CNPJ CREDOR INVALIDO"},
        {13, "17|RESTOS INSCRITOS|20200|UNIDADE ORÇ. SEM ORDENADOR DE DESPESA"},
        {13, "17|RESTOS INSCRITOS|000017|FONTE DE RECURSO INFORMADA NO EMPENHO - [099] NÃO É VÁLIDO"},
        {13,
         "17|RESTOS INSCRITOS|000017|NÚMERO DO PROCESSO LICITATÓRIO [1234567/2016] COM MAIS DE 6 DÍGITOS, MAIS QUE O "
         "CAMPO DO TRIBUNAL"},
        {13, "17|RESTOS INSCRITOS|000018|SUBELEMENTO INFORMADO NO EMPENHO - [3.3.90.39 (006) ] NÃO É VÁLIDO"},
        {13, "17|RESTOS INSCRITOS|000022|EMPENHO - FUNCAO, SUB, PROG,PROJATIV IVALIDO"},
        {13, "17|RESTOS INSCRITOS|000022|SUBELEMENTO INFORMADO NO EMPENHO - [... (0) ] NÃO É VÁLIDO"},
        {13, "17|RESTOS INSCRITOS|000016|CÓDIGO DE APLICAÇÃO INFORMADO NO EMPENHO - [002] NÃO É VÁLIDO"},
        {13, "17|RESTOS INSCRITOS|000020|CÓDIGO DE APLICAÇÃO INFORMADO NO EMPENHO - [009] NÃO É VÁLIDO"},
        // Outstanding at the year's end, but its creditor is gone.
        {13, "17|RESTOS INSCRITOS|000021|EMPENHO NÃO ENVIADO: CREDOR NÃO CADASTRADO"},
    };
    // These are exactly the months that occur in the table above. A case added for another month
    // would be ignored unless that month is added here too.
    for (int mes : {1, 3, 13}) {
        SCOPED_TRACE(mes);
        Empenhos m(mes);
        m.gera();
        QStringList esperado;
        // Gathers the month's entries; January has eleven, March one and month 13 ten.
        for (const auto& c : casos)
            if (c.mes == mes) esperado << c.log;
        // The complete log is compared, not just searched, so an entry that nobody expects fails
        // the test as much as a missing one. New fixture rows with a problem therefore need their
        // entries in the table.
        QStringList log = test::linhasDoLog(m.servicos.cdsXML_Erros);
        // Both lists are sorted because the order of logging is not under test. Duplicates survive
        // sorting, so an entry logged twice still fails.
        std::sort(esperado.begin(), esperado.end());
        std::sort(log.begin(), log.end());
        EXPECT_EQ(log, esperado);
    }
}

// A withholding the joins cannot reach (its liquidation without a payment
// order, its commitment without its creditor, its revenue sheet or its
// commitment missing) is logged under its commitment, and its record
// type's status row shows problems.
TEST(EmpenhoseRP, WithholdingsLeftOutByTheJoinsAreLogged) {
    // Each case adds rows that break one link of the chain from withholding to liquidation,
    // payment order, commitment, creditor or revenue sheet. The commitment's key decides where the
    // problem must show: 4, on budget sheet 10, is logged under 16 with status Retencao, while 20,
    // on sheet 90 of the payables, is logged under 18 with status RetencaoRP.
    const struct {
        const char* nome;
        int mes;
        std::vector<const char*> comandos;
        const char* log;  // SEQ|TIPO|ID|ERRO; null: none, the row without problems
        const char* linhaStatus;
    } casos[] = {
        {"liquidação sem ordem",
         1,
         {"INSERT INTO RECEIT (FICHA, DTLAN, VAREC, PKEMP, NUMSUB) VALUES (50, DATE '2017-01-20', 123.45, 4, 1)"},
         "16|RETENÇÃO DE EMPENHOS|000018|RETENÇÃO NÃO ENVIADA: LIQUIDAÇÃO [1] SEM ORDEM DE PAGAMENTO",
         "Retencao"},
        {"liquidação ligada a ordem nenhuma",
         1,
         {"INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (4, 2, NULL)",
          "INSERT INTO RECEIT (FICHA, DTLAN, VAREC, PKEMP, NUMSUB) VALUES (50, DATE '2017-01-20', 123.45, 4, 2)"},
         "16|RETENÇÃO DE EMPENHOS|000018|RETENÇÃO NÃO ENVIADA: LIQUIDAÇÃO [2] SEM ORDEM DE PAGAMENTO",
         "Retencao"},
        {"ordem que não existe",
         1,
         {"INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (4, 3, 999)",
          "INSERT INTO RECEIT (FICHA, DTLAN, VAREC, PKEMP, NUMSUB) VALUES (50, DATE '2017-01-20', 123.45, 4, 3)"},
         "16|RETENÇÃO DE EMPENHOS|000018|RETENÇÃO NÃO ENVIADA: LIQUIDAÇÃO [3] COM ORDEM DE PAGAMENTO [999] NÃO "
         "CADASTRADA",
         "Retencao"},
        {"empenho sem o seu credor",
         1,
         {"INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (8, 1, 100)",
          "INSERT INTO RECEIT (FICHA, DTLAN, VAREC, PKEMP, NUMSUB) VALUES (50, DATE '2017-01-20', 123.45, 8, 1)"},
         "16|RETENÇÃO DE EMPENHOS|000021|RETENÇÃO NÃO ENVIADA: CREDOR DO EMPENHO NÃO CADASTRADO",
         "Retencao"},
        {"resto sem ordem",
         1,
         {"INSERT INTO RECEIT (FICHA, DTLAN, VAREC, PKEMP, NUMSUB) VALUES (50, DATE '2017-01-20', 123.45, 20, 1)"},
         "18|RETENÇÃO DE RESTOS|000101|RETENÇÃO NÃO ENVIADA: LIQUIDAÇÃO [1] SEM ORDEM DE PAGAMENTO",
         "RetencaoRP"},
        {"ficha de receita que não existe",
         1,
         {"INSERT INTO RECEIT (FICHA, DTLAN, VAREC, PKEMP, NUMSUB) VALUES (999, DATE '2017-01-20', 123.45, 1, 1)"},
         "16|RETENÇÃO DE EMPENHOS|000015|RETENÇÃO NÃO ENVIADA: FICHA DE RECEITA NÃO CADASTRADA",
         "Retencao"},
        {"resto com ficha de receita que não existe",
         1,
         {"INSERT INTO RECEIT (FICHA, DTLAN, VAREC, PKEMP, NUMSUB) VALUES (999, DATE '2017-01-20', 123.45, 21, 1)"},
         "18|RETENÇÃO DE RESTOS|000102|RETENÇÃO NÃO ENVIADA: FICHA DE RECEITA NÃO CADASTRADA",
         "RetencaoRP"},
        // No sheet tells a commitment's from a payable's: the commitments'
        // record logs it, under the commitment's key, for the entity of its
        // revenue sheet.
        {"empenho que não existe",
         1,
         {"INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (777, 1, 100)",
          "INSERT INTO RECEIT (FICHA, DTLAN, VAREC, PKEMP, NUMSUB) VALUES (50, DATE '2017-01-20', 123.45, 777, 1)"},
         "16|RETENÇÃO DE EMPENHOS|777|RETENÇÃO NÃO ENVIADA: EMPENHO NÃO CADASTRADO",
         "Retencao"},
        {"empenho que não existe, com receita de outra entidade",
         1,
         {"INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (60, 2, '1113.05.01', 'S')",
          "INSERT INTO RECEIT (FICHA, DTLAN, VAREC, PKEMP, NUMSUB) VALUES (60, DATE '2017-01-20', 123.45, 777, 1)"},
         nullptr,
         "Retencao"},
        // The month's only withholding: nothing written, problems shown.
        {"a única do mês",
         3,
         {"INSERT INTO RECEIT (FICHA, DTLAN, VAREC, PKEMP, NUMSUB) VALUES (50, DATE '2017-03-20', 123.45, 10, 1)"},
         "16|RETENÇÃO DE EMPENHOS|000030|RETENÇÃO NÃO ENVIADA: LIQUIDAÇÃO [1] SEM ORDEM DE PAGAMENTO",
         "Retencao"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Empenhos m(caso.mes);
        // The case's rows go in after the fixture's and before the export. For the first case, the
        // receipt names commitment 4 and liquidation 1, for which SUBORD has no row, so the
        // expected entry speaks of liquidation [1] without a payment order, under number 000018.
        executa(m.conexao(), caso.comandos);
        m.gera();
        // The fixture's own bad commitments and payables are logged under 15 and 17 in the same
        // run. Keeping only 16 and 18 leaves the withholdings, and as the fixture's own
        // withholdings log nothing, what remains comes from the case.
        QStringList retencoes;
        for (const QString& l : test::linhasDoLog(m.servicos.cdsXML_Erros))
            if (l.startsWith("16|") || l.startsWith("18|")) retencoes << l;
        // A case without a log text expects an empty list. Its revenue sheet 60 belongs to entity
        // 2 while the run is for entity 1, so the withholding is none of this run's concern.
        EXPECT_EQ(retencoes, caso.log ? QStringList{caso.log} : QStringList());
        const QList<ListaStatus::Linha>& status = m.servicos.listaStatus.linhas();
        const auto linha = std::find_if(status.cbegin(), status.cend(),
                                        [&](const ListaStatus::Linha& l) { return l.elemento == caso.linhaStatus; });
        // This must be an ASSERT: without a matching row the iterator is the end of the list, and
        // the next line would dereference it.
        ASSERT_NE(linha, status.cend());
        // The case without a log expects success, not "nothing found", because the fixture's
        // January withholdings are still written. The March case is the opposite: its single
        // withholding is left out, and the row must show problems instead of looking like a month
        // that had none.
        EXPECT_EQ(linha->estado, caso.log ? ListaStatus::DadosIncorretos : ListaStatus::Sucesso);
    }
}

TEST(EmpenhoseRP, ProcurementNumberAndYear) {
    // Without "/", the number is padded to six digits and takes the year passed in: "45" gives
    // 000045 and 2017. With "/", the number is not padded, and a two-digit year gets its century,
    // 17 becoming 2017 and 98 becoming 1998. A blank year gives 0000, and with nothing before "/"
    // the year is dropped too, so "/2016" gives 000000 and 0000. Only a number that was shortened
    // sets cortado; the leading zero of "0123456" does not count as a seventh digit.
    const struct {
        const char* numlic;
        const char* numero;
        const char* ano;
        bool cortado = false;
    } casos[] = {
        {"123/17", "123", "2017"},
        // Six digits fit the court's field whole; seven do not.
        {"123456/17", "123456", "2017"},
        {"0123456/17", "0123456", "2017"},
        {"1234567/2016", "34567", "2016", true},
        {"5/98", "5", "1998"},
        {"7/1998", "7", "1998"},
        {"45", "000045", "2017"},
        {"", "000000", "0000"},
        {"/2016", "000000", "0000"},
        {"12/ ", "12", "0000"},
    };
    // The second argument is the year to use when the number brings none; of these cases only "45"
    // takes it.
    for (const auto& c : casos) {
        const empenhos::Licitacao l = empenhos::LeLicitacao(c.numlic, "2017");
        EXPECT_EQ(l.numero, c.numero) << c.numlic;
        EXPECT_EQ(l.ano, c.ano) << c.numlic;
        EXPECT_EQ(l.cortado, c.cortado) << c.numlic;
    }
}

// A procurement or commitment number wider than the court's field is
// written as it stands (a procurement number before "/" cut to its last
// five characters) and logged; one that fits is written whole.
TEST(EmpenhoseRP, NumbersWiderThanTheCourtsFieldsAreLogged) {
    // In the second case the commitment number loses its "/" and becomes 01012017, eight digits
    // where seven fit. Its procurement number is cut to 34567 and then padded to 034567, six
    // digits again. The third has no "/", so 1234567 is written uncut, though it is logged as
    // well.
    const struct {
        const char* nempg;
        const char* proclic;
        const char* numero;    // numeroEmpenho written
        const char* processo;  // gen:numero written
        QStringList log;       // ERRO of the commitment's entries
    } casos[] = {
        {"0000031", "123456/17", "0000031", "123456", {}},
        {"0101/2017",
         "1234567/2016",
         "01012017",
         "034567",
         {"NÚMERO DO EMPENHO [0101/2017] COM MAIS DE 7 DÍGITOS, MAIS QUE O CAMPO DO TRIBUNAL",
          "NÚMERO DO PROCESSO LICITATÓRIO [1234567/2016] COM MAIS DE 6 DÍGITOS, MAIS QUE O CAMPO DO TRIBUNAL"}},
        {"0000032",
         "1234567",
         "0000032",
         "1234567",
         {"NÚMERO DO PROCESSO LICITATÓRIO [1234567] COM MAIS DE 6 DÍGITOS, MAIS QUE O CAMPO DO TRIBUNAL"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nempg);
        Empenhos m(3);
        // Apart from the two numbers under test, the row uses a sheet, creditor, subelement and
        // source that the fixture's tables accept. Only the width of those numbers can then
        // produce an entry under this commitment.
        m.conexao().execute(
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO,"
            " DESDOBRO, CATEC, LICIT, PROCLIC, TPEM, PRODU, VINGRUPO, VINCODIGO) VALUES (40, 10, 1, ?,"
            " DATE '2017-03-16', 10, '3', '3', '90', '39', '01', '3.3.90.39.01', 'PREGAO', ?, 'OR', 'X', '001', '000')",
            {c.nempg, c.proclic});
        const QString texto = m.gera();
        // The month's file also holds the fixture's commitment 000030, so the text is searched for
        // the elements instead of being compared whole.
        EXPECT_TRUE(texto.contains(QString("<emp:numeroEmpenho>%1</emp:numeroEmpenho>").arg(c.numero)));
        EXPECT_TRUE(texto.contains(QString("<gen:numero>%1</gen:numero>").arg(c.processo)));
        QStringList log;
        // The log carries the commitment number as stored, with its "/", not as written to the
        // file. Entries on the overlapping ordinators are filed under the unit and drop out here.
        // Taking everything from the fourth field on leaves the error text alone.
        for (const QString& l : test::linhasDoLog(m.servicos.cdsXML_Erros))
            if (l.startsWith(QString("15|EMPENHOS|%1|").arg(c.nempg))) log << l.section('|', 3);
        // Only the log is sorted, so a case with several messages must list them already in sorted
        // order.
        log.sort();
        EXPECT_EQ(log, c.log);
    }
}

TEST(EmpenhoseRP, ACancelOrAnErrorLeavesTheOldFile) {
    // The first pass cancels the run through the progress object; the second makes it fail with a
    // database error, by removing a table that the withholdings need.
    for (const bool parar : {true, false}) {
        SCOPED_TRACE(parar);
        Empenhos m(1);
        const QString caminho = m.arquivo("EmpenhoseRP.xml");
        {
            // The block ends the file's life before the export starts, which closes it and flushes
            // "ANTIGO" to disk. Still open, it could hold back the text or get in the way of the
            // export's own access to that path.
            QFile antigo(caminho);
            ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
            antigo.write("ANTIGO");
        }
        m.servicos.progresso._Parar = parar;
        if (!parar) m.conexao().execute("DROP TABLE SUBORD");
        // A cancel must arrive as Abort, so that callers can tell it from a failure. For the
        // dropped table any exception will do, as its type is not what is tested.
        if (parar)
            EXPECT_THROW(m.gera(), Abort);
        else
            EXPECT_ANY_THROW(m.gera());
        // The old content proves that neither a partial nor an empty file took its place. If
        // gera() had returned normally, the check above would already have failed.
        EXPECT_EQ(test::textoDoArquivo(caminho), "ANTIGO");
    }
}
