#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

#include "export/escrita/Registro.h"

namespace vrx {

class Connection;

namespace empenhos {

// The ordinators' terms of office, read once, answering for a unit and a
// date: AG_CPF, the CPF of the term with the latest start (then the
// highest code) that holds the date, a term without an end being open;
// and AG_TERMOS, how many distinct agents' CPFs hold it. The engine's
// rules hold: a NULL unit or date matches nothing, trailing blanks of a
// unit or a CPF do not count, a NULL CPF is no agent.
class OrdenadoresNaData {
public:
    struct Ordenador {
        QVariant cpf;  // NULL when no term holds the date
        qlonglong termos = 0;
    };
    using DataDaLinha = std::function<QDate(const Linha&)>;

    explicit OrdenadoresNaData(Connection& conexao);

    Ordenador naData(const QVariant& unidade, const QDate& data) const;
    // Adds AG_CPF and AG_TERMOS to every row, from its `unidade` column
    // and the date `data` gives for it.
    void completa(SqlResult& resultado, const QString& unidade, const DataDaLinha& data) const;

private:
    struct Termo {
        QDate inicio, fim;  // fim: invalid while open
        QVariant cpf;
    };
    // Per unit, latest start first, then highest code.
    QHash<QString, QVector<Termo>> termos_;
};

}  // namespace empenhos
}  // namespace vrx
