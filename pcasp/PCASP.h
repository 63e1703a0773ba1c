#pragma once

#include <QString>
#include <memory>

#include "pcasp/IPCASP.h"
#include "pcasp/IPCASPDataAccess.h"
#include "pcasp/TabelaCatecNacional.h"

namespace vrx {

// The chart-of-accounts engine for one state and exercise year. Its
// configuration is read once, when it is built, and never changes: an
// entity or year change needs a new engine. Construction raises the error
// of any query it makes, and PCASPError for a state code that is not a
// federative unit.
class TPCASP final : public IPCASP {
public:
    // CgcFiltroFonteGrupo: the one entity of state MG whose journal still
    // carries its resource source as group and code up to 2017 (an
    // installation setting; empty for every other installation).
    TPCASP(const QString& Estado, const QString& Exercicio, std::shared_ptr<IPCASPDataAccess> DataAccess,
           const QString& CgcFiltroFonteGrupo = {});
    // The national CATEC table's loader refers to this engine.
    TPCASP(const TPCASP&) = delete;
    TPCASP& operator=(const TPCASP&) = delete;

    std::shared_ptr<IPCASPDespesaResult> GetDespesaResult(const QString& Catec) override;
    std::shared_ptr<IPCASPReceitaResult> GetReceitaResult(const QString& Codre) override;
    bool UtilizaPcasp() override;
    bool UtilizaPlanoEstadual() override;
    bool GetUtilizaPlanoPadrao() override { return FUtilizaPlanoPadrao; }
    QString GetUfReceita() override { return F_UF_RECEITA; }
    QString GetUfDespesa() override { return F_UF_DESPESA; }
    QString GetUfPlano() override { return F_UF_PLANO; }
    bool UtilizaPlano2018() override;
    int GetNiveisPlano() override;
    QString GetMascaraConta() override;
    int GetTamanhoComplemento(const QString& Estado) override;
    QString GetContaContrapartida(const QString& Conta) override;
    void GetColunasContaCorrente(int Tipo, const QString& Parte, QVariant& Colunas) override;
    void GetColunasMSC(int Tipo, const QString& Parte, QVariant& Colunas) override;
    QVariant GetArquivoAux(const QString& NomeArq) override;
    QString GetFiltroRecursoLivre(const QString& Alias) override;
    bool ConsultaTipoCatec(const QString& Catec, bool Analitico) override;
    QString ConsultaTipoCatecEstado(const QString& Catec) override;
    QString GetFiltroVinculacao(const QString& Alias, const QString& AliasRP, qint16 Tipo, CheckList* Lista) override;
    bool HouveMovimento(qint16 Mes, const QString& FiltroEmpresa) override;

    // The resource-source expression of state MG's fragments; empty for
    // every other state.
    const QString& FiltroFonte() const { return FFiltroFonte; }

private:
    void LeFiltroFonte(const QString& CgcFiltroFonteGrupo);
    void CarregaConfiguracaoEstado();
    bool VerificaExercicioInicial();

    std::shared_ptr<IPCASPDataAccess> FDataAccess;
    bool FPCASPAtivo = false;
    QString FExercicio;
    QString FEstado;
    QString FFiltroFonte;
    bool FUtilizaPcasp = false;
    bool FUtilizaPlanoPadrao = false;
    bool FCunsultaUtilizaPcasp = true;
    QString F_UF_RECEITA;
    QString F_UF_DESPESA;
    QString F_UF_PLANO;
    TabelaCatecNacional FTabelaCatec;
};

}  // namespace vrx
