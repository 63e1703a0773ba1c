/*
 * Turns a dotted revenue code into the undotted key of a state's chart, cut to the length that
 * TabelaDaUF's row gives for the exercise year.
 */
#include "pcasp/Codre.h"

#include "pcasp/Exercicio.h"
#include "pcasp/PCASPUF.h"

namespace vrx {

QString TCodre::ToString(const QString& Uf, const QString& Exerc) const {
    const TabelaUF& tabela = TabelaDaUF(Uf);
    const int ano = ExercicioComoInteiro(Exerc);
    const int tamanho = ano >= 2019   ? tabela.receitaDesde2019
                        : ano == 2018 ? tabela.receita2018
                                      : tabela.receitaAntes2018;
    return QString(Codre).remove('.').left(tamanho);
}

}  // namespace vrx
