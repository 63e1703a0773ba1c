/*
 * Checks the text, number and date helpers against fixed inputs and expected results. Most tests
 * hand confere a list of pairs: the helpers run while the list is built, then the results are
 * compared one by one, so a wrong pair does not hide those after it. The amounts test repeats its
 * table under two process-wide locales.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <clocale>

#include "common/funcoes_vrx.h"
#include "platform/DataErrors.h"

using namespace vrx;

// Failures show the texts, not their bytes.
void PrintTo(const QString& texto, std::ostream* os) { *os << '"' << texto.toStdString() << '"'; }

namespace {

struct Caso {
    QString obtido;
    QString esperado;
};

void confere(const std::initializer_list<Caso>& casos) {
    int linha = 0;
    for (const Caso& c : casos) EXPECT_EQ(c.obtido, c.esperado) << "caso " << linha++;
}

}  // namespace

// The helpers differ on text longer than the width: ZerosEsquerda and PreencheTexto return it
// whole, while CompletaZeros and CompletaEspacos cut it, so "1234567" at 5 becomes "12345". In
// PreencheTexto '-' pads on the left, '+' on the right, and 'x' adds nothing.
TEST(FuncoesVrx, Padding) {
    confere({
        {ZerosEsquerda("12", 5), "00012"},
        {ZerosEsquerda("123456", 4), "123456"},
        {CompletaZeros("12", 4), "0012"},
        {CompletaZeros("1234567", 5), "12345"},
        {CompletaEspacos(5, "ABCDEFG"), "ABCDE"},
        {CompletaEspacos(5, "AB"), "AB   "},
        {PreencheTexto("7", 3, '0', '-'), "007"},
        {PreencheTexto("7", 3, '*', '+'), "7**"},
        {PreencheTexto("1234", 3, '0', '-'), "1234"},
        {PreencheTexto("7", 3, '0', 'x'), "7"},
    });
}

// The Arabic digit shows that SoNumeros keeps ASCII digits alone. LimpaTexto does not squeeze long
// gaps fully: four spaces become two. Its literal is split after \x1F because the hex escape would
// otherwise swallow the f.
TEST(FuncoesVrx, TextCleaning) {
    confere({
        {SoNumeros("a1b2-3 ٤"), "123"},
        {RemovePontos("1.234.5"), "12345"},
        {RemoveQuebraLinha("a\r\nb\nc\r"), "abc"},
        {RemoveAcentos("áâãàäåÁÂÃÀÄÅéêèëÉÊÈËíîìïÍÎÌÏóôõòöÓÔÕÒÖúûùüÚÛÙÜçÇñÑýÿÝ"),
         "aaaaaaAAAAAAeeeeEEEEiiiiIIIIoooooOOOOOuuuuUUUUcCnNyyY"},
        {RemoveAcentos("ßØ x"), "ßØ x"},
        {LimpaTexto("São João d'Água - Centro"), "SAO JOAO D AGUA CENTRO"},
        {LimpaTexto("a/b\\c\"d`e\x1F"
                    "f"),
         "A B C DEF"},
        {LimpaTexto("x    y"), "X  Y"},
        {LimpaTexto(" linha\r\n"), "LINHA"},
        {UltimoCaractere(""), ""},
        {UltimoCaractere("abc"), "C"},
        {FormataNumeroConta("12.345-x"), "12345X"},
        {FormataNumeroConta("12345 "), ""},
        {FormataNumeroConta(""), ""},
        {FormataAgencia("1234-5"), "01234"},
        {FormataAgencia("12"), "00012"},
    });
}

// The width is a minimum, so "123456" at 4 stays whole. An amount loses its sign and thousands
// dots, and its point counts towards the width: "-1.234,56" at 15 gives twelve digits, the point
// and two decimals.
TEST(FuncoesVrx, CourtFields) {
    confere({
        {FormataCampoXml("12.34-5", 8), "00012345"},
        {FormataCampoXml("a b.c", 5), "00ABC"},
        {FormataCampoXml("123456", 4), "123456"},
        {FormataInteiroXml("", 3), "000"},
        {FormataInteiroXml("ab0012", 6), "000012"},
        {FormataInteiroXml("0000", 2), "00"},
        {FormataInteiroXml("99999999999", 12), "099999999999"},
        {FormataValorXml("-1.234,56", 15), "000000001234.56"},
        {FormataValorXml("0,00", 4), "0.00"},
    });
}

// The amounts must come out the same whatever locale the machine runs in.
TEST(FuncoesVrx, AmountsDoNotDependOnTheLocale) {
    for (const char* nome : {"C", "pt_BR"}) {
        SCOPED_TRACE(nome);
        QLocale::setDefault(QLocale(nome));
        const std::string local = std::string(nome) + (nome[1] ? ".UTF-8" : "");
        // Without the locale the test would check nothing (scripts/install-deps.sh generates it).
        ASSERT_NE(std::setlocale(LC_ALL, local.c_str()), nullptr) << "locale " << local << " is not installed";
        // Halves go away from zero, 0.125 to 0,13 and -0.125 to -0,13, and a negative amount that
        // rounds to zero loses its sign.
        confere({
            {FormataValorXml(FormataDecimais(2, -1234.56), 16), "0000000001234.56"},
            {FormataDecimais(2, 1234567.891), "1234567,89"},
            {FormataDecimais(2, 0.125), "0,13"},
            {FormataDecimais(2, -0.125), "-0,13"},
            // 18 significant digits of the double 2.675 are 2.67499999999999982.
            {FormataDecimais(2, 2.675), "2,67"},
            {FormataDecimais(2, 9.9999), "10,00"},
            {FormataDecimais(0, 2.5), "3"},
            {FormataDecimais(2, -0.004), "0,00"},
            {FormataDecimais(3, 1e-7), "0,000"},
            {FormataDecimais(2, 1e20), "100000000000000000000,00"},
            {FormataDecimais(2, Decimal::parse("-1234.565")), "-1234,57"},
            {FormataDecimais(2, Decimal::parse("-0.004")), "0,00"},
            {FormataDecimais(0, Decimal::parse("7")), "7"},
        });
        EXPECT_EQ(ArredondaDecimais(2, 0.125), 0.13);
        EXPECT_EQ(ArredondaDecimais(2, -1234.565), -1234.57);
        EXPECT_EQ(ArredondaDecimais(2, Decimal::parse("0.125")), Decimal::parse("0.13"));
    }
    // Tests that run later in the same process would otherwise inherit pt_BR.
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, "C");
}

TEST(FuncoesVrx, Dates) {
    EXPECT_EQ(FormataDataXml(QDate(2017, 3, 5)), "2017-03-05");
    EXPECT_EQ(FormataDataXml(QDate()), "1899-12-30");
    EXPECT_TRUE(DataValida(QDate(2016, 2, 29)));
    EXPECT_FALSE(DataValida(QDate()));
    // This is the date a null QDate is written as, so it must count as no date too.
    EXPECT_FALSE(DataValida(QDate(1899, 12, 30)));

    // Months 0, 13 and 14 are accepted and give 31 days, while -1 throws. Of the century years,
    // 2000 is a leap year and 1900 is not.
    const struct {
        int mes, ano, dia;
    } meses[] = {{2, 2016, 29}, {2, 2017, 28}, {2, 1900, 28},  {2, 2000, 29},  {4, 2017, 30},
                 {1, 2017, 31}, {0, 2017, 31}, {12, 2017, 31}, {13, 2017, 31}, {14, 2017, 31}};
    for (const auto& m : meses) EXPECT_EQ(UltimoDiaMes(m.mes, m.ano), m.dia) << m.mes << "/" << m.ano;
    EXPECT_THROW(UltimoDiaMes(-1, 2017), ConvertError);
}
