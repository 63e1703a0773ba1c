#pragma once

#include <QString>

#include "platform/ClientDataSet.h"

namespace vrx {

class Connection;

// The court types of bank accounts in the journal's opening lines against
// the bank-account register: which differ, and their correction.
class AcertoContaBancariaTipo {
public:
    explicit AcertoContaBancariaTipo(Connection& conexao);

    // EMPRESA, BANCO, AGENCIA, CONTA (the register's, in the court's form),
    // CONTA_XML (the journal's), TIPO (the register's type), TIPODIARIO
    // (the journal's, "1" when it has none), and the line's BANCO_DIARIO,
    // AGENCIA_DIARIO and CONTA_DIARIO. Each time it closes, its rows are
    // saved to TEMP_DIFF.XML in the user's work folder.
    ClientDataSet cdsContasDiff{"cdsContasDiff"};

    // Lists the opening lines whose type differs from their account's;
    // answers how many.
    int Analisar();
    // Gives the listed opening lines of each difference the register's
    // type, all in one transaction: a failure leaves every line as it was.
    void Corrigir();
    // Saves the list to its file and closes it.
    void Fecha();

    static QString ArquivoDiferencas();

private:
    Connection& conexao_;
};

}  // namespace vrx
