#include <gtest/gtest.h>

#include <optional>

#include "pcasp/ColunasContaCorrente.h"
#include "pcasp/ConstroiPCASP.h"
#include "pcasp/PCASPError.h"
#include "platform/DatabaseError.h"
#include "platform/Decimal.h"
#include "tests/support/FixtureDatabases.h"

using namespace vrx;
using vrx::test::AccountingDatabase;
using vrx::test::ChartDatabase;

namespace {

// The two databases of a run, the chart one closed as the module leaves
// it, and the entity header of one state and year.
struct Bases {
    AccountingDatabase contabil;
    ChartDatabase pcasp;
    std::optional<QString> erro;

    Bases(const QString& estado, const QString& exercicio) {
        contabil.connection().execute("INSERT INTO CADCLI (EMPRESA, MEXER, EST, PCASP) VALUES (1, ?, ?, 'S')",
                                      {exercicio, estado});
        pcasp.connection().close();
    }
    std::shared_ptr<IPCASP> constroi(const QString& estado, const QString& exercicio) {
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
        ASSERT_TRUE(pcasp) << c.estado << ": " << bases.erro.value_or("").toStdString();
        EXPECT_EQ(pcasp->GetUfPlano(), c.plano) << c.estado << ' ' << c.exercicio;
        EXPECT_EQ(pcasp->UtilizaPcasp(), c.utilizaPcasp) << c.estado << ' ' << c.exercicio;
        EXPECT_FALSE(bases.pcasp.connection().isOpen()) << "chart connection left open";
    }
}

TEST(ConstroiPCASP, FailureIsReportedAndLeavesNoEngine) {
    Bases desconhecido("XX", "2017");
    EXPECT_FALSE(desconhecido.constroi("XX", "2017"));
    ASSERT_TRUE(desconhecido.erro);
    EXPECT_TRUE(desconhecido.erro->contains("\"XX\"")) << desconhecido.erro->toStdString();

    // A chart database without its configuration table.
    Bases semTabela("QZ", "2017");
    semTabela.pcasp.connection().execute("DROP TABLE ESTADOS_PCASP");
    semTabela.pcasp.connection().close();
    EXPECT_FALSE(semTabela.constroi("QZ", "2017"));
    ASSERT_TRUE(semTabela.erro);
    EXPECT_TRUE(semTabela.erro->contains("ESTADOS_PCASP")) << semTabela.erro->toStdString();
    EXPECT_FALSE(semTabela.pcasp.connection().isOpen()) << "chart connection left open after a failure";
}

// Each family writer of the export wraps the fragments in one grouped
// query; the database must accept every family of every year form.
namespace {

const QString kFamiliaDaConta =
    "CASE WHEN COALESCE(CONPLA_VRX.ESPECIFIC, '') = '' THEN '(0)' "
    "ELSE TRIM(SUBSTRING(CONPLA_VRX.ESPECIFIC FROM 1 FOR 4)) END";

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
        const QString conta = QString("1111101%1").arg(familia, 2, 10, QChar('0'));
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
            ColunasContaCorrente({"QZ", exercicio, {}}, familia, "S", s);
            ColunasContaCorrente({"QZ", exercicio, {}}, familia, "G", g);
            SqlResult r;
            try {
                r = c.query(consultaDaFamilia(s.toString(), g.toString()), {QString("(%1)").arg(familia), 7});
            } catch (const DatabaseError& e) {
                ADD_FAILURE() << e.message().toStdString();
                continue;
            }
            ASSERT_EQ(r.rowCount(), 1);
            EXPECT_EQ(r.value(0, "VALOR").value<Decimal>().toString(), "21.00");
            EXPECT_EQ(r.value(0, "TIPONATULANCAMENTO").toString(), "2");
            if (s.toString().contains("AS FONGRUPO")) {
                EXPECT_EQ(r.value(0, "FONGRUPO").toInt(), 101);
            }
            if (s.toString().contains("AS ISF")) {
                EXPECT_EQ(r.value(0, "ISF").toString(), "F");
            }
        }
    }
}
