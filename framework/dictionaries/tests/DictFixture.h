#pragma once
// The shipped dictionary files (as staged by the build), or a scratch copy of them that a test may
// change, and sources with a fixed current month and rules.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "framework/dictionaries/CodeDictSources.h"
#include "testing/TestFolder.h"

namespace kwo::testing {

inline std::filesystem::path ShippedDicts() {
    return std::filesystem::path(KWO_STAGE_DIR) / "resources" / "Dicts";
}

struct TestSources {
    std::filesystem::path folder = ShippedDicts();
    std::string month = "201905";
    std::map<std::string, std::string> rules;

    std::shared_ptr<const CodeDictSources> Make() const {
        auto s = std::make_shared<CodeDictSources>();
        s->folder = [f = folder] { return f; };
        s->currentMonth = [m = month] { return m; };
        s->ruleText = [r = rules](const std::string& rule) {
            auto it = r.find(rule);
            return it == r.end() ? std::string() : it->second;
        };
        return s;
    }
};

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A scratch copy of the shipped files, removed with the fixture.
class ScratchDicts : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = kwo_test::NewTestFolder("kwo-dicts");
        ASSERT_FALSE(dir_.empty());
        std::filesystem::copy(ShippedDicts(), dir_, std::filesystem::copy_options::recursive);
        sources_.folder = dir_;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }

    std::filesystem::path dir_;
    TestSources sources_;
};

}  // namespace kwo::testing
