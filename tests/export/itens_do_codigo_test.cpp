/*
 * Reads the journal items of one account-detail code from fixture databases and checks how they
 * are grouped, signed and located by entry. Bases seeds the accounting database for a state and
 * builds the chart engine over it. The first test adds accounts and journal lines, then constructs
 * an ItensDoCodigo per family from the engine, the family, its code and the March filter, and asks
 * it for the row range of an entry. The second test needs no journal data, because the constructor
 * itself must throw when the engine has no columns for the family.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <optional>

#include "export/diario/FamiliaContaCorrente.h"
#include "export/diario/ItensDoCodigo.h"
#include "pcasp/ConstroiPCASP.h"
#include "platform/Decimal.h"
#include "tests/export/DiarioTeste.h"
#include "tests/support/FixtureDatabases.h"
#include "tests/support/QStringPrinter.h"

using namespace vrx;
using vrx::test::AccountingDatabase;
using vrx::test::ChartDatabase;

namespace {

// Every attribute a family of the served chart reads, filled.
QVariantMap linhaCompleta(int seq, const QString& balco, const char* debito, const char* credito) {
    // Codes go in as texts so that leading zeros such as those of "020100" survive, and amounts as
    // texts carry no binary rounding. Callers vary just the entry, the account and the amounts, so
    // two lines of one entry and account agree in the other columns and must fall into one group.
    return {{"SEQ_KESTRO", seq},
            {"DATAE", QDate(2017, 3, 15)},
            {"IE", 10},
            {"UG", 1},
            {"BALCO", balco},
            {"DEBIT", debito},
            {"CREDI", credito},
            {"FONGRUPO", "100"},
            {"ISF", "P"},
            {"BANCO", "001"},
            {"AGENCIA", "1234"},
            {"DVAGENCIA", "5"},
            {"CONTA", "77"},
            {"CONTA_XML", "5678"},
            {"DVCONTA_XML", "9"},
            {"CONTA_TIPO", "1"},
            {"TIPO_MOV", "1"},
            {"FORN_TIPO", "2"},
            {"FORN_IDENT", "11222333000181"},
            {"CODRE", "11120000"},
            {"CDCATEC", "3.3.90.39"},
            {"CODLO", "020100"},
            {"UO", "020100"},
            {"CDFUNCAO", 4},
            {"CDSUBFUNCAO", 122},
            {"CDPROGRAMA", "0001"},
            {"CDPROJATIV", "2001"},
            {"NUMEROATO", "12/2017"},
            {"DECRETO_TIPOALT", "1"},
            {"NDOC", "1234567"},
            {"NDOC_TIPO", "1"},
            {"ANO_DOC", "2016"},
            {"DATA_XML", QDate(2017, 3, 15)},
            {"DTREF", QDate(2017, 3, 15)},
            {"NUMLIQ", "12"},
            {"ORDPGSEQ", "34"},
            {"VINGRUPO", "100"},
            {"VINCODIGO", "1"},
            {"ATO_DATA", QDate(2017, 3, 1)},
            {"ORGAORECEBEDOR", "020200"},
            {"ORGAOCONCESSOR", "020100"}};
}

// The engine receives both connections and a callback that points back at this object, so a Bases
// is declared before its engine and outlives it.
struct Bases {
    AccountingDatabase contabil;
    ChartDatabase pcasp;
    // Set through the callback of motor(); it gives the assertion its text when no engine is
    // returned.
    std::optional<QString> erro;

    explicit Bases(const QString& estado) {
        contabil.connection().execute("INSERT INTO CADCLI (EMPRESA, MEXER, EST, PCASP) VALUES (1, '2017', ?, 'S')",
                                      {estado});
        contabil.connection().execute(
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, CODLO_VRX) VALUES (1, 'PREFEITURA', 5001, '020100')");
        // ConstroiPCASP is handed this connection already closed, so opening it is left to the
        // code that receives it.
        pcasp.connection().close();
    }
    std::shared_ptr<IPCASP> motor(const QString& estado) {
        return ConstroiPCASP(estado, "2017", pcasp.connection(), contabil.connection(),
                             [this](const std::exception& e) { erro = QString::fromUtf8(e.what()); });
    }
};

// The filter picks entry numbers, not lines: one line dated in March is enough to select an entry.
// The two dates bind in the order of the placeholders, both ends included.
const CondicaoLinhas kMarco{"SELECT DISTINCT SEQ_KESTRO FROM CONDIA_VRX WHERE DATAE BETWEEN ? AND ?",
                            {QDate(2017, 3, 1), QDate(2017, 3, 31)}};

}  // namespace

// Each family of the served chart, read over the month: the engine's
// columns, the grouping and the family code as the database takes them.
TEST(ItensDoCodigo, EveryFamilyOfTheServedChartGroupsTheLinesOfEachEntry) {
    Bases bases("QZ");
    Connection& c = bases.contabil.connection();
    const std::shared_ptr<IPCASP> motor = bases.motor("QZ");
    ASSERT_TRUE(motor) << bases.erro.value_or("").toStdString();

    for (int familia = 1; familia <= 21; ++familia) {
        // Pads the family to eight digits after the 9, so family 7 gets account "900000007" and no
        // two families share an account.
        const QString conta = QString("9%1").arg(familia, 8, 10, QChar('0'));
        // The code is the first four characters, trimmed.
        test::insereConta(c, conta, QString("(%1) TEXTO").arg(familia));
        const int seq = 100 + familia;
        test::insereLinhaDiario(c, linhaCompleta(seq, conta, "10.00", "0"));
        test::insereLinhaDiario(c, linhaCompleta(seq, conta, "0", "4.00"));
        // Another family in the same entry is not read under this code.
        test::insereLinhaDiario(c, linhaCompleta(seq, "111110100", "0", "6.00"));
    }
    test::insereConta(c, "111110100", QVariant());

    for (int familia = 1; familia <= 21; ++familia) {
        SCOPED_TRACE(familia);
        const FamiliaContaCorrente descricao{
            .numero = familia, .legenda = "", .elemento = "", .seqErro = familia, .tipoErro = ""};
        const QString codigo = QString("(%1)").arg(familia);
        ItensDoCodigo itens(c, *motor, descricao, codigo, kMarco);
        // An absent entry yields an empty range at the place where it would stand. Entry 100
        // precedes the single row, hence (0, 0); entry 200 below follows it, hence (1, 1).
        EXPECT_EQ(itens.daEntrada(100), std::make_pair(0, 0));
        const auto [primeira, fim] = itens.daEntrada(100 + familia);
        ASSERT_EQ(fim - primeira, 1);
        const SqlResult& r = itens.linhas();
        EXPECT_EQ(r.value(primeira, "TIPONATULANCAMENTO").toString(), "1");
        EXPECT_EQ(r.value(primeira, "ESPECIFIC").toString(), codigo);
        // Credits less debits: 4.00 - 10.00 = -6.00. The negative sum is what makes the nature "1"
        // above.
        EXPECT_EQ(r.value(primeira, "VALOR").value<Decimal>(), Decimal::parse("-6.00"));
        EXPECT_EQ(r.value(primeira, "BALCO").toString(), QString("9%1").arg(familia, 8, 10, QChar('0')));
        EXPECT_EQ(itens.daEntrada(200), std::make_pair(1, 1));
    }

    // The lines without account detail are code (0), read with the
    // generic family's columns.
    const FamiliaContaCorrente generica{.numero = 21, .legenda = "", .elemento = "", .seqErro = 21, .tipoErro = ""};
    ItensDoCodigo caixa(c, *motor, generica, "(0)", kMarco);
    // Each of the 21 entries has one line on the account without detail, a credit of 6.00, so
    // there is one row per entry and its nature is "2".
    EXPECT_EQ(caixa.linhas().rowCount(), 21);
    EXPECT_EQ(caixa.linhas().value(0, "TIPONATULANCAMENTO").toString(), "2");
    EXPECT_EQ(caixa.linhas().value(0, "ISF").toString(), "P");
}

TEST(ItensDoCodigo, APlanWithoutTheFamilysColumnsStopsWithAMessageNamingIt) {
    Bases bases("SP");
    const std::shared_ptr<IPCASP> motor = bases.motor("SP");
    // The engine itself must be built for this state; the failure under test comes later, when the
    // family's columns are needed.
    ASSERT_TRUE(motor) << bases.erro.value_or("").toStdString();
    const FamiliaContaCorrente descricao{
        .numero = 1, .legenda = "1. DISPONIBILIDADE FINANCEIRA ", .elemento = "", .seqErro = 1, .tipoErro = ""};
    try {
        ItensDoCodigo itens(bases.contabil.connection(), *motor, descricao, "(1)", kMarco);
        // FAIL returns from the test instead of throwing, so the catch below cannot mistake it for
        // the expected error.
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("SP")) << e.what();
    }
}
