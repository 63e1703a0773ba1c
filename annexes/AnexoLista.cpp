/*
 * Joins one dataset, one report and the annexes' common header and signatures into a table that an
 * annex can adapt. The calls go secao, define, then abre and imprime: secao builds a section bound
 * to qrDados, define installs it, abre loads the rows, and imprime prints and closes them. The
 * Condicao functions return SQL fragments opening with AND and put the matching values into the
 * caller's parameter map, so fragment and map must travel together.
 */
#include "annexes/AnexoLista.h"

#include "common/dm.h"
#include "platform/FieldValue.h"

namespace vrx {

AnexoLista::AnexoLista(ContextoAnexos& contexto, const DescricaoAnexo& descricao, const IdentidadePortal& portal)
    : descricao_(descricao), impressao_(contexto, descricao, portal) {
    qrDados.setConnection(&contexto.dm.Conexao);
}

ReportSection AnexoLista::secao(std::span<const ColunaAnexo> colunas, const char* rotuloTotal, qreal alturaExtra) {
    ReportSection s;
    s.pageHeader = impressao_.cabecalho();
    TitulosColunas(s.pageHeader, colunas, ImpressaoAnexo::alturaCabecalho() + alturaExtra + 1, impressao_.largura());
    // Holds the address of a member, so the section is valid only while this AnexoLista lives and
    // stays in place.
    s.body.source = &fonte_;
    s.body.detail = DetalheColunas(colunas);
    // A null rotuloTotal leaves the totals band out, and the signatures close the table alone.
    s.summary =
        rotuloTotal ? Empilha(TotaisColunas(colunas, rotuloTotal), impressao_.assinaturas()) : impressao_.assinaturas();
    return s;
}

void AnexoLista::define(ReportSection secao) {
    ReportDefinition def;
    def.page = descricao_.papel;
    def.sections.push_back(std::move(secao));
    relatorio_.definition() = std::move(def);
}

void AnexoLista::abre(const QString& sql, const QVariantMap& params) {
    qrDados.close();
    qrDados.setCommandText(sql);
    qrDados.params() = params;
    qrDados.open();
    relatorio_.invalidate();
}

QString AnexoLista::imprime() {
    // The destructor runs on a normal return and on an exception alike.
    struct Fecha {
        ClientDataSet& ds;
        ~Fecha() { ds.close(); }
    } fecha{qrDados};
    return impressao_.imprime(relatorio_);
}

Decimal ValorDecimal(const QVariant& valor) {
    return valor.isNull() ? Decimal() : toFieldType(valor, FieldType::Numeric).value<Decimal>();
}

QString CondicaoVinculo(const SelecaoAnexo& selecao, const char* colunaGrupo, const char* colunaCodigo,
                        QVariantMap& params) {
    params.insert("VINGRUPO", selecao.VGRUPO.trimmed());
    QString sql = QString(" AND %1 STARTING WITH :VINGRUPO").arg(colunaGrupo);
    // A blank code adds neither condition nor parameter; " 12 " is searched as "12".
    if (!selecao.VCODIGO.trimmed().isEmpty()) {
        sql += QString(" AND %1 STARTING WITH :VINCODIGO").arg(colunaCodigo);
        params.insert("VINCODIGO", selecao.VCODIGO.trimmed());
    }
    return sql;
}

QString CondicaoVinculoDigitado(const SelecaoAnexo& selecao, const char* colunaGrupo, const char* colunaCodigo,
                                QVariantMap& params) {
    QString sql;
    if (!selecao.VGRUPO.trimmed().isEmpty()) {
        sql += QString(" AND %1 STARTING WITH :VINGRUPO").arg(colunaGrupo);
        params.insert("VINGRUPO", selecao.VGRUPO.trimmed());
    }
    if (!selecao.VCODIGO.trimmed().isEmpty()) {
        sql += QString(" AND %1 STARTING WITH :VINCODIGO").arg(colunaCodigo);
        params.insert("VINCODIGO", selecao.VCODIGO.trimmed());
    }
    return sql;
}

QString CondicaoEntidade(const SelecaoAnexo& selecao, const char* coluna, QVariantMap& params) {
    if (selecao.consolidado()) return {};
    params.insert("EMPRESA", selecao.CodEmp);
    return QString(" AND %1 = :EMPRESA").arg(coluna);
}

}  // namespace vrx
