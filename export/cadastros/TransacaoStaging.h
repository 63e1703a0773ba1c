#pragma once

#include <QString>

#include "platform/Connection.h"
#include "platform/Error.h"

namespace vrx {

// Another connection held the staging table past the wait: this run stops
// before placing any file, with a text naming its month and entity.
class StagingOcupado : public Error {
public:
    using Error::Error;
};

// The one transaction of a staging, which keeps the staging table to itself
// from its start. A staging deletes the month's rows and inserts them again,
// and its delete does not see the rows another run inserted and has not yet
// committed: two runs staging at once left both sets. The second one waits
// for the first to end instead, and stops with StagingOcupado when it waits
// too long (a large city's staging takes about a second). It sets the run's
// transaction aside: that one keeps the state of the database of the run's
// start, in which the delete would miss the rows others committed since.
class TransacaoStaging {
public:
    // `dados` names the staged data in the message ("a Conciliação
    // Bancária"); `referencia` is the run's month, mm.yyyy, whichever month
    // it stages.
    TransacaoStaging(Connection& conexao, const QString& tabela, const QString& dados, const QString& referencia,
                     int empresa);

    void commit() { transacao_.commit(); }

private:
    TransactionScope transacao_;
};

}  // namespace vrx
