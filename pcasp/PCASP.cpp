#include "pcasp/PCASP.h"

#include <QStringList>

#include "pcasp/ColunasContaCorrente.h"
#include "pcasp/ColunasMSC.h"
#include "pcasp/Exercicio.h"
#include "pcasp/PCASPError.h"
#include "pcasp/PCASPUF.h"

namespace vrx {

namespace {

const QString kSqlPcaspAtivo = "select pcasp from cadcli";
const QString kSqlCgc = "select cgc from cadcli";
const QString kSqlConfiguracaoEstado =
    "select UTILIZA_RECEITA_PADRAO,UTILIZA_DESPESA_PADRAO,UTILIZA_PLANO_PADRAO from ESTADOS_PCASP where uf = ?";
const QString kSqlExercicioInicial = "select exerc_inicial from ESTADOS_PCASP where uf = ?";

// State MG's resource source: group and code of the source, or (the
// default, and every year after 2017) code digit and earmark group.
const QString kFiltroFonteGrupoCodigo = " CONDIA_VRX.fongrupo || CONDIA_VRX.foncodigo ";
const QString kFiltroFonteCodigoVinculo =
    " SUBSTRING(CONDIA_VRX.foncodigo from 2 for 1) ||  SUBSTRING(CONDIA_VRX.vingrupo from 2 for 2) ";

const QString kPlanoPadrao = "SP";
const QString kSim = "S";

// States that, before 2014, took their revenue and expense tables from the
// standard plan whatever the chart database says; the chart rule also
// covers PE.
const QStringList kPadraoReceitaDespesaAntes2014 = {"QZ", "RR", "PB"};
const QStringList kPadraoPlanoAntes2014 = {"QZ", "RR", "PB", "PE"};

// The first row's column as text; empty when there is no row.
QString texto(const SqlResult& linhas, const QString& coluna) {
    return linhas.isEmpty() ? QString() : linhas.value(0, coluna).toString();
}

QString textoPrimeiraColuna(const SqlResult& linhas) {
    return linhas.isEmpty() ? QString() : linhas.value(0, 0).toString();
}

}  // namespace

TPCASP::TPCASP(const QString& Estado, const QString& Exercicio, std::shared_ptr<IPCASPDataAccess> DataAccess,
               const QString& CgcFiltroFonteGrupo)
    : FDataAccess(std::move(DataAccess)), FExercicio(Exercicio), FEstado(Estado) {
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

void TPCASP::LeFiltroFonte(const QString& CgcFiltroFonteGrupo) {
    const QString cgc = texto(FDataAccess->ConsultaBaseContabil(kSqlCgc), "CGC");
    const bool entidadeAntiga = !CgcFiltroFonteGrupo.isEmpty() && cgc == CgcFiltroFonteGrupo;
    FFiltroFonte = (!entidadeAntiga || ExercicioComoInteiro(FExercicio) > 2017) ? kFiltroFonteCodigoVinculo
                                                                                : kFiltroFonteGrupoCodigo;
}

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
    if (FCunsultaUtilizaPcasp) {
        FUtilizaPcasp = VerificaExercicioInicial();
        FCunsultaUtilizaPcasp = false;
    }
    return FUtilizaPcasp;
}

bool TPCASP::VerificaExercicioInicial() {
    if (FExercicio == QLatin1String("2014") && FEstado == QLatin1String("PA") && FPCASPAtivo) return true;
    // Years compare as text; a state the chart database does not list has
    // no first year and so uses PCASP.
    const QString inicial = textoPrimeiraColuna(FDataAccess->ConsultaBasePCASP(kSqlExercicioInicial, {FEstado}));
    return inicial <= FExercicio;
}

void TPCASP::GetColunasContaCorrente(int Tipo, const QString& Parte, QVariant& Colunas) {
    ColunasContaCorrente({F_UF_PLANO, FExercicio, FFiltroFonte}, Tipo, Parte, Colunas);
}

void TPCASP::GetColunasMSC(int Tipo, const QString& Parte, QVariant& Colunas) {
    ColunasMSC(
        FExercicio, Tipo, Parte, [this] { return GetNiveisPlano(); }, Colunas);
}

std::shared_ptr<IPCASPDespesaResult> TPCASP::GetDespesaResult(const QString&) {
    OperacaoPCASPNaoDisponivel("GetDespesaResult");
}

std::shared_ptr<IPCASPReceitaResult> TPCASP::GetReceitaResult(const QString&) {
    OperacaoPCASPNaoDisponivel("GetReceitaResult");
}

bool TPCASP::UtilizaPlanoEstadual() { OperacaoPCASPNaoDisponivel("UtilizaPlanoEstadual"); }

bool TPCASP::UtilizaPlano2018() { OperacaoPCASPNaoDisponivel("UtilizaPlano2018"); }

int TPCASP::GetNiveisPlano() { OperacaoPCASPNaoDisponivel("GetNiveisPlano"); }

QString TPCASP::GetMascaraConta() { OperacaoPCASPNaoDisponivel("GetMascaraConta"); }

int TPCASP::GetTamanhoComplemento(const QString&) { OperacaoPCASPNaoDisponivel("GetTamanhoComplemento"); }

QString TPCASP::GetContaContrapartida(const QString&) { OperacaoPCASPNaoDisponivel("GetContaContrapartida"); }

QVariant TPCASP::GetArquivoAux(const QString&) { OperacaoPCASPNaoDisponivel("GetArquivoAux"); }

QString TPCASP::GetFiltroRecursoLivre(const QString&) { OperacaoPCASPNaoDisponivel("GetFiltroRecursoLivre"); }

bool TPCASP::ConsultaTipoCatec(const QString&, bool) { OperacaoPCASPNaoDisponivel("ConsultaTipoCatec"); }

QString TPCASP::ConsultaTipoCatecEstado(const QString&) { OperacaoPCASPNaoDisponivel("ConsultaTipoCatecEstado"); }

QString TPCASP::GetFiltroVinculacao(const QString&, const QString&, qint16, CheckList*) {
    OperacaoPCASPNaoDisponivel("GetFiltroVinculacao");
}

bool TPCASP::HouveMovimento(qint16, const QString&) { OperacaoPCASPNaoDisponivel("HouveMovimento"); }

}  // namespace vrx
