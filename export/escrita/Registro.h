#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

#include "export/ContextoExecucao.h"
#include "export/escrita/Filho.h"
#include "export/escrita/Linha.h"
#include "platform/SqlResult.h"

namespace vrx {

class EscritaRegistro;

// A row of a record type's query while it is written, with the run it
// belongs to.
class LinhaRegistro : public Linha {
public:
    LinhaRegistro(const SqlResult& resultado, int linha, const ContextoExecucao& contexto)
        : Linha(resultado, linha), contexto_(contexto) {}

    const ContextoExecucao& contexto() const { return contexto_; }

private:
    const ContextoExecucao& contexto_;
};

// A statement made of fixed fragments, with every value bound.
struct Consulta {
    QString sql;
    QVariantList parametros;

    Consulta& mais(const QString& fragmento, const QVariantList& valores = {}) {
        sql += fragmento;
        parametros += valores;
        return *this;
    }
};

// A text built from a row.
using TextoDaLinha = std::function<QString(const Linha&)>;

// A check of one row: when `falha` holds, the error goes to the log under
// the row's key and the record type is marked as written with problems.
// A check that names its own key, or builds its text from the row, says
// so in `chave` and `erroDaLinha`.
struct Verificacao {
    std::function<bool(const LinhaRegistro&)> falha;
    QString erro = {};
    QString solucao;
    TextoDaLinha chave = {};
    TextoDaLinha erroDaLinha = {};
};

// One record type of a monthly file: the texts of its status row and
// error log, its query, its checks and the children of its element.
struct Registro {
    // SoJaneiro: the other months close the status row as nothing found;
    // JaneiroEEncerramento: the same, but months 13 and 14 write too.
    enum class Quando { Sempre, SoJaneiro, JaneiroEEncerramento };

    int numero = 0;       // the record number of the error log
    QString legenda;      // progress caption
    QString linhaStatus;  // row of the status list
    QString elemento;
    QString tipoErro = {};  // TIPO of the error log; none: ""
    Quando quando = Quando::Sempre;
    std::function<Consulta(const ContextoExecucao&)> consulta;
    QString chave = {};  // column that identifies a row in the error log; none: ""
    QList<Verificacao> verificacoes = {};
    QList<Filho<LinhaRegistro>> filhos;
    // Steps of a record type's own, before the query and when it finds
    // nothing; either may log errors through the writer it receives.
    std::function<void(EscritaRegistro&)> antes = {};
    std::function<void(EscritaRegistro&)> semLinhas = {};
    // The query reads what `antes` staged and committed: it runs in a
    // transaction of its own, as the run's one state of the database,
    // taken before, does not see that commit.
    bool leStaging = false;
    // Columns added to the query's rows in code, where a subquery per row
    // would cost too much.
    std::function<void(EscritaRegistro&, SqlResult&)> completa = {};
};

// The check that most record types make: a column left empty.
Verificacao VerificaVazio(const QString& coluna, const QString& erro, const QString& solucao);

// Children that read the run as well as the row.
namespace filho {
// An element of "gen:numero" (the column, FormataCampoXml 6) and
// "gen:ano" (the exercise year).
Filho<LinhaRegistro> numeroAno(const QString& elemento, const QString& coluna);
// The exercise year.
Filho<LinhaRegistro> anoExercicio(const QString& elemento);
}  // namespace filho

}  // namespace vrx
