#pragma once

#include <QChar>
#include <QDate>
#include <QString>

#include "platform/Decimal.h"

// Text, number and date forms that the court's files require: zero-padded
// codes, amounts with a decimal point, dates as YYYY-MM-DD, texts in upper
// case without accents or punctuation. Every function is pure.
namespace vrx {

// Only the characters "0" to "9".
QString SoNumeros(const QString& Texto);
// Zeros in front up to Tamanho characters; a longer text is unchanged.
QString ZerosEsquerda(const QString& Texto, int Tamanho);
// Zeros in front up to Tamanho characters, then the first Tamanho of them.
QString CompletaZeros(const QString& Texto, int Tamanho);
// The first Tamanho characters, blanks appended up to Tamanho.
QString CompletaEspacos(int Tamanho, const QString& Texto);
// Caractere added in front (Lado "-") or at the end (Lado "+") until the
// text has Tamanho characters; any other Lado leaves the text as it is.
QString PreencheTexto(const QString& Texto, int Tamanho, QChar Caractere, QChar Lado);
// The last character upper-cased; empty for an empty text.
QString UltimoCaractere(const QString& Texto);
// Bank account number with its check character: the digits of all but the
// last character, then the last one upper-cased; empty when that is blank.
QString FormataNumeroConta(const QString& Conta);
// The first four digits of the branch, zero-padded to five characters.
QString FormataAgencia(const QString& Agencia);
QString RemovePontos(const QString& Texto);
QString RemoveQuebraLinha(const QString& Texto);
// Only the ASCII letters "a" to "z" upper-cased; accented letters keep
// their case.
QString MaiusculasAscii(QString Texto);
QString RemoveAcentos(const QString& Texto);
// A free text as the court takes it: no quotes, slashes, dashes or
// accents, single blanks, ASCII letters upper-cased, trimmed.
QString LimpaTexto(const QString& Texto);

// Code or number field: cleaned, without dots and blanks, zero-padded.
QString FormataCampoXml(const QString& Texto, int Tamanho);
// Integer field: the value of the text's digits (0 when there are none)
// without leading zeros, then as FormataCampoXml. Any number of digits.
QString FormataInteiroXml(const QString& Texto, int Tamanho);
// Amount field from the text FormataDecimais writes: "-1.234,56" becomes
// "1234.56" (no sign, decimal point), zero-padded to Tamanho.
QString FormataValorXml(const QString& Texto, int Tamanho);

// Fixed-point text with Casas decimals in the Brazilian number format
// (decimal comma, no thousands separator), whatever the machine's locale.
// A real is first taken to 18 significant digits; rounding is half away
// from zero.
QString FormataDecimais(int Casas, double Valor);
QString FormataDecimais(int Casas, const Decimal& Valor);
// Valor rounded to Casas decimals, halves away from zero.
double ArredondaDecimais(int Casas, double Valor);
Decimal ArredondaDecimais(int Casas, const Decimal& Valor);

// "YYYY-MM-DD"; a date that is not valid is written as day zero,
// "1899-12-30".
QString FormataDataXml(const QDate& Data);
// False for an invalid date and for day zero.
bool DataValida(const QDate& Data);
// The last day of month Mes of year Ano; months 0 and above 11 give 31
// (December of the year or of the year before). Throws ConvertError for a
// negative month.
int UltimoDiaMes(int Mes, int Ano);

}  // namespace vrx
