#pragma once
// The outside managers' tests: a running service library (for the base functions), and a real encrypted
// client database in a private folder, brought to the shipped schema.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "framework/services/BaseFuncsIntf.h"
#include "framework/services/TesseraIntf.h"
#include "outside/ravelin/Ravelin.h"
#include "schema/SchemaLift.h"
#include "testing/TestFolder.h"

class CorvaneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = kwo_test::NewTestFolder("corvane-test");
        ASSERT_FALSE(dir_.empty());
        setenv("KWO_DATA_DIR", dir_.c_str(), 1);
        ASSERT_TRUE(InitServiceFactory("KWOKHD"));
        funcs_ = ServiceFactory()->FindNamed<kwo::IBaseFuncs>("Default");
        ASSERT_TRUE(funcs_);
        db_ = OpenDatabase();
        ASSERT_TRUE(db_);
        kwo::Ref<kwo::ISchemaLift> lift(new kwo::TSchemaLift);
        ASSERT_EQ(lift->Execute(std::string(KWO_STAGE_DIR) + "/resources/Configs/DBUpgrade.xml", db_.get(),
                                nullptr),
                  0)
            << lift->GetErrorMsg();
    }
    void TearDown() override {
        db_ = nullptr;
        funcs_ = nullptr;
        UnServiceFactory();
        unsetenv("KWO_DATA_DIR");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Another connection to the same file, as a restarted client opens it.
    kwo::Ref<kwo::IDBMechanism> OpenDatabase() {
        std::string error;
        auto db = kwo::OpenDBMechanism((dir_ / "client.db").string(), "corvane-db-key", error);
        EXPECT_TRUE(db) << error;
        return db;
    }

    std::filesystem::path dir_;
    kwo::Ref<kwo::IBaseFuncs> funcs_;
    kwo::Ref<kwo::IDBMechanism> db_;
};
