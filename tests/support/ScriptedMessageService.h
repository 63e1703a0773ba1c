#pragma once

#include <QList>
#include <QQueue>
#include <functional>
#include <utility>

#include "platform/MessageService.h"

namespace vrx::test {

// Records every message and answers questions from a queue, so that no
// test waits on a modal dialog. Installs itself for its lifetime.
class ScriptedMessageService : public MessageService {
public:
    ScriptedMessageService() { setMessageService(this); }
    ~ScriptedMessageService() override { setMessageService(nullptr); }

    // The next answers, in order; when the queue is empty a message gets
    // its default answer.
    void queue(MessageAnswer answer) { answers_.enqueue(answer); }

    // Runs before the next message is recorded, once: what a user does
    // while that message is up.
    std::function<void()> whileShown;

    MessageAnswer show(const Message& message) override {
        if (whileShown) std::exchange(whileShown, {})();
        shown_ << message;
        return answers_.isEmpty() ? message.defaultAnswer : answers_.dequeue();
    }
    void requestExit() override { exitRequested_ = true; }
    bool exitRequested() const override { return exitRequested_; }

    const QList<Message>& shown() const { return shown_; }
    QStringList texts() const {
        QStringList out;
        for (const Message& m : shown_) out << m.text;
        return out;
    }
    void clear() {
        shown_.clear();
        exitRequested_ = false;
    }

private:
    QQueue<MessageAnswer> answers_;
    QList<Message> shown_;
    bool exitRequested_ = false;
};

}  // namespace vrx::test
