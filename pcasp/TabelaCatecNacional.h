#pragma once

#include <QString>
#include <QVector>
#include <functional>
#include <optional>

#include "platform/SqlResult.h"

namespace vrx {

// The national economic-category table of the exercise year (state "ZZ"
// of the chart database), read on first use and kept for the engine's
// life, even when it comes back empty.
class TabelaCatecNacional {
public:
    // Carrega returns the rows with the columns C, G, M, E, D and TIPO.
    explicit TabelaCatecNacional(std::function<SqlResult()> Carrega) : FCarrega(std::move(Carrega)) {}

    // Whether the code is in the table as analytic ("A"), or, when
    // Analitico is false, as synthetic ("S") or analytic.
    bool ConsultaTipoCatec(const QString& Catec, bool Analitico);
    // A condition on TABCATEC.CATEC for the longest prefix of the code
    // (category, group, modality, element) that the table knows. Estado
    // "GO" reads some groups of its own. A code with characters other than
    // digits and dots raises PCASPError.
    QString ConsultaTipoCatecEstado(const QString& Catec, const QString& Estado);

private:
    struct Linha {
        QString c, g, m, e, d, tipo;
    };
    const QVector<Linha>& linhas();

    std::function<SqlResult()> FCarrega;
    std::optional<QVector<Linha>> FLinhas;
};

}  // namespace vrx
