/*
 * Turns a build's set-up kind into the steps RunCommand follows and into the name the build report
 * prints. Both lookups read the same constant table, so a kind's traits and its name stay together
 * in one row.
 */
#include "cmdprobe/HandleSetup.h"

namespace {

struct Entry {
    HandleSetupKind Setup;
    std::string_view Name;
    HandleSetupTraits Traits;
};

// The traits stand in the order capture file, flag, field, source. MemoToError creates the capture
// file and still takes its handle from the memo.
constexpr Entry kSetups[] = {
    {HandleSetupKind::NoRedirect,
     "NoRedirect",
     {CaptureFileMode::None, false, HandleField::None, HandleSource::None}},
    {HandleSetupKind::FlagOnly,
     "FlagOnly",
     {CaptureFileMode::None, true, HandleField::None, HandleSource::None}},
    {HandleSetupKind::FileUnused,
     "FileUnused",
     {CaptureFileMode::Created, false, HandleField::None, HandleSource::None}},
    {HandleSetupKind::FileToOutput,
     "FileToOutput",
     {CaptureFileMode::Created, true, HandleField::Output, HandleSource::CaptureFile}},
    {HandleSetupKind::ExistingFileToOutput,
     "ExistingFileToOutput",
     {CaptureFileMode::Opened, true, HandleField::Output, HandleSource::CaptureFile}},
    {HandleSetupKind::FileToError,
     "FileToError",
     {CaptureFileMode::Created, true, HandleField::Error, HandleSource::CaptureFile}},
    {HandleSetupKind::MemoToOutput,
     "MemoToOutput",
     {CaptureFileMode::None, true, HandleField::Output, HandleSource::Memo}},
    {HandleSetupKind::MemoToError,
     "MemoToError",
     {CaptureFileMode::Created, true, HandleField::Error, HandleSource::Memo}},
};

const Entry& EntryOf(HandleSetupKind setup) {
    for (const auto& entry : kSetups) {
        if (entry.Setup == setup) {
            return entry;
        }
    }
    // A kind without a row is treated as the first one, NoRedirect, so that row must stay first
    // and a new kind needs a row of its own.
    return kSetups[0];
}

}  // namespace

HandleSetupTraits TraitsOf(HandleSetupKind setup) {
    return EntryOf(setup).Traits;
}

std::string_view NameOf(HandleSetupKind setup) {
    return EntryOf(setup).Name;
}
