#pragma once

#include <gtest/gtest.h>
#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace vrx::test {

// A screen as wide as its layout needs, as far as the screen goes, and
// not to be narrowed below; then every title and label shows whole.
inline void confereLargura(const QDialog& tela) {
    const int area = QGuiApplication::primaryScreen()->availableGeometry().width();
    const int layout = tela.minimumSizeHint().width();
    EXPECT_GE(tela.width(), qMin(layout, area));
    EXPECT_GE(tela.minimumWidth(), qMin(layout, area));
    EXPECT_LE(tela.minimumWidth(), area);
    if (layout > area) return;
    for (const QWidget* texto : tela.findChildren<QWidget*>()) {
        if (!texto->isVisible() || !(qobject_cast<const QGroupBox*>(texto) || qobject_cast<const QLabel*>(texto)))
            continue;
        const QString titulo = texto->property(qobject_cast<const QLabel*>(texto) ? "text" : "title").toString();
        EXPECT_GE(texto->width(), texto->minimumSizeHint().width()) << titulo.toStdString();
    }
}

}  // namespace vrx::test
