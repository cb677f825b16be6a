#include <gtest/gtest.h>

#include <QtGlobal>

#include "platform/ui/Application.h"

// The widgets need an application object; tests run on Qt's offscreen platform unless the
// caller chose another, so no display is needed.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    TApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
