// Starts the module as the host program does and saves a picture of the
// screen once the main window shows, for the README:
//   vrx_screenshot <executable folder> <picture.png> [group-bar command]
// With a command (spAgentes, ...) the picture shows the screen it opens.
// The executable folder holds the settings (as scripts/run.sh leaves them).
#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <cstdio>

#include "app/ProgramBegin.h"
#include "app/frmPrincipalQZ2017.h"
#include "common/Configuracao.h"
#include "platform/Application.h"

int main(int argc, char** argv) {
    vrx::Application app(argc, argv);
    const QStringList argumentos = app.arguments();
    if (argumentos.size() != 3 && argumentos.size() != 4) {
        std::fprintf(stderr, "uso: vrx_screenshot <pasta do executável> <imagem.png> [comando]\n");
        return 2;
    }
    vrx::setExecutableFolder(argumentos[1]);
    vrx::ProgramBegin begin({argumentos[0], "ok", "1", "DEMO"});
    if (!begin.prossegue()) return 1;
    vrx::TFrmPrincipalQZ2017& janela = *begin.janela();
    // Without a window manager nothing maximises the window: fill the screen.
    janela.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    janela.show();
    int resultado = 1;
    if (argumentos.size() == 4)
        QTimer::singleShot(500, &app, [&] {
            if (auto* comando = janela.findChild<QToolButton*>(argumentos[3])) comando->click();
        });
    QTimer::singleShot(2500, &app, [&] {
        QPixmap tela = QGuiApplication::primaryScreen()->grabWindow(0);
        // A screen over its backdrop: the picture shows the screen alone.
        if (QWidget* modal = QApplication::activeModalWidget())
            tela = tela.copy(modal->frameGeometry());
        resultado = tela.save(argumentos[2], "PNG") ? 0 : 1;
        std::_Exit(resultado);
    });
    app.exec();
    return resultado;
}
