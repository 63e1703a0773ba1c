// Prints annex I of a month on an installation without showing the
// preview, for the README's picture of a page:
//   vrx_anexo <executable folder> <month 1-12>
// It starts as demo user 2, who may not publish, so nothing is asked; the
// PDF's path is written on the standard output.
#include <QComboBox>
#include <QStringList>
#include <cstdio>

#include "annexes/AnexoI.h"
#include "annexes/ListaAnexos.h"
#include "annexes/frmAnexosVRX.h"
#include "app/ProgramBegin.h"
#include "common/Configuracao.h"
#include "common/dm.h"
#include "export/udmGeral.h"
#include "platform/Application.h"

int main(int argc, char** argv) {
    vrx::Application app(argc, argv);
    const QStringList argumentos = app.arguments();
    const int mes = argumentos.value(2).toInt();
    if (argumentos.size() != 3 || mes < 1 || mes > 12) {
        std::fprintf(stderr, "uso: vrx_anexo <pasta do executável> <mês 1-12>\n");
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
    vrx::TAnexoI anexo(contexto, vrx::LinhasAnexos()[0].portal);
    std::printf("%s\n", qPrintable(anexo.Imprime({})));
    return 0;
}
