#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "framework/module/FileHelpers.h"

namespace {

namespace fs = std::filesystem;

class FileHelpers : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("kwo-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(FileHelpers, WritesAndReadsExactBytes) {
    std::string bytes("a\0b\r\n\xB4\xFA", 7);  // NUL, CR LF and GBK bytes pass unchanged
    std::string file = (dir_ / "x.bin").string();
    kwo::SaveStringToFile(bytes, file);
    EXPECT_EQ(kwo::LoadStringFromFile(file), bytes);
    kwo::SaveStringToFile("short", file);  // replaces, never appends
    EXPECT_EQ(kwo::LoadStringFromFile(file), "short");
    std::istringstream in("from a stream");
    kwo::SaveStreamToFile(in, file);
    EXPECT_EQ(kwo::LoadStringFromFile(file), "from a stream");
    // Nothing is left beside the file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// Every piece but the last is of the size asked; joined, they are the file.
TEST_F(FileHelpers, ReadsAFileInChunksOfTheSizeAsked) {
    const std::string file = (dir_ / "x.bin").string();
    const struct {
        std::string bytes;
        size_t size;
        std::vector<size_t> pieces;
    } cases[] = {
        {"", 3, {}},
        {"ab", 3, {2}},
        {"abc", 3, {3}},
        {std::string("ab\0defg", 8), 3, {3, 3, 2}},
        {"abcdef", 1, {1, 1, 1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        kwo::SaveStringToFile(c.bytes, file);
        std::string joined;
        std::vector<size_t> sizes;
        kwo::ReadFileInChunks(file, c.size, [&](std::string_view piece) {
            joined += piece;
            sizes.push_back(piece.size());
        });
        EXPECT_EQ(joined, c.bytes);
        EXPECT_EQ(sizes, c.pieces) << c.bytes;
    }
}

TEST_F(FileHelpers, FailuresRaiseWithTheFileName) {
    EXPECT_THROW(kwo::LoadStringFromFile((dir_ / "missing").string()), kwo::FileError);
    EXPECT_THROW(kwo::ReadFileInChunks((dir_ / "missing").string(), 3, [](std::string_view) {}),
                 kwo::FileError);
    try {
        kwo::SaveStringToFile("x", (dir_ / "no" / "such" / "dir.txt").string());
        FAIL();
    } catch (const kwo::FileError& e) {
        EXPECT_NE(std::string(e.what()).find("dir.txt"), std::string::npos);
    }
}

}  // namespace
