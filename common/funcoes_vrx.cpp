#include "common/funcoes_vrx.h"

#include <algorithm>
#include <cmath>

#include "platform/DataErrors.h"

namespace vrx {

namespace {

// Accented letters and what they fold to; every other character stays.
const struct {
    const char16_t* letras;
    QChar vira;
} kAcentos[] = {
    {u"áâãàäå", 'a'}, {u"ÁÂÃÀÄÅ", 'A'}, {u"éêèë", 'e'}, {u"ÉÊÈË", 'E'}, {u"íîìï", 'i'}, {u"ÍÎÌÏ", 'I'},
    {u"óôõòö", 'o'},  {u"ÓÔÕÒÖ", 'O'},  {u"úûùü", 'u'}, {u"ÚÛÙÜ", 'U'}, {u"ç", 'c'},    {u"Ç", 'C'},
    {u"ñ", 'n'},      {u"Ñ", 'N'},      {u"ýÿ", 'y'},   {u"Ý", 'Y'},
};

// Day zero of the accounting system's dates: a stored zero means no date.
const QDate kDiaZero(1899, 12, 30);

// Trims every control character and blank, not only Unicode white space,
// so that stray codes at the ends of typed texts go too.
QString aparaControles(const QString& texto) {
    qsizetype inicio = 0, fim = texto.size();
    while (inicio < fim && texto[inicio].unicode() <= ' ') ++inicio;
    while (fim > inicio && texto[fim - 1].unicode() <= ' ') --fim;
    return texto.mid(inicio, fim - inicio);
}

QString semCaracteres(QString texto, QStringView caracteres) {
    texto.removeIf([&](QChar c) { return caracteres.contains(c); });
    return texto;
}

// The cleaning that code and amount fields share: no dots, the free-text
// cleaning, no blanks at all.
QString limpaCampo(const QString& Texto) {
    return semCaracteres(aparaControles(LimpaTexto(RemovePontos(Texto))), u" ");
}

int casasValidas(int casas) { return std::clamp(casas, 0, Decimal::kMaxScale); }

// Rounds the unsigned decimal digits `inteiro`,`fracao` to `casas`
// decimals, half away from zero; returns all kept digits, no separator.
QString arredondaDigitos(const QString& inteiro, QString fracao, int casas) {
    fracao = fracao.leftJustified(casas + 1, '0');
    QString digitos = inteiro + fracao.left(casas);
    if (fracao[casas] >= '5') {
        qsizetype i = digitos.size() - 1;
        for (; i >= 0 && digitos[i] == '9'; --i) digitos[i] = '0';
        if (i < 0)
            digitos.prepend('1');
        else
            digitos[i] = QChar(digitos[i].unicode() + 1);
    }
    return digitos;
}

// Digits (all of them, the last `casas` being decimals) written with a
// decimal comma, leading zeros of the integer part dropped.
QString comVirgula(QString digitos, int casas, bool negativo) {
    while (digitos.size() > casas + 1 && digitos[0] == '0') digitos.remove(0, 1);
    if (digitos.size() <= casas) digitos = QString(casas + 1 - digitos.size(), '0') + digitos;
    const bool zero = digitos.count('0') == digitos.size();
    if (casas > 0) digitos.insert(digitos.size() - casas, ',');
    return negativo && !zero ? "-" + digitos : digitos;
}

}  // namespace

QString SoNumeros(const QString& Texto) {
    QString r;
    for (const QChar c : Texto)
        if (c >= '0' && c <= '9') r += c;
    return r;
}

QString ZerosEsquerda(const QString& Texto, int Tamanho) {
    return Texto.size() >= Tamanho ? Texto : QString(Tamanho - Texto.size(), '0') + Texto;
}

QString CompletaZeros(const QString& Texto, int Tamanho) {
    return ZerosEsquerda(Texto, Tamanho).left(std::max(Tamanho, 0));
}

QString CompletaEspacos(int Tamanho, const QString& Texto) {
    return Texto.left(std::max(Tamanho, 0)).leftJustified(Tamanho, ' ');
}

QString PreencheTexto(const QString& Texto, int Tamanho, QChar Caractere, QChar Lado) {
    if (Lado == '-') return Texto.rightJustified(Tamanho, Caractere);
    if (Lado == '+') return Texto.leftJustified(Tamanho, Caractere);
    return Texto;
}

QString UltimoCaractere(const QString& Texto) { return Texto.isEmpty() ? QString() : QString(Texto.back().toUpper()); }

QString FormataNumeroConta(const QString& Conta) {
    const QString ultimo = UltimoCaractere(Conta);
    if (aparaControles(ultimo).isEmpty()) return QString();
    return SoNumeros(Conta.chopped(1)) + ultimo;
}

QString FormataAgencia(const QString& Agencia) { return CompletaZeros(SoNumeros(Agencia).left(4), 5); }

QString RemovePontos(const QString& Texto) { return semCaracteres(Texto, u"."); }

QString RemoveQuebraLinha(const QString& Texto) { return semCaracteres(Texto, u"\r\n"); }

QString MaiusculasAscii(QString Texto) {
    for (QChar& c : Texto)
        if (c >= 'a' && c <= 'z') c = QChar(c.unicode() - 'a' + 'A');
    return Texto;
}

QString RemoveAcentos(const QString& Texto) {
    // Every accented letter lies above ASCII: a text without such letters,
    // most of what the export cleans, is not copied at all.
    const auto acima = std::find_if(Texto.cbegin(), Texto.cend(), [](QChar c) { return c.unicode() >= 0x80; });
    if (acima == Texto.cend()) return Texto;
    QString r = Texto;
    for (QChar& c : r) {
        if (c.unicode() < 0x80) continue;
        for (const auto& a : kAcentos)
            if (QStringView(a.letras).contains(c)) {
                c = a.vira;
                break;
            }
    }
    return r;
}

QString LimpaTexto(const QString& Texto) {
    QString r = Texto;
    for (QChar& c : r)
        if (QStringView(u"'\"\\/\r").contains(c)) c = ' ';
    r = semCaracteres(r, u"-`´\x1F");
    // One left-to-right pass: four blanks become two, as the court's files
    // have always had them.
    r.replace("  ", " ");
    return aparaControles(MaiusculasAscii(RemoveAcentos(r)));
}

QString FormataCampoXml(const QString& Texto, int Tamanho) { return ZerosEsquerda(limpaCampo(Texto), Tamanho); }

QString FormataInteiroXml(const QString& Texto, int Tamanho) {
    QString valor = SoNumeros(Texto);
    while (valor.size() > 1 && valor[0] == '0') valor.remove(0, 1);
    return FormataCampoXml(valor.isEmpty() ? "0" : valor, Tamanho);
}

QString FormataValorXml(const QString& Texto, int Tamanho) {
    const QString valor = semCaracteres(limpaCampo(Texto).replace(',', '.'), u"-");
    return ZerosEsquerda(valor, Tamanho);
}

QString FormataDecimais(int Casas, double Valor) {
    Casas = casasValidas(Casas);
    if (!std::isfinite(Valor)) throw ConvertError(QString("'%1' não é um valor numérico válido").arg(Valor));
    // "d.ddddddddddddddddde±x": the 18 significant digits and the exponent.
    const QString cientifica = QString::number(std::fabs(Valor), 'e', 17);
    const qsizetype e = cientifica.indexOf('e');
    const QString significativos = cientifica.left(e).remove('.');
    const int ponto = cientifica.mid(e + 1).toInt() + 1;  // digits before the point
    QString inteiro, fracao;
    if (ponto <= 0) {
        inteiro = "0";
        fracao = QString(-ponto, '0') + significativos;
    } else {
        inteiro = significativos.left(ponto).leftJustified(ponto, '0');
        fracao = significativos.mid(ponto);
    }
    return comVirgula(arredondaDigitos(inteiro, fracao, Casas), Casas, Valor < 0);
}

QString FormataDecimais(int Casas, const Decimal& Valor) {
    Casas = casasValidas(Casas);
    const Decimal arredondado = Valor.rescaled(Casas).abs();
    return comVirgula(arredondado.toString().remove('.'), Casas, Valor.isNegative());
}

double ArredondaDecimais(int Casas, double Valor) { return FormataDecimais(Casas, Valor).replace(',', '.').toDouble(); }

Decimal ArredondaDecimais(int Casas, const Decimal& Valor) { return Valor.rescaled(casasValidas(Casas)); }

QString FormataDataXml(const QDate& Data) { return (Data.isValid() ? Data : kDiaZero).toString("yyyy-MM-dd"); }

bool DataValida(const QDate& Data) { return Data.isValid() && Data != kDiaZero; }

int UltimoDiaMes(int Mes, int Ano) {
    if (Mes < 0) throw ConvertError(QString("Mês inválido: %1").arg(Mes));
    const QDate primeiroDoSeguinte = Mes > 11 ? QDate(Ano + 1, 1, 1) : QDate(Ano, Mes + 1, 1);
    return primeiroDoSeguinte.addDays(-1).day();
}

}  // namespace vrx
