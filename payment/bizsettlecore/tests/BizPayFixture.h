#pragma once
// The business-income payment's test world: the declarations' (real global services, a real encrypted
// database with the shipped schema, the local bureau peer over HTTPS, the assessment service) with the
// declaration-feedback service and the payment service registered as their modules register them, an
// assessment of three investors of whom two are assessed, and declared investor rows of both kinds
// whose periods end last month (plus another agent's row on the same declaration number).

#include <nlohmann/json.hpp>

#include "BizFixture.h"
#include "declaring/testing/HubEnvironment.h"
#include "framework/module/ServiceRegistry.h"
#include "outside/ravelin/Ravelin.h"
#include "outside/scjyfeedback/SCJYDeclareFeedback.h"
#include "payment/bizsettlecore/SCJYTaxPayManager.h"

namespace bizpay_test {

using biz_test::fs::path;
using kwo::ITaxPayItem;
using kwo::ITaxPayItems;
using kwo::Ref;
using kwo::localbureau::BizFields;

inline constexpr const char* kOffice = "13101000000";
inline constexpr const char* kZhang = "110101198001010011";  // prepayment, assessed
inline constexpr const char* kLi = "110101198002020022";     // annual, assessed
inline constexpr const char* kWang = "110101198003030033";   // prepayment, not assessed

class BizPayTest : public biz_test::BizTest {
  protected:
    void SetUp() override {
        BizTest::SetUp();
        if (HasFatalFailure())
            return;
        kwo::RegisterServiceClass(kwo::ISCJYDeclareFeedback::IID,
                                  kwo::CreatorOf<kwo::TSCJYDeclareFeedback>());
        ASSERT_EQ(kwo_test::ExposeServiceClasses({kwo::ISCJYDeclareFeedback::IID}), "");
        Ref<kwo::IKjywrInfo> agent = hub_->GetKjywrInfo();
        agent->SetZGSWJG(kOffice);
        ASSERT_TRUE(hub_->SetKjywrInfo(agent.get()));
        Investors();
        DeclareRows();
        pay_ = Ref<kwo::TSCJYTaxPayManager>(new kwo::TSCJYTaxPayManager);
    }
    void TearDown() override {
        pay_ = nullptr;
        kwo::UnregisterServiceClass(kwo::ISCJYDeclareFeedback::IID);
        BizTest::TearDown();
    }

    void Investors() {
        nlohmann::json data;
        data["qyhdxx"] = nlohmann::json::array({{{"id", 11},
                                                 {"qylx", 3},
                                                 {"zsfs", 1},
                                                 {"hdsl", "0"},
                                                 {"hdse", "0"},
                                                 {"ajsbz", "1"},
                                                 {"sbqxdm", "01"},
                                                 {"yxqq", "2011-01-01"},
                                                 {"yxqz", "2030-12-31"}}});
        data["tzzxx"] = nlohmann::json::array();
        for (const auto& [xm, zzhm, tag] : {std::tuple{"张三", kZhang, "ZS"}, std::tuple{"李四", kLi, "LS"}})
            data["tzzxx"].push_back({{"xm", xm},
                                     {"zzlx", 201},
                                     {"zzhm", zzhm},
                                     {"fpbl", "50"},
                                     {"nsrsbh", std::string("NSR") + zzhm},
                                     {"djxh", std::string("DJ-") + tag},
                                     {"nsrdah", std::string("DA-") + tag},
                                     {"gjdm", "156"},
                                     {"gj", "中国"},
                                     {"yxqq", "2019-01-01"},
                                     {"yxqz", "2030-12-31"}});
        data["yjse"] = nlohmann::json::array();
        data["snsr"] = nlohmann::json::array();
        peer_->SetJsonAnswer("J950", data.dump());
        ASSERT_EQ(Hdxx()->DownloadHDXX(nullptr), 0) << Hdxx()->GetErrorInfo()->GetErrorMsg();
    }

    static std::string LastMonthEnd() {
        const kwo::DateTime today = kwo::DateTime::Today();
        return today.AddDays(-today.Day()).DateText();
    }
    static std::string LastMonthStart() { return LastMonthEnd().substr(0, 8) + "01"; }
    static int LastYear() { return kwo::DateTime::Today().Year() - 1; }

    void DeclareRows() {
        const std::string y = std::to_string(LastYear());
        Exec("INSERT INTO SCJY_YJSB_QYXX (KJYWRID, ID, BEGINDATE, ENDDATE) VALUES (7, 1, '" +
             LastMonthStart() + "', '" + LastMonthEnd() + "')");
        Exec("INSERT INTO SCJY_NDSB_CZZS_QYXX (KJYWRID, ID, ZSNF, ZSQ_Q, ZSQ_Z) VALUES (7, 2, " + y + ", '" +
             y + "-01-01', '" + y + "-12-31')");
        Exec(
            "INSERT INTO SCJY_YJSB_TZZXX (KJYWRID, ID, TZZXM, ZZLX, ZZHM, SBZT, SBCS, WYSBH, KKZT, YBTSE, "
            "SBXH, "
            "SBLSH, SBLX) VALUES (7, 1, '张三', 201, '" +
            std::string(kZhang) +
            "', 4, 1, 'W-YJ-1', 0, 345.60, 'SBXH-YJ-1', 'LS-1', 0), (7, 1, '王五', 201, '" + kWang +
            "', 4, 1, 'W-YJ-3', 0, 80, 'SBXH-YJ-3', 'LS-3', 0), (7, 1, '赵六', 201, '110101198004040044', 1, "
            "1, "
            "'W-YJ-4', 0, 10, 'SBXH-YJ-4', 'LS-4', 0)");
        Exec(
            "INSERT INTO SCJY_NDSB_CZZS_TZZXX (KJYWRID, ID, TZZXM, ZZLX, ZZHM, SBZT, SBCS, ZSNF, WYSBH, "
            "KKZT, "
            "YBTSE, SBXH, TZZJMFY) VALUES (7, 2, '李四', 201, '" +
            std::string(kLi) + "', 4, 1, " + y + ", 'W-ND-1', 0, 1200, 'SBXH-ND-1', 60)");
        // Another agent declared the same number: nothing here may touch it.
        Exec("INSERT INTO SCJY_YJSB_QYXX (KJYWRID, ID, BEGINDATE, ENDDATE) VALUES (8, 1, '" +
             LastMonthStart() + "', '" + LastMonthEnd() + "')");
        Exec(
            "INSERT INTO SCJY_YJSB_TZZXX (KJYWRID, ID, TZZXM, ZZLX, ZZHM, SBZT, SBCS, WYSBH, KKZT, SBXH) "
            "VALUES "
            "(8, 1, '张三', 201, '" +
            std::string(kZhang) + "', 4, 1, 'W-YJ-1', 0, 'SBXH-YJ-1')");
        peer_->BizPayments().SetArrears("SBXH-YJ-1", {{{"skssqq", LastMonthStart()},
                                                       {"skssqz", LastMonthEnd()},
                                                       {"jkqx", "2099-01-15"},
                                                       {"ybtye", "345.60"},
                                                       {"ybtskxh", "YB-1"},
                                                       {"skssswjgDm", kOffice},
                                                       {"version", "v7"},
                                                       {"znj", "1.20"},
                                                       {"znts", "3"}},
                                                      {{"ybtye", "9999"}}});
        peer_->BizPayments().SetArrears("SBXH-ND-1", {{{"ybtye", "1200.00"},
                                                       {"ybtskxh", "YB-2"},
                                                       {"skssswjgDm", kOffice},
                                                       {"version", "v1"},
                                                       {"znj", "0"},
                                                       {"jkqx", "不是日期"}}});
        peer_->BizPayments().SetAgreements(kZhang,
                                           {Agreement("XY-1", "6222001"), Agreement("XY-2", "6222002"),
                                            Agreement("XY-9", "6222009", "23101000000")});
    }
    static BizFields Agreement(const std::string& sfxyh, const std::string& jkzh,
                               const std::string& office = kOffice) {
        return {{"sfxyh", " " + sfxyh + " "}, {"djxh", "DJ-ZS"},
                {"skssswjgDm", office},       {"jkzh", jkzh},
                {"jkzhmc", "张三"},           {"yhhbMc", "测试银行"},
                {"sfxyztDm", "02"},           {"sfxyyztgRq", "2020-01-01"}};
    }

    // The unpaid declarations of last period with their agreements, as the payment screen loads them.
    Ref<ITaxPayItems> Unpaid() {
        Ref<kwo::ISCJYTaxPayCondition> c = pay_->NewQueryCondition();
        c->SetWithAgreements(true);
        c->SetUnpaidOnly(true);
        Ref<ITaxPayItems> items;
        EXPECT_EQ(pay_->LoadObjects(items, c.get(), nullptr), 0) << Error();
        return items;
    }
    // Every declared investor of the kind, whatever its state.
    Ref<ITaxPayItems> Declared(int kind) {
        Ref<kwo::ISCJYTaxPayCondition> c = pay_->NewQueryCondition();
        c->SetDeclareKind(kind);
        Ref<ITaxPayItems> items;
        EXPECT_EQ(pay_->LoadObjects(items, c.get(), nullptr), 0) << Error();
        return items;
    }
    Ref<ITaxPayItem> Find(ITaxPayItems* items, const std::string& zzhm) {
        for (int i = 0; items && i < items->GetCount(); ++i)
            if (items->GetTaxPayItem(i)->Investor()->GetZZHM() == zzhm)
                return items->GetTaxPayItem(i);
        return nullptr;
    }
    Ref<ITaxPayItems> One(ITaxPayItem* item) {
        Ref<ITaxPayItems> list = pay_->NewTaxPayItems();
        list->Add(item);
        return list;
    }
    // Zhang's declaration with its agreements and arrears, ready to pay under his first agreement.
    Ref<ITaxPayItem> ReadyToPay() {
        Ref<ITaxPayItem> zhang = Find(Unpaid().get(), kZhang);
        EXPECT_TRUE(zhang);
        if (!zhang)
            return zhang;
        EXPECT_EQ(pay_->DownloadXY(zhang.get(), nullptr), 0) << Error();
        EXPECT_EQ(pay_->DownLoadQSXX(One(zhang.get()).get(), nullptr), 0) << Error();
        if (zhang->GetXYItems()->GetCount() > 0)
            zhang->SetPayXY(zhang->GetXYItems()->GetXYItem(0).get());
        return zhang;
    }
    std::string State(const char* table, const std::string& wysbh, int agent = 7) {
        return Scalar(std::string("SELECT KKZT || '|' || IFNULL(KKSJ, '') FROM ") + table +
                      " WHERE KJYWRID = " + std::to_string(agent) + " AND WYSBH = '" + wysbh + "'");
    }
    std::string Error() { return pay_->GetErrorInfo()->GetErrorMsg(); }
    size_t Calls(const char* service) { return peer_->BizPayments().Received(service).size(); }

    Ref<kwo::TSCJYTaxPayManager> pay_;
};

}  // namespace bizpay_test
