#include <gmock/gmock.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "framework/module/PropPath.h"
#include "withholding/items/tests/ItemsFixture.h"

namespace ykyj_test {

std::vector<std::string> Messages(kwo::IKWO_YKYJ_TaxItem* row) {
    std::vector<std::string> out;
    const std::string text = row->GetErrorMsg();
    if (text.empty())
        return out;
    for (const auto& e : nlohmann::json::parse(text))
        out.push_back(e["Type"].get<std::string>() + "|" + e["PropName"].get<std::string>() + "|" +
                      e["ErrorMsg"].get<std::string>());
    return out;
}

namespace {

using kwo::TKWO_YKYJ_TaxItemGQJL;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The base checks, on a wage row (whose own checks stay quiet with these values).
TEST_F(ItemsTest, BaseChecksReportEachFaultWithItsMessage) {
    struct Case {
        const char* name;
        const char* sdxm;
        std::function<void(kwo::IKWO_YKYJ_TaxItem&)> change;
        std::vector<std::string> expected;
    } cases[] = {
        {"clean", "0101", [](auto&) {}, {}},
        {"no payee",
         "0101",
         [](auto& r) { r.SetNsrItem(nullptr); },
         {"Error|XM|纳税人信息不全，系统不能保存，请检查。"}},
        {"dates",
         "0101",
         [](auto& r) {
             r.SetQSRQ(*kwo::DateTime::FromParts(2024, 6, 30));
             r.SetZZRQ(*kwo::DateTime::FromParts(2024, 6, 1));
         },
         {"Error|QSRQ|所得起始日期不能大于所得终止日期。"}},
        {"income too large",
         "0101",
         [](auto& r) { r.SetSRE(Amount::FromUnits(100'000'000'000'000'000)); },
         {"Error|SRE|项目[收入]数据超过了最大范围，请检查！"}},
        {"largest income", "0101", [](auto& r) { r.SetSRE(Amount::FromUnits(99'999'999'999'999'999)); }, {}},
        {"wage income 0", "0101", [](auto& r) { r.SetSRE(Amount()); }, {}},
        {"agent commission 0", "0402", [](auto& r) { r.SetSRE(Amount()); }, {}},
        {"wage income negative",
         "0101",
         [](auto& r) { r.SetSRE(A("-0.01")); },
         {"Error|SRE|收入不能小于零，请检查。", "Error|MSSD|免税收入不能大于收入，请检查。"}},
        {"other income 0",
         "0108",
         [](auto& r) { r.SetSRE(Amount()); },
         {"Error|SRE|收入不能小于等于零，请检查。"}},
        {"exempt above income",
         "0101",
         [](auto& r) { r.SetMSSD(A("100.01")); },
         {"Error|MSSD|免税收入不能大于收入，请检查。"}},
        {"equity exempt above income", "0109", [](auto& r) { r.SetMSSD(A("100.01")); }, {}},
        {"exempt negative",
         "0101",
         [](auto& r) { r.SetMSSD(A("-1")); },
         {"Error|MSSD|项目[免税收入]不能小于零！"}},
        {"donation negative",
         "0101",
         [](auto& r) { r.SetZYKCDJZE(A("-1")); },
         {"Error|ZYKCDJZE|项目[准予扣除的捐赠额]不能小于零！"}},
        {"relief negative",
         "0101",
         [](auto& r) { r.SetJMSE(A("-1")); },
         {"Error|JMSE|项目[减免税额]不能小于零！"}},
        {"withheld too large",
         "0101",
         [](auto& r) { r.SetYKJSE(Amount::FromUnits(100'000'000'000'000'000)); },
         {"Error|YKJSE|项目[已扣缴税额]数据超过了最大范围，请检查！"}},
        {"withheld negative",
         "0101",
         [](auto& r) { r.SetYKJSE(A("-1")); },
         {"Error|YKJSE|项目[已扣缴税额]不能小于零！"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto row = Row<kwo::TKWO_YKYJ_TaxItemGZXJ>(c.sdxm, "100");
        c.change(*row);
        const int result = row->Verify("");
        EXPECT_EQ(Messages(row.get()), c.expected);
        EXPECT_EQ(result, c.expected.empty() ? 0 : -1);
    }
}

TEST_F(ItemsTest, MessagesCarryTheRowIdAndStartAfreshAtEachCheck) {
    auto row = Row<TKWO_YKYJ_TaxItemGQJL>("0101", "100");
    row->SetNsrItem(nullptr);
    row->Verify("");
    auto entries = nlohmann::json::parse(row->GetErrorMsg());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]["RowId"], "-1");
    row->Verify("7");
    entries = nlohmann::json::parse(row->GetErrorMsg());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]["RowId"], "7");
    EXPECT_TRUE(row->HasError());
}

TEST_F(ItemsTest, TheCheckDoesNotAskTheFinderForAMissingPayee) {
    auto row = Row<TKWO_YKYJ_TaxItemGQJL>("0101", "100");
    row->SetNsrItem(nullptr);
    int asked = 0;
    row->SetNsrFinder([&](const std::string& id) {
        ++asked;
        return Payee(id);
    });
    EXPECT_EQ(row->Verify(""), -1);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(row->GetXM(), "张三P1");  // a getter asks it, once
    EXPECT_EQ(row->GetGH(), "");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(row->Verify(""), 0);
}

TEST_F(ItemsTest, ErrorListKeepsHintsApartFromErrors) {
    auto row = Row<TKWO_YKYJ_TaxItemGQJL>("0101", "100");
    row->AddErrorMsg("SRE", "first", "3", true);
    row->AddErrorMsg("BZ", "second", "3", true);
    EXPECT_THAT(Messages(row.get()), ElementsAre("Hint|SRE|first", "Hint|BZ|second"));
    EXPECT_FALSE(row->HasError());
    row->AddErrorMsg("BZ", "third", "3", false);
    EXPECT_TRUE(row->HasError());
    // A text a caller wrote that is not a list is kept as an error of its own.
    row->SetErrorMsg("保存失败");
    EXPECT_TRUE(row->HasError());
    row->AddErrorMsg("SRE", "more", "1", true);
    EXPECT_THAT(Messages(row.get()), ElementsAre("Error||保存失败", "Hint|SRE|more"));
}

TEST_F(ItemsTest, StandardFeeFollowsTheIncome) {
    struct Case {
        const char* sdxm;
        const char* sre;
        const char* fee;
    } cases[] = {
        {"0401", "4000.00", "800.00"}, {"0401", "4000.01", "800.00"},  {"0401", "10000.00", "2000.00"},
        {"0402", "3000.00", "600.00"}, {"0403", "3000.00", "600.00"},  {"0401", "0", "0.00"},
        {"0401", "-5.00", "800.00"},   {"0501", "5000.03", "1000.01"}, {"0601", "4000.0250", "800.01"},
    };
    for (const Case& c : cases) {
        auto row = Row<kwo::TKWO_YKYJ_TaxItemLWBC>(c.sdxm, c.sre);
        EXPECT_EQ(row->GetDefaultFY().Format(4), A(c.fee).Format(4)) << c.sdxm << " " << c.sre;
    }
}

TEST_F(ItemsTest, PayeeRecordFollowsThePayeeId) {
    auto row = Row<TKWO_YKYJ_TaxItemGQJL>("0101", "100");
    row->SetNsrItem(Payee("Ab1").get());
    row->SetNSRID("AB1");  // the same payee in another letter case
    ASSERT_TRUE(row->GetNsrItem());
    EXPECT_EQ(row->GetNSRID(), "Ab1");
    int asked = 0;
    row->SetNsrFinder([&](const std::string& id) {
        ++asked;
        return Payee(id);
    });
    row->SetNSRID("P2");
    EXPECT_EQ(row->GetXM(), "张三P2");
    EXPECT_EQ(row->GetZZHM(), "11010519800101P2");
    EXPECT_EQ(asked, 1);
    // A payee that is not found is asked for once.
    row->SetNsrFinder([&](const std::string&) {
        ++asked;
        return Ref<kwo::INsrItem>();
    });
    row->SetNSRID("P3");
    row->SetXM("own name");
    EXPECT_EQ(row->GetXM(), "own name");
    EXPECT_EQ(row->GetGH(), "");
    EXPECT_EQ(asked, 2);
}

TEST_F(ItemsTest, AssignFromCopiesExactAmountsAndThePayee) {
    auto source = Row<kwo::TKWO_YKYJ_TaxItemGZXJ>("0101", "12.3456");
    source->SetGJ("344");
    source->GetBQQTKC()->SetQT(A("12.3456"));
    source->GetLJZXFJKC()->SetZFZJZC(A("1500.0001"));
    source->GetBQZXKC()->SetZFGJJ(A("0.0050"));
    Ref<kwo::TKWO_YKYJ_TaxItemGZXJ> target(new kwo::TKWO_YKYJ_TaxItemGZXJ);
    target->SetGJ("840");
    target->AssignFrom(source.get());
    EXPECT_EQ(target->GetSRE(), A("12.3456"));
    // Sub-record amounts keep their four decimals (they are not copied through their text).
    EXPECT_EQ(target->GetBQQTKC()->GetQT(), A("12.3456"));
    EXPECT_EQ(target->GetLJZXFJKC()->GetZFZJZC(), A("1500.0001"));
    EXPECT_EQ(target->GetBQZXKC()->GetZFGJJ(), A("0.0050"));
    // GJ has no published setter: the target shows the copied payee's country.
    EXPECT_EQ(target->GetGJ(), "156");
    EXPECT_EQ(target->GetNSRID(), "P1");
    EXPECT_EQ(target->GetItemKey(), source->GetItemKey());
}

TEST_F(ItemsTest, DottedPathsReadAndWriteTheSubRecords) {
    auto row = Row<kwo::TKWO_YKYJ_TaxItemGZXJ>("0101", "8000");
    struct Case {
        const char* path;
        const char* text;
        const char* readBack;
    } cases[] = {
        {"BQQTKC.NJ", "100.5", "100.50"},          {"bqqtkc.syjkbx", "￥1,200", "1200.00"},
        {"LJZXFJKC.ZFZJZC", "9000", "9000.00"},    {"BQZXFJKC.ZNJYZC", "1000", "1000.00"},
        {"BQZXKC.JBYLAOBXF", "800.125", "800.13"}, {"SRE", "9000", "9000.00"},
    };
    for (const Case& c : cases) {
        std::string error;
        ASSERT_TRUE(row->SetPropTextByName(c.path, c.text, &error)) << c.path << ": " << error;
        EXPECT_EQ(row->GetPropTextByName(c.path), c.readBack) << c.path;
        EXPECT_EQ(row->GetPropDataTypeByName(c.path), kwo::ptCurrency) << c.path;
    }
    EXPECT_EQ(row->GetBQQTKC()->GetNJ(), A("100.5"));
    EXPECT_EQ(row->GetLJZXFJKC()->GetZFZJZC(), A("9000"));
    EXPECT_EQ(row->GetBQZXKC()->GetJBYLAOBXF(), A("800.125"));
    // Sums read by path; a computed total takes no writes.
    EXPECT_EQ(row->GetPropTextByName("BQQTKC.BQQTKCHJ"), "1300.50");
    EXPECT_TRUE(row->SetPropTextByName("BQQTKC.BQQTKCHJ", "1"));
    EXPECT_EQ(row->GetPropTextByName("BQQTKC.BQQTKCHJ"), "1300.50");
    std::string error;
    EXPECT_FALSE(row->SetPropTextByName("BQQTKC.NJ", "abc", &error));
    EXPECT_THAT(error, ::testing::StartsWith("给[NJ]属性赋值异常"));
    EXPECT_FALSE(row->PropExists("BQQTKC.NOPE"));
    EXPECT_EQ(row->GetPropName(0), "KJYWRID");
    EXPECT_EQ(row->GetPropName(25), "WYID");
    EXPECT_EQ(row->GetPropName(26), "BQZXKC");
}

TEST_F(ItemsTest, EveryDeductionAmountIsKeptApartThroughViewsAndPaths) {
    auto row = Row<kwo::TKWO_YKYJ_TaxItemGZXJ>("0101", "8000");
    // Every amount of the four records, the two records of one kind among them.
    const char* const paths[] = {
        "BQZXKC.JBYLAOBXF", "BQZXKC.JBYLBXF",    "BQZXKC.SYBXF",    "BQZXKC.ZFGJJ",      "BQZXFJKC.ZNJYZC",
        "BQZXFJKC.DBYLZC",  "BQZXFJKC.JXJYZC",   "BQZXFJKC.SYLRZC", "BQZXFJKC.ZFDKLXZC", "BQZXFJKC.ZFZJZC",
        "BQQTKC.NJ",        "BQQTKC.SYJKBX",     "BQQTKC.SYYLBX",   "BQQTKC.QT",         "BQQTKC.JCFY",
        "BQQTKC.YXKCDSF",   "BQQTKC.ZYCB",       "LJZXFJKC.ZNJYZC", "LJZXFJKC.DBYLZC",   "LJZXFJKC.JXJYZC",
        "LJZXFJKC.SYLRZC",  "LJZXFJKC.ZFDKLXZC", "LJZXFJKC.ZFZJZC"};
    const size_t count = std::size(paths);
    std::vector<Amount> expected(count);
    auto value = [](size_t i) { return Amount::FromUnits(static_cast<int64_t>(i + 1) * 1'002'500); };
    // A view made before the writes reads them as they land.
    const Ref<kwo::IKWO_YKYJ_BQZXFJKC> early = row->GetLJZXFJKC();
    auto check = [&](const char* when) {
        for (size_t i = 0; i < count; ++i)
            EXPECT_EQ(row->GetPropTextByName(paths[i]), expected[i].Format(2)) << when << ", " << paths[i];
        EXPECT_EQ(early->GetZFZJZC(), expected[count - 1]) << when;
        EXPECT_EQ(row->GetBQZXFJKC()->GetZFZJZC(), expected[9]) << when;
    };
    // From the last amount to the first and back, every other one then to 0.
    for (size_t k = 0; k < count; ++k) {
        const size_t i = count - 1 - k;
        ASSERT_TRUE(row->SetPropTextByName(paths[i], value(i).Format(2))) << paths[i];
        expected[i] = value(i);
    }
    check("every amount set");
    for (size_t i = 0; i < count; i += 2) {
        ASSERT_TRUE(row->SetPropTextByName(paths[i], "0")) << paths[i];
        expected[i] = Amount();
    }
    check("every other amount 0");
    row->GetBQQTKC()->SetTJJCFY(true);
    EXPECT_TRUE(row->GetBQQTKC()->GetTJJCFY());
    check("with the flag");
}

// A save reads every deduction column through the row without making its records: each amount, total
// and flag as the record's own view answers it, the amounts also without a PropValue.
TEST_F(ItemsTest, HeldAmountsReadAsTheRecordsAnswer) {
    auto row = Row<kwo::TKWO_YKYJ_TaxItemGZXJ>("0101", "8000");
    int64_t next = 0;
    for (const char* record : {"BQZXKC", "BQZXFJKC", "LJZXFJKC", "BQQTKC"}) {
        const Ref<kwo::IBusinessObject> view = kwo::HeldObject(row.get(), row->IndexOfProp(record));
        ASSERT_TRUE(view) << record;
        for (int inner = 0; inner < view->GetPropCount(); ++inner) {
            if (view->GetPropKind(inner) == kwo::PropKind::Currency && view->IsPropWritable(inner)) {
                ASSERT_TRUE(view->SetPropValue(inner, Amount::FromUnits(++next * 1'002'500)));
            }
        }
    }
    for (const bool flag : {true, false}) {
        row->GetBQQTKC()->SetTJJCFY(flag);
        for (const char* record : {"BQZXKC", "BQZXFJKC", "LJZXFJKC", "BQQTKC"}) {
            const int index = row->IndexOfProp(record);
            const Ref<kwo::IBusinessObject> view = kwo::HeldObject(row.get(), index);
            int read = 0;
            for (int inner = kwo::TBusinessObject::ClassProps().Count(); inner < view->GetPropCount();
                 ++inner) {
                const std::string name = view->GetPropName(inner);
                kwo::PropValue held;
                ASSERT_TRUE(row->GetHeldPropValue(index, inner, name, held)) << record << "." << name;
                const kwo::PropValue own = view->GetPropValue(inner);
                EXPECT_EQ(held.index(), own.index()) << record << "." << name;
                EXPECT_EQ(kwo::PropValueToText(view->GetPropKind(inner), held),
                          kwo::PropValueToText(view->GetPropKind(inner), own))
                    << record << "." << name << ", flag " << flag;
                // The amount reader answers each amount and total alike, and the flag as none.
                Amount amount = Amount::FromUnits(-1);
                const auto* ownAmount = std::get_if<Amount>(&own);
                EXPECT_EQ(row->GetHeldAmount(index, inner, name, amount), ownAmount != nullptr)
                    << record << "." << name;
                if (ownAmount) {
                    EXPECT_EQ(amount, *ownAmount) << record << "." << name << ", flag " << flag;
                }
                EXPECT_FALSE(row->GetHeldAmount(index, inner, name + "X", amount)) << "another name";
                ++read;
            }
            EXPECT_GT(read, 4) << record;
        }
    }
}

TEST_F(ItemsTest, TagsAndRowIdsReadBackAsTheyWereWritten) {
    auto row = Row<kwo::TKWO_YKYJ_TaxItemGZXJ>("0101", "100");
    // Tags a load and a save leave, tags of a row's own, row ids of digits and of other texts.
    const std::string tags[] = {"STATE=0;EDITSTATE=0;", "STATE=0;SAVERESULT=1;EDITSTATE=0;", "STATE=0;",
                                "STATE=0;EDITSTATE=0;X=1;", ""};
    for (const std::string& tag : tags) {
        row->SetTag(tag);
        EXPECT_EQ(row->GetTag(), tag);
        EXPECT_EQ(row->GetPropTextByName("Tag"), tag);
    }
    row->SetTag("STATE=0;EDITSTATE=0;");
    row->SetTagValue("EDITSTATE", "2");
    EXPECT_EQ(row->GetTag(), "STATE=0;EDITSTATE=2;");
    row->UpdateTagValue("EDITSTATE");
    EXPECT_EQ(row->GetTag(), "STATE=0;");
    EXPECT_EQ(row->GetTagValue("STATE"), "0");

    const std::string ids[] = {"24FE685CBA5A75DA1859FE620ECBBF0394F4CD4D",
                               "0000",
                               "24fe685cba5a75da1859fe620ecbbf0394f4cd4d",
                               "24FE685CBA5A75DA1859FE620ECBBF0394F4CD4",
                               "24FE685CBA5A75DA1859FE620ECBBF0394F4CD4G",
                               "行1-2",
                               ""};
    for (const std::string& id : ids) {
        row->SetWYID(id);
        EXPECT_EQ(row->GetWYID(), id);
        EXPECT_EQ(row->GetPropTextByName("WYID"), id);
    }
    // A row copied by its properties carries the same texts.
    row->SetWYID(ids[0]);
    row->SetTag(tags[1]);
    Ref<kwo::TKWO_YKYJ_TaxItemGZXJ> copy(new kwo::TKWO_YKYJ_TaxItemGZXJ);
    copy->AssignFrom(row.get());
    EXPECT_EQ(copy->GetWYID(), ids[0]);
    EXPECT_EQ(copy->GetTag(), tags[1]);
}

TEST_F(ItemsTest, OptionTextOfTheRow) {
    auto row = Row<TKWO_YKYJ_TaxItemGQJL>("0101", "100");
    row->SetTagValue("SAVETYPE", "INSERT");
    row->SetTagValue("COL_USERCHANGE", "LJZXFJKC.ZFZJZC");
    EXPECT_EQ(row->GetTagValue("SAVETYPE"), "INSERT");
    EXPECT_EQ(row->QueryTagValue("COL_USERCHANGE"), 1);
    row->UpdateTagValue("COL_USERCHANGE");
    EXPECT_EQ(row->QueryTagValue("COL_USERCHANGE"), 0);
    EXPECT_EQ(row->GetTag(), "SAVETYPE=INSERT;");
    row->ClearTag();
    EXPECT_EQ(row->GetTag(), "");
}

TEST_F(ItemsTest, ResetValuesKeepsThePayeeAndTheBasicDeduction) {
    auto row = Row<kwo::TKWO_YKYJ_TaxItemGZXJ>("0101", "100");
    row->SetMSSD(A("5"));
    row->GetBQQTKC()->SetQT(A("10"));
    row->AddErrorMsg("SRE", "x", "1", false);
    row->ResetValues();
    EXPECT_EQ(row->GetSDXM(), "");
    EXPECT_EQ(row->GetSRE(), Amount());
    EXPECT_EQ(row->GetMSSD(), Amount());
    EXPECT_EQ(row->GetErrorMsg(), "");
    EXPECT_TRUE(row->GetNsrItem());
    EXPECT_EQ(row->GetBQQTKC()->GetQT(), Amount());
    EXPECT_EQ(row->GetBQQTKC()->GetJCFY(), A("5000"));
}

}  // namespace
}  // namespace ykyj_test
