#pragma once

#include <sys/stat.h>

#include <string>

// "ids:" and the device:inode of this process's descriptors 0, 1 and 2 ("-" for a closed
// one), as the launch probe reports them with --ids: a test compares a child's report with
// its own to tell which files the child was given.
inline std::string StandardIds() {
    std::string ids = "ids:";
    for (int fd = 0; fd < 3; ++fd) {
        struct stat st {};
        ids += ::fstat(fd, &st) == 0
                   ? " " + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino)
                   : std::string(" -");
    }
    return ids;
}
