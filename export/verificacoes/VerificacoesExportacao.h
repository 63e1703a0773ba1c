#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "platform/ClientDataSet.h"

namespace vrx {

class Connection;
class ReadAhead;
class Report;
class ServicosExportacao;
struct ContextoExecucao;

// The consistency checks an export run makes before writing its files.
// Each check keeps its rows in its own dataset, reads the run's period and
// entity filter from the context, shows its own message and report (the
// run decides whether a problem stops it) and answers whether it found a
// problem. Codes read from the database are compared as values, never
// pasted into a query or a filter.
class VerificacoesExportacao {
public:
    using Visualiza = std::function<void(Report&)>;

    VerificacoesExportacao(Connection& conexao, const ContextoExecucao& contexto, ClientDataSet& qrCliente,
                           Visualiza visualiza);
    ~VerificacoesExportacao();

    // Starts reading the opening budget by source on a connection of its
    // own: it scans the whole journal, and runs meanwhile beside the
    // run's own reads. OrcamentoNaoFechado() then takes its rows.
    void AntecipaOrcamento();

    // Units that stand under two names or entities: message, the units'
    // commitments and, when some are shared by entities, their sheets.
    bool UNIDADE_ORCAMENTARIA_DUPLICADA();
    // Payables carried over whose earlier-year unit no longer exists.
    bool UnidadesAnteriores();
    // Economic categories used by commitments and not related to the court's.
    bool CategoriasSemRelacao();
    // Units of the period's commitments with more than one ordinator.
    QStringList UnidadesComOrdenadores();
    bool ContasDuplicadas();
    bool ClassificacaoContas();
    bool PagamentosSemEmpenho();
    // The first payment order without its split: ORDPGSEQ and EMPRESA.
    std::optional<std::pair<QString, QString>> OrdemSemRateio();
    // The first commitment whose split differs from its payments.
    std::optional<QString> RateioDivergente();
    bool OrcamentoNaoFechado();
    bool LancamentosSemSequencia();
    bool FichasDivergentes();
    // Revenue sheets whose court code is not in the court's table (from
    // the court-tables folder `pastaTabelas`) go to the error log.
    bool RelacaoReceita(ServicosExportacao& servicos, const QString& pastaTabelas);
    // True when the opening entries agree with the registries.
    bool VerificaContas();
    bool VerificaRP();

    ClientDataSet cdsUNIDADE_REL{"cdsUNIDADE_REL"};
    ClientDataSet cdsFICHA{"cdsFICHA"};
    ClientDataSet cdsErro{"cdsErro"};
    ClientDataSet cdsXMLConta{"cdsXMLConta"};
    ClientDataSet cdsConta{"cdsConta"};
    ClientDataSet cdsDespRec{"cdsDespRec"};
    ClientDataSet cdsEntidade{"cdsEntidade"};
    ClientDataSet cdsFonte{"cdsFonte"};
    ClientDataSet cdsDotac{"cdsDotac"};

private:
    void abre(ClientDataSet& ds, const QString& sql, const QVariantMap& parametros = {});
    std::optional<SqlResult> orcamentoAntecipado();
    QVariantMap periodo() const;
    QString filtro(const QString& coluna) const;
    void imprime(const struct DescricaoVerificacao& descricao, const std::vector<ClientDataSet*>& dados);

    Connection& conexao_;
    const ContextoExecucao& contexto_;
    ClientDataSet& qrCliente_;
    Visualiza visualiza_;
    std::unique_ptr<ReadAhead> orcamento_;
};

}  // namespace vrx
