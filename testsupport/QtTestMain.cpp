#include <gtest/gtest.h>

#include <QtGlobal>

#include "platform/ui/Application.h"

// The widgets need an application object; tests run on Qt's offscreen platform unless the
// caller chose another, so no display is needed. Built with DECORSUITE_TEST_SCALE_FACTOR,
// the windows are scaled by it whatever the caller's environment says: Qt reads the scale
// once, as the application object is made.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
#ifdef DECORSUITE_TEST_SCALE_FACTOR
    qputenv("QT_SCALE_FACTOR", DECORSUITE_TEST_SCALE_FACTOR);
#endif
    TApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
