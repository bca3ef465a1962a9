#pragma once
// A fresh encrypted database file in a temporary folder for each test.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "framework/services/TesseraIntf.h"
#include "testing/DatabaseTest.h"
#include "testing/TestFolder.h"

namespace tessera_test {

namespace fs = std::filesystem;

inline const std::string kKey = "test-key-from-settings";

inline std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class TesseraTest : public kwo_test::DatabaseTest {
  protected:
    void SetUp() override {
        dir_ = kwo_test::NewTestFolder("tessera");
        ASSERT_FALSE(dir_.empty());
        path_ = (dir_ / "data.db").string();
        db_ = Open();
        ASSERT_TRUE(db_);
    }
    void TearDown() override {
        db_ = nullptr;
        fs::remove_all(dir_);
    }

    kwo::Ref<kwo::IDBMechanism> Open(const std::string& key = kKey) {
        std::string error;
        auto db = kwo::OpenDBMechanism(path_, key, error);
        EXPECT_TRUE(db) << error;
        return db;
    }
    kwo::Ref<kwo::IDBQuery> Query(const std::string& sql) {
        auto q = db_->NewQuery();
        EXPECT_TRUE(q->OpenSQL(sql)) << q->GetLastErrorText() << "\n" << sql;
        return q;
    }
    int Count(const std::string& table) {
        return Query("SELECT COUNT(1) AS N FROM " + table)->GetFields()->FieldByName("N")->AsInteger();
    }

    fs::path dir_;
    std::string path_;
};

}  // namespace tessera_test
