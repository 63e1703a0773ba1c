#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace vrx {

// A reference of sending: the month of the exercise in which an item goes
// to the court, written "mm.yyyy".

// "01.<ano>" to "12.<ano>", as the reference lists offer them.
QStringList ReferenciasDoExercicio(int Ano);

// The first day of the month that Referencia names, when it is a month of
// the exercise Ano written "mm.yyyy"; an invalid date otherwise.
QDate InicioDaReferencia(const QString& Referencia, int Ano);

}  // namespace vrx
