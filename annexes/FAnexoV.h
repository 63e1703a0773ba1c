// TFAnexoV prints the list's "ANEXO IV"; its name keeps the court's number, annex 05.
#pragma once

#include "annexes/ImpressaoAnexo.h"
#include "platform/ClientDataSet.h"
#include "platform/report/ClientDataSetSource.h"

namespace vrx {

// The list's "ANEXO IV" (the court's annex 05): the budget revenue of the
// month and up to the month against its forecast, one line per level of
// the revenue classification, from the accounting database's procedure
// RECEITA_NIVEL. Each level's lines add up to the totals.
class TFAnexoV {
public:
    TFAnexoV(ContextoAnexos& contexto, const IdentidadePortal& portal);

    // Opens the lines and the totals of the list's period, link and entity.
    void abre();
    // abre, then the annexes' print; answers the PDF's path.
    QString Imprimir();

    Report& relatorio() { return relatorio_; }
    ClientDataSet cdsContas{"cdsContas"};
    ClientDataSet sqlTotais{"sqlTotais"};

private:
    ReportDefinition layout();

    ContextoAnexos& contexto_;
    ClientDataSetSource ppContas_{cdsContas};
    ImpressaoAnexo impressao_;
    Report relatorio_;
};

extern const DescricaoAnexo kAnexoV;

// Row 3 of the annex list.
void ExecutaAnexoV(ContextoAnexos& contexto, const IdentidadePortal& portal);

}  // namespace vrx
