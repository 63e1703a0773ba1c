#pragma once

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace vrx::test {

// Runs `roteiro` each time `janela` is shown, once its modal loop turns,
// so that a test drives a modal dialog instead of waiting for a user.
class AoMostrar : public QObject {
public:
    AoMostrar(QWidget& janela, std::function<void()> roteiro) : roteiro_(std::move(roteiro)) {
        janela.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) QTimer::singleShot(0, this, roteiro_);
        return false;
    }

private:
    std::function<void()> roteiro_;
};

}  // namespace vrx::test
