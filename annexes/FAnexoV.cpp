// TFAnexoV prints the list's "ANEXO IV"; its name keeps the court's number, annex 05.
#include "annexes/FAnexoV.h"

#include "annexes/AnexoLista.h"
#include "annexes/ColunasAnexo.h"
#include "common/dm.h"

namespace vrx {

// The extern declaration in the header gives this constant external linkage; without it a const
// here would be private to this unit.
const DescricaoAnexo kAnexoV{"ANEXO IV", "Demonstrativo da Execução da Receita Orçamentária", PapelCarta()};

namespace {

// Lines and totals share these sums, so both add up the same amounts. The aliases are the field
// names that kColunas uses.
const char* const kSomas =
    "SUM(R.ORCADA_ATUAL) AS PREVISTO, SUM(R.MES) AS MES, SUM(R.ATUAL) AS ATUAL,"
    " SUM(R.DIF_MAIS) AS DIF_MAIS, SUM(R.DIF_MENOS) AS DIF_MENOS";
// The join to RECDIS supplies the columns D that the entity and link conditions test.
const char* const kOrigem = " FROM RECEITA_NIVEL(:DTINI, :DTFIM) R INNER JOIN RECDIS D ON D.FICHA = R.FICHA";
// One level of the classification: %1 is its number, 1 to 7.
const char* const kNivel = "SELECT R.N%1 AS NIVEL, R.NOME%1 AS NOME, %2%3 WHERE R.N%1 IS NOT NULL%4 GROUP BY 1, 2";
// One SELECT is built per level, so RECEITA_NIVEL must supply N1 to N7 and NOME1 to NOME7.
constexpr int kNiveis = 7;

const ReportFont kTexto{7};
const ReportFont kNegrito{7, true};

// The second and third values are the left edge and the width, with one unit of space between
// neighbours: 86 plus 21 ends at 107 and the next starts at 108. The closing true marks a summed
// column, which layout gives a total and abre a value.
const ColunaAnexo kColunas[] = {
    {"nivel", 0, 24, {"Classificação Orçamentária", "Código"}, "NIVEL"},
    {"nome", 25, 60, {"", "Título"}, "NOME"},
    {"previsto", 86, 21, {"Receita", "Prevista e", "Atualizada"}, "PREVISTO", kMascaraValor, Qt::AlignRight, true},
    {"mes", 108, 21, {"Arrecadação", "No Mês"}, "MES", kMascaraValor, Qt::AlignRight, true},
    {"atual", 130, 21, {"", "Até o Mês"}, "ATUAL", kMascaraValor, Qt::AlignRight, true},
    {"difMais", 152, 21, {"Diferença", "Para", "Mais ( + )"}, "DIF_MAIS", kMascaraValor, Qt::AlignRight, true},
    {"difMenos", 174, 21.9, {"", "Para", "Menos ( - )"}, "DIF_MENOS", kMascaraValor, Qt::AlignRight, true},
};

constexpr qreal kTopoTitulos = ImpressaoAnexo::alturaCabecalho() + 1;

}  // namespace

// layout() uses impressao_ and the address of ppContas_, so the header must keep declaring
// relatorio_ after them: members are initialised in declaration order.
TFAnexoV::TFAnexoV(ContextoAnexos& contexto, const IdentidadePortal& portal)
    : contexto_(contexto), impressao_(contexto, kAnexoV, portal), relatorio_(layout()) {
    cdsContas.setConnection(&contexto.dm.Conexao);
    sqlTotais.setConnection(&contexto.dm.Conexao);
}

ReportDefinition TFAnexoV::layout() {
    const qreal w = impressao_.largura();
    ReportBand cabecalho = impressao_.cabecalho();
    TitulosColunas(cabecalho, kColunas, kTopoTitulos, w, kNegrito);

    // The totals come from their own query, as parameters of the summary.
    ReportBand totais;
    totais.height = 6;
    totais.add(ReportElement::lineElement("linhaTotais", {0, 0.5, w, 0.5}));
    totais.add(ReportElement::label("rotuloTotais", {kColunas[1].x, 1.5, 40, 4}, "Totais").withFont(kNegrito));
    // The parameter name is TOTAL_ plus the field name, and abre must set it under exactly that
    // name. With no matching revenue SUM yields null, which prints as zero.
    for (const ColunaAnexo& c : kColunas)
        if (c.soma)
            totais.add(ReportElement::parameter(QString("total_") + c.campo, {c.x, 1.5, c.largura, 4},
                                                QString("TOTAL_") + c.campo, c.mascara)
                           .align(Qt::AlignRight)
                           .withFont(kNegrito)
                           .nullAsZero());

    ReportSection secao;
    secao.pageHeader = std::move(cabecalho);
    secao.body.source = &ppContas_;
    secao.body.detail = DetalheColunas(kColunas, kTexto, 4.5, true);
    secao.summary = impressao_.assinaturas(totais);
    ReportDefinition def;
    def.page = kAnexoV.papel;
    def.sections.push_back(std::move(secao));
    return def;
}

void TFAnexoV::abre() {
    const SelecaoAnexo& s = contexto_.selecao;
    QVariantMap params{{"DTINI", s.Periodo.DtIni}, {"DTFIM", s.Periodo.DtFim}};
    QString condicao = CondicaoEntidade(s, "D.EMPRESA", params);
    // A link picks revenue sheets by equality, group and code alike.
    if (!s.VGRUPO.trimmed().isEmpty()) {
        condicao += " AND D.VINGRUPO = :VINGRUPO";
        params.insert("VINGRUPO", s.VGRUPO.trimmed());
        if (!s.VCODIGO.trimmed().isEmpty()) {
            condicao += " AND D.VINCODIGO = :VINCODIGO";
            params.insert("VINCODIGO", s.VCODIGO.trimmed());
        }
    }
    QStringList niveis;
    // The first arg puts the level into each %1; the second fills %2 to %4 in one pass, so
    // inserted text is not scanned for markers. Level 3 reads R.N3 and R.NOME3.
    for (int k = 1; k <= kNiveis; ++k) niveis << QString(kNivel).arg(k).arg(kSomas, kOrigem, condicao);

    const auto abreCom = [&params](ClientDataSet& ds, const QString& sql) {
        ds.close();
        ds.setCommandText(sql);
        ds.params() = params;
        ds.open();
    };
    // ORDER BY 1 sorts the whole union by NIVEL, so the levels interleave by code and do not
    // follow one another in seven blocks.
    abreCom(cdsContas, niveis.join(" UNION ALL ") + " ORDER BY 1");
    // The totals cannot be summed from the printed lines: 100.00 with levels 1 to 3 filled appears
    // in three lines and would count as 300.00. Here it counts once. WHERE 1 = 1 gives the
    // conditions, which begin with AND, something to follow.
    abreCom(sqlTotais, QString("SELECT ") + kSomas + kOrigem + " WHERE 1 = 1" + condicao);
    sqlTotais.first();
    for (const ColunaAnexo& c : kColunas)
        if (c.soma) relatorio_.setParameter(QString("TOTAL_") + c.campo, sqlTotais.fieldByName(c.campo).value());
    // Comes last, once the new lines and total parameters are in place.
    relatorio_.invalidate();
}

QString TFAnexoV::Imprimir() {
    abre();
    const QString arquivo = impressao_.imprime(relatorio_);
    // The report reads its lines from this dataset, so it may close only after the print is done.
    cdsContas.close();
    return arquivo;
}

void ExecutaAnexoV(ContextoAnexos& contexto, const IdentidadePortal& portal) {
    TFAnexoV anexo(contexto, portal);
    anexo.Imprimir();
}

}  // namespace vrx
