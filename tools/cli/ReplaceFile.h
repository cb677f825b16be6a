#pragma once

#include <functional>
#include <string>
#include <string_view>

class TStream;

namespace cli {

// How ReplaceFile treats a symbolic link at the path and the disk.
struct ReplaceOptions {
    // true: a symbolic link at path is followed and its target replaced, as editors do with
    // a document. false: the link itself is replaced by the new file and whatever it points
    // to is left alone, as a program writing its own output files must.
    bool followLink = true;
    // true: the new file and its folder are pushed to the disk before ReplaceFile returns.
    // false: they reach the disk when the system writes them; the caller that needs them
    // durable syncs them later (SyncFileSystemOf), many at a time.
    bool sync = true;
};

// Writes a new file at path: write fills a temporary file beside it, unnamed where the file
// system allows, which is named and then renamed over path (or, unnamed and with nothing at
// path, linked as path itself), so path holds either its old bytes or all of the new ones,
// never a part, and a program stopped on the way leaves no file behind (but for the moment
// between naming and renaming). With options.sync (the default)
// the file is flushed to the disk before the rename and the folder after it, so a power loss
// also leaves the old bytes or the new ones; without it a power loss may leave the name with
// a part of the new bytes until the caller has synced the file. The new file keeps the
// permissions of the one it replaces. If anything fails, the temporary file is removed and
// path is left as it was. Threads may replace different files at the same time. A write that
// the system cuts short (a full disk, a file-size limit) comes out as EFileError "cannot
// write PATH: REASON"; write's own errors pass through.
void ReplaceFile(const std::string& path, const std::function<void(TStream&)>& write,
                 const ReplaceOptions& options = {});

// ReplaceFile with bytes as the new file. EFileError naming the file for every failure,
// whose Reason() is the system's alone ("No space left on device").
void WriteWholeFile(const std::string& path, std::string_view bytes,
                    const ReplaceOptions& options = {});

// Pushes everything written to the file system that holds the folder to the disk, data and
// names, in one go (syncfs): far cheaper than a sync of each of many new files, each of which
// waits for a journal commit of its own, but it also waits for what other programs wrote
// there. EFileError naming the folder when it cannot.
void SyncFileSystemOf(const std::string& folder);

}  // namespace cli
