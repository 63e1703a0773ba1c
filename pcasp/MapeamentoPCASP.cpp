/*
 * Finds the two accounts and two journal filters that one expense or revenue classification maps
 * to. Both functions take the same path: the code becomes a table key for the entity's state and
 * year, a bound query reads the chart database, and the first row passes through filtro and conta
 * into a new result object. Nothing is kept between calls, so each call queries again.
 */
#include "pcasp/MapeamentoPCASP.h"

#include "pcasp/Catec.h"
#include "pcasp/Codre.h"
#include "pcasp/IPCASPDataAccess.h"
#include "pcasp/PCASPDespesaResult.h"
#include "pcasp/PCASPReceitaResult.h"

namespace vrx {

namespace {

const QString kSqlDespesa =
    "select EMPENHO_DEBITO, EMPENHO_CREDITO, CONTA_VARIACAO, CONTA_COMPETEN from TABCATEC "
    "where CATEC = ? and uf = ? and ano = ?";
// Selects the same four column names as kSqlDespesa, so the code that reads the rows serves both
// sources.
const QString kSqlDespesaPropria =
    "select EMPENHO_DEBITO, EMPENHO_CREDITO, CONTA_VARIACAO, CONTA_COMPETEN from tabcatec_sub "
    "where catecsub = ? and valido = 'S' and importado = 'N'";
const QString kSqlReceita =
    "select FILTRO_VARIACAO, FILTRO_COMPETEN, CONTA_VARIACAO, CONTA_COMPETEN from tabreceita "
    "where codre = ? and uf = ? and ano = ?";

// The chart tables mark the place of the caller's account column.
QString filtro(const SqlResult& linhas, const char* coluna) {
    if (linhas.isEmpty()) return {};
    return linhas.value(0, coluna).toString().replace("/*CONTA*/", "BALCO");
}

QString conta(const SqlResult& linhas, const char* coluna) {
    return linhas.isEmpty() ? QString() : linhas.value(0, coluna).toString();
}

}  // namespace

std::shared_ptr<IPCASPDespesaResult> DespesaResult(IPCASPDataAccess& Bases, const QString& Catec, const QString& Estado,
                                                   const QString& UfDespesa, const QString& Exercicio) {
    const QString chave = TCatec(Catec).ToString(Estado, Exercicio);
    SqlResult linhas = Bases.ConsultaBasePCASP(kSqlDespesa, {chave, UfDespesa, Exercicio});
    // This second query takes Catec as the caller wrote it, not chave, and matches neither state
    // nor year.
    if (linhas.isEmpty() && Estado == QLatin1String("RS"))
        linhas = Bases.ConsultaBaseContabil(kSqlDespesaPropria, {Catec});
    auto resultado = std::make_shared<TPCASPDespesaResult>();
    // The EMPENHO columns hold filters, while the accounts come from CONTA_VARIACAO (debit) and
    // CONTA_COMPETEN (credit).
    resultado->SetFiltroDebito(filtro(linhas, "EMPENHO_DEBITO"));
    resultado->SetFiltroCredito(filtro(linhas, "EMPENHO_CREDITO"));
    resultado->SetContaDebito(conta(linhas, "CONTA_VARIACAO"));
    resultado->SetContaCredito(conta(linhas, "CONTA_COMPETEN"));
    return resultado;
}

std::shared_ptr<IPCASPReceitaResult> ReceitaResult(IPCASPDataAccess& Bases, const QString& Codre, const QString& Estado,
                                                   const QString& UfReceita, const QString& Exercicio) {
    const QString chave = TCodre(Codre).ToString(Estado, Exercicio);
    const SqlResult linhas = Bases.ConsultaBasePCASP(kSqlReceita, {chave, UfReceita, Exercicio});
    auto resultado = std::make_shared<TPCASPReceitaResult>();
    resultado->SetFILTRO_BALCO_PATRIM_V(filtro(linhas, "FILTRO_VARIACAO"));
    resultado->SetFILTRO_BALCO_PATRIM_C(filtro(linhas, "FILTRO_COMPETEN"));
    resultado->SetCONTA_BALCO_PATRIM_V(conta(linhas, "CONTA_VARIACAO"));
    resultado->SetCONTA_BALCO_PATRIM_C(conta(linhas, "CONTA_COMPETEN"));
    return resultado;
}

}  // namespace vrx
