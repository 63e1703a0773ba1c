#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <cstdint>
#include <vector>

#include "platform/Decimal.h"
#include "platform/SqlResult.h"

namespace vrx {

class IPCASP;

// An account-detail code that an entry of the month carries.
struct CodigoDoLancamento {
    int seq;
    QString codigo;
};

// Two values of one column in the order of the database's GROUP BY and
// ORDER BY: NULL first; texts as its collation compares them, trailing
// blanks aside ("A" equals "A ").
int ComparaValores(const QVariant& a, const QVariant& b);

// The expressions of a select or grouping list of the chart engine, each
// with the name the database gives its column ("FONGRUPO" for "... AS
// FONGRUPO", "BALCO" for "CONDIA_VRX.BALCO").
struct ExpressaoColuna {
    QString expressao;
    QString nome;
};
std::vector<ExpressaoColuna> ExpressoesDaLista(const QString& lista);

// The family code of a line's account in the journal's read, joined to
// the court's chart (CONPLA_VRX): "(0)" without an account detail.
QString CodigoDaConta();

// Where the month's read puts what the items take of a line: its entry,
// its account's family code (CodigoDaConta), its value (CREDI minus DEBIT)
// and, from `expressoes` on, the families' expressions.
struct ColunasDosItens {
    int seq;
    int codigo;
    int valor;
    int expressoes;
};

// The items of the month's entries, every account-detail family at once,
// from the lines of the month's one read, each with the columns the chart
// engine gives for its family, grouped here as each family's grouping list
// groups them and in its order. Every line of an entry counts, whatever
// its date or entity. `codigos` are the family codes the lines may carry
// (the chart's); codes that no family writes are left out.
class ItensDoMes {
public:
    ItensDoMes(IPCASP& pcasp, const QStringList& codigos, ColunasDosItens posicoes);
    ~ItensDoMes();
    ItensDoMes(const ItensDoMes&) = delete;
    ItensDoMes& operator=(const ItensDoMes&) = delete;

    // The families' expressions, each once, for the read to fetch in this
    // order from its column `posicoes.expressoes`.
    const QStringList& expressoes() const { return expressoes_; }
    // The read's columns, before its first line.
    void colunas(const QVector<SqlColumn>& lidas);
    // A line of the read whose account is in the chart; its values may be
    // taken.
    void linha(QVariantList& valores);
    // After the read, before the items are asked for: only the (entry,
    // code) pairs to write keep their lines.
    void conclui(const QList<CodigoDoLancamento>& codigos);

    // The groups of entry `seq` under `codigo`, as the family's grouped
    // query returns them: SEQ_KESTRO, TIPONATULANCAMENTO, ESPECIFIC, VALOR
    // and the engine's select list. Entries are asked for in ascending
    // order. Throws PCASPError when the engine has no columns for the
    // family.
    SqlResult itens(int seq, const QString& codigo);

    // An entry's debits and credits as its items carry them.
    struct Totais {
        int seq;
        Decimal debitos;
        Decimal creditos;
    };
    // The entries whose items' debits and credits differ, ascending. Asked
    // for before the first `itens`.
    std::vector<Totais> desbalanceados() const;

private:
    struct Familia;
    class Distintos;
    // A family code the lines may carry.
    struct Codigo {
        QString texto;
        int familia;  // position in familias_
    };
    // A month's line holds its family's values as positions among the
    // distinct values of each expression, most of them repeating from
    // line to line.
    struct Linha {
        int seq;
        std::uint32_t inicio;  // its first value in valores_
        int codigo;            // position in codigos_
        Decimal valor;         // CREDI minus DEBIT
    };
    // The value `i` of the family's used expressions of a line, and its
    // place in the database's order.
    const QVariant& valor(const Familia& f, const Linha& linha, int i) const;
    std::uint32_t ordemDe(const Familia& f, const Linha& linha, int i) const;
    // The groups of the lines `daEntrada` of one entry under `codigo`,
    // each line a group's values: SEQ_KESTRO, nature, code, VALOR and the
    // family's select list.
    QVector<QVariantList> agrupa(const Familia& f, int seq, const QString& codigo,
                                 std::vector<const Linha*> daEntrada) const;

    ColunasDosItens posicoes_;
    QStringList expressoes_;
    std::vector<Familia> familias_;
    std::vector<Codigo> codigos_;
    QHash<QString, int> codigoDoTexto_;  // position in codigos_
    std::vector<Distintos> distintos_;   // one for each of expressoes_
    std::vector<Linha> linhas_;
    std::vector<std::uint32_t> valores_;  // the lines' values, positions in distintos_
    size_t proxima_ = 0;
};

}  // namespace vrx
