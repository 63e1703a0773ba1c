#pragma once

#include "common/FrmPesquisa.h"

namespace vrx {

inline const char* const kLegendaConsulta = "Cosulta ...";

// The query of the generic lookup: the base query alone for an empty
// search; otherwise followed by the search condition, whose value is the
// text upper-cased between "%" signs, bound.
CondicaoSql ConsultaGenerica(const QString& filtro, const QString& campo, const QString& texto);

// The generic lookup over any query: a search box, every column of the
// query in the grid, "&OK" and "&Voltar". `filtro` is the base query and
// `campo` the start of the search condition, an upper-cased column
// followed by "LIKE". On mrOk the caller reads the chosen row from `cds`.
class TfrmCosulta : public TFrmPesquisa {
    Q_OBJECT
public:
    TfrmCosulta(Connection& conexao, const QString& filtro, const QString& campo,
                const QString& legenda = kLegendaConsulta, QWidget* parent = nullptr);

    // Each column as wide as its title and a letter; the room left over is
    // shared in proportion to the columns' field sizes.
    void DimensionarGrid();

    // The widths DimensionarGrid gives: `titulos` the titles' widths,
    // `tamanhos` the field sizes, `largura` the grid's room, `margem` the
    // width kept free when no field has a size.
    static QVector<int> LargurasDasColunas(const QVector<int>& titulos, const QVector<int>& tamanhos, int largura,
                                           int margem);

protected:
    void ajustaGrade() override;
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace vrx
