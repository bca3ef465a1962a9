// The classified rows of the eight kinds: the tax each kind computes with the figures of the law, the
// rate choices, the dependent rules of auctions and the checks, over the real global services and
// code dictionaries.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "classified/service/FLSDKinds.h"
#include "declaring/testing/ChangedDicts.h"
#include "declaring/testing/HubEnvironment.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/ServiceRegistry.h"
#include "outside/ravelin/Ravelin.h"
#include "payees/manager/NsrItem.h"
#include "testing/AmountPrint.h"

namespace {

namespace fs = std::filesystem;
using kwo::Amount;
using kwo::Ref;
using kwo::TFLSDKind;
using Values = std::vector<std::pair<std::string, std::string>>;

Amount A(const std::string& text) {
    return *Amount::Parse(text);
}

class FLSDTest : public ::testing::Test {
  protected:
    static constexpr int kAgent = 7;
    static constexpr const char* kMonth = "202406";

    void SetUp() override {
        dir_ = kwo_test::NewTestFolder("flsd-items");
        ASSERT_FALSE(dir_.empty());
        kwo_test::SetHubEnvironment(dir_, "flsd", kwo_test::LinkResources(dir_, ""));
        ASSERT_TRUE(InitServiceFactory("KWOKHD"));
        ASSERT_EQ(kwo_test::StartHub(kAgent, kMonth, "PZB_NEW", hub_, db_), "");
    }
    void TearDown() override {
        db_ = nullptr;
        hub_ = nullptr;
        UnServiceFactory();
        kwo_test::ClearHubEnvironment(dir_);
    }

    static void Listed(bool listed) {
        Ref<kwo::IKjywrInfo> agent = kwo::GetKjywrInfo();
        ASSERT_TRUE(agent);
        agent->SetSFSS(listed);
    }

    // A row of the kind for agent 7, payee P1 and the month, with its entered values in order.
    static Ref<kwo::IKWO_FLSD_TaxItem> Row(TFLSDKind kind, const Values& entered) {
        Ref<kwo::IKWO_FLSD_TaxItem> row = kwo::NewFLSDTaxItem(kind);
        row->SetKJYWRID(kAgent);
        row->SetNSRID("P1");
        row->SetSDYF(kMonth);
        row->SetKJYF(kMonth);
        for (const auto& [prop, value] : entered) {
            std::string error;
            EXPECT_TRUE(row->SetPropTextByName(prop, value, &error)) << prop << ": " << error;
        }
        return row;
    }
    static Amount Get(kwo::IKWO_FLSD_TaxItem* row, const std::string& prop) {
        kwo::PropValue value = row->GetPropValue(row->IndexOfProp(prop));
        const Amount* amount = std::get_if<Amount>(&value);
        EXPECT_TRUE(amount) << prop;
        return amount ? *amount : Amount();
    }

    fs::path dir_;
    kwo::IGlobalVars* hub_ = nullptr;
    Ref<kwo::IDBMechanism> db_;
};

struct CalcCase {
    const char* name;
    TFLSDKind kind;
    Values entered;
    Values expected;
    bool listed = false;
};

class KindCalc : public FLSDTest, public ::testing::WithParamInterface<CalcCase> {};

TEST_P(KindCalc, GivesTheLawsFigures) {
    const CalcCase& c = GetParam();
    Listed(c.listed);
    Ref<kwo::IKWO_FLSD_TaxItem> row = Row(c.kind, c.entered);
    ASSERT_EQ(row->CalcTax(""), 0) << row->GetErrorInfo()->GetErrorMsg();
    for (const auto& [prop, value] : c.expected) {
        if (row->GetPropKind(row->IndexOfProp(prop)) == kwo::PropKind::Currency)
            EXPECT_EQ(Get(row.get(), prop), A(value)) << prop;
        else
            EXPECT_EQ(row->GetPropTextByName(prop), value) << prop;
    }
    std::string field;
    EXPECT_GE(row->Verify(field), 0) << field << ": " << row->GetErrorInfo()->GetErrorMsg();
}

// JZLX 0 is the limited donation method, 1 the full one.
INSTANTIATE_TEST_SUITE_P(
    Kinds, KindCalc,
    ::testing::Values(
        CalcCase{"LeasingUpTo4000",
                 TFLSDKind::CCZL,
                 {{"SRE", "4000"}, {"SL", "3"}},
                 {{"JCFY", "800"},
                  {"YNSSDE", "3200"},
                  {"SL", "20"},
                  {"YNSE", "640"},
                  {"YBTSE", "640"},
                  {"YINGKJSE", "640"}}},
        CalcCase{"LeasingAbove4000",
                 TFLSDKind::CCZL,
                 {{"SRE", "5000"}},
                 {{"JCFY", "1000"}, {"YNSSDE", "4000"}, {"YNSE", "800"}}},
        CalcCase{"IncidentalWithALimitedDonation",
                 TFLSDKind::ORSD,
                 {{"SRE", "3000"}, {"JZLX", "0"}, {"SJJZE", "1000"}},
                 {{"ZYKCJZE", "900"}, {"YNSSDE", "2100"}, {"SL", "20"}, {"YNSE", "420"}}},
        CalcCase{"IncidentalDonationBelowTheLimit",
                 TFLSDKind::ORSD,
                 {{"SRE", "5000"}, {"JZLX", "0"}, {"SJJZE", "1000"}},
                 {{"ZYKCJZE", "1000"}, {"YNSE", "800"}}},
        CalcCase{"FullDonationWhateverTheIncome",
                 TFLSDKind::ORSD,
                 {{"SRE", "500"}, {"JZLX", "1"}, {"SJJZE", "400"}},
                 {{"ZYKCJZE", "400"}, {"YNSSDE", "100"}}},
        CalcCase{"InterestHeldOneMonth",
                 TFLSDKind::LGH,
                 {{"SRE", "10000"}, {"CGYFS", "1"}},
                 {{"YNSSDE", "10000"}, {"YNSE", "2000"}},
                 true},
        CalcCase{"InterestHeldSixMonths",
                 TFLSDKind::LGH,
                 {{"SRE", "10000"}, {"CGYFS", "6"}},
                 {{"YNSSDE", "5000"}, {"YNSE", "1000"}},
                 true},
        // Exempt since 2015-09-08: the whole dividend is exempt income.
        CalcCase{"InterestHeldOverAYear",
                 TFLSDKind::LGH,
                 {{"SRE", "10000"}, {"CGYFS", "13"}},
                 {{"MSSD", "10000"}, {"YNSSDE", "0"}, {"YNSE", "0"}},
                 true},
        // More than a year however many months are typed.
        CalcCase{"InterestHeldFourteenMonths",
                 TFLSDKind::LGH,
                 {{"SRE", "10000"}, {"CGYFS", "14"}},
                 {{"MSSD", "10000"}, {"YNSSDE", "0"}, {"YNSE", "0"}},
                 true},
        CalcCase{"InterestHeldTwoYears",
                 TFLSDKind::LGH,
                 {{"SRE", "10000"}, {"CGYFS", "24"}},
                 {{"MSSD", "10000"}, {"YNSSDE", "0"}, {"YNSE", "0"}},
                 true},
        // No holding counts for an agent not listed: its whole exemption stays as typed.
        CalcCase{"ExemptIncomeOfAnUnlistedAgentStays",
                 TFLSDKind::LGH,
                 {{"SRE", "10000"}, {"MSSD", "10000"}},
                 {{"MSSD", "10000"}, {"YNSSDE", "0"}}},
        CalcCase{"InterestOfAnUnlistedAgentIgnoresTheMonths",
                 TFLSDKind::LGH,
                 {{"SRE", "10000"}, {"CGYFS", "6"}},
                 {{"YNSSDE", "10000"}, {"CGYFS", "0"}}},
        CalcCase{"HalfTaxedShare",
                 TFLSDKind::LGH,
                 {{"SRE", "10000"}, {"JJBL", "50"}},
                 {{"YNSSDE", "5000"}, {"YNSE", "1000"}}},
        CalcCase{"TaxedShareOnlyForItsItems",
                 TFLSDKind::LGH,
                 {{"SDXM", "0703"}, {"SRE", "10000"}, {"JJBL", "50"}},
                 {{"JJBL", "100"}, {"YNSSDE", "10000"}}},
        CalcCase{"CommercialPensionAQuarterExempt",
                 TFLSDKind::LGH,
                 {{"SDXM", "0708"}, {"SRE", "1000"}},
                 {{"MSSD", "250"}, {"YNSSDE", "750"}, {"SL", "10"}, {"YNSE", "75"}}},
        CalcCase{"CommercialPensionKeepsALargerExemption",
                 TFLSDKind::LGH,
                 {{"SDXM", "0708"}, {"SRE", "1000"}, {"MSSD", "400"}},
                 {{"MSSD", "400"}, {"YNSE", "60"}}},
        CalcCase{"TaxDeferredPension",
                 TFLSDKind::SYYL,
                 {{"SRE", "1000"}, {"MSSD", "250"}},
                 {{"YNSSDE", "750"}, {"SL", "10"}, {"YNSE", "75"}}},
        CalcCase{"AuctionWithVoucher",
                 TFLSDKind::PMSD,
                 {{"SRE", "10000"}, {"SFTGCCYZPZ", "1"}, {"SL", "20"}, {"CCYZ", "4000"}, {"YXKCSF", "1000"}},
                 {{"SQKCXMHJ", "5000"}, {"YNSSDE", "5000"}, {"YNSE", "1000"}}},
        CalcCase{"AuctionWithoutVoucherAtThree",
                 TFLSDKind::PMSD,
                 {{"SRE", "10000"}, {"SL", "3"}},
                 {{"YNSSDE", "10000"}, {"YNSE", "300"}}},
        CalcCase{"EquityTransferCountsTheCredit",
                 TFLSDKind::GQZR,
                 {{"SRE", "10000"}, {"CCYZ", "2000"}, {"QT", "100"}, {"TZDK", "50"}, {"BZ", "印花税"}},
                 {{"QTHJ", "150"}, {"SQKCXMHJ", "2150"}, {"YNSSDE", "7850"}, {"SL", "20"}, {"YNSE", "1570"}}},
        CalcCase{"PropertyTransfer",
                 TFLSDKind::CCZR,
                 {{"SRE", "100000"}, {"CCYZ", "60000"}, {"YXKCSF", "5000"}},
                 {{"YNSSDE", "35000"}, {"YNSE", "7000"}}},
        CalcCase{"OtherIncomeByItsOwnItem",
                 TFLSDKind::QTSD,
                 {{"SRE", "2000"}, {"YKJSE", "100"}},
                 {{"YNSSDE", "2000"}, {"YNSE", "400"}, {"YBTSE", "300"}}}),
    [](const auto& param) { return std::string(param.param.name); });

// A lease's expenses are the dictionary's of the row's month: with 1,000 on a payment up to 5,000,
// else 25 %, from June, June follows them and May keeps the law's 800 up to 4,000, else 20 %.
TEST_F(FLSDTest, LeasingExpensesFollowADictionaryWhoseStandardsDiffer) {
    kwo_test::ChangeDict(dir_ / "resources", "ZHCS.txt", [](std::string text) {
        for (auto [key, value] : {std::pair{"DEJCFY", "1000"}, {"DEJCFYSX", "5000"}, {"DLJCFYBL", "0.25"}})
            text = kwo_test::StandardFrom(text, key, kMonth, value);
        return text;
    });
    struct Case {
        const char* month;
        const char* sre;
        const char* deductibleTaxes;
        int64_t fixed, upTo, rate;  // units of 1/10,000 yuan; hundredths of a percent
    };
    for (const Case& c : {Case{"202405", "4000", "0", 8'000'000, 40'000'000, 2000},
                          {"202405", "4100.01", "100", 8'000'000, 40'000'000, 2000},
                          {"202405", "4100.02", "100", 8'000'000, 40'000'000, 2000},
                          {kMonth, "4100.02", "100", 10'000'000, 50'000'000, 2500},
                          {kMonth, "5000", "0", 10'000'000, 50'000'000, 2500},
                          {kMonth, "5000.01", "0", 10'000'000, 50'000'000, 2500},
                          {kMonth, "12345.67", "345.67", 10'000'000, 50'000'000, 2500}}) {
        SCOPED_TRACE(std::string(c.month) + " " + c.sre);
        Ref<kwo::IKWO_FLSD_TaxItem> row =
            Row(TFLSDKind::CCZL, {{"SRE", c.sre}, {"YXKCSF", c.deductibleTaxes}});
        row->SetSDYF(c.month);
        row->SetKJYF(c.month);
        ASSERT_EQ(row->CalcTax(""), 0) << row->GetErrorInfo()->GetErrorMsg();
        const int64_t base = A(c.sre).Units() - A(c.deductibleTaxes).Units();
        EXPECT_EQ(Get(row.get(), "JCFY"),
                  Amount::FromUnits(base > c.upTo ? (base * c.rate + 5000) / 10000 : c.fixed));
    }
}

// A listed company's dividend of 10,000 at 20 % by the months the shares were held and the month it is
// paid: taxed whole until 2005-05; from 2005-06-13 (财税〔2005〕102号) half whatever the holding; from
// 2013-01-01 (财税〔2012〕85号) a month or less whole, more than a month up to a year half, more than a
// year a quarter; from 2015-09-08 (财税〔2015〕101号,
// its month 201509 on) more than a year exempt, the whole dividend then stated as exempt income. A
// holding entered shorter afterwards takes that exemption back.
TEST_F(FLSDTest, ADividendIsTaxedByTheHoldingOfItsMonth) {
    Listed(true);
    struct Case {
        const char* month;
        int months;        // of holding; 13 for "12个月以上"
        int64_t num, den;  // the taxed share by the law
    };
    const int64_t income = 10000;
    for (const Case& c :
         {Case{"200505", 1, 1, 1}, {"200505", 13, 1, 1}, {"200506", 0, 1, 2},  {"200506", 1, 1, 2},
          {"201212", 1, 1, 2},     {"201212", 6, 1, 2},  {"201212", 13, 1, 2}, {"201301", 1, 1, 1},
          {"201301", 6, 1, 2},     {"201301", 13, 1, 4}, {"201412", 1, 1, 1},  {"201412", 2, 1, 2},
          {"201412", 12, 1, 2},    {"201412", 13, 1, 4}, {"201508", 13, 1, 4}, {"201509", 1, 1, 1},
          {"201509", 6, 1, 2},     {"201509", 13, 0, 1}, {"202406", 1, 1, 1},  {"202406", 6, 1, 2},
          {"202406", 12, 1, 2},    {"202406", 13, 0, 1}}) {
        SCOPED_TRACE(std::string(c.month) + " " + std::to_string(c.months));
        Ref<kwo::IKWO_FLSD_TaxItem> row =
            Row(TFLSDKind::LGH, {{"SRE", std::to_string(income)}, {"CGYFS", std::to_string(c.months)}});
        row->SetSDYF(c.month);
        row->SetKJYF(c.month);
        ASSERT_EQ(row->CalcTax(""), 0) << row->GetErrorInfo()->GetErrorMsg();
        const int64_t taxable = income * c.num / c.den;
        const bool exempt = c.num == 0;
        EXPECT_EQ(Get(row.get(), "MSSD"), exempt ? Amount::FromYuan(income) : Amount());
        EXPECT_EQ(Get(row.get(), "YNSSDE"), Amount::FromYuan(taxable));
        EXPECT_EQ(Get(row.get(), "YNSE"), Amount::FromYuan(taxable * 20 / 100));
        EXPECT_EQ(Get(row.get(), "YINGKJSE"), Amount::FromYuan(taxable * 20 / 100));
        std::string field;
        EXPECT_GE(row->Verify(field), 0) << field << ": " << row->GetErrorInfo()->GetErrorMsg();
        if (!exempt)
            continue;
        // The holding corrected from the exempt one: six months half of it taxed, a month or a holding
        // cleared the whole; nothing exempt any more. Each time from the exempt row again.
        for (const auto& [months, taxedHalves] : {std::pair{"6", 1}, {"1", 2}, {"", 2}, {"0", 2}}) {
            SCOPED_TRACE(std::string("corrected to [") + months + "]");
            ASSERT_TRUE(row->SetPropTextByName("CGYFS", "13"));
            ASSERT_EQ(row->CalcTax(""), 0) << row->GetErrorInfo()->GetErrorMsg();
            ASSERT_EQ(Get(row.get(), "MSSD"), Amount::FromYuan(income));
            ASSERT_TRUE(row->SetPropTextByName("CGYFS", months));
            ASSERT_EQ(row->CalcTax(""), 0) << row->GetErrorInfo()->GetErrorMsg();
            EXPECT_EQ(Get(row.get(), "MSSD"), Amount());
            EXPECT_EQ(Get(row.get(), "YNSSDE"), Amount::FromYuan(income * taxedHalves / 2));
            EXPECT_EQ(Get(row.get(), "YNSE"), Amount::FromYuan(income * taxedHalves / 2 * 20 / 100));
        }
    }
}

// A dividend of a company quoted on the NEEQ (三板, item 0702) by its own documents, 10,000 at 20 %: taxed
// whole until 2014 whatever the holding; from 2015-01-01 (财税〔2014〕48号) a month or less whole, more
// than a month up to a year half, more than a year a quarter; from 2019-07-01 (公告2019年第78号, carried
// on to 2027-12-31 by 公告2024年第8号) more than a year exempt. A month after that has no document here:
// a holding that would count is refused by its standard's name and month.
TEST_F(FLSDTest, ANEEQDividendIsTaxedByItsOwnDocuments) {
    Listed(true);
    struct Case {
        const char* month;
        int months;
        int64_t num, den;
    };
    const int64_t income = 10000;
    for (const Case& c : {Case{"201412", 1, 1, 1},
                          {"201412", 6, 1, 1},
                          {"201412", 13, 1, 1},
                          {"201801", 1, 1, 1},
                          {"201801", 6, 1, 2},
                          {"201801", 13, 1, 4},
                          {"201906", 13, 1, 4},
                          {"201907", 13, 0, 1},
                          {"202406", 1, 1, 1},
                          {"202406", 6, 1, 2},
                          {"202406", 24, 0, 1}}) {
        SCOPED_TRACE(std::string(c.month) + " " + std::to_string(c.months));
        Ref<kwo::IKWO_FLSD_TaxItem> row =
            Row(TFLSDKind::LGH,
                {{"SDXM", "0702"}, {"SRE", std::to_string(income)}, {"CGYFS", std::to_string(c.months)}});
        row->SetSDYF(c.month);
        row->SetKJYF(c.month);
        ASSERT_EQ(row->CalcTax(""), 0) << row->GetErrorInfo()->GetErrorMsg();
        const int64_t taxable = income * c.num / c.den;
        EXPECT_EQ(Get(row.get(), "MSSD"), c.num == 0 ? Amount::FromYuan(income) : Amount());
        EXPECT_EQ(Get(row.get(), "YNSSDE"), Amount::FromYuan(taxable));
        EXPECT_EQ(Get(row.get(), "YNSE"), Amount::FromYuan(taxable * 20 / 100));
    }
    Ref<kwo::IKWO_FLSD_TaxItem> later =
        Row(TFLSDKind::LGH, {{"SDXM", "0702"}, {"SRE", "10000"}, {"CGYFS", "13"}});
    later->SetSDYF("202801");
    later->SetKJYF("202801");
    EXPECT_EQ(later->CalcTax(""), -1);
    EXPECT_NE(later->GetErrorInfo()->GetErrorMsg().find("综合参数[SBGXHLJSBL.2]在所得月份[202801]没有配置。"),
              std::string::npos)
        << later->GetErrorInfo()->GetErrorMsg();
}

// The untaxed part of a tax-deferred commercial pension received is the dictionary's of the row's
// month: a quarter by law, 30 % from June in a changed dictionary.
TEST_F(FLSDTest, ThePensionsUntaxedPartFollowsTheDictionary) {
    kwo_test::ChangeDict(dir_ / "resources", "ZHCS.txt", [](std::string text) {
        return kwo_test::StandardFrom(text, "SYYLLQMSBL", kMonth, "0.3");
    });
    struct Case {
        const char* month;
        const char* sre;
        int64_t percent;
    };
    for (const Case& c : {Case{"202405", "1000", 25},
                          {"202405", "1234.58", 25},
                          {kMonth, "1000", 30},
                          {kMonth, "1234.57", 30}}) {
        SCOPED_TRACE(std::string(c.month) + " " + c.sre);
        Ref<kwo::IKWO_FLSD_TaxItem> row = Row(TFLSDKind::LGH, {{"SDXM", "0708"}, {"SRE", c.sre}});
        row->SetSDYF(c.month);
        row->SetKJYF(c.month);
        ASSERT_EQ(row->CalcTax(""), 0) << row->GetErrorInfo()->GetErrorMsg();
        const int64_t income = A(c.sre).Units() / 100, exempt = (income * c.percent + 50) / 100;
        EXPECT_EQ(Get(row.get(), "MSSD"), Amount::FromUnits(exempt * 100));
        EXPECT_EQ(Get(row.get(), "YNSSDE"), Amount::FromUnits((income - exempt) * 100));
    }
}

// The rates and the taxed shares of a row are the dictionaries' of its month: with the law's in May
// (half of a dividend taxed after a month's holding, none after a year), and from June in changed
// dictionaries a lease at 25 %, dividends, incidental income and auctions at 15 % with 60 % of a
// dividend taxed after a month's holding and 40 % after a year, the pension at 12 % and an auction
// without a voucher at 4 % or 1 %.
TEST_F(FLSDTest, RatesAndTaxedSharesFollowTheDictionaries) {
    Listed(true);
    kwo_test::ChangeDict(dir_ / "resources", "ZHCS.txt", [](std::string text) {
        for (auto [key, value] : {std::pair{"GXHLJSBL.1", "0.6"},
                                  {"GXHLJSBL.2", "0.4"},
                                  {"PMHDZSL", "0.04"},
                                  {"HLWWHDZSL", "0.01"}})
            text = kwo_test::StandardFrom(text, key, kMonth, value);
        return text;
    });
    kwo_test::ChangeDict(dir_ / "resources", "JSGS.formula", [](std::string text) {
        text = kwo_test::ItemRateFrom(text, "item 0601,0803", kMonth, "25");
        text = kwo_test::ItemRateFrom(text, "item 0708,9999", kMonth, "12");
        return kwo_test::ItemRateFrom(
            text, "item 0701,0702,0703,0799,0904,0905,0906,0999,1001,1002,1003,1004,1005,1006,1099,9901",
            kMonth, "15");
    });
    struct Case {
        const char* month;
        TFLSDKind kind;
        Values entered;
        int64_t taxable;  // yuan
        int64_t rate;     // percent
    };
    // The taxable amounts: the income's taxed share; a lease's income less a fifth of it.
    for (const Case& c : {Case{"202405", TFLSDKind::LGH, {{"SRE", "10000"}, {"CGYFS", "6"}}, 10000 / 2, 20},
                          {kMonth, TFLSDKind::LGH, {{"SRE", "10000"}, {"CGYFS", "6"}}, 10000 * 6 / 10, 15},
                          {"202405", TFLSDKind::LGH, {{"SRE", "10000"}, {"CGYFS", "13"}}, 0, 20},
                          {kMonth, TFLSDKind::LGH, {{"SRE", "10000"}, {"CGYFS", "13"}}, 10000 * 4 / 10, 15},
                          {kMonth, TFLSDKind::LGH, {{"SRE", "10000"}, {"CGYFS", "1"}}, 10000, 15},
                          {"202405", TFLSDKind::CCZL, {{"SRE", "5000"}}, 5000 - 5000 / 5, 20},
                          {kMonth, TFLSDKind::CCZL, {{"SRE", "5000"}}, 5000 - 5000 / 5, 25},
                          {"202405", TFLSDKind::SYYL, {{"SRE", "1000"}}, 1000, 10},
                          {kMonth, TFLSDKind::SYYL, {{"SRE", "1000"}}, 1000, 12},
                          {"202405", TFLSDKind::ORSD, {{"SRE", "1000"}}, 1000, 20},
                          {kMonth, TFLSDKind::ORSD, {{"SRE", "1000"}}, 1000, 15}}) {
        SCOPED_TRACE(std::string(c.month) + " " + kwo::FLSDKindOf(c.kind).name + " " +
                     c.entered.back().second);
        Ref<kwo::IKWO_FLSD_TaxItem> row = Row(c.kind, c.entered);
        row->SetSDYF(c.month);
        row->SetKJYF(c.month);
        ASSERT_EQ(row->CalcTax(""), 0) << row->GetErrorInfo()->GetErrorMsg();
        EXPECT_EQ(Get(row.get(), "YNSSDE"), Amount::FromYuan(c.taxable));
        EXPECT_EQ(Get(row.get(), "SL"), Amount::FromYuan(c.rate));
        EXPECT_EQ(Get(row.get(), "YNSE"), Amount::FromUnits(c.taxable * c.rate * Amount::kScale / 100));
        std::string list;
        int index = -1;
        ASSERT_EQ(row->GetSLList(list, index), 0);
        EXPECT_EQ(list, Amount::FromYuan(c.rate).Format(2));
    }
    // An auction with a voucher is taxed at its item's rate (of the interest block above), without one
    // at the first deemed rate.
    struct AuctionCase {
        const char* month;
        const char* voucher;
        const char* choices;
        int64_t deemed;
        const char* refusal;  // of a rate of 3 without a voucher
    };
    for (const AuctionCase& c : {AuctionCase{"202405", "20", "3.00\r\n2.00\r\n20.00", 3, ""},
                                 {kMonth, "15", "4.00\r\n1.00\r\n15.00", 4, "税率只能为4%或者1%或者15%"}}) {
        SCOPED_TRACE(c.month);
        Ref<kwo::IKWO_FLSD_TaxItem> row = Row(TFLSDKind::PMSD, {{"SRE", "1000"}, {"SL", c.voucher}});
        row->SetSDYF(c.month);
        row->SetKJYF(c.month);
        std::string list;
        int index = -1;
        ASSERT_EQ(row->GetSLList(list, index), 0);
        EXPECT_EQ(list, c.choices);
        ASSERT_EQ(row->ApplyDependentRules(), 0);
        EXPECT_EQ(Get(row.get(), "SL"), Amount::FromYuan(c.deemed));
        ASSERT_EQ(row->CalcTax(""), 0);
        EXPECT_EQ(Get(row.get(), "YNSE"), Amount::FromYuan(1000 * c.deemed / 100));
        row->SetSL(A("3"));
        std::string field;
        if (*c.refusal) {
            EXPECT_EQ(row->Verify(field), -1);
            EXPECT_EQ(field, "SL");
            EXPECT_NE(row->GetErrorInfo()->GetErrorMsg().find(c.refusal), std::string::npos)
                << row->GetErrorInfo()->GetErrorMsg();
        } else {
            EXPECT_NE(row->Verify(field), -1) << row->GetErrorInfo()->GetErrorMsg();
        }
    }
}

// A month for which the formulas give the pension no rate is refused with the reason, not taxed at a
// rate of the program's own.
TEST_F(FLSDTest, APensionOfAMonthWithoutItsRateIsRefused) {
    Ref<kwo::IKWO_FLSD_TaxItem> row = Row(TFLSDKind::SYYL, {{"SRE", "1000"}});
    row->SetSDYF("201804");
    row->SetKJYF("201804");
    EXPECT_EQ(row->CalcTax(""), -1);
    EXPECT_NE(
        row->GetErrorInfo()->GetErrorMsg().find("所得项目[9999]在所得月份[201804]的计税公式中没有比例税率"),
        std::string::npos)
        << row->GetErrorInfo()->GetErrorMsg();
}

// The limited donation's share of the income is the donation methods dictionary's ratio: 30 % by law,
// 20 % in a changed dictionary.
TEST_F(FLSDTest, TheLimitedDonationFollowsTheDictionarysRatio) {
    struct Case {
        const char* sre;
        const char* donated;
        int64_t percent;
    };
    auto run = [&](const Case& c) {
        SCOPED_TRACE(std::string(c.sre) + " " + c.donated + " " + std::to_string(c.percent));
        Ref<kwo::IKWO_FLSD_TaxItem> row =
            Row(TFLSDKind::ORSD, {{"SRE", c.sre}, {"JZLX", "0"}, {"SJJZE", c.donated}});
        ASSERT_EQ(row->CalcTax(""), 0) << row->GetErrorInfo()->GetErrorMsg();
        const int64_t cap = (A(c.sre).Units() / 100 * c.percent + 50) / 100,
                      donated = A(c.donated).Units() / 100;
        EXPECT_EQ(Get(row.get(), "ZYKCJZE"), Amount::FromUnits(std::min(cap, donated) * 100));
    };
    for (const Case& c : {Case{"3000", "1000", 30}, {"5000", "1000", 30}, {"3333.33", "2000", 30}})
        run(c);
    kwo_test::ChangeDict(dir_ / "resources", "YXLZJZE.txt",
                         [](std::string text) { return text.replace(text.find("\t0.3\n"), 5, "\t0.2\n"); });
    for (const Case& c : {Case{"3000", "1000", 20}, {"5000", "1000", 20}, {"3333.33", "2000", 20}})
        run(c);
}

TEST_F(FLSDTest, EachKindOffersItsRates) {
    const std::pair<TFLSDKind, const char*> cases[] = {
        {TFLSDKind::CCZL, "20.00"}, {TFLSDKind::PMSD, "3.00\r\n2.00\r\n20.00"},
        {TFLSDKind::ORSD, "20.00"}, {TFLSDKind::QTSD, "20.00"},
        {TFLSDKind::SYYL, "10.00"}, {TFLSDKind::LGH, "20.00"}};
    for (const auto& [kind, expected] : cases) {
        Ref<kwo::IKWO_FLSD_TaxItem> row = kwo::NewFLSDTaxItem(kind);
        std::string list;
        int index = -1;
        EXPECT_EQ(row->GetSLList(list, index), 0);
        EXPECT_EQ(list, expected) << kwo::FLSDKindOf(kind).name;
        EXPECT_EQ(index, 0);
    }
    Ref<kwo::IKWO_FLSD_TaxItem> pension = Row(TFLSDKind::LGH, {{"SDXM", "0708"}});
    std::string list;
    int index = -1;
    pension->GetSLList(list, index);
    EXPECT_EQ(list, "10.00");
}

TEST_F(FLSDTest, InterestListsAndItemChange) {
    Ref<kwo::IKWO_FLSD_TaxItemLGH> row =
        kwo::Query<kwo::IKWO_FLSD_TaxItemLGH>(kwo::NewFLSDTaxItem(TFLSDKind::LGH).get());
    ASSERT_TRUE(row);
    std::string list;
    int index = -1;
    ASSERT_EQ(row->GetCGYFSList(list, index), 0);
    EXPECT_EQ(list.substr(0, list.find("\r\n")), "－请选择－");
    EXPECT_NE(list.find("\r\n12个月\r\n12个月以上"), std::string::npos);
    EXPECT_EQ(index, 0);
    ASSERT_EQ(row->GetJJBLList(list, index), 0);
    EXPECT_EQ(list, "0\r\n50\r\n100");
    EXPECT_EQ(index, 2);
    EXPECT_EQ(row->StrToMonthCount("12个月以上"), 13);
    std::string text;
    row->MonthCountToStr(5, text);
    EXPECT_EQ(text, "5个月");
    row->SetJJBL(A("50"));
    row->SetSDXM("0701");
    EXPECT_EQ(row->GetJJBL(), A("50"));
    row->SetSDXM("0702");
    EXPECT_EQ(row->GetJJBL(), A("100"));
}

TEST_F(FLSDTest, AuctionDependsOnTheVoucher) {
    Ref<kwo::IKWO_FLSD_TaxItem> row =
        Row(TFLSDKind::PMSD, {{"SRE", "1000"}, {"SL", "20"}, {"CCYZ", "100"}, {"YXKCSF", "10"}, {"QT", "5"}});
    ASSERT_EQ(row->ApplyDependentRules(), 0);
    EXPECT_EQ(Get(row.get(), "SL"), A("3"));
    EXPECT_EQ(Get(row.get(), "CCYZ"), Amount());
    EXPECT_EQ(Get(row.get(), "YXKCSF"), Amount());
    EXPECT_EQ(Get(row.get(), "QT"), Amount());
    row->SetSL(A("2"));
    row->ApplyDependentRules();
    EXPECT_EQ(Get(row.get(), "SL"), A("2"));
    ASSERT_TRUE(row->SetPropTextByName("SFTGCCYZPZ", "1"));
    row->ApplyDependentRules();
    EXPECT_EQ(Get(row.get(), "SL"), A("20"));
}

struct CheckCase {
    const char* name;
    TFLSDKind kind;
    Values entered;
    int result;
    const char* field;
    int code;
    const char* message;  // a part of the message; empty for any
    bool listed = false;
};

class KindCheck : public FLSDTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(KindCheck, NamesTheField) {
    const CheckCase& c = GetParam();
    Listed(c.listed);
    Ref<kwo::IKWO_FLSD_TaxItem> row = Row(c.kind, c.entered);
    ASSERT_EQ(row->CalcTax(""), 0);
    // What the user typed after the calculation stands for the check.
    for (const auto& [prop, value] : c.entered)
        if (prop == "SL" || prop == "CCYZ")
            row->SetPropTextByName(prop, value);
    std::string field;
    EXPECT_EQ(row->Verify(field), c.result);
    EXPECT_EQ(field, c.field);
    EXPECT_EQ(row->GetErrorInfo()->GetErrorCode(), c.code);
    EXPECT_NE(row->GetErrorInfo()->GetErrorMsg().find(c.message), std::string::npos)
        << row->GetErrorInfo()->GetErrorMsg();
}

INSTANTIATE_TEST_SUITE_P(
    Checks, KindCheck,
    ::testing::Values(
        CheckCase{
            "ZeroIncome", TFLSDKind::ORSD, {{"SRE", "0"}}, -1, "SRE", 2002052, "项目[收入]不能小于等于0！"},
        CheckCase{"TinyIncome", TFLSDKind::ORSD, {{"SRE", "0.0009"}}, -1, "SRE", 2002052, ""},
        CheckCase{"NegativeIncome", TFLSDKind::ORSD, {{"SRE", "-5"}}, -1, "SRE", 2002048, ""},
        CheckCase{
            "OtherWithoutRemark", TFLSDKind::CCZR, {{"SRE", "1000"}, {"QT", "10"}}, -1, "BZ", 1, "备注"},
        CheckCase{"ExemptAboveIncome",
                  TFLSDKind::ORSD,
                  {{"SRE", "100"}, {"MSSD", "200"}},
                  -1,
                  "MSSD",
                  1,
                  "免税收入不能大于收入"},
        CheckCase{"LeasingTaxesAboveIncome",
                  TFLSDKind::CCZL,
                  {{"SRE", "100"}, {"YXKCSF", "200"}},
                  -1,
                  "YXKCSF",
                  1,
                  "允许扣除的税费不能大于含税收入"},
        CheckCase{"LeasingOtherRate",
                  TFLSDKind::CCZL,
                  {{"SRE", "1000"}, {"SL", "10"}},
                  -1,
                  "SL",
                  1,
                  "税率只能为20%"},
        CheckCase{"AuctionCostWithoutVoucher",
                  TFLSDKind::PMSD,
                  {{"SRE", "1000"}, {"SL", "3"}, {"CCYZ", "100"}},
                  -1,
                  "CCYZ",
                  1,
                  "不提供财产原值凭证时不允许填写[财产原值]"},
        CheckCase{"AuctionTwentyWithoutVoucher",
                  TFLSDKind::PMSD,
                  {{"SRE", "1000"}, {"SL", "20"}},
                  -1,
                  "SL",
                  1,
                  "只能为2%或者3%"},
        CheckCase{"NegativeCredit",
                  TFLSDKind::GQZR,
                  {{"SRE", "1000"}, {"TZDK", "-1"}},
                  -1,
                  "TZDK",
                  1,
                  "[投资抵扣]不能小于零"},
        CheckCase{"PensionInASummaryRow",
                  TFLSDKind::LGH,
                  {{"SDXM", "0708"}, {"ZZLX", "50"}, {"SRE", "0"}},
                  -1,
                  "ZZLX",
                  1,
                  "不可进行汇总申报"},
        CheckCase{"MonthsForAnUnlistedAgent", TFLSDKind::LGH, {{"SRE", "1000"}}, 0, "", 0, ""},
        CheckCase{"TaxedShareAboveAll",
                  TFLSDKind::LGH,
                  {{"SDXM", "0701"}, {"SRE", "1000"}, {"JJBL", "120"}},
                  -1,
                  "JJBL",
                  1,
                  "减按计税比例不能大于100%！"},
        CheckCase{"MonthsTooMany",
                  TFLSDKind::LGH,
                  {{"SRE", "1000"}, {"CGYFS", "1000"}},
                  -1,
                  "CGYFS",
                  1,
                  "[999]",
                  true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(FLSDTest, MonthsOfAnUnlistedAgentAreAHint) {
    Listed(false);
    Ref<kwo::IKWO_FLSD_TaxItem> row = Row(TFLSDKind::LGH, {{"SRE", "1000"}});
    ASSERT_EQ(row->CalcTax(""), 0);
    ASSERT_TRUE(row->SetPropTextByName("CGYFS", "3"));
    std::string field;
    EXPECT_EQ(row->Verify(field), 1);
    EXPECT_EQ(field, "CGYFS");
}

TEST_F(FLSDTest, DonationAboveItsLimitIsAHintOnlyWhenTyped) {
    Ref<kwo::IKWO_FLSD_TaxItem> row =
        Row(TFLSDKind::ORSD, {{"SRE", "1000"}, {"JZLX", "2"}, {"SJJZE", "900"}});
    ASSERT_TRUE(row->SetPropTextByName("ZYKCJZE", "900"));
    ASSERT_EQ(row->CalcTax(""), 0);
    std::string field;
    EXPECT_EQ(row->Verify(field), 0);
    row->SetTagValue("COL_USERCHANGE", "SRE|ZYKCJZE");
    EXPECT_EQ(row->Verify(field), 1);
    EXPECT_EQ(field, "ZYKCJZE");
    EXPECT_EQ(row->GetErrorInfo()->GetErrorMsg().rfind("提示：项目[准予扣除的捐赠额]", 0), 0u);
}

TEST_F(FLSDTest, PayeeIsAskedOncePerPayee) {
    int asked = 0;
    Ref<kwo::IKWO_FLSD_TaxItem> row = kwo::NewFLSDTaxItem(TFLSDKind::ORSD);
    row->SetKJYWRID(kAgent);
    row->SetSDYF(kMonth);
    row->SetNSRID("P1");
    row->SetOnLoadNsrItem([&](const std::string& nsrid) -> Ref<kwo::INsrItem> {
        ++asked;
        if (nsrid != "P2")
            return {};
        Ref<kwo::INsrItem> p(new kwo::TNsrItem);
        p->SetNSRID("P2");
        p->SetXM("李四");
        return p;
    });
    EXPECT_EQ(row->GetXM(), "");
    EXPECT_EQ(row->GetXM(), "");
    EXPECT_EQ(asked, 1);
    row->SetNsrItem(nullptr);
    row->SetNSRID("P2");
    EXPECT_EQ(row->GetXM(), "李四");
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(row->GetUniqueID(), "7_P2_202406_1001");
    // Another copy of the row keeps the payee without asking again.
    Ref<kwo::IKWO_FLSD_TaxItem> copy = kwo::NewFLSDTaxItem(TFLSDKind::ORSD);
    copy->AssignFrom(row.get());
    EXPECT_EQ(copy->GetXM(), "李四");
    EXPECT_EQ(asked, 2);
}

TEST_F(FLSDTest, KindsAreFoundByNameAndManager) {
    ASSERT_EQ(kwo::FLSDKinds().size(), 8u);
    for (const kwo::FLSDKindInfo& k : kwo::FLSDKinds()) {
        EXPECT_EQ(kwo::FindFLSDKind(k.name), &k);
        EXPECT_EQ(kwo::FindFLSDKindByManager(k.managerIid), &k);
        Ref<kwo::IKWO_FLSD_TaxItem> row = kwo::NewFLSDTaxItem(k.kind);
        EXPECT_EQ(row->GetSDXM(), k.sdxm);
        void* out = nullptr;
        EXPECT_TRUE(row->QueryInterface(k.iid, &out)) << k.name;
        if (out)
            row->Release();
    }
    EXPECT_EQ(kwo::FindFLSDKind("lgh"), &kwo::FLSDKindOf(TFLSDKind::LGH));
    EXPECT_EQ(kwo::FindFLSDKindByManager(kwo::Guid::Parse("{C08742A4-FBF6-4C21-909F-2BF5A2AAF5A4}")),
              nullptr);
}

}  // namespace
