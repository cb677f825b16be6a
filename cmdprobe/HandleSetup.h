#pragma once

#include <string_view>

// How RunCommand prepares the child's standard handles; one per build.
enum class HandleSetupKind {
    NoRedirect,            // nothing changed: the child has our standard handles
    FlagOnly,              // the standard handles flag, with our own three handles
    FileUnused,            // the capture file created, not given to the child
    FileToOutput,          // the capture file created, as the child's output
    ExistingFileToOutput,  // the capture file opened (it must exist), as the child's output
    FileToError,           // the capture file created, as the child's error
    MemoToOutput,          // Memo1 shows the child's output
    MemoToError,           // Memo1 shows the child's error; the capture file is created too
};

enum class CaptureFileMode { None, Created, Opened };
enum class HandleField { None, Output, Error };
enum class HandleSource { None, CaptureFile, Memo };

// What a set-up does, step by step: which capture file it holds, whether it sets the
// standard handles flag, and which handle field it fills with what.
struct HandleSetupTraits {
    CaptureFileMode CaptureFile;
    bool UsesStdHandles;
    HandleField Field;
    HandleSource Source;
};

HandleSetupTraits TraitsOf(HandleSetupKind setup);
std::string_view NameOf(HandleSetupKind setup);
