#pragma once

#include <QString>

#include "export/ListaStatus.h"
#include "platform/Decimal.h"

namespace vrx {

class BesideScreen;
struct Progresso;

// What the file builders ask of the run while they write: the status
// list, the error log, the tax-id check, the court's revenue codes, the
// developer trace and the progress the screen shows. The export data
// module answers for a run; the builders see nothing else of it.
class ServicosExportacao {
public:
    // SendoPreenchido starts a row for ELEMENTO (and lets the events
    // arrive, as eventos() does); DadosIncorretos with REGISTROS of 0 or
    // less marks the current row as having problems, without a count;
    // NadaEncontrado, or REGISTROS of 0 or less, marks it as nothing found;
    // otherwise the current row gets REGISTROS, ARQUIVO + ".xml" and the
    // state CONDICAO.
    virtual void ESCREVE_ESTATUS_XML(const QString& ELEMENTO, const QString& ARQUIVO, ListaStatus::Estado CONDICAO,
                                     int REGISTROS) = 0;
    // Logs one problem; the same problem of the same key is logged once.
    virtual void ESCREVE_ERRO(int SEQ, const QString& TIPO, const QString& ID, const QString& Erro,
                              const QString& Solucao) = 0;
    // The document, or "00000000000000" when it is blank or not a valid
    // CNPJ (14 characters) or CPF (any other length).
    virtual QString VALIDA_CPF_CNPJ(const QString& DOCUMENTO) = 0;
    // The court's code of an accounting revenue code.
    virtual QString DEVOLVE_RECEITA(const QString& RECEITA) = 0;
    // Developer mode only: one journal item into the trace.
    virtual void SALVA_LOG(const QString& SEQUENCIA, const QString& TIPONATUREZA, const QString& BALCO,
                           const QString& TIPO, const QString& OBS, const Decimal& VALOR) = 0;
    // The progress of the run and its cancel flag.
    virtual Progresso& andamento() = 0;
    // Lets pending events (the screen's repaint, a click on "Cancelar")
    // arrive when a twentieth of a second has passed since they last did,
    // as often as a running statement lets them: a writer may call it for
    // every row.
    virtual void eventos() = 0;
    // Where the run's files are written, saved and renamed beside the
    // screen; its serve is the run's, the cancel check included.
    virtual BesideScreen& aoLado() = 0;

    // A commitment number in the court's form for numbering format TIPO.
    static QString DEVOLVE_NEMPG(const QString& EMPENHO, const QString& TIPO);

    virtual ~ServicosExportacao() = default;
};

}  // namespace vrx
