#pragma once
// The calculation records over the real parts they use: a service library with the code dictionaries
// of the shipped files, and the payee manager of agent 1 over an encrypted database with the shipped
// schema, registered in the factory so that a record finds its payees by id. Made once for all
// tests of a suite (the records write nothing).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>

#include "framework/dictionaries/CodeDictService.h"
#include "framework/services/TesseraIntf.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/IdCardNumber.h"
#include "payees/manager/TaxNsrManager.h"
#include "schema/SchemaLift.h"
#include "testing/AmountPrint.h"
#include "withholding/calc/formulas/CalcItem.h"

namespace formulas_test {

namespace fs = std::filesystem;
using kwo::Amount;
using kwo::Ref;

inline Amount A(const char* text) {
    return *Amount::Parse(text);
}

// An amount property of a record, exactly.
inline Amount Value(kwo::IBusinessObject* record, const std::string& name) {
    const int index = record->IndexOfProp(name);
    EXPECT_GE(index, 0) << name;
    kwo::PropValue v = record->GetPropValue(index);
    const Amount* a = std::get_if<Amount>(&v);
    return a ? *a : Amount::FromUnits(std::get<int64_t>(v) * Amount::kScale);
}

struct Payee {
    const char* nsrid;
    const char* name;
    const char* birth;  // of the identity card number
    const char* gh;
    int entryYear, entryMonth, entryDay;
};

// Payees of agent 1: P1 employed since 2020-01-01, P2 since 2015-03-01, P3 since 2024-03-15.
inline constexpr Payee kPayees[] = {
    {"P1", "张三", "19800101", "G001", 2020, 1, 1},
    {"P2", "李四", "19850505", "G002", 2015, 3, 1},
    {"P3", "王五", "19900909", "X003", 2024, 3, 15},
};

class FormulasTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string tmpl = (fs::temp_directory_path() / "ykyj-formulas-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = new fs::path(tmpl);
        setenv("KWO_DATA_DIR", dir_->c_str(), 1);
        ASSERT_TRUE(InitServiceFactory("KWOKHD"));
        kwo::CodeDictSources sources;
        sources.folder = [] { return fs::path(KWO_STAGE_DIR) / "resources" / "Dicts"; };
        Ref<kwo::TCodeDictService> dicts(new kwo::TCodeDictService(sources));
        ServiceFactory()->RegisterService(kwo::ICodeDictService::IID, dicts.get());

        std::string error;
        Ref<kwo::IDBMechanism> db = kwo::OpenDBMechanism((*dir_ / "data.db").string(), "formulas-key", error);
        ASSERT_TRUE(db) << error;
        Ref<kwo::ISchemaLift> lift(new kwo::TSchemaLift);
        ASSERT_EQ(lift->Execute(KWO_STAGE_DIR "/resources/Configs/DBUpgrade.xml", db.get(), nullptr), 0)
            << lift->GetErrorMsg();

        Ref<kwo::TTaxNsrManager> manager(new kwo::TTaxNsrManager);
        manager->SetResourceFolder(KWO_STAGE_DIR "/resources");
        manager->SetContext(db.get(), 1);
        std::string params;
        ASSERT_EQ(manager->Init(params, nullptr), 0) << manager->GetErrorInfo()->GetErrorMsg();
        Ref<kwo::INsrItems> list = manager->NewNsrItems();
        int seq = 1;
        for (const Payee& p : kPayees) {
            Ref<kwo::INsrItem> item = manager->NewNsrItem();
            item->SetXM(p.name);
            std::string first17 = std::string("110105") + p.birth + "00" + std::to_string(seq++);
            item->SetZZHM(first17 + kwo::IdCardCheckChar(first17));
            item->DeriveFromProp("ZZHM");
            item->SetGH(p.gh);
            item->SetLXDH("13800138000");
            item->SetRZSGRQ(*kwo::DateTime::FromParts(p.entryYear, p.entryMonth, p.entryDay));
            list->AddNsrItem(item.get());
        }
        ASSERT_EQ(manager->SaveNsrItems(list.get(), "SAVETYPE=INSERT;", nullptr, 0), 0)
            << manager->GetErrorInfo()->GetErrorMsg();
        // The saved payees get their ids from the manager; name them as the tests do.
        Ref<kwo::INsrItems> all = manager->GetAllNsrItems();
        ASSERT_EQ(all->GetCount(), 3);
        for (int i = 0; i < all->GetCount(); ++i) {
            Ref<kwo::INsrItem> saved = all->GetNsrItem(i);
            for (const Payee& p : kPayees)
                if (saved->GetXM() == p.name)
                    ids_[p.nsrid] = saved->GetNSRID();
        }
        ServiceFactory()->RegisterService(kwo::ITaxNsrManager::IID, manager.get());
    }
    static void TearDownTestSuite() {
        UnServiceFactory();
        unsetenv("KWO_DATA_DIR");
        std::error_code ec;
        fs::remove_all(*dir_, ec);
        delete dir_;
        dir_ = nullptr;
        ids_.clear();
    }

    // The payee manager's id of a test payee ("P1").
    static std::string Id(const std::string& name) { return ids_.at(name); }

    static inline fs::path* dir_ = nullptr;
    static inline std::map<std::string, std::string> ids_;
};

}  // namespace formulas_test
