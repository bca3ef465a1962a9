// A month of every kind saved, reloaded with every column intact, changed and saved again; refused
// rows, nested transactions and the whole-month deletion in blocks.

#include <functional>
#include <map>
#include <tuple>

#include "declaring/rows/RowColumns.h"
#include "declaring/testing/PayeeBindingCases.h"
#include "withholding/managers/tests/ManagersFixture.h"

namespace ykyj_mgr_test {
namespace {

using kwo::IKWO_YKYJ_TaxItemManagerEx;
using kwo::PropValue;

std::string Text(const PropValue& v) {
    struct {
        std::string operator()(std::monostate) const { return "<none>"; }
        std::string operator()(int64_t i) const { return std::to_string(i); }
        std::string operator()(bool b) const { return b ? "1" : "0"; }
        std::string operator()(double d) const { return std::to_string(d); }
        std::string operator()(Amount a) const { return a.Format(4); }
        std::string operator()(kwo::DateTime d) const { return d.DateText(); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const Ref<kwo::IInterface>&) const { return "<object>"; }
    } visit;
    return std::visit(visit, v);
}

bool IsKeyColumn(const std::string& name) {
    for (const char* k : {"KJYWRID", "NSRID", "WYID", "QSRQ", "ZZRQ", "SDYF", "SDXM", "KJYF"})
        if (name == k)
            return true;
    return false;
}

// Every column the kind writes, as the row holds it.
std::map<std::string, std::string> Columns(const kwo::KindTable& table, kwo::IKWO_YKYJ_TaxItem* row) {
    kwo::RowColumns columns(table);
    kwo::RowColumns::Row values = columns.Bind(row);
    std::map<std::string, std::string> out;
    for (size_t c = 0; c < table.columns.size(); ++c)
        out[table.columns[c].name] = Text(values.Get(static_cast<int>(c)));
    return out;
}

// Gives every writable non-key column of the row its own value.
void FillColumns(const kwo::KindTable& table, kwo::IKWO_YKYJ_TaxItem* row, int seed) {
    kwo::RowColumns columns(table);
    kwo::RowColumns::Row values = columns.Bind(row);
    const auto& cols = table.columns;
    for (size_t c = 0; c < cols.size(); ++c) {
        if (IsKeyColumn(cols[c].name))
            continue;
        switch (cols[c].format) {
            case kwo::ColumnFormat::Decimal:
            case kwo::ColumnFormat::Amount:
                values.Set(static_cast<int>(c),
                           Amount::FromUnits((seed * 100 + static_cast<int64_t>(c)) * 1300));
                break;
            case kwo::ColumnFormat::Integer:
                values.Set(static_cast<int>(c), int64_t{cols[c].name == "SFYCXLQ" ? 1 : seed % 5 + 1});
                break;
            case kwo::ColumnFormat::Text:
                values.Set(static_cast<int>(c), "备注" + std::to_string(seed));
                break;
            case kwo::ColumnFormat::Date:
                break;
        }
    }
}

struct Kind {
    const char* name;
    std::function<Ref<IKWO_YKYJ_TaxItemManagerEx>(ManagersTest*)> make;
    const kwo::KindTable& (*table)();
    int employment;
    const char* sdxm;  // empty: the manager's own
};

class SaveLoadTest : public ManagersTest {
  public:
    template <class T>
    static Ref<IKWO_YKYJ_TaxItemManagerEx> Make(ManagersTest* t) {
        return Ref<IKWO_YKYJ_TaxItemManagerEx>(static_cast<SaveLoadTest*>(t)->NewManager<T>().get());
    }
};

TEST_F(SaveLoadTest, EveryKindKeepsEveryColumnThroughSaveReloadAndResave) {
    const Kind kinds[] = {
        {"wage", Make<kwo::TWageItemManager>, kwo::WageTable, 10, ""},
        {"labour", Make<kwo::TLabourItemManager>,
         []() -> const kwo::KindTable& { return kwo::LabourTable(false); }, 29, "0499"},
        {"accumulated labour", Make<kwo::TAccumulatedLabourItemManager>,
         []() -> const kwo::KindTable& { return kwo::LabourTable(true); }, 21, "0402"},
        {"author", Make<kwo::TAuthorItemManager>, kwo::AuthorTable, 10, ""},
        {"royalty", Make<kwo::TRoyaltyItemManager>, kwo::RoyaltyTable, 10, ""},
        {"bonus", Make<kwo::TBonusItemManager>, kwo::BonusTable, 10, ""},
        {"annuity", Make<kwo::TAnnuityItemManager>, kwo::AnnuityTable, 10, ""},
        {"equity", Make<kwo::TEquityItemManager>, kwo::EquityTable, 10, ""},
        {"severance", Make<kwo::TSeveranceItemManager>, kwo::SeveranceTable, 10, ""},
        {"early retirement", Make<kwo::TEarlyRetirementItemManager>, kwo::EarlyRetirementTable, 10, ""},
    };
    int payeeNo = 0;
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        Ref<IKWO_YKYJ_TaxItemManagerEx> m = kind.make(this);
        Ref<kwo::IKWO_YKYJ_TaxItems> rows = m->NewTaxItems();
        std::map<std::string, std::map<std::string, std::string>> expected;  // NSRID -> columns
        for (int i = 0; i < 3; ++i) {
            Ref<kwo::INsrItem> payee = AddPayee("K" + std::to_string(++payeeNo), kind.employment);
            Ref<kwo::IKWO_YKYJ_TaxItem> row = NewRow(m.get(), payee.get(), kind.sdxm);
            ASSERT_TRUE(row);
            FillColumns(kind.table(), row.get(), payeeNo);
            rows->AddTaxItem(row.get());
        }
        ASSERT_EQ(m->SaveObjects(rows.get(), "SAVETYPE=INSERT;", nullptr), 0)
            << m->GetErrorInfo()->GetErrorMsg();
        for (int i = 0; i < rows->GetCount(); ++i) {
            EXPECT_EQ(rows->GetTaxItem(i)->GetTagValue("SAVERESULT"), "1");
            expected[rows->GetTaxItem(i)->GetNSRID()] = Columns(kind.table(), rows->GetTaxItem(i).get());
        }

        Ref<kwo::IKWO_YKYJ_TaxItems> loaded = m->NewTaxItems();
        ASSERT_EQ(m->LoadObjects(loaded.get(), true, nullptr, nullptr, nullptr, true), 0)
            << m->GetErrorInfo()->GetErrorMsg();
        ASSERT_EQ(loaded->GetCount(), 3);
        for (int i = 0; i < loaded->GetCount(); ++i) {
            Ref<kwo::IKWO_YKYJ_TaxItem> row = loaded->GetTaxItem(i);
            EXPECT_TRUE(row->GetNsrItem()) << "the payee is bound";
            EXPECT_EQ(Columns(kind.table(), row.get()), expected[row->GetNSRID()]);
            row->SetSRE(row->GetSRE() + A("1000"));
        }

        // Saved again as an insert: the stored keys turn the rows into updates.
        ASSERT_EQ(m->SaveObjects(loaded.get(), "SAVETYPE=INSERT;", nullptr), 0)
            << m->GetErrorInfo()->GetErrorMsg();
        EXPECT_NE(Report(m->GetErrorInfo()->GetErrorMsg()).find("其中新增[0]条，修改[3]条"),
                  std::string::npos)
            << Report(m->GetErrorInfo()->GetErrorMsg());
        Ref<kwo::IKWO_YKYJ_TaxItems> again = m->NewTaxItems();
        ASSERT_EQ(m->LoadObjects(again.get(), true, nullptr, nullptr, nullptr, false), 0);
        ASSERT_EQ(again->GetCount(), 3);
        for (int i = 0; i < again->GetCount(); ++i) {
            Ref<kwo::IKWO_YKYJ_TaxItem> row = again->GetTaxItem(i);
            std::map<std::string, std::string> want = expected[row->GetNSRID()];
            want["SRE"] = (*Amount::Parse(want["SRE"]) + A("1000")).Format(4);
            std::map<std::string, std::string> got = Columns(kind.table(), row.get());
            for (const auto& [column, value] : want) {
                if (column != "KCJJCHJ") {  // some kinds count the income into their deduction total
                    EXPECT_EQ(got[column], value) << column;
                }
            }
        }
        EXPECT_EQ(m->GetSBRC(), 3);
        EXPECT_EQ(m->GetSBRS(), 3);
    }
}

TEST_F(SaveLoadTest, ListWithARefusedRowStoresNothingAndItsReportNamesTheRow) {
    Ref<kwo::TWageItemManager> m = NewManager<kwo::TWageItemManager>();
    Ref<kwo::INsrItem> a = AddPayee("A1"), b = AddPayee("B1");
    Ref<kwo::IKWO_YKYJ_TaxItems> rows = m->NewTaxItems();
    rows->AddTaxItem(NewRow(m.get(), a.get()).get());
    rows->AddTaxItem(NewRow(m.get(), b.get()).get());
    Exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON KWO_YKYJ_GZXJB WHEN NEW.NSRID='B1' BEGIN SELECT "
        "RAISE(ABORT,'refused'); END");
    EXPECT_EQ(m->SaveObjects(rows.get(), "SAVETYPE=INSERT;", nullptr), kwo::kSaveRowsRefused);
    ASSERT_EQ(m->GetErrorInfo()->GetErrorCode(), 2);
    const std::string report = Report(m->GetErrorInfo()->GetErrorMsg());
    EXPECT_NE(report.find("纳税人[张B1]证照号码[1101051980010B1]：新增出错:"), std::string::npos) << report;
    EXPECT_NE(report.find("其中[1]条信息保存失败"), std::string::npos) << report;
    EXPECT_EQ(Count("KWO_YKYJ_GZXJB"), 0);
    for (int i = 0; i < rows->GetCount(); ++i)
        EXPECT_EQ(rows->GetTaxItem(i)->GetTagValue("SAVERESULT"), "");
}

// A payee's second wage row of a month: a row of another part of the month is a row of its own,
// whether saved with the first or after it; a row of the same period saved later is the stored row
// changed; the same period twice in one save is refused before anything is written, naming both.
TEST_F(SaveLoadTest, ASecondWageRowOfAPayeeInAMonthIsStoredOrRefusedNeverLost) {
    struct Period {
        int from, to;  // days of June 2024
    };
    struct Case {
        const char* name;
        Period first, second;
        bool oneSave;
        int result;
        const char* stored;  // the payee's stored incomes, by period
        const char* message;
    };
    const Period whole{1, 30}, firstHalf{1, 15}, secondHalf{16, 30};
    const Case cases[] = {
        {"same period, one after the other", whole, whole, false, -1, "10000",
         "纳税人[张A1]证照号码[1101051980010A1]在[202406]月份所得期间[2024-06-01至2024-06-30]已保存有一行"
         "[正常工资薪金所得]数据（收入额[10000.00]"
         "元），新增的数据不会覆盖已保存的数据，本次未保存。如需修改，"
         "请在列表中选中该纳税人的这一行，点击【修改】后保存。"},
        {"other period, one after the other", firstHalf, secondHalf, false, 0, "10000,8000", ""},
        {"other period, in one save", firstHalf, secondHalf, true, 0, "10000,8000", ""},
        {"same period, in one save", firstHalf, firstHalf, true, -1, "",
         "纳税人[张A1]证照号码[1101051980010A1]在[202406]月份所得期间[2024-06-01至2024-06-15]的数据有两行"
         "（第1行与第2行），同一纳税人同一所得期间只能保存一行，请合并后再保存。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM KWO_YKYJ_GZXJB");
        Ref<kwo::TWageItemManager> m = NewManager<kwo::TWageItemManager>();
        Ref<kwo::INsrItem> a = AddPayee("A1");
        auto row = [&](Period p, const char* income) {
            Ref<kwo::IKWO_YKYJ_TaxItem> r = NewRow(m.get(), a.get());
            r->SetQSRQ(*kwo::DateTime::FromParts(2024, 6, p.from));
            r->SetZZRQ(*kwo::DateTime::FromParts(2024, 6, p.to));
            r->SetSRE(A(income));
            return r;
        };
        Ref<kwo::IKWO_YKYJ_TaxItems> rows = m->NewTaxItems();
        rows->AddTaxItem(row(c.first, "10000").get());
        if (!c.oneSave) {
            ASSERT_EQ(m->SaveObjects(rows.get(), "SAVETYPE=INSERT;", nullptr), 0)
                << m->GetErrorInfo()->GetErrorMsg();
            rows = m->NewTaxItems();
        }
        rows->AddTaxItem(row(c.second, "8000").get());
        EXPECT_EQ(m->SaveObjects(rows.get(), "SAVETYPE=INSERT;", nullptr), c.result);
        if (*c.message) {
            EXPECT_EQ(m->GetErrorInfo()->GetErrorMsg(), c.message);
        }
        EXPECT_EQ(Scalar("SELECT group_concat(SRE) FROM (SELECT SRE FROM KWO_YKYJ_GZXJB WHERE NSRID='A1' "
                         "ORDER BY QSRQ, SRE DESC)"),
                  c.stored);
        if (c.result == 0) {
            EXPECT_EQ(m->GetSBRC(), Count("KWO_YKYJ_GZXJB"));
            EXPECT_EQ(m->GetSBRS(), 1);
        }
        nsr_->GetAllNsrItems()->Clear();
    }
}

// The commercial health policy's monthly cap holds for the payee's month, not for each row of it: a
// row checked alone meets the payee's stored row of the other half of the month.
TEST_F(SaveLoadTest, TheHealthPolicyCapCountsEveryWageRowOfThePayeesMonth) {
    struct Case {
        const char* first;   // the stored row of the 1st to the 15th
        const char* second;  // the row of the 16th to the 30th
        bool refused;
    };
    const Case cases[] = {{"0", "200", false},
                          {"200", "0", false},
                          {"150", "50", false},
                          {"150", "50.01", true},
                          {"200", "200", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " + " + c.second);
        Exec("DELETE FROM KWO_YKYJ_GZXJB");
        Ref<kwo::TWageItemManager> m = NewManager<kwo::TWageItemManager>();
        Ref<kwo::INsrItem> a = AddPayee("A1");
        auto row = [&](int from, int to, const char* policy) {
            Ref<kwo::IKWO_YKYJ_TaxItem> r = NewRow(m.get(), a.get());
            r->SetQSRQ(*kwo::DateTime::FromParts(2024, 6, from));
            r->SetZZRQ(*kwo::DateTime::FromParts(2024, 6, to));
            r->SetSRE(A("10000"));
            EXPECT_TRUE(r->SetPropTextByName("BQQTKC.SYJKBX", policy));
            return r;
        };
        ASSERT_EQ(m->SaveObject(row(1, 15, c.first).get(), "SAVETYPE=INSERT;"), 0)
            << m->GetErrorInfo()->GetErrorMsg();
        Ref<kwo::IKWO_YKYJ_TaxItem> second = row(16, 30, c.second);
        EXPECT_EQ(m->VerifyObject(second.get(), "1"), c.refused ? -1 : 0) << second->GetErrorMsg();
        // Refused as an error, which stops the save, not as a hint the clerk may pass.
        EXPECT_EQ(second->GetErrorMsg().find("不能超过最大扣除额度【200】元") != std::string::npos, c.refused)
            << second->GetErrorMsg();
        EXPECT_EQ(second->GetErrorMsg().find("\"Type\":\"Error\"") != std::string::npos, c.refused)
            << second->GetErrorMsg();
        nsr_->GetAllNsrItems()->Clear();
    }
}

// The policy's monthly cap holds over the rows that arrive in one save and the stored rows they leave
// standing: a stored row written over again (as a confirmed import does) counts once, with its new value. A
// row over the cap by itself keeps the row check's hint and is saved.
TEST_F(SaveLoadTest, TheHealthPolicyCapHoldsOverTheRowsOfASaveAndTheStoredRows) {
    struct Row {
        int from, to;  // days of June 2024
        const char* policy;
    };
    struct Case {
        const char* name;
        std::vector<Row> stored;  // saved first, together
        std::vector<Row> saved;   // then saved together
        const char* type;
        const char* total;     // the month's total a refusal names; empty: accepted
        const char* policies;  // the stored policies afterwards, by period
    };
    const Case cases[] = {
        {"two rows in one save, under the cap",
         {},
         {{1, 15, "150"}, {16, 30, "49.99"}},
         "INSERT",
         "",
         "150,49.99"},
        {"two rows in one save, at the cap", {}, {{1, 15, "150"}, {16, 30, "50"}}, "INSERT", "", "150,50"},
        {"two rows in one save, one cent over",
         {},
         {{1, 15, "150"}, {16, 30, "50.01"}},
         "INSERT",
         "200.01",
         ""},
        {"two rows in one save, 150 and 100", {}, {{1, 15, "150"}, {16, 30, "100"}}, "INSERT", "250.00", ""},
        {"one stored, one new at the cap", {{1, 15, "150"}}, {{16, 30, "50"}}, "INSERT", "", "150,50"},
        {"one stored, one new one cent over",
         {{1, 15, "150"}},
         {{16, 30, "50.01"}},
         "INSERT",
         "200.01",
         "150"},
        {"both stored rows saved again with new values",
         {{1, 15, "150"}, {16, 30, "50"}},
         {{1, 15, "100"}, {16, 30, "100"}},
         "INSERT;OVERWRITE=1",
         "",
         "100,100"},
        {"a stored row saved again, its old value replaced",
         {{1, 15, "150"}, {16, 30, "50"}},
         {{16, 30, "20"}},
         "INSERT;OVERWRITE=1",
         "",
         "150,20"},
        {"a stored row saved again one cent over",
         {{1, 15, "150"}, {16, 30, "50"}},
         {{1, 15, "150.01"}},
         "INSERT;OVERWRITE=1",
         "200.01",
         "150,50"},
        {"an update at the cap", {{1, 15, "150"}, {16, 30, "20"}}, {{16, 30, "50"}}, "UPDATE", "", "150,50"},
        {"an update one cent over",
         {{1, 15, "150"}, {16, 30, "20"}},
         {{16, 30, "50.01"}},
         "UPDATE",
         "200.01",
         "150,20"},
        {"one row over the cap by itself", {}, {{1, 30, "250"}}, "INSERT", "", "250"},
        {"no policy beside a stored row over the cap",
         {{1, 15, "250"}},
         {{16, 30, "0"}},
         "INSERT",
         "",
         "250,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM KWO_YKYJ_GZXJB");
        Ref<kwo::TWageItemManager> m = NewManager<kwo::TWageItemManager>();
        Ref<kwo::INsrItem> a = AddPayee("A1");
        auto rows = [&](const std::vector<Row>& list) {
            Ref<kwo::IKWO_YKYJ_TaxItems> out = m->NewTaxItems();
            for (const Row& r : list) {
                Ref<kwo::IKWO_YKYJ_TaxItem> row = NewRow(m.get(), a.get());
                row->SetQSRQ(*kwo::DateTime::FromParts(2024, 6, r.from));
                row->SetZZRQ(*kwo::DateTime::FromParts(2024, 6, r.to));
                row->SetSRE(A("10000"));
                EXPECT_TRUE(row->SetPropTextByName("BQQTKC.SYJKBX", r.policy));
                out->AddTaxItem(row.get());
            }
            return out;
        };
        if (!c.stored.empty()) {
            ASSERT_EQ(m->SaveObjects(rows(c.stored).get(), "SAVETYPE=INSERT;", nullptr), 0)
                << m->GetErrorInfo()->GetErrorMsg();
        }
        const int result =
            m->SaveObjects(rows(c.saved).get(), std::string("SAVETYPE=") + c.type + ";", nullptr);
        if (*c.total) {
            EXPECT_EQ(result, -1);
            EXPECT_EQ(
                m->GetErrorInfo()->GetErrorMsg(),
                std::string(
                    "纳税人[张A1]证照号码[1101051980010A1]在[202406]月份各行填写的【商业健康保险费】合计[") +
                    c.total + "]元，不能超过最大扣除额度【200】元，请修改后再保存。");
        } else {
            EXPECT_EQ(result, 0) << m->GetErrorInfo()->GetErrorMsg();
        }
        EXPECT_EQ(
            Scalar("SELECT group_concat(SYJKBX) FROM (SELECT SYJKBX FROM KWO_YKYJ_GZXJB WHERE NSRID='A1' "
                   "ORDER BY QSRQ, ZZRQ)"),
            c.policies);
        nsr_->GetAllNsrItems()->Clear();
    }
}

// Every special additional deduction of a wage row is held to the standards of the row's year and to
// what the payee's deduction records say (children, the supported person's 60th year, the lease's
// working city); one cent over is refused with the cap.
TEST_F(SaveLoadTest, TheSpecialDeductionsOfAWageRowAreHeldToTheYearsStandardsAndThePayeesRecords) {
    SetLawStandards();
    struct Case {
        const char* name;
        const char* month;
        const char* records;  // statements that store the payee's deduction records, ";" between them
        const char* path;
        const char* amount;
        const char* refusal;  // empty: accepted
    };
    const char* twoChildren =
        "INSERT INTO KWO_ZXFJKC_ZNJYMXB (KJYWRID, NSRID, WYID, BSND, CZZT, ZNXM, ZNZZLX, ZNZZHM) VALUES "
        "(7, 'A1', 'c1', '2023', 0, '长子', '201', 'C1');"
        "INSERT INTO KWO_ZXFJKC_ZNJYMXB (KJYWRID, NSRID, WYID, BSND, CZZT, ZNXM, ZNZZLX, ZNZZHM) VALUES "
        "(7, 'A1', 'c2', '2023', 0, '长子', '201', 'C1');"  // the same child at another stage
        "INSERT INTO KWO_ZXFJKC_ZNJYMXB (KJYWRID, NSRID, WYID, BSND, CZZT, ZNXM, ZNZZLX, ZNZZHM) VALUES "
        "(7, 'A1', 'c3', '2023', 0, '次女', '201', 'C2');"
        "INSERT INTO KWO_ZXFJKC_ZNJYMXB (KJYWRID, NSRID, WYID, BSND, CZZT, ZNXM, ZNZZLX, ZNZZHM) VALUES "
        "(7, 'A1', 'c4', '2023', 2, '已删', '201', 'C3')";  // deleted: not counted
    auto lease = [](const char* city) {
        return std::string(
                   "INSERT INTO KWO_ZXFJKC_ZFZJZCMXB (KJYWRID, NSRID, WYID, BSND, CZZT, GZCS) VALUES "
                   "(7, 'A1', 'z1', '2024', 0, '") +
               city + "')";
    };
    auto parent = [](const char* born) {
        return std::string(
                   "INSERT INTO KWO_ZXFJKC_SYLRMXB (KJYWRID, NSRID, WYID, BSND, CZZT, XM, CSRQ) VALUES "
                   "(7, 'A1', 's1', '2024', 0, '父亲', '") +
               born + "')";
    };
    const std::string first = lease("331100"), second = lease("320500"), turning = parent("1964-09-15"),
                      old = parent("1960-03-01");
    const Case cases[] = {
        {"children, January 2023, no record: one child", "202301", "", "LJZXFJKC.ZNJYZC", "2000", ""},
        {"children, January 2023, a cent over", "202301", "", "LJZXFJKC.ZNJYZC", "2000.01", "【2000】元"},
        {"children, January 2023, far over", "202301", "", "LJZXFJKC.ZNJYZC", "100000", "【2000】元"},
        {"children, December 2022, the old standard", "202212", "", "LJZXFJKC.ZNJYZC", "12000", ""},
        {"children, December 2022, a cent over", "202212", "", "LJZXFJKC.ZNJYZC", "12000.01", "【12000】元"},
        {"children, two recorded", "202303", twoChildren, "LJZXFJKC.ZNJYZC", "12000", ""},
        {"children, two recorded, a cent over", "202303", twoChildren, "LJZXFJKC.ZNJYZC", "12000.01",
         "【12000】元（已采集子女2名）"},
        {"children, the period, two recorded", "202303", twoChildren, "BQZXFJKC.ZNJYZC", "4000", ""},
        {"children, the period, a cent over", "202303", twoChildren, "BQZXFJKC.ZNJYZC", "4000.01",
         "本期【子女教育支出】不能超过最大扣除额度【4000】元"},
        {"rent, third-class city", "202406", first.c_str(), "LJZXFJKC.ZFZJZC", "4800", ""},
        {"rent, third-class city, a cent over", "202406", first.c_str(), "LJZXFJKC.ZFZJZC", "4800.01",
         "【住房租金支出】不能超过最大扣除额度【4800】元"},
        {"rent, second-class city, a cent over", "202406", second.c_str(), "LJZXFJKC.ZFZJZC", "6600.01",
         "【6600】元"},
        {"rent, second-class city", "202406", second.c_str(), "LJZXFJKC.ZFZJZC", "6600", ""},
        {"rent, no lease: the largest class", "202406", "", "LJZXFJKC.ZFZJZC", "9000", ""},
        {"rent, the period, third-class city", "202406", first.c_str(), "BQZXFJKC.ZFZJZC", "800.01",
         "【800】元"},
        {"elderly, 60 in September, June", "202406", turning.c_str(), "LJZXFJKC.SYLRZC", "100",
         "【0】元（已采集的被赡养人本月未满60周岁）"},
        {"elderly, 60 in September, October", "202410", turning.c_str(), "LJZXFJKC.SYLRZC", "6000", ""},
        {"elderly, 60 in September, October, a cent over", "202410", turning.c_str(), "LJZXFJKC.SYLRZC",
         "6000.01", "【6000】元"},
        {"elderly, 60 before the year", "202406", old.c_str(), "LJZXFJKC.SYLRZC", "18000", ""},
        {"continuing education, a degree and a certificate", "202406", "", "LJZXFJKC.JXJYZC", "6000", ""},
        {"continuing education, a cent over", "202406", "", "LJZXFJKC.JXJYZC", "6000.01", "【6000】元"},
        {"housing loan, the period, a cent over", "202406", "", "BQZXFJKC.ZFDKLXZC", "1000.01", "【1000】元"},
    };
    Ref<kwo::TWageItemManager> m = NewManager<kwo::TWageItemManager>();
    Ref<kwo::INsrItem> a = AddPayee("A1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"KWO_ZXFJKC_ZNJYMXB", "KWO_ZXFJKC_ZFZJZCMXB", "KWO_ZXFJKC_SYLRMXB"})
            Exec(std::string("DELETE FROM ") + table);
        std::string statements = c.records;
        for (size_t from = 0; !statements.empty();) {
            const size_t end = statements.find(';', from);
            Exec(statements.substr(from, end == std::string::npos ? std::string::npos : end - from));
            if (end == std::string::npos)
                break;
            from = end + 1;
        }
        Ref<kwo::IKWO_YKYJ_TaxItem> row = NewRow(m.get(), a.get());
        row->SetSDYF(c.month);
        row->SetSRE(A("10000"));
        ASSERT_TRUE(row->SetPropTextByName(c.path, c.amount));
        const int result = m->VerifyObject(row.get(), "1");
        ExpectCapVerdict(row.get(), result, c.path, c.refusal);
        if (!*c.refusal) {
            EXPECT_EQ(result, 0) << row->GetErrorMsg();
        }
    }
}

TEST_F(SaveLoadTest, AnUpdateThatReachesNoStoredRowIsRefusedWithItsPayee) {
    Ref<kwo::TWageItemManager> m = NewManager<kwo::TWageItemManager>();
    Ref<kwo::INsrItem> a = AddPayee("A1");
    Ref<kwo::IKWO_YKYJ_TaxItem> stored = NewRow(m.get(), a.get());
    stored->SetSRE(A("10000"));
    ASSERT_EQ(m->SaveObject(stored.get(), "SAVETYPE=INSERT;"), 0) << m->GetErrorInfo()->GetErrorMsg();

    // The stored row moved to another period: its update's key reaches nothing.
    stored->SetQSRQ(*kwo::DateTime::FromParts(2024, 6, 16));
    stored->SetSRE(A("8000"));
    EXPECT_EQ(m->SaveObject(stored.get(), "SAVETYPE=UPDATE;"), kwo::kSaveRowsRefused);
    ASSERT_EQ(m->GetErrorInfo()->GetErrorCode(), 2);
    const std::string report = Report(m->GetErrorInfo()->GetErrorMsg());
    EXPECT_NE(
        report.find(
            "纳税人[张A1]证照号码[1101051980010A1]：更新出错:没有找到要修改的已保存数据，未做任何修改。"),
        std::string::npos)
        << report;
    EXPECT_EQ(Scalar("SELECT group_concat(SRE) FROM KWO_YKYJ_GZXJB"), "10000");
}

TEST_F(SaveLoadTest, SaveInsideTheCallersTransactionIsTheCallersToKeepOrUndo) {
    Ref<kwo::TWageItemManager> m = NewManager<kwo::TWageItemManager>();
    Ref<kwo::INsrItem> a = AddPayee("A1");
    ASSERT_TRUE(db_->BeginTrans());
    ASSERT_EQ(m->SaveObject(NewRow(m.get(), a.get()).get(), "SAVETYPE=INSERT;"), 0);
    EXPECT_TRUE(db_->InTransaction());
    ASSERT_TRUE(db_->RollbackTrans());
    EXPECT_EQ(Count("KWO_YKYJ_GZXJB"), 0);
}

TEST_F(SaveLoadTest, SaveTypesOutsideTheListAreRefusedAndEmptyListsDoNothing) {
    Ref<kwo::TWageItemManager> m = NewManager<kwo::TWageItemManager>();
    Ref<kwo::IKWO_YKYJ_TaxItems> empty = m->NewTaxItems();
    EXPECT_EQ(m->SaveObjects(empty.get(), "SAVETYPE=CANCELFFYF;", nullptr), -1);
    EXPECT_EQ(m->GetErrorInfo()->GetErrorCode(), 2002009);
    EXPECT_EQ(m->GetErrorInfo()->GetErrorMsg(), "设置保存数据集出错，不支持的保存类型参数[CANCELFFYF]！");
    EXPECT_EQ(m->SaveObjects(empty.get(), "SAVETYPE=INSERT;", nullptr), kwo::kNothingToDo);
    EXPECT_EQ(m->GetErrorInfo()->GetErrorCode(), 2002011);
}

TEST_F(SaveLoadTest, DeletingAMonthRemovesOnlyThatMonthInBlocksOfBlockSize) {
    Ref<kwo::TWageItemManager> m = NewManager<kwo::TWageItemManager>();
    ASSERT_TRUE(db_->BeginTrans());
    for (int i = 1; i <= 4500; ++i)
        Exec("INSERT INTO KWO_YKYJ_GZXJB (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, SRE, SJLY) VALUES (7, 'N" +
             std::to_string(i) + "', '2024-06-01', '2024-06-30', '202406', '0101', 100, " +
             std::to_string(i % 3) + ")");
    Exec(
        "INSERT INTO KWO_YKYJ_GZXJB (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM) VALUES (7, 'N1', '2024-05-01', "
        "'2024-05-31', '202405', '0101')");
    Exec(
        "INSERT INTO KWO_YKYJ_GZXJB (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM) VALUES (8, 'N1', '2024-06-01', "
        "'2024-06-30', '202406', '0101')");
    ASSERT_TRUE(db_->CommitTrans());

    Ref<TRecordingView> view(new TRecordingView);
    ASSERT_EQ(m->SaveObjects(nullptr, "SAVETYPE=DELFFYF;", view.get()), 0)
        << m->GetErrorInfo()->GetErrorMsg();
    // Ids 1 to 4500 with blocks of 2000: (0, 2001], (2001, 4001], (4001, 6001].
    EXPECT_EQ(view->positions, (std::vector<int>{0, 10, 10, 40, 70, 100}));
    EXPECT_EQ(Count("KWO_YKYJ_GZXJB"), 2);
    EXPECT_EQ(Count("KWO_YKYJ_GZXJB", "SDYF='202405'"), 1);
    EXPECT_EQ(Count("KWO_YKYJ_GZXJB", "KJYWRID=8"), 1);

    // An empty month deletes nothing and succeeds.
    EXPECT_EQ(m->SaveObjects(nullptr, "SAVETYPE=DELFFYF;DELSDYF=202401;", nullptr), 0);
}

TEST_F(SaveLoadTest, DeletingByDataSourceTakesTheRangeAndRefusesNonIntegers) {
    Ref<kwo::TWageItemManager> m = NewManager<kwo::TWageItemManager>();
    for (int i = 1; i <= 6; ++i)
        Exec("INSERT INTO KWO_YKYJ_GZXJB (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, SJLY) VALUES (7, 'N" +
             std::to_string(i) + "', '2024-06-01', '2024-06-30', '202406', '0101', " + std::to_string(i) +
             ")");
    EXPECT_EQ(m->SaveObjects(nullptr, "SAVETYPE=DELETEBySJLY;DELSJLY=2,x;", nullptr), -1);
    EXPECT_EQ(m->GetErrorInfo()->GetErrorMsg(), "数据来源不是整数！");
    EXPECT_EQ(Count("KWO_YKYJ_GZXJB"), 6);
    ASSERT_EQ(m->SaveObjects(nullptr, "SAVETYPE=DELETEBySJLY;DELSJLY=2,5;", nullptr), 0);
    EXPECT_EQ(Scalar("SELECT group_concat(SJLY) FROM (SELECT SJLY FROM KWO_YKYJ_GZXJB ORDER BY SJLY)"),
              "1,6");
}

TEST_F(SaveLoadTest, LabourRowsOfOnePayeeAreKeptApartAndDeletedOneByOne) {
    Ref<kwo::TLabourItemManager> m = NewManager<kwo::TLabourItemManager>();
    Ref<kwo::INsrItem> p = AddPayee("L1", 29);
    Ref<kwo::IKWO_YKYJ_TaxItems> rows = m->NewTaxItems();
    for (const char* sre : {"800", "1200"}) {
        Ref<kwo::IKWO_YKYJ_TaxItem> row = NewRow(m.get(), p.get(), "0401");
        row->SetSRE(A(sre));
        rows->AddTaxItem(row.get());
    }
    ASSERT_NE(rows->GetTaxItem(0)->GetWYID(), rows->GetTaxItem(1)->GetWYID());
    ASSERT_EQ(m->SaveObjects(rows.get(), "SAVETYPE=INSERT;", nullptr), 0) << m->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Count("KWO_YKYJ_FGZXJB"), 2);
    Ref<kwo::IKWO_YKYJ_TaxItems> one = m->NewTaxItems();
    one->AddTaxItem(rows->GetTaxItem(0).get());
    ASSERT_EQ(m->SaveObjects(one.get(), "SAVETYPE=DELETE;", nullptr), 0);
    EXPECT_EQ(Scalar("SELECT SRE FROM KWO_YKYJ_FGZXJB"), "1200");
}

TEST_F(SaveLoadTest, PayeeRulesOfTheKindsRefuseRowsWithTheirReasons) {
    struct Case {
        const char* name;
        int employment;
        int state;
        const char* sdxm;
        int expectedCode;
        const char* message;
    };
    Ref<kwo::TLabourItemManager> labour = NewManager<kwo::TLabourItemManager>();
    Ref<kwo::TBonusItemManager> bonus = NewManager<kwo::TBonusItemManager>();
    Ref<kwo::TAnnuityItemManager> annuity = NewManager<kwo::TAnnuityItemManager>();
    Ref<kwo::TAccumulatedLabourItemManager> agents = NewManager<kwo::TAccumulatedLabourItemManager>();
    const std::pair<IKWO_YKYJ_TaxItemManagerEx*, Case> cases[] = {
        {labour.get(), {"labour of an employee", 10, 0, "0401", 2002027, "雇员不允许填写劳务报酬所得"}},
        {labour.get(), {"labour of type 29", 29, 0, "0401", 0, ""}},
        {bonus.get(), {"bonus of a non-employee", 29, 0, "", 2002027, "纳税人需为[雇员]。"}},
        {bonus.get(), {"bonus of an abnormal payee", 10, 1, "", 2002023, "状态不能为[非正常]"}},
        {annuity.get(), {"annuity of any type", 29, 0, "", 0, ""}},
        {agents.get(),
         {"broker with the agents' item", 22, 0, "0402", 1, "为[保险营销员]才允许填写该所得项目"}},
        {agents.get(), {"broker with the brokers' item", 22, 0, "0403", 0, ""}},
        {agents.get(), {"employee", 10, 0, "0403", 1, "任职受雇从业类型【雇员】不允许填写"}},
    };
    int n = 0;
    for (const auto& [m, c] : cases) {
        SCOPED_TRACE(c.name);
        Ref<kwo::INsrItem> payee = AddPayee("R" + std::to_string(++n), c.employment, c.state);
        Ref<kwo::IKWO_YKYJ_TaxItem> row;
        ASSERT_EQ(m->NewTaxItem(row, *c.sdxm ? c.sdxm : m->GetSDXM()), 0);
        const int result = m->UpdateNsrInfo(payee->GetNSRID(), row.get(), 5, true);
        EXPECT_EQ(result, c.expectedCode == 0 ? 0 : -1);
        if (c.expectedCode != 0) {
            EXPECT_EQ(m->GetErrorInfo()->GetErrorCode(), c.expectedCode);
            EXPECT_NE(m->GetErrorInfo()->GetErrorMsg().find(c.message), std::string::npos)
                << m->GetErrorInfo()->GetErrorMsg();
        }
    }
}

TEST_F(SaveLoadTest, ARowIsBoundToItsPayeeOrRefusedInTheManagerAndInTheRow) {
    Ref<kwo::TAnnuityItemManager> m = NewManager<kwo::TAnnuityItemManager>();
    kwo_declaring_test::AddPayeeOfLaterMonths(nsr_->GetAllNsrItems().get(), "张后", "201",
                                              "110105198001010001");
    Ref<kwo::IKWO_YKYJ_TaxItem> row;
    kwo_declaring_test::PayeeBindingProbe probe;
    probe.bind = [&](const std::string& key, bool byPayeeId) {
        EXPECT_EQ(m->NewTaxItem(row, m->GetSDXM()), 0);
        return m->UpdateNsrInfo(key, row.get(), 4, byPayeeId);
    };
    probe.rebind = [&](const std::string& key, bool byPayeeId) {
        return m->UpdateNsrInfo(key, row.get(), 4, byPayeeId);
    };
    probe.managerError = [&] { return m->GetErrorInfo(); };
    probe.rowErrors = [&] { return row->GetErrorMsg(); };
    probe.rowName = [&] { return row->GetXM(); };
    // A withholding row is declared for a person: the reserved keys bind no pseudo payee here.
    kwo_declaring_test::ExpectPayeeBindings(
        probe, kwo_declaring_test::PayeeBindingTable("201_110105198001010001", "张后", kMonth,
                                                     kwo_declaring_test::ReservedKeyAnswer::refused));
    // A wage row alike.
    Ref<kwo::TWageItemManager> wages = NewManager<kwo::TWageItemManager>();
    Ref<kwo::IKWO_YKYJ_TaxItem> wage;
    ASSERT_EQ(wages->NewTaxItem(wage, wages->GetSDXM()), 0);
    EXPECT_EQ(wages->UpdateNsrInfo("50_NCXYS0000000000", wage.get(), 1, false), -1);
    EXPECT_EQ(wages->GetErrorInfo()->GetErrorCode(), 2002022);
    EXPECT_EQ(wage->GetXM(), "");
}

}  // namespace
}  // namespace ykyj_mgr_test

namespace ykyj_mgr_test {
namespace {

TEST_F(ManagersTest, TheCategoryManagerHandsOutTheRegisteredManagers) {
    kwo::kItemManagerClasses.Register();
    Ref<kwo::IKWO_YKYJ_CategoryManager> category = kwo::GetKWO_YKYJ_CategoryManager();
    EXPECT_TRUE(kwo::Query<kwo::IKWO_YKYJ_TaxItemManagerGZXJEx>(category->GetTaxItemManagerGZXJ()));
    EXPECT_TRUE(kwo::Query<kwo::IKWO_YKYJ_TaxItemManagerEx>(category->GetTaxItemManagerLWBCAccumulate()));
    EXPECT_TRUE(kwo::Query<kwo::IKWO_YKYJ_TaxItemManagerEx>(category->GetTaxItemManagerTQTX()));
    kwo::kItemManagerClasses.Unregister();
}

}  // namespace
}  // namespace ykyj_mgr_test

namespace ykyj_mgr_test {
namespace {

// The kinds that save a single row by itself answer for it: a row of another kind is refused with the
// kind's text, a statement that stores nothing (an update of a row never stored) and a save type
// outside insert, update and delete with "数据保存出错。", each with nothing stored.
TEST_F(SaveLoadTest, ASingleRowOfTheDirectKindsIsRefusedOrFailsWithItsOwnMessage) {
    using Manager = Ref<IKWO_YKYJ_TaxItemManagerEx>;
    auto make = [this](auto* kind) {
        using M = std::remove_pointer_t<decltype(kind)>;
        return Manager(NewManager<M>().get());
    };
    struct Case {
        const char* kind;
        Manager m;
        const char* table;
        int employment;
        const char* refusal;
    };
    const Case cases[] = {
        {"LWBC", make(static_cast<kwo::TLabourItemManager*>(nullptr)), "KWO_YKYJ_FGZXJB", 29,
         "传入的税收对象不支持劳务报酬接口。"},
        {"GCSD", make(static_cast<kwo::TAuthorItemManager*>(nullptr)), "KWO_YKYJ_FGZXJB", 10,
         "传入的税收对象不支持稿酬所得接口。"},
        {"TXQSYFSD", make(static_cast<kwo::TRoyaltyItemManager*>(nullptr)), "KWO_YKYJ_FGZXJB", 10,
         "传入的税收对象不支持特许权使用费所得接口。"},
        {"NJLQ", make(static_cast<kwo::TAnnuityItemManager*>(nullptr)), "KWO_YKYJ_NJLQMXB", 10,
         "传入的税收对象不支持年金领取接口。"},
        {"JCLDHTYCXBC", make(static_cast<kwo::TSeveranceItemManager*>(nullptr)), "KWO_YKYJ_JCLDHTYCXBCB", 10,
         "传入的税收对象不支持解除劳动合同一次补偿金接口。"},
        {"TQTX", make(static_cast<kwo::TEarlyRetirementItemManager*>(nullptr)), "KWO_YKYJ_TQTXMXB", 10,
         "传入的税收对象不支持提前退休一次性补贴接口。"},
    };
    Ref<kwo::TWageItemManager> wages = NewManager<kwo::TWageItemManager>();
    int n = 0;
    for (const Case& c : cases) {
        IKWO_YKYJ_TaxItemManagerEx* m = c.m.get();
        ASSERT_TRUE(m) << c.kind;
        Ref<kwo::INsrItem> payee = AddPayee("P" + std::to_string(++n), c.employment);
        Ref<kwo::IKWO_YKYJ_TaxItem> wage = NewRow(wages.get(), payee.get());
        EXPECT_EQ(m->SaveObject(wage.get(), "SAVETYPE=INSERT;"), -1) << c.kind;
        EXPECT_EQ(m->GetErrorInfo()->GetErrorCode(), 1) << c.kind;
        EXPECT_EQ(m->GetErrorInfo()->GetErrorMsg(), c.refusal) << c.kind;

        Ref<kwo::IKWO_YKYJ_TaxItem> row = NewRow(m, payee.get());
        row->SetSRE(A("5000"));
        for (const char* options : {"SAVETYPE=UPDATE;", "SAVETYPE=CANCEL;"}) {
            EXPECT_EQ(m->SaveObject(row.get(), options), -1) << c.kind << " " << options;
            EXPECT_EQ(m->GetErrorInfo()->GetErrorCode(), 1) << c.kind << " " << options;
            EXPECT_EQ(m->GetErrorInfo()->GetErrorMsg(), "数据保存出错。") << c.kind << " " << options;
        }
        EXPECT_EQ(Count(c.table), 0) << c.kind;
        // Its insert goes as before, and leaves no report behind.
        EXPECT_EQ(m->SaveObject(row.get(), "SAVETYPE=INSERT;"), 0)
            << c.kind << m->GetErrorInfo()->GetErrorMsg();
        EXPECT_NE(m->GetErrorInfo()->GetErrorCode(), 2) << c.kind;
        EXPECT_EQ(Count(c.table), 1) << c.kind;
        Exec(std::string("DELETE FROM ") + c.table);
    }
}

}  // namespace
}  // namespace ykyj_mgr_test
