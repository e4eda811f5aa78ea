#include <QCoreApplication>

#include <gtest/gtest.h>

#include "LeakCheckExceptions.h"
#include "platform/sound/FakeSoundPlayer.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("PROJECT_SOURCE_DIR")) qputenv("PROJECT_SOURCE_DIR", SOURCE_ROOT);
    QCoreApplication app(argc, argv);
    // Tests stay silent: the real player loads samples on a Qt thread that may outlive the test
    // program's last test; the player's own tests make one explicitly.
    platform::FakeSoundPlayer silent;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
