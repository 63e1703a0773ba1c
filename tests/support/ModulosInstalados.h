#pragma once

#include "tests/support/GuiApplication.h"
#include "tests/support/InstalacaoTeste.h"
#include "tests/support/ModulosDoPrograma.h"
#include "tests/support/ScriptedMessageService.h"

namespace vrx::test {

// What the modules need before them and after them: the installation whose
// databases they open and the messages they show.
struct InstalacaoComMensagens {
    QApplication& app = guiApplication();
    InstalacaoTeste instalacao;
    ScriptedMessageService ui;
};

// An installation with the data modules over its databases, as the program
// begin makes them, and scripted messages.
struct ModulosInstalados : InstalacaoComMensagens, ModulosDoPrograma {};

}  // namespace vrx::test
