#include "reslib/ResourceCollection.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Errors.h"
#include "platform/MemoryStream.h"
#include "platform/StringList.h"
#include "reslib/LibraryWriter.h"

namespace fs = std::filesystem;

namespace {

std::string Int32(std::int32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) {
        s[i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
    }
    return s;
}

std::string Text(const std::string& t) {
    return Int32(static_cast<std::int32_t>(t.size())) + t;
}

// The one-resource library: "default" of type "bmp", 246 bytes at offset 8.
std::string WorkedExample() {
    std::string file = "\xB8\x40\x7A" + std::string(1, '\0') + Int32(254);
    file += std::string(246, 'B');
    file += Int32(1) + Text("default") + Text("bmp") + Int32(8) + Int32(246);
    return file;
}

}  // namespace

class LibraryTest : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("reslib-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Write(const std::string& bytes, const std::string& name = "lib.zrl") {
        const auto path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static std::string Slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir_;
};

TEST_F(LibraryTest, OpensTheWorkedExample) {
    const std::string bytes = WorkedExample();
    ASSERT_EQ(bytes.size(), 284u);
    TzrResourceCollection lib;
    lib.Open(Write(bytes), true);
    ASSERT_EQ(lib.Count(), 1);
    TzrResourceItem* item = lib.FindResource("DEFAULT", "Bmp");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ResOffset(), 8);
    EXPECT_EQ(item->ResSize(), 246);
    auto stream = item->CreateResStream();
    EXPECT_EQ(stream->Size(), 246);
    EXPECT_EQ(stream->Position(), 0);
    EXPECT_EQ(lib.DirOffset(), 254);
}

TEST_F(LibraryTest, WriterOutputReadsBackAndDecodesText) {
    TMemoryStream out;
    WriteLibrary(out, {{"notes", "TXT", {'a', '\r', '\n', 'b'}}, {"blob", "gif", {1, 2}}});
    const std::string path =
        Write(std::string(reinterpret_cast<const char*>(out.Memory()), out.Bytes().size()));
    TzrResourceCollection lib;
    lib.Open(path, true);
    auto* lines = dynamic_cast<TStringList*>(lib.FindResource("notes", "txt")->ResObject());
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->Lines(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(lib.FindResource("notes", "txt")->ResObject(), lines);
    EXPECT_EQ(lib.FindResource("blob", "gif")->ResObject(), nullptr);
}

TEST_F(LibraryTest, FreeingAnItemWritesTheShorterDirectoryBackInPlace) {
    TMemoryStream out;
    WriteLibrary(out, {{"a", "bmp", {1}}, {"b", "bmp", {2}}});
    const std::string original(reinterpret_cast<const char*>(out.Memory()), out.Bytes().size());
    const std::string path = Write(original);
    {
        TzrResourceCollection lib;
        lib.Open(path, false);
        lib.Delete(0);
        lib.Close();
    }
    const std::string after = Slurp(path);
    ASSERT_EQ(after.size(), original.size());
    EXPECT_EQ(after.substr(0, 10), original.substr(0, 10));
    TzrResourceCollection lib;
    lib.Open(path, true);
    ASSERT_EQ(lib.Count(), 1);
    EXPECT_EQ(lib.Item(0).ResName(), "b");
}
