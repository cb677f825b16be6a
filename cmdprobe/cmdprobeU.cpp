#include "cmdprobe/cmdprobeU.h"

#include <memory>

#include "platform/core/FileStream.h"
#include "platform/launch/ProcessLaunch.h"
#include "platform/ui/ExceptionReport.h"

using namespace win32;

namespace {

// The window was laid out for a frame 696 x 480 at 192, 107. Qt sizes the inside of a
// window and leaves the frame to the window manager, so the inside is what that frame
// held: 4 pixels of border on each side and a 19-pixel caption.
constexpr int kLeft = 192;
constexpr int kTop = 107;
constexpr int kClientWidth = 696 - 2 * 4;
constexpr int kClientHeight = 480 - 2 * 4 - 19;

// A link named "tt." is refused: the file it names could be anyone's, and creating the
// capture file would empty it.
std::unique_ptr<TFileStream> OpenCaptureFile(CaptureFileMode captureFile) {
    switch (captureFile) {
        case CaptureFileMode::Created:
            return std::make_unique<TFileStream>(TForm1::kCaptureFileName, TFileMode::Create,
                                                 FinalLink::Refuse);
        case CaptureFileMode::Opened:
            return std::make_unique<TFileStream>(TForm1::kCaptureFileName, TFileMode::OpenWrite,
                                                 FinalLink::Refuse);
        case CaptureFileMode::None:
            break;
    }
    return nullptr;
}

}  // namespace

TForm1::TForm1(BuildOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    setWindowTitle(QStringLiteral("Form1"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);
    move(kLeft, kTop);
    resize(kClientWidth, kClientHeight);

    Button1 = new QPushButton(QStringLiteral("Button1"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(options_.WithMemo ? QRect(24, 48, 75, 25) : QRect(48, 64, 75, 25));
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);

    if (options_.WithMemo) {
        Memo1 = new TMemo(this);
        Memo1->setObjectName(QStringLiteral("Memo1"));
        Memo1->setGeometry(136, 32, 361, 385);
        Memo1->setPlainText(QStringLiteral("Memo1"));
        memoOutput_ = std::make_unique<MemoOutput>(*Memo1);
        setTabOrder(Button1, Memo1);
    }
}

void TForm1::Button1Click() {
    RunGuarded([this] {
        if (options_.ExecAndWait != nullptr) {
            // The build's parameters, with no program text and no directory.
            (void)options_.ExecAndWait(std::string(), options_.CommandLine, std::string(),
                                       SW_SHOWDEFAULT);
        } else {
            (void)RunCommand(options_.CommandLine);
        }
    });
}

DWORD TForm1::RunCommand(const std::string& commandLine) {
    const HandleSetupTraits setup = TraitsOf(options_.HandleSetup);
    DWORD result = STILL_ACTIVE;
    STARTUPINFOA startupInfo;
    GetStartupInfoA(&startupInfo);
    std::unique_ptr<TFileStream> captureFile = OpenCaptureFile(setup.CaptureFile);
    if (setup.UsesStdHandles) {
        startupInfo.dwFlags |= STARTF_USESTDHANDLES;
        PlaceHandle(startupInfo, captureFile ? captureFile->Handle() : -1);
    }
    PROCESS_INFORMATION processInformation;
    if (CreateProcessA(nullptr, commandLine.c_str(), nullptr, nullptr, false, NORMAL_PRIORITY_CLASS,
                       nullptr, nullptr, &startupInfo, &processInformation)) {
        if (WaitForSingleObject(processInformation.hProcess, INFINITE) == WAIT_OBJECT_0) {
            GetExitCodeProcess(processInformation.hProcess, &result);
        }
        CloseHandle(processInformation.hThread);
        CloseHandle(processInformation.hProcess);
    }
    captureFile.reset();
    return result;
}

void TForm1::PlaceHandle(STARTUPINFOA& startupInfo, int captureFd) {
    const HandleSetupTraits setup = TraitsOf(options_.HandleSetup);
    HANDLE handle;
    if (setup.Source == HandleSource::CaptureFile) {
        handle = HANDLE::FromDescriptor(captureFd);
    } else if (setup.Source == HandleSource::Memo && Memo1 != nullptr) {
        handle = memoOutput_->Handle();
    }
    if (setup.Field == HandleField::Output) {
        startupInfo.hStdOutput = handle;
    } else if (setup.Field == HandleField::Error) {
        startupInfo.hStdError = handle;
    }
}
