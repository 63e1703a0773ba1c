#pragma once

#include <QApplication>
#include <QEvent>
#include <QStringList>
#include <QWidget>

namespace vrx::test {

// Records the object name of every window shown while it lives.
class JanelasMostradas : public QObject {
public:
    JanelasMostradas() { QCoreApplication::instance()->installEventFilter(this); }
    ~JanelasMostradas() override { QCoreApplication::instance()->removeEventFilter(this); }
    JanelasMostradas(const JanelasMostradas&) = delete;
    JanelasMostradas& operator=(const JanelasMostradas&) = delete;

    const QStringList& nomes() const { return nomes_; }

    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Show && objeto->isWidgetType() && static_cast<QWidget*>(objeto)->isWindow())
            nomes_ << objeto->objectName();
        return false;
    }

private:
    QStringList nomes_;
};

// Whether the "Aguarde..." window is on the screen.
inline bool AguardeVisivel() {
    for (const QWidget* janela : QApplication::topLevelWidgets())
        if (janela->objectName() == "frmaguarde" && janela->isVisible()) return true;
    return false;
}

}  // namespace vrx::test
