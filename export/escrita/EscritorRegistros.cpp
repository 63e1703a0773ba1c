/*
 * Runs one record description from start to end: status row, optional preparation, query, optional
 * completion of the rows, then one element per row with its checks. EscreveRegistro drives the
 * steps, and the EscritaRegistro it creates carries the status that any step can change by logging
 * an error. Progress counters are shared with the screen through the services, and a stop request
 * read from them ends the run with Abort.
 */
#include "export/escrita/EscritorRegistros.h"

#include "export/IVoxXmlSaxBuilder.h"
#include "export/ServicosExportacao.h"
#include "platform/Abort.h"
#include "platform/Connection.h"

namespace vrx {

namespace {

// Reads in a transaction of its own, committed only after the query has returned its rows; a query
// that throws leaves before the commit.
SqlResult leForaDaExecucao(Connection& conexao, const Consulta& consulta) {
    TransactionScope propria(conexao, TransactionScope::Mode::Own);
    SqlResult linhas = conexao.query(consulta.sql, consulta.parametros);
    propria.commit();
    return linhas;
}

void escreveLinhas(EscritaRegistro& escrita, const SqlResult& resultado) {
    EscritaArquivo& arquivo = escrita.arquivo;
    const Registro& registro = escrita.registro;
    Progresso& progresso = arquivo.progresso();
    progresso.ARQUIVOEXPORTAR = true;
    progresso._GParteTotalParts = resultado.rowCount();
    // A staging step before the query may have counted rows of its own.
    progresso._GPartePartsComplete = 0;
    for (int i = 0; i < resultado.rowCount(); ++i) {
        const LinhaRegistro linha(resultado, i, arquivo.contexto);
        const QString id = registro.chave.isEmpty() ? QString() : linha.texto(registro.chave);
        // A failed check only logs: the row is still written, and one row can log several
        // problems. The check's own key and message functions win over the record's key and the
        // fixed text.
        for (const Verificacao& v : registro.verificacoes)
            if (v.falha(linha))
                escrita.erro(v.chave ? v.chave(linha) : id, v.erroDaLinha ? v.erroDaLinha(linha) : v.erro, v.solucao);
        arquivo.xml.beginTag(arquivo.nomeXml(registro.elemento));
        EscreveFilhos(arquivo.xml, arquivo.prefixo, registro.filhos, linha);
        arquivo.xml.endTag();
        ++progresso._GPartePartsComplete;
        // Events are served after each element is closed, so a stop request takes effect between
        // rows.
        arquivo.atendeEventos();
    }
}

}  // namespace

bool EscreveNoMes(const Registro& registro, const ContextoExecucao& c) {
    switch (registro.quando) {
    case Registro::Quando::SoJaneiro:
        return c.janeiro();
    case Registro::Quando::JaneiroEEncerramento:
        return c.janeiro() || c.encerramento();
    case Registro::Quando::Sempre:
        break;
    }
    return true;
}

Progresso& EscritaArquivo::progresso() { return servicos.andamento(); }

void EscritaArquivo::atendeEventos() {
    // Events run first because serving them is what lets a stop request be noticed by the test
    // that follows.
    servicos.eventos();
    if (progresso()._Parar) throw Abort();
}

void EscritaRegistro::erro(const QString& id, const QString& erro, const QString& solucao) {
    arquivo.servicos.ESCREVE_ERRO(registro.numero, registro.tipoErro, id, erro, solucao);
    // One logged problem marks the whole record, and the final status row shows it even though the
    // elements were written.
    status = ListaStatus::DadosIncorretos;
}

void EscreveRegistro(EscritaArquivo& arquivo, const Registro& registro) {
    Progresso& progresso = arquivo.progresso();
    progresso._lblStatusCaption = registro.legenda;
    progresso._GPartePartsComplete = 0;
    // The row is first shown as being filled, with zero, and rewritten at the end with the final
    // status and count.
    arquivo.servicos.ESCREVE_ESTATUS_XML(registro.linhaStatus, arquivo.arquivo, ListaStatus::SendoPreenchido, 0);
    EscritaRegistro escrita(arquivo, registro);
    if (!EscreveNoMes(registro, arquivo.contexto)) {
        escrita.status = ListaStatus::NadaEncontrado;
    } else {
        // This step comes before the query is built and run, so it can prepare data the query
        // reads or log rows the query leaves out, as the withholdings do.
        if (registro.antes) registro.antes(escrita);
        const Consulta consulta = registro.consulta(arquivo.contexto);
        SqlResult resultado = registro.leStaging ? leForaDaExecucao(arquivo.conexao, consulta)
                                                 : arquivo.conexao.query(consulta.sql, consulta.parametros);
        if (!resultado.isEmpty()) {
            // Columns added here are visible to the checks and children, which read the rows only
            // afterwards.
            if (registro.completa) registro.completa(escrita, resultado);
            escreveLinhas(escrita, resultado);
        } else {
            // Problems a step before the query logged stay visible on the
            // row; one that logs the absence itself reads as nothing found.
            const bool problemasAntes = escrita.status == ListaStatus::DadosIncorretos;
            if (registro.semLinhas) registro.semLinhas(escrita);
            escrita.status = problemasAntes ? ListaStatus::DadosIncorretos : ListaStatus::NadaEncontrado;
            progresso._GPartePartsComplete = 0;  // what a staging counted was not written
        }
    }
    // A record skipped for the month or without rows advances the overall progress as well.
    ++progresso._GTodosPartsComplete;
    arquivo.servicos.ESCREVE_ESTATUS_XML(registro.linhaStatus, arquivo.arquivo, escrita.status,
                                         progresso._GPartePartsComplete);
    // Catches a stop requested where no row was written and atendeEventos was therefore not
    // reached.
    if (progresso._Parar) throw Abort();
}

}  // namespace vrx
