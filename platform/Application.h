#pragma once

#include <QApplication>
#include <exception>
#include <functional>

namespace vrx {

// The application object. Qt lets an exception thrown in an event handler
// escape the event loop and end the program; here every such exception is
// caught and handed to the installed exception handler instead, and the
// loop goes on.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// The program speaks Brazilian Portuguese whatever the machine's language:
// dates and numbers in the Brazilian form, and Qt's own texts (standard
// buttons, file, folder and print dialogs, calendars) from Qt's Portuguese
// translations. False when those translations are not installed.
bool useBrazilianPortuguese(QCoreApplication& app);

using ExceptionHandler = std::function<void(const std::exception&)>;

// Installs the handler that receives the exceptions nobody else handles;
// an empty handler restores the plain error box.
void setExceptionHandler(ExceptionHandler handler);

// Hands an exception to the installed handler. Screens that catch an error
// they cannot handle themselves report it here. An Abort is not reported.
void reportException(const std::exception& error);

}  // namespace vrx
