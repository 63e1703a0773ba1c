#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace vrx {

class Connection;

// An opening line of the journal whose bank account the register holds
// under another court type: the register's account (banco, agencia, conta
// as the register's formatters give them) and type, and the line's own
// values, which a correction selects it by.
struct DiferencaTipoConta {
    int empresa = 0;
    QString banco, agencia, conta, tipo;
    QVariant bancoDiario, agenciaDiario, contaXml, contaDiario;
    QString tipoDiario;  // "1" when the line has none
};

// The opening lines (entry kind 1) whose bank account's type differs from
// the register's. An account and a line are the same account when entity,
// bank, agency and number agree as the court's files write them, whatever
// form the register and the journal keep them in: January's check before
// the files and the opening-entry correction both ask this.
std::vector<DiferencaTipoConta> DiferencasTipoConta(Connection& conexao);

}  // namespace vrx
