#include "app/ProgramBegin.h"

#include <QApplication>

#include "app/DMImg.h"
#include "app/FrmPrincipalQZ2017.h"
#include "common/GlobalInstance.h"
#include "common/LaunchArguments.h"
#include "common/dm.h"
#include "export/dmXML.h"
#include "export/udmGeral.h"
#include "platform/MessageService.h"

namespace vrx {

namespace {

const QString kMarcadorLancamento = "ok";

}  // namespace

// The data modules, each registered as its global instance while it lives.
// They are built before any connects: the export module reads through the
// shared module and validates tax ids with the checks of TdmXML.
struct ProgramBegin::Modulos {
    Tdm dm;
    GlobalInstance<Tdm>::Scope registroDm{dm};
    TdmXML dmXML;
    GlobalInstance<TdmXML>::Scope registroDmXML{dmXML};
    TudmGeral udmGeral{dm, dmXML};
    GlobalInstance<TudmGeral>::Scope registroUdmGeral{udmGeral};
};

// The main window and the pictures of the screens, each registered as its
// global instance while it lives.
struct ProgramBegin::Telas {
    TFrmPrincipalQZ2017 janela;
    GlobalInstance<TFrmPrincipalQZ2017>::Scope registroJanela{janela};
    TDMImg DMImg;
    GlobalInstance<TDMImg>::Scope registroDMImg{DMImg};
};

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
    // The shared module's creation connects and reads the entity header,
    // for which the export module builds the engine.
    modulos_ = std::make_unique<Modulos>();
    if (const auto cabecalho = modulos_->dm.DataModuleCreate())
        modulos_->udmGeral.CriaPCASP(cabecalho->Estado, cabecalho->Exercicio);
    telas_ = std::make_unique<Telas>();
    // Every window without an icon of its own, the MDI children among them,
    // shows the module's instead of the toolkit's logo.
    QApplication::setWindowIcon(telas_->DMImg.imagem(TDMImg::Gerar));
}

ProgramBegin::~ProgramBegin() = default;

TFrmPrincipalQZ2017* ProgramBegin::janela() const { return telas_ ? &telas_->janela : nullptr; }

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
