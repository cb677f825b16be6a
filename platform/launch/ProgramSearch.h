#pragma once

#include <string>
#include <string_view>

// Where the program of a command line is found. A name with a slash is a path (a relative
// one is taken from currentDirectory); any other name is looked up in the folders of
// searchPath (colon-separated), first match wins. Only absolute folders are searched: an
// empty or relative entry would mean the current directory, which is never searched.
// Returns an empty text when nothing is found.
std::string FindProgram(std::string_view name, std::string_view searchPath,
                        std::string_view currentDirectory);

// The search path of this process: PATH, or the system's default when PATH is not set.
std::string ProgramSearchPath();
