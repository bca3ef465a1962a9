// The records' own rules: the captions of the status codes, the conditions, and the checks a record
// passes before it is tried on a payee's row (a record that fails them leaves the row untouched).

#include <gtest/gtest.h>

#include "withholding/declare/platform/tests/PlatformFixture.h"
#include "withholding/items/CategoryManager.h"
#include "withholding/items/ItemDicts.h"
#include "withholding/testing/LawStandards.h"

namespace ykyj_platform_test {

namespace {

using kwo::IKWO_YKYJ_ZBXSYJKBXItem;
using kwo::IKWO_YKYJ_ZBXSYYLBXItem;

TEST_F(PlatformTest, CaptionsMapBothWays) {
    Ref<kwo::TKWO_YKYJ_ZBXSYJKBXManager> m(new kwo::TKWO_YKYJ_ZBXSYJKBXManager);
    for (auto [code, caption] :
         {std::pair{"01", "有效"}, {"02", "中止"}, {"03", "终止"}, {"00", "全部"}, {"04", ""}}) {
        EXPECT_EQ(m->GetBDZTCaptionByCode(code), caption) << code;
        if (*caption) {
            EXPECT_EQ(m->GetBDZTCodeByCaption(caption), code);
        }
    }
    EXPECT_EQ(m->GetBDZTCodeByCaption(""), "");
    EXPECT_EQ(m->GetDKZTCaptionByCode("1"), "已抵扣");
    EXPECT_EQ(m->GetDKZTCodeByCaption("未抵扣"), "0");
    EXPECT_EQ(m->GetDKZTCaptionByCode("2"), "");
    EXPECT_EQ(m->GetBDZTCaptionList(), "全部\r\n有效\r\n中止\r\n终止");
    EXPECT_EQ(m->NewQueryCondition()->GetBDZT(), "01");
    Ref<kwo::IKWO_YKYJ_ZBXSYJKBXItems> items = m->NewItems();
    items->AddItem(m->NewItem().get());
    EXPECT_TRUE(items->GetItemAt(0));
    EXPECT_FALSE(items->GetItemAt(1));
    Ref<IKWO_YKYJ_ZBXSYJKBXItem> item = m->NewItem();
    item->SetBDZT("02");
    item->SetDKZT("1");
    EXPECT_EQ(item->GetPropTextByName("BDZTCaption"), "中止");
    EXPECT_EQ(item->GetPropTextByName("DKZTCaption"), "已抵扣");
}

class RecordChecks : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        AddPayee("1");
        AddIncome("KWO_YKYJ_GZXJB", "1", "0101", "8000");
        Ref<kwo::IKWO_YKYJ_TaxItemManagerEx> wages = kwo::Query<kwo::IKWO_YKYJ_TaxItemManagerEx>(
            kwo::GetKWO_YKYJ_CategoryManager()->GetTaxItemManagerGZXJ());
        ASSERT_TRUE(wages);
        rows_ = wages->NewTaxItems();
        ASSERT_EQ(wages->LoadObjects(rows_.get(), true, nullptr, nullptr, nullptr, true), 0)
            << wages->GetErrorInfo()->GetErrorMsg();
        ASSERT_EQ(rows_->GetCount(), 1);
        params_ = kwo::GetBaseFuncs()->SetParamValue("", "SDXM", "0100");
    }
    Ref<IKWO_YKYJ_ZBXSYJKBXItem> HealthRecord(const std::string& sysbm, const char* ndbf, const char* ydbf) {
        Ref<IKWO_YKYJ_ZBXSYJKBXItem> r = Health()->NewItem();
        r->SetZZLX("201");
        r->SetZZHM(Zzhm("1"));
        r->SetSYSBM(sysbm);
        r->SetBDSXRQ("2024-01-01");
        r->SetNDBF(A(ndbf));
        r->SetYDBF(A(ydbf));
        r->SetBQKCJE(A(ydbf));
        return r;
    }
    std::string Deducted(const char* path) { return rows_->GetTaxItem(0)->GetPropTextByName(path); }

    Ref<kwo::IKWO_YKYJ_TaxItems> rows_;
    std::string params_;
};

TEST_F(RecordChecks, HealthFieldsComeBeforeTheRow) {
    struct Case {
        const char* sysbm;
        const char* ndbf;
        const char* ydbf;
        const char* field;  // empty: qualifies
        const char* message;
    } cases[] = {
        {"", "2400", "200", "SYSBM", "税优识别码不能为空。"},
        {"201412345678901231", "2400", "200", "SYSBM", "税优识别码不符合规则，请修改。"},
        {"20151234567890121", "2400", "200", "SYSBM", "税优识别码不符合规则，请修改。"},
        {"201512345678901230", "2400", "200", "SYSBM", "税优识别码不符合规则，请修改。"},
        {"0", "2400", "200", "SYSBM", "税优识别码不符合规则，请修改。"},
        {"201512345678901231", "0", "200", "NDBF", "项目[年度保费]不能小于等于0！"},
        {"201512345678901231", "100", "200", "YDBF", "月度保费不能大于年度保费，请修改。"},
        {"201512345678901231", "200", "200", "", ""},
    };
    for (const Case& c : cases) {
        std::string field, message;
        const int result =
            HealthRecord(c.sysbm, c.ndbf, c.ydbf)->Verify(rows_.get(), field, params_, message);
        EXPECT_EQ(field, c.field) << c.sysbm << "/" << c.ndbf << "/" << c.ydbf;
        if (*c.field) {
            EXPECT_EQ(result, -1);
            EXPECT_EQ(message, c.message);
            // A refused record never reached the payee's row.
            EXPECT_EQ(Deducted("BQQTKC.SYJKBX"), "0.00");
        } else {
            EXPECT_EQ(result, 0) << message;
            EXPECT_EQ(Deducted("BQQTKC.SYJKBX"), "200.00");
        }
    }
}

TEST_F(RecordChecks, PensionCapAndCheckCode) {
    auto record = [&](const char* bsjym, const char* bqkcje) {
        Ref<IKWO_YKYJ_ZBXSYYLBXItem> r = Pension()->NewItem();
        r->SetZZLX("201");
        r->SetZZHM(Zzhm("1"));
        r->SetSYYLZHBH("ZH001");
        r->SetSBKCYF(kMonth);
        r->SetBSJYM(bsjym);
        r->SetBQKCJE(A(bqkcje));
        return r;
    };
    for (const char* bad : {"80A4", "806", ""}) {
        std::string field, message;
        EXPECT_EQ(record(bad, "100")->Verify(rows_.get(), field, params_, message), -1);
        EXPECT_EQ(field, "BSJYM");
        EXPECT_EQ(message, *bad ? "【报税校验码】必须为四位数字。" : "【报税校验码】不能为空。");
        EXPECT_EQ(Deducted("BQQTKC.SYYLBX"), "0.00");
    }
    // 6 % of 8000.00 is 480.00: the deduction is cut to it, with the warning, and the record qualifies.
    std::string field, message;
    EXPECT_EQ(record("8064", "500")->Verify(rows_.get(), field, params_, message), 0);
    EXPECT_EQ(field, "YDBF");
    EXPECT_NE(message.find("【480.00】"), std::string::npos) << message;
    EXPECT_EQ(Deducted("BQQTKC.SYYLBX"), "480.00");
    // The payee now has its deduction of the month.
    EXPECT_EQ(record("8064", "100")->Verify(rows_.get(), field, params_, message), -1);
    EXPECT_NE(message.find("已在["), std::string::npos) << message;
}

TEST(PlatformAmounts, PensionRules) {
    kwo::Ref<kwo::TItemDictsTable> dicts(new kwo::TItemDictsTable);
    kwo_test::SetLawStandards(dicts.get());
    kwo::SetItemDicts(dicts.get());
    EXPECT_EQ(kwo::platform::PensionCap(A("30000")), A("1000"));
    EXPECT_EQ(kwo::platform::PensionCap(A("5000")), A("300"));
    kwo::SetItemDicts(nullptr);
    EXPECT_EQ(kwo::platform::MonthlyPremium(A("0"), A("800")), A("800"));
    EXPECT_EQ(kwo::platform::MonthlyPremium(A("700"), A("600")), A("700"));
}

}  // namespace

}  // namespace ykyj_platform_test
