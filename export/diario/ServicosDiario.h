#pragma once

#include <QHash>
#include <QString>
#include <optional>

#include "platform/Decimal.h"

namespace vrx {

class ClientDataSet;
class Connection;
class ServicosExportacao;
struct ContextoExecucao;

// What the account-detail families need from the run while the journal is
// written: the error log and the items' status, the tax-id check, the
// exercise year, the cash classification, the commitment numbering, the
// court's revenue codes and funding sources, the bank accounts' classes.
class ServicosDiario {
public:
    ServicosDiario(ServicosExportacao& servicos, Connection& conexao, ClientDataSet& fontes,
                   const ContextoExecucao& contexto);

    // Logs the problem; the items' status row will show problems.
    void registraErro(int seq, const QString& tipo, const QString& id, const QString& erro, const QString& solucao);
    // Whether an item problem was logged in this build.
    bool itensComProblemas() const { return itensComProblemas_; }

    // The developer trace of one item, with its note.
    void salvaLog(const QString& sequencia, const QString& natureza, const QString& balco, const QString& codigo,
                  const QString& observacao, const Decimal& valor);

    // The tax id, or fourteen zeros when it is blank or fails its check.
    QString validaCpfCnpj(const QString& documento);
    const QString& anoExercicio() const;
    const QString& classificacaoCaixa() const;
    // The court's code of a revenue code: empty when its relation carries
    // none, the code shortened when it has no relation.
    QString devolveReceita(const QString& codre);
    // A commitment number in the court's form, seven digits.
    QString numeroEmpenho(const QString& ndoc) const;

    // Whether the court's funding-source table lists `codigo`; nothing when
    // the table file is not in the court-tables folder (no check then).
    std::optional<bool> fonteExiste(const QString& codigo);
    // A funding source (neither empty nor "0") that a journal line of the
    // bank account carries, of any date and entity; empty when none does.
    QString fonteDaContaBancaria(const QString& contaXml);
    // The court's classification of a bank account of DESCON; empty when
    // there is no such account.
    QString classificacaoDaConta(const QString& conta);

private:
    ServicosExportacao& servicos_;
    Connection& conexao_;
    ClientDataSet& fontes_;
    const ContextoExecucao& contexto_;
    bool itensComProblemas_ = false;
    std::optional<QHash<QString, QString>> fontesDasContas_;
    std::optional<QHash<QString, QString>> classesDasContas_;
};

}  // namespace vrx
