// The window tests run in-process on Qt's offscreen platform with the real fonts and widgets.
#include <gtest/gtest.h>

#include "toolkit/TApplication.h"
#include "window/Unit1.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    toolkit::TApplication application(argc, argv, window::ApplicationTitle(argc, argv));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
