#pragma once

#include <QString>
#include <QStringList>

namespace vrx {

// What the host program passes on the command line: the launch marker
// ("ok"), the code of the logged-in user in SENHA and the user's name.
struct LaunchArguments {
    QString marcador;
    QString codigoUsuario;
    QString nomeUsuario;

    // `arguments` as the application gives them, the program itself first;
    // missing ones are empty.
    static LaunchArguments fromCommandLine(const QStringList& arguments);
};

// The arguments of this launch, as the program begin set them (all empty
// until then).
const LaunchArguments& launchArguments();
void setLaunchArguments(const LaunchArguments& arguments);

}  // namespace vrx
