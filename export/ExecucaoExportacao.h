#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "export/ContextoExecucao.h"
#include "export/ServicosExecucao.h"
#include "export/diario/DiarioDoMes.h"
#include "platform/SaveFile.h"

namespace vrx {

class ArquivosDoMes;
class Report;
class Tdm;
class TdmXML;
class TudmGeral;
class VerificacoesExportacao;

// What the generation screen hands a run: its inputs as the user sees them.
struct EntradasExecucao {
    QString cboMesKESTRO;  // the month chosen from the list; empty when none
    QString AnoExercicio;
    QString edEmpresa, lblNome, edUnidade;
    QString edCaminho;             // output folder, with or without its final separator
    QString edContador, edGestor;  // CPFs as displayed
    bool consolidado = false;
};

// How a run ended; the final message already told the user.
enum class FimExecucao {
    Recusada,      // year outside the file layouts: nothing happened
    Sucesso,       // files written without problems
    ComErros,      // problems in the error log
    Nenhum,        // a stop, or nothing to export
    Cancelada,     // "Cancelar" while the files were being written
    Interrompida,  // the user stopped at the revenue relation's problems
    NaoGravados,   // a file could not be written: the month folder kept its files
};

// One export run behind "Gerar Arquivos": checks the inputs and the
// accounting data, then writes the month's files with its context and its
// services, and ends with one final message. It runs without a window: the
// screen shows the status list, error log and progress that the run keeps.
class ExecucaoExportacao {
public:
    ExecucaoExportacao(TudmGeral& udm, Tdm& dm, TdmXML& xml);

    // Where the check reports go; the screen preview unless replaced.
    std::function<void(Report&)> visualiza;
    // Shows the wait window during the long checks of the budget units; the
    // window goes with the returned object. None unless set.
    std::function<std::unique_ptr<QObject>()> aguarde;
    // Developer mode: no year limit, and the journal trace is kept. Read
    // once from the installation's settings, for both.
    bool desenvolvedor;
    // Where the court's tables are; the data folder's court-tables folder
    // unless replaced.
    QString pastaTabelas;

    // Throws what a database or file error threw, after the final block.
    FimExecucao executa(const EntradasExecucao& entradas);
    // Record types the run will write, for the overall progress bar.
    int totalPartes() const { return totalPartes_; }
    // What the last run handed its file builders.
    const ContextoExecucao& contexto() const { return contexto_; }
    bool emAndamento() const { return emAndamento_; }
    // What the run keeps and the screen shows: progress and cancel, status
    // list, error log.
    ServicosExecucao& servicos() { return servicos_; }
    // The month folder of the files of the status list; empty before a
    // run reached its files.
    const QString& pastaDoMes() const { return pastaDoMes_; }
    // The developer trace of the journal's items.
    static QString arquivoRastreio();

private:
    void iniciaContexto(const EntradasExecucao& e);
    void verificaEntradas(const EntradasExecucao& e);
    void verificaCadastros(VerificacoesExportacao& v);
    bool unidadesDuplicadas(VerificacoesExportacao& v);
    void montaFiltro(const EntradasExecucao& e);
    void verificaDados(VerificacoesExportacao& v);
    void preparaJaneiro();
    void preparaGeracao();
    FimExecucao gera(VerificacoesExportacao& v);
    void geraArquivos(ArquivosDoMes& arquivos);
    void grava(ArquivosDoMes& arquivos, const std::function<std::unique_ptr<SaveFile>()>& escreve);
    FimExecucao naoGravados(const QString& falha);
    QString salvaLog();
    FimExecucao blocoFinal(FimExecucao fim, const QString& logNaoGravado);

    TudmGeral& udm_;
    Tdm& dm_;
    TdmXML& xml_;
    // Built by the run alone, from the screen's inputs, the installation's
    // settings and the database, then handed to the builders.
    ContextoExecucao contexto_;
    // The month's journal, read once before the checks that look at it,
    // until its file is written.
    std::unique_ptr<DiarioDoMes> diario_;
    ServicosExecucao servicos_;
    QString pastaDoMes_;
    int totalPartes_ = 0;
    bool emAndamento_ = false;
};

}  // namespace vrx
