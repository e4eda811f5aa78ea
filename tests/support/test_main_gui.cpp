/*
 * Runs the GoogleTest suite under one QApplication that outlives the tests.
 */
#include <QApplication>

#include <gtest/gtest.h>

#include "LeakCheckExceptions.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("PROJECT_SOURCE_DIR")) qputenv("PROJECT_SOURCE_DIR", SOURCE_ROOT);
    // Must precede QApplication, which picks its platform plugin on construction.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
