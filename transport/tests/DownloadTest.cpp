#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "bureau/BureauPeer.h"
#include "transport/IdHttpObj.h"
#include "transport/NetUtils.h"
#include "transport/tests/TransportTestEnv.h"

namespace kwo {
namespace {

namespace fs = std::filesystem;
using localbureau::BureauPeer;
using localbureau::Fault;

constexpr int64_t B = 32768;  // the receive buffer of the component
constexpr const char* kDate = "Mon, 02 Jan 2023 03:04:05 GMT";

std::string Bytes(size_t n, int seed) {
    std::string s(n, '\0');
    uint32_t x = static_cast<uint32_t>(seed) * 2654435761u + 1;
    for (auto& c : s) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 16);
    }
    return s;
}

std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DownloadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        peer = std::make_unique<BureauPeer>(transport_test::Certs());
        client = Ref<TIdHttpObj>(new TIdHttpObj());
        client->SetRootCertFile(transport_test::Certs().caCert);
        ASSERT_TRUE(client->Init());
        folder = transport_test::NewFolder("dl");
    }
    std::string Target(const std::string& name) const { return folder + "/" + name + ".zip"; }
    std::string Record(const std::string& name) const { return folder + "/" + name + ".cfg"; }

    std::unique_ptr<BureauPeer> peer;
    Ref<TIdHttpObj> client;
    std::string folder;
};

TEST_F(DownloadTest, RangedDownloadsGiveTheWholeFileForEverySize) {
    client->SetResume(true);
    for (int64_t size : {int64_t{1}, B, B + 1, 2 * B + 1, 2 * B + 2, 7 * (B + 1) + 5}) {
        std::string name = "f" + std::to_string(size);
        std::string bytes = Bytes(static_cast<size_t>(size), static_cast<int>(size));
        peer->AddFile(name, bytes, kDate);
        ASSERT_TRUE(client->Get(peer->Url("/files/" + name), Target(name))) << size << client->GetErrorText();
        EXPECT_EQ(Read(Target(name)), bytes) << size;
        EXPECT_FALSE(fs::exists(Record(name))) << size;  // a complete download needs no record
    }
}

TEST_F(DownloadTest, AnInterruptedDownloadResumesToTheSameBytes) {
    std::string bytes = Bytes(static_cast<size_t>(9 * B + 77), 3);
    peer->AddFile("big", bytes, kDate);
    client->SetResume(true);
    int working = 0;
    client->SetOnWork([&](void*, int step, int64_t, int64_t done) {
        if (step == hwsWorking && done > 0 && ++working == 7) {
            EXPECT_TRUE(client->CancelDownload(false));
        }
    });
    EXPECT_FALSE(client->Get(peer->Url("/files/big"), Target("big")));
    auto partial = static_cast<int64_t>(fs::file_size(Target("big")));
    EXPECT_EQ(partial, 7 * (B + 1));
    EXPECT_EQ(ReadIniValue(Record("big"), "DownloadInfo", "Status", ""), "1");
    EXPECT_EQ(ReadIniValue(Record("big"), "DownloadInfo", "FileSize", ""), std::to_string(bytes.size()));

    client->SetOnWork(nullptr);
    size_t before = peer->Seen().size();
    ASSERT_TRUE(client->Get(peer->Url("/files/big"), Target("big"))) << client->GetErrorText();
    EXPECT_EQ(Read(Target("big")), bytes);
    auto seen = peer->Seen();
    ASSERT_GT(seen.size(), before + 1);
    EXPECT_EQ(seen[before].method, "HEAD");
    EXPECT_EQ(seen[before + 1].Header("Range"),
              "bytes=" + std::to_string(partial) + "-" + std::to_string(partial + B));
}

TEST_F(DownloadTest, ACompleteFileWithItsRecordIsNotFetchedAgain) {
    std::string bytes = Bytes(1000, 5);
    peer->AddFile("done", bytes, kDate);
    std::ofstream(Target("done"), std::ios::binary) << bytes;
    WriteIniValue(Record("done"), "DownloadInfo", "FileSize", "1000");
    WriteIniValue(Record("done"), "DownloadInfo", "LastModTime",
                  ParseHttpDate(kDate).Format("yyyy-MM-dd hh:nn:ss"));
    WriteIniValue(Record("done"), "DownloadInfo", "Status", "2");
    client->SetResume(true);
    ASSERT_TRUE(client->Get(peer->Url("/files/done"), Target("done")));
    EXPECT_EQ(peer->CountSeen("GET", "/files/"), 0u);
    EXPECT_EQ(peer->CountSeen("HEAD", "/files/"), 1u);
}

TEST_F(DownloadTest, APartialFileOfAnotherDateStartsOver) {
    std::string bytes = Bytes(static_cast<size_t>(3 * B), 6);
    peer->AddFile("changed", bytes, kDate);
    std::ofstream(Target("changed"), std::ios::binary) << Bytes(5000, 99);
    WriteIniValue(Record("changed"), "DownloadInfo", "FileSize", "999999");
    WriteIniValue(Record("changed"), "DownloadInfo", "LastModTime", "2001-01-01 00:00:00");
    client->SetResume(true);
    ASSERT_TRUE(client->Get(peer->Url("/files/changed"), Target("changed"))) << client->GetErrorText();
    EXPECT_EQ(Read(Target("changed")), bytes);
}

TEST_F(DownloadTest, RefusedRangesDeleteThePartialFileAndItsRecord) {
    peer->AddFile("r", Bytes(static_cast<size_t>(2 * B), 7), kDate);
    peer->SetFault("/files/r", Fault::RangeRefused);
    client->SetResume(true);
    EXPECT_FALSE(client->Get(peer->Url("/files/r"), Target("r")));
    EXPECT_EQ(client->GetErrorCode(), 416);
    EXPECT_EQ(client->GetErrorText(), "下载文件临时文件被破坏，请重新下载。");
    EXPECT_FALSE(fs::exists(Target("r")));
    EXPECT_FALSE(fs::exists(Record("r")));
}

TEST_F(DownloadTest, FailuresOfAPlainDownload) {
    std::string bytes = Bytes(100000, 8);
    peer->AddFile("plain", bytes, kDate);
    ASSERT_TRUE(client->Get(peer->Url("/files/plain"), Target("plain")));
    EXPECT_EQ(Read(Target("plain")), bytes);

    EXPECT_FALSE(client->Get(peer->Url("/files/missing"), Target("missing")));
    EXPECT_EQ(client->GetErrorCode(), 404);
    EXPECT_EQ(client->GetErrorText(), "升级网络路径URL下升级包文件不存在，请与服务商联系。");
    EXPECT_EQ(Read(Target("missing")), "");  // no error page in the file

    peer->SetFault("/files/plain", Fault::ServerError);
    EXPECT_FALSE(client->Get(peer->Url("/files/plain"), Target("plain")));
    EXPECT_EQ(client->GetErrorCode(), 500);
    EXPECT_EQ(client->GetErrorText(), "网络连接失败，请检查服务器信息配置及网络通信状况。");
}

TEST_F(DownloadTest, CancelOnlyDuringARangedDownload) {
    EXPECT_FALSE(client->CancelDownload(false));
    EXPECT_EQ(client->GetErrorText(), "当前不知道断点续传的中断功能。");
    client->SetResume(true);
    EXPECT_FALSE(client->CancelDownload(false));
    EXPECT_EQ(client->GetErrorText(),
              "只能在THttpWorkNotify事件函数中，且AWorkStep为hwsWorking时才可以使用中断功能。");
}

}  // namespace
}  // namespace kwo
