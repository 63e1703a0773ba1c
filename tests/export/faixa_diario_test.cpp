#include <gtest/gtest.h>

#include "export/diario/FaixaDiario.h"
#include "tests/export/DiarioTeste.h"
#include "tests/support/QStringPrinter.h"

using namespace vrx;

TEST(FaixaDiario, HoldsTheMonthsLinesAndEveryLineOfItsEntries) {
    test::AccountingDatabase banco;
    const struct {
        int sequencia;
        QVariant entrada, data;
    } linhas[] = {
        {10, 1, QDate(2017, 2, 20)}, {20, 2, QDate(2017, 3, 1)},  {25, 3, QDate(2017, 2, 28)},
        {30, 2, QVariant()},         {40, 4, QDate(2017, 3, 31)}, {50, QVariant(), QDate(2017, 3, 10)},
        {60, 5, QDate(2017, 4, 2)},  {70, 2, QDate(2017, 4, 30)}, {80, 6, QDate(2017, 4, 10)},
    };
    for (const auto& l : linhas)
        banco.connection().execute("INSERT INTO CONDIA_VRX (SEQUENCIA, SEQ_KESTRO, DATAE) VALUES (?, ?, ?)",
                                   {l.sequencia, l.entrada, l.data});
    const struct {
        int mes;
        int primeira, ultima;
    } casos[] = {
        {3, 20, 70},  // entry 2's line dated in April
        {4, 20, 80},  // the lines of entries 2 to 6, whatever their dates
        {5, 0, -1},   // no line
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mes);
        const QDate inicio(2017, c.mes, 1);
        const FaixaDiario faixa = LeFaixaDiario(banco.connection(), inicio, inicio.addMonths(1).addDays(-1));
        EXPECT_EQ(faixa.primeira, c.primeira);
        EXPECT_EQ(faixa.ultima, c.ultima);
    }
}

TEST(FaixaDiario, TheJournalReadWithinTheSpanIsTheSameFile) {
    test::Diario d;
    test::insereConta(d.conexao(), "311110100", QVariant());
    test::insereConta(d.conexao(), "213110100", "(3)");
    d.linha(1, "311110100", "7", "0", {{"DATAE", QDate(2017, 2, 10)}});  // February, before the span
    d.linha(2, "311110100", "10", "0");
    d.linha(2, "213110100", "0", "10", {{"FORN_IDENT", "11.222.333/0001-81"}});
    d.linha(3, "213110100", "0", "4", {{"FORN_IDENT", "11.222.333/0001-81"}, {"DATAE", QDate(2017, 4, 3)}});
    // Entry 2's lines after the month: one undated, one dated in April.
    d.linha(2, "311110100", "5", "0", {{"DATAE", QVariant()}});
    d.linha(2, "213110100", "0", "5", {{"FORN_IDENT", "11.222.333/0001-81"}, {"DATAE", QDate(2017, 4, 5)}});
    const QString inteiro = d.gera();
    d.contexto.faixaDiario = LeFaixaDiario(d.conexao(), d.contexto.dtIni, d.contexto.dtFim);
    EXPECT_EQ(d.gera(), inteiro);
    EXPECT_TRUE(inteiro.contains("<cc:cpfCnpjCredor>11222333000181</cc:cpfCnpjCredor>"));
    EXPECT_TRUE(inteiro.contains("0000000000015.00"));
}
