#pragma once

#include <QString>
#include <memory>

#include "common/GlobalInstance.h"
#include "pcasp/IPCASP.h"
#include "platform/ClientDataSet.h"

namespace vrx {

class Tdm;
class TdmXML;

// The export data module: the tax-id validation and revenue-code
// translation the record writers ask for, the chart engine and datasets
// that the registries and annexes use. A run's own state (progress, status
// list, error log, trace) is the run's: the builders receive it as their
// services. Its datasets run on the shared data module's connection; the
// tax-id checks and the court's tables are TdmXML's.
class TudmGeral {
public:
    TudmGeral(Tdm& dm, TdmXML& dmXML);
    TudmGeral(const TudmGeral&) = delete;
    TudmGeral& operator=(const TudmGeral&) = delete;

    // The chart engine of the run; empty when it could not be built.
    std::shared_ptr<IPCASP> PCASP_OBJ;
    // Builds PCASP_OBJ for the entity's state and exercise year over the
    // shared connections and asks it once for its plan state; a failure is
    // reported by the global exception handler. The program begin calls it
    // once the shared module's creation has read the entity header.
    void CriaPCASP(const QString& Estado, const QString& Exercicio);

    ClientDataSet cdsREC{"cdsREC"};  // revenue codes for DEVOLVE_RECEITA
    ClientDataSet cdsEntidade{"cdsEntidade"};
    ClientDataSet cdsASSINAR{"cdsASSINAR"};  // signers of each entity and of the consolidated row 0
    // One registry row by parameter CODIGO (0 gives an empty set).
    ClientDataSet cdsAGENTE{"cdsAGENTE"};
    ClientDataSet cdsGESTOR{"cdsGESTOR"};
    ClientDataSet cdsORDENADOR{"cdsORDENADOR"};

    // The document, or "00000000000000" when it is blank or not a valid
    // CNPJ (14 characters) or CPF (any other length).
    QString VALIDA_CPF_CNPJ(const QString& DOCUMENTO);
    // The court's code of an accounting revenue code.
    QString DEVOLVE_RECEITA(const QString& RECEITA);
    // The same store as Tdm's.
    bool SAVE_XML_DB_VAZIO(ClientDataSet& CDS, const QString& ARQUIVO);

private:
    Tdm& dm_;
    TdmXML& dmXML_;
    QString cgcFonteGrupoMG_;
};

// The instance the program begin created.
inline TudmGeral& udmGeral() { return GlobalInstance<TudmGeral>::get(); }

}  // namespace vrx
