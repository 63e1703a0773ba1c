#pragma once

#include <QApplication>

namespace vrx::test {

// The one QApplication of a test program, created on first use, for
// tests that measure fonts, paint or open widgets. Without a display it
// runs offscreen. It is never destroyed: destroying it among the exit
// handlers would outlive the Qt globals it needs.
inline QApplication& guiApplication() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "vrx_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace vrx::test
