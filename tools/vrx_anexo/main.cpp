// Prints an annex of a month on an installation without showing the
// preview, for the README's picture of a page:
//   vrx_anexo <executable folder> <month 1-12> [list row: 0, 2, 3 or 4]
// Row 0 (annex I) when no row is given.
// It starts as demo user 2, who may not publish, so nothing is asked; the
// PDF's path is written on the standard output.
#include <QComboBox>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <map>

#include "annexes/AnexoI.h"
#include "annexes/AnexoV.h"
#include "annexes/AnexoVI.h"
#include "annexes/DMAnexoIII.h"
#include "annexes/ListaAnexos.h"
#include "annexes/frmAnexosVRX.h"
#include "app/ProgramBegin.h"
#include "common/Configuracao.h"
#include "common/dm.h"
#include "export/udmGeral.h"
#include "platform/Application.h"

namespace {

using Impressao = std::function<QString(vrx::ContextoAnexos&, const vrx::IdentidadePortal&)>;

// The annexes printed straight from what is stored, by their list row.
const std::map<int, Impressao> kAnexos = {
    {0, [](vrx::ContextoAnexos& c, const vrx::IdentidadePortal& p) { return vrx::TAnexoI(c, p).Imprime({}); }},
    {2,
     [](vrx::ContextoAnexos& c, const vrx::IdentidadePortal& p) {
         vrx::TDMAnexoIII anexo(c, p);
         anexo.CARREGAR_XML();
         return anexo.Imprime();
     }},
    {3, [](vrx::ContextoAnexos& c, const vrx::IdentidadePortal& p) { return vrx::TFAnexoV(c, p).Imprimir(); }},
    {4, [](vrx::ContextoAnexos& c, const vrx::IdentidadePortal& p) { return vrx::TFAnexoVI(c, p).Imprime(); }},
};

}  // namespace

int main(int argc, char** argv) {
    vrx::Application app(argc, argv);
    const QStringList argumentos = app.arguments();
    const int mes = argumentos.value(2).toInt();
    const int linha = argumentos.size() > 3 ? argumentos[3].toInt() : 0;
    if (argumentos.size() < 3 || argumentos.size() > 4 || mes < 1 || mes > 12 || !kAnexos.count(linha)) {
        std::fprintf(stderr, "uso: vrx_anexo <pasta do executável> <mês 1-12> [linha da lista: 0, 2, 3 ou 4]\n");
        return 2;
    }
    vrx::setExecutableFolder(argumentos[1]);
    vrx::ProgramBegin begin({argumentos[0], "ok", "2", "DEMO"});
    if (!begin.prossegue()) return 1;
    vrx::TfrmAnexosVRX lista(vrx::dm(), vrx::udmGeral());
    lista.FormShow();
    lista.CBMES->setCurrentIndex(mes - 1);
    vrx::ContextoAnexos& contexto = lista.contexto();
    contexto.visualiza = [](vrx::Report&) {};
    std::printf("%s\n", qPrintable(kAnexos.at(linha)(contexto, vrx::LinhasAnexos()[linha].portal)));
    return 0;
}
