/*
 * Checks how journal line numbers are grouped into spans of a first and a last number, under a
 * limit on how many spans there may be. One test gives plain lists to FaixasDasLinhas. The other
 * stores dated lines in a test database, lets LeDiarioDoMes derive the spans of a month, and uses
 * them as the filter of a second query that must lose no line.
 */
#include <gtest/gtest.h>

#include "export/diario/DiarioDoMes.h"
#include "export/diario/FaixaDiario.h"
#include "tests/export/DiarioTeste.h"
#include "tests/support/QStringPrinter.h"

using namespace vrx;

namespace {

using Faixas = std::vector<std::pair<int, int>>;

Faixas pares(const QList<FaixaDiario>& faixas) {
    Faixas p;
    for (const FaixaDiario& f : faixas) p.emplace_back(f.primeira, f.ultima);
    return p;
}

}  // namespace

TEST(FaixaDiario, TheSpansCutAtTheWidestGaps) {
    // Input order and repeats do not matter: 5, 3, 4, 4 gives 3 to 5. With at most 2 spans, the
    // single cut falls in the widest gap, 11 to 1000, so the gap from 3 to 10 stays inside 1 to
    // 11. A limit of 9 still gives 3 spans, because consecutive numbers are not cut.
    const struct {
        std::vector<int> numeros;
        int maximo;
        Faixas faixas;
    } casos[] = {
        {{}, 4, {}},
        {{5, 3, 4, 4}, 4, {{3, 5}}},
        {{1, 2, 3, 10, 11, 1000}, 1, {{1, 1000}}},
        {{1, 2, 3, 10, 11, 1000}, 2, {{1, 11}, {1000, 1000}}},
        {{1000, 11, 10, 3, 2, 1}, 3, {{1, 3}, {10, 11}, {1000, 1000}}},
        {{1, 2, 3, 10, 11, 1000}, 9, {{1, 3}, {10, 11}, {1000, 1000}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.maximo);
        EXPECT_EQ(pares(FaixasDasLinhas(c.numeros, c.maximo)), c.faixas);
    }
}

// The spans hold every line dated in the month, those without an entry
// and those typed late among them, and no line of another month.
TEST(FaixaDiario, TheMonthsReadGivesTheSpansOfItsLines) {
    test::AccountingDatabase banco;
    const struct {
        int sequencia;
        QVariant entrada, data;
    } linhas[] = {
        {10, 1, QDate(2017, 2, 20)},
        {20, 2, QDate(2017, 3, 1)},
        {21, 2, QDate(2017, 3, 1)},
        {25, 3, QDate(2017, 2, 28)},
        {30, 2, QVariant()},
        {40, 4, QDate(2017, 3, 31)},
        {50, QVariant(), QDate(2017, 3, 10)},
        {60, 5, QDate(2017, 4, 2)},
        {70, 2, QDate(2017, 4, 30)},
        {9000, 6, QDate(2017, 3, 12)},
        {9001, QVariant(), QDate(2017, 4, 12)},
    };
    for (const auto& l : linhas)
        banco.connection().execute("INSERT INTO CONDIA_VRX (SEQUENCIA, SEQ_KESTRO, DATAE) VALUES (?, ?, ?)",
                                   {l.sequencia, l.entrada, l.data});
    const struct {
        int mes;
        Faixas faixas;
    } casos[] = {
        {3, {{20, 21}, {40, 40}, {50, 50}, {9000, 9000}}},
        {4, {{60, 60}, {70, 70}, {9001, 9001}}},
        {5, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mes);
        ContextoExecucao contexto = test::contextoDoMes(c.mes);
        contexto.faixasDiario = LeDiarioDoMes(banco.connection(), contexto, nullptr).faixas;
        EXPECT_EQ(pares(*contexto.faixasDiario), c.faixas);
        // A read within them finds every line of the month.
        const QString doMes = "SELECT COUNT(*) FROM CONDIA_VRX WHERE DATAE BETWEEN ? AND ?";
        const QVariantList periodo{contexto.dtIni, contexto.dtFim};
        // May has no lines, so its empty span list must still give a valid query, and both counts
        // are zero.
        EXPECT_EQ(banco.connection().query(doMes + contexto.FILTRO_FAIXA("SEQUENCIA"), periodo).value(0, 0),
                  banco.connection().query(doMes, periodo).value(0, 0));
    }
}
