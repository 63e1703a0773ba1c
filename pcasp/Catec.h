#pragma once

#include <QString>

namespace vrx {

// An expense classification ("CATEC") as the accounting system writes it,
// dotted: category, group, modality, element, breakdown and, from the
// sixth part on, the sub-breakdown.
class TCatec {
public:
    explicit TCatec(const QString& Value);

    // The dotted form; the breakdown and sub-breakdown only when present.
    QString ToString() const;
    // The undotted key of the chart tables of state Uf: the parts run
    // together, closed by the sub-breakdown or else by the state's
    // complement. The exercise year does not change it. A code outside
    // the federative units raises PCASPError.
    QString ToString(const QString& Uf, const QString& Exerc) const;

    QString Categoria;
    QString Grupo;
    QString Modalidade;
    QString Elemento;
    QString Desdobro;
    QString Subdesdobro;
};

// The length of the complement that closes state Uf's expense keys.
int TamanhoComplementoCatec(const QString& Uf);

}  // namespace vrx
