#pragma once

#include <QHash>
#include <QVariant>
#include <functional>

#include "platform/ClientDataSet.h"

namespace vrx {

class Connection;

// Called before the first step with (0, total) and after each step.
using AvancoCorrecao = std::function<void(int feitos, int total)>;

// The budget units of payables carried over in the journal's opening
// lines against the commitments of the execution: which differ, which
// commitments the execution no longer has, and their correction.
class AcertoCODLO_RP {
public:
    explicit AcertoCODLO_RP(Connection& conexao);

    // EMPRESA, ANO, EMPENHO, CODLO (the execution's unit), CODLO_DIARIO (the
    // journal's); ordered by EMPENHO and ANO.
    ClientDataSet cdsContasDiff{"cdsContasDiff"};
    // Commitments of the opening lines missing from the execution: EMPRESA,
    // CODLO, ANO, EMPENHO and EXCLUIR, "SIM" when their lines balance to
    // zero, else "ANALISAR"; ordered by EMPRESA, EMPENHO and ANO.
    ClientDataSet cdsRelRP{"cdsRelRP"};

    // Fills both lists, writing the execution's commitments to
    // contas_temp.xml in the user's work folder.
    void Analisar();
    // Gives the opening lines of each difference the execution's unit, all
    // in one transaction: a failure leaves every line as it was.
    void CorrigirUnidades(const AvancoCorrecao& avanco = {});
    // Deletes the payable lines of the missing commitments marked "SIM",
    // all in one transaction; answers how many.
    int ApagarSemExecucao(const AvancoCorrecao& avanco = {});

    static QString ArquivoRestos();

private:
    // The unit of each commitment of payables carried over, by entity,
    // year and number.
    QHash<QString, QVariant> leRestos();
    void diferencaDeUnidade(const QVariant& ug, const QVariant& ano, const QVariant& empenho, const QVariant& codlo,
                            const QVariant& codloDiario);
    void semExecucao(const QVariant& ug, const QVariant& codlo, const QVariant& ano, const QVariant& empenho);

    Connection& conexao_;
    ClientDataSet cdsRestos_{"cdsRestos"};
};

}  // namespace vrx
