/*
 * Checks the SQL column lists that ColunasContaCorrente gives for a plan state, a year, a family
 * number and a part. Part "S" is a select list, "G" a grouping list and "A" a list of column
 * names. The result goes into a QVariant passed by the caller, which must stay as it was when the
 * family or part is unknown. The last test parses the texts and checks that each grouping list
 * fits its select list.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include "pcasp/ColunasContaCorrente.h"
#include "platform/DataErrors.h"

using namespace vrx;

namespace {

// Turns the in-out argument into a return value. Passing antes lets a test tell "left alone" from
// "set to something empty".
QVariant colunas(const QString& ufPlano, const QString& exercicio, int tipo, const QString& parte,
                 const QVariant& antes = {}) {
    QVariant valor = antes;
    ColunasContaCorrente({ufPlano, exercicio, {}}, tipo, parte, valor);
    return valor;
}

struct Texto {
    const char* uf;
    const char* exercicio;
    int tipo;
    const char* parte;
    const char* esperado;
};

}  // namespace

// The comparison is exact, so double blanks, missing blanks after commas and blanks at the end
// count as part of the result. Several cases differ only by year: family 11 gains NUMLIQ in 2016.
// The lower-case "qz" does not match the QZ chart and gets the common answer, for which the year
// "abc" is not read.
TEST(ColunasContaCorrente, SelectAndGroupingTextsAreTheCourtsToTheBlank) {
    const Texto casos[] = {
        {"QZ", "2017", 1, "S",
         "CONDIA_VRX.UG, CONDIA_VRX.BALCO,  CAST(COALESCE(CONDIA_VRX.FONGRUPO,0) AS INTEGER) AS FONGRUPO, "
         "COALESCE(CONDIA_VRX.ISF, CONPLA_VRX.IDENTIFICADOR_SUP_FINAN) AS ISF, CONDIA_VRX.IE "},
        {"QZ", "2017", 1, "G",
         "CONDIA_VRX.UG, CONDIA_VRX.BALCO,  CAST(COALESCE(CONDIA_VRX.FONGRUPO,0) AS INTEGER), "
         "COALESCE(CONDIA_VRX.ISF, CONPLA_VRX.IDENTIFICADOR_SUP_FINAN), CONDIA_VRX.IE"},
        {"QZ", "2015", 11, "S",
         "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CODLO, CONDIA_VRX.UO, CONDIA_VRX.DATA_XML, CONDIA_VRX.NDOC "},
        {"QZ", "2016", 11, "S",
         "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CODLO, CONDIA_VRX.UO, CONDIA_VRX.DATA_XML, CONDIA_VRX.NDOC, "
         "CONDIA_VRX.NUMLIQ "},
        {"QZ", "2015", 16, "G",
         "CONDIA_VRX.UG, CONDIA_VRX.BALCO, CONDIA_VRX.CODLO, CONDIA_VRX.UO, CONDIA_VRX.NDOC, CONDIA_VRX.ANO_DOC, "
         "CONDIA_VRX.DATA_XML, CONDIA_VRX.BANCO, CONDIA_VRX.AGENCIA, CONDIA_VRX.DVAGENCIA, CONDIA_VRX.CONTA_XML, "
         "CONDIA_VRX.DVCONTA_XML, CONDIA_VRX.CONTA_TIPO, CONDIA_VRX.ORDPGSEQ  "},
        {"QZ", "2017", 16, "S",
         "CONDIA_VRX.UG,CONDIA_VRX.BALCO,CONDIA_VRX.CODLO, CONDIA_VRX.UO, CONDIA_VRX.NDOC, CONDIA_VRX.ANO_DOC, "
         "CONDIA_VRX.DATA_XML, CONDIA_VRX.BANCO, CONDIA_VRX.AGENCIA, CONDIA_VRX.DVAGENCIA, CONDIA_VRX.NUMLIQ, "
         "CONDIA_VRX.FONGRUPO, CONDIA_VRX.ATO_DATA,CONDIA_VRX.CONTA_XML, CONDIA_VRX.DVCONTA_XML, "
         "CONDIA_VRX.CONTA_TIPO, CONDIA_VRX.ORDPGSEQ, CONDIA_VRX.NDOC_TIPO, CONDIA_VRX.FORN_IDENT, CONDIA_VRX.CONTA  "},
        {"QZ", "2017", 20, "S",
         "CONDIA_VRX.UG, CONDIA_VRX.BALCO, COALESCE(CONDIA_VRX.ISF, CONPLA_VRX.IDENTIFICADOR_SUP_FINAN) AS ISF, "
         "CONDIA_VRX.NDOC, CONDIA_VRX.ANO_DOC, CONDIA_VRX.CODLO, CONDIA_VRX.ANO_DOC, CONDIA_VRX.DATA_XML, "
         "CONDIA_VRX.NUMLIQ, CONDIA_VRX.IE"},
        {"QZ", "2017", 0, "S", "CONDIA_VRX.UG,CONDIA_VRX.BALCO "},
        // A plan state without a chart of its own answers every family
        // alike, with one key expression for grouping.
        {"", "2017", 0, "G",
         "CONDIA_VRX.UG||CONDIA_VRX.BALCO||COALESCE(CONDIA_VRX.ISF, CONPLA_VRX.IDENTIFICADOR_SUP_FINAN)"},
        {"XX", "2017", 1000, "G",
         "CONDIA_VRX.UG||CONDIA_VRX.BALCO||COALESCE(CONDIA_VRX.ISF, CONPLA_VRX.IDENTIFICADOR_SUP_FINAN)"},
        {"qz", "abc", -1, "S",
         "CONDIA_VRX.UG,CONDIA_VRX.BALCO, COALESCE(CONDIA_VRX.ISF, CONPLA_VRX.IDENTIFICADOR_SUP_FINAN) AS ISF "},
    };
    for (const Texto& c : casos) {
        const QVariant valor = colunas(c.uf, c.exercicio, c.tipo, c.parte);
        // toString() also converts other types, so the type is checked apart from the text.
        EXPECT_EQ(valor.typeId(), QMetaType::QString) << c.uf << ' ' << c.tipo << c.parte;
        EXPECT_EQ(valor.toString(), QString(c.esperado)) << c.uf << ' ' << c.exercicio << ' ' << c.tipo << c.parte;
    }
}

TEST(ColunasContaCorrente, ColumnNamesComeAsAListInTheirOrder) {
    EXPECT_EQ(colunas("QZ", "2017", 0, "A").toStringList(), QStringList({"UG", "BALCO"}));
    EXPECT_EQ(colunas("QZ", "2015", 16, "A").toStringList(),
              QStringList({"UG", "BALCO", "CODLO", "UO", "NDOC", "ANO_DOC", "DATA_XML", "BANCO", "AGENCIA", "DVAGENCIA",
                           "CONTA_XML", "DVCONTA_XML", "CONTA_TIPO", "ORDPGSEQ"}));
    const QStringList desde2016 = colunas("QZ", "2016", 16, "A").toStringList();
    // Four more names than the 14 of 2015. NDOC_TIPO is not added at the end but at index 5, so a
    // caller that reads by position must mind the year.
    EXPECT_EQ(desde2016.size(), 18);
    EXPECT_EQ(desde2016.value(5), "NDOC_TIPO");
    // SC has no chart of its own here, so family 7 gets the three common columns.
    EXPECT_EQ(colunas("SC", "2017", 7, "A").toStringList(), QStringList({"UG", "BALCO", "ISF"}));
}

// Parts are matched whole and by case: "s", "VRXS" and an empty part are unknown. Family 0 of QZ
// has "S" and "A" but no "G", and 22 lies past its last family.
TEST(ColunasContaCorrente, UnknownFamilyOrPartLeavesTheValueAsItWas) {
    const struct {
        const char* uf;
        int tipo;
        const char* parte;
    } casos[] = {
        {"QZ", 0, "G"},    {"QZ", 22, "S"}, {"QZ", -1, "S"}, {"QZ", 1, "s"},
        {"QZ", 1, "VRXS"}, {"QZ", 5, ""},   {"", 3, "VRXG"},
    };
    const QVariant antes = QString("valor anterior");
    for (const auto& c : casos)
        EXPECT_EQ(colunas(c.uf, "2017", c.tipo, c.parte, antes), antes) << c.uf << ' ' << c.tipo << c.parte;
}

TEST(ColunasContaCorrente, YearIsReadOnlyWhereTheFragmentDependsOnIt) {
    // "2O16" holds a capital letter O, so any attempt to read it as a number throws. A call that
    // returns normally shows that the year was not converted.
    EXPECT_THROW(colunas("QZ", "2O16", 11, "S"), ConvertError);
    EXPECT_THROW(colunas("QZ", "", 15, "G"), ConvertError);
    // For family 11 the select text depends on the year but the names do not: eight come back
    // whatever the year.
    EXPECT_EQ(colunas("QZ", "2O16", 11, "A").toStringList().size(), 8);
    EXPECT_FALSE(colunas("QZ", "2O16", 12, "G").toString().isEmpty());
    // The standard plan reads the year for families 2 and 8 before the
    // part; the charts whose table the year picks read it on every call.
    EXPECT_THROW(colunas("SP", "2O17", 2, "G"), ConvertError);
    // The part "X" is unknown, yet the error comes first because the year is read before the part
    // is looked at.
    EXPECT_THROW(colunas("SP", "2O17", 8, "X"), ConvertError);
    EXPECT_THROW(colunas("RO", "2O17", 50, "S"), ConvertError);
    EXPECT_THROW(colunas("BA", "", 1, "G"), ConvertError);
    // Here the year must not be read and there is no fragment to give either, so the old value has
    // to come back without an error.
    const QVariant antes = QString("valor anterior");
    EXPECT_EQ(colunas("SP", "2O17", 3, "G", antes), antes);
    // That chart tells its years apart as text.
    EXPECT_EQ(colunas("MT", "2O17", 70, "S", antes), antes);
}

// The export pastes "S" after its own columns and "G" after GROUP BY: the
// database refuses the query unless "G" holds every expression of "S",
// in any case without aliases and without aggregates.
namespace {

// Splits a column list at the commas outside parentheses, so "COALESCE(X,0), Y" gives two entries
// and not three. simplified() then evens out the blanks, which differ between the lists. The last
// entry is added after the loop, so a trailing comma or an empty list gives an empty entry.
QStringList expressoes(const QString& lista) {
    QStringList partes;
    QString atual;
    int nivel = 0;
    for (const QChar c : lista) {
        if (c == '(') ++nivel;
        if (c == ')') --nivel;
        if (c == ',' && nivel == 0) {
            partes << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    partes << atual;
    for (QString& p : partes) p = p.simplified();
    return partes;
}

// The greedy match cuts at the last AS: "CAST(X AS INTEGER) AS Y" becomes "CAST(X AS INTEGER)". An
// expression that ends in a parenthesis has no alias and comes back whole, so the AS inside a CAST
// is left alone.
QString semAlias(const QString& expressao) {
    static const QRegularExpression alias(R"(^(.*\S)\s+AS\s+\w+$)");
    const QRegularExpressionMatch m = alias.match(expressao);
    return m.hasMatch() && !expressao.endsWith(')') ? m.captured(1) : expressao;
}

}  // namespace

TEST(ColunasContaCorrente, EveryGroupingListMatchesItsSelectList) {
    static const QRegularExpression agregado(R"(\b(SUM|COUNT|MIN|MAX|AVG|LIST)\s*\()",
                                             QRegularExpression::CaseInsensitiveOption);
    // The two years stand on either side of the change in the lists. Family 0 is left out because
    // it has no grouping text.
    for (const char* exercicio : {"2015", "2016"}) {
        for (int familia = 1; familia <= 21; ++familia) {
            const QString s = colunas("QZ", exercicio, familia, "S").toString();
            const QString g = colunas("QZ", exercicio, familia, "G").toString();
            SCOPED_TRACE(QString("exercício %1, família %2").arg(exercicio).arg(familia).toStdString());
            ASSERT_FALSE(s.trimmed().isEmpty());
            ASSERT_FALSE(g.trimmed().isEmpty());
            // A comma at either end would break the query once the text is pasted among other
            // columns.
            EXPECT_FALSE(s.trimmed().startsWith(',') || s.trimmed().endsWith(','));
            EXPECT_FALSE(agregado.match(s + g).hasMatch());
            QStringList esperadas;
            for (const QString& e : expressoes(s)) esperadas << semAlias(e);
            // Compares the order too, which is stricter than GROUP BY needs but shows at once
            // which expression was changed in one list only.
            EXPECT_EQ(expressoes(g), esperadas);
        }
    }
}
