#pragma once

#include <QString>

namespace vrx {

class CheckList;

// Earmarking categories: Tipo 0 to 12 the condition of that category, 13
// the conditions of the categories ticked in Lista joined with OR, 14 fills
// Lista with the thirteen captions (and answers empty, whatever the
// aliases). A condition is wrapped in brackets; no category gives an empty
// text. Alias is the expense record of the caller's query (blank: no
// current-year part), AliasRP the record with the previous-year
// classification of payables carried over (blank: no carried-over part),
// which needs Alias as well: without it, or with an alias that is no
// identifier, PCASPError.
QString FiltroVinculacao(const QString& Alias, const QString& AliasRP, qint16 Tipo, CheckList* Lista);

}  // namespace vrx
