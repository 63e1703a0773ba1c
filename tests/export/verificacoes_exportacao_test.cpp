#include <gtest/gtest.h>

#include "export/verificacoes/VerificacoesExportacao.h"
#include "platform/Connection.h"
#include "tests/export/ExportacaoTeste.h"
#include "tests/support/QStringPrinter.h"

using namespace vrx;
using vrx::test::executa;

namespace {

// March's commitments of entity 1 and the terms of office over their units.
const char* const kOrdenadores[] = {
    "INSERT INTO VRXQZ_AGENTEPOLITICO (CODIGO, CPF, NOME) VALUES (1, '111.444.777-35', 'ANA')",
    "INSERT INTO VRXQZ_AGENTEPOLITICO (CODIGO, CPF, NOME) VALUES (2, '529.982.247-25', 'BRUNO')",
    "INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'PAPELARIA')",
    // Two terms over the commitment's date.
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (1, 1, '020100', 'N')",
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, DATAE, VADEM) VALUES (1, 1, 1, DATE '2017-03-10', 10)",
    "INSERT INTO VRXQZ_ORDENADOR VALUES (1, 1, '020100', DATE '2017-01-01', DATE '2017-12-31')",
    "INSERT INTO VRXQZ_ORDENADOR VALUES (2, 2, '020100', DATE '2017-03-01', DATE '2017-03-31')",
    // One term for each of two commitments: the unit has two terms in the
    // month, but no commitment falls under both.
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (2, 1, '020200', 'N')",
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, DATAE, VADEM) VALUES (2, 2, 1, DATE '2017-03-03', 10)",
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, DATAE, VADEM) VALUES (3, 2, 1, DATE '2017-03-20', 10)",
    "INSERT INTO VRXQZ_ORDENADOR VALUES (3, 1, '020200', DATE '2017-01-01', DATE '2017-03-05')",
    "INSERT INTO VRXQZ_ORDENADOR VALUES (4, 2, '020200', DATE '2017-03-06', DATE '2017-12-31')",
    // A term without an end and a term without an agent count for nothing.
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (3, 1, '020300', 'N')",
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, DATAE, VADEM) VALUES (4, 3, 1, DATE '2017-03-10', 10)",
    "INSERT INTO VRXQZ_ORDENADOR VALUES (5, 1, '020300', DATE '2017-01-01', DATE '2017-12-31')",
    "INSERT INTO VRXQZ_ORDENADOR VALUES (6, 2, '020300', DATE '2017-03-01', NULL)",
    "INSERT INTO VRXQZ_ORDENADOR VALUES (7, 99, '020300', DATE '2017-03-01', DATE '2017-12-31')",
    // Two terms, but the sheet is extra-budgetary, the commitment is of
    // February or without value, or the entity is another.
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (4, 1, '020400', 'S')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (5, 1, '020400', 'N')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (6, 2, '020400', 'N')",
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, DATAE, VADEM) VALUES (5, 4, 1, DATE '2017-03-10', 10)",
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, DATAE, VADEM) VALUES (6, 5, 1, DATE '2017-02-10', 10)",
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, DATAE, VADEM) VALUES (7, 5, 1, DATE '2017-03-10', 0)",
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, DATAE, VADEM) VALUES (8, 6, 1, DATE '2017-03-10', 10)",
    "INSERT INTO VRXQZ_ORDENADOR VALUES (8, 1, '020400', DATE '2017-01-01', DATE '2017-12-31')",
    "INSERT INTO VRXQZ_ORDENADOR VALUES (9, 2, '020400', DATE '2017-01-01', DATE '2017-12-31')",
    // Two commitments under the same agent's two terms: the unit once.
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (7, 1, '020050', 'N')",
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, DATAE, VADEM) VALUES (9, 7, 1, DATE '2017-03-01', 10)",
    "INSERT INTO DESPES (PKEMP, FICHA, CODIF, DATAE, VADEM) VALUES (10, 7, 1, DATE '2017-03-31', 10)",
    "INSERT INTO VRXQZ_ORDENADOR VALUES (10, 1, '020050', DATE '2017-01-01', DATE '2017-12-31')",
    "INSERT INTO VRXQZ_ORDENADOR VALUES (11, 1, '020050', DATE '2017-02-01', DATE '2017-12-31')",
};

// Opening budget lines of court unit 5001 (entities 1 and 3) and 5002.
const char* const kOrcamento[] = {
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA', 5001)",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (3, 'FUNDO', 5001)",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'CAMARA', 5002)",
    // Source 01 closes across the two entities of the court unit.
    "INSERT INTO CONDIA_VRX (SEQUENCIA, IE, UG, BALCO, FONGRUPO, DEBIT, CREDI) VALUES (1, 2, 1, '521110000', '01', 100, 0)",
    "INSERT INTO CONDIA_VRX (SEQUENCIA, IE, UG, BALCO, FONGRUPO, DEBIT, CREDI) VALUES (2, 2, 1, '522110000', '01', 60, 0)",
    "INSERT INTO CONDIA_VRX (SEQUENCIA, IE, UG, BALCO, FONGRUPO, DEBIT, CREDI) VALUES (3, 2, 3, '522110000', '01', 40, 0)",
    // Source 02 has revenue only; an expense line of another kind does not count.
    "INSERT INTO CONDIA_VRX (SEQUENCIA, IE, UG, BALCO, FONGRUPO, DEBIT, CREDI) VALUES (4, 2, 1, '521110000', '02', 15, 5)",
    "INSERT INTO CONDIA_VRX (SEQUENCIA, IE, UG, BALCO, FONGRUPO, DEBIT, CREDI) VALUES (5, 3, 1, '522110000', '02', 10, 0)",
    // A line without a source matches no source.
    "INSERT INTO CONDIA_VRX (SEQUENCIA, IE, UG, BALCO, FONGRUPO, DEBIT, CREDI) VALUES (6, 2, 1, '521110000', NULL, 5, 0)",
    // A line without a debit adds nothing.
    "INSERT INTO CONDIA_VRX (SEQUENCIA, IE, UG, BALCO, FONGRUPO, DEBIT, CREDI) VALUES (7, 2, 2, '521110000', '01', 4, 0)",
    "INSERT INTO CONDIA_VRX (SEQUENCIA, IE, UG, BALCO, FONGRUPO, DEBIT, CREDI) VALUES (8, 2, 2, '522110000', '01', 4, 0)",
    "INSERT INTO CONDIA_VRX (SEQUENCIA, IE, UG, BALCO, FONGRUPO, DEBIT, CREDI) VALUES (9, 2, 2, '521110000', '01', NULL, 3)",
};

// The checks of a March run of entity 1 over an installed accounting database.
struct Verificacoes : test::ModulosInstalados {
    ContextoExecucao contexto = test::contextoDoMes(3);
    int relatorios = 0;
    VerificacoesExportacao v{dm.Conexao, contexto, dm.qrCliente, [this](Report&) { ++relatorios; }};
    Connection& contabil() { return instalacao.contabil(); }
};

}  // namespace

TEST(VerificacoesExportacao, UnitsWithACommitmentUnderTwoTermsOfOffice) {
    Verificacoes t;
    executa(t.contabil(), kOrdenadores);
    EXPECT_EQ(t.v.UnidadesComOrdenadores(), (QStringList{"020050", "020100"}));
}

TEST(VerificacoesExportacao, BudgetNotClosedBySourceListsEachCourtUnitAndSource) {
    Verificacoes t;
    executa(t.contabil(), kOrcamento);
    ASSERT_TRUE(t.v.OrcamentoNaoFechado());
    EXPECT_EQ(t.relatorios, 1);
    ClientDataSet& r = t.v.cdsDespRec;
    ASSERT_EQ(r.recordCount(), 1);
    r.first();
    EXPECT_EQ(r.fieldByName("CODAUDESP").asString(), "5001");
    EXPECT_EQ(r.fieldByName("FONGRUPO").asString(), "02");
    EXPECT_EQ(r.fieldByName("RECEITA").asDecimal().toString(), "10.00");
    EXPECT_EQ(r.fieldByName("DESPESA").asDecimal().toString(), "0.00");
    EXPECT_EQ(r.fieldByName("DIFERENCA").asDecimal().toString(), "10.00");

    t.contabil().execute("DELETE FROM CONDIA_VRX WHERE SEQUENCIA = 4");
    EXPECT_FALSE(t.v.OrcamentoNaoFechado());
}
