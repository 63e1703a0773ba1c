#pragma once

#include <memory>

#include "platform/report/ClientDataSetSource.h"
#include "platform/report/Report.h"

namespace vrx {

class ClientDataSet;

// The printed error log of an export: one block per problem with its type,
// key, error and the whole solution text, under the check reports' header.
class RelErro {
public:
    // Reads the rows of `cdsXML_Erros` as they stand (filter and order
    // included) and the header values from `qrCliente`.
    RelErro(ClientDataSet& cdsXML_Erros, ClientDataSet& qrCliente);

    Report& relatorio() { return relatorio_; }

private:
    ClientDataSetSource ppXML_Erros_;
    Report relatorio_;
};

}  // namespace vrx
