#pragma once

#include <QElapsedTimer>
#include <QString>
#include <set>
#include <tuple>

#include "export/ContextoExecucao.h"
#include "export/ListaStatus.h"
#include "export/ServicosExportacao.h"
#include "platform/BesideScreen.h"
#include "platform/ClientDataSet.h"

namespace vrx {

class TudmGeral;

// What an export run keeps while it writes and leaves for the screen: its
// progress and cancel flag, the status list, the error log, whether a
// problem was logged, and the developer trace of the journal's items. The
// builders reach it as their services; the tax-id check and the court's
// revenue codes are the export data module's.
class ServicosExecucao : public ServicosExportacao {
public:
    explicit ServicosExecucao(TudmGeral& udm);
    ServicosExecucao(const ServicosExecucao&) = delete;
    ServicosExecucao& operator=(const ServicosExecucao&) = delete;

    // A new run: progress, problems and status rows of the last run gone,
    // an empty error log written at once, and the trace defined in
    // developer mode (which keeps it) or left closed.
    void inicia(bool desenvolvedor);

    // The run's progress, which the writers keep and the screen shows.
    Progresso progresso;
    // Set by ESCREVE_ERRO: the run ends with the error message.
    bool ErroExportacao = false;
    // One row per record type of the run (the generation screen shows it).
    ListaStatus listaStatus;
    // The error log: SEQ, STATUS, TIPO, ID, ERRO, SOLUCAO and the
    // calculated RESUMO_SOULUCAO, ordered by SEQ and ID.
    ClientDataSet cdsXML_Erros{"cdsXML_Erros"};
    // The developer trace; open only in developer mode.
    ClientDataSet cdsTEMP{"cdsTEMP"};

    void ESCREVE_ESTATUS_XML(const QString& ELEMENTO, const QString& ARQUIVO, ListaStatus::Estado CONDICAO,
                             int REGISTROS) override;
    void ESCREVE_ERRO(int SEQ, const QString& TIPO, const QString& ID, const QString& Erro,
                      const QString& Solucao) override;
    QString VALIDA_CPF_CNPJ(const QString& DOCUMENTO) override;
    QString DEVOLVE_RECEITA(const QString& RECEITA) override;
    // Into cdsTEMP, in developer mode only.
    void SALVA_LOG(const QString& SEQUENCIA, const QString& TIPONATUREZA, const QString& BALCO, const QString& TIPO,
                   const QString& OBS, const Decimal& VALOR) override;
    Progresso& andamento() override { return progresso; }
    void eventos() override;
    BesideScreen& aoLado() override { return aoLado_; }

    // The file of the error log: "LOG_ERROS.XML" beside the executable,
    // or in the user's data folder when that folder cannot be written.
    static QString CaminhoLogErros();
    // Starts an empty log and writes it at once, replacing the last run's.
    // Both saves run beside the screen while the disk holds them: a run
    // calls them. A cancel meanwhile is left to the run's next step.
    void ReiniciaLogErros();
    void SalvaLogErros();
    // The log as the last run saved it (empty when there is no file).
    void CarregaLogErros();

private:
    // The events, then "Cancelar": the serve of the run's work beside the
    // screen and of its statements.
    void atende();
    void gravaLogErros();
    void limpaLogErros();
    void defineLogErros();
    void registraChavesDoLog();
    void defineRastro();

    TudmGeral& udm_;
    bool desenvolvedor_ = false;
    // SEQ, TIPO, ID and ERRO of every row of the log, as its fields keep
    // them: a problem met again is logged once, while every problem of a
    // record shows; a run that logs a problem per entry must not search the
    // whole log for each one.
    std::set<std::tuple<int, QString, QString, QString>> chavesDoLog_;
    QElapsedTimer desdeEventos_;
    BesideScreen aoLado_{[this] { atende(); }};
};

}  // namespace vrx
