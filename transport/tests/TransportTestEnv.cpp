#include "transport/tests/TransportTestEnv.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>

#include "outside/ravelin/Ravelin.h"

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

}  // namespace kwo::transport_test
