/*
 * Gives the journal's writers one object for logging, formatting and lookups, forwarding to the
 * export services or reading the run's context. The two account lookups share a helper that loads
 * a whole query into a hash on first use and answers later calls from memory. Logging an item
 * error also raises a flag that nothing here lowers, so one problem marks the items for the
 * object's whole life.
 */
#include "export/diario/ServicosDiario.h"

#include "common/funcoes_vrx.h"
#include "export/ContextoExecucao.h"
#include "export/ServicosExportacao.h"
#include "export/TabelaTribunal.h"
#include "platform/ClientDataSet.h"
#include "platform/Connection.h"

namespace vrx {

namespace {

const char* const kArquivoFontes = "VRXQZ_FONTE_RECURSO_2014.XML";

// One funding source per bank account, read once for the whole journal
// instead of once per item that lacks its own.
const char* const kSqlFontesDasContas =
    "SELECT CONTA_XML, MIN(FONGRUPO) FROM CONDIA_VRX"
    " WHERE CONTA_XML IS NOT NULL AND FONGRUPO IS NOT NULL AND TRIM(FONGRUPO) <> '' AND FONGRUPO <> '0'"
    " GROUP BY CONTA_XML";

const char* const kSqlClassesDasContas = "SELECT CONTA, CLASSQZ FROM DESCON";

// A text per key, read with one query the first time it is asked for.
QString consultaUmaVez(std::optional<QHash<QString, QString>>& cache, Connection& conexao, const char* sql,
                       const QString& chave) {
    // An empty optional means the query has not run yet. Once filled, even with no rows, it is not
    // queried again, so later changes in the database are not seen.
    if (!cache) {
        cache.emplace();
        const SqlResult r = conexao.query(sql);
        // Inserting replaces, so of two rows with the same key the later one stays.
        for (int i = 0; i < r.rowCount(); ++i) cache->insert(r.value(i, 0).toString(), r.value(i, 1).toString());
    }
    return cache->value(chave);
}

}  // namespace

// Keeps references to all four arguments, which must outlive this object.
ServicosDiario::ServicosDiario(ServicosExportacao& servicos, Connection& conexao, ClientDataSet& fontes,
                               const ContextoExecucao& contexto)
    : servicos_(servicos), conexao_(conexao), fontes_(fontes), contexto_(contexto) {}

const QString& ServicosDiario::anoExercicio() const { return contexto_.AnoExercicio; }

const QString& ServicosDiario::classificacaoCaixa() const { return contexto_.ClassificacaoCaixa; }

void ServicosDiario::registraErro(int seq, const QString& tipo, const QString& id, const QString& erro,
                                  const QString& solucao) {
    servicos_.ESCREVE_ERRO(seq, tipo, id, erro, solucao);
    itensComProblemas_ = true;
}

void ServicosDiario::salvaLog(const QString& sequencia, const QString& natureza, const QString& balco,
                              const QString& codigo, const QString& observacao, const Decimal& valor) {
    servicos_.SALVA_LOG(sequencia, natureza, balco, codigo, observacao, valor);
}

QString ServicosDiario::validaCpfCnpj(const QString& documento) { return servicos_.VALIDA_CPF_CNPJ(documento); }

QString ServicosDiario::devolveReceita(const QString& codre) { return servicos_.DEVOLVE_RECEITA(codre); }

QString ServicosDiario::numeroEmpenho(const QString& ndoc) const {
    return FormataCampoXml(ServicosExportacao::DEVOLVE_NEMPG(ndoc, contexto_.TipoNEMPG), 7);
}

std::optional<bool> ServicosDiario::fonteExiste(const QString& codigo) {
    return ProcuraNaTabelaDoTribunal(fontes_, kArquivoFontes, "CODIGO", {codigo});
}

QString ServicosDiario::fonteDaContaBancaria(const QString& contaXml) {
    // The query takes the smallest source as text: an account whose lines carry 001 and 105 gets
    // 001.
    return consultaUmaVez(fontesDasContas_, conexao_, kSqlFontesDasContas, contaXml);
}

QString ServicosDiario::classificacaoDaConta(const QString& conta) {
    return consultaUmaVez(classesDasContas_, conexao_, kSqlClassesDasContas, conta);
}

}  // namespace vrx
