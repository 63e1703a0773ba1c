#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <memory>

#include "export/ContextoExecucao.h"
#include "export/diario/ItensDoMes.h"

namespace vrx {

class BesideScreen;
class Connection;
class IPCASP;

// An entry of the month as the file carries it.
struct Lancamento {
    int seq;
    QString tipoLanc;  // "1", or "2" for a reversal
    QDate data;
    QString tipo;      // the movement kind, "1" to "4"
    QString codloVrx;  // the budget unit
};

// A line of the month that the file leaves out: it has no account or one
// missing from the court's chart, its entity is missing or unknown, or its
// entry kind is missing or one that no month exports on its date. A line
// whose account is in the chart is not left out when its entry is written
// with a line of its family: it goes in that family's items.
struct LinhaDeixada {
    int seq;
    QVariant balco;  // NULL: no account
    QVariant ug;     // NULL: no entity
    QVariant ie;     // NULL: no entry kind
    bool foraDoPlano;
    bool entidadeDesconhecida;
    bool tipoDesconhecido;   // past the final closing's
    bool encerramentoAntes;  // a closing kind dated before 31 December
};

// What the run takes of the month's journal, all from one read of every
// line of the month's entries, whatever the lines' numbers, and of the
// month's lines without an entry: the entries of the month's kinds and
// entities, in ascending order, their family codes and netting, what the
// checks find, the spans of the month's lines, and the items; and the
// entries' histories, which the database chooses.
struct DiarioDoMes {
    QList<Lancamento> lancamentos;
    // In entry order, each entry's codes in text order, "(1)" before
    // "(10)" before "(2)".
    QList<CodigoDoLancamento> codigos;
    // The first non-blank text of each entry's lines dated in the month, as
    // the database orders the column.
    QHash<int, QString> historicos;
    // Entries with some (date, account) that does not net to zero.
    QSet<int> naoZerados;
    // An entry once for each further combination of reversal flag, date,
    // kind and unit its lines carry (the first is written).
    QList<int> divergentes;
    QList<int> foraDoMes;          // entries with lines dated outside the month or undated
    QList<LinhaDeixada> deixadas;  // by entry and account
    // Spans of line numbers holding every line dated in the month, those
    // without an entry number too.
    QList<FaixaDiario> faixas;
    // Null without the chart engine or without entries.
    std::unique_ptr<ItensDoMes> itens;
};

// With `aoLado`, the lines read are sorted and grouped beside the screen.
DiarioDoMes LeDiarioDoMes(Connection& conexao, const ContextoExecucao& c, IPCASP* pcasp,
                          BesideScreen* aoLado = nullptr);

}  // namespace vrx
