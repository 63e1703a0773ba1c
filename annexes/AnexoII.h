#pragma once

#include <QString>

#include "annexes/ImpressaoAnexo.h"
#include "platform/ClientDataSet.h"
#include "platform/report/ClientDataSetSource.h"

namespace vrx {

// How annex II picks its requisitions: by the unit or sector typed in its
// dialog, or by the entity of the units (the annex list's entity).
enum class FiltroAlmoxarifado { UnidadeSetor = 0, Entidade = 1 };

// Annex II: the warehouse's stock flow in a month, one line per product
// and cost centre, with the stock before and after each line.
class TAnexoII {
public:
    TAnexoII(ContextoAnexos& contexto, const IdentidadePortal& portal);

    // Builds the statement of month Mes ("03 - Março") into qrFluxo.
    void abre(const QString& Mes, FiltroAlmoxarifado Opcao, const QString& CodDestino);
    // abre, then the annexes' print under the unit label; the datasets are
    // closed afterwards. Answers the PDF's path.
    QString Imprime(const QString& Mes, const QString& Destino, FiltroAlmoxarifado Opcao, const QString& CodDestino);

    Report& relatorio() { return relatorio_; }
    ClientDataSet qrEnt_Ant{"qrEnt_Ant"};
    ClientDataSet qrSai_Ant{"qrSai_Ant"};
    ClientDataSet qrMovto{"qrMovto"};
    ClientDataSet qrFluxo{"qrFluxo"};

private:
    ReportDefinition layout();
    void abreConsultas(const QDate& inicio, const QDate& fim, FiltroAlmoxarifado Opcao, const QString& CodDestino);
    void montaFluxo();
    void fecha();

    ContextoAnexos& contexto_;
    ClientDataSetSource ppFluxo_{qrFluxo};
    ImpressaoAnexo impressao_;
    Report relatorio_;
};

extern const DescricaoAnexo kAnexoII;

}  // namespace vrx
