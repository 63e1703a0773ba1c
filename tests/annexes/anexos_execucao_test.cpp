/*
 * Prints the monthly revenue and expense statements and compares them with sums worked out by
 * hand. One fixture loads both sets of rows, and each test selects a month, an entity and a link,
 * prints, and reads columns back by text name from the last document in previas. Revenue is added
 * up along a tree of codes; expense is grouped by functional classification, one page per unit.
 * The two treat the link filter differently: in revenue it narrows the amounts, in expense it
 * chooses sheets while the movements stay those of the whole classification.
 */
#include <gtest/gtest.h>

#include "annexes/FAnexoV.h"
#include "annexes/FAnexoVI.h"
#include "annexes/ListaAnexos.h"
#include "tests/support/AnexosTeste.h"
#include "tests/support/QStringPrinter.h"

using namespace vrx;

namespace {

// Revenue: three sheets under two branches of the classification, of
// two entities and links; one collects more than its forecast, one
// collected on 1 January.
void receitas(Connection& c) {
    // Sheets are attached to 1.1.1 and 1.7.2 alone; the other codes are parents whose lines exist
    // to add up what lies below them. Each code needs its row here for the line to have a name.
    const char* niveis[][2] = {{"1", "RECEITAS CORRENTES"},
                               {"1.1", "IMPOSTOS"},
                               {"1.1.1", "IMPOSTOS SOBRE A RENDA"},
                               {"1.7", "TRANSFERÊNCIAS"},
                               {"1.7.2", "DO ESTADO"}};
    for (const auto& n : niveis) c.execute("INSERT INTO RECTAB (CODRE, NOMRE) VALUES (?, ?)", {n[0], n[1]});
    const char* ficha =
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TOTOR, VINGRUPO, VINCODIGO) VALUES (?, ?, ?, ?, ?, ?)";
    // Sheets 1 and 3 share code 1.1.1 but differ in entity and link group, so a filter that
    // ignores either one shows up in the 1.1.1 line.
    c.execute(ficha, {1, 1, "1.1.1", 1000, "001", "002"});
    c.execute(ficha, {2, 1, "1.7.2", 500, "001", "100"});
    c.execute(ficha, {3, 2, "1.1.1", 300, "002", "002"});
    const char* recebido = "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (?, ?, ?)";
    c.execute(recebido, {1, QDate(2017, 1, 1), 20});
    c.execute(recebido, {1, QDate(2017, 2, 15), 50});
    c.execute(recebido, {1, QDate(2017, 3, 2), 100});
    // 600 against a forecast of 500 makes this the sheet with a surplus; the other two fall short.
    c.execute(recebido, {2, QDate(2017, 3, 10), 600});
    c.execute(recebido, {3, QDate(2017, 3, 1), 30});
}

// Expense: sheets 10 (entity 1, link 001/002) and 11 (entity 2, link
// 002/002) share one classification of unit 020100; sheet 12 of unit
// 020200 has no movement; sheet 13 has no functional code.
void despesas(Connection& c) {
    c.execute("INSERT INTO TABPODER (PODER, NOME) VALUES ('02', 'EXECUTIVO')");
    c.execute("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '001', 'GABINETE')");
    c.execute("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '002', 'ADMINISTRAÇÃO')");
    c.execute(
        "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '001', '01', '020100', 'GABINETE DA "
        "PREFEITA')");
    c.execute(
        "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '002', '01', '020200', 'SECRETARIA "
        "DE ADMINISTRAÇÃO')");
    // DOTAC, the last value, is the starting allotment. Later changes are kept apart in DESALD, so
    // the printed allotment is always a sum of the two.
    const char* ficha =
        "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
        "CFPRO,"
        " CATEC, VINGRUPO, VINCODIGO, EXTRA, DOTAC) VALUES (?, ?, ?, '02', ?, '01', '04', ?, '0001', ?, ?, ?, ?, ?, "
        "'N', ?)";
    c.execute(ficha, {10, 1, "020100", "001", "122", "2001", "04.122.0001.2001", "3.3.90.39", "001", "002", 10000});
    c.execute(ficha, {11, 2, "020100", "001", "122", "2001", "04.122.0001.2001", "3.3.90.39", "002", "002", 5000});
    c.execute(ficha, {12, 1, "020200", "002", "123", "2002", "04.123.0001.2002", "3.1.90.11", "001", "100", 20000});
    // The null is CFPRO. This sheet must stay out of the report: its 700 is missing from the
    // expected grand total of 36.300,00.
    c.execute(ficha, {13, 1, "020200", "002", "123", "2002", QVariant(), "3.1.90.11", "001", "100", 700});
    const char* alteracao = "INSERT INTO DESALD (ID, FICHA, DTLAN, VALOR) VALUES (?, ?, ?, ?)";
    // Changes before the month go into the allotment and those of the month into the supplement
    // column. For March that is 1000 - 200 + 500 = 1300 and 300 - 100 = 200; the April 999 appears
    // in neither.
    c.execute(alteracao, {1, 10, QDate(2017, 2, 10), 1000});
    c.execute(alteracao, {2, 10, QDate(2017, 2, 20), -200});
    c.execute(alteracao, {3, 10, QDate(2017, 3, 5), 300});
    c.execute(alteracao, {4, 10, QDate(2017, 3, 6), -100});
    c.execute(alteracao, {5, 10, QDate(2017, 4, 5), 999});
    c.execute(alteracao, {6, 11, QDate(2017, 1, 10), 500});
    const char* empenho = "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (?, ?, ?, ?)";
    c.execute(empenho, {1, 10, QDate(2017, 3, 10), 2000});
    c.execute(empenho, {2, 10, QDate(2017, 2, 10), 1500});
    // A negative value is an annulment. It is reported in columns of its own and is not netted
    // against the commitments of the month.
    c.execute(empenho, {3, 10, QDate(2017, 3, 15), -300});
    c.execute(empenho, {4, 11, QDate(2017, 3, 1), 700});
    // A commitment of another year is no movement of this one.
    c.execute(empenho, {5, 10, QDate(2016, 1, 20), 4444});
    // Dotted dates put the day first: 12.03.2017 is 12 March. Read the other way it would fall in
    // December, and the 2000 would vanish from the month's column.
    c.execute("INSERT INTO DESLIQ (PKEMP, NUMLIQ, DATAE, VADEM) VALUES (1, 1, '12.03.2017', 2000)");
    c.execute("INSERT INTO DESLIQ (PKEMP, NUMLIQ, DATAE, VADEM) VALUES (2, 1, '15.02.2017', 1500)");
    // Commitment 1 is paid in part, 1200 of 2000, which keeps the paid and liquidated columns
    // apart.
    c.execute("INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR) VALUES (1, 1, '20.03.2017', 1200)");
    c.execute("INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR) VALUES (2, 2, '20.02.2017', 1500)");
}

class AnexosExecucao : public ::testing::Test {
protected:
    void SetUp() override {
        receitas(a.contabil());
        despesas(a.contabil());
        a.assinantes();
    }

    // Builds a new selection before setting the link, so nothing carries over from an earlier case
    // in the same test.
    void escolhe(int mes, int empresa, const QString& grupo = {}, const QString& codigo = {}) {
        a.contexto.selecao = test::AmbienteAnexos::selecao(mes, empresa);
        a.contexto.selecao.VGRUPO = grupo;
        a.contexto.selecao.VCODIGO = codigo;
    }

    test::AmbienteAnexos a;
};

// Gathers the texts of that name over the whole document, in page order. A check meant for one
// page must use that page's own texts() instead.
QStringList coluna(const ReportDocument& doc, const char* nome) { return test::textos(doc, nome); }

}  // namespace

TEST_F(AnexosExecucao, RevenueLinesOfEveryLevelAddUpToTheTotals) {
    TFAnexoV anexo(a.contexto, LinhasAnexos()[3].portal);
    const QString pdf = anexo.Imprimir();
    // A reference into previas, used up before another print adds to it.
    const ReportDocument& doc = a.previas.back();

    EXPECT_EQ(coluna(doc, "nivel"), QStringList({"1", "1.1", "1.1.1", "1.7", "1.7.2"}));
    EXPECT_EQ(coluna(doc, "nome"),
              QStringList({"RECEITAS CORRENTES", "IMPOSTOS", "IMPOSTOS SOBRE A RENDA", "TRANSFERÊNCIAS", "DO ESTADO"}));
    // Each parent adds up its branch: 1.1.1 holds 1000 + 300 = 1300, 1.7.2 holds 500, and level 1
    // has 1800. In the same way March is 100 + 30 = 130 plus 600, making 730.
    EXPECT_EQ(coluna(doc, "previsto"), QStringList({"1.800,00", "1.300,00", "1.300,00", "500,00", "500,00"}));
    EXPECT_EQ(coluna(doc, "mes"), QStringList({"730,00", "130,00", "130,00", "600,00", "600,00"}));
    EXPECT_EQ(coluna(doc, "atual"), QStringList({"800,00", "200,00", "200,00", "600,00", "600,00"}));
    // Surplus and shortfall are added up separately and never offset. Level 1 collected 800 of
    // 1800, a net gap of 1000, yet it shows 100 over (600 - 500) and 1.100,00 under (1300 - 200).
    EXPECT_EQ(coluna(doc, "difMais"), QStringList({"100,00", "0,00", "0,00", "100,00", "100,00"}));
    EXPECT_EQ(coluna(doc, "difMenos"), QStringList({"1.100,00", "1.100,00", "1.100,00", "0,00", "0,00"}));
    // The first level holds every sheet: its line is the totals.
    EXPECT_EQ(coluna(doc, "total_PREVISTO"), QStringList{"1.800,00"});
    EXPECT_EQ(coluna(doc, "total_MES"), QStringList{"730,00"});
    EXPECT_EQ(coluna(doc, "total_ATUAL"), QStringList{"800,00"});
    EXPECT_EQ(coluna(doc, "total_DIF_MAIS"), QStringList{"100,00"});
    EXPECT_EQ(coluna(doc, "total_DIF_MENOS"), QStringList{"1.100,00"});
    EXPECT_EQ(coluna(doc, "lblTitulo"), QStringList{"DEMONSTRATIVO DA EXECUÇÃO DA RECEITA ORÇAMENTÁRIA"});
    EXPECT_TRUE(pdf.endsWith("VRXQZ_ANX05_03.PDF")) << pdf.toStdString();
    EXPECT_TRUE(test::laysOutCleanly(doc));

    const QString texto = test::textoPdf(pdf);
    EXPECT_TRUE(texto.contains("ANEXO IV")) << texto.toStdString();
    // Checks the column order in the written PDF: forecast, month, to date, surplus, shortfall.
    // The \s+ allows for whatever spacing the text extraction leaves between columns.
    EXPECT_TRUE(texto.contains(QRegularExpression("Totais\\s+1.800,00\\s+730,00\\s+800,00\\s+100,00\\s+1.100,00")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains("ANA PREFEITA")) << texto.toStdString();
}

TEST_F(AnexosExecucao, RevenueLinkMatchesByEqualityAndEntityNarrowsTheSheets) {
    struct Caso {
        int empresa;
        const char* grupo;
        const char* codigo;
        QStringList previsto;  // level 1, then the totals
        QStringList atual;
    };
    // Group 001 keeps sheets 1 and 2: 1000 + 500 = 1500 forecast, and 20 + 50 + 100 + 600 = 770
    // collected. Adding code 100 leaves sheet 2, and entity 2 leaves sheet 3.
    const Caso casos[] = {
        {0, "001", "", {"1.500,00", "1.500,00"}, {"770,00", "770,00"}},
        {0, "001", "100", {"500,00", "500,00"}, {"600,00", "600,00"}},
        {2, "", "", {"300,00", "300,00"}, {"30,00", "30,00"}},
        // "00" is no prefix of "001": no sheet has that group.
        {0, "00", "", {"0,00"}, {"0,00"}},
    };
    for (const Caso& caso : casos) {
        escolhe(3, caso.empresa, caso.grupo, caso.codigo);
        TFAnexoV anexo(a.contexto, LinhasAnexos()[3].portal);
        anexo.Imprimir();
        const ReportDocument& doc = a.previas.back();
        // mid(0, 1) takes the level 1 line if there is one. When no sheet matches it gives an
        // empty list instead of failing, so the "00" case expects a single value, the total.
        QStringList previsto = coluna(doc, "previsto").mid(0, 1) + coluna(doc, "total_PREVISTO");
        QStringList atual = coluna(doc, "atual").mid(0, 1) + coluna(doc, "total_ATUAL");
        EXPECT_EQ(previsto, caso.previsto) << caso.empresa << caso.grupo << caso.codigo;
        EXPECT_EQ(atual, caso.atual) << caso.empresa << caso.grupo << caso.codigo;
    }
}

// The 20 received on 1 January is left out of the month but still counts in the amount to date, so
// the two totals differ even in the first month.
TEST_F(AnexosExecucao, RevenueOfJanuaryStartsOnTheSecond) {
    escolhe(1, 0);
    TFAnexoV anexo(a.contexto, LinhasAnexos()[3].portal);
    anexo.Imprimir();
    const ReportDocument& doc = a.previas.back();
    EXPECT_EQ(coluna(doc, "total_MES"), QStringList{"0,00"});
    EXPECT_EQ(coluna(doc, "total_ATUAL"), QStringList{"20,00"});
}

TEST_F(AnexosExecucao, ExpenseLinesPerUnitWithTheirMovementsAndTotals) {
    TFAnexoVI anexo(a.contexto, LinhasAnexos()[4].portal);
    const QString pdf = anexo.Imprime();
    const ReportDocument& doc = a.previas.back();

    // One page per unit. The ASSERT guards the page indexes used below.
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(coluna(doc, "codlo"), QStringList({"020100", "020200"}));
    EXPECT_EQ(coluna(doc, "nomeUnidade"), QStringList({"GABINETE DA PREFEITA", "SECRETARIA DE ADMINISTRAÇÃO"}));
    const ReportPage& p = doc.pages[0];
    // Sheets 10 and 11 print as one line. Allotment: 15000 + 1300 = 16300. Commitments: 2000 + 700
    // = 2700 in March, + 1500 = 4200 to date. Available: 16300 + 200 - 4200 + 300 = 12600, since
    // an annulment frees its amount again. Still to pay: 4200 - 300 - 2700 = 1200, measured from
    // commitments and not from the 3500 liquidated.
    const std::pair<const char*, const char*> linha[] = {
        {"dotacaoAtu", "16.300,00"},      {"suplementacao", "200,00"}, {"empMes", "2.700,00"},
        {"empAcu", "4.200,00"},           {"empAnuMes", "-300,00"},    {"empAnuAcu", "-300,00"},
        {"saldoDisponivel", "12.600,00"}, {"empLiqMes", "2.000,00"},   {"empLiqAcu", "3.500,00"},
        {"empPagMes", "1.200,00"},        {"empPagAcu", "2.700,00"},   {"restosPagar", "1.200,00"},
    };
    for (const auto& [nome, valor] : linha) EXPECT_EQ(p.texts(nome), QStringList{valor}) << nome;
    EXPECT_EQ(p.texts("unidade_DotacaoAtu"), QStringList{"16.300,00"});
    // A line without any movement prints zeros, not blanks.
    const ReportPage& q = doc.pages[1];
    EXPECT_EQ(q.texts("empMes"), QStringList{"0,00"});
    EXPECT_EQ(q.texts("restosPagar"), QStringList{"0,00"});
    // 16300 of the first unit plus 20000 of sheet 12. The grand totals stand on the last page.
    EXPECT_EQ(q.texts("geral_DotacaoAtu"), QStringList{"36.300,00"});
    EXPECT_EQ(q.texts("geral_EMPACU"), QStringList{"4.200,00"});
    EXPECT_EQ(q.texts("geral_RestosPagar"), QStringList{"1.200,00"});
    EXPECT_TRUE(test::laysOutCleanly(doc));

    const QString texto = test::textoPdf(pdf);
    EXPECT_TRUE(texto.contains("TOTAL GERAL")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("DEMONSTRATIVO DA EXECUÇÃO DA DESPESA ORÇAMENTÁRIA")) << texto.toStdString();
    EXPECT_TRUE(pdf.endsWith("VRXQZ_ANX06_03.PDF")) << pdf.toStdString();
}

// The selection decides which sheets give their starting allotment, but changes and commitments
// are taken for the whole classification, including those of sheets the filter left out.
TEST_F(AnexosExecucao, ExpenseLinkChoosesLinesButTheirAmountsAreThoseOfTheClassification) {
    struct Caso {
        int mes, empresa;
        const char* grupo;
        QStringList unidades;
        const char* dotacaoAtu;
        const char* suplementacao;
        const char* empAcu;
    };
    // Group 001 drops sheet 11's 5000 but keeps its supplement of 500: 10000 + 1300 = 11300.
    // Entity 2 gives 5000 + 1300 = 6300, and still 4200 committed although its own sheet has just
    // 700. In January the allotment is the bare 10000 + 5000, with the 500 shown as supplement.
    const Caso casos[] = {
        {3, 0, "001", {"020100", "020200"}, "11.300,00", "200,00", "4.200,00"},
        {3, 2, "", {"020100"}, "6.300,00", "200,00", "4.200,00"},
        // January: nothing before the month; sheet 11's supplement is January's.
        {1, 0, "", {"020100", "020200"}, "15.000,00", "500,00", "0,00"},
    };
    for (const Caso& caso : casos) {
        escolhe(caso.mes, caso.empresa, caso.grupo);
        TFAnexoVI anexo(a.contexto, LinhasAnexos()[4].portal);
        anexo.Imprime();
        const ReportDocument& doc = a.previas.back();
        EXPECT_EQ(coluna(doc, "codlo"), caso.unidades) << caso.mes << caso.empresa << caso.grupo;
        // Page 0 is unit 020100 in each of the cases, the one unit here with movements to check.
        EXPECT_EQ(doc.pages[0].texts("dotacaoAtu"), QStringList{caso.dotacaoAtu}) << caso.mes << caso.empresa;
        EXPECT_EQ(doc.pages[0].texts("suplementacao"), QStringList{caso.suplementacao}) << caso.mes << caso.empresa;
        EXPECT_EQ(doc.pages[0].texts("empAcu"), QStringList{caso.empAcu}) << caso.mes << caso.empresa;
    }
}
