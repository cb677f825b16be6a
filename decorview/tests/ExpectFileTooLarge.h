#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "decorview/DecorViewErrors.h"
#include "testsupport/FileSizeLimit.h"

// Runs save in a child process whose files may not grow past 64 KB, as a disk that fills on
// the way, and expects it to fail with EDecorView giving the system's reason ("File too
// large"). What the save left on disk is the caller's to look at.
template <typename Save>
void ExpectFileTooLarge(Save save) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        const FileSizeLimit limit(64 * 1024);
        try {
            save();
        } catch (const EDecorView& e) {
            const bool sizeLimit =
                std::string(e.what()).find("File too large") != std::string::npos;
            if (!sizeLimit) {
                fprintf(stderr, "%s\n", e.what());
            }
            _exit(sizeLimit ? 0 : 2);
        }
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: saved; 2: another reason";
}
