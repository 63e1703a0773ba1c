/*
 * Tests the TPCASP engine alone, with a double in place of the two databases. Motor holds the
 * double and the engine: a test sets the state's configuration, builds the engine, then compares
 * its answers and the queries that were logged. The configuration must be in place before the
 * engine is built, because the constructor already queries it. Fixed answers let the tests cover
 * combinations of state, year and flags, and count queries to prove caching.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <optional>

#include "pcasp/PCASP.h"
#include "pcasp/PCASPError.h"
#include "pcasp/PCASPUF.h"
#include "platform/DataErrors.h"
#include "platform/DatabaseError.h"
#include "tests/support/QStringPrinter.h"

using namespace vrx;

namespace {

// Makes a result of exactly one row. Names and values are matched by position, so both lists need
// the same length and order.
SqlResult linha(const QStringList& nomes, const QVariantList& valores) {
    QVector<SqlColumn> colunas;
    for (const QString& nome : nomes) {
        SqlColumn coluna;
        coluna.name = nome;
        colunas.append(coluna);
    }
    return SqlResult(colunas, {valores});
}

// The two databases as the engine sees them: the entity header and one
// state's row of the chart configuration, or none. Every query is logged
// with its parameters.
class BasesFalsas : public IPCASPDataAccess {
public:
    QVariant pcasp = "S";
    // Null until a test sets it, which stands for an entity without a tax id.
    QVariant cgc;
    // Flags for revenue, expense and chart, then the first PCASP year.
    std::optional<QVariantList> estado;
    // Texts are logged for both databases, but parameters only for the chart, in the same order as
    // its texts.
    QStringList consultasPCASP;
    QStringList consultasContabil;
    QList<QVariantList> parametrosPCASP;

    // Logs before it answers, so queries that find nothing are counted too. The answer is chosen
    // by a fragment of the SQL text, case included, so a change of case in the engine's query
    // would turn the answer into an empty result. Chart queries outside the two known ones always
    // find nothing, as with empty tables.
    SqlResult ConsultaBasePCASP(const QString& Sql, const QVariantList& Parametros) override {
        consultasPCASP << Sql;
        parametrosPCASP << Parametros;
        if (!estado) return SqlResult();
        // Takes the fourth value of the configuration; the query for the flags below takes the
        // first three. Both must keep the order in which flags() builds the list.
        if (Sql.contains("exerc_inicial")) return linha({"EXERC_INICIAL"}, {estado->value(3)});
        if (Sql.contains("UTILIZA_PLANO_PADRAO"))
            return linha({"UTILIZA_RECEITA_PADRAO", "UTILIZA_DESPESA_PADRAO", "UTILIZA_PLANO_PADRAO"},
                         estado->mid(0, 3));
        return SqlResult();
    }
    SqlResult ConsultaBaseContabil(const QString& Sql, const QVariantList&) override {
        consultasContabil << Sql;
        // Anything that does not mention cgc is answered as the entity's PCASP switch.
        if (Sql.contains("cgc")) return linha({"CGC"}, {cgc});
        return linha({"PCASP"}, {pcasp});
    }
};

struct Motor {
    std::shared_ptr<BasesFalsas> bases = std::make_shared<BasesFalsas>();
    std::unique_ptr<TPCASP> pcasp;

    Motor& com(std::optional<QVariantList> estado) {
        bases->estado = std::move(estado);
        return *this;
    }
    // Replaces the engine built before, so a reference returned by an earlier call on the same
    // Motor is no longer valid. The double is kept, and with it the log of the earlier engine. If
    // the constructor throws, the previous engine stays in place.
    TPCASP& para(const QString& uf, const QString& exercicio, const QString& cgcFiltro = {}) {
        pcasp = std::make_unique<TPCASP>(uf, exercicio, bases, cgcFiltro);
        return *pcasp;
    }
};

// Reads three letters in the order revenue, expense, plan, so the text needs at least three
// characters. "SNN" takes only the revenue tables from the standard plan.
QVariantList flags(const char* rdp, const char* inicial = "2014") {
    return {QString(rdp[0]), QString(rdp[1]), QString(rdp[2]), QString(inicial)};
}

}  // namespace

TEST(TPCASP, StateConfigurationChoosesOwnOrStandardTables) {
    // SP stands for the standard plan. Before 2014 the rule depends on the state: QZ moves to SP
    // for all three, PE for the plan only, MT for none. Later the flags decide one by one, and
    // only a capital S counts. A state without a row keeps its own tables. The last column follows
    // the plan alone, so it is false for "SNN".
    const struct {
        const char* uf;
        const char* exercicio;
        std::optional<QVariantList> estado;
        const char* receita;
        const char* despesa;
        const char* plano;
        bool padrao;
    } casos[] = {
        {"QZ", "2013", flags("NNN"), "SP", "SP", "SP", true},  {"PE", "2013", flags("NNN"), "PE", "PE", "SP", true},
        {"MT", "2013", flags("NNN"), "MT", "MT", "MT", false}, {"QZ", "2014", flags("NNN"), "QZ", "QZ", "QZ", false},
        {"GO", "2017", flags("NNS"), "GO", "GO", "SP", true},  {"QZ", "2017", flags("SNN"), "SP", "QZ", "QZ", false},
        {"QZ", "2017", flags("NSN"), "QZ", "SP", "QZ", false}, {"SP", "2017", flags("SSS"), "SP", "SP", "SP", true},
        {"QZ", "2017", flags("sss"), "QZ", "QZ", "QZ", false}, {"PE", "2016", std::nullopt, "PE", "PE", "PE", false},
    };
    for (const auto& c : casos) {
        Motor m;
        TPCASP& pcasp = m.com(c.estado).para(c.uf, c.exercicio);
        const QString caso = QString("%1 %2").arg(c.uf, c.exercicio);
        EXPECT_EQ(pcasp.GetUfReceita(), c.receita) << caso.toStdString();
        EXPECT_EQ(pcasp.GetUfDespesa(), c.despesa) << caso.toStdString();
        EXPECT_EQ(pcasp.GetUfPlano(), c.plano) << caso.toStdString();
        EXPECT_EQ(pcasp.GetUtilizaPlanoPadrao(), c.padrao) << caso.toStdString();
        // The state reaches the chart database as a value, never as SQL.
        ASSERT_EQ(m.bases->consultasPCASP.size(), 1);
        EXPECT_EQ(m.bases->parametrosPCASP.first(), QVariantList{c.uf});
    }
}

TEST(TPCASP, UtilizaPcaspComparesTheFirstYearOnceAndCachesIt) {
    // The first year itself already counts: with 2015 as the start, 2014 is false and 2015 is
    // true. A state without a row has no lower limit and answers true.
    const struct {
        std::optional<QVariantList> estado;
        const char* exercicio;
        bool esperado;
    } casos[] = {
        {flags("NNN", "2015"), "2014", false},
        {flags("NNN", "2015"), "2015", true},
        {flags("NNN", "2015"), "2016", true},
        {std::nullopt, "2014", true},
    };
    for (const auto& c : casos) {
        Motor m;
        TPCASP& pcasp = m.com(c.estado).para("QZ", c.exercicio);
        EXPECT_EQ(pcasp.UtilizaPcasp(), c.esperado) << c.exercicio;
        // Asked a second time on purpose. The count below must still be one, also for the state
        // without a row, where an empty answer has to be remembered as well.
        EXPECT_EQ(pcasp.UtilizaPcasp(), c.esperado) << c.exercicio;
        EXPECT_EQ(m.bases->consultasPCASP.filter("exerc_inicial").size(), 1) << c.exercicio;
    }
}

TEST(TPCASP, StatePaIn2014WithPcaspSwitchedOnNeedsNoFirstYear) {
    Motor ativo;
    // The first year is 2015, so the comparison alone would give false for 2014. The entity's
    // switch decides here, and the log proves that the first year was not even requested. With the
    // switch off, the result is false again.
    EXPECT_TRUE(ativo.com(flags("NNN", "2015")).para("PA", "2014").UtilizaPcasp());
    EXPECT_TRUE(ativo.bases->consultasPCASP.filter("exerc_inicial").isEmpty());

    Motor inativo;
    inativo.bases->pcasp = "N";
    EXPECT_FALSE(inativo.com(flags("NNN", "2015")).para("PA", "2014").UtilizaPcasp());
}

TEST(TPCASP, StateMgTakesItsResourceSourceExpressionFromTaxIdAndYear) {
    const QString grupoCodigo = " CONDIA_VRX.fongrupo || CONDIA_VRX.foncodigo ";
    const QString codigoVinculo =
        " SUBSTRING(CONDIA_VRX.foncodigo from 2 for 1) ||  SUBSTRING(CONDIA_VRX.vingrupo from 2 for 2) ";
    // The group and code expression needs two things: a tax id equal to the configured one and a
    // year up to 2017. The ids are compared as written, so one without punctuation does not match.
    // Two empty ids do not count as equal either. Every other case takes the second expression.
    const struct {
        const char* cgcEntidade;
        const char* cgcConfigurado;
        const char* exercicio;
        QString esperado;
    } casos[] = {
        {"18.000.001/0001-01", "18.000.001/0001-01", "2017", grupoCodigo},
        {"18.000.001/0001-01", "18.000.001/0001-01", "2018", codigoVinculo},
        {"18.000.001/0001-01", "18000001000101", "2016", codigoVinculo},
        {"18.000.001/0001-01", "", "2016", codigoVinculo},
        {"", "", "2016", codigoVinculo},
    };
    for (const auto& c : casos) {
        Motor m;
        m.bases->cgc = c.cgcEntidade;
        EXPECT_EQ(m.com(flags("NNN")).para("MG", c.exercicio, c.cgcConfigurado).FiltroFonte(), c.esperado)
            << c.cgcConfigurado << ' ' << c.exercicio;
    }
    Motor outro;
    EXPECT_TRUE(outro.com(flags("NNN")).para("QZ", "2017", "18.000.001/0001-01").FiltroFonte().isEmpty());
    // Other states have no such expression, and the engine must not spend a query on the tax id
    // for them, even when one is configured.
    EXPECT_TRUE(outro.bases->consultasContabil.filter("cgc").isEmpty());
}

TEST(TPCASP, PlanLevelsAndMaskFollowStateYearAndRevenueTables) {
    // Levels and mask must agree: each of the four digits of the first group is a level, and so is
    // every later group. 0000.00.00.00 gives 4 + 3 = 7. The 2018 plan splits the third group into
    // two single digits, which gives 4 + 4 = 8. A change to one of the two values has to be
    // matched in the other.
    const struct {
        const char* uf;
        const char* exercicio;
        const char* rdp;
        bool plano2018;
        int niveis;
        const char* mascara;
    } casos[] = {
        {"QZ", "2017", "NNN", false, 7, "0000\\.00\\.00\\.00;1;_"},
        {"QZ", "2018", "NNN", true, 8, "0000\\.00\\.0\\.0\\.00;1;_"},
        {"QZ", "2019", "NNN", true, 8, "0000\\.00\\.0\\.0\\.00;1;_"},
        // From 2019 the standard plan's revenue codes take a ninth level.
        {"QZ", "2018", "SNN", true, 8, "0000\\.00\\.0\\.0\\.00;1;_"},
        {"QZ", "2019", "SNN", true, 9, "0000\\.00\\.0\\.0\\.00\\.00;1;_"},
        {"RS", "2019", "SNN", true, 11, "0000\\.00\\.0\\.0\\.00\\.00\\.00\\.00;1;_"},
        {"BA", "2019", "SNN", true, 10, "0000\\.00\\.0\\.0\\.00\\.00\\.00;1;_"},
        {"AC", "2018", "NNN", true, 9, "0000\\.00\\.0\\.0\\.00\\.00;1;_"},
        // The state TO kept its former chart through 2018.
        {"TO", "2018", "NNN", false, 11, "0000\\.00\\.00\\.00\\.00\\.00\\.00\\.00;1;_"},
        {"TO", "2019", "NNN", true, 11, "0000\\.00\\.0\\.0\\.00\\.00\\.00\\.00;1;_"},
        {"RS", "2017", "NNN", false, 10, "0000\\.00\\.00\\.00\\.00\\.00\\.00;1;_"},
        {"PR", "2017", "NNN", false, 9, "0000\\.00\\.00\\.00\\.00\\.00;1;_"},
        {"PA", "2017", "NNN", false, 8, "0000\\.00\\.00\\.00\\.00;1;_"},
        {"GO", "2016", "NNN", false, 7, "0000\\.00\\.00\\.00;1;_"},
    };
    for (const auto& c : casos) {
        Motor m;
        TPCASP& pcasp = m.com(flags(c.rdp)).para(c.uf, c.exercicio);
        const std::string caso = QString("%1 %2 %3").arg(c.uf, c.exercicio, c.rdp).toStdString();
        EXPECT_EQ(pcasp.UtilizaPlano2018(), c.plano2018) << caso;
        EXPECT_EQ(pcasp.GetNiveisPlano(), c.niveis) << caso;
        EXPECT_EQ(pcasp.GetMascaraConta(), c.mascara) << caso;
    }
}

TEST(TPCASP, StatePlanNeedsPcaspAndAStateThatKeepsItsOwnChart) {
    // Two conditions must hold together. RS and PA keep their own chart, QZ and SP do not. RS with
    // a first year of 2018 fails in 2017 because PCASP is not yet in use.
    const struct {
        const char* uf;
        const char* inicial;
        bool esperado;
    } casos[] = {
        {"RS", "2014", true}, {"PA", "2014", true}, {"QZ", "2014", false}, {"RS", "2018", false}, {"SP", "2014", false},
    };
    for (const auto& c : casos) {
        Motor m;
        EXPECT_EQ(m.com(flags("NNN", c.inicial)).para(c.uf, "2017").UtilizaPlanoEstadual(), c.esperado)
            << c.uf << ' ' << c.inicial;
    }
}

TEST(TPCASP, FreeResourceConditionIsTheStatesOverTheCallersAlias) {
    Motor qz, sp, go;
    EXPECT_EQ(qz.com(flags("NNN")).para("QZ", "2017").GetFiltroRecursoLivre("D"),
              " ( CAST(D.FONGRUPO AS INTEGER) IN (1,901) ) ");
    EXPECT_EQ(sp.com(flags("SSS")).para("SP", "2017").GetFiltroRecursoLivre("CONDIA_VRX"),
              " ( CAST(CONDIA_VRX.FONGRUPO AS INTEGER) IN (1,4,91,94) ) ");
    // An empty text means the state has no such condition. A caller that joins it straight after
    // WHERE, as is possible for QZ and SP, would then have no condition at all and must handle
    // this case.
    EXPECT_EQ(go.com(flags("NNN")).para("GO", "2017").GetFiltroRecursoLivre("D"), "");
    // The alias is written into the SQL text and cannot be bound as a parameter, so only a plain
    // identifier is accepted. An empty text, a dot, a blank, a parenthesis or a leading digit
    // raises PCASPError.
    for (const char* alias : {"", "D.X", "D) OR (1=1", "1D", "D --"})
        EXPECT_THROW(qz.pcasp->GetFiltroRecursoLivre(alias), PCASPError) << alias;
}

TEST(TPCASP, ExpenseKeysUseTheEntitysComplementOnTheExpenseStatesTables) {
    // A state that takes its expense tables from the standard plan still
    // keys the code as it writes it.
    Motor m;
    TPCASP& pcasp = m.com(flags("NSN")).para("RO", "2017");
    // Drops the configuration query made by the constructor, so that the first logged entry is the
    // one for the expense code.
    m.bases->consultasPCASP.clear();
    m.bases->parametrosPCASP.clear();
    pcasp.GetDespesaResult("3.3.90.39.00");
    ASSERT_EQ(m.bases->parametrosPCASP.size(), 1);
    // The dots go and the complement of RO adds six zeros: 33903900 becomes 33903900000000,
    // fourteen digits. The state in the second place is SP, whose tables are searched, but the
    // length of the key still comes from the entity's own state.
    EXPECT_EQ(m.bases->parametrosPCASP.first(), (QVariantList{"33903900000000", "SP", "2017"}));
    EXPECT_EQ(pcasp.GetTamanhoComplemento("RO"), 6);
    EXPECT_EQ(pcasp.GetTamanhoComplemento("QZ"), 2);
    EXPECT_THROW(pcasp.GetTamanhoComplemento("XX"), PCASPError);
}

TEST(TPCASP, NationalCategoryTableIsReadOnceEvenWhenEmpty) {
    Motor m;
    TPCASP& pcasp = m.com(flags("NNN")).para("QZ", "2017");
    // The double returns no rows for this table. Three calls must still lead to one read, so an
    // empty result has to be kept as loaded and not taken as a reason to read again. The prefix
    // condition is then an empty text, unlike the -1 condition of a filled table.
    EXPECT_FALSE(pcasp.ConsultaTipoCatec("3.3.90.39.00", false));
    EXPECT_EQ(pcasp.ConsultaTipoCatecEstado("3.3.90.39.00"), "");
    EXPECT_EQ(pcasp.ConsultaTipoCatecEstado("7.1"), "");
    const QStringList leituras = m.bases->consultasPCASP.filter("tabcatec");
    ASSERT_EQ(leituras.size(), 1);
    // Only the year is bound. The state is not part of the search, because the table is national.
    EXPECT_EQ(m.bases->parametrosPCASP.last(), QVariantList{"2017"});
}

TEST(TPCASP, StateOutsideTheFederativeUnitsIsRefusedBeforeAnyQuery) {
    for (const char* uf : {"XX", "", "Q"}) {
        Motor m;
        try {
            m.com(flags("NNN")).para(uf, "2017");
            // Reached only if the constructor accepted the state. The two checks after the catch
            // block run in either case and prove that the refusal came before any access to the
            // databases.
            ADD_FAILURE() << "built for '" << uf << "'";
        } catch (const PCASPError& e) {
            EXPECT_TRUE(e.message().contains(QString("\"%1\"").arg(uf))) << e.message().toStdString();
        }
        EXPECT_TRUE(m.bases->consultasPCASP.isEmpty());
        EXPECT_TRUE(m.bases->consultasContabil.isEmpty());
    }
}

TEST(TPCASP, ConstructionRaisesWhatItsQueriesOrYearRaise) {
    class ChartFails : public BasesFalsas {
        // Private here, but still called, because the engine reaches it through the interface. The
        // constructor must let the DatabaseError through unchanged; turning it into a message is
        // the task of ConstroiPCASP.
        SqlResult ConsultaBasePCASP(const QString&, const QVariantList&) override {
            throw DatabaseError("Table unknown ESTADOS_PCASP");
        }
    };
    EXPECT_THROW(TPCASP("QZ", "2017", std::make_shared<ChartFails>()), DatabaseError);
    // The pre-2014 rule of the served state needs the year as a number.
    EXPECT_THROW(Motor().com(flags("NNN")).para("QZ", "20l7"), ConvertError);
}

TEST(TPCASP, AccountDetailFragmentsFollowThePlanState) {
    Motor proprio;
    QVariant colunas;
    proprio.com(flags("NNN")).para("QZ", "2017").GetColunasContaCorrente(9, "G", colunas);
    EXPECT_EQ(colunas.toString(), "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CODLO, CONDIA_VRX.UO, CONDIA_VRX.NDOC ");

    // Before 2014 the served state follows the standard plan, which has
    // its own family 9 and no grouping lists.
    Motor antigo;
    TPCASP& padrao = antigo.com(flags("NNN")).para("QZ", "2013");
    QVariant nada;
    padrao.GetColunasContaCorrente(9, "G", nada);
    // The standard plan leaves the variable untouched when it has no list for the request, so a
    // caller must pass a fresh variable or it would read an older value. Mode "A" does have
    // content there: a list of 22 entries.
    EXPECT_FALSE(nada.isValid());
    padrao.GetColunasContaCorrente(9, "A", colunas);
    EXPECT_EQ(colunas.toStringList().size(), 22);

    // State MG's fragments carry the engine's resource-source expression.
    Motor mg;
    mg.bases->cgc = "18.000.001/0001-01";
    TPCASP& antiga = mg.com(flags("NNN")).para("MG", "2017", "18.000.001/0001-01");
    // The tax id matches and the year is 2017, so the engine's expression is the group and code
    // one. It starts with a blank of its own, which explains the two blanks after the last comma
    // in the expected text.
    antiga.GetColunasContaCorrente(12, "VRXG", colunas);
    EXPECT_EQ(colunas.toString(),
              "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CODRE,  CONDIA_VRX.fongrupo || "
              "CONDIA_VRX.foncodigo ");
}

TEST(TPCASP, BalanceMatrixFragmentsFollowTheExerciseYear) {
    Motor m;
    TPCASP& pcasp = m.com(flags("NNN")).para("QZ", "2018");
    QVariant colunas;
    // This column fragment ends in a comma, so the caller must add at least one more column after
    // it. The join fragment below refers to an alias A that the caller's own query has to define.
    pcasp.GetColunasMSC(7, "S", colunas);
    EXPECT_EQ(colunas.toString(),
              " C.CONTA_MATRIZ AS PO, E.CONTA_MATRIZ AS FS, A.FONTE_STN AS FR, SUBSTRING(D.CONTA_MATRIZ FROM 1 FOR 8) "
              "AS ND, ");
    pcasp.GetColunasMSC(1, "L", colunas);
    EXPECT_EQ(colunas.toString(), " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG ");
}

TEST(IndiceUF, FindsACodeInEitherCaseAndRefusesOthers) {
    EXPECT_EQ(IndiceUF("AC"), 0);
    // Needed before the next comparison: if QZ were unknown, both spellings would give -1 and
    // still be equal.
    EXPECT_GE(IndiceUF("QZ"), 0);
    EXPECT_EQ(IndiceUF("qz"), IndiceUF("QZ"));
    EXPECT_EQ(IndiceUF("rs"), IndiceUF("RS"));
    EXPECT_LT(IndiceUF("RS"), IndiceUF("TO"));
    // The code must match in full: a single letter is not enough and a trailing blank is not
    // removed. -1 is the answer for not found, so a caller has to test it before using the result
    // as an index.
    for (const char* outro : {"XX", "", "Q", "QZ "}) EXPECT_EQ(IndiceUF(outro), -1) << '"' << outro << '"';
}
