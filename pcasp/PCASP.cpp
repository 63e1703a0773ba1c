/*
 * Answers chart-of-accounts questions for one entity's state and year. The constructor checks the
 * state and settles which state's tables apply to revenue, expense and chart; the methods then
 * combine those choices with the year and mostly hand the work to free functions or to the
 * national CATEC table. The entity's own state and the three table states are kept apart, because
 * a state on the standard plan reads the tables of "SP" while other rules still go by its own
 * code. Only the UtilizaPcasp answer is computed later and remembered.
 */
#include "pcasp/PCASP.h"

#include <QStringList>

#include "pcasp/Catec.h"
#include "pcasp/ColunasContaCorrente.h"
#include "pcasp/ColunasMSC.h"
#include "pcasp/Exercicio.h"
#include "pcasp/FiltroRecursoLivre.h"
#include "pcasp/FiltroVinculacao.h"
#include "pcasp/HouveMovimento.h"
#include "pcasp/MapeamentoPCASP.h"
#include "pcasp/NiveisPlano.h"
#include "pcasp/PCASPError.h"
#include "pcasp/PCASPUF.h"

namespace vrx {

namespace {

const QString kSqlPcaspAtivo = "select pcasp from cadcli";
const QString kSqlCgc = "select cgc from cadcli";
const QString kSqlConfiguracaoEstado =
    "select UTILIZA_RECEITA_PADRAO,UTILIZA_DESPESA_PADRAO,UTILIZA_PLANO_PADRAO from ESTADOS_PCASP where uf = ?";
const QString kSqlExercicioInicial = "select exerc_inicial from ESTADOS_PCASP where uf = ?";
const QString kSqlCatecNacional =
    "select categoria c, grupo g, modalidade m, elemento e, desdobro d, tipo from tabcatec where uf = 'ZZ' and ano = ?";
// The row order matters here: GetContaContrapartida pairs a debit account with the row right after
// it.
const QString kSqlContrapartidas =
    "select GRUPO,CONTA,D_C from GRUPO where EVENTO='8.13-22' AND CONTA LIKE '2%' AND ANO=? AND UF = ? ORDER BY GRUPO";
const QString kSqlArquivoAux = "select codigo,dados from arq_aux where nomearq = ?";

// State MG's resource source: group and code of the source, or (the
// default, and every year after 2017) code digit and earmark group.
const QString kFiltroFonteGrupoCodigo = " CONDIA_VRX.fongrupo || CONDIA_VRX.foncodigo ";
// With foncodigo "123" and vingrupo "456" this gives "256": the second character of the one, then
// the second and third of the other.
const QString kFiltroFonteCodigoVinculo =
    " SUBSTRING(CONDIA_VRX.foncodigo from 2 for 1) ||  SUBSTRING(CONDIA_VRX.vingrupo from 2 for 2) ";

const QString kPlanoPadrao = "SP";
// Flags are compared with exactly this text, so a null, a missing row or any other value counts as
// no.
const QString kSim = "S";

// States that, before 2014, took their revenue and expense tables from the
// standard plan whatever the chart database says; the chart rule also
// covers PE.
const QStringList kPadraoReceitaDespesaAntes2014 = {"QZ", "RR", "PB"};
const QStringList kPadraoPlanoAntes2014 = {"QZ", "RR", "PB", "PE"};

// States that keep a chart of their own.
const QStringList kPlanosEstaduais = {"PR", "TO", "RO", "MT", "AL", "RS", "PA"};

// The first row's column as text; empty when there is no row.
QString texto(const SqlResult& linhas, const QString& coluna) {
    return linhas.isEmpty() ? QString() : linhas.value(0, coluna).toString();
}

// Reads by position, so the caller need not name the column.
QString textoPrimeiraColuna(const SqlResult& linhas) {
    return linhas.isEmpty() ? QString() : linhas.value(0, 0).toString();
}

}  // namespace

// The state is checked before any query runs. The national CATEC query is only handed over as a
// loader here; it captures this engine and reads FDataAccess and FExercicio when it is called.
TPCASP::TPCASP(const QString& Estado, const QString& Exercicio, std::shared_ptr<IPCASPDataAccess> DataAccess,
               const QString& CgcFiltroFonteGrupo)
    : FDataAccess(std::move(DataAccess)),
      FExercicio(Exercicio),
      FEstado(Estado),
      FTabelaCatec([this] { return FDataAccess->ConsultaBasePCASP(kSqlCatecNacional, {FExercicio}); }) {
    // The per-state tables have a row for each federative unit only; any
    // other code would leave the engine answering from nowhere.
    if (IndiceUF(FEstado) < 0)
        throw PCASPError(QString("O estado \"%1\" do cadastro da entidade não é reconhecido pelo plano de contas "
                                 "(PCASP).\rVerifique o estado informado no cadastro da entidade.")
                             .arg(FEstado));
    FPCASPAtivo = textoPrimeiraColuna(FDataAccess->ConsultaBaseContabil(kSqlPcaspAtivo)) == kSim;
    if (FEstado == QLatin1String("MG")) LeFiltroFonte(CgcFiltroFonteGrupo);
    CarregaConfiguracaoEstado();
}

// The group-and-code form needs both a matching CGC and a year up to 2017: the matching entity
// gets it in 2017 and the other form in 2018. An empty setting never matches, even if the CGC read
// is empty too.
void TPCASP::LeFiltroFonte(const QString& CgcFiltroFonteGrupo) {
    const QString cgc = texto(FDataAccess->ConsultaBaseContabil(kSqlCgc), "CGC");
    const bool entidadeAntiga = !CgcFiltroFonteGrupo.isEmpty() && cgc == CgcFiltroFonteGrupo;
    FFiltroFonte = (!entidadeAntiga || ExercicioComoInteiro(FExercicio) > 2017) ? kFiltroFonteCodigoVinculo
                                                                                : kFiltroFonteGrupoCodigo;
}

// Each table state is either "SP" or the entity's own. For PB in 2013 all three become "SP"
// whatever the flags say; for PE in 2013 only the chart is forced, and revenue and expense still
// follow their flags. A state without a configuration row keeps its own tables unless the year
// rule applies.
void TPCASP::CarregaConfiguracaoEstado() {
    const SqlResult estado = FDataAccess->ConsultaBasePCASP(kSqlConfiguracaoEstado, {FEstado});
    const auto antesDe2014 = [&](const QStringList& estados) {
        return estados.contains(FEstado) && ExercicioComoInteiro(FExercicio) < 2014;
    };
    const auto ufDaTabela = [&](bool padrao) { return padrao ? kPlanoPadrao : FEstado; };

    const bool receitaDespesaAntigas = antesDe2014(kPadraoReceitaDespesaAntes2014);
    F_UF_RECEITA = ufDaTabela(receitaDespesaAntigas || texto(estado, "UTILIZA_RECEITA_PADRAO") == kSim);
    F_UF_DESPESA = ufDaTabela(receitaDespesaAntigas || texto(estado, "UTILIZA_DESPESA_PADRAO") == kSim);
    FUtilizaPlanoPadrao = antesDe2014(kPadraoPlanoAntes2014) || texto(estado, "UTILIZA_PLANO_PADRAO") == kSim;
    F_UF_PLANO = ufDaTabela(FUtilizaPlanoPadrao);
}

bool TPCASP::UtilizaPcasp() {
    // The flag is cleared only after the check succeeds, so a query that throws is tried again on
    // the next call.
    if (FCunsultaUtilizaPcasp) {
        FUtilizaPcasp = VerificaExercicioInicial();
        FCunsultaUtilizaPcasp = false;
    }
    return FUtilizaPcasp;
}

bool TPCASP::VerificaExercicioInicial() {
    // This case is decided without asking the chart database for the first year.
    if (FExercicio == QLatin1String("2014") && FEstado == QLatin1String("PA") && FPCASPAtivo) return true;
    // Years compare as text; a state the chart database does not list has
    // no first year and so uses PCASP.
    const QString inicial = textoPrimeiraColuna(FDataAccess->ConsultaBasePCASP(kSqlExercicioInicial, {FEstado}));
    return inicial <= FExercicio;
}

void TPCASP::GetColunasContaCorrente(int Tipo, const QString& Parte, QVariant& Colunas) {
    // Goes by the chart's state, not the entity's own, so a state on the standard plan gets the
    // column fragments of "SP".
    ColunasContaCorrente({F_UF_PLANO, FExercicio, FFiltroFonte}, Tipo, Parte, Colunas);
}

void TPCASP::GetColunasMSC(int Tipo, const QString& Parte, QVariant& Colunas) {
    // The level count is passed as a function, so it is worked out only if ColunasMSC asks for it.
    ColunasMSC(
        FExercicio, Tipo, Parte, [this] { return GetNiveisPlano(); }, Colunas);
}

std::shared_ptr<IPCASPDespesaResult> TPCASP::GetDespesaResult(const QString& Catec) {
    // The code is keyed by the entity's own state but looked up under F_UF_DESPESA: for PB in
    // 2013, a PB key in the "SP" rows.
    return DespesaResult(*FDataAccess, Catec, FEstado, F_UF_DESPESA, FExercicio);
}

std::shared_ptr<IPCASPReceitaResult> TPCASP::GetReceitaResult(const QString& Codre) {
    return ReceitaResult(*FDataAccess, Codre, FEstado, F_UF_RECEITA, FExercicio);
}

// The list is tested against the entity's own state, and only once PCASP is known to be in use;
// the first call may therefore query the chart database.
bool TPCASP::UtilizaPlanoEstadual() { return UtilizaPcasp() && kPlanosEstaduais.contains(FEstado); }

bool TPCASP::UtilizaPlano2018() {
    const int ano = ExercicioComoInteiro(FExercicio);
    // The state TO kept its former chart through 2018.
    return ano >= 2018 && !(FEstado == QLatin1String("TO") && ano == 2018);
}

// A state that no line of the level table names, with revenue tables from "SP", has 8 levels in
// 2018 and 9 in 2019.
int TPCASP::GetNiveisPlano() {
    return NiveisPlano(FEstado, UtilizaPlano2018(), F_UF_RECEITA, ExercicioComoInteiro(FExercicio));
}

// Levels and mask must be asked for the same plan: TO in 2018 has 11 levels and takes the 11-level
// mask of the earlier plan.
QString TPCASP::GetMascaraConta() { return MascaraConta(GetNiveisPlano(), UtilizaPlano2018()); }

// Uses the state passed in, which need not be the engine's own.
int TPCASP::GetTamanhoComplemento(const QString& Estado) { return TamanhoComplementoCatec(Estado); }

QString TPCASP::GetContaContrapartida(const QString& Conta) {
    // The liabilities of the previous year in their order: a debit account
    // is followed by its counterpart.
    const QString anoAnterior = QString::number(ExercicioComoInteiro(FExercicio) - 1);
    // For 2019 this reads the rows of 2018, under the chart's state.
    const SqlResult grupo = FDataAccess->ConsultaBasePCASP(kSqlContrapartidas, {anoAnterior, F_UF_PLANO});
    for (int i = 0; i < grupo.rowCount(); ++i) {
        // The first row with this account decides. With 211 (D) followed by 212 (C), asking for
        // 211 gives 212, and asking for 212 gives an empty text.
        if (grupo.value(i, "CONTA").toString() != Conta) continue;
        // The last debit account has no counterpart after it.
        if (grupo.value(i, "D_C").toString() != QLatin1String("D") || i + 1 == grupo.rowCount()) return {};
        return grupo.value(i + 1, "CONTA").toString();
    }
    return {};
}

QVariant TPCASP::GetArquivoAux(const QString& NomeArq) {
    // The name is upper-cased before it is bound, so the caller may write it in either case.
    const SqlResult arquivo = FDataAccess->ConsultaBasePCASP(kSqlArquivoAux, {NomeArq.toUpper()});
    // A null QVariant tells the caller that no such file is stored.
    return arquivo.isEmpty() ? QVariant() : arquivo.value(0, "DADOS");
}

QString TPCASP::GetFiltroRecursoLivre(const QString& Alias) { return FiltroRecursoLivre(FEstado, Alias); }

bool TPCASP::ConsultaTipoCatec(const QString& Catec, bool Analitico) {
    return FTabelaCatec.ConsultaTipoCatec(Catec, Analitico);
}

QString TPCASP::ConsultaTipoCatecEstado(const QString& Catec) {
    return FTabelaCatec.ConsultaTipoCatecEstado(Catec, FEstado);
}

QString TPCASP::GetFiltroVinculacao(const QString& Alias, const QString& AliasRP, qint16 Tipo, CheckList* Lista) {
    return FiltroVinculacao(Alias, AliasRP, Tipo, Lista);
}

bool TPCASP::HouveMovimento(qint16 Mes, const QString& FiltroEmpresa) {
    // The qualifier is needed: inside the class the plain name finds this two-argument member,
    // which hides the free function.
    return vrx::HouveMovimento(*FDataAccess, FExercicio, Mes, FiltroEmpresa);
}

}  // namespace vrx
