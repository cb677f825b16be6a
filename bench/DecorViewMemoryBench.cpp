// decorview's resident memory on the large scene (bench/LargeSceneLibrary.h: 4000 x 3000,
// 60 finishes cropped to their thirds of the picture): the window opens the library, every
// finish is chosen once with a real click on its picker row, then the process's resident
// size now and at its peak (VmRSS, VmHWM of /proc/self/status) is printed, with the CPU time
// the clicks took. A measurement, not a test: run it on Qt's offscreen platform,
//   QT_QPA_PLATFORM=offscreen build/bin/bench_decorview_memory [LIBRARY]

#include <QTest>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <string>

#include "bench/LargeSceneLibrary.h"
#include "decorview/decorviewU.h"
#include "platform/ui/Application.h"

namespace {

void PrintMemory(const char* when) {
    std::ifstream status("/proc/self/status");
    std::string line;
    std::cout << when << ":";
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0 || line.rfind("VmHWM:", 0) == 0) {
            std::cout << "  " << line;
        }
    }
    std::cout << "\n";
}

double CpuSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string library =
        argc > 1 ? argv[1] : largescene::EnsureLargeSceneLibrary("/tmp/decorsuite-large-scene.zrl");
    TApplication application(argc, argv);
    PrintMemory("started");
    TForm1 form(DecorViewStart{library, ""});
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::cerr << "the window did not show\n";
        return 1;
    }
    PrintMemory("library open");
    const double start = CpuSeconds();
    int choices = 0;
    for (std::size_t s = 0; s < form.Pickers().size(); ++s) {
        TListBox* picker = form.Pickers()[s];
        form.TexturePC->SetActivePage(form.Pages()[s]);
        QCoreApplication::processEvents();
        for (int row = 0; row < picker->Count(); ++row) {
            picker->SetItemIndex(row);
            const TRect r = picker->ItemRect(row);
            QTest::mouseClick(picker->viewport(), Qt::LeftButton, {},
                              QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
            ++choices;
        }
    }
    QCoreApplication::processEvents();
    const double cpu = CpuSeconds() - start;
    std::cout << choices << " choices, design " << form.CurrentDesignCode() << ", " << cpu * 1000
              << " ms CPU in all, " << cpu * 1000 / choices << " ms a choice\n";
    PrintMemory("every finish chosen once");
    return 0;
}
