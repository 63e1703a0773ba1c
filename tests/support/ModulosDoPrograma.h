#pragma once

#include "common/GlobalInstance.h"
#include "common/dm.h"
#include "export/dmXML.h"
#include "export/udmGeral.h"

namespace vrx::test {

// The data modules as the program begin makes them: the shared module, the
// court tables' module and the export module over both, each registered
// as its global instance while it lives. Nothing connects before cria().
struct ModulosDoPrograma {
    Tdm dm;
    TdmXML xml;
    TudmGeral udm{dm, xml};
    GlobalInstance<Tdm>::Scope registroDm{dm};
    GlobalInstance<TdmXML>::Scope registroXml{xml};
    GlobalInstance<TudmGeral>::Scope registroUdm{udm};

    // Connects and reads the entity header, then builds the chart engine of
    // its state and exercise, as the program begin does.
    void cria() {
        if (const auto cabecalho = dm.DataModuleCreate()) udm.CriaPCASP(cabecalho->Estado, cabecalho->Exercicio);
    }
};

}  // namespace vrx::test
