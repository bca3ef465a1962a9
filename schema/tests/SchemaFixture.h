#pragma once
// A fresh encrypted database and a folder for upgrade files for each test, with the service library
// running (the upgrade reads the machine's MAC addresses through its base functions).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/services/BaseFuncsIntf.h"
#include "framework/services/TesseraIntf.h"
#include "outside/ravelin/Ravelin.h"
#include "schema/SchemaLift.h"
#include "testing/DatabaseTest.h"
#include "testing/TestFolder.h"

namespace schema_test {

namespace fs = std::filesystem;

inline const std::string kKey = "schema-test-key";

class SchemaTest : public kwo_test::DatabaseTest {
  protected:
    void SetUp() override {
        dir_ = kwo_test::NewTestFolder("schemalift");
        ASSERT_FALSE(dir_.empty());
        setenv("KWO_DATA_DIR", dir_.c_str(), 1);
        ASSERT_TRUE(InitServiceFactory("KWOKHD"));
        db_ = Open();
        ASSERT_TRUE(db_);
    }
    void TearDown() override {
        db_ = nullptr;
        UnServiceFactory();
        fs::remove_all(dir_);
    }

    kwo::Ref<kwo::IDBMechanism> Open() {
        std::string error;
        auto db = kwo::OpenDBMechanism((dir_ / "data.db").string(), kKey, error);
        EXPECT_TRUE(db) << error;
        return db;
    }
    // Writes an upgrade file of the given SchemaLift elements.
    std::string WriteUpgrade(const std::string& steps, const std::string& name = "upgrade.xml") {
        const fs::path file = dir_ / name;
        std::ofstream(file, std::ios::binary) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<UpgradeInfo>\n"
                                              << steps << "</UpgradeInfo>\n";
        return file.string();
    }
    int Run(const std::string& file, kwo::IProgressView* progress = nullptr) {
        return lift_->Execute(file, db_.get(), progress);
    }

    // Every row of a statement, columns joined by "|", rows by "\n".
    std::string Rows(const std::string& sql) { return kwo_test::QueryRows(db_.get(), sql); }
    std::string Version() {
        return Rows("SELECT CSZ FROM CSB WHERE CSLX='VERSION' AND CSM='22660100010000'");
    }
    // The whole database: every object's definition and every table's rows.
    std::string Snapshot() {
        std::string out = Rows("SELECT type, name, sql FROM sqlite_master ORDER BY type, name");
        auto q = db_->NewQuery();
        EXPECT_TRUE(q->OpenSQL("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"));
        std::vector<std::string> tables;
        for (q->First(); !q->IsEof(); q->Next())
            tables.push_back(q->GetFields()->GetField(0)->AsString());
        for (const auto& t : tables)
            out += "[" + t + "]\n" + Rows("SELECT * FROM " + t + " ORDER BY 1, 2");
        return out;
    }
    std::string MacAddresses() {
        auto funcs = ServiceFactory()->FindNamed<kwo::IBaseFuncs>("Default");
        return funcs ? funcs->GetMacAddresses() : std::string();
    }

    // A CSB table as the shipped file makes it, at a version.
    void MakeCsbAt(const std::string& version) {
        Exec(
            "CREATE TABLE CSB (CSLX VARCHAR(50) NOT NULL, CSM VARCHAR(50) NOT NULL, CSZ VARCHAR(500), "
            "PRIMARY KEY (CSLX, CSM))");
        Exec("INSERT INTO CSB (CSLX, CSM, CSZ) VALUES ('VERSION', '22660100010000', '" + version + "')");
    }

    fs::path dir_;
    kwo::Ref<kwo::ISchemaLift> lift_{new kwo::TSchemaLift};
};

// Steps of a test file.
inline std::string Step(const std::string& version, const std::string& body) {
    return "<SchemaLift Version=\"" + version + "\">" + body + "</SchemaLift>\n";
}
inline std::string Sql(const std::string& sql) {
    return "<ValueInsert><sql value=\"" + sql + "\"/></ValueInsert>";
}

}  // namespace schema_test
