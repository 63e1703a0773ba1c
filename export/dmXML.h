#pragma once

#include "common/GlobalInstance.h"
#include "export/EvCheckDocumento.h"
#include "platform/ClientDataSet.h"

namespace vrx {

// What the export keeps between runs: the tax-id checks that validate
// every CPF and CNPJ of the files, and the court's parameter tables that a
// run loads from the court's files. It touches no database.
class TdmXML {
public:
    TdmXML() = default;
    TdmXML(const TdmXML&) = delete;
    TdmXML& operator=(const TdmXML&) = delete;

    TEvCheckCNPJ EvCheckCNPJ1;
    TEvCheckCPF EvCheckCPF1;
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
