#pragma once

#include <string_view>

// How RunCommand prepares the child's standard handles; one per build.
enum class THandleSetup {
    NoRedirect,            // nothing changed: the child has our standard handles
    FlagOnly,              // the standard handles flag, with our own three handles
    FileUnused,            // the capture file created, not given to the child
    FileToOutput,          // the capture file created, as the child's output
    ExistingFileToOutput,  // the capture file opened (it must exist), as the child's output
    FileToError,           // the capture file created, as the child's error
    MemoToOutput,          // Memo1 shows the child's output
    MemoToError,           // Memo1 shows the child's error; the capture file is created too
};

enum class TCaptureFile { None, Created, Opened };
enum class THandleField { None, Output, Error };
enum class THandleSource { None, CaptureFile, Memo };

// What a set-up does, step by step: which capture file it holds, whether it sets the
// standard handles flag, and which handle field it fills with what.
struct THandleSetupTraits {
    TCaptureFile CaptureFile;
    bool UsesStdHandles;
    THandleField Field;
    THandleSource Source;
};

THandleSetupTraits TraitsOf(THandleSetup setup);
std::string_view NameOf(THandleSetup setup);
