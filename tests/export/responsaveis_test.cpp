/*
 * Writes the registers of political agents, spending authorisers and managers for a chosen month
 * and compares the XML with what the inserted rows should yield. A test creates the export modules
 * for its month, inserts agents or their terms, runs the register through escreveRegistro and
 * reads the elements back, along with the log or the status list where they matter. For terms, a
 * start and an end are separate elements, marked 1 and 2, so one row may give none, one or two of
 * them.
 */
#include <gtest/gtest.h>

#include "export/cadastros/Registros.h"
#include "tests/support/ExportacaoTeste.h"
#include "tests/support/QStringPrinter.h"

using namespace vrx;
using vrx::test::ModulosExportacao;

namespace {

// Taking the list by reference keeps it an array with a known length, which the loop needs; by
// value it would decay to a pointer. The statements run in the order listed.
void executa(Connection& c, const auto& comandos) {
    for (const char* sql : comandos) c.execute(sql);
}

// One agent with every field filled; `mudanca` overrides columns.
void agente(Connection& c, int codigo, const QString& cpf, const QString& data, const QString& mudanca = {}) {
    c.execute(
        "INSERT INTO VRXQZ_AGENTEPOLITICO (CODIGO, CPF, RG, ORGAO, NOME, MUNICIPIO, UF, EMAIL, TIPO, DATA)"
        " VALUES (?, ?, '1000001', 'SSP-QZ', 'AGENTE DE TESTE', 'VILA', 'QZ', 'agente@vila.example', '1',"
        " CAST(? AS DATE))",
        {codigo, cpf, data});
    // The change is pasted in as SQL, for example "RG = NULL", and applied after the insert. A
    // test thus spoils one column while the rest of the agent stays filled.
    if (!mudanca.isEmpty()) c.execute("UPDATE VRXQZ_AGENTEPOLITICO SET " + mudanca + " WHERE CODIGO = ?", {codigo});
}

// "child|child|..." of every element, each child the text of the names
// given, in file order.
QStringList elementos(const QString& xml, const QStringList& filhos) {
    // Each child name gives one list of texts, and the lists are then joined by position.
    QList<QStringList> colunas;
    for (const QString& f : filhos) colunas << test::textosDe(xml, "aux:" + f);
    QStringList out;
    // The first name decides how many rows come out, so at least one name is required. A shorter
    // list gives empty fields at its end; a child missing from a middle element would shift the
    // later values up, so the names should be children that every element has.
    for (int i = 0; i < colunas.first().size(); ++i) {
        QStringList campos;
        for (const QStringList& c : colunas) campos << c.value(i);
        out << campos.join('|');
    }
    return out;
}

}  // namespace

// January takes agents dated up to its end, earlier years included: 2016-05-10 and 2017-01-20, but
// not those of March. March takes only its own. Finding nobody ends in the same status for April
// and for the empty January, yet only the January without agents is logged.
TEST(AgentePolitico, JanuaryReportsEveryAgentSoFarTheOtherMonthsThoseOfTheMonth) {
    const struct {
        const char* caso;
        bool comAgentes;
        int mes;
        QStringList cpfs;
        QStringList log;
        int estado;
    } casos[] = {
        {"January", true, 1, {"90123456770", "52998224725"}, {}, ListaStatus::Sucesso},
        {"March", true, 3, {"11144477735"}, {}, ListaStatus::Sucesso},
        {"April, nobody registered", true, 4, {}, {}, ListaStatus::NadaEncontrado},
        {"January, no agent at all",
         false,
         1,
         {},
         {"11|AGENTE POLITICO||NENHUM AGENTE POLITICO CADASTRADO OU DATA NÃO INFORMADA!"},
         ListaStatus::NadaEncontrado},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ModulosExportacao m(c.mes);
        if (c.comAgentes) {
            agente(m.conexao(), 1, "901.234.567-70", "2016-05-10");  // an earlier year
            agente(m.conexao(), 2, "529.982.247-25", "2017-01-20");
            agente(m.conexao(), 3, "111.444.777-35", "2017-03-05");
            // A null type keeps this agent out of March's file and out of the log. A blank type
            // behaves differently: the next test expects it written and logged.
            agente(m.conexao(), 4, "906.789.123-19", "2017-03-06", "TIPO = NULL");
        }
        const QString xml = test::escreveRegistro(m, cadastros::AgentePolitico()).xml;
        EXPECT_EQ(test::textosDe(xml, "aux:cpfAgenPolitico"), c.cpfs);
        EXPECT_EQ(test::linhasDoLog(m.servicos.cdsXML_Erros), c.log);
        EXPECT_EQ(m.servicos.listaStatus.linhas().last().estado, c.estado);
    }
}

// An empty error text marks the agent who passes all checks. The fourth CPF differs from the third
// just in its last digit, 36 for 35, which is enough to make the check digits wrong.
TEST(AgentePolitico, EachCheckLogsItsAgentWhoIsStillWritten) {
    const struct {
        const char* cpf;
        const char* mudanca;
        const char* erro;
    } casos[] = {
        {"901.234.567-70", "TIPO = '6'", "TIPO INVÁLIDO OU NÃO INFORMADO"},  // a fund manager
        {"529.982.247-25", "TIPO = ' '", "TIPO INVÁLIDO OU NÃO INFORMADO"},
        {"111.444.777-35", "EMAIL = NULL", "EMAIL NO CADASTRO INVALIDA"},
        {"111.444.777-36", "", "CPF AGENTE POLITICO INVALIDO"},
        {"906.789.123-19", "RG = NULL", "RG NO CADASTRO INVALIDA"},
        {"904.567.891-89", "ORGAO = ''", "ORGAO EXPEDITOR NO CADASTRO INVALIDA"},
        {"905.678.912-08", "", ""},
    };
    // All agents share one export, so the log gathers the entries of the six faulty ones and the
    // count of elements covers the seven together.
    ModulosExportacao m(3);
    QStringList esperado;
    int codigo = 0;
    for (const auto& c : casos) {
        agente(m.conexao(), ++codigo, c.cpf, "2017-03-15", c.mudanca);
        // Tests the first character of the text, so an agent with an empty error adds no expected
        // entry.
        if (*c.erro) esperado << QString("11|AGENTE POLITICO|%1|%2").arg(c.cpf, c.erro);
    }
    const QString xml = test::escreveRegistro(m, cadastros::AgentePolitico()).xml;
    std::sort(esperado.begin(), esperado.end());  // the log's order
    EXPECT_EQ(test::linhasDoLog(m.servicos.cdsXML_Erros), esperado);
    // After the loop codigo equals the number of agents inserted, so this says that none was
    // dropped for its error.
    EXPECT_EQ(xml.count("<aux:AgentePolitico>"), codigo);
    EXPECT_TRUE(xml.contains("<aux:tipoAgenPolitico>6</aux:tipoAgenPolitico>"));
    // The status reports incorrect data although the file is complete, since logging an agent does
    // not stop the writing.
    EXPECT_EQ(m.servicos.listaStatus.linhas().last().estado, ListaStatus::DadosIncorretos);
}

namespace {

// Units: 020100 of a budget sheet, 040100 only the unit an entity reports
// under, 030100 used by nothing. Agents 1 and 2.
const char* const kUnidades[] = {
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODLO_VRX) VALUES (1, 'PREFEITURA', '020100')",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODLO_VRX) VALUES (2, 'CAMARA', '040100')",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '01', '00', '020100', 'GABINETE')",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('03', '01', '00', '030100', 'SEM USO')",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('04', '01', '00', '040100', 'CAMARA')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (1, 1, '020100', 'N', '333903900')",
    "INSERT INTO VRXQZ_AGENTEPOLITICO (CODIGO, CPF, TIPO) VALUES (1, '901.234.567-70', '1')",
    "INSERT INTO VRXQZ_AGENTEPOLITICO (CODIGO, CPF, TIPO) VALUES (2, '529.982.247-25', '5')",
};

// The table name is joined into the statement because a parameter cannot stand for an identifier.
// Leaving out the last argument stores a null end, which makes the term open.
void termo(Connection& c, const QString& tabela, int codigo, int agente, const QString& unidade, const QString& inicio,
           const QVariant& fim = {}) {
    c.execute("INSERT INTO " + tabela +
                  " (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES (?, ?, ?, CAST(? AS DATE), CAST(? AS DATE))",
              {codigo, agente, unidade, inicio, fim});
}

}  // namespace

// Term 1 gives two elements for its single day, term 3 a start and term 5 an end, four in all.
// Term 2 is open and began in January, so March has nothing to tell of it; term 4 belongs to a
// unit without budget sheet or entity, and is left out with no log entry. CPF 529 comes first in
// the file although its term was inserted third.
TEST(Ordenador, StartsAndEndsInThePeriodOfTheUnitsOfTheBooks) {
    ModulosExportacao m(3);
    executa(m.conexao(), kUnidades);
    const QString t = "VRXQZ_ORDENADOR";
    termo(m.conexao(), t, 1, 1, "020100", "2017-03-10", "2017-03-10");  // a single day
    termo(m.conexao(), t, 2, 2, "020100", "2017-01-01");                // open since January
    termo(m.conexao(), t, 3, 2, "040100", "2017-03-01");                // open since March
    termo(m.conexao(), t, 4, 1, "030100", "2017-03-05");                // a unit nobody uses
    termo(m.conexao(), t, 5, 1, "020100", "2016-01-01", "2017-03-31");
    const QString xml = test::escreveRegistro(m, cadastros::Ordenador()).xml;
    EXPECT_EQ(
        elementos(xml, {"cpfAgenPolitico", "codigoUnidOrcamentaria", "dataInicOuFimVigencia", "tipoDataVigencia"}),
        (QStringList{"52998224725|040100|2017-03-01|1", "90123456770|020100|2017-03-10|1",
                     "90123456770|020100|2017-03-10|2", "90123456770|020100|2017-03-31|2"}));
    // All four elements carry the same number, 000001; it does not count up.
    EXPECT_EQ(test::textosDe(xml, "gen:numero"), QStringList(4, "000001"));
    EXPECT_TRUE(test::linhasDoLog(m.servicos.cdsXML_Erros).isEmpty());
}

// Term 1 is written as a start because March matches whatever the year, 2015 included. Term 2
// gives its start but not its end of 20 March, as unit 040100 is the other entity's, while term 3
// gives its end of 15 March in unit 020100. Term 4 ends in March in a unit no entity has and term
// 5 starts in April, so neither appears.
TEST(Gestor, StartsInTheMonthOfAnyYearEndsOnlyOfTheChosenEntitysUnits) {
    ModulosExportacao m(3);
    executa(m.conexao(), kUnidades);
    const QString t = "VRXQZ_GESTOR";
    termo(m.conexao(), t, 1, 1, "020100", "2015-03-01");                // open, began in a March long ago
    termo(m.conexao(), t, 2, 2, "040100", "2017-03-02", "2017-03-20");  // the council's unit
    termo(m.conexao(), t, 3, 1, "020100", "2016-06-01", "2017-03-15");
    termo(m.conexao(), t, 4, 2, "050100", "2017-02-01", "2017-03-05");  // no entity's unit
    termo(m.conexao(), t, 5, 2, "020100", "2017-04-01");
    const QString xml = test::escreveRegistro(m, cadastros::Gestor()).xml;
    // The type is asked for before the date here, the reverse of the previous test, so the
    // expected rows read "1|2015-03-01".
    EXPECT_EQ(
        elementos(xml, {"cpfAgenPolitico", "codigoUnidOrcamentaria", "tipoDataVigencia", "dataInicOuFimVigencia"}),
        (QStringList{"90123456770|020100|1|2015-03-01", "90123456770|020100|2|2017-03-15",
                     "52998224725|040100|1|2017-03-02"}));
}
