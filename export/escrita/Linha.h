#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include "platform/Decimal.h"
#include "platform/SqlResult.h"

namespace vrx {

// One row of a query, read by column name.
class Linha {
public:
    Linha(const SqlResult& resultado, int linha) : Linha(resultado, linha, false) {}

    QVariant valor(const QString& coluna) const;
    // Numbers in plain decimal form ("." separator), dates as YYYY-MM-DD,
    // NULL as "".
    QString texto(const QString& coluna) const;
    // The text as the court's code field of `tamanho` characters.
    QString campo(const QString& coluna, int tamanho) const;
    // NULL or blanks only.
    bool vazio(const QString& coluna) const { return texto(coluna).trimmed().isEmpty(); }
    // An invalid date for NULL.
    QDate data(const QString& coluna) const;
    // 0 for NULL.
    Decimal decimal(const QString& coluna) const;

protected:
    // A row of a query whose select list varies: a column it lacks reads
    // as NULL instead of failing.
    Linha(const SqlResult& resultado, int linha, bool ausentesNulas)
        : resultado_(resultado), linha_(linha), ausentesNulas_(ausentesNulas) {}

private:
    const SqlResult& resultado_;
    int linha_;
    bool ausentesNulas_;
};

}  // namespace vrx
