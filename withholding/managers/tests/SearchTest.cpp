// Finding rows and payees: the load conditions with the reserved payees, the search over rows in
// memory, the payee searches of a month; the month totals from the declaration sub-table; the template
// download through the save dialog.

#include "framework/records/ColumnInfo.h"
#include "framework/services/UIServiceIntf.h"
#include "withholding/managers/SummaryManager.h"
#include "withholding/managers/tests/ManagersFixture.h"

namespace ykyj_mgr_test {
namespace {

using kwo::IKWO_YKYJ_TaxItem;
using kwo::IKWO_YKYJ_TaxItems;
using kwo::TWageItemManager;

// In the reserved ids, the part before the underscore is the document kind and the rest is the
// document number. The row of 50_NCXYS0000000000 is expected to show ZZLX 50 and ZZHM
// NCXYS0000000000. The shareholder group's id ends in A007, the same KJYWRBM that SetListedAgent
// writes.
constexpr const char* kCreditCoop = "50_NCXYS0000000000";
constexpr const char* kListedGroup = "50_XXA007";
constexpr const char* kSummaryPayee = "50_HZSB0000000000";

class SearchTest : public ManagersTest {
  protected:
    // The base SetUp can stop on a fatal assertion, but that only returns from the base method, so
    // HasFatalFailure is tested before anything here uses the database. The PZB_NEW row goes in
    // before the first manager exists, because a dictionary that was already read would not pick
    // it up.
    void SetUp() override {
        ManagersTest::SetUp();
        if (HasFatalFailure())
            return;
        // Summary declaration opened for 0401 (read once, when the dictionary is first asked).
        Exec(
            "INSERT INTO PZB_NEW (KJYWRID, LXID, GZXX) VALUES (7, 'hzsbktxx', "
            "'{\"hzsbktxxLb\":[{\"sdxm\":\"0401\"}]}')");
        manager_ = NewManager<TWageItemManager>();
        p1_ = AddPayee("P1");
        p2_ = AddPayee("P2");
        // The payee table the load conditions join.
        for (const Ref<kwo::INsrItem>& p : {p1_, p2_})
            Exec("INSERT INTO NSRJCXXZB (KJYWRID, NSRID, XM, ZZLX, ZZHM, GJ) VALUES (7, '" + p->GetNSRID() +
                 "', '" + p->GetXM() + "', '201', '" + p->GetZZHM() + "', '156')");
    }

    // ASSERT_TRUE leaves only this helper when it fails; the calling test goes on. A manager that
    // already exists has to be put through Init afterwards, as
    // RowsOfReservedPayeesShowTheirRecords does.
    void SetListedAgent(bool listed) {
        Ref<kwo::IKjywrInfo> agent = hub_->NewKjywrInfo();
        agent->SetKJYWRID(kAgent);
        agent->SetKJYWRBM("A007");
        agent->SetSFSS(listed);
        ASSERT_TRUE(hub_->SetKjywrInfo(agent.get()));
    }
    // The income is pasted in as a bare SQL number, so pass digits. WYID repeats the payee id and
    // the dates stay in June 2024 whatever month is given, so SDYF alone tells the months apart. A
    // second row for one payee in the same month needs its own INSERT with another WYID.
    void InsertRow(const std::string& nsrid, const char* sre, const std::string& month = "202406") {
        Exec("INSERT INTO KWO_YKYJ_GZXJB (KJYWRID, NSRID, WYID, QSRQ, ZZRQ, SDYF, SDXM, SRE) VALUES (7, '" +
             nsrid + "', '" + nsrid + "', '2024-06-01', '2024-06-30', '" + month + "', '0101', " + sre + ")");
    }
    // The payee ids of the loaded rows of a condition, in load order.
    std::string Loaded(kwo::IKWO_YKYJ_TaxQueryCondition* c) {
        // EXPECT is used here because the fatal ASSERT macros need a function that returns void. A
        // failed load is reported with the manager's message, and the ids read so far are still
        // returned.
        Ref<IKWO_YKYJ_TaxItems> rows = manager_->NewTaxItems();
        EXPECT_EQ(manager_->LoadObjects(rows.get(), true, nullptr, nullptr, c, false), 0)
            << manager_->GetErrorInfo()->GetErrorMsg();
        std::string ids;
        for (int i = 0; i < rows->GetCount(); ++i)
            ids += (ids.empty() ? "" : ",") + rows->GetTaxItem(i)->GetNSRID();
        return ids;
    }
    // Both month bounds are set to the same value, which limits the search to that one month.
    // Tests add further values to narrow it.
    Ref<kwo::IKWO_YKYJ_TaxQueryCondition> Condition() {
        Ref<kwo::IKWO_YKYJ_TaxQueryCondition> c = manager_->NewQueryCondition();
        c->SetSDYF_Q(kMonth);
        c->SetSDYF_Z(kMonth);
        return c;
    }

    Ref<TWageItemManager> manager_;
    Ref<kwo::INsrItem> p1_, p2_;
};

TEST_F(SearchTest, LoadConditionsFindTheReservedPayeesRows) {
    InsertRow("P1", "100");
    InsertRow("P2", "200");
    InsertRow(kCreditCoop, "300");
    InsertRow(kListedGroup, "400");
    // With precise set, the name or number has to match as a whole; otherwise a part is enough. An
    // empty string leaves that value out of the search. The expected ids are joined with commas in
    // the order the rows were inserted.
    struct Case {
        const char* xm;
        const char* zzlx;
        const char* zzhm;
        bool precise;
        const char* ids;
    };
    const Case cases[] = {
        {"信用", "", "", false, kCreditCoop},  // within the credit cooperative's name
        {"农村信用社", "", "", true, kCreditCoop},
        {"股东", "", "", false, kListedGroup},
        {"张P1", "", "", true, "P1"},
        {"", "50", "", false, "50_NCXYS0000000000,50_XXA007"},
        {"", "201", "", false, "P1,P2"},
        {"", "", "NCXYS0000000000", true, kCreditCoop},
        {"", "", "XXA007", true, kListedGroup},
        {"", "", "0010P2", false, "P2"},
    };
    for (const Case& c : cases) {
        Ref<kwo::IKWO_YKYJ_TaxQueryCondition> cond = Condition();
        cond->SetXM(c.xm);
        cond->SetZZLX(c.zzlx);
        cond->SetZZHM(c.zzhm);
        cond->SetPreciseQuery(c.precise);
        EXPECT_EQ(Loaded(cond.get()), c.ids) << c.xm << c.zzlx << c.zzhm;
    }
    // Foreign persons: none here; the others are the domestic payees and the reserved ones.
    Ref<kwo::IKWO_YKYJ_TaxQueryCondition> foreign = Condition();
    // SetUp gives payee table rows to P1 and P2 only. The reserved payees are still expected under
    // 0, so a condition that simply required a matching domestic row in that table would lose
    // them.
    foreign->SetSFWJR(1);
    EXPECT_EQ(Loaded(foreign.get()), "");
    foreign->SetSFWJR(0);
    EXPECT_EQ(Loaded(foreign.get()), "P1,P2,50_NCXYS0000000000,50_XXA007");
    Ref<kwo::IKWO_YKYJ_TaxQueryCondition> relief = Condition();
    relief->SetSFJCLSGL(1);
    EXPECT_EQ(Loaded(relief.get()), "");
    // A quote in a condition is a character of the name, not of the statement.
    Ref<kwo::IKWO_YKYJ_TaxQueryCondition> quoted = Condition();
    // Pasted in as it stands, this text would close the name and add a test that is true for other
    // rows too. The empty result shows that it was compared as a name.
    quoted->SetXM("张' OR '1'='1");
    EXPECT_EQ(Loaded(quoted.get()), "");
}

// A month is listed in the order its rows were stored, whether it is most of the table (read by one
// pass over it) or a small part (chosen through the key).
TEST_F(SearchTest, AMonthComesInStoredOrderWhateverItsShareOfTheTable) {
    auto month = [&](const char* sdyf) {
        Ref<kwo::IKWO_YKYJ_TaxQueryCondition> c = manager_->NewQueryCondition();
        c->SetSDYF_Q(sdyf);
        c->SetSDYF_Z(sdyf);
        return Loaded(c.get());
    };
    // P2 is stored before P1 on purpose: a result sorted by payee id would read P1,P2 and fail the
    // check.
    InsertRow("P2", "100");
    InsertRow("P1", "200");
    EXPECT_EQ(month("202406"), "P2,P1");
    // Eight April rows, with one more for June and one for May below, make June 3 of 12 rows and
    // May 1 of 12, so both are now small parts of the table.
    for (int i = 0; i < 8; ++i)
        InsertRow("P" + std::to_string(10 + i), "1", "202404");
    InsertRow(kCreditCoop, "300");
    InsertRow("P1", "400", "202405");
    EXPECT_EQ(month("202406"), "P2,P1,50_NCXYS0000000000");
    EXPECT_EQ(month("202405"), "P1");
    // April's rows deleted leave their numbers' span: June is most of the rows, not of the span.
    Exec("DELETE FROM KWO_YKYJ_GZXJB WHERE SDYF = '202404'");
    // What remains is the first, second, eleventh and twelfth rows inserted. June has 3 of these 4
    // rows, but only 3 of the 12 places from first to last, so a share estimated from the span
    // differs from the real one. The order must be the same either way.
    EXPECT_EQ(month("202406"), "P2,P1,50_NCXYS0000000000");
    // A month without rows is a successful load with an empty list; Loaded also checks that the
    // return code is 0.
    EXPECT_EQ(month("202407"), "");
}

TEST_F(SearchTest, RowsOfReservedPayeesShowTheirRecords) {
    InsertRow(kCreditCoop, "300");
    InsertRow(kListedGroup, "400");
    InsertRow(kSummaryPayee, "500");
    // The same manager goes through both passes. If it kept the payees found for the unlisted
    // agent, the group's name would still be empty in the second pass.
    for (bool listed : {false, true}) {
        SetListedAgent(listed);
        ASSERT_EQ(manager_->Init(), 0);
        Ref<IKWO_YKYJ_TaxItems> rows = manager_->NewTaxItems();
        // Without a condition the load is not limited to a month or payee, so all three rows come
        // back in stored order. The count is asserted before the rows are fetched by index.
        ASSERT_EQ(manager_->LoadObjects(rows.get(), true, nullptr, nullptr, nullptr, false), 0);
        ASSERT_EQ(rows->GetCount(), 3);
        Ref<IKWO_YKYJ_TaxItem> coop = rows->GetTaxItem(0), group = rows->GetTaxItem(1),
                               summary = rows->GetTaxItem(2);
        EXPECT_EQ(coop->GetXM(), "农村信用社");
        EXPECT_EQ(coop->GetZZLX(), "50");
        EXPECT_EQ(coop->GetZZHM(), "NCXYS0000000000");
        // The shareholder group is a payee of listed agents only.
        EXPECT_EQ(group->GetXM(), listed ? "上市公司股东组" : "") << listed;
        // The summary payee's number is present in the record but blank as cell text. The
        // cooperative's number shows in both, so the blanking does not apply to every payee of
        // kind 50.
        EXPECT_EQ(summary->GetZZHM(), "HZSB0000000000");
        EXPECT_EQ(manager_->GetTextByPropName(summary.get(), "ZZHM"), "");
        EXPECT_EQ(manager_->GetTextByPropName(coop.get(), "ZZHM"), "NCXYS0000000000");
    }
    // New rows find them too.
    Ref<IKWO_YKYJ_TaxItem> row;
    ASSERT_EQ(manager_->NewTaxItem(row, "0101"), 0);
    // Setting the id is enough: the name is then found from the payee it refers to, with no load
    // or save in between.
    row->SetNSRID(kCreditCoop);
    EXPECT_EQ(row->GetXM(), "农村信用社");
}

TEST_F(SearchTest, SearchInMemoryTestsEveryConditionValue) {
    Ref<kwo::INsrItem> p3 = AddPayee("P3");
    p3->SetNSRZT(1);
    p3->SetCSNY(*kwo::DateTime::FromParts(1950, 1, 1));
    // The birth date is counted back from today, 360 months, so P1 is 30 whenever the test runs.
    // The age range case uses 29 to 31 to leave a year on each side. P3's fixed date in 1950 keeps
    // it above 60.
    p1_->SetCSNY(kwo::DateTime::Today().AddMonths(-12 * 30));
    Ref<IKWO_YKYJ_TaxItems> source = manager_->NewTaxItems();
    const char* incomes[] = {"100", "5000", "0"};
    kwo::INsrItem* payees[] = {p1_.get(), p2_.get(), p3.get()};
    for (int i = 0; i < 3; ++i) {
        Ref<IKWO_YKYJ_TaxItem> row = NewRow(manager_.get(), payees[i]);
        row->SetSRE(A(incomes[i]));
        source->AddTaxItem(row.get());
    }
    struct Case {
        const char* what;
        // Sets just the values under test on a new condition, so nothing carries over from one
        // case to the next.
        std::function<void(kwo::IKWO_YKYJ_TaxQueryCondition*)> set;
        const char* ids;
    };
    // Income bounds include their own value: with incomes 100, 5000 and 0, "from 100" keeps P1 and
    // P2, and "to 100" keeps P1 and P3. Setting both bounds to kNoAmountFilter lets even the zero
    // income through. The exact name 张p finds nothing although it is part of all three names,
    // since precise compares the whole name while still ignoring case.
    const Case cases[] = {
        {"nothing", [](auto*) {}, "P1,P2,P3"},
        {"name anywhere, any case", [](auto* c) { c->SetXM("p2"); }, "P2"},
        {"name exact", [](auto* c) { c->SetXM("张p"), c->SetPreciseQuery(true); }, ""},
        {"name exact, any case", [](auto* c) { c->SetXM("张p3"), c->SetPreciseQuery(true); }, "P3"},
        {"number part", [](auto* c) { c->SetZZHM("0010P1"); }, "P1"},
        {"document kind", [](auto* c) { c->SetZZLX("208"); }, ""},
        {"status", [](auto* c) { c->SetNSRZT(1); }, "P3"},
        {"income from", [](auto* c) { c->SetSRE_Q(A("100")); }, "P1,P2"},
        {"income to", [](auto* c) { c->SetSRE_Z(A("100")); }, "P1,P3"},
        {"income no bounds",
         [](auto* c) { c->SetSRE_Q(kwo::kNoAmountFilter), c->SetSRE_Z(kwo::kNoAmountFilter); }, "P1,P2,P3"},
        {"age", [](auto* c) { c->SetAGE_Q(60); }, "P3"},
        {"age range", [](auto* c) { c->SetAGE_Q(29), c->SetAGE_Z(31); }, "P1"},
        {"income item", [](auto* c) { c->SetSDXM("0400"); }, ""},
        {"month after", [](auto* c) { c->SetSDYF_Q("202407"); }, ""},
        {"payee id", [](auto* c) { c->SetNSRID("P2"); }, "P2"},
        {"start date", [](auto* c) { c->SetQSRQ(*kwo::DateTime::FromParts(2024, 6, 1)); }, "P1,P2,P3"},
        {"other start date", [](auto* c) { c->SetQSRQ(*kwo::DateTime::FromParts(2024, 6, 2)); }, ""},
        {"foreign", [](auto* c) { c->SetSFWJR(1); }, ""},
        {"not foreign", [](auto* c) { c->SetSFWJR(0); }, "P1,P2,P3"},
    };
    for (const Case& c : cases) {
        Ref<kwo::IKWO_YKYJ_TaxQueryCondition> cond = manager_->NewQueryCondition();
        c.set(cond.get());
        Ref<IKWO_YKYJ_TaxItems> result = manager_->NewTaxItems();
        ASSERT_EQ(manager_->QueryObjects(result.get(), source.get(), nullptr, cond.get(), false, false), 0)
            << c.what;
        std::string ids;
        for (int i = 0; i < result->GetCount(); ++i)
            ids += (ids.empty() ? "" : ",") + result->GetTaxItem(i)->GetNSRID();
        EXPECT_EQ(ids, c.ids) << c.what;
    }
    // The source may be the result itself: the found rows are appended.
    Ref<kwo::IKWO_YKYJ_TaxQueryCondition> one = manager_->NewQueryCondition();
    one->SetNSRID("P1");
    // Three rows plus the one found make four. The search must not walk on into the rows it
    // appends: the added P1 row matches too and would be found again without end.
    ASSERT_EQ(manager_->QueryObjects(source.get(), source.get(), nullptr, one.get(), false, false), 0);
    EXPECT_EQ(source->GetCount(), 4);
    EXPECT_EQ(manager_->QueryObjects(nullptr, nullptr, nullptr, one.get(), false, false), -1);
}

TEST_F(SearchTest, PayeeSearchesKeepThePayeesNormalInTheMonth) {
    // P3 is the payee the searches must leave out. Asking for it by name further down still gives
    // an empty list with return code 0, so the month's own restriction holds alongside the
    // caller's conditions.
    AddPayee("P3", 10, 1);
    auto ids = [](kwo::INsrItems* list) {
        std::string out;
        for (int i = 0; i < list->GetCount(); ++i)
            out += (out.empty() ? "" : ",") + list->GetNsrItem(i)->GetNSRID();
        return out;
    };
    Ref<kwo::INsrItems> list = nsr_->NewNsrItems();
    // If the list were not emptied, the first search would give P2,P1,P2.
    list->AddNsrItem(p2_.get());  // emptied first
    ASSERT_EQ(manager_->QueryNsrInfos("", list.get()), 0) << manager_->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(ids(list.get()), "P1,P2");
    ASSERT_EQ(manager_->QueryNsrInfos("XM=张P2;QUERYMATCH=PRECISE;", list.get()), 0);
    EXPECT_EQ(ids(list.get()), "P2");
    ASSERT_EQ(manager_->QueryNsrInfos("XM=张P3;", list.get()), 0);
    EXPECT_EQ(ids(list.get()), "");
    // A value that is not a whole number fails the search with -1, and the message names both the
    // field and the value. This differs from a search that finds nobody, which returns 0.
    EXPECT_EQ(manager_->QueryNsrInfos("NSRZT=x;", list.get()), -1);
    EXPECT_EQ(manager_->GetErrorInfo()->GetErrorMsg(), "人员查询条件[NSRZT]的值[x]不是整数。");
    EXPECT_EQ(manager_->QueryNsrInfos("", nullptr), -1);

    Ref<kwo::INsrItems> once = manager_->GetNsrItems();
    EXPECT_EQ(ids(once.get()), "P1,P2");
    // The month's payee list is found once and then handed out again as the same object until
    // Init. Holding the old list in once keeps it alive, so a new list cannot take its address and
    // the last comparison is meaningful.
    EXPECT_EQ(manager_->GetNsrItems().get(), once.get());
    ASSERT_EQ(manager_->Init(), 0);  // found again after Init
    EXPECT_NE(manager_->GetNsrItems().get(), once.get());
}

TEST_F(SearchTest, MonthTotalsAreTheSubTableRowOfTheItem) {
    Ref<IKWO_YKYJ_TaxItems> rows = manager_->NewTaxItems();
    const char* incomes[] = {"8000.10", "12000.25"};
    kwo::INsrItem* payees[] = {p1_.get(), p2_.get()};
    for (int i = 0; i < 2; ++i) {
        Ref<IKWO_YKYJ_TaxItem> row = NewRow(manager_.get(), payees[i]);
        row->SetSRE(A(incomes[i]));
        row->SetMSSD(A("10.5"));
        rows->AddTaxItem(row.get());
    }
    // The save writes the rows and also the month's line in KWO_YKYJ_SBCB, from which the totals
    // are read. The incomes add up to 20000.35, and the checks below compare the totals with sums
    // taken directly over the stored rows.
    ASSERT_EQ(manager_->SaveObjects(rows.get(), "SAVETYPE=INSERT;", nullptr), 0)
        << manager_->GetErrorInfo()->GetErrorMsg();
    // The same figures as the kind's table.
    const std::string table = "KWO_YKYJ_GZXJB WHERE KJYWRID=7 AND SDYF='202406' AND SDXM='0101'";
    EXPECT_EQ(manager_->GetSBRS(), 2);
    EXPECT_EQ(manager_->GetSBRC(), Count(table));
    EXPECT_EQ(manager_->GetSRE(), A(Scalar("SELECT sum(SRE) FROM " + table).c_str()));
    EXPECT_EQ(manager_->GetMSSD(), A(Scalar("SELECT sum(MSSD) FROM " + table).c_str()));
    EXPECT_EQ(manager_->GetKCJJCHJ(), A(Scalar("SELECT sum(KCJJCHJ) FROM " + table).c_str()));

    // Read from the sub-table: once, and again after Init or a save.
    Exec("UPDATE KWO_YKYJ_SBCB SET SRE = 1, SBRS = 9 WHERE KJYWRID=7 AND SDYF='202406' AND SDXM='0101'");
    // The table was changed behind the manager's back, so the figure read earlier still stands
    // until Init.
    EXPECT_EQ(manager_->GetSBRS(), 2);
    ASSERT_EQ(manager_->Init(), 0);
    // The stored rows still add up to 20000.35, so getting 1 proves that the total comes from the
    // sub-table and is not summed again.
    EXPECT_EQ(manager_->GetSRE(), A("1"));
    EXPECT_EQ(manager_->GetSBRS(), 9);

    // This save takes no rows, only the save type. The totals drop to zero without a call to Init,
    // so the save itself has to discard the figures read before.
    ASSERT_EQ(manager_->SaveObjects(nullptr, "SAVETYPE=DELFFYF;", nullptr), 0);
    EXPECT_EQ(manager_->GetSBRS(), 0);
    EXPECT_EQ(manager_->GetSBRC(), 0);
    EXPECT_EQ(manager_->GetSRE(), Amount());
}

// A column of the layout that the rows do not have.
Ref<kwo::IColumnInfo> ForeignColumn(const char* prop, int type) {
    Ref<kwo::IColumnInfo> c(new kwo::TColumnInfo);
    c->SetPropName(prop);
    c->SetFieldName(prop);
    c->SetCaption(prop);
    c->SetColumnType(type);
    return c;
}

TEST_F(SearchTest, SummaryCellTexts) {
    Ref<kwo::TSummaryItemManager> summary = NewManager<kwo::TSummaryItemManager>();
    Ref<IKWO_YKYJ_TaxItem> row;
    // Item 0401 relies on the PZB_NEW row that SetUp stores, which opens the summary declaration
    // for it.
    ASSERT_EQ(summary->NewTaxItem(row, "0401"), 0) << summary->GetErrorInfo()->GetErrorMsg();
    Ref<IKWO_YKYJ_TaxItem> wage = NewRow(manager_.get(), p1_.get());
    struct Case {
        const char* typed;
        const char* summaryMonth;  // empty: refused
        const char* wageMonth;
    };
    // Both managers take 2024年05月 and plain 202405, but only the summary manager takes the forms
    // ending in a dash or slash. The month needs two digits, so 2024-5 and 2024年5月 are refused,
    // and month 13 is refused as well.
    const Case cases[] = {
        {"2024年05月", "202405", "202405"},
        {"2024-05-", "202405", ""},
        {"2024/05/", "202405", ""},
        {"202405", "202405", "202405"},
        {"2024-5", "", ""},
        {"2024-13-", "", ""},
        {"2024年5月", "", ""},
    };
    for (const Case& c : cases) {
        // Both rows go back to June before each case. An accepted text moves them to May, while a
        // refused one must leave June untouched.
        row->SetSDYF(kMonth);
        wage->SetSDYF(kMonth);
        EXPECT_EQ(summary->SetTextByPropName(row.get(), "SDYF", c.typed), *c.summaryMonth != 0) << c.typed;
        EXPECT_EQ(row->GetSDYF(), *c.summaryMonth ? c.summaryMonth : kMonth) << c.typed;
        if (!*c.summaryMonth) {
            EXPECT_EQ(summary->GetErrorInfo()->GetErrorMsg(),
                      std::string("[") + c.typed + "]不是正确的月份数据格式。");
        }
        EXPECT_EQ(manager_->SetTextByPropName(wage.get(), "SDYF", c.typed), *c.wageMonth != 0) << c.typed;
        EXPECT_EQ(wage->GetSDYF(), *c.wageMonth ? c.wageMonth : kMonth) << c.typed;
    }
    // A field name the layout does not know stores nothing and says so.
    wage->SetSDYF(kMonth);
    EXPECT_FALSE(manager_->SetTextByPropName(wage.get(), "SDYFX", "202405"));
    EXPECT_EQ(manager_->GetErrorInfo()->GetErrorMsg(), "字段[SDYFX]不存在，无法填写其值。");
    EXPECT_EQ(wage->GetSDYF(), kMonth);
    // Columns the row lacks.
    struct Lacking {
        const char* prop;
        int type;
        const char* text;
    };
    // The column type decides what is shown when the row has no such property: 3 gives 0.00, 1
    // gives 0, 10 gives a bare percent sign, 11 gives 否 and 0 gives an empty text.
    const Lacking lacking[] = {{"NOSUCHA", 3, "0.00"},
                               {"NOSUCHB", 1, "0"},
                               {"NOSUCHC", 10, "%"},
                               {"NOSUCHD", 11, "否"},
                               {"NOSUCHE", 0, ""}};
    for (const Lacking& l : lacking) {
        summary->AddColumnInfo(ForeignColumn(l.prop, l.type).get());
        EXPECT_EQ(summary->GetTextByPropName(row.get(), l.prop), l.text) << l.prop;
    }
    // The last month case was refused, so the row still holds June; the stored 202406 is shown in
    // the year and month form.
    EXPECT_EQ(summary->GetTextByPropName(row.get(), "SDYF"), "2024年06月");
}

TEST_F(SearchTest, TempletDownloadCopiesTheKindsTemplet) {
    // The dialogs are answered by a script, so the test needs a UI service that offers IUIScript
    // and stops here if there is none.
    Ref<kwo::IUIScript> script = kwo::Query<kwo::IUIScript>(kwo::GetUIService().get());
    ASSERT_TRUE(script);
    script->ClearScript();
    const fs::path target = dir_ / "模板";
    // The answer has no extension, yet the file is expected as 模板.xlsx, so the download adds the
    // extension itself.
    script->PushAnswer({1, false, target.string()});
    ASSERT_EQ(manager_->DownLoadTemplet(), 0) << manager_->GetErrorInfo()->GetErrorMsg();
    const fs::path saved = dir_ / "模板.xlsx";
    ASSERT_TRUE(fs::exists(saved));
    EXPECT_EQ(kwo::LoadStringFromFile(saved.string()),
              kwo::LoadStringFromFile(manager_->GetTempletFileName()));
    std::vector<kwo::UIRequest> shown = script->Shown();
    // The size is asserted first because the entries are read by index. The save dialog, which
    // proposes the kind's own file name, comes before the success message.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kind, kwo::UIKind::SaveFile);
    EXPECT_EQ(shown[0].value, "正常工资薪金所得.xlsx");
    EXPECT_EQ(shown[1].text, "模板下载成功");

    // Cancelled: nothing written, no message.
    script->ClearScript();
    // The file from the first download is removed, otherwise the check that nothing was written
    // would fail. No answer is queued after ClearScript, which counts as cancelling: the return
    // code is 0 and the dialog is the one request shown.
    fs::remove(saved);
    EXPECT_EQ(manager_->DownLoadTemplet(), 0);
    EXPECT_FALSE(fs::exists(saved));
    EXPECT_EQ(script->Shown().size(), 1u);

    // A folder that does not exist.
    script->ClearScript();
    // Here the dialog is answered but the copy cannot be made. Unlike cancelling, this returns -1
    // and ends with a message to the user.
    script->PushAnswer({1, false, (dir_ / "none" / "x.xlsx").string()});
    EXPECT_EQ(manager_->DownLoadTemplet(), -1);
    EXPECT_EQ(script->Shown().back().text, "模板下载失败：文件保存到目标路径失败。");
}

// The payee lists of a month by its rows: with income, without any row, and an id written in another
// case naming its payee only for the list of payees without rows.
TEST_F(SearchTest, PayeesOfAMonthAreListedByTheirRows) {
    Ref<kwo::INsrItem> p3 = AddPayee("P3");
    InsertRow(p1_->GetNSRID(), "100");
    Exec("INSERT INTO KWO_YKYJ_GZXJB (KJYWRID, NSRID, WYID, QSRQ, ZZRQ, SDYF, SDXM, SRE) VALUES (7, '" +
         p1_->GetNSRID() + "', 'P1-second', '2024-06-16', '2024-06-30', '202406', '0101', 50)");
    // This row differs from P2 in two ways: the id is in lower case and the income is zero. Option
    // 1 must not match it to P2, while option 0 must count it as P2's row and so leave P2 out.
    InsertRow("p2", "0");
    // The month is passed directly and no condition is used, so the option number alone decides
    // which payees are listed.
    auto listed = [&](int option) {
        Ref<kwo::INsrItems> list = nsr_->NewNsrItems();
        EXPECT_EQ(manager_->LoadNsrByOption(list.get(), true, nullptr, nullptr, option, "202406"), 0)
            << manager_->GetErrorInfo()->GetErrorMsg();
        std::string ids;
        for (int i = 0; i < list->GetCount(); ++i)
            ids += (ids.empty() ? "" : ",") + list->GetNsrItem(i)->GetNSRID();
        return ids;
    };
    EXPECT_EQ(listed(2), "P1") << "the payee with income, once for its two rows";
    EXPECT_EQ(listed(1), "") << "a row whose id no payee carries as written names none";
    EXPECT_EQ(listed(0), "P3") << "P2 has a row under its id in another case";
}

}  // namespace
}  // namespace ykyj_mgr_test
