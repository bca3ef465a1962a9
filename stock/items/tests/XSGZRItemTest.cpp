// The transfer row's tax with its exact arithmetic and its checks in their order, over the real global
// services and code dictionaries.

#include <gtest/gtest.h>

#include "declaring/rows/DeclarationServices.h"
#include "declaring/testing/ChangedDicts.h"
#include "declaring/testing/HubEnvironment.h"
#include "framework/module/ServiceRegistry.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/NsrItem.h"
#include "stock/items/XSGZRItem.h"

namespace {

using kwo::Amount;
using kwo::Ref;

constexpr const char* kMonth = "202406";

// The global services of agent 7 in June 2024 over resources of the test's own, for every test.
class HubOfTheTests : public ::testing::Environment {
  public:
    void SetUp() override {
        dir_ = kwo_test::NewTestFolder("xsgzr-items");
        ASSERT_FALSE(dir_.empty());
        kwo_test::SetHubEnvironment(dir_, "xsgzr", kwo_test::LinkResources(dir_, ""));
        ASSERT_TRUE(InitServiceFactory("KWOKHD"));
        ASSERT_EQ(kwo_test::StartHub(7, kMonth, "PZB_NEW", hub_, db_), "");
    }
    void TearDown() override {
        db_ = nullptr;
        hub_ = nullptr;
        UnServiceFactory();
        kwo_test::ClearHubEnvironment(dir_);
    }
    static inline std::filesystem::path dir_;

  private:
    kwo::IGlobalVars* hub_ = nullptr;
    Ref<kwo::IDBMechanism> db_;
};

[[maybe_unused]] const auto* const kHub = ::testing::AddGlobalTestEnvironment(new HubOfTheTests);

Amount A(const char* text) {
    return *Amount::Parse(text);
}

struct Payee {
    Ref<kwo::INsrItem> record;
    Payee() : record(new kwo::TNsrItem) {
        record->SetNSRID("P1");
        record->SetGH("007");
        record->SetXM("张三");
        record->SetZZHM("110101199001011234");
    }
};

// A row of the payee that passes every check of its own identity and stock.
Ref<kwo::IKWO_FLSD_XSGItem> RowOf(const Payee& payee) {
    Ref<kwo::IKWO_FLSD_XSGItem> row(new kwo::TKWO_FLSD_XSGItem);
    Ref<kwo::INsrItem> record = payee.record;
    row->SetNsrInfoProc(
        [record](const std::string& id) { return id == "P1" ? record : Ref<kwo::INsrItem>(); });
    row->SetNSRID("P1");
    row->SetGH("007");
    row->SetXM("张三");
    row->SetZZHM("110101199001011234");
    row->SetZQZH("A123456789");
    row->SetGPMC("测试股份");
    row->SetGPDM("600000");
    row->SetZRGS(1000);
    row->SetMGJSJG(9.876543);
    return row;
}

TEST(XSGZRTax, FollowsTheFiguresOfBothKindsOfSubtotal) {
    struct Case {
        const char *xsgyz, *hlsf, *jmse;
        const char *sre, *yzsfhj, *ynssde, *ynse, *sjynse, *kcjjcxmhj;
    } cases[] = {
        {"0", "0", "0", "9876.543", "1481.48", "8395.063", "1679.01", "1679.01", "1481.48"},
        {"5000", "100", "2000", "9876.543", "5100", "4776.543", "955.31", "0", "5100"},
        {"0", "50", "0", "9876.543", "50", "9826.543", "1965.31", "1965.31", "50"},
        {"20000", "0", "0", "9876.543", "20000", "0", "0", "0", "20000"},
    };
    Payee payee;
    for (const Case& c : cases) {
        Ref<kwo::IKWO_FLSD_XSGItem> row = RowOf(payee);
        row->SetXSGYZ(A(c.xsgyz));
        row->SetHLSF(A(c.hlsf));
        row->SetJMSE(A(c.jmse));
        ASSERT_EQ(row->CalcTax(""), 0);
        EXPECT_EQ(row->GetSRE_CJ(), A(c.sre)) << c.xsgyz;
        EXPECT_EQ(row->GetSRE(), A(c.sre)) << c.xsgyz;
        EXPECT_EQ(row->GetYZSFHJ(), A(c.yzsfhj)) << c.xsgyz;
        EXPECT_EQ(row->GetMSXMHJ(), A(c.yzsfhj)) << c.xsgyz;
        EXPECT_EQ(row->GetYNSSDE(), A(c.ynssde)) << c.xsgyz;
        EXPECT_EQ(row->GetSL(), A("20")) << c.xsgyz;
        EXPECT_EQ(row->GetYNSE(), A(c.ynse)) << c.xsgyz;
        EXPECT_EQ(row->GetSJYNSE(), A(c.sjynse)) << c.xsgyz;
        EXPECT_EQ(row->GetKCJJCXMHJ(), A(c.kcjjcxmhj)) << c.xsgyz;
    }
}

// The rate and the deemed cost of shares without their cost are the dictionaries' of the row's month:
// 20 % and 15 % of the income by law, 25 % and 10 % from July in changed dictionaries.
TEST(XSGZRTax, TheRateAndTheDeemedCostFollowTheDictionaries) {
    kwo_test::ChangeDict(HubOfTheTests::dir_ / "resources", "ZHCS.txt", [](std::string text) {
        return kwo_test::StandardFrom(text, "XSGYZBL", "202407", "0.1");
    });
    kwo_test::ChangeDict(HubOfTheTests::dir_ / "resources", "JSGS.formula", [](std::string text) {
        return kwo_test::ItemRateFrom(
            text, "item 0701,0702,0703,0799,0904,0905,0906,0999,1001,1002,1003,1004,1005,1006,1099,9901",
            "202407", "25");
    });
    struct Case {
        const char* month;
        int64_t cost, rate;  // percent
    };
    Payee payee;
    for (const Case& c : {Case{kMonth, 15, 20}, {"202407", 10, 25}}) {
        SCOPED_TRACE(c.month);
        Ref<kwo::IKWO_FLSD_XSGItem> row = RowOf(payee);
        row->SetMGJSJG(10);
        row->SetSDYF(c.month);
        ASSERT_EQ(row->CalcTax(""), 0) << row->GetLastError()->GetErrorMsg();
        // 1,000 shares at 10.00.
        const int64_t cost = 10000 * c.cost / 100, taxable = 10000 - cost;
        EXPECT_EQ(row->GetYZSFHJ(), Amount::FromYuan(cost));
        EXPECT_EQ(row->GetYNSSDE(), Amount::FromYuan(taxable));
        EXPECT_EQ(row->GetSL(), Amount::FromYuan(c.rate));
        EXPECT_EQ(row->GetYNSE(), Amount::FromYuan(taxable * c.rate / 100));
    }
    for (const char* file : {"ZHCS.txt", "JSGS.formula"})
        kwo_test::ChangeDict(HubOfTheTests::dir_ / "resources", file, [](std::string text) { return text; });
}

TEST(XSGZRTax, RoundsTheProductOnceHalvesToEven) {
    Payee payee;
    Ref<kwo::IKWO_FLSD_XSGItem> row = RowOf(payee);
    // 3 × 0.00005 = 0.00015 and 1 × 0.00005: halves of the fourth decimal go to the even unit.
    const std::pair<int, const char*> cases[] = {{3, "0.0002"}, {1, "0"}, {5, "0.0002"}, {7, "0.0004"}};
    row->SetMGJSJG(0.00005);
    for (const auto& [shares, income] : cases) {
        row->SetZRGS(shares);
        ASSERT_EQ(row->CalcTax(""), 0);
        EXPECT_EQ(row->GetSRE(), A(income)) << shares;
    }
    // The price is kept to six decimals, also through its published name.
    row->SetMGJSJG(1.23456789);
    EXPECT_DOUBLE_EQ(row->GetMGJSJG(), 1.234568);
    ASSERT_TRUE(row->SetPropTextByName("MGJSJG", "9.876543"));
    row->SetZRGS(1000);
    ASSERT_EQ(row->CalcTax(""), 0);
    EXPECT_EQ(row->GetSRE(), A("9876.543"));
}

TEST(XSGZRChecks, StopAtTheFirstFailingRule) {
    struct Case {
        const char* name;
        std::function<void(kwo::IKWO_FLSD_XSGItem*)> change;
        int code;
        const char* prop;
        const char* message;
    } cases[] = {
        {"passes", [](auto*) {}, 0, "", ""},
        {"no payee id", [](auto* r) { r->SetNSRID(""); }, 1, "NSRID",
         "纳税人信息不全，系统不能进行保存，请检查！"},
        {"unknown payee", [](auto* r) { r->SetNSRID("P2"); }, 1, "NSRID", "纳税人信息在系统中不存在！"},
        {"name with a blank", [](auto* r) { r->SetXM("张三 "); }, 1, "XM",
         "您输入的姓名[张三 ]与系统中信息[张三]不一致，请检查！"},
        {"account of 20", [](auto* r) { r->SetZQZH(" A1234567890123456789 "); }, 1, "ZQZH",
         "证券帐户号不能含有除英文字母和数字外的字符！"},
        {"account of 21", [](auto* r) { r->SetZQZH("A12345678901234567890"); }, 1, "ZQZH",
         "证券帐户号长度不能超过20位！"},
        {"long stock name", [](auto* r) { r->SetGPMC("一二三四五六七八九十一"); }, 1, "GPMC",
         "股票名称长度不能超过10个字！"},
        {"code with trailing blank", [](auto* r) { r->SetGPDM("12345 "); }, 1, "GPDM",
         "股票代码不能含有除英文字母和数字外的字符！"},
        {"code with leading blank", [](auto* r) { r->SetGPDM(" 123456"); }, 1, "GPDM",
         "股票代码长度必须为6位！"},
        {"blank code", [](auto* r) { r->SetGPDM("   "); }, 1, "GPDM", "股票代码不能为空，且长度必须为6位！"},
        {"negative cost", [](auto* r) { r->SetXSGYZ(A("-1")); }, 2002048, "XSGYZ",
         "项目[限售股原值]不能小于零！"},
        {"tiny income", [](auto* r) { r->SetSRE(A("0.0005")); }, 2002052, "SRE",
         "项目[转让收入]不能小于等于0！"},
        {"negative income", [](auto* r) { r->SetSRE(A("-5")); }, 2002048, "SRE",
         "项目[转让收入]不能小于等于0！"},
        {"reduction above tax", [](auto* r) { r->SetJMSE(r->GetYNSE() + A("0.01")); }, 1, "JMSE",
         "减免税额不能大于应纳税额。"},
        {"reduction equal to tax", [](auto* r) { r->SetJMSE(r->GetYNSE()); }, 0, "", ""},
    };
    Payee payee;
    for (const Case& c : cases) {
        Ref<kwo::IKWO_FLSD_XSGItem> row = RowOf(payee);
        ASSERT_EQ(row->CalcTax(""), 0);
        c.change(row.get());
        std::string prop;
        EXPECT_EQ(row->Verify(prop), c.code == 0 ? 0 : -1) << c.name;
        if (c.code == 0)
            continue;
        EXPECT_EQ(prop, c.prop) << c.name;
        EXPECT_EQ(row->GetLastError()->GetErrorCode(), c.code) << c.name;
        EXPECT_EQ(row->GetLastError()->GetErrorMsg(), c.message) << c.name;
    }
}

TEST(XSGZRChecks, TheSecondFigureFailsOnItsReduction) {
    Payee payee;
    Ref<kwo::IKWO_FLSD_XSGItem> row = RowOf(payee);
    row->SetXSGYZ(A("5000"));
    row->SetHLSF(A("100"));
    row->SetJMSE(A("2000"));
    ASSERT_EQ(row->CalcTax(""), 0);
    std::string prop;
    EXPECT_EQ(row->Verify(prop), -1);
    EXPECT_EQ(prop, "JMSE");
    EXPECT_EQ(row->GetLastError()->GetErrorMsg(), "减免税额不能大于应纳税额。");
}

TEST(XSGZRPayee, ALookupThatFoundNothingIsNotRetriedUntilForgotten) {
    Payee payee;
    int calls = 0;
    Ref<kwo::INsrItem> found;
    Ref<kwo::IKWO_FLSD_XSGItem> row(new kwo::TKWO_FLSD_XSGItem);
    row->SetNsrInfoProc([&](const std::string&) {
        ++calls;
        return found;
    });
    row->SetNSRID("P1");
    EXPECT_FALSE(row->GetNsrInfo());
    found = payee.record;
    EXPECT_FALSE(row->GetNsrInfo());
    EXPECT_EQ(calls, 1);
    row->SetNsrInfo(nullptr);
    EXPECT_TRUE(row->GetNsrInfo());
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(row->GetWYID().empty());
    EXPECT_NE(row->GetWYID(), Ref<kwo::IKWO_FLSD_XSGItem>(new kwo::TKWO_FLSD_XSGItem)->GetWYID());
    EXPECT_EQ(row->GetWYID(), row->GetPropTextByName("WYID")) << "one id, read either way, every time";
    EXPECT_EQ(row->GetWYID(), row->GetWYID());

    // A row given its stored id keeps it, by its setter or its property.
    Ref<kwo::IKWO_FLSD_XSGItem> stored(new kwo::TKWO_FLSD_XSGItem);
    ASSERT_TRUE(stored->SetPropTextByName("WYID", "W-STORED"));
    EXPECT_EQ(stored->GetWYID(), "W-STORED");
    Ref<kwo::IKWO_FLSD_XSGItem> copy(new kwo::TKWO_FLSD_XSGItem);
    copy->AssignFrom(row.get());
    EXPECT_EQ(copy->GetWYID(), row->GetWYID());
}

}  // namespace
