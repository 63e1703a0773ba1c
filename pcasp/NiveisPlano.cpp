#include "pcasp/NiveisPlano.h"

#include <QStringList>

namespace vrx {

namespace {

// First matching line wins; the last line of each plan has no states and
// takes every other one, the served state included. A line marked
// receitaPadrao2019 also takes, from 2019 on, any state whose revenue
// tables are the standard plan's, whose revenue codes grew a level then.
struct Niveis {
    bool plano2018;
    QStringList estados = {};
    bool receitaPadrao2019 = false;
    int niveis;
};

const Niveis kNiveis[] = {
    {.plano2018 = true, .estados = {"RS", "MT", "TO", "RO", "PR", "AL"}, .niveis = 11},
    {.plano2018 = true, .estados = {"BA"}, .niveis = 10},
    {.plano2018 = true, .estados = {"AC", "CE", "PA", "RN"}, .receitaPadrao2019 = true, .niveis = 9},
    {.plano2018 = true, .niveis = 8},
    {.plano2018 = false, .estados = {"TO", "AL"}, .niveis = 11},
    {.plano2018 = false, .estados = {"RO", "RS"}, .niveis = 10},
    {.plano2018 = false, .estados = {"PR"}, .niveis = 9},
    {.plano2018 = false, .estados = {"MT", "PA", "AC"}, .niveis = 8},
    {.plano2018 = false, .niveis = 7},
};

struct Mascara {
    int niveis;
    const char* plano2018;
    const char* anterior;
};

constexpr Mascara kMascaras[] = {
    {11, "0000\\.00\\.0\\.0\\.00\\.00\\.00\\.00;1;_", "0000\\.00\\.00\\.00\\.00\\.00\\.00\\.00;1;_"},
    {10, "0000\\.00\\.0\\.0\\.00\\.00\\.00;1;_", "0000\\.00\\.00\\.00\\.00\\.00\\.00;1;_"},
    {9, "0000\\.00\\.0\\.0\\.00\\.00;1;_", "0000\\.00\\.00\\.00\\.00\\.00;1;_"},
    {8, "0000\\.00\\.0\\.0\\.00;1;_", "0000\\.00\\.00\\.00\\.00;1;_"},
    {7, "", "0000\\.00\\.00\\.00;1;_"},
};

}  // namespace

int NiveisPlano(const QString& Estado, bool Plano2018, const QString& UfReceita, int Exercicio) {
    const bool receitaPadrao2019 = UfReceita == QLatin1String("SP") && Exercicio > 2018;
    for (const Niveis& n : kNiveis) {
        if (n.plano2018 != Plano2018) continue;
        if (n.estados.isEmpty() || n.estados.contains(Estado) || (n.receitaPadrao2019 && receitaPadrao2019))
            return n.niveis;
    }
    return 0;
}

QString MascaraConta(int Niveis, bool Plano2018) {
    for (const Mascara& m : kMascaras)
        if (m.niveis == Niveis) return QString::fromLatin1(Plano2018 ? m.plano2018 : m.anterior);
    return {};
}

}  // namespace vrx
