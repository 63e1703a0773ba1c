/*
 * Runs a lookup over whatever base query the caller supplies and sizes the grid's columns to fill
 * the room. The base class drives the search through the query function set in descricao; the
 * widths are worked out again on each resize.
 */
#include "preparation/frmCosulta.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <numeric>

namespace vrx {

namespace {

DescricaoPesquisa descricao(const QString& legenda, const QString& filtro, const QString& campo) {
    DescricaoPesquisa d;
    d.legenda = legenda;
    d.pesquisar = "Pesquisar";
    d.cores = kCoresCadastro;
    d.listaAoMostrar = true;
    d.tamanho = {760, 460};
    // Captured by value, because the search runs after these arguments are gone.
    d.consulta = [filtro, campo](const FiltroPesquisa& f) { return ConsultaGenerica(filtro, campo, f.texto); };
    return d;
}

}  // namespace

CondicaoSql ConsultaGenerica(const QString& filtro, const QString& campo, const QString& texto) {
    if (texto.isEmpty()) return {filtro, {}};
    const QString valor = "%" + texto.toUpper() + "%";
    // Cast to the value's own length: a text longer than the column then
    // matches nothing instead of failing.
    return {filtro + campo + QString("CAST(:BUSCA AS VARCHAR(%1))").arg(valor.size()), {{"BUSCA", valor}}};
}

TfrmCosulta::TfrmCosulta(Connection& conexao, const QString& filtro, const QString& campo, const QString& legenda,
                         QWidget* parent)
    : TFrmPesquisa(conexao, descricao(legenda, filtro, campo), "cdsConsulta", parent) {
    setObjectName("frmCosulta");
    grade->horizontalHeader()->setStretchLastSection(false);
    grade->setWordWrap(false);
}

// For titles {50, 70}, sizes {10, 30} and room 282, 160 is left after titles and two lines, giving
// 90 and 190. Without any size, the room less margem is split evenly, which also avoids dividing
// by zero.
QVector<int> TfrmCosulta::LargurasDasColunas(const QVector<int>& titulos, const QVector<int>& tamanhos, int largura,
                                             int margem) {
    const int colunas = int(titulos.size());
    if (colunas == 0) return {};
    const int soma = std::accumulate(tamanhos.begin(), tamanhos.end(), 0);
    if (soma == 0) return QVector<int>(colunas, std::max(0, (largura - margem) / colunas));
    // One pixel of column line each.
    const int sobra = std::max(0, largura - std::accumulate(titulos.begin(), titulos.end(), 0) - colunas);
    QVector<int> larguras;
    // The product is taken in 64 bits against overflow, and rounding down keeps the shares within
    // sobra.
    for (int i = 0; i < colunas; ++i) larguras << titulos[i] + int(qint64(sobra) * tamanhos[i] / soma);
    return larguras;
}

void TfrmCosulta::DimensionarGrid() {
    if (!cds.active()) return;
    const QFontMetrics medida = grade->horizontalHeader()->fontMetrics();
    QVector<int> titulos, tamanhos;
    for (int i = 0; i < cds.fieldCount(); ++i) {
        // The title as the header draws it, margins included.
        titulos << grade->horizontalHeader()->sectionSizeHint(i) + medida.horizontalAdvance("A");
        tamanhos << std::max(0, cds.field(i).size());
    }
    const QVector<int> larguras =
        LargurasDasColunas(titulos, tamanhos, grade->viewport()->width(), medida.horizontalAdvance("AAAAAA"));
    for (int i = 0; i < larguras.size(); ++i) grade->setColumnWidth(i, larguras[i]);
}

void TfrmCosulta::ajustaGrade() { DimensionarGrid(); }

void TfrmCosulta::resizeEvent(QResizeEvent* event) {
    TFrmPesquisa::resizeEvent(event);
    DimensionarGrid();
}

}  // namespace vrx
