#pragma once

#include <QString>
#include <QVariant>
#include <memory>

#include "pcasp/IPCASPDespesaResult.h"
#include "pcasp/IPCASPReceitaResult.h"

namespace vrx {

// The choice list that GetFiltroVinculacao fills with the earmarking
// categories and reads the ticked ones from. A screen adapts its own
// widget to it, so the engine never depends on a toolkit.
class CheckList {
public:
    virtual ~CheckList() = default;
    virtual void clear() = 0;
    virtual void addItem(const QString& caption) = 0;
    virtual int count() const = 0;
    virtual bool isChecked(int index) const = 0;
};

// The chart-of-accounts engine as the rest of the system sees it: one
// instance per run, built for the entity's state and exercise year and
// shared through std::shared_ptr. The operations keep the engine's
// contract order.
class IPCASP {
public:
    virtual ~IPCASP() = default;

    virtual std::shared_ptr<IPCASPDespesaResult> GetDespesaResult(const QString& Catec) = 0;
    virtual std::shared_ptr<IPCASPReceitaResult> GetReceitaResult(const QString& Codre) = 0;
    // Whether the entity's state uses PCASP in the exercise year; computed
    // once per engine.
    virtual bool UtilizaPcasp() = 0;
    virtual bool UtilizaPlanoEstadual() = 0;
    virtual bool GetUtilizaPlanoPadrao() = 0;
    // The states whose revenue tables, expense tables and chart the engine
    // follows: the entity's own, or "SP" for the standard plan.
    virtual QString GetUfReceita() = 0;
    virtual QString GetUfDespesa() = 0;
    virtual QString GetUfPlano() = 0;
    virtual bool UtilizaPlano2018() = 0;
    virtual int GetNiveisPlano() = 0;
    virtual QString GetMascaraConta() = 0;
    virtual int GetTamanhoComplemento(const QString& Estado) = 0;
    virtual QString GetContaContrapartida(const QString& Conta) = 0;
    // The account-detail fragment of family Tipo: Parte "S" a select list
    // (QString), "G" its grouping list (QString), "A" the column names
    // (QStringList). Colunas keeps its value when there is no such fragment.
    virtual void GetColunasContaCorrente(int Tipo, const QString& Parte, QVariant& Colunas) = 0;
    virtual void GetColunasMSC(int Tipo, const QString& Parte, QVariant& Colunas) = 0;
    virtual QVariant GetArquivoAux(const QString& NomeArq) = 0;
    virtual QString GetFiltroRecursoLivre(const QString& Alias) = 0;
    virtual bool ConsultaTipoCatec(const QString& Catec, bool Analitico) = 0;
    virtual QString ConsultaTipoCatecEstado(const QString& Catec) = 0;
    virtual QString GetFiltroVinculacao(const QString& Alias, const QString& AliasRP, qint16 Tipo,
                                        CheckList* Lista) = 0;
    virtual bool HouveMovimento(qint16 Mes, const QString& FiltroEmpresa) = 0;
};

}  // namespace vrx
