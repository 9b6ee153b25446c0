// Runs the tests inside the program's own application object, on the offscreen
// platform, with configuration and runtime folders of their own (without a
// runtime folder Qt makes one in TMPDIR and leaves it there).
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "TApplication.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QTemporaryDir laufzeit;
    qputenv("XDG_RUNTIME_DIR", laufzeit.path().toLocal8Bit());
    // The texts the tests expect are German, whatever language the machine has.
    qputenv("LANGUAGE", "de");
    ::testing::InitGoogleTest(&argc, argv);
    TApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
