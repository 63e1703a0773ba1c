/*
 * Looks up expense codes in the national category table and builds the SQL condition for the
 * longest prefix of a code found there. Both queries cut the code by position with partesDe() and
 * compare the parts with the rows from linhas(), which calls the loader when no rows are held yet.
 */
#include "pcasp/TabelaCatecNacional.h"

#include <QRegularExpression>
#include <algorithm>

#include "pcasp/PCASPError.h"

namespace vrx {

namespace {

// A code cut as the national table keys it: category, group, modality,
// element, breakdown.
struct Partes {
    QString c, g, m, e, d;
};

// With the dots removed, "3.3.90.94.01" gives 3, 3, 90, 94 and 01. A shorter code leaves its last
// parts empty, and those equal only empty columns.
Partes partesDe(const QString& Catec) {
    const QString s = QString(Catec).remove('.');
    return {s.mid(0, 1), s.mid(1, 1), s.mid(2, 2), s.mid(4, 2), s.mid(6, 2)};
}

// State GO reads these category-group-modality-element codes under
// another group.
struct GrupoGO {
    const char* cgme;
    const char* grupo;
};
constexpr GrupoGO kGruposGO[] = {{"339094", "1"}, {"339001", "1"}, {"339003", "1"}, {"319034", "3"}};

QString condicao(const QString& prefixo) { return " TABCATEC.CATEC LIKE '" + prefixo + "%' "; }

}  // namespace

const QVector<TabelaCatecNacional::Linha>& TabelaCatecNacional::linhas() {
    if (!FLinhas) {
        const SqlResult r = FCarrega();
        QVector<Linha> linhas;
        for (int i = 0; i < r.rowCount(); ++i) {
            const auto v = [&](const char* coluna) { return r.value(i, coluna).toString().trimmed(); };
            linhas.append({v("C"), v("G"), v("M"), v("E"), v("D"), v("TIPO")});
        }
        // Set only once the loader has returned and the rows are copied, so a loader that throws
        // is called again next time.
        FLinhas = std::move(linhas);
    }
    return *FLinhas;
}

bool TabelaCatecNacional::ConsultaTipoCatec(const QString& Catec, bool Analitico) {
    const Partes p = partesDe(Catec);
    return std::ranges::any_of(linhas(), [&](const Linha& l) {
        const bool tipo = l.tipo == QLatin1String("A") || (!Analitico && l.tipo == QLatin1String("S"));
        return tipo && l.c == p.c && l.g == p.g && l.m == p.m && l.e == p.e && l.d == p.d;
    });
}

QString TabelaCatecNacional::ConsultaTipoCatecEstado(const QString& Catec, const QString& Estado) {
    // The parts of the code go into the condition as they were written.
    static const QRegularExpression digitos("^[0-9.]*$");
    if (!digitos.match(Catec).hasMatch())
        throw PCASPError(
            QString("A classificação da despesa \"%1\" contém caracteres que não são dígitos.").arg(Catec));
    // An empty table gives an empty text, not the condition on "-1" that an unknown code gets.
    if (linhas().isEmpty()) return {};
    Partes p = partesDe(Catec);
    if (Estado == QLatin1String("GO"))
        for (const GrupoGO& go : kGruposGO)
            if (p.c + p.g + p.m + p.e == QLatin1String(go.cgme)) p.g = go.grupo;

    const auto existe = [&](auto&& igual) { return std::ranges::any_of(linhas(), igual); };
    if (existe([&](const Linha& l) { return l.c == p.c && l.g == p.g && l.m == p.m && l.e == p.e; }))
        return condicao(p.c + p.g + p.m + p.e);
    if (existe([&](const Linha& l) { return l.c == p.c && l.g == p.g && l.m == p.m; }))
        return condicao(p.c + p.g + p.m);
    if (existe([&](const Linha& l) { return l.c == p.c && l.g == p.g; })) return condicao(p.c + p.g);
    if (existe([&](const Linha& l) { return l.c == p.c; })) return condicao(p.c);
    const bool tem99999999 = existe([](const Linha& l) {
        return l.c == QLatin1String("9") && l.g == QLatin1String("9") && l.m == QLatin1String("99") &&
               l.e == QLatin1String("99") && l.d == QLatin1String("99");
    });
    // "-1" matches no code: the caller's query finds nothing.
    return condicao(p.c == QLatin1String("7") && tem99999999 ? "99999999" : "-1");
}

}  // namespace vrx
