/*
 * Checks how expense codes (TCatec) and revenue codes (TCodre) are split, printed and turned into
 * undotted keys. The key depends on the state, and for TCodre also on the year. A complement of
 * zeros fills the expense key, while the revenue key is cut to a length. Years that are no number
 * and unknown states must raise errors.
 */
#include <gtest/gtest.h>

#include "pcasp/Catec.h"
#include "pcasp/Codre.h"
#include "pcasp/PCASPError.h"
#include "platform/DataErrors.h"
#include "tests/support/QStringPrinter.h"

using namespace vrx;

TEST(TCatec, SplitsPrintsAndKeysPerState) {
    const struct {
        const char* codigo;
        const char* uf;
        const char* pontuado;
        const char* chave;
    } casos[] = {
        {"3.3.90.39", "QZ", "3.3.90.39", "33903900"},
        {"3.3.90.39.00", "QZ", "3.3.90.39.00", "3390390000"},
        {"3.3.90.39.00", "RS", "3.3.90.39.00", "33903900000000"},
        {"3.3.90.39.00", "TO", "3.3.90.39.00", "3390390000000000"},
        {"3.3.90.39.00", "GO", "3.3.90.39.00", "3390390000"},
        {"3.3.90.39.00.01.02", "QZ", "3.3.90.39.00.0102", "339039000102"},
        {"3.3.90.39.00.01", "rs", "3.3.90.39.00.01", "3390390001"},
        // Blanks part a code as dots do; quotes keep them.
        {"3 3.90 39", "QZ", "3.3.90.39", "33903900"},
        {"3.\"3 \".90.39", "QZ", "3.3 .90.39", "33 903900"},
        {"", "QZ", "...", "00"},
    };
    for (const auto& c : casos) {
        const TCatec catec(c.codigo);
        EXPECT_EQ(catec.ToString(), c.pontuado) << c.codigo;
        EXPECT_EQ(catec.ToString(c.uf, "2017"), c.chave) << c.codigo << ' ' << c.uf;
    }
    const TCatec partes("3.1.90.11.01.05");
    EXPECT_EQ(partes.Categoria, "3");
    EXPECT_EQ(partes.Grupo, "1");
    EXPECT_EQ(partes.Modalidade, "90");
    EXPECT_EQ(partes.Elemento, "11");
    EXPECT_EQ(partes.Desdobro, "01");
    EXPECT_EQ(partes.Subdesdobro, "05");
}

TEST(TCodre, CutsTheUndottedCodeToTheStatesLengthOfTheYear) {
    const struct {
        const char* uf;
        const char* exercicio;
        const char* chave;
    } casos[] = {
        {"AC", "2017", "11125001"},
        {"AC", "2018", "1112500100"},
        {"AC", "2019", "1112500100"},
        {"SP", "2018", "11125001"},
        {"SP", "2019", "1112500100"},
        {"QZ", "2025", "11125001"},
        {"AL", "2017", "1112500100000000"},
        {"AL", "2018", "11125001000000"},
        // Any unit without its own lengths reads as the served state.
        {"GO", "2019", "11125001"},
        {"pa", "2016", "1112500100"},
    };
    // Without dots this has 18 digits, more than the longest case asks for, so each key shows the
    // cut: AL keeps 16 in 2017 and 14 in 2018.
    const TCodre codre("1.1.1.2.50.0.1.00.00.00.00.00");
    for (const auto& c : casos) EXPECT_EQ(codre.ToString(c.uf, c.exercicio), c.chave) << c.uf << ' ' << c.exercicio;
    // A shorter code comes back whole.
    EXPECT_EQ(TCodre("1.1.1.2").ToString("TO", "2017"), "1112");
    // The constructor keeps the text as given, outer blanks included.
    EXPECT_EQ(TCodre(" 1.1 ").Codre, " 1.1 ");
}

TEST(TCodre, RefusesAYearThatIsNoNumberAndAStateThatIsNoUnit) {
    // The year holds a capital letter O in place of the zero.
    EXPECT_THROW(TCodre("1.1.1.2").ToString("QZ", "2O17"), ConvertError);
    EXPECT_THROW(TCodre("1.1.1.2").ToString("XX", "2017"), PCASPError);
    EXPECT_THROW(TCatec("3.3.90.39").ToString("XX", "2017"), PCASPError);
    EXPECT_THROW(TamanhoComplementoCatec(""), PCASPError);
}

TEST(TamanhoComplementoCatec, IsTheLengthOfTheStatesComplement) {
    const std::pair<const char*, int> casos[] = {{"QZ", 2}, {"MT", 4}, {"RO", 6}, {"AL", 8}, {"MG", 2}, {"sp", 2}};
    // The same lengths show in the keys above: 2 for QZ and 8 for AL. Letter case makes no
    // difference.
    for (const auto& [uf, tamanho] : casos) EXPECT_EQ(TamanhoComplementoCatec(uf), tamanho) << uf;
}
