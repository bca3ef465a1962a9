#include "transport/tests/TransportTestEnv.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>

#include "outside/ravelin/Ravelin.h"
#include "transport/IdHttpObj.h"

namespace kwo::transport_test {

namespace fs = std::filesystem;

namespace {

std::string g_folder;
localbureau::CertFiles g_certs;

class Environment : public ::testing::Environment {
  public:
    void SetUp() override {
        char pattern[] = "/tmp/kwo-transport-test-XXXXXX";
        g_folder = mkdtemp(pattern);
        setenv("KWO_DATA_DIR", (g_folder + "/data").c_str(), 1);
        // The worker's socket folder lives under the run's own folder.
        setenv("XDG_RUNTIME_DIR", g_folder.c_str(), 1);
        fs::create_directories(g_folder + "/data/Temp");
        fs::create_directories(g_folder + "/certs");
        g_certs = localbureau::MakeCertificateSet(g_folder + "/certs");
        ASSERT_TRUE(InitServiceFactory("transport-tests"));
    }
    void TearDown() override {
        UnServiceFactory();
        std::error_code ec;
        fs::remove_all(g_folder, ec);
    }
};

const bool g_registered = [] {
    ::testing::AddGlobalTestEnvironment(new Environment);
    return true;
}();

}  // namespace

const std::string& TestFolder() {
    return g_folder;
}

const localbureau::CertFiles& Certs() {
    return g_certs;
}

std::string NewFolder(const std::string& name) {
    static std::atomic<int> n{0};
    std::string f = g_folder + "/" + name + std::to_string(++n);
    fs::create_directories(f);
    return f;
}

void ExpectEveryPostCutAtTheLimit(TIdHttpObj& client, int port) {
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/sxfw/x";
    const std::string limit = "服务器的应答超过了" + std::to_string(64u << 20) + "字节的限制，已停止接收。";
    std::string answer;
    EXPECT_FALSE(client.PostToSxfw(url, "{}", answer));
    EXPECT_EQ(client.GetErrorText(), limit);
    EXPECT_LE(answer.size(), kMaxAnswerBytes);
    EXPECT_FALSE(client.PostByJson(url, "{}", false, answer));
    EXPECT_EQ(client.GetErrorText(), limit);
    Ref<IMultiPartFormDataEncoder> form = client.NewFormEncoder();
    form->AddField("ACTION_CODE", "1");
    EXPECT_FALSE(client.Post(url, form.get(), true, client.NewResponse().get()));
    EXPECT_EQ(client.GetErrorText(), limit);
}

}  // namespace kwo::transport_test
