#pragma once
// Each test runs with its own data folder and a fresh service library with the real global services
// (corehub) over an encrypted database carrying the shipped schema and resources, agent 7 and the
// income month 202406. The code dictionaries are the shipped ones with two rules of the agent: a
// monthly quota of 500.00 for the reduction for disabled persons, lonely elderly and martyrs'
// families, and a relief list that also offers an exempt-income item. The payees come from a real
// payee manager registered in the factory; the relief manager is the registered class.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "declaring/testing/HubEnvironment.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictService.h"
#include "framework/module/FileHelpers.h"
#include "framework/module/ServiceLocator.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/NsrItem.h"
#include "payees/manager/TaxNsrManager.h"
#include "testing/DatabaseTest.h"
#include "testing/RuleDictionaries.h"
#include "withholding/calc/reliefs/JMXXManager.h"
#include "withholding/calc/reliefs/ReliefsRegistration.h"
#include "withholding/items/CategoryManager.h"

namespace reliefs_test {

namespace fs = std::filesystem;
using kwo::Amount;
using kwo::Ref;

inline Amount A(const char* text) {
    return *Amount::Parse(text);
}

inline constexpr const char* kCJLS = "SXA031900042";  // the reduction with the monthly quota
inline constexpr const char* kCJLSNature = "0005012710";
inline constexpr const char* kCJLSName = "残疾、孤老、烈属减征个人所得税";
inline constexpr const char* kCJLSNatureName = "残疾、孤老人员和烈属的所得减征个人所得税";
inline constexpr const char* kOther = "SXA031901000";  // a relief amount without quota
inline constexpr const char* kOtherNature = "0099012799";
inline constexpr const char* kExempt = "SXA031900700";  // an exempt income
inline constexpr const char* kExemptNature = "0001011608";

inline const char* kReliefRule = R"({"jmxxLb":[
 {"jmsxdm":"SXA031900042","jmsxmc":"残疾、孤老、烈属减征个人所得税","jmlx":"1","sdxmdm":"0100",
  "jmxzLb":[{"jmxzdm":"0005012710","jmxzmc":"残疾、孤老人员和烈属的所得减征个人所得税","yxbz":"Y"}]},
 {"jmsxdm":"SXA031900042","jmsxmc":"残疾、孤老、烈属减征个人所得税","jmlx":"1","sdxmdm":"0400",
  "jmxzLb":[{"jmxzdm":"0005012710","jmxzmc":"残疾、孤老人员和烈属的所得减征个人所得税","yxbz":"Y"}]},
 {"jmsxdm":"SXA031901000","jmsxmc":"其他减免","jmlx":"1","sdxmdm":"0100",
  "jmxzLb":[{"jmxzdm":"0099012799","jmxzmc":"其他减免性质","yxbz":"Y"},
            {"jmxzdm":"0099012798","jmxzmc":"已停用的减免性质","yxbz":"N"}]},
 {"jmsxdm":"SXA031901100","jmsxmc":"多项减免","jmlx":"1","sdxmdm":"0100",
  "jmxzLb":[{"jmxzdm":"0099012701","jmxzmc":"多项减免一"},{"jmxzdm":"0099012702","jmxzmc":"多项减免二"},
            {"jmxzdm":"0099012703","jmxzmc":"多项减免三"},{"jmxzdm":"0099012704","jmxzmc":"多项减免四"},
            {"jmxzdm":"0099012705","jmxzmc":"多项减免五"}]},
 {"jmsxdm":"SXA031900700","jmsxmc":"免税的福利费","jmlx":"2","sdxmdm":"0100",
  "jmxzLb":[{"jmxzdm":"0001011608","jmxzmc":"个人所得税免税项目","yxbz":"Y"}]}]})";

class ReliefsTest : public kwo_test::DatabaseTest {
  public:
    static constexpr int kAgent = 7;
    static constexpr const char* kMonth = "202406";

  protected:
    void SetUp() override {
        dir_ = kwo_test::NewTestFolder("ykyj-reliefs");
        ASSERT_FALSE(dir_.empty());
        kwo_test::SetHubEnvironment(dir_, "reliefs");
        ASSERT_TRUE(InitServiceFactory("KWOKHD"));
        factory_ = ServiceFactory();
        ASSERT_EQ(kwo_test::LoadStagedModules({"corehub.so"}), "");
        RegisterDictionaries();
        ASSERT_EQ(kwo_test::StartAgent(kAgent, "A007", kMonth, "KWO_YKYJ_JMMXB", hub_, db_,
                                       [](kwo::IKjywrInfo* agent) { agent->SetKJYWRMC("测试扣缴单位"); }),
                  "");
        ASSERT_EQ(kwo_test::StartPayeeService(db_.get(), kAgent, nsr_), "");
        kwo::kReliefsClasses.Register();
        manager_ = kwo::GetKWO_YKYJ_CategoryManager()->GetJMXXManager();
        ASSERT_TRUE(manager_);
    }
    void TearDown() override {
        manager_ = nullptr;
        kwo::ReleaseCategoryManagers();
        kwo::kReliefsClasses.Unregister();
        nsr_ = nullptr;
        db_ = nullptr;
        hub_ = nullptr;
        UnServiceFactory();
        kwo_test::ClearHubEnvironment(dir_);
    }

    // The shipped dictionaries with the agent's quota and relief list.
    void RegisterDictionaries() {
        kwo_test::RegisterRuleDictionaries(
            kMonth, {{"cjrjmsxGz", kwo_test::kDisabledReliefLimit}, {"jmxxyhGz", kReliefRule}});
    }

    // A payee of the agent in the payee manager's list (documents "201" and 11010519800101<nsrid>).
    Ref<kwo::INsrItem> AddPayee(const std::string& nsrid, int state = 0) {
        Ref<kwo::TNsrItem> p(new kwo::TNsrItem);
        p->SetNSRID(nsrid);
        p->SetXM("张" + nsrid);
        p->SetZZLX("201");
        p->SetZZHM(Document(nsrid));
        p->SetNSRSBH("NSRSBH" + nsrid);
        p->SetGJ("156");
        p->SetSFGY(10);
        p->SetNSRZT(state);
        nsr_->GetAllNsrItems()->AddNsrItem(p.get());
        return Ref<kwo::INsrItem>(p.get());
    }
    static std::string Document(const std::string& nsrid) { return "11010519800101" + nsrid; }

    // An income row with its relief amount and exempt income, as the item managers store it.
    void AddIncome(const std::string& table, const std::string& nsrid, const std::string& sdxm,
                   const char* jmse, const char* mssd, const std::string& month = kMonth) {
        Ref<kwo::IDBCommand> cmd = db_->NewCommand();
        cmd->SetSQL("INSERT INTO " + table +
                    " (KJYWRID, SDYF, NSRID, SDXM, WYID, QSRQ, ZZRQ, JMSE, MSSD, GXBZ) "
                    "VALUES (:KJYWRID, :SDYF, :NSRID, :SDXM, :WYID, :QSRQ, :QSRQ, :JMSE, :MSSD, 1)");
        Ref<kwo::IDBParamList> p = cmd->GetParams();
        p->ParamByName("KJYWRID")->SetAsInteger(kAgent);
        p->ParamByName("SDYF")->SetAsString(month);
        p->ParamByName("NSRID")->SetAsString(nsrid);
        p->ParamByName("SDXM")->SetAsString(sdxm);
        p->ParamByName("WYID")->SetAsString(nsrid + sdxm + month + std::to_string(++rowSerial_));
        p->ParamByName("QSRQ")->SetAsString(month.substr(0, 4) + "-" + month.substr(4, 2) + "-01");
        p->ParamByName("JMSE")->SetAsCurrency(A(jmse));
        p->ParamByName("MSSD")->SetAsCurrency(A(mssd));
        ASSERT_TRUE(cmd->Execute()) << cmd->GetLastErrorText();
    }
    // A stored detail row.
    void AddDetail(const std::string& nsrid, const std::string& sdxm, int jmfs, const std::string& jmsx,
                   const std::string& jmxz, const char* jmje, const std::string& month = kMonth) {
        Ref<kwo::IDBCommand> cmd = db_->NewCommand();
        cmd->SetSQL(
            "INSERT INTO KWO_YKYJ_JMMXB (KJYWRID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS, SJLY) "
            "VALUES (:KJYWRID, :NSRID, :SDYF, :SDXM, :JMSX, :JMXZ, :JMJE, :JMFS, 0)");
        Ref<kwo::IDBParamList> p = cmd->GetParams();
        p->ParamByName("KJYWRID")->SetAsInteger(kAgent);
        p->ParamByName("NSRID")->SetAsString(nsrid);
        p->ParamByName("SDYF")->SetAsString(month);
        p->ParamByName("SDXM")->SetAsString(sdxm);
        p->ParamByName("JMSX")->SetAsString(jmsx);
        p->ParamByName("JMXZ")->SetAsString(jmxz);
        p->ParamByName("JMJE")->SetAsCurrency(A(jmje));
        p->ParamByName("JMFS")->SetAsInteger(jmfs);
        ASSERT_TRUE(cmd->Execute()) << cmd->GetLastErrorText();
    }

    // A detail item of the payee in the current month.
    Ref<kwo::IKWO_YKYJ_JMItem> Item(kwo::INsrItem* payee, const std::string& sdxm, int jmfs,
                                    const std::string& jmsx, const std::string& jmxz, const char* jmje) {
        Ref<kwo::IKWO_YKYJ_JMItem> item = manager_->NewJMItem();
        item->SetKJYWRID(kAgent);
        item->SetNsrItem(payee);
        item->SetNSRID(payee ? payee->GetNSRID() : std::string());
        item->SetSDYF(kMonth);
        item->SetSDXM(sdxm);
        item->SetJMFS(jmfs);
        item->SetJMSX(jmsx);
        item->SetJMXZ(jmxz);
        item->SetJMJE(A(jmje));
        return item;
    }
    // A summary of the payee with the total and the items.
    Ref<kwo::IKWO_YKYJ_JMSummary> Summary(kwo::INsrItem* payee, const std::string& sdxm, int jmfs,
                                          const char* total,
                                          std::vector<Ref<kwo::IKWO_YKYJ_JMItem>> items = {}) {
        Ref<kwo::IKWO_YKYJ_JMSummary> s = manager_->NewJMSummary();
        s->SetKJYWRID(kAgent);
        s->SetNsrItem(payee);
        s->SetNSRID(payee ? payee->GetNSRID() : std::string());
        s->SetSDYF(kMonth);
        s->SetSDXM(sdxm);
        s->SetJMFS(jmfs);
        s->SetJMJE(A(total));
        for (auto& item : items)
            s->GetJMItems()->Add(item.get());
        return s;
    }

    // The stored detail rows matching `where` (all without one).
    int Count(const std::string& where = "") {
        return std::stoi(
            Scalar("SELECT count(*) FROM KWO_YKYJ_JMMXB" + (where.empty() ? "" : " WHERE " + where)));
    }
    // The stored detail rows "NSRID|SDYF|SDXM|JMFS|JMSX|JMXZ|JMJE" in a stable order.
    std::vector<std::string> StoredRows() {
        std::vector<std::string> rows;
        Ref<kwo::IDBQuery> q = db_->NewQuery();
        EXPECT_TRUE(
            q->OpenSQL("SELECT NSRID, SDYF, SDXM, JMFS, JMSX, JMXZ, JMJE FROM KWO_YKYJ_JMMXB "
                       "ORDER BY NSRID, SDYF, SDXM, JMFS, JMSX, JMXZ"));
        for (; !q->IsEof(); q->Next()) {
            Ref<kwo::IDBFields> f = q->GetFields();
            rows.push_back(f->GetField(0)->AsString() + "|" + f->GetField(1)->AsString() + "|" +
                           f->GetField(2)->AsString() + "|" + f->GetField(3)->AsString() + "|" +
                           f->GetField(4)->AsString() + "|" + f->GetField(5)->AsString() + "|" +
                           f->GetField(6)->AsCurrency().Format(2));
        }
        return rows;
    }
    // A report file's text (written as GBK).
    static std::string Report(const std::string& file) {
        const std::string bytes = kwo::LoadStringFromFile(file);
        return kwo::GbkToUtf8(bytes).value_or(bytes);
    }
    std::string ErrorMsg() { return manager_->GetLastError()->GetErrorMsg(); }
    int ErrorCode() { return manager_->GetLastError()->GetErrorCode(); }

    fs::path dir_;
    kwo::IServiceFactory* factory_ = nullptr;
    kwo::IGlobalVars* hub_ = nullptr;
    Ref<kwo::TTaxNsrManager> nsr_;
    Ref<kwo::IKWO_YKYJ_JMXXManager> manager_;
    int rowSerial_ = 0;
};

}  // namespace reliefs_test
