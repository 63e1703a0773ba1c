#pragma once

#include "common/GlobalInstance.h"
#include "export/EvCheckDocumento.h"
#include "platform/ClientDataSet.h"

namespace vrx {

class Connection;

// The export's query data module: the tax-id checks that validate every
// CPF and CNPJ of the files, and the general query dataset that the checks
// and record writers set and the generation screen's progress follows.
class TdmXML {
public:
    explicit TdmXML(Connection& conexao);
    TdmXML(const TdmXML&) = delete;
    TdmXML& operator=(const TdmXML&) = delete;

    TEvCheckCNPJ EvCheckCNPJ1;
    TEvCheckCPF EvCheckCPF1;
    ClientDataSet cdsAux{"cdsAux"};
    // The court's funding sources (CODIGO, DESCRICAO), loaded from its
    // parameter file and kept for the rest of the program.
    ClientDataSet cdsFONGRUPO{"cdsFONGRUPO"};
    // The court's expense sub-elements (ELEMENTO, SUB, DESCRICAO) and
    // application codes (CODIGO, DESCRICAO), kept the same way.
    ClientDataSet cdsSUB{"cdsSUB"};
    ClientDataSet cdsVINGRUPO{"cdsVINGRUPO"};
};

// The instance the program begin created.
inline TdmXML& dmXML() { return GlobalInstance<TdmXML>::get(); }

}  // namespace vrx
