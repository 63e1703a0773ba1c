/*
 * Checks that an exception thrown by an event handler is reported while the event loop carries on,
 * and that Qt's own texts and dates come out in Portuguese while an Application lives. The
 * exception handler and the default locale reach beyond a single test, so the tests that change
 * them set them back before they end; the second test counts on finding no handler.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QDir>
#include <QEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>
#include <stdexcept>

#include "platform/Application.h"
#include "tests/support/ScriptedMessageService.h"

using namespace vrx;

namespace {

// Throws from its handler for user events and counts those it sees.
class Thrower : public QObject {
public:
    int seen = 0;
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        // seen goes up before the throw, so the failed delivery counts too: the first event makes
        // it 1 and throws, the second makes it 2 and returns true.
        if (++seen == 1) throw std::runtime_error("falhou no evento");
        return true;
    }
};

}  // namespace

TEST(Application, ExceptionsFromEventHandlersReachTheHandlerAndTheLoopGoesOn) {
    int argc = 1;
    char name[] = "vrxqz";
    char* argv[] = {name, nullptr};
    Application app(argc, argv);
    QStringList reported;
    setExceptionHandler([&](const std::exception& e) { reported << QString::fromUtf8(e.what()); });

    Thrower thrower;
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QCoreApplication::processEvents();

    EXPECT_EQ(reported, QStringList{"falhou no evento"});
    EXPECT_EQ(thrower.seen, 2);  // the second event was still delivered
    // The handler holds reported by reference, so it has to go before the test returns.
    setExceptionHandler({});
}

TEST(Application, WithoutAHandlerAReportedErrorIsShown) {
    test::ScriptedMessageService messages;
    reportException(std::runtime_error("Não foi possível gravar"));
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].text, QString("Não foi possível gravar"));
    EXPECT_EQ(messages.shown()[0].icon, MessageIcon::Error);
}

// Questions read "Yes"/"No", folders "Folder" and calendars "March" whatever the machine's
// language.
TEST(Application, QtsOwnTextsDatesAndCalendarsAreInPortuguese) {
    int argc = 1;
    char name[] = "vrxqz";
    char* argv[] = {name, nullptr};
    // Kept from before the Application exists and put back after its scope ends, so later tests
    // find the default locale they had.
    const QLocale antes;
    {
        Application app(argc, argv);
        QMessageBox pergunta(QMessageBox::Question, "Atenção", "Continuar?", QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(pergunta.button(QMessageBox::Yes)->text(), "&Sim");
        EXPECT_EQ(pergunta.button(QMessageBox::No)->text(), "&Não");
        EXPECT_EQ(QCalendarWidget().locale().monthName(3), "março");
        // The folder dialogs' type column read "Folder".
        EXPECT_EQ(QFileIconProvider().type(QFileInfo(QDir::tempPath())), "Pasta");
        // Day and month differ so that a month-first format would read 03/01/2017 and fail.
        EXPECT_EQ(QLocale().toString(QDate(2017, 3, 1), QLocale::ShortFormat), "01/03/2017");
    }
    QLocale::setDefault(antes);
}
