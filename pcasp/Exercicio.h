#pragma once

#include <QString>

namespace vrx {

// The exercise year as a number, for the engine's rules that compare it
// with a year; a text that is no whole number raises ConvertError.
int ExercicioComoInteiro(const QString& Exercicio);

}  // namespace vrx
