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
    QStringList estados;
    bool receitaPadrao2019;
    int niveis;
};

const Niveis kNiveis[] = {
    {true, {"RS", "MT", "TO", "RO", "PR", "AL"}, false, 11},
    {true, {"BA"}, false, 10},
    {true, {"AC", "CE", "PA", "RN"}, true, 9},
    {true, {}, false, 8},
    {false, {"TO", "AL"}, false, 11},
    {false, {"RO", "RS"}, false, 10},
    {false, {"PR"}, false, 9},
    {false, {"MT", "PA", "AC"}, false, 8},
    {false, {}, false, 7},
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
