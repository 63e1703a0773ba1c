#pragma once

#include <QString>

namespace vrx {

// SQL condition, true or false and never NULL, that a commitment of the
// DESPES alias `despes` pays personnel: category 3 with group 1 and one of
// the payroll elements, or with group 3 and elements 18, 46 or 48, judged
// on its own classification or on its previous-year code ("3.1.90.11").
// Such commitments reach the court under the payroll, not their creditor.
QString CondicaoDespesaFolha(const QString& despes);

}  // namespace vrx
