#pragma once
// Each test runs with its own data folder and a fresh service library with the real global services
// (corehub: database, settings, dictionaries) over an encrypted database that carries the shipped
// schema, the shipped resources (layouts, templates), agent 7 as the current agent and the income month
// 202406. The payees come from a real payee manager whose list the tests fill.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "declaring/testing/HubEnvironment.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/module/FileHelpers.h"
#include "framework/module/ServiceRegistry.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/NsrItem.h"
#include "payees/manager/TaxNsrManager.h"
#include "testing/DatabaseTest.h"
#include "testing/RecordingView.h"
#include "withholding/declare/DeclareRegistration.h"
#include "withholding/declare/SBCBManager.h"
#include "withholding/items/CategoryManager.h"
#include "withholding/items/ItemDicts.h"
#include "withholding/managers/ItemManagers.h"
#include "withholding/managers/ManagerRegistration.h"
#include "withholding/managers/WageManager.h"
#include "withholding/testing/LawStandards.h"

namespace ykyj_mgr_test {

namespace fs = std::filesystem;
using kwo::Amount;
using kwo::Ref;

inline Amount A(const char* text) {
    return *Amount::Parse(text);
}

using kwo_test::TRecordingView;

class ManagersTest : public kwo_test::DatabaseTest {
  public:
    static constexpr int kAgent = 7;
    static constexpr const char* kMonth = "202406";

  protected:
    // The verdict on a row checked with one special deduction amount at `path`: refused with `refusal`
    // naming the path, or, with an empty `refusal`, no cap's refusal among its messages.
    static void ExpectCapVerdict(kwo::IKWO_YKYJ_TaxItem* row, int result, const char* path,
                                 const char* refusal) {
        if (*refusal) {
            EXPECT_EQ(result, -1);
            EXPECT_NE(row->GetErrorMsg().find(refusal), std::string::npos) << row->GetErrorMsg();
            EXPECT_NE(row->GetErrorMsg().find(path), std::string::npos) << row->GetErrorMsg();
        } else {
            EXPECT_EQ(row->GetErrorMsg().find("不能超过最大扣除额度"), std::string::npos)
                << row->GetErrorMsg();
        }
    }

    void SetUp() override {
        dir_ = kwo_test::NewTestFolder("ykyj-managers");
        ASSERT_FALSE(dir_.empty());
        kwo_test::SetHubEnvironment(dir_, "ykyj");
        dicts_ = Ref<kwo::TItemDictsTable>(new kwo::TItemDictsTable);
        dicts_->SetZYKCGJJFrom("", A("3000"));
        dicts_->SetZYKCNJFrom("", A("1500"));
        dicts_->SetDDZGNDPJGZ(A("100000"));
        kwo_test::SetLawStandards(dicts_.get());
        kwo::SetItemDicts(dicts_.get());
        ASSERT_TRUE(InitServiceFactory("KWOKHD"));
        // The declaration subsystem as prepaycore registers it: the declaration manager for the
        // category manager, the sub-table manager for the factory.
        kwo::kDeclareClasses.Register();
        ASSERT_TRUE(RavelinRegisterServiceClass(kwo::IKWO_YKYJ_SBCBManager::IID.ToString().c_str(),
                                                kwo::CreatorOf<kwo::TKWO_YKYJ_SBCBManager>()));
        ASSERT_EQ(kwo_test::StartHub(kAgent, kMonth, "KWO_YKYJ_GZXJB", hub_, db_), "");
        ASSERT_EQ(kwo_test::StartPayees(db_.get(), kAgent, nsr_), "");
    }
    void TearDown() override {
        nsr_ = nullptr;
        kwo::ReleaseCategoryManagers();
        db_ = nullptr;
        hub_ = nullptr;
        UnServiceFactory();
        kwo::kDeclareClasses.Unregister();
        kwo::SetItemDicts(nullptr);
        kwo_test::ClearHubEnvironment(dir_);
    }

    // The special additional deductions' standards of the law (from 2019 and from 2023) and a working
    // city of each rent class.
    void SetLawStandards() {
        for (auto [kind, month, yuan] : {std::tuple{"0201", "201901", "1000"},
                                         {"0201", "202301", "2000"},
                                         {"0202", "201901", "400"},
                                         {"0202.ZY", "201901", "3600"},
                                         {"0204", "201901", "1000"},
                                         {"0205.1", "201901", "1500"},
                                         {"0205.2", "201901", "1100"},
                                         {"0205.3", "201901", "800"},
                                         {"0206", "201901", "2000"},
                                         {"0206", "202301", "3000"},
                                         {"0206.FT", "201901", "1000"},
                                         {"0206.FT", "202301", "1500"}})
            dicts_->SetZXFJKCBZFrom(kind, month, A(yuan));
        dicts_->SetRentCityClass("110100", "0205.1");
        dicts_->SetRentCityClass("320500", "0205.2");
        dicts_->SetRentCityClass("331100", "0205.3");
    }

    // A payee of the agent, in service since January with the employment type, added to the list the
    // managers look payees up in.
    Ref<kwo::INsrItem> AddPayee(const std::string& nsrid, int employment = 10, int state = 0) {
        Ref<kwo::TNsrItem> p(new kwo::TNsrItem);
        p->SetNSRID(nsrid);
        p->SetXM("张" + nsrid);
        p->SetZZLX("201");
        p->SetZZHM("1101051980010" + nsrid);
        p->SetGJ("156");
        p->SetSFGY(employment);
        p->SetRZSGRQ(*kwo::DateTime::FromParts(2024, 1, 1));
        kwo::NsrMonthStateData month;
        month.sdyf = "202401";
        month.sfgy = employment;
        month.nsrzt = state;
        p->MonthStates().push_back(month);
        nsr_->GetAllNsrItems()->AddNsrItem(p.get());
        return Ref<kwo::INsrItem>(p.get());
    }

    template <class T>
    Ref<T> NewManager() {
        Ref<T> m(new T);
        m->SetTaxNsrManager(nsr_.get());
        EXPECT_EQ(m->Init(), 0) << m->GetErrorInfo()->GetErrorMsg();
        return m;
    }

    // A new row of the manager for the payee, in the declaration month.
    static Ref<kwo::IKWO_YKYJ_TaxItem> NewRow(kwo::IKWO_YKYJ_TaxItemManagerEx* m, kwo::INsrItem* payee,
                                              const std::string& sdxm = "") {
        Ref<kwo::IKWO_YKYJ_TaxItem> row;
        EXPECT_EQ(m->NewTaxItem(row, sdxm.empty() ? m->GetSDXM() : sdxm), 0)
            << m->GetErrorInfo()->GetErrorMsg();
        if (row)
            row->SetNsrItem(payee);
        return row;
    }

    // A report file's text (written as GBK).
    static std::string Report(const std::string& file) {
        const std::string bytes = kwo::LoadStringFromFile(file);
        return kwo::GbkToUtf8(bytes).value_or(bytes);
    }

    fs::path dir_;
    kwo::IGlobalVars* hub_ = nullptr;
    Ref<kwo::TItemDictsTable> dicts_;
    Ref<kwo::TTaxNsrManager> nsr_;
};

}  // namespace ykyj_mgr_test
