#include "app/ProgramBegin.h"

#include <QApplication>

#include "app/DMImg.h"
#include "app/FrmPrincipalQZ2017.h"
#include "common/LaunchArguments.h"
#include "common/dm.h"
#include "export/dmXML.h"
#include "export/udmGeral.h"
#include "platform/MessageService.h"

namespace vrx {

namespace {

const QString kMarcadorLancamento = "ok";

}  // namespace

ProgramBegin::ProgramBegin(const QStringList& arguments) {
    // The application's title "VRX-QZ [KESTRO]" is not given to Qt as its
    // display name: Qt would append it to every window's title, which must
    // read exactly as the screens set them.
    setLaunchArguments(LaunchArguments::fromCommandLine(arguments));
    if (launchArguments().marcador != kMarcadorLancamento) {
        messages().show({"Atenção", "Este programa só pode ser executado pelo Módulo Principal !", MessageIcon::Error});
        messages().requestExit();
        return;
    }
    // The data modules are built before any connects: the export module
    // reads through the shared module and validates tax ids with the query
    // module's checks. The shared module's creation then connects and reads
    // the entity header, for which the export module builds the engine.
    Tdm& dm = dm_.cria();
    TdmXML& dmXML = dmXML_.cria(dm.Conexao);
    TudmGeral& udmGeral = udmGeral_.cria(dm, dmXML);
    if (const auto cabecalho = dm.DataModuleCreate()) udmGeral.CriaPCASP(cabecalho->Estado, cabecalho->Exercicio);
    FrmPrincipalQZ2017_.cria();
    // Every window without an icon of its own, the MDI children among them,
    // shows the module's instead of the toolkit's logo.
    QApplication::setWindowIcon(DMImg_.cria().imagem(TDMImg::Gerar));
}

ProgramBegin::~ProgramBegin() = default;

bool ProgramBegin::prossegue() const { return janela() && !messages().exitRequested(); }

int ProgramBegin::executa(QApplication& app) {
    if (!prossegue()) return 1;
    janela()->showMaximized();
    // The first show may have asked to end (a failed check): the queued
    // quit could be taken by a nested loop before this one runs.
    if (messages().exitRequested()) return 1;
    return app.exec();
}

}  // namespace vrx
