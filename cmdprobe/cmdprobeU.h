#pragma once

#include <QPushButton>
#include <QWidget>
#include <memory>
#include <string>

#include "cmdprobe/BuildOptions.h"
#include "cmdprobe/MemoOutput.h"
#include "platform/launch/ProcessLaunch.h"
#include "platform/ui/Memo.h"

// The command runner's window: one button that runs the build's command line as a child
// and waits for it, and in most builds a memo beside it.
class TForm1 : public QWidget {
    Q_OBJECT

  public:
    // The name of the capture file, in the current directory.
    static constexpr const char* kCaptureFileName = "tt.";

    explicit TForm1(BuildOptions options, QWidget* parent = nullptr);

    QPushButton* Button1 = nullptr;
    TMemo* Memo1 = nullptr;  // absent in the builds whose window has the button only

    // Runs the build's command and forgets its result; an error is reported, and the
    // window goes on.
    void Button1Click();

    // Starts the command line with the build's handle set-up and waits for the child, on
    // this thread. The child's exit code, or 259 when the child could not be started or
    // waited for. EFCreateError / EFOpenError "... file tt." when the capture file cannot
    // be held; no child is started then.
    win32::DWORD RunCommand(const std::string& commandLine);

    const BuildOptions& Options() const { return options_; }

  private:
    void PlaceHandle(win32::STARTUPINFOA& startupInfo, int captureFd);

    BuildOptions options_;
    std::unique_ptr<MemoOutput> memoOutput_;  // Memo1 as a child's handle, with Memo1
};
