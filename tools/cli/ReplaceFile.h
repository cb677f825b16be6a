#pragma once

#include <functional>
#include <string>

class TStream;

// Writes a new file at path: write fills a temporary file beside it, unnamed where the file
// system allows, which is flushed to the disk, named and then renamed over path, so path
// holds either its old bytes or all of the new ones, never a part, and a program stopped
// on the way leaves no file behind (but for the moment between naming and renaming). A
// symbolic link at path is followed and its target replaced. The new file keeps the
// permissions of the one it replaces. If anything fails, the temporary file is removed and
// path is left as it was. Threads may replace different files at the same time.
void ReplaceFile(const std::string& path, const std::function<void(TStream&)>& write);
