#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

// The main of every test program. Before any test runs: windows go
// offscreen unless a display platform was chosen, on a screen of the size
// the module's screens are laid out for (the platform's own is 800x800),
// and the embedded engine keeps its lock files in the build folder, so
// that this build's parallel test processes share them with no one else.
int main(int argc, char** argv) {
    const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
    if (plataforma.isEmpty() || plataforma == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VRX_TESTS_DIR "/support/offscreen-1280x800.json");
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) qputenv("FIREBIRD_LOCK", QByteArray(VRX_FIREBIRD_LOCK_DIR));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
