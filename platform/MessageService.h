#pragma once

#include <QString>

namespace vrx {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct Message {
    QString title;
    QString text;  // carriage returns break lines, as the texts are written
    MessageIcon icon = MessageIcon::Information;
    MessageButtons buttons = MessageButtons::Ok;
    MessageAnswer defaultAnswer = MessageAnswer::Ok;
    // Captions in place of "Yes" and "No" (with their "&" accelerators).
    QString yesText = {}, noText = {};
};

// Every message box and question of the module goes through here, so that
// tests can answer them from a script instead of a modal dialog.
class MessageService {
public:
    virtual ~MessageService() = default;

    virtual MessageAnswer show(const Message& message) = 0;
    // Asks the application to end; it does when the event loop next runs.
    virtual void requestExit() = 0;
    virtual bool exitRequested() const = 0;

    void information(const QString& text, const QString& title = "Atenção");
    void warning(const QString& text, const QString& title = "Atenção");
    void error(const QString& text, const QString& title = "Erro");
    // Yes/No with the question icon; true for Yes.
    bool confirm(const QString& text, const QString& title = "Atenção", bool defaultYes = true);
};

// The service in use. Until one is set, a Qt message-box service.
MessageService& messages();
// Replaces the service in use (tests install a scripted one); the caller
// keeps ownership. nullptr restores the Qt service.
void setMessageService(MessageService* service);

// Shows real message boxes.
class QtMessageService : public MessageService {
public:
    MessageAnswer show(const Message& message) override;
    void requestExit() override;
    bool exitRequested() const override { return exitRequested_; }

private:
    bool exitRequested_ = false;
};

}  // namespace vrx
