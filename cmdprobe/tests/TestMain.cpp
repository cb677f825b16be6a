#include <gtest/gtest.h>

#include <QByteArray>
#include <cstdlib>

#include "platform/ui/Application.h"

// The window tests need the application object; without a display they run on Qt's
// offscreen platform, and so do the builds they start.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    testing::InitGoogleTest(&argc, argv);
    TApplication application(argc, argv);
    application.SetTitle("cmdprobe");
    return RUN_ALL_TESTS();
}
