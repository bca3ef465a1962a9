// The rules that need no database: levy-method mapping, month counts, the findings text, and the
// records' own rules.

#include "BizFixture.h"

namespace biz_test {
namespace {

// Method 100 gives 1 whatever the frequency. Method 1 is split by frequency: "1" gives 7, "2"
// gives 3, "3" gives 5 and "4" gives 6. An empty frequency or another method falls back to 1.
TEST(LevyMethod, AssessedMethodAndFrequencyGiveTheDeclarationsMethod) {
    struct Case {
        int zsfs;
        const char* ajsbz;
        int hdedxx;
    };
    for (const Case& c : {Case{100, "4", 1}, Case{100, "", 1}, Case{1, "1", 7}, Case{1, "2", 3},
                          Case{1, "3", 5}, Case{1, "4", 6}, Case{1, "", 1}, Case{2, "9", 1}})
        EXPECT_EQ(kwo::JDTransformZSFS(c.zsfs, c.ajsbz), c.hdedxx) << c.zsfs << "/" << c.ajsbz;
}

// Both end months count, so July to December 2018 is 3 months before October and 3 from it, and
// the two counts together give the length of the period. The annual deduction and the split of the
// 2018 tax rest on these counts.
TEST(MonthCounts, MonthsBeforeAndFromOctober2018) {
    struct Case {
        DateTime start, end;
        int before, from;
    };
    for (const Case& c :
         {Case{D(2018, 7, 1), D(2018, 12, 31), 3, 3}, Case{D(2019, 1, 1), D(2019, 12, 31), 0, 12},
          Case{D(2018, 1, 1), D(2018, 12, 31), 9, 3}, Case{D(2018, 3, 1), D(2018, 8, 31), 6, 0},
          Case{D(2018, 10, 1), D(2018, 10, 31), 0, 1}, Case{D(2018, 9, 1), D(2018, 9, 30), 1, 0}}) {
        EXPECT_EQ(kwo::MonthsBeforeOct2018(c.start, c.end), c.before) << c.start.DateText();
        EXPECT_EQ(kwo::MonthsFromOct2018(c.start, c.end), c.from) << c.start.DateText();
    }
    // The later date comes first and the answer is still positive. The days play no part: February
    // 2019 against November 2018 is 3.
    EXPECT_EQ(kwo::MonthDiff(D(2019, 2, 1), D(2018, 11, 30)), 3);
}

// A finding is quoted when it holds a blank, a comma or a quote, and a quote inside it is doubled;
// other texts stay bare. The closing full stop seen in the managers' messages is not added here.
TEST(Findings, JoinedAsCommaTextWithQuotesWhereNeeded) {
    EXPECT_EQ(kwo::JoinFindings({"分配比例合计不能大于100%"}), "分配比例合计不能大于100%");
    EXPECT_EQ(kwo::JoinFindings({"张三 [减免税额]不一致", "a,b", "说\"明\"", "无空格"}),
              "\"张三 [减免税额]不一致\",\"a,b\",\"说\"\"明\"\"\",无空格");
}

// The floor at zero holds on both ways in, the typed setter and the setter by property name. A
// time that was never set reads as 2000-01-01, so callers have to treat that date as not set.
TEST(Records, TaxableIncomeIsNeverNegativeAndUnsetTimesRead2000) {
    Ref<kwo::ISCJYTZZItem> row(new kwo::TYJSBTZZItem);
    row->SetYNSSDE(A("-5"));
    EXPECT_EQ(row->GetYNSSDE(), Amount());
    ASSERT_TRUE(row->SetPropTextByName("YNSSDE", "-8000"));
    EXPECT_EQ(row->GetPropTextByName("YNSSDE"), "0.00");
    EXPECT_EQ(row->GetSBSJ(), D(2000, 1, 1));
    EXPECT_EQ(row->GetKKSJ(), D(2000, 1, 1));
    row->SetSBSJ(D(2020, 3, 15));
    EXPECT_EQ(row->GetSBSJ(), D(2020, 3, 15));
}

// The flags are read after RefreshState, which works them out from the investor rows. With no rows
// all four are false, AllUndeclared included, so an empty declaration does not pass for an
// undeclared one.
TEST(Records, HeadFlagsFollowTheInvestorsStates) {
    Ref<kwo::IYJSBEnterpriseInfo> head(new kwo::TYJSBEnterpriseInfo);
    head->RefreshState();
    EXPECT_FALSE(head->HasInvestors() || head->AllUndeclared() || head->HasDeclared() ||
                 head->HasCorrection());
    Ref<kwo::ISCJYTZZItems> list = head->GetTZZItems();
    Ref<kwo::ISCJYTZZItem> a = list->NewItem(), b = list->NewItem();
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_TRUE(a->GetJMSXItems() && a->GetSYJKBXItems() && a->GetSYYLBXItems());
    head->RefreshState();
    EXPECT_TRUE(head->HasInvestors() && head->AllUndeclared());
    // One investor in state 4 is enough to end AllUndeclared and to set HasDeclared, although the
    // other has declared nothing.
    b->SetSBZT(4);
    head->RefreshState();
    EXPECT_FALSE(head->AllUndeclared());
    EXPECT_TRUE(head->HasDeclared());
    // The investor keeps state 4, but with ZFZT 2 it no longer counts as declared. The correction
    // flag comes from the other row, so one corrected investor sets it for the head.
    b->SetZFZT(2);
    a->SetSBLX(1);
    head->RefreshState();
    EXPECT_FALSE(head->HasDeclared());
    EXPECT_TRUE(head->HasCorrection());
    // Another document type is another investor.
    EXPECT_FALSE(list->FindByZZLXZZHM(208, a->GetZZHM()));
    EXPECT_EQ(head->GetSBZSFS(), 0);
    head->SetHDEDXX(4);
    head->SetHDXXZSFS(1);
    EXPECT_EQ(head->GetSBZSFS(), 2);
    // The base list makes a row without adding it.
    Ref<kwo::ISCJYTZZItems> plain(new kwo::TSCJYTZZItems);
    // Differs from the prepayment list above, whose NewItem adds the row and gives it its three
    // schedule lists. With the base list the caller has to add the row itself.
    EXPECT_FALSE(plain->NewItem()->GetJMSXItems());
    EXPECT_EQ(plain->GetCount(), 0);
}

// The property names from `first` on, `count` of them at most.
std::vector<std::string> PropsFrom(kwo::IBusinessObject* record, const char* first, size_t count) {
    // An unknown first name gives a negative index, so the loop does not run and the comparison
    // fails on an empty list instead of reading a wrong position.
    std::vector<std::string> names;
    for (int i = record->IndexOfProp(first); i >= 0 && i < record->GetPropCount() && names.size() < count;
         ++i)
        names.push_back(record->GetPropName(i));
    return names;
}

// Pins the order as well as the names, so a property inserted in the middle or moved breaks this
// test. The Chinese forms and tables are not touched; the lists stand for the published order
// alone.
TEST(Records, RuledAndComputedFiguresArePublishedInTheirPlaces) {
    Ref<kwo::ISCJYTZZItem> row(new kwo::TYJSBTZZItem);
    const std::vector<std::string> investor = {
        "ID",    "TZZXM",  "ZZLX",   "ZZHM", "FPBL", "YNSSDE",   "QNYNSSDE", "SSKCS", "SJYJ",
        "SJYuJ", "JMSE",   "SL",     "SBZT", "KKZT", "SBSJ",     "FKZT",     "FKSJ",  "SBCS",
        "WYSBH", "KKFKXX", "SBFKXX", "KKSJ", "Tag",  "YHDZSPHM", "TZDK",     "QTKC"};
    EXPECT_EQ(PropsFrom(row.get(), "ID", investor.size()), investor);
    ASSERT_TRUE(row->SetPropTextByName("SBSJ", "2021-04-05 08:09:10"));
    EXPECT_EQ(row->GetSBSJ().DateText(), "2021-04-05");

    Ref<kwo::IYJSBEnterpriseInfo> head(new kwo::TYJSBEnterpriseInfo);
    const std::vector<std::string> enterprise = {"HDEDXX", "ID",    "SBZSFS",   "QYLX",
                                                 "SBFS",   "SBLX",  "HDXXHDSL", "HDXXHDSE",
                                                 "ZSNF",   "ZSQ_Q", "ZSQ_Z",    "HDXXZSFS"};
    EXPECT_EQ(PropsFrom(head.get(), "HDEDXX", enterprise.size()), enterprise);
    // HDEDXX 4 is enough for SBZSFS to read 2, with no assessed method set on this head. ZSNF is
    // the year of ZSQ_Q. Both are worked out from other fields, which is why writing them is
    // refused.
    head->SetHDEDXX(4);
    head->SetZSQ_Q(D(2021, 1, 1));
    EXPECT_EQ(head->GetPropTextByName("SBZSFS"), "2");
    EXPECT_EQ(head->GetPropTextByName("ZSNF"), "2021");
    // The computed figures follow the others and are never written.
    EXPECT_FALSE(head->IsPropWritable(head->IndexOfProp("SBZSFS")));
    EXPECT_FALSE(head->IsPropWritable(head->IndexOfProp("ZSNF")));
}

// The sum goes by property name over the rows. An unknown name gives zero and no error, so a
// misspelt name shows up as a missing amount and not as a failure.
TEST(Records, SumOfPropAddsWhatTheRowsHave) {
    Ref<kwo::ISCJYJMSXItems> reliefs(new kwo::TSCJYJMSXItems);
    for (const char* amount : {"100.00", "50.50"}) {
        Ref<kwo::ISCJYJMSXItem> r(new kwo::TSCJYJMSXItem);
        r->SetJMSE(A(amount));
        reliefs->Add(r.get());
    }
    EXPECT_EQ(reliefs->SumOfProp("JMSE"), A("150.5"));
    EXPECT_EQ(reliefs->SumOfProp("NOSUCH"), Amount());
}

}  // namespace
}  // namespace biz_test
