/*
 * Turns a month, a year and the user's choices into the period and the texts that the annexes use.
 */
#include "annexes/SelecaoAnexo.h"

#include <QStringList>

#include "common/funcoes_vrx.h"

namespace vrx {

// The position is the month less one, and textoMes() and the month combo both count on it: index 2
// is "03 - Março".
const QStringList& TextosMeses() {
    static const QStringList meses = {"01 - Janeiro",  "02 - Fevereiro", "03 - Março",    "04 - Abril",
                                      "05 - Maio",     "06 - Junho",     "07 - Julho",    "08 - Agosto",
                                      "09 - Setembro", "10 - Outubro",   "11 - Novembro", "12 - Dezembro"};
    return meses;
}

PeriodoAnexo PeriodoDoMes(int Mes, int Ano) {
    const QDate primeiro(Ano, Mes, 1);
    const QDate ultimo(Ano, Mes, UltimoDiaMes(Mes, Ano));
    return {Mes == 1 ? primeiro.addDays(1) : primeiro, ultimo};
}

QString SelecaoAnexo::textoMes() const { return Mes >= 1 && Mes <= 12 ? TextosMeses().at(Mes - 1) : QString(); }

QString TextoVinculo(const SelecaoAnexo& selecao) {
    // A code without a group counts as no link; a group without a code still prints, with nothing
    // after "VINCODIGO = ".
    if (selecao.VGRUPO.trimmed().isEmpty()) return {};
    return "VINGRUPO = " + selecao.VGRUPO.trimmed() + " VINCODIGO = " + selecao.VCODIGO.trimmed();
}

QString TextoEntidade(const SelecaoAnexo& selecao) {
    return "Entidade: " + (selecao.consolidado() ? QString("Consolidado") : selecao.NomeEntidade.trimmed());
}

}  // namespace vrx
