/*
 * Checks the reading of a whole month's journal in one pass against the grouped query the database
 * would run for each entry. The tests seed accounts and lines through Bases, call leMarco to load
 * March, and then ask the loaded items for an entry and code; the data must be in place before
 * that load. consultaDoBanco supplies the expected rows, built from the same engine column lists.
 * Two further tests cover the pieces this depends on: splitting those lists into expressions, and
 * comparing values in the database's order.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <optional>

#include "export/ContextoExecucao.h"
#include "export/diario/DiarioDoMes.h"
#include "export/diario/FamiliaContaCorrente.h"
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
    // The complete set of attributes lets one line serve all 21 families, whichever columns the
    // engine lists for them. Tests that need groups to differ overwrite single keys of the
    // returned map, so two untouched lines of the same entry and account always belong together.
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

// Owns the databases whose connections the engine and the month's reading use, so it is the first
// object declared in each test and the last one destroyed.
struct Bases {
    AccountingDatabase contabil;
    ChartDatabase pcasp;
    std::optional<QString> erro;

    explicit Bases(const QString& estado) {
        contabil.connection().execute("INSERT INTO CADCLI (EMPRESA, MEXER, EST, PCASP) VALUES (1, '2017', ?, 'S')",
                                      {estado});
        contabil.connection().execute(
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, CODLO_VRX) VALUES (1, 'PREFEITURA', 5001, '020100')");
        // The chart connection is closed before motor() passes it on; whoever receives it has to
        // open it.
        pcasp.connection().close();
    }
    // Callers pass the state they gave the constructor, so that the engine asked for matches the
    // EST stored in CADCLI. A null result is possible, which is why the tests assert on it before
    // dereferencing.
    std::shared_ptr<IPCASP> motor(const QString& estado) {
        return ConstroiPCASP(estado, "2017", pcasp.connection(), contabil.connection(),
                             [this](const std::exception& e) { erro = QString::fromUtf8(e.what()); });
    }
};

// The entries 101 to 121, each with the code of one family and the cash
// account's code (0).
QList<CodigoDoLancamento> codigosDasFamilias() {
    // Within an entry "(0)" comes before the family's code, which is the order the month's list
    // must have: 101 (0), 101 (1), 102 (0), 102 (2) and so on.
    QList<CodigoDoLancamento> codigos;
    for (int familia = 1; familia <= 21; ++familia)
        codigos << CodigoDoLancamento{100 + familia, "(0)"}
                << CodigoDoLancamento{100 + familia, QString("(%1)").arg(familia)};
    return codigos;
}

// Flattens each pair to a text such as "101 (0)", so that a failed comparison prints the entries
// and codes in order.
QStringList resumoDosCodigos(const QList<CodigoDoLancamento>& codigos) {
    QStringList resumo;
    for (const CodigoDoLancamento& c : codigos) resumo << QString::number(c.seq) + " " + c.codigo;
    return resumo;
}

// The family's grouped query as the database runs it for one entry: the
// reference the items read in one pass are held against.
SqlResult consultaDoBanco(Connection& c, IPCASP& motor, int familia, int seq, const QString& codigo) {
    QVariant s, g;
    // The engine hands back two lists for a family: "S" goes into the SELECT and "G" into both
    // GROUP BY and ORDER BY, so the same list that forms the groups also fixes their order.
    motor.GetColunasContaCorrente(familia, "S", s);
    motor.GetColunasContaCorrente(familia, "G", g);
    // An account with a null or blank detail counts as "(0)"; otherwise the first four characters
    // are trimmed, so "(7) TEXTO" gives "(7)" and "(12) TEXTO" gives "(12)".
    const QString especific =
        "CASE WHEN COALESCE(TRIM(CONPLA_VRX.ESPECIFIC), '') = '' THEN '(0)'"
        " ELSE TRIM(SUBSTRING(CONPLA_VRX.ESPECIFIC FROM 1 FOR 4)) END";
    // Credits count as positive and null amounts as zero. Debits of 10.00 and credits of 4.00 give
    // -6.00 and nature '1'; a sum of exactly zero falls under '2'.
    const QString soma = "CAST(SUM(COALESCE(CONDIA_VRX.CREDI, 0) - COALESCE(CONDIA_VRX.DEBIT, 0)) AS NUMERIC(14,2))";
    // The filter is just the code and the entry number, with no date or entity, so every line of
    // the entry with that code is summed even if it is dated in another month. The values bind in
    // that order: code first, entry second.
    return c.query("SELECT CONDIA_VRX.SEQ_KESTRO, CASE WHEN " + soma +
                       " >= 0 THEN '2' ELSE '1' END AS TIPONATULANCAMENTO, " + especific + " AS ESPECIFIC, " + soma +
                       " AS VALOR, " + s.toString() +
                       " FROM CONDIA_VRX INNER JOIN CONPLA_VRX ON CONPLA_VRX.BALCO = CONDIA_VRX.BALCO WHERE " +
                       especific + " = ? AND CONDIA_VRX.SEQ_KESTRO = ? GROUP BY CONDIA_VRX.SEQ_KESTRO, " + especific +
                       ", " + g.toString() + " ORDER BY " + g.toString(),
                   {codigo, seq});
}

// March 2017 of entity 1, read as the journal reads it.
DiarioDoMes leMarco(Connection& c, IPCASP& motor) {
    // The month text and the two dates have to describe the same month, and the entity filter
    // holds entity 1, the one Bases inserts.
    ContextoExecucao contexto;
    contexto.cboMesKESTRO = "03";
    contexto.dtIni = QDate(2017, 3, 1);
    contexto.dtFim = QDate(2017, 3, 31);
    contexto.empresasFiltro = {1};
    return LeDiarioDoMes(c, contexto, &motor);
}

}  // namespace

TEST(ItensDoMes, TheChartEnginesListsSplitIntoTheirExpressionsAndColumnNames) {
    // Besides the split, the cases fix the normal form: outer blanks go, runs of blanks inside an
    // expression shrink to one, and names come out in capitals, so the alias "conta_tipo" reads
    // CONTA_TIPO. A plain column such as CONDIA_VRX.UG takes its name from the part after the dot.
    const struct {
        const char* lista;
        std::vector<std::pair<QString, QString>> expressoes;
    } casos[] = {
        {"CONDIA_VRX.UG,CONDIA_VRX.BALCO ", {{"CONDIA_VRX.UG", "UG"}, {"CONDIA_VRX.BALCO", "BALCO"}}},
        {"CONDIA_VRX.UG,  CAST(COALESCE(CONDIA_VRX.FONGRUPO,0) AS INTEGER) AS FONGRUPO, CONDIA_VRX.IE",
         {{"CONDIA_VRX.UG", "UG"},
          {"CAST(COALESCE(CONDIA_VRX.FONGRUPO,0) AS INTEGER)", "FONGRUPO"},
          {"CONDIA_VRX.IE", "IE"}}},
        // A comma inside a text or a call does not part expressions; a
        // computed expression without alias has no name of its own.
        {"CASE   WHEN SUBSTRING(CONDIA_VRX.BALCO FROM 1 FOR 9) = '1,1' THEN '0' ELSE CONDIA_VRX.CONTA_TIPO END AS "
         "conta_tipo, COALESCE(CONDIA_VRX.ISF, CONPLA_VRX.IDENTIFICADOR_SUP_FINAN)",
         {{"CASE WHEN SUBSTRING(CONDIA_VRX.BALCO FROM 1 FOR 9) = '1,1' THEN '0' ELSE CONDIA_VRX.CONTA_TIPO END",
           "CONTA_TIPO"},
          {"COALESCE(CONDIA_VRX.ISF, CONPLA_VRX.IDENTIFICADOR_SUP_FINAN)", ""}}},
        {"CONDIA_VRX.UG||CONDIA_VRX.BALCO", {{"CONDIA_VRX.UG||CONDIA_VRX.BALCO", ""}}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.lista);
        std::vector<std::pair<QString, QString>> lidas;
        for (const ExpressaoColuna& e : ExpressoesDaLista(caso.lista)) lidas.emplace_back(e.expressao, e.nome);
        EXPECT_EQ(lidas, caso.expressoes);
    }
}

TEST(ItensDoMes, ValuesCompareAsTheDatabaseOrdersThem) {
    // Null sorts before any text and equals another null. Texts compare character by character, so
    // "9" follows "10" while the integers 9 and 10 keep numeric order. With "A\n" against "A", the
    // second is padded to "A " and the line feed is lower than the blank, giving -1.
    const struct {
        QVariant a, b;
        int ordem;
    } casos[] = {
        {QVariant(), "A", -1},
        {QVariant(), QVariant(), 0},
        {"A", "A ", 0},
        {"A\n", "A", -1},  // the shorter text counts as padded with blanks
        {"(10)", "(2)", -1},
        {"9", "10", 1},
        {9, 10, -1},
        {QVariant::fromValue(Decimal::parse("1.5")), QVariant::fromValue(Decimal::parse("1.50")), 0},
        {QVariant::fromValue(Decimal::parse("-2.00")), QVariant::fromValue(Decimal::parse("1.00")), -1},
        {QDate(2017, 3, 2), QDate(2017, 2, 28), 1},
        // Windows-1252's bytes: its dash comes before the accented letters.
        {"PAGO \u2013 NF", "PAGO \u00e9", -1},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.a.toString().toStdString() + " / " + caso.b.toString().toStdString());
        // The result is held to exactly -1, 0 or 1, not merely to its sign, and swapping the
        // operands must negate it.
        EXPECT_EQ(ComparaValores(caso.a, caso.b), caso.ordem);
        EXPECT_EQ(ComparaValores(caso.b, caso.a), -caso.ordem);
    }
}

// Each family of the served chart, read over the month: the engine's
// columns, the grouping and the family code as the database takes them.
TEST(ItensDoMes, EveryFamilyOfTheServedChartGroupsTheLinesOfEachEntry) {
    Bases bases("QZ");
    Connection& c = bases.contabil.connection();
    const std::shared_ptr<IPCASP> motor = bases.motor("QZ");
    ASSERT_TRUE(motor) << bases.erro.value_or("").toStdString();

    for (int familia = 1; familia <= 21; ++familia) {
        // Family 12 gets account "900000012", so each family has an account of its own and the
        // code read for it cannot come from another.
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

    const DiarioDoMes mes = leMarco(c, *motor);
    // Compares the order as well as the contents: entries ascending, and both codes of each entry
    // present although they come from different accounts.
    EXPECT_EQ(resumoDosCodigos(mes.codigos), resumoDosCodigos(codigosDasFamilias()));
    // The items belong to the month object, so this reference is good only while mes is alive.
    ItensDoMes& itens = *mes.itens;
    for (int familia = 1; familia <= 21; ++familia) {
        SCOPED_TRACE(familia);
        const QString codigo = QString("(%1)").arg(familia);
        // The lines without account detail are code (0), read with the
        // generic family's columns.
        const SqlResult caixa = itens.itens(100 + familia, "(0)");
        ASSERT_EQ(caixa.rowCount(), 1);
        EXPECT_EQ(caixa.value(0, "TIPONATULANCAMENTO").toString(), "2");
        EXPECT_EQ(caixa.value(0, "ISF").toString(), "P");
        const SqlResult r = itens.itens(100 + familia, codigo);
        ASSERT_EQ(r.rowCount(), 1);
        EXPECT_EQ(r.value(0, "TIPONATULANCAMENTO").toString(), "1");
        EXPECT_EQ(r.value(0, "ESPECIFIC").toString(), codigo);
        // The two lines of 10.00 debit and 4.00 credit collapse into one group: 4.00 - 10.00 =
        // -6.00. The 6.00 credit on the other account shows up under "(0)" instead, where the
        // nature is "2".
        EXPECT_EQ(r.value(0, "VALOR").value<Decimal>(), Decimal::parse("-6.00"));
        EXPECT_EQ(r.value(0, "BALCO").toString(), QString("9%1").arg(familia, 8, 10, QChar('0')));
    }
}

// The groups and their order are the database's own: lines that differ in
// a grouped column, NULLs, numbers kept as texts, lines of the entry
// outside the month or of another entity, a line of an entry that is not
// asked for within the span of those that are.
TEST(ItensDoMes, TheGroupsAndTheirOrderAreThoseOfTheFamilysGroupedQuery) {
    Bases bases("QZ");
    Connection& c = bases.contabil.connection();
    const std::shared_ptr<IPCASP> motor = bases.motor("QZ");
    ASSERT_TRUE(motor) << bases.erro.value_or("").toStdString();
    QList<CodigoDoLancamento> codigos;
    for (int familia = 1; familia <= 21; ++familia) {
        const QString conta = QString("9%1").arg(familia, 8, 10, QChar('0'));
        test::insereConta(c, conta, QString("(%1)").arg(familia));
        // Asked entries are even, 102 to 142, which leaves an odd number after each one for a line
        // that must not leak into its neighbours.
        const int seq = 100 + 2 * familia;
        codigos << CodigoDoLancamento{seq, QString("(%1)").arg(familia)};
        // Each line changes one column and has a debit of its own, so a line put in the wrong
        // group alters a recognisable sum. Where a family does not group by the changed column,
        // the line folds into the unchanged ones. The last variation repeats the default value and
        // so acts as the plain line.
        const struct {
            const char* coluna;
            QVariant valor;
            const char* debito;
        } variacoes[] = {
            {"FONGRUPO", "9", "1.10"},
            {"FONGRUPO", "10", "2.20"},
            {"FONGRUPO", QVariant(), "3.30"},
            {"CODLO", "020200", "4.40"},
            {"CODLO", QVariant(), "5.50"},
            {"NDOC", "1234568", "6.60"},
            {"BANCO", "104", "7.70"},
            {"CDFUNCAO", 12, "8.80"},
            {"DATA_XML", QDate(2017, 2, 28), "9.90"},
            {"ISF", QVariant(), "0.01"},
            {"UG", 2, "0.02"},
            {"DATAE", QDate(2017, 4, 2), "0.03"},
            {"FORN_IDENT", "11222333000181", "100.00"},
        };
        for (const auto& v : variacoes) {
            QVariantMap linha = linhaCompleta(seq, conta, v.debito, "0");
            // An invalid QVariant overwrites the default with NULL. The line moved to 2 April
            // stays part of the entry, since the reference query sums it too.
            linha[v.coluna] = v.valor;
            test::insereLinhaDiario(c, linha);
        }
        // Larger than all the debits together, 149.56, so the group holding this credit stays
        // positive, from 850.44 to 900.00, and has nature '2'; groups without it hold debits alone
        // and get '1'.
        test::insereLinhaDiario(c, linhaCompleta(seq, conta, "0", "1000.00"));
        // The entry in between is not asked for.
        test::insereLinhaDiario(c, linhaCompleta(seq + 1, conta, "0", "50.00"));
    }

    const DiarioDoMes mes = leMarco(c, *motor);
    ItensDoMes& itens = *mes.itens;
    for (const CodigoDoLancamento& codigo : codigos) {
        SCOPED_TRACE(codigo.codigo.toStdString());
        // Strips the parentheses to recover the family number: "(12)" becomes 12.
        const int familia = codigo.codigo.mid(1, codigo.codigo.size() - 2).toInt();
        const SqlResult esperado = consultaDoBanco(c, *motor, familia, codigo.seq, codigo.codigo);
        const SqlResult lido = itens.itens(codigo.seq, codigo.codigo);
        // Stops here on a different column count, because the loop below indexes both lists by the
        // expected size.
        ASSERT_EQ(lido.columns().size(), esperado.columns().size());
        for (int i = 0; i < esperado.columns().size(); ++i)
            EXPECT_EQ(lido.columns()[i].name, esperado.columns()[i].name);
        // Row order counts in this comparison, so it covers the sorting of nulls, numbers and
        // texts as well as the sums.
        EXPECT_EQ(lido.rows(), esperado.rows());
    }
}

// Texts that differ only in trailing blanks: each entry's items carry its
// own lines' texts, while within an entry such lines make one group, as the
// database groups them. The lines of an entry that is not written, read
// before the others, leave nothing behind.
TEST(ItensDoMes, TextsKeepTheirBlanksWhileTheLinesGroupAsTheDatabaseGroupsThem) {
    Bases bases("QZ");
    Connection& c = bases.contabil.connection();
    const std::shared_ptr<IPCASP> motor = bases.motor("QZ");
    ASSERT_TRUE(motor) << bases.erro.value_or("").toStdString();
    // Works on its own copy of the line. BALCO is spared because it joins the line to its account;
    // integers and dates pass unchanged, while the amounts, being texts here, get the blank too.
    const auto comBranco = [](QVariantMap linha) {
        for (auto it = linha.begin(); it != linha.end(); ++it)
            if (it.key() != "BALCO" && it.value().typeId() == QMetaType::QString) *it = it.value().toString() + " ";
        return linha;
    };
    for (int familia = 1; familia <= 21; ++familia) {
        const QString conta = QString("9%1").arg(familia, 8, 10, QChar('0'));
        test::insereConta(c, conta, QString("(%1)").arg(familia));
        // Each family takes four entries: for family 3, 300 is the closing entry, 301 has plain
        // texts, 302 has texts ending in a blank, and 303 mixes both.
        const int seq = 100 * familia;
        // A closing entry: not of March's kinds.
        QVariantMap encerramento = linhaCompleta(seq, conta, "7.00", "0");
        encerramento["IE"] = 33;
        // Document and supplier differ from the defaults, so anything carried over from this entry
        // would be visible in the items of the next one.
        encerramento["NDOC"] = "9999999";
        encerramento["FORN_IDENT"] = "99999999000199";
        test::insereLinhaDiario(c, encerramento);
        test::insereLinhaDiario(c, linhaCompleta(seq + 1, conta, "1.00", "0"));
        test::insereLinhaDiario(c, linhaCompleta(seq + 1, conta, "0", "3.00"));
        test::insereLinhaDiario(c, comBranco(linhaCompleta(seq + 2, conta, "2.00", "0")));
        test::insereLinhaDiario(c, comBranco(linhaCompleta(seq + 2, conta, "0", "5.00")));
        test::insereLinhaDiario(c, linhaCompleta(seq + 3, conta, "4.00", "0"));
        test::insereLinhaDiario(c, comBranco(linhaCompleta(seq + 3, conta, "0.50", "0")));
    }

    const DiarioDoMes mes = leMarco(c, *motor);
    ItensDoMes& itens = *mes.itens;
    for (int familia = 1; familia <= 21; ++familia) {
        SCOPED_TRACE(familia);
        const QString codigo = QString("(%1)").arg(familia);
        for (const int seq : {100 * familia + 1, 100 * familia + 2}) {
            const SqlResult lido = itens.itens(seq, codigo);
            ASSERT_EQ(lido.rowCount(), 1);
            // Entries 1 and 2 of each family have uniform texts, so whole rows can be compared.
            // Their sums are 3.00 - 1.00 = 2.00 and 5.00 - 2.00 = 3.00.
            EXPECT_EQ(lido.rows(), consultaDoBanco(c, *motor, familia, seq, codigo).rows());
        }
        const int seq = 100 * familia + 3;
        const SqlResult lido = itens.itens(seq, codigo);
        const SqlResult esperado = consultaDoBanco(c, *motor, familia, seq, codigo);
        ASSERT_EQ(lido.rowCount(), esperado.rowCount());
        // Only the amounts are compared for the mixed entry: its lines differ in trailing blanks,
        // and either spelling may stand for the group. Taken as one group they sum to -4.50.
        for (int i = 0; i < lido.rowCount(); ++i)
            EXPECT_EQ(lido.value(i, "VALOR").value<Decimal>(), esperado.value(i, "VALOR").value<Decimal>());
    }
}

TEST(ItensDoMes, APlanWithoutTheFamilysColumnsStopsWithAMessageNamingIt) {
    Bases bases("SP");
    const std::shared_ptr<IPCASP> motor = bases.motor("SP");
    ASSERT_TRUE(motor) << bases.erro.value_or("").toStdString();
    Connection& c = bases.contabil.connection();
    test::insereConta(c, "900000001", "(1)");
    test::insereLinhaDiario(c, linhaCompleta(1, "900000001", "1.00", "0"));
    try {
        // The temporary month lives until the end of this full expression, so the chained call is
        // valid. The try covers both steps, the load and the request for the items.
        leMarco(c, *motor).itens->itens(1, "(1)");
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("SP")) << e.what();
        // The test passes no family description, so the legend in the message has to come from the
        // code that reads the month.
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("DISPONIBILIDADE FINANCEIRA")) << e.what();
    }
}
