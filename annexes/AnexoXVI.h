// TAnexoXVI prints the goals and priorities, the list's last row, unnumbered; the list's "ANEXO XVI" is another.
#pragma once

#include "annexes/ImpressaoAnexo.h"
#include "platform/ClientDataSet.h"
#include "platform/report/ClientDataSetSource.h"

namespace vrx {

// The goals and priorities of the budget guidelines: the multi-year
// plan's actions with the year's goal, by entity and programme, for every
// entity. It is only previewed: no PDF, no publication.
class TAnexoXVI {
public:
    explicit TAnexoXVI(ContextoAnexos& contexto);

    void abre();
    void Imprimir();
    Report& relatorio() { return relatorio_; }
    ClientDataSet cdsMetas{"cdsMetas"};

private:
    ReportDefinition layout();

    ContextoAnexos& contexto_;
    ClientDataSetSource fonte_{cdsMetas};
    Report relatorio_;
};

// Row 18 of the annex list.
void ExecutaAnexoXVI(ContextoAnexos& contexto, const IdentidadePortal& portal);

}  // namespace vrx
