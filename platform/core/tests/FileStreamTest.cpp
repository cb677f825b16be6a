/*
 * Runs TFileStream against real files in a temporary folder. The tests cover the opens it must
 * refuse, what the modes do to content that is already there, and whether reads stay in step with
 * writes and seeks. Inner scopes end a stream, and with it its hold on the file, before the
 * content is checked from outside.
 */
#include "platform/core/FileStream.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "platform/core/Errors.h"
#include "testsupport/TempFolderTest.h"

class FileStreamTest : public TempFolderTest {};

TEST_F(FileStreamTest, OpenReadFailsWithTheFileNameAsGiven) {
    const std::string name = (dir_ / "missing.zrl").string();
    try {
        TFileStream s(name, TFileMode::OpenRead);
        // Reached only when the constructor did not throw, so a missing exception fails the test.
        FAIL();
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), "Cannot open file " + name);
    }
}

TEST_F(FileStreamTest, AFolderIsNotAFile) {
    EXPECT_THROW(TFileStream(dir_.string(), TFileMode::OpenRead), EFOpenError);
    try {
        TFileStream s(dir_.string(), TFileMode::Create);
        FAIL();
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.Message(), "Cannot create file " + dir_.string());
    }
}

TEST_F(FileStreamTest, AFifoIsRefusedAtOnceInsteadOfWaitingForAWriter) {
    const std::string path = (dir_ / "pipe").string();
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    // A plain blocking open of a FIFO for reading waits until a writer appears, so it would hang
    // the test here instead of failing it.
    EXPECT_THROW(TFileStream(path, TFileMode::OpenRead), EFOpenError);
    EXPECT_THROW(TFileStream(path, TFileMode::OpenReadWrite), EFOpenError);
    EXPECT_THROW(TFileStream(path, TFileMode::Create), EFCreateError);
}

TEST_F(FileStreamTest, ASecondOpenerIsRefusedWhileTheFileIsHeldEvenForReading) {
    const auto path = Write("held", "abc");
    {
        TFileStream first(path, TFileMode::OpenRead);
        // Both streams live in one process, so the hold must work there too; POSIX record locks
        // from fcntl would not conflict in this case.
        EXPECT_THROW(TFileStream(path, TFileMode::OpenRead), EFOpenError);
        EXPECT_THROW(TFileStream(path, TFileMode::OpenReadWrite), EFOpenError);
        // The refusal has to come before the file is emptied: truncating as part of the open would
        // lose "abc" even though the constructor throws.
        EXPECT_THROW(TFileStream(path, TFileMode::Create), EFCreateError);
    }
    EXPECT_EQ(Slurp(path), "abc") << "a refused create must not empty the file";
    EXPECT_NO_THROW(TFileStream(path, TFileMode::OpenReadWrite));
}

TEST_F(FileStreamTest, CreateEmptiesAnExistingFileAndOpenWriteDoesNot) {
    const auto path = Write("f", "0123456789");
    {
        TFileStream s(path, TFileMode::OpenWrite);
        s.WriteBuffer("ab", 2);
    }
    EXPECT_EQ(Slurp(path), "ab23456789");
    {
        TFileStream s(path, TFileMode::Create);
        EXPECT_EQ(s.Size(), 0);
    }
    EXPECT_EQ(Slurp(path), "");
}

TEST_F(FileStreamTest, DescriptorsAreCloseOnExec) {
    const auto path = Write("f", "x");
    TFileStream s(path, TFileMode::OpenRead);
    // Without this flag a program started by exec would inherit the open descriptor.
    EXPECT_TRUE(::fcntl(s.Handle(), F_GETFD) & FD_CLOEXEC);
}

TEST_F(FileStreamTest, BufferedReadsSeeWritesAndSeeks) {
    std::string content(200000, '\0');
    for (std::size_t i = 0; i < content.size(); ++i) {
        // The byte pattern repeats only after 256 bytes, so a read from a slightly wrong offset
        // shows up.
        content[i] = static_cast<char>(i * 7);
    }
    const auto path = Write("big", content);
    TFileStream s(path, TFileMode::OpenReadWrite);
    std::vector<char> buf(100);
    s.SetPosition(70000);
    s.ReadBuffer(buf.data(), 10);
    EXPECT_EQ(std::string(buf.data(), 10), content.substr(70000, 10));
    s.SetPosition(70005);
    // The write lands inside the ten bytes just read, so bytes kept from that read would show up
    // as stale in the next one.
    s.WriteBuffer("ZZ", 2);
    s.SetPosition(70000);
    s.ReadBuffer(buf.data(), 10);
    EXPECT_EQ(std::string(buf.data(), 10),
              content.substr(70000, 5) + "ZZ" + content.substr(70007, 3));
    std::vector<char> all(content.size() + 10);
    s.SetPosition(0);
    EXPECT_EQ(s.Read(all.data(), all.size()), content.size());
    EXPECT_EQ(s.Read(all.data(), 1), 0u);
    EXPECT_EQ(s.Size(), static_cast<std::int64_t>(content.size()));
}
