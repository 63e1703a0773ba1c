#pragma once

#include <QApplication>
#include <QStringList>

#include "app/FrmPrincipalQZ2017.h"
#include "app/ProgramBegin.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/InstalacaoTeste.h"
#include "tests/support/ScriptedMessageService.h"

namespace vrx::test {

inline const QStringList kLancamento = {"vrxqz", "ok", "1", "DEMO"};

// The module started by the host program on an installation of its own,
// up to the message loop; the main window is not shown yet.
struct Programa {
    explicit Programa(const QStringList& argumentos = kLancamento) : begin(argumentos) {}

    QApplication& app = guiApplication();
    InstalacaoTeste instalacao;
    ScriptedMessageService ui;
    ProgramBegin begin;

    TFrmPrincipalQZ2017& janela() { return *begin.janela(); }
};

}  // namespace vrx::test
