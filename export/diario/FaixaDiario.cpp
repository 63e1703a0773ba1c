/*
 * Turns a pile of line numbers into a few ascending, non-overlapping spans by sorting them,
 * finding the gaps and cutting at the widest ones.
 */
#include "export/diario/FaixaDiario.h"

#include <algorithm>
#include <functional>

namespace vrx {

QList<FaixaDiario> FaixasDasLinhas(std::vector<int> numeros, int maximo) {
    std::sort(numeros.begin(), numeros.end());
    numeros.erase(std::unique(numeros.begin(), numeros.end()), numeros.end());
    if (numeros.empty()) return {};
    // The gaps between numbers that do not follow one another, widest first.
    std::vector<std::pair<qint64, size_t>> lacunas;  // width, index of the number after the gap
    // Widened to 64 bits before subtracting, as the distance between two ints can overflow an int.
    for (size_t i = 1; i < numeros.size(); ++i)
        if (const qint64 largura = qint64(numeros[i]) - numeros[i - 1]; largura > 1) lacunas.emplace_back(largura, i);
    const auto cortes = std::min<std::ptrdiff_t>(std::ssize(lacunas), std::max(maximo - 1, 0));
    // With 1, 2, 3, 10, 11, 50 and a `maximo` of 2, the one cut falls at the gap of 39, giving 1
    // to 11 and 50 to 50.
    std::partial_sort(lacunas.begin(), lacunas.begin() + cortes, lacunas.end(), std::greater<>());
    std::vector<size_t> inicios{0};
    for (auto l = lacunas.begin(); l != lacunas.begin() + cortes; ++l) inicios.push_back(l->second);
    std::sort(inicios.begin(), inicios.end());
    // A closing bound, so the last span ends at the last number like the others.
    inicios.push_back(numeros.size());
    QList<FaixaDiario> faixas;
    for (size_t k = 0; k + 1 < inicios.size(); ++k) faixas.append({numeros[inicios[k]], numeros[inicios[k + 1] - 1]});
    return faixas;
}

}  // namespace vrx
