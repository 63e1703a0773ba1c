#include <gtest/gtest.h>

#include "export/empenhos/OrdenadoresNaData.h"
#include "platform/Connection.h"
#include "tests/support/ExportacaoTeste.h"
#include "tests/support/QStringPrinter.h"

using namespace vrx;
using vrx::empenhos::OrdenadoresNaData;
using vrx::test::executa;

namespace {

const char* const kTermos[] = {
    "INSERT INTO VRXQZ_AGENTEPOLITICO (CODIGO, CPF, NOME) VALUES (1, '111.444.777-35', 'ANA')",
    "INSERT INTO VRXQZ_AGENTEPOLITICO (CODIGO, CPF, NOME) VALUES (2, '529.982.247-25', 'BRUNO')",
    "INSERT INTO VRXQZ_AGENTEPOLITICO (CODIGO, CPF, NOME) VALUES (3, NULL, 'SEM CPF')",
    "INSERT INTO VRXQZ_AGENTEPOLITICO (CODIGO, CPF, NOME) VALUES (4, '111.444.777-35 ', 'ANA OUTRA VEZ')",
    // An open term and, in March, another agent's term over it.
    "INSERT INTO VRXQZ_ORDENADOR VALUES (1, 1, '020100', DATE '2017-01-01', NULL)",
    "INSERT INTO VRXQZ_ORDENADOR VALUES (2, 2, '020100', DATE '2017-03-01', DATE '2017-03-31')",
    // Two terms of the same agent; the later holds alone from July.
    "INSERT INTO VRXQZ_ORDENADOR VALUES (3, 1, '020200', DATE '2017-01-01', DATE '2017-06-30')",
    "INSERT INTO VRXQZ_ORDENADOR VALUES (4, 1, '020200', DATE '2017-03-01', NULL)",
    // The same start: the higher code wins.
    "INSERT INTO VRXQZ_ORDENADOR VALUES (6, 2, '020300', DATE '2017-01-01', NULL)",
    "INSERT INTO VRXQZ_ORDENADOR VALUES (5, 1, '020300', DATE '2017-01-01', NULL)",
    // An agent without a CPF over an earlier term; a term without an agent;
    // a term that ends before it starts.
    "INSERT INTO VRXQZ_ORDENADOR VALUES (7, 1, '020400', DATE '2017-01-01', NULL)",
    "INSERT INTO VRXQZ_ORDENADOR VALUES (8, 3, '020400', DATE '2017-02-01', NULL)",
    "INSERT INTO VRXQZ_ORDENADOR VALUES (9, 99, '020400', DATE '2017-03-01', NULL)",
    "INSERT INTO VRXQZ_ORDENADOR VALUES (10, 2, '020400', DATE '2017-04-01', DATE '2017-03-01')",
    // Trailing blanks in the unit and in the CPF of the same person.
    "INSERT INTO VRXQZ_ORDENADOR VALUES (11, 1, '020500  ', DATE '2017-01-01', NULL)",
    "INSERT INTO VRXQZ_ORDENADOR VALUES (12, 4, '020500', DATE '2017-02-01', NULL)",
    // No start: never holds.
    "INSERT INTO VRXQZ_ORDENADOR VALUES (13, 2, '020600', NULL, NULL)",
};

// What the per-row subqueries of the export answered for a unit and a date.
const char* const kReferencia =
    "SELECT (SELECT FIRST 1 AGT.CPF FROM VRXQZ_ORDENADOR ORD JOIN VRXQZ_AGENTEPOLITICO AGT ON AGT.CODIGO = "
    "ORD.CODIGO_AG"
    "  WHERE ORD.UNIDADE = P.U AND P.D BETWEEN ORD.DTINI AND COALESCE(ORD.DTFIM, P.D)"
    "  ORDER BY ORD.DTINI DESC, ORD.CODIGO DESC) AS AG_CPF,"
    " (SELECT COUNT(DISTINCT AGT.CPF) FROM VRXQZ_ORDENADOR ORD JOIN VRXQZ_AGENTEPOLITICO AGT"
    "  ON AGT.CODIGO = ORD.CODIGO_AG"
    "  WHERE ORD.UNIDADE = P.U AND P.D BETWEEN ORD.DTINI AND COALESCE(ORD.DTFIM, P.D)) AS AG_TERMOS"
    " FROM (SELECT CAST(? AS VARCHAR(10)) AS U, CAST(? AS DATE) AS D FROM RDB$DATABASE) P";

struct Caso {
    QVariant unidade;
    QDate data;
    QVariant cpf;
    qlonglong termos;
};

const QString kAna = "111.444.777-35";
const QString kBruno = "529.982.247-25";

}  // namespace

TEST(OrdenadoresNaData, AnswersWhatThePerRowSubqueriesAnswered) {
    test::AccountingDatabase banco;
    executa(banco.connection(), kTermos);
    const OrdenadoresNaData ordenadores(banco.connection());
    const Caso casos[] = {
        {"020100", {2016, 12, 31}, {}, 0},
        {"020100", {2017, 2, 28}, kAna, 1},
        {"020100", {2017, 3, 1}, kBruno, 2},
        {"020100", {2017, 3, 31}, kBruno, 2},
        {"020100", {2017, 4, 1}, kAna, 1},
        {"020200", {2017, 6, 30}, kAna, 1},
        {"020200", {2017, 7, 1}, kAna, 1},
        {"020300", {2017, 5, 5}, kBruno, 2},
        {"020400", {2017, 3, 15}, {}, 1},
        {"020400", {2017, 1, 15}, kAna, 1},
        {"020500", {2017, 3, 1}, kAna + " ", 1},
        {"020500  ", {2017, 1, 1}, kAna, 1},
        {"020600", {2017, 3, 1}, {}, 0},
        {{}, {2017, 3, 1}, {}, 0},
        {"020100", {}, {}, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.unidade.toString().toStdString() + " " + c.data.toString(Qt::ISODate).toStdString());
        const OrdenadoresNaData::Ordenador o = ordenadores.naData(c.unidade, c.data);
        EXPECT_EQ(o.cpf.isNull(), c.cpf.isNull());
        EXPECT_EQ(o.cpf.toString(), c.cpf.toString());
        EXPECT_EQ(o.termos, c.termos);
        const SqlResult r = banco.connection().query(kReferencia, {c.unidade, c.data.isValid() ? c.data : QVariant()});
        EXPECT_EQ(r.value(0, "AG_CPF").toString(), c.cpf.toString());
        EXPECT_EQ(r.value(0, "AG_TERMOS").toLongLong(), c.termos);
    }
}
