/*
 * Clears the lock dates of entities around a save and writes them back before the transaction is
 * settled. levanta remembers the dates it cleared, grava does the caller's writing, and restaura
 * puts the dates back. The number of refused rows then decides between commit and rollback.
 */
#include "common/TravasEntidade.h"

#include <QVector>

#include "platform/Connection.h"

namespace vrx {

namespace {

struct Travas {
    int empresa;
    QVariant trava, travaDiario;
};

QVector<Travas> levanta(Connection& conexao, const QSet<int>& empresas) {
    QVector<Travas> travas;
    for (int empresa : empresas) {
        const SqlResult r =
            conexao.query("SELECT TRAVA, TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = ?", QVariantList{empresa});
        // Entities without a row, or with both dates NULL, are not remembered, so restaura does
        // not touch them.
        if (r.isEmpty() || (r.value(0, 0).isNull() && r.value(0, 1).isNull())) continue;
        travas.append({empresa, r.value(0, 0), r.value(0, 1)});
        conexao.execute("UPDATE TABEMPRESA SET TRAVADIARIO = NULL, TRAVA = NULL WHERE EMPRESA = ?", {empresa});
    }
    return travas;
}

void restaura(Connection& conexao, const QVector<Travas>& travas) {
    for (const Travas& t : travas)
        conexao.execute("UPDATE TABEMPRESA SET TRAVADIARIO = ?, TRAVA = ? WHERE EMPRESA = ?",
                        {t.travaDiario, t.trava, t.empresa});
}

}  // namespace

int GravaSemTravas(Connection& conexao, const QSet<int>& empresas, const std::function<int()>& grava) {
    TransactionScope transacao(conexao);
    const QVector<Travas> travas = levanta(conexao, empresas);
    int recusadas = 0;
    try {
        recusadas = grava();
    } catch (...) {
        // Inside a transaction that is not ours the rollback is not ours
        // either: the locks go back by hand.
        if (!transacao.startedHere()) restaura(conexao, travas);
        throw;
    }
    // The dates go back before the commit, so a committed save does not leave these entities with
    // the cleared values.
    restaura(conexao, travas);
    if (recusadas > 0)
        transacao.rollback();
    else
        transacao.commit();
    return recusadas;
}

}  // namespace vrx
