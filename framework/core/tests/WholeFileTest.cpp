// Files written whole or not at all: on a disk the test fills, the write says so, names the file and
// leaves nothing; a file that was there stays as it was.

#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "framework/core/WholeFile.h"
#include "tests/support/SmallDisk.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WholeFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/whole-file-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_F(WholeFileTest, AFileIsWrittenPrivatelyAndReplacedOnlyWhenWhole) {
    const fs::path file = dir_ / "申报.xml";
    kwo::WriteWholeFile(file, "first");
    kwo::WriteWholeFile(file, std::string(100000, 'b'));
    EXPECT_EQ(Read(file), std::string(100000, 'b'));
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    {
        // A writer that stops half-way leaves the file that was there.
        kwo::TWholeFile half(file);
        half.Write("half");
    }
    EXPECT_EQ(Read(file), std::string(100000, 'b'));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
    EXPECT_THROW(kwo::WriteWholeFile(dir_ / "missing" / "a.txt", "x"), kwo::FileWriteError);
}

TEST_F(WholeFileTest, AFullDiskFailsTheWriteByNameAndLeavesNothing) {
    kwo_test::SmallDisk disk(dir_ / "disk");
    const fs::path file = disk.Folder() / "report.pdf";
    std::string message;
    EXPECT_TRUE(disk.Run([&] {
        try {
            kwo::WriteWholeFile(file, std::string(200000, 'x'));
            return false;
        } catch (const kwo::FileWriteError& e) {
            message = e.what();
            return message.find(file.string()) != std::string::npos &&
                   message.find("磁盘空间不足") != std::string::npos && !fs::exists(file);
        }
    })) << message;
    EXPECT_TRUE(disk.Files().empty());
}

}  // namespace
