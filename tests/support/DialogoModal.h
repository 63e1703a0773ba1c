#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

namespace vrx::test {

// While it lives, runs `roteiro` on each modal dialog of kind D that a
// screen opens (over a backdrop or not), once it is up, so that a test
// answers the dialog instead of waiting for a user.
template <class D>
class QuandoAbrir {
public:
    explicit QuandoAbrir(std::function<void(D&)> roteiro) : roteiro_(std::move(roteiro)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialogo = qobject_cast<D*>(QApplication::activeModalWidget());
            if (!dialogo) atendido_ = nullptr;
            if (!dialogo || dialogo == atendido_) return;
            atendido_ = dialogo;
            roteiro_(*dialogo);
        });
        timer_.start();
    }

private:
    std::function<void(D&)> roteiro_;
    QTimer timer_;
    D* atendido_ = nullptr;
};

}  // namespace vrx::test
