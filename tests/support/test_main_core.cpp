#include <QCoreApplication>

#include <gtest/gtest.h>

#include "LeakCheckExceptions.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("PROJECT_SOURCE_DIR")) qputenv("PROJECT_SOURCE_DIR", SOURCE_ROOT);
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
