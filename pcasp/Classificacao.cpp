/*
 * Reads dotted expense codes and writes expense and revenue codes as the undotted keys a state's
 * chart tables use. The TCatec constructor splits a code into its fields through partesDoCodigo,
 * and the ToString overloads join them again, dotted for reading or closed for one state. Key
 * lengths and complements come from the state's row, found by tabelaDe, which raises PCASPError
 * for a code outside the federative units.
 */
#include "pcasp/Classificacao.h"

#include <QStringList>

#include "pcasp/Exercicio.h"
#include "pcasp/PCASPError.h"
#include "pcasp/PCASPUF.h"

namespace vrx {

namespace {

// How each state keys its chart tables: the length of a revenue code
// before 2018, in 2018 and from 2019 on, and the complement that closes an
// expense code without a sub-breakdown.
struct TabelaUF {
    const char* uf;
    int receitaAntes2018;
    int receita2018;
    int receitaDesde2019;
    const char* complementoCatec;
};

// QZ must stay first, since kTabelaComum binds to entry 0; the order of the other rows does not
// matter.
constexpr TabelaUF kTabelasUF[] = {
    {"QZ", 8, 8, 8, "00"},          {"SP", 8, 8, 10, "00"},       {"AC", 8, 10, 10, "00"},
    {"AL", 16, 14, 14, "00000000"}, {"BA", 8, 12, 12, "00"},      {"CE", 8, 10, 10, "00"},
    {"MT", 10, 14, 14, "0000"},     {"PA", 10, 10, 10, "0000"},   {"PR", 12, 14, 14, "0000"},
    {"RN", 8, 10, 10, "00"},        {"RO", 14, 14, 14, "000000"}, {"RS", 14, 14, 14, "000000"},
    {"TO", 16, 16, 16, "00000000"},
};

// Every other federative unit keys its tables as the served state does.
constexpr const TabelaUF& kTabelaComum = kTabelasUF[0];

const TabelaUF& tabelaDe(const QString& Uf) {
    if (IndiceUF(Uf) < 0)
        throw PCASPError(
            QString("O estado \"%1\" não é reconhecido pelo plano de contas (PCASP): use a sigla de uma unidade da "
                    "federação.")
                .arg(Uf));
    for (const TabelaUF& t : kTabelasUF)
        if (Uf.compare(QLatin1String(t.uf), Qt::CaseInsensitive) == 0) return t;
    // A unit that IndiceUF accepts but the table does not list gets the QZ row.
    return kTabelaComum;
}

// The accounting system's delimited reading of a dotted code: blanks
// separate parts as the dot does, and a part in double quotes keeps its
// blanks.
QStringList partesDoCodigo(const QString& codigo) {
    QStringList partes;
    const auto branco = [](QChar c) { return c.unicode() <= ' '; };
    qsizetype i = 0;
    const qsizetype n = codigo.size();
    while (i < n && branco(codigo[i])) ++i;
    while (i < n) {
        QString parte;
        if (codigo[i] == '"') {
            for (++i; i < n; ++i) {
                if (codigo[i] != '"') {
                    parte += codigo[i];
                } else if (i + 1 < n && codigo[i + 1] == '"') {
                    parte += codigo[++i];
                } else {
                    ++i;
                    break;
                }
            }
        } else {
            while (i < n && !branco(codigo[i]) && codigo[i] != '.') parte += codigo[i++];
        }
        partes << parte;
        while (i < n && branco(codigo[i])) ++i;
        if (i < n && codigo[i] == '.') {
            // A dot that ends the code still opens one more part: "3.1." gives 3, 1 and an empty
            // part.
            if (i + 1 == n) partes << QString();
            for (++i; i < n && branco(codigo[i]); ++i) {}
        }
    }
    return partes;
}

}  // namespace

TCatec::TCatec(const QString& Value) {
    const QStringList partes = partesDoCodigo(Value);
    QString* const campos[] = {&Categoria, &Grupo, &Modalidade, &Elemento, &Desdobro};
    // Parts past the fifth run together without dots, so 3.3.90.30.01.02.03 leaves Subdesdobro as
    // 0203; missing parts leave their fields empty.
    for (qsizetype i = 0; i < partes.size(); ++i) {
        if (i < 5)
            *campos[i] = partes[i];
        else
            Subdesdobro += partes[i];
    }
}

QString TCatec::ToString() const {
    QString texto = Categoria + '.' + Grupo + '.' + Modalidade + '.' + Elemento;
    if (!Desdobro.isEmpty()) texto += '.' + Desdobro;
    if (!Subdesdobro.isEmpty()) texto += '.' + Subdesdobro;
    return texto;
}

QString TCatec::ToString(const QString& Uf, const QString&) const {
    // The state is looked up only when Subdesdobro is empty, so an unknown Uf raises only then.
    // For SP, 3.3.90.30.01 gives 3390300100; for AL, with its eight zeros, 3390300100000000.
    const QString fim = Subdesdobro.isEmpty() ? QString::fromLatin1(tabelaDe(Uf).complementoCatec) : Subdesdobro;
    return Categoria + Grupo + Modalidade + Elemento + Desdobro + fim;
}

QString TCodre::ToString(const QString& Uf, const QString& Exerc) const {
    const TabelaUF& tabela = tabelaDe(Uf);
    const int ano = ExercicioComoInteiro(Exerc);
    const int tamanho = ano >= 2019   ? tabela.receitaDesde2019
                        : ano == 2018 ? tabela.receita2018
                                      : tabela.receitaAntes2018;
    // Works on a copy, since remove changes the string it is called on. A code shorter than the
    // length is returned whole, without padding.
    return QString(Codre).remove('.').left(tamanho);
}

int TamanhoComplementoCatec(const QString& Uf) { return static_cast<int>(qstrlen(tabelaDe(Uf).complementoCatec)); }

}  // namespace vrx
