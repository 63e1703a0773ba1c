/*
 * Checks a CPF or CNPJ by its length and two check digits. One routine serves both, since each
 * subclass passes its length and two rows of weights. A text with no digits, only separators or
 * nothing, counts as valid.
 */
#include "export/EvCheckDocumento.h"

#include <QList>

namespace vrx {

namespace {

// The revenue service's rules written with ascending weights: the
// remainder of the weighted sum by 11, taken modulo 10.
constexpr int kPesosCPF1[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
constexpr int kPesosCPF2[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
constexpr int kPesosCNPJ1[] = {6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
constexpr int kPesosCNPJ2[] = {5, 6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};

constexpr QStringView kSeparadores = u" -./_";

// The row's length also selects the digit to compare. For a CPF starting 123456789 the first sum
// is 285, 285 % 11 = 10 and 10 % 10 = 0, so the tenth digit must be 0.
bool digitoConfere(const QList<int>& digitos, std::span<const int> pesos) {
    int soma = 0;
    for (std::size_t i = 0; i < pesos.size(); ++i) soma += digitos[i] * pesos[i];
    return soma % 11 % 10 == digitos[pesos.size()];
}

}  // namespace

bool TEvCheckDocumento::IsValid(const QString& S) const {
    QList<int> digitos;
    for (const QChar c : S) {
        if (c >= '0' && c <= '9')
            digitos.append(c.unicode() - '0');
        else if (!kSeparadores.contains(c))
            return false;
    }
    if (digitos.isEmpty()) return true;
    if (digitos.size() != FRegra.digitos) return false;
    // Repeated digits can satisfy the sums: eleven ones give 45 % 11 = 1 for both check digits, so
    // they are refused here.
    if (digitos.count(digitos.first()) == digitos.size()) return false;
    return digitoConfere(digitos, FRegra.pesos1) && digitoConfere(digitos, FRegra.pesos2);
}

// The argument is ignored; assigning only runs the check again on the stored text.
void TEvCheckDocumento::setValid(bool) { FValid = IsValid(FDocumento); }

void TEvCheckDocumento::setDocumento(const QString& valor) {
    if (valor == FDocumento) return;
    FDocumento = valor;
    FValid = IsValid(valor);
}

TEvCheckCPF::TEvCheckCPF() : TEvCheckDocumento({11, kPesosCPF1, kPesosCPF2}) {}

TEvCheckCNPJ::TEvCheckCNPJ() : TEvCheckDocumento({14, kPesosCNPJ1, kPesosCNPJ2}) {}

}  // namespace vrx
