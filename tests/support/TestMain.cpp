#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

// The main of every test program. Before any test runs: windows go
// offscreen unless a display platform was chosen, and the embedded
// engine keeps its lock files in the build folder, so that this build's
// parallel test processes share them with no one else.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) qputenv("FIREBIRD_LOCK", QByteArray(VRX_FIREBIRD_LOCK_DIR));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
