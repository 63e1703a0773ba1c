#pragma once

#include <QString>
#include <QVariantList>
#include <utility>

#include "platform/SqlResult.h"

namespace vrx {

class Connection;
class IPCASP;
struct FamiliaContaCorrente;

// A condition over the journal lines with its bound values, in the order
// of its markers.
struct CondicaoLinhas {
    QString sql;
    QVariantList parametros;
};

// The grouped query of one account-detail code over the entries that
// `lancamentos` selects, with the columns the chart engine gives for the
// family, and its bound values.
CondicaoLinhas ConsultaDoCodigo(IPCASP& pcasp, const FamiliaContaCorrente& familia, const QString& codigo,
                                const CondicaoLinhas& lancamentos);

// The items of one account-detail code over all the entries of the month:
// one grouped query, with the columns the chart engine gives for the
// family, handed out entry by entry. `lancamentos` selects the entries'
// numbers (a SELECT of SEQ_KESTRO); every line of those entries counts,
// whatever its date or entity, as when each entry was read on its own.
class ItensDoCodigo {
public:
    ItensDoCodigo(Connection& conexao, IPCASP& pcasp, const FamiliaContaCorrente& familia, const QString& codigo,
                  const CondicaoLinhas& lancamentos);

    // The rows [first, second) of entry `seq`; entries are asked for in
    // ascending order.
    std::pair<int, int> daEntrada(int seq);
    const SqlResult& linhas() const { return linhas_; }

private:
    SqlResult linhas_;
    int proxima_ = 0;
};

}  // namespace vrx
