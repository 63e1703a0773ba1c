// TFAnexoVI prints the list's "ANEXO V"; its name keeps the court's number, annex 06.
#pragma once

#include "annexes/ImpressaoAnexo.h"
#include "platform/ClientDataSet.h"
#include "platform/report/ClientDataSetSource.h"

namespace vrx {

// The list's "ANEXO V" (the court's annex 06): per budget unit, each
// expense classification line with its appropriation, supplements, and
// what was committed, annulled, liquidated and paid in the month and up to
// the month. The link and the entity choose the lines; the amounts of a
// line are those of every sheet of its classification.
class TFAnexoVI {
public:
    TFAnexoVI(ContextoAnexos& contexto, const IdentidadePortal& portal);

    void abre();
    // abre, then the annexes' print; answers the PDF's path.
    QString Imprime();

    Report& relatorio() { return relatorio_; }
    ClientDataSet qrContas{"qrContas"};

private:
    ReportDefinition layout();

    ContextoAnexos& contexto_;
    ClientDataSetSource ppContas_{qrContas};
    ImpressaoAnexo impressao_;
    Report relatorio_;
};

extern const DescricaoAnexo kAnexoVI;

// Row 4 of the annex list.
void ExecutaAnexoVI(ContextoAnexos& contexto, const IdentidadePortal& portal);

}  // namespace vrx
