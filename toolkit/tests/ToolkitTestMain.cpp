/*
 * Runs the toolkit's tests inside one application, choosing Qt's offscreen platform before
 * constructing it unless the environment names another.
 */
#include <gtest/gtest.h>

#include "toolkit/TApplication.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    toolkit::TApplication application(argc, argv, QStringLiteral("toolkit_tests"));
    return RUN_ALL_TESTS();
}
