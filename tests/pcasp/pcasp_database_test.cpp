/*
 * Builds the engine with ConstroiPCASP over two real fixture databases, so the SQL of the engine
 * and of its column fragments runs on actual tables. A test seeds rows, closes the chart
 * connection again, builds the engine through Bases and compares the answers with what the rows
 * imply. Construction errors arrive through a callback instead of an exception, which is why the
 * tests first check the returned pointer and print the stored message. Several tests also check
 * that the chart connection ends up closed, since the engine is expected to open it only for its
 * own reads.
 */
#include <gtest/gtest.h>

#include <optional>

#include "pcasp/ColunasContaCorrente.h"
#include "pcasp/ConstroiPCASP.h"
#include "pcasp/PCASPError.h"
#include "platform/DatabaseError.h"
#include "platform/Decimal.h"
#include "tests/support/FixtureDatabases.h"
#include "tests/support/QStringPrinter.h"

using namespace vrx;
using vrx::test::AccountingDatabase;
using vrx::test::ChartDatabase;

namespace {

// The two databases of a run, the chart one closed as the module leaves
// it, and the entity header of one state and year.
struct Bases {
    AccountingDatabase contabil;
    ChartDatabase pcasp;
    // Stays empty unless the error callback runs, so it tells a reported failure from a success
    // and supplies the text for the assertions on the returned pointer.
    std::optional<QString> erro;

    // The header row is written for one state and one year only, so a test that needs another pair
    // creates another Bases. Closing the chart here matters: the later isOpen checks would
    // otherwise see the connection left by the fixture and not the one used by the engine.
    Bases(const QString& estado, const QString& exercicio) {
        contabil.connection().execute("INSERT INTO CADCLI (EMPRESA, MEXER, EST, PCASP) VALUES (1, ?, ?, 'S')",
                                      {exercicio, estado});
        pcasp.connection().close();
    }
    std::shared_ptr<IPCASP> constroi(const QString& estado, const QString& exercicio) {
        // The callback captures this and writes into erro, so the Bases object must stay alive and
        // in place for as long as the callback can be called.
        return ConstroiPCASP(estado, exercicio, pcasp.connection(), contabil.connection(),
                             [this](const std::exception& e) { erro = QString::fromUtf8(e.what()); });
    }
};

}  // namespace

TEST(ConstroiPCASP, BuildsForTheServedStateTheStandardPlanAndAStateTheChartDoesNotList) {
    const struct {
        const char* estado;
        const char* exercicio;
        const char* plano;
        // False only for QZ in 2013, where the plan also changes to SP. The same state in 2017
        // uses its own plan, so the pair shows that the year decides and not the state alone.
        bool utilizaPcasp;
    } casos[] = {
        {"QZ", "2017", "QZ", true},
        {"QZ", "2013", "SP", false},
        {"SP", "2017", "SP", true},
        {"PE", "2017", "PE", true},
    };
    for (const auto& c : casos) {
        Bases bases(c.estado, c.exercicio);
        const std::shared_ptr<IPCASP> pcasp = bases.constroi(c.estado, c.exercicio);
        // Stops the whole test when no engine was built, because the next lines dereference the
        // pointer. The message from the callback goes into the output.
        ASSERT_TRUE(pcasp) << c.estado << ": " << bases.erro.value_or("").toStdString();
        EXPECT_EQ(pcasp->GetUfPlano(), c.plano) << c.estado << ' ' << c.exercicio;
        EXPECT_EQ(pcasp->UtilizaPcasp(), c.utilizaPcasp) << c.estado << ' ' << c.exercicio;
        // Checked after GetUfPlano and UtilizaPcasp, so a connection left open by either call is
        // caught as well as one left open by the construction.
        EXPECT_FALSE(bases.pcasp.connection().isOpen()) << "chart connection left open";
    }
}

TEST(ConstroiPCASP, FailureIsReportedAndLeavesNoEngine) {
    Bases desconhecido("XX", "2017");
    // An unknown state gives a null pointer and a message, not an exception. The message has to
    // hold the state code between double quotes, so that a user can see which value was refused.
    EXPECT_FALSE(desconhecido.constroi("XX", "2017"));
    ASSERT_TRUE(desconhecido.erro);
    EXPECT_TRUE(desconhecido.erro->contains("\"XX\"")) << desconhecido.erro->toStdString();

    // A chart database without its configuration table.
    Bases semTabela("QZ", "2017");
    semTabela.pcasp.connection().execute("DROP TABLE ESTADOS_PCASP");
    // The DROP needed an open connection, although the constructor had closed it. Closing it again
    // restores the starting state; without this the last check could fail on the connection opened
    // here and say nothing about the failed construction.
    semTabela.pcasp.connection().close();
    EXPECT_FALSE(semTabela.constroi("QZ", "2017"));
    ASSERT_TRUE(semTabela.erro);
    EXPECT_TRUE(semTabela.erro->contains("ESTADOS_PCASP")) << semTabela.erro->toStdString();
    EXPECT_FALSE(semTabela.pcasp.connection().isOpen()) << "chart connection left open after a failure";
}

// Each family writer of the export wraps the fragments in one grouped
// query; the database must accept every family of every year form.
namespace {

// Reduces an account's ESPECIFIC to its family key: null or empty text becomes '(0)', otherwise
// the first four characters without outer blanks. '(21)' fills all four, while '(3) X' is cut to
// '(3) ' and trimmed to '(3)'. The same text serves in SELECT, WHERE and GROUP BY, which must
// agree for the grouping to be valid.
const QString kFamiliaDaConta =
    "CASE WHEN COALESCE(CONPLA_VRX.ESPECIFIC, '') = '' THEN '(0)' "
    "ELSE TRIM(SUBSTRING(CONPLA_VRX.ESPECIFIC FROM 1 FOR 4)) END";

// Puts s at the end of the select list and g at the end of the GROUP BY list, so neither may be
// empty or end in a comma. The two placeholders take the family key and SEQ_KESTRO, in that order.
// VALOR is credits less debits; a zero or positive total gives type '2', a negative one '1'.
QString consultaDaFamilia(const QString& s, const QString& g) {
    const QString soma = "SUM(COALESCE(CONDIA_VRX.CREDI, 0) - COALESCE(CONDIA_VRX.DEBIT, 0))";
    return "SELECT CASE WHEN CAST(" + soma + " AS NUMERIC(14,2)) >= 0 THEN '2' ELSE '1' END AS TIPONATULANCAMENTO, " +
           kFamiliaDaConta + " AS ESPECIFIC, CAST(" + soma + " AS NUMERIC(14,2)) AS VALOR, " + s + " " +
           "FROM CONDIA_VRX INNER JOIN CONPLA_VRX ON CONPLA_VRX.BALCO = CONDIA_VRX.BALCO " + "WHERE " +
           kFamiliaDaConta + " = ? AND CONDIA_VRX.SEQ_KESTRO = ? " + "GROUP BY " + kFamiliaDaConta + ", " + g;
}

}  // namespace

TEST(ColunasContaCorrente, EveryFamilyQueryRunsOnTheAccountingDatabase) {
    AccountingDatabase db;
    Connection& c = db.connection();
    for (int familia = 1; familia <= 21; ++familia) {
        // Pads the family to two digits so that each family gets an account of its own with nine
        // digits: family 3 becomes 111110103 and family 21 becomes 111110121.
        const QString conta = QString("1111101%1").arg(familia, 2, 10, QChar('0'));
        // ESPECIFIC ties the account to its family and 'F' is the value the ISF column must bring
        // back later. The journal lines below get SEQUENCIA familia * 10 + i, for instance 30 and
        // 31 for family 3, so no number repeats across families, and they share SEQ_KESTRO 7.
        c.execute("INSERT INTO CONPLA_VRX (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) VALUES (?, ?, 'F')",
                  {conta, QString("(%1)").arg(familia)});
        // Two lines of one entry that fall into one group.
        for (int i = 0; i < 2; ++i)
            c.execute(
                "INSERT INTO CONDIA_VRX (SEQUENCIA, SEQ_KESTRO, BALCO, UG, FONGRUPO, DEBIT, CREDI) "
                "VALUES (?, 7, ?, 1, '101', 0, 10.5)",
                {familia * 10 + i, conta});
    }
    for (const char* exercicio : {"2015", "2016"}) {
        for (int familia = 1; familia <= 21; ++familia) {
            SCOPED_TRACE(QString("exercício %1, família %2").arg(exercicio).arg(familia).toStdString());
            QVariant s, g;
            // Both fragments must come from the same family and year. A plain column selected by
            // the "S" fragment but absent from the "G" one makes the database reject the grouped
            // query, which is the mismatch this test is there to catch.
            ColunasContaCorrente({"QZ", exercicio, {}}, familia, "S", s);
            ColunasContaCorrente({"QZ", exercicio, {}}, familia, "G", g);
            SqlResult r;
            try {
                r = c.query(consultaDaFamilia(s.toString(), g.toString()), {QString("(%1)").arg(familia), 7});
            } catch (const DatabaseError& e) {
                ADD_FAILURE() << e.message().toStdString();
                // Without a result there is nothing to compare, so the loop goes on to the next
                // family and one rejected query does not hide the others.
                continue;
            }
            // Two rows here would mean that the grouping split lines that are equal in every
            // selected column. The single row adds 10.5 twice, hence "21.00" with two decimals
            // and, being positive, type '2'.
            ASSERT_EQ(r.rowCount(), 1);
            EXPECT_EQ(r.value(0, "VALOR").value<Decimal>().toString(), "21.00");
            EXPECT_EQ(r.value(0, "TIPONATULANCAMENTO").toString(), "2");
            // Not every family selects this column, so the alias in the fragment decides whether
            // there is a value to read. It was stored as the text '101' and is compared as a
            // number.
            if (s.toString().contains("AS FONGRUPO")) {
                EXPECT_EQ(r.value(0, "FONGRUPO").toInt(), 101);
            }
            if (s.toString().contains("AS ISF")) {
                EXPECT_EQ(r.value(0, "ISF").toString(), "F");
            }
        }
    }
}

// The served state's mappings of the fixture chart database, and the
// journal lines their filters must find.
TEST(ConstroiPCASP, ExpenseAndRevenueCodesMapOntoChartAccountsAndFilters) {
    Bases bases("QZ", "2017");
    const std::shared_ptr<IPCASP> pcasp = bases.constroi("QZ", "2017");
    ASSERT_TRUE(pcasp) << bases.erro.value_or("").toStdString();

    const auto despesa = pcasp->GetDespesaResult("3.3.90.39.00");
    EXPECT_EQ(despesa->GetContaDebito(), "332390000");
    EXPECT_EQ(despesa->GetContaCredito(), "213110100");
    EXPECT_EQ(despesa->GetFiltroDebito(), "BALCO LIKE '3323%'");
    // An exact account and a prefix joined by OR: 213110100 matches the first part and 213110200
    // the second, since it begins with 2131102. Both must come back from the journal query further
    // down.
    EXPECT_EQ(despesa->GetFiltroCredito(), "BALCO = '213110100' OR BALCO LIKE '2131102%'");
    const auto receita = pcasp->GetReceitaResult("1.1.1.2.50.0.1.00.00.00");
    EXPECT_EQ(receita->GetCONTA_BALCO_PATRIM_V(), "411250100");
    EXPECT_EQ(receita->GetCONTA_BALCO_PATRIM_C(), "112110100");
    EXPECT_EQ(receita->GetFILTRO_BALCO_PATRIM_V(), "BALCO LIKE '4112%'");
    EXPECT_EQ(receita->GetFILTRO_BALCO_PATRIM_C(), "BALCO LIKE '1121101%'");

    // Codes the chart does not map, and one that only looks like a key.
    for (const char* codigo : {"3.3.90.30.00", "", "3.3.90.39.00' OR '1'='1"}) {
        const auto nada = pcasp->GetDespesaResult(codigo);
        // An unmapped code still yields a result object, with empty texts. Joining the four texts
        // checks them at once, because the sum is empty only if every part is.
        EXPECT_EQ(nada->GetContaDebito() + nada->GetContaCredito() + nada->GetFiltroDebito() + nada->GetFiltroCredito(),
                  "")
            << codigo;
    }
    EXPECT_EQ(pcasp->GetReceitaResult("9.9.9.9")->GetCONTA_BALCO_PATRIM_V(), "");
    EXPECT_FALSE(bases.pcasp.connection().isOpen());

    Connection& c = bases.contabil.connection();
    // 311110100 is matched by none of the four filters. It is there to show that a filter leaves
    // other accounts out, while each remaining account is expected by exactly one of them.
    const QStringList contas = {"332390000", "213110100", "213110200", "311110100", "411250100", "112110100"};
    for (int i = 0; i < contas.size(); ++i)
        c.execute("INSERT INTO CONDIA_VRX (SEQUENCIA, BALCO) VALUES (?, ?)", {i + 1, contas[i]});
    const struct {
        QString filtro;
        QStringList achadas;
    } filtros[] = {
        {despesa->GetFiltroDebito(), {"332390000"}},
        {despesa->GetFiltroCredito(), {"213110100", "213110200"}},
        {receita->GetFILTRO_BALCO_PATRIM_V(), {"411250100"}},
        {receita->GetFILTRO_BALCO_PATRIM_C(), {"112110100"}},
    };
    for (const auto& f : filtros) {
        // The filter is the whole WHERE condition here. One that holds an OR would need
        // parentheses before being combined with a further AND. ORDER BY makes the list comparison
        // independent of the storage order.
        const SqlResult r = c.query("SELECT BALCO FROM CONDIA_VRX WHERE " + f.filtro + " ORDER BY BALCO");
        QStringList achadas;
        for (int i = 0; i < r.rowCount(); ++i) achadas << r.value(i, 0).toString();
        EXPECT_EQ(achadas, f.achadas) << f.filtro.toStdString();
    }
}

TEST(ConstroiPCASP, FreeResourceConditionFindsTheStatesFreeSourcesOnTheJournal) {
    const struct {
        const char* estado;
        QList<int> livres;
    } casos[] = {{"QZ", {1, 901}}, {"SP", {1, 4, 91, 94}}};
    for (const auto& caso : casos) {
        Bases bases(caso.estado, "2017");
        Connection& c = bases.contabil.connection();
        // Sources 2 and 100 are free in neither state, 1 is free in both, and the rest separate
        // the two lists: 901 belongs to QZ, and 4, 91 and 94 to SP.
        const QList<int> fontes = {1, 2, 4, 91, 94, 100, 901};
        for (int i = 0; i < fontes.size(); ++i)
            c.execute("INSERT INTO CONDIA_VRX (SEQUENCIA, FONGRUPO) VALUES (?, ?)", {i, QString::number(fontes[i])});
        const std::shared_ptr<IPCASP> pcasp = bases.constroi(caso.estado, "2017");
        ASSERT_TRUE(pcasp) << bases.erro.value_or("").toStdString();
        // The condition brings its own blanks at both ends, so it can be joined directly between
        // WHERE and ORDER BY. The alias passed must be the one given to the table in FROM. The
        // cast makes the sort numeric, matching the order of the expected lists.
        const SqlResult r = c.query("SELECT CAST(D.FONGRUPO AS INTEGER) FROM CONDIA_VRX D WHERE" +
                                    pcasp->GetFiltroRecursoLivre("D") + "ORDER BY 1");
        QList<int> livres;
        for (int i = 0; i < r.rowCount(); ++i) livres << r.value(i, 0).toInt();
        EXPECT_EQ(livres, caso.livres) << caso.estado;
    }
}

TEST(ConstroiPCASP, StateRsFallsBackOnTheAccountingSystemsValidCodesNotYetImported) {
    Bases bases("RS", "2017");
    Connection& c = bases.contabil.connection();
    c.execute(
        "INSERT INTO TABCATEC_SUB (CATECSUB, VALIDO, IMPORTADO, EMPENHO_DEBITO, EMPENHO_CREDITO, CONTA_VARIACAO, "
        "CONTA_COMPETEN) VALUES ('3.3.90.93.01', 'S', 'N', '/*CONTA*/ LIKE ''3329%''', NULL, '332990100', "
        "'218910100')");
    // Differs from the accepted row in IMPORTADO, and the next row in VALIDO alone among the two
    // flags. Each therefore tests one condition by itself, and both codes must answer with an
    // empty debit account.
    c.execute(
        "INSERT INTO TABCATEC_SUB (CATECSUB, VALIDO, IMPORTADO, CONTA_VARIACAO) VALUES ('3.3.90.93.02', 'S', 'S', "
        "'332990200')");
    c.execute(
        "INSERT INTO TABCATEC_SUB (CATECSUB, VALIDO, IMPORTADO, CONTA_VARIACAO) VALUES ('3.3.90.93.03', 'N', 'N', "
        "'332990300')");
    const std::shared_ptr<IPCASP> pcasp = bases.constroi("RS", "2017");
    ASSERT_TRUE(pcasp) << bases.erro.value_or("").toStdString();

    const auto propria = pcasp->GetDespesaResult("3.3.90.93.01");
    EXPECT_EQ(propria->GetContaDebito(), "332990100");
    // CONTA_VARIACAO supplies the debit account and CONTA_COMPETEN the credit one. The null
    // EMPENHO_CREDITO must come out as an empty filter, as checked below.
    EXPECT_EQ(propria->GetContaCredito(), "218910100");
    EXPECT_EQ(propria->GetFiltroDebito(), "BALCO LIKE '3329%'");
    EXPECT_EQ(propria->GetFiltroCredito(), "");
    for (const char* codigo : {"3.3.90.93.02", "3.3.90.93.03"})
        EXPECT_EQ(pcasp->GetDespesaResult(codigo)->GetContaDebito(), "") << codigo;

    // Another state never reads them.
    Bases qz("QZ", "2017");
    // The same code and flags that state RS accepts, so the empty answer can only come from the
    // state being a different one.
    qz.contabil.connection().execute(
        "INSERT INTO TABCATEC_SUB (CATECSUB, VALIDO, IMPORTADO, CONTA_VARIACAO) "
        "VALUES ('3.3.90.93.01', 'S', 'N', '332990100')");
    EXPECT_EQ(qz.constroi("QZ", "2017")->GetDespesaResult("3.3.90.93.01")->GetContaDebito(), "");
}

TEST(ConstroiPCASP, CounterpartIsTheAccountAfterADebitLiabilityOfThePreviousYear) {
    Bases bases("QZ", "2017");
    // A debit account last in order has no counterpart.
    bases.pcasp.connection().execute(
        "INSERT INTO GRUPO (GRUPO, UF, ANO, EVENTO, CONTA, D_C) VALUES (5, 'QZ', '2016', '8.13-22', '218810100', 'D')");
    bases.pcasp.connection().close();
    const std::shared_ptr<IPCASP> pcasp = bases.constroi("QZ", "2017");
    ASSERT_TRUE(pcasp) << bases.erro.value_or("").toStdString();
    // A debit account answers with the one that follows it; 211110200 is itself such a counterpart
    // and has none of its own. The account added above, an unknown one and an empty text all give
    // an empty answer, not an error.
    const std::pair<const char*, const char*> casos[] = {
        {"211110100", "211110200"}, {"213110100", "213110200"}, {"211110200", ""},
        {"218810100", ""},          {"999999999", ""},          {"", ""},
    };
    for (const auto& [conta, contrapartida] : casos)
        EXPECT_EQ(pcasp->GetContaContrapartida(conta), contrapartida) << conta;
    // The year before 2016 has no rows.
    Bases outroAno("QZ", "2016");
    EXPECT_EQ(outroAno.constroi("QZ", "2016")->GetContaContrapartida("211110100"), "");
}

TEST(ConstroiPCASP, AuxiliaryFileIsFoundByItsUpperCaseName) {
    Bases bases("QZ", "2017");
    const QByteArray dados("<DATAPACKET Version=\"2.0\"/>");
    bases.pcasp.connection().execute("INSERT INTO ARQ_AUX (CODIGO, NOMEARQ, DADOS) VALUES (1, 'VRXQZ_AUX.XML', ?)",
                                     {dados});
    bases.pcasp.connection().close();
    const std::shared_ptr<IPCASP> pcasp = bases.constroi("QZ", "2017");
    ASSERT_TRUE(pcasp) << bases.erro.value_or("").toStdString();
    // The stored name is in upper case and the request in lower case, so the engine must convert
    // the name before it searches. The content has to come back byte for byte. An unknown name
    // gives a null value, which a caller can tell from an empty file.
    EXPECT_EQ(pcasp->GetArquivoAux("vrxqz_aux.xml").toByteArray(), dados);
    EXPECT_TRUE(pcasp->GetArquivoAux("OUTRO.XML").isNull());
    EXPECT_FALSE(bases.pcasp.connection().isOpen());
}

TEST(ConstroiPCASP, NationalCategoryTableAnswersTypesAndTheLongestKnownPrefix) {
    Bases bases("QZ", "2017");
    const std::shared_ptr<IPCASP> pcasp = bases.constroi("QZ", "2017");
    ASSERT_TRUE(pcasp) << bases.erro.value_or("").toStdString();

    // With analitico true only an analytic code passes: 3.3.90.00.00 is listed but refused. With
    // false it is enough that the code is listed, so the analytic 3.3.90.39.00 passes too.
    // Unlisted and empty codes fail.
    const struct {
        const char* catec;
        bool analitico;
        bool esperado;
    } tipos[] = {
        {"3.3.90.39.00", true, true},  {"3.3.90.39.00", false, true},  {"3.3.90.00.00", true, false},
        {"3.3.90.00.00", false, true}, {"3.3.90.30.00", false, false}, {"", false, false},
    };
    for (const auto& t : tipos) EXPECT_EQ(pcasp->ConsultaTipoCatec(t.catec, t.analitico), t.esperado) << t.catec;

    // The code loses its dots and is shortened level by level until the table knows the prefix:
    // 3.3.90.30.00 stops at 3390, 3.3.50.39.00 at 33 and 3.2.90.00.00 at 3. When not even the
    // first digit is known the prefix is -1, which keeps the SQL valid but matches no code made of
    // digits.
    const std::pair<const char*, const char*> prefixos[] = {
        {"3.3.90.39.00", " TABCATEC.CATEC LIKE '339039%' "}, {"3.3.90.30.00", " TABCATEC.CATEC LIKE '3390%' "},
        {"3.3.50.39.00", " TABCATEC.CATEC LIKE '33%' "},     {"3.2.90.00.00", " TABCATEC.CATEC LIKE '3%' "},
        {"4.4.90.51.00", " TABCATEC.CATEC LIKE '-1%' "},     {"7.1.00.00.00", " TABCATEC.CATEC LIKE '-1%' "},
    };
    Connection& chart = bases.pcasp.connection();
    for (const auto& [catec, condicao] : prefixos) {
        EXPECT_EQ(pcasp->ConsultaTipoCatecEstado(catec), condicao) << catec;
        EXPECT_NO_THROW(chart.query(QString("SELECT COUNT(*) FROM TABCATEC WHERE") + condicao)) << catec;
    }
    // The third group holds the letter O in place of a zero. The code becomes part of the
    // condition's text, so anything but digits and dots has to raise PCASPError before SQL is
    // formed.
    EXPECT_THROW(pcasp->ConsultaTipoCatecEstado("3.3.9O.39"), PCASPError);
    EXPECT_THROW(pcasp->ConsultaTipoCatecEstado("3' OR '1'='1"), PCASPError);
}

TEST(ConstroiPCASP, CategorySevenFallsBackOnTheCatchAllCodeAndStateGoOnItsOwnGroups) {
    Bases bases("GO", "2017");
    Connection& chart = bases.pcasp.connection();
    // Adds the catch-all code, which the fixture lacks; without it category 7 answers -1, as the
    // previous test shows. Both new rows are stored under UF 'ZZ', and the engine of state GO must
    // still find them.
    chart.execute(
        "INSERT INTO TABCATEC (CATEC, UF, ANO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, TIPO) "
        "VALUES ('9999999999', 'ZZ', '2017', '9', '9', '99', '99', '99', 'A')");
    chart.execute(
        "INSERT INTO TABCATEC (CATEC, UF, ANO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, TIPO) "
        "VALUES ('3190340000', 'ZZ', '2017', '3', '1', '90', '34', '00', 'A')");
    chart.close();
    const std::shared_ptr<IPCASP> pcasp = bases.constroi("GO", "2017");
    ASSERT_TRUE(pcasp) << bases.erro.value_or("").toStdString();
    EXPECT_EQ(pcasp->ConsultaTipoCatecEstado("7.1.00.00.00"), " TABCATEC.CATEC LIKE '99999999%' ");
    EXPECT_EQ(pcasp->ConsultaTipoCatecEstado("8.1.00.00.00"), " TABCATEC.CATEC LIKE '-1%' ");
    // GO reads 3.3.90.94 under group 1 and 3.1.90.34 under group 3.
    EXPECT_EQ(pcasp->ConsultaTipoCatecEstado("3.3.90.94.00"), " TABCATEC.CATEC LIKE '3190%' ");
    EXPECT_EQ(pcasp->ConsultaTipoCatecEstado("3.1.90.34.00"), " TABCATEC.CATEC LIKE '3390%' ");
}

TEST(ConstroiPCASP, HouveMovimentoLooksForTheMonthsMovementsOfTheEntity) {
    Bases bases("QZ", "2017");
    Connection& c = bases.contabil.connection();
    // Movements carry no entity themselves. Bank lines reach entity 1 through the account in
    // DESCON, and expense and revenue lines through the FICHA in DESDIS or RECDIS. FICHA 11 is
    // marked EXTRA 'S', so its line of April must not count, while FICHA 10 makes March and May
    // answer true.
    const char* const linhas[] = {
        "INSERT INTO TABEMPRESA (EMPRESA, ABERTURA_DIARIO) VALUES (1, NULL)",
        "INSERT INTO TABEMPRESA (EMPRESA, ABERTURA_DIARIO) VALUES (2, 'N')",
        "INSERT INTO TABEMPRESA (EMPRESA, DATA_INICIO) VALUES (3, '02.01.2017')",
        "INSERT INTO DESCON (CONTA, EMPRESA) VALUES ('1', 1)",
        "INSERT INTO DESCON_DETALHE (CONTA, CONTAD) VALUES ('1', '1')",
        // A bank movement of 1 January belongs to the opening.
        "INSERT INTO ORDCAI (ID, REG, CONTA, CONTAD, DTLAN) VALUES (1, 1, '1', '1', '01.01.2017')",
        "INSERT INTO ORDCAI (ID, REG, CONTA, CONTAD, DTLAN) VALUES (2, 2, '1', '1', '15.02.2017')",
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (10, 1, 'N')",
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (11, 1, 'S')",
        "INSERT INTO DESPES (PKEMP, FICHA, DATAE) VALUES (1, 10, '10.03.2017')",
        "INSERT INTO DESPES (PKEMP, FICHA, DATAE) VALUES (2, 11, '10.04.2017')",
        "INSERT INTO DESALD (ID, NLANC, FICHA, DTLAN) VALUES (1, 1, 10, '05.05.2017')",
        "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA) VALUES (20, 1, 'N')",
        "INSERT INTO RECALP (NLANC, FICHA, DTLAN) VALUES (1, 20, '06.06.2017')",
        "INSERT INTO CONDIA_VRX (SEQUENCIA, MES, BALCO) VALUES (1, '13', '237110100')",
    };
    for (const char* sql : linhas) c.execute(sql);
    const std::shared_ptr<IPCASP> pcasp = bases.constroi("QZ", "2017");
    ASSERT_TRUE(pcasp) << bases.erro.value_or("").toStdString();
    // Month 0 asks about the opening: entity 1 has one, entity 2 declines it with 'N' and entity 3
    // starts on 2 January. An empty entity means all of them, and blanks around the number are
    // ignored. The journal line of MES '13' does not make month 13 answer true.
    const struct {
        qint16 mes;
        const char* empresa;
        bool esperado;
    } casos[] = {
        {0, "", true},  {0, "1", true},  {0, " 2 ", false}, {0, "3", false}, {1, "", false},   {2, "", true},
        {2, "1", true}, {2, "2", false}, {3, "1", true},    {4, "", false},  {5, " 1", true},  {5, "2", false},
        {6, "1", true}, {6, "2", false}, {7, "", false},    {13, "", false}, {14, "1", false},
    };
    for (const auto& m : casos)
        EXPECT_EQ(pcasp->HouveMovimento(m.mes, m.empresa), m.esperado) << m.mes << " '" << m.empresa << "'";
    // Months run from 0 to 14, so 15 and -1 lie just outside. An entity that is not a plain number
    // raises PCASPError as well, instead of returning false, which a caller would take for a month
    // without movements.
    const std::pair<qint16, const char*> invalidos[] = {{2, "1 OR 1=1"}, {2, "1'"}, {15, ""}, {-1, ""}};
    for (const auto& [mes, empresa] : invalidos)
        EXPECT_THROW(pcasp->HouveMovimento(mes, empresa), PCASPError) << mes << ' ' << empresa;
}
