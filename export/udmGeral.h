#pragma once

#include <QElapsedTimer>
#include <QString>
#include <memory>
#include <set>
#include <tuple>

#include "common/GlobalInstance.h"
#include "export/ContextoExecucao.h"
#include "export/ListaStatus.h"
#include "export/ServicosExportacao.h"
#include "pcasp/IPCASP.h"
#include "platform/ClientDataSet.h"
#include "platform/Decimal.h"
#include "platform/SaveFile.h"

namespace vrx {

class Tdm;
class TdmXML;

// The export data module: the services every record writer calls (status
// list, error log, tax-id validation, revenue-code translation, developer
// trace), the progress of a run, the chart engine, and datasets that the
// registries and annexes use. The run's context is the run's own: the
// builders receive it with these services. Its datasets run on the shared
// data module's connection; the tax-id checks and the court's tables are
// TdmXML's.
class TudmGeral : public ServicosExportacao {
public:
    TudmGeral(Tdm& dm, TdmXML& dmXML);
    TudmGeral(const TudmGeral&) = delete;
    TudmGeral& operator=(const TudmGeral&) = delete;

    // The run's progress, which the writers keep and the screen shows.
    Progresso progresso;
    // Set by ESCREVE_ERRO: the run ends with the error message.
    bool ErroExportacao = false;

    // The chart engine of the run; empty when it could not be built.
    std::shared_ptr<IPCASP> PCASP_OBJ;
    // Builds PCASP_OBJ for the entity's state and exercise year over the
    // shared connections and asks it once for its plan state; a failure is
    // reported by the global exception handler. The program begin calls it
    // once the shared module's creation has read the entity header.
    void CriaPCASP(const QString& Estado, const QString& Exercicio);

    // Writes CadastrosAuxiliares.xml of the run `c` for its month folder
    // and returns it finished under a temporary name: the run gives the
    // month's files their names together. A failure or a cancel propagates
    // and leaves nothing.
    [[nodiscard]] std::unique_ptr<SaveFile> Gera_CadastrosAuxiliares(const ContextoExecucao& c);
    // Writes LancamentosContabeis.xml the same way; a cancel takes effect
    // once the file is finished. When the chart engine lacks a family's
    // columns the file is not written: the error log and the status list
    // say why and the PCASPError propagates.
    [[nodiscard]] std::unique_ptr<SaveFile> Gera_LancamentosContabeis(const ContextoExecucao& c);
    // Writes EmpenhoseRP.xml the same way as the registries file.
    [[nodiscard]] std::unique_ptr<SaveFile> Gera_EmpenhoseRP(const ContextoExecucao& c);

    // One row per record type of the run (the generation screen shows it).
    ListaStatus listaStatus;

    // The error log: SEQ, STATUS, TIPO, ID, ERRO, SOLUCAO and the
    // calculated RESUMO_SOULUCAO, ordered by SEQ and ID.
    ClientDataSet cdsXML_Erros{"cdsXML_Erros"};
    ClientDataSet cdsTEMP{"cdsTEMP"};  // developer trace, defined by the run
    ClientDataSet cdsREC{"cdsREC"};    // revenue codes for DEVOLVE_RECEITA
    ClientDataSet cdsEntidade{"cdsEntidade"};
    ClientDataSet cdsASSINAR{"cdsASSINAR"};  // signers of each entity and of the consolidated row 0
    // One registry row by parameter CODIGO (0 gives an empty set).
    ClientDataSet cdsAGENTE{"cdsAGENTE"};
    ClientDataSet cdsGESTOR{"cdsGESTOR"};
    ClientDataSet cdsORDENADOR{"cdsORDENADOR"};

    void ESCREVE_ESTATUS_XML(const QString& ELEMENTO, const QString& ARQUIVO, ListaStatus::Estado CONDICAO,
                             int REGISTROS) override;
    void ESCREVE_ERRO(int SEQ, const QString& TIPO, const QString& ID, const QString& Erro,
                      const QString& Solucao) override;
    QString VALIDA_CPF_CNPJ(const QString& DOCUMENTO) override;
    QString DEVOLVE_RECEITA(const QString& RECEITA) override;
    // Into cdsTEMP.
    void SALVA_LOG(const QString& SEQUENCIA, const QString& TIPONATUREZA, const QString& BALCO, const QString& TIPO,
                   const QString& OBS, const Decimal& VALOR) override;
    Progresso& andamento() override { return progresso; }
    void eventos() override;
    // The same store as Tdm's.
    bool SAVE_XML_DB_VAZIO(ClientDataSet& CDS, const QString& ARQUIVO);

    // The file of the error log: "LOG_ERROS.XML" beside the executable,
    // or in the user's data folder when that folder cannot be written.
    static QString CaminhoLogErros();
    // Starts an empty log and writes it at once, replacing the last run's.
    void ReiniciaLogErros();
    void SalvaLogErros();
    // The log as the last run saved it (empty when there is no file).
    void CarregaLogErros();

private:
    void limpaLogErros();
    void defineLogErros();
    void registraChavesDoLog();

    Tdm& dm_;
    TdmXML& dmXML_;
    bool desenvolvedor_ = false;
    QString cgcFonteGrupoMG_;
    // SEQ, TIPO, ID and ERRO of every row of the log, as its fields keep
    // them: a problem met again is logged once, while every problem of a
    // record shows; a run that logs a problem per entry must not search the
    // whole log for each one.
    std::set<std::tuple<int, QString, QString, QString>> chavesDoLog_;
    QElapsedTimer desdeEventos_;
};

// The instance the program begin created.
inline TudmGeral& udmGeral() { return GlobalInstance<TudmGeral>::get(); }

}  // namespace vrx
