#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "transport/NetUtils.h"
#include "transport/tests/TransportTestEnv.h"

namespace kwo {
namespace {

namespace fs = std::filesystem;

TEST(Base64, LineBreaksAfterEvery76Characters) {
    std::string b57(57, 'x'), b58(58, 'x');
    std::string e57 = EncodeBase64(b57);
    EXPECT_EQ(e57.size(), 78u);
    EXPECT_EQ(e57.substr(76), "\r\n");
    std::string e58 = EncodeBase64(b58);
    EXPECT_EQ(e58.substr(76, 2), "\r\n");
    EXPECT_EQ(e58.size(), 76u + 2 + 4);
    EXPECT_EQ(EncodeBase64Line(b58).find('\r'), std::string::npos);
}

TEST(Base64, RoundTripsEveryLengthAndIgnoresLineBreaks) {
    std::string bytes;
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(DecodeBase64(EncodeBase64(bytes)), bytes) << i;
        EXPECT_EQ(DecodeBase64(EncodeBase64Line(bytes)), bytes) << i;
        bytes += static_cast<char>(i * 37);
    }
    EXPECT_EQ(EncodeBase64Line("hi"), "aGk=");
    EXPECT_EQ(DecodeBase64("aG\r\nk="), "hi");
    EXPECT_EQ(DecodeBase64("  aGk=\r\n"), "hi");
}

TEST(MimeType, ExtensionWithOrWithoutDotAndUnknown) {
    EXPECT_EQ(MimeTypeOf("ZIP"), MimeTypeOf(".zip"));
    EXPECT_EQ(MimeTypeOf(".zz-unknown"), "application/octet-stream");
    EXPECT_EQ(MimeTypeOf("/some/path/file.zip"), "application/octet-stream");
}

TEST(Folders, DeleteFolderContentKeepsSubFoldersUnlessRecursive) {
    std::string f = transport_test::NewFolder("clean");
    fs::create_directories(f + "/sub");
    std::ofstream(f + "/a.txt") << "a";
    std::ofstream(f + "/sub/b.txt") << "b";
    DeleteFolderContent(f, false);
    EXPECT_FALSE(fs::exists(f + "/a.txt"));
    EXPECT_TRUE(fs::exists(f + "/sub/b.txt"));
    DeleteFolderContent(f, true);
    EXPECT_FALSE(fs::exists(f + "/sub"));
    EXPECT_TRUE(fs::exists(f));
}

TEST(Ini, WritesAndReadsValuesKeepingOthers) {
    std::string file = transport_test::NewFolder("ini") + "/x.cfg";
    EXPECT_EQ(ReadIniValue(file, "DownloadInfo", "FileSize", "0"), "0");
    ASSERT_TRUE(WriteIniValue(file, "DownloadInfo", "FileSize", "10"));
    ASSERT_TRUE(WriteIniValue(file, "DownloadInfo", "Status", "1"));
    ASSERT_TRUE(WriteIniValue(file, "Other", "Status", "9"));
    ASSERT_TRUE(WriteIniValue(file, "downloadinfo", "status", "2"));
    EXPECT_EQ(ReadIniValue(file, "DownloadInfo", "FileSize", ""), "10");
    EXPECT_EQ(ReadIniValue(file, "DownloadInfo", "Status", ""), "2");
    EXPECT_EQ(ReadIniValue(file, "Other", "Status", ""), "9");
}

}  // namespace
}  // namespace kwo
