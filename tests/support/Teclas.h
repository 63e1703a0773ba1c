#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace vrx::test {

// Types the text into the widget key by key, as a user does.
inline void teclas(QWidget* campo, const QString& texto) {
    for (const QChar c : texto) {
        const int tecla = c == '/' ? Qt::Key_Slash : c.isDigit() ? Qt::Key_0 + c.digitValue() : 0;
        QKeyEvent evento(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
        QApplication::sendEvent(campo, &evento);
    }
}

// Presses Enter in the widget.
inline void enter(QWidget* campo) {
    QKeyEvent evento(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(campo, &evento);
}

}  // namespace vrx::test
