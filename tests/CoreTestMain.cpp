// Runs the tests that need no widgets: no application object, a settings
// folder of their own.
#include <gtest/gtest.h>

#include <QTemporaryDir>

int main(int argc, char** argv) {
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    // The tools run as programs answer in German, whatever language the machine has.
    qputenv("LANGUAGE", "de");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
