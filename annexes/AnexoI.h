#pragma once

#include <QString>

#include "annexes/ImpressaoAnexo.h"
#include "platform/ClientDataSet.h"
#include "platform/report/ClientDataSetSource.h"

namespace vrx {

// Annex I: the bank reconciliation of each bank account at the end of the
// month, one account per page, from the accounting database's procedure
// CONCILIACAO. Groups 1 and 6 carry the account's opening and closing
// balances; 2 to 4 are the reconciling items.
class TAnexoI {
public:
    TAnexoI(ContextoAnexos& contexto, const IdentidadePortal& portal);

    // The accounts of the chosen link and entity, or only Conta when given.
    void abre(const QString& Conta);
    // abre, then the annexes' print; answers the PDF's path.
    QString Imprime(const QString& Conta);

    Report& relatorio() { return relatorio_; }
    ClientDataSet cdsDados{"cdsDados"};

private:
    ReportDefinition layout();

    ContextoAnexos& contexto_;
    ClientDataSetSource ppDBDados_{cdsDados};
    ImpressaoAnexo impressao_;
    Report relatorio_;
};

extern const DescricaoAnexo kAnexoI;

}  // namespace vrx
