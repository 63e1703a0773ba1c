// Starts the module as the host program does and saves a picture of the
// screen once the main window shows, for the README:
//   vrx_screenshot <executable folder> <picture.png>
// The executable folder holds the settings (as scripts/run.sh leaves them).
#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "app/ProgramBegin.h"
#include "app/frmPrincipalQZ2017.h"
#include "common/Configuracao.h"
#include "platform/Application.h"

int main(int argc, char** argv) {
    vrx::Application app(argc, argv);
    const QStringList argumentos = app.arguments();
    if (argumentos.size() != 3) {
        std::fprintf(stderr, "uso: vrx_screenshot <pasta do executável> <imagem.png>\n");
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
    QTimer::singleShot(1500, &app, [&] {
        const QPixmap tela = QGuiApplication::primaryScreen()->grabWindow(0);
        resultado = tela.save(argumentos[2], "PNG") ? 0 : 1;
        app.quit();
    });
    app.exec();
    return resultado;
}
