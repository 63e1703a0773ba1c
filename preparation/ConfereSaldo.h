#pragma once

#include <QString>

#include "platform/ClientDataSet.h"
#include "platform/report/ClientDataSetSource.h"
#include "platform/report/Report.h"

namespace vrx {

class Connection;

// What the balance check asks for: the account's leading digits, the
// entity and its type, the court unit code, and the consolidation box.
struct FiltroConfereSaldo {
    QString conta;
    QString empresa;
    QString tipo;
    QString unidade;
    bool consolidado = false;
};

// The debits, credits and balance that the court journal holds for the
// accounts beginning with some digits, month by month (13 and 14 the
// closing periods, 0 the kinds of entry that belong to no month), with a
// total row; and the printed list of them. It only reads.
class ConfereSaldo {
public:
    explicit ConfereSaldo(Connection& conexao);

    // GRUPO (1 a detail, 2 the total), MOVIMENTO, BALCO, TITCO, DEBIT,
    // CREDI, SALDO_CONTA (credits minus debits).
    ClientDataSet cdsConta{"cdsConta"};

    // Reads the rows for the filter into cdsConta.
    void Apura(const FiltroConfereSaldo& filtro);

    // The report over cdsConta as it stands.
    Report& relatorio();

private:
    ClientDataSetSource ppConta_{cdsConta};
    Report relatorio_;
};

}  // namespace vrx
