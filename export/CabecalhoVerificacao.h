#pragma once

#include <QString>

#include "platform/report/Report.h"

namespace vrx {

class ClientDataSet;

// The header every check report of the export shares: the report's title,
// "Exercício: " and the exercise year, the entity's name, address and tax
// id from the entity header, and the page with the page count.
ReportBand CabecalhoVerificacao(const QString& titulo);

// Fills the header's values from the entity header's first row.
void PreencheCabecalhoVerificacao(Report& relatorio, ClientDataSet& qrCliente);

}  // namespace vrx
