#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "payees/manager/tests/PayeeFixture.h"

namespace payee_test {
namespace {

using kwo::DateTime;
using kwo::Ref;

class PayeeQueryTest : public PayeeTest {
  protected:
    void SetUp() override {
        PayeeTest::SetUp();
        auto a = Payee("张三", IdNumber("19900307", 1), "A9");
        a->SetSFCJ(1);
        a->SetCJZH("CJ001");
        auto b = Payee("张三丰", IdNumber("19600101", 2), "A10");
        b->SetSFGD(1);
        b->SetNSRSBH("91110000ABC");
        auto c = Payee("Smith", "", "B1");
        c->SetZZLX("208");
        c->SetZZHM("E7654321");
        c->SetGJ("840");
        c->SetXB("1");
        c->SetCSNY(*DateTime::FromParts(1980, 6, 1));
        c->SetCSD("840");
        c->SetSFGY(29);
        auto d = Payee("李四", IdNumber("20000229", 4), "A2");
        d->SetNSRZT(1);
        d->SetLZRQ(*DateTime::FromParts(2024, 3, 31));
        d->SetSFGY(21);
        Save({a, b, c, d});
        Exec("UPDATE NSRJCXXZB SET RZZT = 3, SBZT = 2 WHERE XM = '张三丰'");
        Exec("UPDATE NSRJCXXZB SET GXSJ = '2024-01-15 10:00:00' WHERE XM = 'Smith'");
        ASSERT_EQ(manager_->Reload(), 0);
    }

    // Names of the payees that a condition lets through, in the manager's order.
    std::string Names(const std::function<void(kwo::INsrQueryCondition&)>& set) {
        Ref<kwo::INsrQueryCondition> c = manager_->NewQueryCondition();
        set(*c);
        Ref<kwo::INsrItems> result = manager_->NewNsrItems();
        EXPECT_EQ(manager_->QueryNsrItems(result.get(), true, c.get(), nullptr), 0);
        std::string out;
        for (int i = 0; i < result->GetCount(); ++i)
            out += (i ? "," : "") + result->GetNsrItem(i)->GetXM();
        return out;
    }
};

TEST_F(PayeeQueryTest, EveryFilterOfTheCallers) {
    struct Case {
        const char* what;
        std::function<void(kwo::INsrQueryCondition&)> set;
        std::string names;
    } cases[] = {
        {"no filter", [](auto&) {}, "张三,张三丰,Smith,李四"},
        {"name contains", [](auto& c) { c.SetXM("张三"); }, "张三,张三丰"},
        {"name exact",
         [](auto& c) {
             c.SetXM("张三");
             c.SetPreciseQuery(true);
         },
         "张三"},
        {"latin name without regard to case", [](auto& c) { c.SetXM("smi"); }, "Smith"},
        {"job number", [](auto& c) { c.SetGH("A1"); }, "张三丰"},
        {"job number range in natural order",
         [](auto& c) {
             c.SetGH_Q("A2");
             c.SetGH_Z("A9");
         },
         "张三,李四"},
        {"document kind", [](auto& c) { c.SetZZLX("208"); }, "Smith"},
        {"document number", [](auto& c) { c.SetZZHM("e765"); }, "Smith"},
        {"nationality", [](auto& c) { c.SetGJ("156"); }, "张三,张三丰,李四"},
        {"taxpayer number", [](auto& c) { c.SetNSRSBH("91110000"); }, "张三丰"},
        {"normal", [](auto& c) { c.SetNSRZT(0); }, "张三,张三丰,Smith"},
        {"abnormal", [](auto& c) { c.SetNSRZT(1); }, "李四"},
        {"employment type", [](auto& c) { c.SetSFGY(21); }, "李四"},
        {"disabled, martyr or lonely", [](auto& c) { c.SetSFCJLSGL(1); }, "张三"},
        {"none of them", [](auto& c) { c.SetSFJCLSGL(0); }, "张三丰,Smith,李四"},
        {"shareholder", [](auto& c) { c.SetSFGDTZZ(1); }, "张三丰"},
        {"domestic", [](auto& c) { c.SetSFWJR(0); }, "张三,张三丰,李四"},
        {"from outside the mainland", [](auto& c) { c.SetSFWJR(1); }, "Smith"},
        {"verification failed", [](auto& c) { c.SetRZZT("3"); }, "张三丰"},
        {"submitted", [](auto& c) { c.SetSBZT("2"); }, "张三丰"},
        {"sex", [](auto& c) { c.SetXB(2); }, "张三丰,李四"},
        {"age 30 to 40",
         [](auto& c) {
             c.SetAGE_Q(DateTime::Today().Year() - 1990 - 1);
             c.SetAGE_Z(DateTime::Today().Year() - 1990);
         },
         "张三"},
        {"changed in January 2024",
         [](auto& c) {
             c.SetGXSJ_Q("2024-01-01");
             c.SetGXSJ_Z("2024-01-31");
         },
         "Smith"},
        {"untouched date bounds",
         [](auto& c) {
             c.SetGXSJ_Q("0100-01-01");
             c.SetGXSJ_Z("9999-12-31");
         },
         "张三,张三丰,Smith,李四"},
        {"two filters",
         [](auto& c) {
             c.SetXM("张");
             c.SetSFGDTZZ(0);
         },
         "张三"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Names(c.set), c.names) << c.what;
}

// The no-income and no-tax filters read the withholding rows and results of the manager's income month
// and the month before; ticked together, a payee passes only when it has neither.
TEST_F(PayeeQueryTest, NoIncomeAndNoTaxOfThisMonthAndTheMonthBefore) {
    int wyid = 0;
    // An income row of the month, or with a tax to pay a result row.
    auto row = [&](const char* table, const char* name, const char* month, const char* ybtse = nullptr) {
        const std::string id = "(SELECT NSRID FROM NSRJCXXZB WHERE XM = '" + std::string(name) + "')";
        const std::string w = "'W" + std::to_string(++wyid) + "'";
        if (ybtse)
            Exec(std::string("INSERT INTO ") + table + " (KJYWRID, NSRID, SDYF, YBTSE" +
                 (std::string(table) == "KWO_YKYJ_FGZXJJSB" ? ", SDXM, WYID) VALUES (" : ") VALUES (") +
                 std::to_string(kAgent) + ", " + id + ", '" + month + "', " + ybtse +
                 (std::string(table) == "KWO_YKYJ_FGZXJJSB" ? ", '0401', " + w + ")" : ")"));
        else
            Exec(std::string("INSERT INTO ") + table +
                 " (KJYWRID, NSRID, SDYF, SDXM, QSRQ, ZZRQ, WYID) VALUES (" + std::to_string(kAgent) + ", " +
                 id + ", '" + month + "', '0101', '2024-06-01', '2024-06-30', " + w + ")");
    };
    row("KWO_YKYJ_GZXJB", "张三", "202406");
    row("KWO_YKYJ_GZXJJSB", "张三", "202406", "120");
    row("KWO_YKYJ_FGZXJB", "张三丰", "202406");
    row("KWO_YKYJ_FGZXJJSB", "张三丰", "202406", "0");
    row("KWO_YKYJ_GZXJB", "Smith", "202405");
    row("KWO_YKYJ_GZXJJSB", "Smith", "202405", "35.5");
    Exec(
        "INSERT INTO KWO_YKYJ_GZXJB (KJYWRID, NSRID, SDYF, SDXM, QSRQ, ZZRQ, WYID) SELECT 99, NSRID, "
        "'202406', "
        "'0101', '2024-06-01', '2024-06-30', 'W99' FROM NSRJCXXZB WHERE XM = '李四'");  // another agent's row
    ASSERT_EQ(manager_->SetIncomeMonth("202406"), 0);
    struct Case {
        const char* what;
        std::function<void(kwo::INsrQueryCondition&)> set;
        std::string names;
    } cases[] = {
        {"no income this month", [](auto& c) { c.SetBYWSR(1); }, "Smith,李四"},
        {"no tax this month", [](auto& c) { c.SetBYWSK(1); }, "张三丰,Smith,李四"},
        {"no income last month", [](auto& c) { c.SetSYWSR(1); }, "张三,张三丰,李四"},
        {"no tax last month", [](auto& c) { c.SetSYWSK(1); }, "张三,张三丰,李四"},
        {"no tax in either month",
         [](auto& c) {
             c.SetBYWSK(1);
             c.SetSYWSK(1);
         },
         "张三丰,李四"},
        {"with a name",
         [](auto& c) {
             c.SetBYWSR(1);
             c.SetXM("李");
         },
         "李四"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Names(c.set), c.names) << c.what;
    ASSERT_EQ(manager_->SetIncomeMonth("202401"), 0);  // January: the month before is last December
    EXPECT_EQ(Names([](auto& c) { c.SetSYWSR(1); }), "张三,张三丰,Smith,李四");
}

TEST_F(PayeeQueryTest, CurrentResultPagesAndHidesAbnormal) {
    Ref<kwo::INsrItems> current = manager_->GetCurrentNsrItems();
    Ref<kwo::INsrPageInfo> page = manager_->GetPageInfo();
    page->SetPageSize(3);
    ASSERT_EQ(manager_->QueryNsrItems(current.get(), true, nullptr, nullptr), 0);
    EXPECT_EQ(page->GetRecordCount(), 4);
    EXPECT_EQ(page->GetPageCount(), 2);
    EXPECT_EQ(page->GetCurrentPage(), 1);
    EXPECT_EQ(manager_->GetPageNsrItems()->GetCount(), 3);
    page->NextPage();
    EXPECT_EQ(page->GetCurrentPage(), 2);
    ASSERT_EQ(manager_->GetPageNsrItems()->GetCount(), 1);
    EXPECT_EQ(manager_->GetPageNsrItems()->GetNsrItem(0)->GetXM(), "李四");
    page->SetCurrentPage(9);
    EXPECT_EQ(page->GetCurrentPage(), 2);
    EXPECT_TRUE(kwo::SameObject(page->GetAllItems().get(), current.get()));

    current->SortByProp("GH", 0, true, 1);
    std::string order;
    for (int i = 0; i < current->GetCount(); ++i)
        order += current->GetNsrItem(i)->GetGH() + " ";
    EXPECT_EQ(order, "A2 A9 A10 B1 ");
    current->SortByProp("CSNY", 0, false, 1);
    EXPECT_EQ(current->GetNsrItem(0)->GetXM(), "李四");

    manager_->SetHideAbnormal(true);
    EXPECT_EQ(manager_->RefreshHiddenNsr(0), 1);
    EXPECT_EQ(current->GetCount(), 3);
    manager_->SetHideAbnormal(false);
    EXPECT_EQ(manager_->RefreshHiddenNsr(0), 1);
    EXPECT_EQ(current->GetCount(), 4);
}

TEST_F(PayeeQueryTest, CountsAndDisplayTexts) {
    ASSERT_EQ(manager_->SetIncomeMonth("202403"), 0);
    EXPECT_EQ(manager_->GetMonthDecreaseCount(), 1);
    EXPECT_EQ(manager_->GetInServiceCountA(), 2);
    EXPECT_EQ(manager_->GetInServiceCountB(), 1);
    EXPECT_EQ(manager_->GetPersonCount(), 3);
    EXPECT_EQ(manager_->GetUnverifiedCount(), 1);
    EXPECT_EQ(manager_->GetUnreportedCount(), 3);
    EXPECT_EQ(manager_->SetIncomeMonth("2024-3"), -1);
    EXPECT_EQ(manager_->GetErrorInfo()->GetErrorMsg(), "更新纳税人所得月份失败！");

    auto all = manager_->GetAllNsrItems();
    Ref<kwo::INsrItem> smith = all->GetNsrItem(all->FindByDocument("208", "E7654321"));
    Ref<kwo::INsrItem> li = all->GetNsrItem(all->IndexOfGH("A2"));
    EXPECT_EQ(manager_->GetDisplayText(smith.get(), "ZZLX"), "外国护照");
    EXPECT_EQ(manager_->GetDisplayText(smith.get(), "GJ"), "美国");
    EXPECT_EQ(manager_->GetDisplayText(li.get(), "GJ"), "中国");
    EXPECT_EQ(manager_->GetDisplayText(li.get(), "XB"), "女");
    EXPECT_EQ(manager_->GetDisplayText(li.get(), "NSRZT"), "非正常");
    EXPECT_EQ(manager_->GetDisplayText(li.get(), "SFGY"), "保险营销员");
    EXPECT_EQ(manager_->GetDisplayText(li.get(), "LZRQ"), "2024-03-31");
    EXPECT_EQ(manager_->GetDisplayText(smith.get(), "LZRQ"), "");
    EXPECT_EQ(manager_->GetDisplayText(li.get(), "SFCJ"), "否");
    EXPECT_EQ(manager_->GetFieldText(smith.get(), "CSNY"), "1980-06-01");
    EXPECT_TRUE(manager_->SetFieldText(smith.get(), "LZRQ", ""));
    EXPECT_FALSE(manager_->SetFieldText(smith.get(), "CSNY", "not a date"));

    // The state captions round-trip with their codes.
    for (int code = 0; code < 4; ++code) {
        const std::string rzzt = manager_->GetRZZTNames();
        const std::string sbzt = manager_->GetSBZTNames();
        auto line = [](const std::string& lines, int n) {
            size_t at = 0;
            for (int i = 0; i < n; ++i)
                at = lines.find('\n', at) + 1;
            return lines.substr(at, lines.find('\n', at) - at);
        };
        EXPECT_EQ(manager_->GetRZZTCode(line(rzzt, code)), code);
        EXPECT_EQ(manager_->GetSBZTCode(line(sbzt, code)), code);
    }
    EXPECT_EQ(manager_->GetRZZTCode("无此状态"), -1);
}

TEST_F(PayeeQueryTest, ListLookupsFollowChangesOfTheirPayees) {
    Ref<kwo::INsrItems> list = manager_->NewNsrItems();
    auto all = manager_->GetAllNsrItems();
    for (int i = 0; i < all->GetCount(); ++i)
        list->AddNsrItem(all->GetNsrItem(i).get());
    Ref<kwo::INsrItem> smith = list->GetNsrItem(list->IndexOfNsrID(all->GetNsrItem(2)->GetNSRID()));
    EXPECT_EQ(smith->GetXM(), "Smith");
    smith->SetZZHM("E0000001");
    EXPECT_EQ(list->IndexOfZZHM("208", "E7654321"), -1);
    EXPECT_EQ(list->IndexOfZZLXZZHM("208", "e0000001"), 2);
    smith->SetGH("Z1");
    EXPECT_EQ(list->IndexOfGH("Z1"), 2);
    list->Delete(0);
    EXPECT_EQ(list->IndexOfZZ("208", "E0000001"), 1);
    EXPECT_TRUE(list->RemoveNsrItem(smith.get()));
    EXPECT_EQ(list->IndexOfNsrItem("208", "E0000001"), -1);
    EXPECT_EQ(list->GetNsrItem(-1), nullptr);
    smith->SetZZRDZDAH("DA123");
    EXPECT_EQ(all->FindByZRRDAH("DA123")->GetXM(), "Smith");

    // Held by more lists than a payee is as a rule: each of them follows, also once one lets it go.
    std::vector<Ref<kwo::INsrItems>> more;
    for (int n = 0; n < 3; ++n) {
        more.push_back(manager_->NewNsrItems());
        more.back()->AddNsrItem(smith.get());
        EXPECT_EQ(more.back()->FindByDocument("208", "E0000001"), 0);
    }
    smith->SetZZHM("E0000002");
    for (const Ref<kwo::INsrItems>& m : more)
        EXPECT_EQ(m->FindByDocument("208", "E0000002"), 0);
    EXPECT_TRUE(more[0]->RemoveNsrItem(smith.get()));
    smith->SetZZHM("E0000003");
    EXPECT_EQ(more[0]->FindByDocument("208", "E0000003"), -1);
    for (size_t n = 1; n < more.size(); ++n)
        EXPECT_EQ(more[n]->FindByDocument("208", "E0000003"), 0);
    EXPECT_EQ(all->FindByDocument("208", "E0000003"), 2);
}

TEST_F(PayeeQueryTest, TheFirstPayeeOfAKeyIsTheOneFoundBeforeAndAfterMoreAreAppended) {
    Ref<kwo::INsrItems> list = manager_->NewNsrItems();
    auto payee = [&](const std::string& id, const std::string& gh) {
        Ref<kwo::INsrItem> p = manager_->NewNsrItem();
        p->SetNSRID(id);
        p->SetGH(gh);
        p->SetZZLX("201");
        p->SetZZHM("11010519800101" + gh);
        list->AddNsrItem(p.get());
        return p;
    };
    payee("N0", "0001");
    payee("N1", "0002");
    payee("N2", "0001");  // a second payee of the same job number and document
    EXPECT_EQ(list->IndexOfGH("0001"), 0);
    EXPECT_EQ(list->FindByDocument("201", "110105198001010001"), 0);
    payee("N3", "0002");  // appended after the lookups built the indexes
    payee("N4", "0003");
    EXPECT_EQ(list->IndexOfGH("0002"), 1);
    EXPECT_EQ(list->IndexOfGH("0003"), 4);
    EXPECT_EQ(list->IndexOfNSRID("N3"), 3);
    EXPECT_EQ(list->IndexOfNSRID("n3"), -1) << "ids are compared as they are";
    EXPECT_EQ(list->IndexOfGH("0004"), -1);
    list->Delete(0);
    EXPECT_EQ(list->IndexOfGH("0001"), 1) << "the next payee of the key once the first is gone";

    // Appended well past what the built indexes had room for, each job number twice.
    for (int i = 0; i < 200; ++i)
        payee("M" + std::to_string(i), std::to_string(5000 + i % 100));
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(list->IndexOfGH(std::to_string(5000 + i)), 4 + i) << i;
        EXPECT_EQ(list->FindByDocument("201", "11010519800101" + std::to_string(5000 + i)), 4 + i) << i;
        EXPECT_EQ(list->IndexOfNSRID("M" + std::to_string(100 + i)), 104 + i) << i;
    }
}

// The home page counts a large agent's payees before any is loaded: the counts from the stored rows are
// the ones the loaded payees give, over payees in every state and another agent's beside them.
TEST_F(PayeeQueryTest, StateCountsFromTheStoredRowsAreTheLoadedOnes) {
    struct State {
        const char* name;
        const char* rzzt;  // identity check: 3 failed
        const char* sbzt;  // submission: 0 never, 1 being, 2 done, 3 failed; NULL as an old file may hold
        bool hiredInMonth, leftInMonth;
    };
    const State states[] = {
        {"入职未报送", "0", "0", true, false},      {"报送中", "1", "1", false, false},
        {"已报送认证失败", "3", "2", false, false}, {"报送失败", "0", "3", false, true},
        {"认证失败未报送", "3", "0", true, false},  {"状态缺失", "2", "NULL", false, false},
        {"离职已报送", "0", "2", false, true},
    };
    std::vector<Ref<kwo::INsrItem>> added;
    int seq = 10;
    for (const State& s : states) {
        ++seq;
        auto p = Payee(s.name, IdNumber("19850101", seq), "S" + std::to_string(seq));
        if (s.hiredInMonth)
            p->SetRZSGRQ(*DateTime::FromParts(2024, 3, 5));
        if (s.leftInMonth)
            p->SetLZRQ(*DateTime::FromParts(2024, 3, 20));
        added.push_back(p);
    }
    Save(added);
    for (const State& s : states)
        Exec(std::string("UPDATE NSRJCXXZB SET RZZT = ") + s.rzzt + ", SBZT = " + s.sbzt + " WHERE XM = '" +
             s.name + "'");
    // Another agent's payee in both states counts for its own agent only.
    Exec("UPDATE NSRJCXXZB SET KJYWRID = 2, RZZT = 3, SBZT = 0 WHERE XM = 'Smith'");

    // The fixture's payees left: 张三 and 李四 never submitted; 张三丰 failed its check and is submitted.
    int unverified = 1, unreported = 2;
    for (const State& s : states) {
        unverified += std::string(s.rzzt) == "3";
        unreported +=
            std::string(s.sbzt) == "0" || std::string(s.sbzt) == "3" || std::string(s.sbzt) == "NULL";
    }
    ASSERT_EQ(unverified, 3);
    ASSERT_EQ(unreported, 6);

    Ref<kwo::TTaxNsrManager> fresh(new kwo::TTaxNsrManager);
    fresh->SetResourceFolder(std::string(KWO_STAGE_DIR) + "/resources");
    fresh->SetContext(db_.get(), kAgent);
    EXPECT_EQ(fresh->GetUnverifiedCount(), unverified);
    EXPECT_EQ(fresh->GetUnreportedCount(), unreported);
    ASSERT_EQ(fresh->GetAllNsrItems()->GetCount(), 10);
    EXPECT_EQ(fresh->GetUnverifiedCount(), unverified);
    EXPECT_EQ(fresh->GetUnreportedCount(), unreported);

    Ref<kwo::TTaxNsrManager> other(new kwo::TTaxNsrManager);
    other->SetResourceFolder(std::string(KWO_STAGE_DIR) + "/resources");
    other->SetContext(db_.get(), 2);
    EXPECT_EQ(other->GetUnverifiedCount(), 1);
    EXPECT_EQ(other->GetUnreportedCount(), 1);
}

// The special deductions' hint asks at every login how many normal payees have a natural-person file
// number: before any payee is loaded the count from the stored rows is the one the loaded payees give,
// over every state and number an old or new file may hold, and another agent's payee counts for its own.
TEST_F(PayeeQueryTest, FiledPersonsCountedFromTheStoredRowsAreTheLoadedOnes) {
    struct Filed {
        const char* name;
        const char* nsrzt;     // 0 normal, 1 abnormal
        const char* zzrdzdah;  // the file number as stored
        bool counted;
    };
    const Filed filed[] = {
        {"正常有档案", "0", "'10012345678901234567'", true},
        {"非正常有档案", "1", "'10012345678901234568'", false},
        {"正常无档案", "0", "''", false},
        {"档案缺失", "0", "NULL", false},
        {"状态缺失有档案", "NULL", "'10012345678901234569'", true},
        {"数字存入的档案", "0", "10012345", true},
        {"空格档案", "0", "' '", true},
    };
    std::vector<Ref<kwo::INsrItem>> added;
    int seq = 30;
    for (const Filed& f : filed) {
        ++seq;
        added.push_back(Payee(f.name, IdNumber("19850101", seq), "F" + std::to_string(seq)));
    }
    Save(added);
    for (const Filed& f : filed)
        Exec(std::string("UPDATE NSRJCXXZB SET NSRZT = ") + f.nsrzt + ", ZZRDZDAH = " + f.zzrdzdah +
             " WHERE XM = '" + f.name + "'");
    // Another agent's normal payee with a number.
    Exec("UPDATE NSRJCXXZB SET KJYWRID = 2, ZZRDZDAH = '10099999999999999999' WHERE XM = 'Smith'");

    // The fixture's other payees have no number.
    int expected = 0;
    for (const Filed& f : filed)
        expected += f.counted;
    ASSERT_EQ(expected, 4);

    Ref<kwo::TTaxNsrManager> fresh(new kwo::TTaxNsrManager);
    fresh->SetResourceFolder(std::string(KWO_STAGE_DIR) + "/resources");
    fresh->SetContext(db_.get(), kAgent);
    EXPECT_EQ(fresh->GetFiledPersonCount(), expected);
    ASSERT_EQ(fresh->GetAllNsrItems()->GetCount(), 3 + static_cast<int>(std::size(filed)));
    EXPECT_EQ(fresh->GetFiledPersonCount(), expected);

    Ref<kwo::TTaxNsrManager> other(new kwo::TTaxNsrManager);
    other->SetResourceFolder(std::string(KWO_STAGE_DIR) + "/resources");
    other->SetContext(db_.get(), 2);
    EXPECT_EQ(other->GetFiledPersonCount(), 1);
}

}  // namespace
}  // namespace payee_test
