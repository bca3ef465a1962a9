/*
 * Gives the item tests a running client and ready-made payees and rows. SetUp prepares the folder,
 * the environment and the dictionary table and then calls Start; a test may call Stop and Start
 * again to run over changed files, and the folder and the installed dictionary table outlast that.
 * TearDown stops the client before it removes the table and clears the environment.
 */
#pragma once
// Each test runs with its own data folder, a fresh service library with the real global services
// (corehub) over an encrypted database that carries the shipped schema, agent 7 as the current agent,
// the income month 202406, and a dictionary table with known ceilings.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "declaring/testing/HubEnvironment.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceRegistry.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/NsrItem.h"
#include "testing/DatabaseTest.h"
#include "withholding/items/CategoryManager.h"
#include "withholding/items/ItemDicts.h"
#include "withholding/items/TaxItemManager.h"
#include "withholding/items/TaxQueryCondition.h"
#include "withholding/testing/LawStandards.h"

namespace ykyj_test {

namespace fs = std::filesystem;
using kwo::Amount;
using kwo::Ref;

// For literals that are valid amounts: the parse result is dereferenced without a check.
inline Amount A(const char* text) {
    return *Amount::Parse(text);
}

// Stands in for the earlier-periods manager, which another subsystem provides: counts the resets a
// month switch asks for.
class TCountingPreviousTaxManager
    : public kwo::Extends<TCountingPreviousTaxManager, kwo::TBusinessObject, kwo::IYKYJPreviousTaxManager> {
  public:
    Ref<kwo::IErrorInfo> GetErrorInfo() override { return error_; }
    // The loading and checking calls answer -1 or false and leave their output arguments
    // untouched, so a test that came to depend on earlier-period data would see a failure rather
    // than invented figures.
    int LoadData(Ref<kwo::IYKYJPreviousTaxItems>&, kwo::IProgressView*) override { return -1; }
    int LoadPayeeRange(Ref<kwo::IYKYJPreviousTaxItems>&, const std::string&, const std::string&) override {
        return -1;
    }
    int Download(const std::string&, Ref<kwo::IYKYJPreviousTaxItems>&, kwo::IProgressView*) override {
        return -1;
    }
    bool HasCurrentDataDownloaded() override { return false; }
    bool Summary(const std::string&, const std::string&, Amount&) override { return false; }
    kwo::TTaxBaseSource GetTaxBaseSource() override { return kwo::TTaxBaseSource::tbsOnline; }
    void SetTaxBaseSource(kwo::TTaxBaseSource) override {}
    // The only call with an effect; the month-switch test reads the count through ResetCount.
    void ResetTaxBaseSource() override { ++resets_; }
    int HasTaxBaseChanged(const std::string&, bool&, kwo::IProgressView*) override { return -1; }
    int CheckEarlierPeriods(const std::string&, std::string&) override { return -1; }
    void ConfirmNewAgent() override {}
    int ResetCount() const { return resets_; }

  private:
    Ref<kwo::IErrorInfo> error_{new kwo::TErrorInfo};
    int resets_ = 0;
};

class ItemsTest : public kwo_test::DatabaseTest {
  public:
    // Some tests write 7 and 202406 out in their SQL and expected values, so a change to these
    // constants has to be made there too.
    static constexpr int kAgent = 7;
    static constexpr const char* kMonth = "202406";

  protected:
    void SetUp() override {
        dir_ = kwo_test::NewTestFolder("ykyj-items");
        ASSERT_FALSE(dir_.empty());
        kwo_test::SetHubEnvironment(dir_, "ykyj", dir_ / "resources");
        fs::create_directories(dir_ / "resources");
        dicts_ = Ref<kwo::TItemDictsTable>(new kwo::TItemDictsTable);
        dicts_->SetZYKCGJJFrom("", A("2000"));
        dicts_->SetZYKCNJFrom("", A("1500"));
        dicts_->SetDDZGNDPJGZ(A("100000"));
        kwo_test::SetLawStandards(dicts_.get());
        // The view is installed globally, not per test, which is why TearDown takes it out again.
        kwo::SetItemDicts(dicts_.get());
        // Start comes last because it needs the environment set above. A fatal assertion inside it
        // returns from Start alone, so steps placed after it would still run.
        Start();
    }
    void TearDown() override {
        Stop();
        kwo::SetItemDicts(nullptr);
        kwo_test::ClearHubEnvironment(dir_);
    }

    void Start() {
        ASSERT_TRUE(InitServiceFactory("KWOKHD"));
        factory_ = ServiceFactory();
        RavelinRegisterServiceClass(kwo::IYKYJPreviousTaxManager::IID.ToString().c_str(),
                                    kwo::CreatorOf<TCountingPreviousTaxManager>());
        ASSERT_EQ(kwo_test::LoadStagedModules({"corehub.so"}), "");
        hub_ = kwo::GetGlobalVars();
        db_ = hub_->GetDBMechanism();
        ASSERT_TRUE(db_) << hub_->GetErrorInfo()->GetErrorMsg();
        ASSERT_EQ(kwo_test::LiftSchema(db_.get(), "KWO_YKYJ_GZXJB"), "");
        // The agent is made current before the month is set, so the switch already runs for agent
        // 7.
        SetAgent(1);
        ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF(kMonth, 0, nullptr));
    }
    void Stop() {
        // The category managers, the database and the hub pointer are given up before the service
        // library is shut down. factory_ and hub_ are plain pointers that own nothing and would
        // dangle if they were kept.
        kwo::ReleaseCategoryManagers();
        db_ = nullptr;
        hub_ = nullptr;
        UnServiceFactory();
        factory_ = nullptr;
    }
    // The client started again with these system settings.
    void RestartWithSysConfig(const std::string& settings) {
        Stop();
        // Written between Stop and Start, replacing any earlier file. The stream is a temporary,
        // so the file is flushed and closed at the end of this statement, before Start runs.
        std::ofstream(dir_ / "resources" / "SysConfig.ini", std::ios::binary) << "[SysConfig]\n" << settings;
        Start();
    }

    // The id is fixed to kAgent, so two calls differ only in NJBABZ; Start passes 1.
    void SetAgent(int njbabz) {
        Ref<kwo::IKjywrInfo> agent = hub_->NewKjywrInfo();
        agent->SetKJYWRID(kAgent);
        agent->SetKJYWRBM("A007");
        agent->SetNJBABZ(njbabz);
        ASSERT_TRUE(hub_->SetKjywrInfo(agent.get()));
    }

  public:
    // The id also ends the name and the ZZHM text, so payees with different ids differ in all
    // three.
    static Ref<kwo::INsrItem> Payee(const std::string& nsrid, int employment = 10) {
        Ref<kwo::INsrItem> p(new kwo::TNsrItem);
        p->SetNSRID(nsrid);
        p->SetXM("张三" + nsrid);
        p->SetZZLX("201");
        p->SetZZHM("11010519800101" + nsrid);
        p->SetGJ("156");
        p->SetSFGY(employment);
        return p;
    }

    // A row of the kind for agent 7, the month and the payee, ready to pass the base checks.
    template <class T>
    static Ref<T> Row(const std::string& sdxm, const char* sre, const std::string& month = kMonth) {
        // The row's NSRID and its payee record both say P1; a test that needs another payee has to
        // set both.
        Ref<T> row(new T);
        row->SetKJYWRID(kAgent);
        row->SetNSRID("P1");
        row->SetNsrItem(Payee("P1").get());
        row->SetSDXM(sdxm);
        row->SetSDYF(month);
        row->SetSRE(A(sre));
        return row;
    }

  protected:
    fs::path dir_;
    kwo::IServiceFactory* factory_ = nullptr;
    kwo::IGlobalVars* hub_ = nullptr;
    Ref<kwo::TItemDictsTable> dicts_;
};

// The entries of a row's message list as "Type|PropName|ErrorMsg", in order.
std::vector<std::string> Messages(kwo::IKWO_YKYJ_TaxItem* row);

}  // namespace ykyj_test
