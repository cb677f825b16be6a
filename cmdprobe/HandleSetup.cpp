#include "cmdprobe/HandleSetup.h"

namespace {

struct Entry {
    THandleSetup Setup;
    std::string_view Name;
    THandleSetupTraits Traits;
};

constexpr Entry kSetups[] = {
    {THandleSetup::NoRedirect,
     "NoRedirect",
     {TCaptureFile::None, false, THandleField::None, THandleSource::None}},
    {THandleSetup::FlagOnly,
     "FlagOnly",
     {TCaptureFile::None, true, THandleField::None, THandleSource::None}},
    {THandleSetup::FileUnused,
     "FileUnused",
     {TCaptureFile::Created, false, THandleField::None, THandleSource::None}},
    {THandleSetup::FileToOutput,
     "FileToOutput",
     {TCaptureFile::Created, true, THandleField::Output, THandleSource::CaptureFile}},
    {THandleSetup::ExistingFileToOutput,
     "ExistingFileToOutput",
     {TCaptureFile::Opened, true, THandleField::Output, THandleSource::CaptureFile}},
    {THandleSetup::FileToError,
     "FileToError",
     {TCaptureFile::Created, true, THandleField::Error, THandleSource::CaptureFile}},
    {THandleSetup::MemoToOutput,
     "MemoToOutput",
     {TCaptureFile::None, true, THandleField::Output, THandleSource::Memo}},
    {THandleSetup::MemoToError,
     "MemoToError",
     {TCaptureFile::Created, true, THandleField::Error, THandleSource::Memo}},
};

const Entry& EntryOf(THandleSetup setup) {
    for (const auto& entry : kSetups) {
        if (entry.Setup == setup) {
            return entry;
        }
    }
    return kSetups[0];
}

}  // namespace

THandleSetupTraits TraitsOf(THandleSetup setup) {
    return EntryOf(setup).Traits;
}

std::string_view NameOf(THandleSetup setup) {
    return EntryOf(setup).Name;
}
