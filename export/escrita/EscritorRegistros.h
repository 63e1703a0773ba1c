#pragma once

#include <QString>

#include "export/ListaStatus.h"
#include "export/escrita/Registro.h"

namespace vrx {

class Connection;
class IVoxXmlSaxBuilder;
class ServicosExportacao;

// What the record writers of one file share while it is written: the
// run's context, its services (error log, status list, progress), the
// accounting connection and the file's writer.
struct EscritaArquivo {
    const ContextoExecucao& contexto;
    ServicosExportacao& servicos;
    Connection& conexao;
    IVoxXmlSaxBuilder& xml;
    QString arquivo;  // the file's base name, as the status list shows it
    QString prefixo;  // the prefix of the file's own namespace

    Progresso& progresso();
    // Lets the screen's events in after a row or entry is written and takes
    // a click on "Cancelar" there (the run aborts), not when the file ends.
    void atendeEventos();
    // A plain name takes the file's prefix; a prefixed one keeps its own.
    QString nomeXml(const QString& nome) const { return NomeXml(prefixo, nome); }
};

// One record type while it is written: logs its problems and keeps the
// state its status row closes with.
class EscritaRegistro {
public:
    EscritaRegistro(EscritaArquivo& a, const Registro& r) : arquivo(a), registro(r) {}

    // Logs under the record number and error type, each problem once.
    void erro(const QString& id, const QString& erro, const QString& solucao);

    EscritaArquivo& arquivo;
    const Registro& registro;
    // The state the status row closes with.
    ListaStatus::Estado status = ListaStatus::Sucesso;
};

// Whether the record type is written in the run's month.
bool EscreveNoMes(const Registro& registro, const ContextoExecucao& c);

// The steps every record writer repeats: status row, query, checks of
// each row, one element per row whatever its problems, closing status and
// progress. A cancel, tested after each row and at the end, aborts the run.
void EscreveRegistro(EscritaArquivo& arquivo, const Registro& registro);

}  // namespace vrx
