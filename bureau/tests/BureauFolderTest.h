#pragma once
// The fixture of the tests that run the local bureau on a data folder of their own: a scratch folder
// whose "data" is the client's data folder (KWO_DATA_DIR) for the test, the bureau's "data/bureau", and
// the service library the scheme functions need.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bureau/BureauProgram.h"
#include "outside/ravelin/Ravelin.h"

namespace kwo::localbureau {

// The permission bits of a file or folder; -1 when there is none.
inline int ModeOf(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

class BureauFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/kwo-bureau-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        data_ = folder_ / "data";
        const char* before = std::getenv("KWO_DATA_DIR");
        hadData_ = before != nullptr;
        keptData_ = before ? before : "";
        setenv("KWO_DATA_DIR", data_.c_str(), 1);
        ASSERT_TRUE(InitServiceFactory("bureau-tests"));
    }
    void TearDown() override {
        UnServiceFactory();
        if (hadData_)
            setenv("KWO_DATA_DIR", keptData_.c_str(), 1);
        else
            unsetenv("KWO_DATA_DIR");
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    // The bureau of the data folder on any free port, taking a snapshot after that many requests.
    BureauOptions InDataFolder(size_t snapshotAfter = 256) const {
        BureauOptions options;
        options.dataFolder = data_ / "bureau";
        options.port = 0;
        options.snapshotAfter = snapshotAfter;
        return options;
    }

    std::filesystem::path folder_, data_;

  private:
    bool hadData_ = false;
    std::string keptData_;
};

}  // namespace kwo::localbureau
