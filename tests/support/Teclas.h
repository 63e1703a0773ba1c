#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <algorithm>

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

// Alt with `tecla` pressed where the focus is in `janela`, as the platform
// delivers it (shortcuts first), then waits for the animated click of the
// button it took, if any, to end.
inline void atalho(QWidget* janela, Qt::Key tecla) {
    QWidget* focado = QApplication::focusWidget();
    QTest::keyClick(focado && focado->window() == janela->window() ? focado : janela, tecla, Qt::AltModifier);
    const auto clicando = [janela] {
        const QList<QAbstractButton*> botoes = janela->findChildren<QAbstractButton*>();
        return std::any_of(botoes.begin(), botoes.end(), [](QAbstractButton* b) { return b->isDown(); });
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return !clicando(); })) << "the button's click never ended";
}

// A click of the left mouse button, as the platform delivers it: the
// button takes the focus before it is pressed.
inline void clique(QAbstractButton* botao) { QTest::mouseClick(botao, Qt::LeftButton); }

}  // namespace vrx::test
