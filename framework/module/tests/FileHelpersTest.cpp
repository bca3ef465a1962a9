#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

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

TEST_F(FileHelpers, FailuresRaiseWithTheFileName) {
    EXPECT_THROW(kwo::LoadStringFromFile((dir_ / "missing").string()), kwo::FileError);
    try {
        kwo::SaveStringToFile("x", (dir_ / "no" / "such" / "dir.txt").string());
        FAIL();
    } catch (const kwo::FileError& e) {
        EXPECT_NE(std::string(e.what()).find("dir.txt"), std::string::npos);
    }
}

}  // namespace
