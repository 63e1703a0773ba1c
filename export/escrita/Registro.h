#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

#include "export/ContextoExecucao.h"
#include "platform/Decimal.h"
#include "platform/SqlResult.h"

namespace vrx {

class EscritaRegistro;

// One row of a record type's query, read by column name.
class Linha {
public:
    Linha(const SqlResult& resultado, int linha) : resultado_(resultado), linha_(linha) {}

    QVariant valor(const QString& coluna) const { return resultado_.value(linha_, coluna); }
    // Numbers in plain decimal form ("." separator), NULL as "".
    QString texto(const QString& coluna) const;
    // NULL or blanks only.
    bool vazio(const QString& coluna) const { return texto(coluna).trimmed().isEmpty(); }
    // An invalid date for NULL.
    QDate data(const QString& coluna) const;
    // 0 for NULL.
    Decimal decimal(const QString& coluna) const;

private:
    const SqlResult& resultado_;
    int linha_;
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

// The text of a child element, from the row and the run.
using Valor = std::function<QString(const Linha&, const ContextoExecucao&)>;

// A child element: a value, or children of its own. A plain name takes
// the prefix of the file; a prefixed one ("gen:numero") keeps its own.
struct Filho {
    QString nome;
    Valor valor;
    QList<Filho> filhos;
};

// A text built from a row.
using TextoDaLinha = std::function<QString(const Linha&)>;

// A check of one row: when `falha` holds, the error goes to the log under
// the row's key and the record type is marked as written with problems.
// A check that names its own key, or builds its text from the row, says
// so in `chave` and `erroDaLinha`.
struct Verificacao {
    std::function<bool(const Linha&, const ContextoExecucao&)> falha;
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
    QString tipoErro;  // TIPO of the error log
    Quando quando = Quando::Sempre;
    std::function<Consulta(const ContextoExecucao&)> consulta;
    QString chave;  // column that identifies a row in the error log; none: ""
    QList<Verificacao> verificacoes;
    QList<Filho> filhos;
    // Steps of a record type's own, before the query and when it finds
    // nothing; either may log errors through the writer it receives.
    std::function<void(EscritaRegistro&)> antes;
    std::function<void(EscritaRegistro&)> semLinhas;
    // Columns added to the query's rows in code, where a subquery per row
    // would cost too much.
    std::function<void(EscritaRegistro&, SqlResult&)> completa;
};

// The check that most record types make: a column left empty.
Verificacao VerificaVazio(const QString& coluna, const QString& erro, const QString& solucao);

// Children as the element tables give them.
namespace filho {
// The column's text as it is.
Filho texto(const QString& nome, const QString& coluna);
// FormataCampoXml of the column, zero-padded to `tamanho`.
Filho campo(const QString& nome, const QString& coluna, int tamanho);
// An amount: FormataValorXml of FormataDecimais(2), 16; NULL as zero.
Filho valor(const QString& nome, const QString& coluna);
// FormataDataXml; an empty element for NULL.
Filho data(const QString& nome, const QString& coluna);
// A number in its shortest decimal form (20, 12.5); NULL as 0.
Filho numero(const QString& nome, const QString& coluna);
// An element of "gen:numero" (the column, FormataCampoXml 6) and
// "gen:ano" (the exercise year).
Filho numeroAno(const QString& nome, const QString& coluna);
// The exercise year.
Filho anoExercicio(const QString& nome);
// The same text in every element.
Filho fixo(const QString& nome, const QString& texto);
Filho calculado(const QString& nome, Valor valor);
}  // namespace filho

}  // namespace vrx
