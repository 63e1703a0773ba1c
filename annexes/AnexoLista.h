#pragma once

#include <QString>
#include <QVariantMap>
#include <span>

#include "annexes/ColunasAnexo.h"
#include "annexes/ImpressaoAnexo.h"
#include "platform/ClientDataSet.h"
#include "platform/Decimal.h"
#include "platform/report/ClientDataSetSource.h"

namespace vrx {

// An annex that prints the rows of one dataset as a table under the
// annexes' header: the headings of its columns on every page, one line
// per row, then the totals and the signatures. An annex departs from it
// by changing the section before `define`.
class AnexoLista {
public:
    AnexoLista(ContextoAnexos& contexto, const DescricaoAnexo& descricao, const IdentidadePortal& portal);

    // The table's section; the header is `alturaExtra` taller above the
    // headings, for the annex's own lines.
    ReportSection secao(std::span<const ColunaAnexo> colunas, const char* rotuloTotal, qreal alturaExtra = 0);
    void define(ReportSection secao);

    // Opens qrDados on the query; user values come in as parameters.
    void abre(const QString& sql, const QVariantMap& params);
    // The annexes' print of what qrDados holds; qrDados is closed
    // afterwards, also after a failure. Answers the PDF's path.
    QString imprime();

    Report& relatorio() { return relatorio_; }
    const ImpressaoAnexo& impressao() const { return impressao_; }
    ClientDataSet qrDados{"qrDados"};

private:
    ClientDataSetSource fonte_{qrDados};
    const DescricaoAnexo& descricao_;
    ImpressaoAnexo impressao_;
    Report relatorio_;
};

// An amount read from the database; NULL is zero.
Decimal ValorDecimal(const QVariant& valor);

// The prefix conditions of the link on the given columns: the group
// always (a blank group leaves out rows without one), the code when typed.
QString CondicaoVinculo(const SelecaoAnexo& selecao, const char* colunaGrupo, const char* colunaCodigo,
                        QVariantMap& params);
// The link conditions only for what was typed.
QString CondicaoVinculoDigitado(const SelecaoAnexo& selecao, const char* colunaGrupo, const char* colunaCodigo,
                                QVariantMap& params);
// The entity condition on the column, unless consolidated.
QString CondicaoEntidade(const SelecaoAnexo& selecao, const char* coluna, QVariantMap& params);

}  // namespace vrx
