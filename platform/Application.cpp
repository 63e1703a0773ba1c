/*
 * Puts the application into Brazilian Portuguese and keeps exceptions from leaving the event loop.
 * What notify() catches goes to reportException(), which passes it to the installed handler or,
 * without one, to the error box.
 */
#include "platform/Application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <stdexcept>

#include "platform/Abort.h"
#include "platform/MessageService.h"

namespace vrx {

namespace {

ExceptionHandler& installedHandler() {
    // Built on first use, so a handler can be installed before any other static object of the
    // program is ready.
    static ExceptionHandler handler;
    return handler;
}

// Qt's Portuguese translations lack the folder type of the file dialogs,
// which kept its English "Folder".
class TiposDeArquivo : public QTranslator {
public:
    using QTranslator::QTranslator;
    // No file is loaded here, so the base class would call itself empty, and Qt announces no
    // language change for an empty translator.
    bool isEmpty() const override { return false; }
    // A null text means "not mine": Qt then asks the next translator.
    QString translate(const char* context, const char* sourceText, const char*, int) const override {
        return qstrcmp(context, "QAbstractFileIconProvider") == 0 && qstrcmp(sourceText, "Folder") == 0 ? "Pasta"
                                                                                                        : QString();
    }
};

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) { useBrazilianPortuguese(*this); }

bool useBrazilianPortuguese(QCoreApplication& app) {
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brasil);
    app.installTranslator(new TiposDeArquivo(&app));
    auto* traducao = new QTranslator(&app);
    if (!traducao->load(brasil, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traducao;
        return false;
    }
    return app.installTranslator(traducao);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        reportException(error);
    } catch (...) {
        // Something that is not a std::exception has no text to show, so a general one takes its
        // place.
        reportException(std::runtime_error("Erro interno da aplicação."));
    }
    return false;
}

void setExceptionHandler(ExceptionHandler handler) { installedHandler() = std::move(handler); }

void reportException(const std::exception& error) {
    if (dynamic_cast<const Abort*>(&error)) return;
    if (installedHandler())
        installedHandler()(error);
    else
        messages().error(QString::fromUtf8(error.what()));
}

}  // namespace vrx
