// The calculation records: validation, payees by id, copying, the published columns, filter and pages.

#include <gtest/gtest.h>

#include <vector>

#include "withholding/calc/formulas/tests/FormulasFixture.h"

namespace formulas_test {
namespace {

class CalcRecordTest : public FormulasTest {};

TEST_F(CalcRecordTest, CheckOfIncomeAndExemptIncome) {
    struct Case {
        const char* sdxm;
        const char* sre;
        const char* ljsre;
        const char* mssr;
        const char* error;  // empty: passes
    } cases[] = {
        {"0100", "0", "0", "0", ""},
        {"0100", "-0.01", "0", "0", "【收入】不能小于0。"},
        {"0100", "100", "0", "100", ""},
        {"0100", "100", "0", "100.01", "【免税收入】不能大于收入。"},
        {"0109", "0", "1000", "500", ""},
        {"0109", "0", "1000", "1000.01", "【免税收入】不能大于收入。"},
        {"0100", "0", "1000", "500", "【免税收入】不能大于收入。"},
        {"0109", "-0.01", "1000", "0", "【收入】不能小于0。"},
    };
    for (const Case& c : cases) {
        Ref<kwo::TYKYJCalcItem> item;
        if (std::string(c.sdxm) == "0109")
            item = Ref<kwo::TYKYJCalcItem>(new kwo::TYKYJCalcItemGQJL);
        else
            item = Ref<kwo::TYKYJCalcItem>(new kwo::TYKYJCalcItemWage);
        item->SetSRE(A(c.sre));
        item->SetLJSRE(A(c.ljsre));
        item->SetMSSR(A(c.mssr));
        EXPECT_EQ(item->Check(), !*c.error) << c.sdxm << " " << c.sre << " " << c.mssr;
        if (*c.error) {
            EXPECT_EQ(item->GetLastError()->GetErrorCode(), 1);
            EXPECT_EQ(item->GetLastError()->GetErrorMsg(), c.error);
        }
    }
}

TEST_F(CalcRecordTest, PayeeFoundByIdAndReadLive) {
    Ref<kwo::IYKYJCalcItem> item = kwo::NewCalcItemOfKind("0100");
    EXPECT_EQ(item->GetNSRID(), "");
    EXPECT_EQ(item->GetXM(), "");
    item->SetNSRID(Id("P2"));
    ASSERT_TRUE(item->GetNsrItem());
    EXPECT_EQ(item->GetNSRID(), Id("P2"));
    EXPECT_EQ(item->GetXM(), "李四");
    EXPECT_EQ(item->GetZZLX(), "201");
    EXPECT_EQ(item->GetZZHM().substr(0, 14), "11010519850505");
    item->GetNsrItem()->SetXM("李四四");  // no copy is kept
    EXPECT_EQ(item->GetXM(), "李四四");
    item->GetNsrItem()->SetXM("李四");

    // Loading a column by name looks the payee up the same way.
    EXPECT_TRUE(item->SetPropTextByName("NSRID", Id("P1")));
    EXPECT_EQ(item->GetXM(), "张三");
    EXPECT_EQ(item->GetPropTextByName("NSRID"), Id("P1"));

    item->SetNSRID("NO-SUCH-PAYEE");
    EXPECT_FALSE(item->GetNsrItem());
    for (const std::string& text : {item->GetNSRID(), item->GetXM(), item->GetZZLX(), item->GetZZHM()})
        EXPECT_EQ(text, "");
}

TEST_F(CalcRecordTest, AssignCopiesFiguresAndPayee) {
    Ref<kwo::IYKYJCalcItem> source = kwo::NewCalcItemOfKind("0109");
    source->SetNSRID(Id("P3"));
    source->SetSDYF("202406");
    source->SetKJYWRID(9);
    source->SetSRE(A("1234.5678"));
    source->SetLJSRE(A("10"));
    source->SetFTYFS(3);
    source->SetWYID("W1");
    Ref<kwo::IYKYJCalcItem> copy = kwo::NewCalcItemOfKind("0100");
    copy->Assign(source.get());
    EXPECT_EQ(copy->GetXM(), "王五");
    EXPECT_EQ(copy->GetSDYF(), "202406");
    EXPECT_EQ(copy->GetKJYWRID(), 9);
    EXPECT_EQ(copy->GetSRE(), A("1234.5678"));
    EXPECT_EQ(copy->GetLJSRE(), A("10"));
    EXPECT_EQ(copy->GetFTYFS(), 3u);
    EXPECT_EQ(copy->GetWYID(), "W1");
    EXPECT_EQ(copy->GetSDXM(), "0109");                       // the columns are copied by name
    EXPECT_NE(copy->GetLastError(), source->GetLastError());  // each record keeps its own
}

TEST_F(CalcRecordTest, PublishedPropertiesAreTheTableColumnsInOrder) {
    const std::vector<std::string> expected = {
        "KJYWRID",   "SDYF",
        "NSRID",     "SDXM",
        "SDZM",      "SRE",
        "MSSR",      "JCFY",
        "ZXKC",      "QTKC",
        "ZXFJKC",    "KCXMHJ",
        "YNSSDE",    "SL",
        "SSKCS",     "YNSE",
        "JMSE",      "YINGKJSE",
        "YKJSE",     "YBTSE",
        "NJ",        "FY",
        "ZYKCDJZE",  "DYGZ",
        "DYGZJCFY",  "YGZXJSDYJCFYECE",
        "FTYFS",     "Status",
        "LastError", "SREHJ",
        "LJSRE",     "WYID",
    };
    Ref<kwo::IYKYJCalcItem> item = kwo::NewCalcItemOfKind("0111");
    std::vector<std::string> names;
    for (int i = 0; i < item->GetPropCount(); ++i)
        names.push_back(item->GetPropName(i));
    EXPECT_EQ(names, expected);
    EXPECT_FALSE(item->IsPropWritable(item->IndexOfProp("LastError")));
    EXPECT_EQ(item->GetPropDataTypeByName("SRE"), kwo::ptCurrency);
    EXPECT_EQ(item->GetPropDataTypeByName("FTYFS"), kwo::ptInteger);
    EXPECT_TRUE(item->SetPropTextByName("SRE", "1,234.5"));
    EXPECT_EQ(item->GetSRE(), A("1234.5"));
}

class CalcListTest : public FormulasTest {
  protected:
    void SetUp() override {
        list_ = Ref<kwo::IYKYJCalcItems>(new kwo::TYKYJCalcItems);
        for (int i = 0; i < 25; ++i) {
            Ref<kwo::IYKYJCalcItem> item = kwo::NewCalcItemOfKind("0100");
            item->SetNSRID(Id(kPayees[i % 3].nsrid));
            item->SetWYID(std::to_string(i));
            list_->Add(item.get());
        }
    }
    static std::vector<std::string> Ids(kwo::IYKYJCalcItems* list) {
        std::vector<std::string> ids;
        for (int i = 0; list && i < list->GetCount(); ++i)
            ids.push_back(list->GetCalcItem(i)->GetWYID());
        return ids;
    }
    static std::vector<std::string> Range(int first, int last) {
        std::vector<std::string> ids;
        for (int i = first; i <= last; ++i)
            ids.push_back(std::to_string(i));
        return ids;
    }

    Ref<kwo::IYKYJCalcItems> list_;
};

TEST_F(CalcListTest, FilterByNameDocumentAndJobNumber) {
    EXPECT_FALSE(list_->Filte(nullptr));
    Ref<kwo::IYKYJCalcFilter> filter(new kwo::TYKYJCalcFilter);
    Ref<kwo::IYKYJCalcItems> all = list_->Filte(filter.get());
    ASSERT_TRUE(all);
    EXPECT_NE(all.get(), list_.get());
    EXPECT_EQ(Ids(all.get()), Range(0, 24));
    EXPECT_EQ(all->GetCalcItem(3).get(), list_->GetCalcItem(3).get());  // the same records

    struct Case {
        const char* xm;
        const char* zzlx;
        const char* zzhm;
        const char* gh;
        size_t count;
    } cases[] = {
        {"李", "", "", "", 8},     {"李四", "", "", "", 8}, {"李五", "", "", "", 0},
        {"", "201", "", "", 25},   {"", "a1", "", "", 0},   {"", "", "19900909", "", 8},
        {"", "", "", "G00", 17},   {"", "", "", "g00", 0},  {"张", "201", "198001", "G001", 9},
        {"张", "", "", "G002", 0},
    };
    for (const Case& c : cases) {
        filter->Clear();
        filter->SetXM(c.xm);
        filter->SetZZLX(c.zzlx);
        filter->SetZZHM(c.zzhm);
        filter->SetGH(c.gh);
        EXPECT_EQ(Ids(list_->Filte(filter.get()).get()).size(), c.count) << c.xm << c.zzlx << c.zzhm << c.gh;
    }
}

TEST_F(CalcListTest, PagesOfTheList) {
    EXPECT_EQ(Ids(list_->PageItems(10, 1).get()), Range(0, 9));
    EXPECT_EQ(Ids(list_->PageItems(10, 0).get()), Range(0, 9));
    EXPECT_EQ(Ids(list_->PageItems(10, 3).get()), Range(20, 24));
    EXPECT_FALSE(list_->PageItems(10, 4));
    EXPECT_EQ(list_->PageItems(0, 7).get(), list_.get());
    EXPECT_EQ(list_->PageItems(30, 1).get(), list_.get());
    EXPECT_EQ(list_->PageItems(25, 2).get(), list_.get());
    EXPECT_EQ(Ids(list_->PageItems(24, 2).get()), Range(24, 24));
}

TEST_F(CalcListTest, EntriesThatAreNoCalculationRecord) {
    Ref<kwo::IYKYJCalcFilter> filter(new kwo::TYKYJCalcFilter);
    list_->Add(filter.get());
    EXPECT_FALSE(list_->GetCalcItem(25));
    EXPECT_FALSE(list_->GetCalcItem(26));
    EXPECT_FALSE(list_->GetCalcItem(-1));
    EXPECT_EQ(list_->Filte(filter.get())->GetCount(), 25);
    Ref<kwo::IYKYJCalcItem> item = kwo::NewCalcItemOfKind("0500");
    EXPECT_TRUE(list_->SetCalcItem(25, item.get()));
    EXPECT_EQ(list_->GetCalcItem(25)->GetSDXM(), "0500");
    EXPECT_FALSE(list_->SetCalcItem(26, item.get()));
}

}  // namespace
}  // namespace formulas_test
