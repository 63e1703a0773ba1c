// Prints an annex of a month on an installation without showing the
// preview or asking, for the README's pictures of pages:
//   vrx_anexo <executable folder> <month 1-12> [row of the annex list]
// The row defaults to 0 (annex I). It starts as demo user 2, who may not
// publish; questions get their default answer and dialogs their default
// options. The PDF's path is written on the standard output; the goals
// statement, which has no PDF of its own, is written beside the others
// as "METAS.PDF".
#include <QComboBox>
#include <QStringList>
#include <cstdio>

#include "annexes/AnexoDireto.h"
#include "annexes/AnexoI.h"
#include "annexes/AnexoIX.h"
#include "annexes/AnexoVII.h"
#include "annexes/AnexoX.h"
#include "annexes/AnexoXVI.h"
#include "annexes/DMAnexoIII.h"
#include "annexes/FAnexoV.h"
#include "annexes/FAnexoVI.h"
#include "annexes/ListaAnexos.h"
#include "annexes/frmAnexosVRX.h"
#include "app/ProgramBegin.h"
#include "common/Configuracao.h"
#include "common/ImprimePdf.h"
#include "common/dm.h"
#include "export/udmGeral.h"
#include "platform/Application.h"
#include "platform/MessageService.h"

namespace {

// Answers every question with its default and shows nothing.
class SemPerguntas : public vrx::MessageService {
public:
    vrx::MessageAnswer show(const vrx::Message& message) override { return message.defaultAnswer; }
    void requestExit() override {}
    bool exitRequested() const override { return false; }
};

QString imprime(vrx::ContextoAnexos& contexto, int linha) {
    const vrx::IdentidadePortal& portal = vrx::LinhasAnexos()[linha].portal;
    switch (linha) {
    case 0:
        return vrx::TAnexoI(contexto, portal).Imprime({});
    case 2: {
        vrx::TDMAnexoIII anexo(contexto, portal);
        anexo.CARREGAR_XML();
        return anexo.Imprime();
    }
    case 3:
        return vrx::TFAnexoV(contexto, portal).Imprimir();
    case 4:
        return vrx::TFAnexoVI(contexto, portal).Imprime();
    case 5:
        return vrx::TAnexoVII(contexto, portal).Imprime(vrx::OpcaoCaixa::CaixaBancos, false);
    case 6:
        return vrx::TAnexoVIII(contexto, portal).Imprime();
    case 7:
        return vrx::TAnexoIX(contexto, portal).Imprime(true, false);
    case 8:
        return vrx::TAnexoX(contexto, portal).Imprime();
    case 10:
        return vrx::TAnexoXII(contexto, portal).Imprime();
    case 11:
        return vrx::TAnexoXIII(contexto, portal).Imprime();
    case 12:
        return vrx::TAnexoXIV(contexto, portal).Imprime();
    case 13:
        return vrx::TAnexoXV(contexto, portal).Imprime();
    case 18: {
        const QString arquivo = vrx::ImpressaoAnexo::PastaPortal(contexto.selecao.Ano) + "METAS.PDF";
        contexto.visualiza = [&arquivo](vrx::Report& r) { vrx::ImprimePdf(r, "PDF", arquivo); };
        vrx::TAnexoXVI(contexto).Imprimir();
        return arquivo;
    }
    default:
        return {};
    }
}

}  // namespace

int main(int argc, char** argv) {
    vrx::Application app(argc, argv);
    const QStringList argumentos = app.arguments();
    const int mes = argumentos.value(2).toInt();
    const int linha = argumentos.value(3, "0").toInt();
    if (argumentos.size() < 3 || argumentos.size() > 4 || mes < 1 || mes > 12) {
        std::fprintf(stderr, "uso: vrx_anexo <pasta do executável> <mês 1-12> [linha da lista]\n");
        return 2;
    }
    vrx::setExecutableFolder(argumentos[1]);
    vrx::ProgramBegin begin({argumentos[0], "ok", "2", "DEMO"});
    if (!begin.prossegue()) return 1;
    SemPerguntas semPerguntas;
    vrx::setMessageService(&semPerguntas);
    vrx::TfrmAnexosVRX lista(vrx::dm(), vrx::udmGeral());
    lista.FormShow();
    lista.CBMES->setCurrentIndex(mes - 1);
    vrx::ContextoAnexos& contexto = lista.contexto();
    contexto.visualiza = [](vrx::Report&) {};
    const QString arquivo = imprime(contexto, linha);
    vrx::setMessageService(nullptr);
    if (arquivo.isEmpty()) {
        std::fprintf(stderr, "a linha %d não imprime por aqui\n", linha);
        return 2;
    }
    std::printf("%s\n", qPrintable(arquivo));
    return 0;
}
