#pragma once
// Each test gets its own data folder and an encrypted database with the shipped schema, a running
// service library with the code dictionaries of the staged files, and a payee manager of agent 1 on
// that database.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/dictionaries/CodeDictService.h"
#include "framework/services/TesseraIntf.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/IdCardNumber.h"
#include "payees/manager/TaxNsrManager.h"
#include "schema/SchemaLift.h"
#include "testing/DatabaseTest.h"
#include "testing/FileText.h"
#include "testing/TestFolder.h"

namespace payee_test {

namespace fs = std::filesystem;

inline constexpr int kAgent = 1;

// A valid 18-digit resident identity card number of the birth date "yyyymmdd" and a sequence.
inline std::string IdNumber(const std::string& birth, int seq, const std::string& area = "110105") {
    char tail[8];
    std::snprintf(tail, sizeof tail, "%03d", seq % 1000);
    std::string first17 = area + birth + tail;
    return first17 + kwo::IdCardCheckChar(first17);
}

class PayeeTest : public kwo_test::DatabaseTest {
  protected:
    void SetUp() override {
        dir_ = kwo_test::NewTestFolder("payees");
        ASSERT_FALSE(dir_.empty());
        setenv("KWO_DATA_DIR", dir_.c_str(), 1);
        ASSERT_TRUE(InitServiceFactory("KWOKHD"));
        if (withDictionaries_) {
            kwo::CodeDictSources sources;
            sources.folder = [] { return fs::path(KWO_STAGE_DIR) / "resources" / "Dicts"; };
            kwo::Ref<kwo::TCodeDictService> dicts(new kwo::TCodeDictService(sources));
            ServiceFactory()->RegisterService(kwo::ICodeDictService::IID, dicts.get());
        }
        std::string error;
        db_ = kwo::OpenDBMechanism((dir_ / "data.db").string(), "payee-test-key", error);
        ASSERT_TRUE(db_) << error;
        kwo::Ref<kwo::ISchemaLift> lift(new kwo::TSchemaLift);
        ASSERT_EQ(lift->Execute(std::string(KWO_STAGE_DIR) + "/resources/Configs/DBUpgrade.xml", db_.get(),
                                nullptr),
                  0)
            << lift->GetErrorMsg();
        manager_ = NewManager(kAgent);
    }
    void TearDown() override {
        manager_ = nullptr;
        db_ = nullptr;
        UnServiceFactory();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    kwo::Ref<kwo::TTaxNsrManager> NewManager(int agent) {
        kwo::Ref<kwo::TTaxNsrManager> m(new kwo::TTaxNsrManager);
        m->SetResourceFolder(std::string(KWO_STAGE_DIR) + "/resources");
        m->SetContext(db_.get(), agent);
        std::string params;
        EXPECT_EQ(m->Init(params, nullptr), 0) << m->GetErrorInfo()->GetErrorMsg();
        return m;
    }

    // An employee with a valid resident identity card who passes every rule.
    kwo::Ref<kwo::INsrItem> Payee(const std::string& name, const std::string& zzhm,
                                  const std::string& gh = "") {
        kwo::Ref<kwo::INsrItem> p = manager_->NewNsrItem();
        p->SetXM(name);
        p->SetZZHM(zzhm);
        p->DeriveFromProp("ZZHM");
        p->SetGH(gh);
        p->SetLXDH("13800138000");
        p->SetRZSGRQ(*kwo::DateTime::FromParts(2020, 1, 1));
        return p;
    }

    // Saves payees with one SAVETYPE; expects success.
    void Save(const std::vector<kwo::Ref<kwo::INsrItem>>& payees, const std::string& type = "INSERT") {
        kwo::Ref<kwo::INsrItems> list = manager_->NewNsrItems();
        for (auto& p : payees)
            list->AddNsrItem(p.get());
        ASSERT_EQ(manager_->SaveNsrItems(list.get(), "SAVETYPE=" + type + ";", nullptr, 0), 0)
            << manager_->GetErrorInfo()->GetErrorMsg() << "\n"
            << ReadFile(manager_->GetErrorInfo()->GetErrorMsg());
    }

    std::string Rows(const std::string& sql) { return kwo_test::QueryRows(db_.get(), sql); }
    std::string Count(const std::string& table) { return Rows("SELECT COUNT(*) FROM " + table); }

    static std::string ReadFile(const std::string& file) { return kwo_test::ReadWholeFile(file); }

    bool withDictionaries_ = true;  // a fixture without them clears it in its constructor
    fs::path dir_;
    kwo::Ref<kwo::TTaxNsrManager> manager_;
};

}  // namespace payee_test
