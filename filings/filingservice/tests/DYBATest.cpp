// The deferred-payment filings in the agent's database and at the bureau peer: every kind with rows of
// each of its data kinds, the annual report's overall figures, the stored values a change is measured
// against, a filled-in template imported, and a send with its feedback over HTTPS.

#include <map>

#include "FilingFixture.h"
#include "filings/filingservice/DYBAManager.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/services/ExcelServiceIntf.h"
#include "outside/portal/tests/PdfText.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace filing_test {
namespace {

using kwo::localbureau::FilingAnswer;
using Texts = std::map<std::string, std::string>;

// Drives the deferred-payment manager from end to end: filings and rows are built in memory,
// stored, read back through queries into new lists and compared with what was put in. Filing
// stores a passing head before Row attaches rows to it, and SaveRows then hands those rows to the
// manager of their kind. The tests share one manager, dyba_, whose error info explains a failed
// save even when the call went through a kind manager. The later tests carry stored filings on to
// recalculation, template import, export and print, and to a send with feedback from the scripted
// bureau peer.
class DYBATest : public FilingTest {
  protected:
    void SetUp() override {
        FilingTest::SetUp();
        // Each test gets its own manager, made after the base fixture has set up the surroundings
        // it works in.
        dyba_ = Ref<kwo::IKWO_YHBA_DYBAManager>(new kwo::TKWO_YHBA_DYBAManager);
    }
    void TearDown() override {
        // The manager is released before the base fixture takes its own setup down; the reverse
        // order would leave it alive over surroundings that are already gone.
        dyba_ = nullptr;
        FilingTest::TearDown();
    }

    // A stored filing of the kind that passes its check, with the head texts given over the defaults.
    Ref<kwo::IKWO_YHBA_DYBADeclareItem> Filing(const std::string& balb, const Texts& texts = {}) {
        Ref<kwo::IKWO_YHBA_DYBADeclareItem> declare = dyba_->GetKindManager(balb)->NewDeclareItem();
        // One set of defaults serves the four filing kinds. The texts are written in the form the
        // properties give back, such as 800000.00 with two decimals, because a test compares them
        // as text after loading.
        Texts all = {
            {"LXR", "刘会计"},          {"LXDH", "010-88886666"},     {"GQJLFSGPQQ", "1"},
            {"GQJLFSXZXGP", "1"},       {"GQJLFSGQJL", "1"},          {"GQJLFSJSRG", "1"},
            {"LYPJRS", "35"},           {"BDGSMC", "示例标的公司"},   {"BDGSNSRSBH", "91110000MA00000001"},
            {"GPDM", "600000"},         {"JSCGMC", "一种储能材料"},   {"JSCGLX", "1"},
            {"FZBM", "国家知识产权局"}, {"JSCGZSBH", "ZL2023100001"}, {"PGJ", "800000.00"}};
        for (const auto& [name, text] : texts)
            all[name] = text;
        // A name the kind does not publish is passed over, which lets the shared defaults fit
        // every kind. This covers the caller's overrides too, so an override meant for another
        // kind has no effect.
        for (const auto& [name, text] : all)
            if (declare->PropExists(name)) {
                EXPECT_TRUE(declare->SetPropTextByName(name, text)) << name;
            }
        // A head that has not been stored before goes in under UPDATE as well. The check is an
        // EXPECT because the ASSERT macros return without a value and so cannot be used in a
        // function that returns one.
        EXPECT_EQ(SaveFilings({declare}, "UPDATE"), 0) << dyba_->GetErrorInfo()->GetErrorMsg();
        return declare;
    }
    int SaveFilings(const std::vector<Ref<kwo::IKWO_YHBA_DYBADeclareItem>>& filings,
                    const std::string& type) {
        // Zero means success here and in SaveRows; on any other result the text is in the
        // manager's error info.
        Ref<kwo::IKWO_YHBA_DYBADeclareItems> list = dyba_->NewDeclareItems();
        for (const auto& f : filings)
            list->Add(f.get());
        return dyba_->SaveDeclareItems(list.get(), "SAVETYPE=" + type + ";", nullptr);
    }
    // A row of the data kind for the payee with figures that pass its check.
    Ref<kwo::IKWO_YHBA_DYBAItem> Row(kwo::IKWO_YHBA_DYBADeclareItem* declare, const std::string& sjlb,
                                     kwo::INsrItem* payee) {
        // The kind manager is found by the filing's own BALB, so sjlb must be one of that kind's
        // data kinds; for another kind's code NewItem gives null.
        Ref<kwo::IKWO_YHBA_DYBAItem> row = dyba_->GetKindManager(declare->GetBALB())->NewItem(declare, sjlb);
        EXPECT_TRUE(row) << sjlb;
        // A null payee is passed on deliberately by one test, to get a row that names nobody.
        row->SetNsrItem(payee);
        // Figures for the rows of all data kinds together; the loop below sets those the row
        // publishes. Other tests build on these values: XQGS 8000 is the stored value a change is
        // measured against, and GPQQ_SYGS 900 enters a total of the annual report.
        const Texts figures = {{"SYR", "2023-06-01"},   {"XQR", "2024-01-10"},
                               {"JJR", "2024-01-12"},   {"KCSR", "2025-06-01"},
                               {"GPDJR", "2023-07-01"}, {"QDCB", "50000.00"},
                               {"GS", "10000"},         {"CGBL", "1.25"},
                               {"XQRSJ", "12.30"},      {"XQJ", "5.00"},
                               {"XQGS", "8000"},        {"RZSGYS", "36"},
                               {"GPDJRSJ", "9.80"},     {"JJRSJ", "11.20"},
                               {"SJCZZE", "40000.00"},  {"BPCJJS", "2000"},
                               {"ZGPS", "6000"},        {"SYRSJ", "10.50"},
                               {"JLGPS", "3000"},       {"LXDZ", "北京市朝阳区建国路8号"},
                               {"LXDH", "13800000000"}, {"GPQQ_ZRGS", "100"},
                               {"GPQQ_SYGS", "900"},    {"SE", "1200.00"}};
        for (const auto& [name, text] : figures)
            if (row->PropExists(name)) {
                EXPECT_TRUE(row->SetPropTextByName(name, text)) << sjlb << " " << name;
            }
        return row;
    }
    int SaveRows(const std::string& balb, const std::vector<Ref<kwo::IKWO_YHBA_DYBAItem>>& rows,
                 const std::string& type) {
        Ref<kwo::IKWO_YHBA_DYBAItems> list = dyba_->NewItems();
        for (const auto& r : rows)
            list->AddDYBAItem(r.get());
        // The kind comes from balb and not from the rows, so the caller has to pass the kind of
        // the filing the rows were made for.
        return dyba_->GetKindManager(balb)->SaveItems(list.get(), "SAVETYPE=" + type + ";", nullptr);
    }
    Ref<kwo::IKWO_YHBA_DYBAItems> Rows(kwo::IKWO_YHBA_DYBADeclareItem* declare) {
        // The query carries just the declare ID, and the rows go into a new list, so what a test
        // compares comes from the load and not from the objects it saved.
        Ref<kwo::IKWO_YHBA_DYBAItems> list = dyba_->NewItems();
        Ref<kwo::IKWO_YHBA_DYBAQuery> q = dyba_->NewQuery();
        q->SetDeclareID(declare->GetDeclareID());
        EXPECT_EQ(dyba_->GetKindManager(declare->GetBALB())->LoadItems(list.get(), q.get(), nullptr), 0)
            << dyba_->GetErrorInfo()->GetErrorMsg();
        return list;
    }
    Ref<kwo::IKWO_YHBA_DYBADeclareItems> Filings(const std::string& balb = "") {
        Ref<kwo::IKWO_YHBA_DYBADeclareItems> list = dyba_->NewDeclareItems();
        Ref<kwo::IKWO_YHBA_DYBAQuery> q = dyba_->NewQuery();
        // An empty BALB sets no limit on the kind: the sending test stores a DYBA01, a DYBA02 and
        // a DYBA03 filing and gets three back. With a kind given, only its filings come.
        q->SetBALB(balb);
        EXPECT_EQ(dyba_->LoadDeclareItems(list.get(), q.get(), nullptr), 0)
            << dyba_->GetErrorInfo()->GetErrorMsg();
        return list;
    }

    Ref<kwo::IKWO_YHBA_DYBAManager> dyba_;
};

TEST_F(DYBATest, EveryKindKeepsTheRowsOfEachOfItsDataKinds) {
    const struct {
        const char* balb;
        std::vector<const char*> dataKinds;
        const char* ownField;  // a head field of the kind's own, with the value it was given
        const char* ownValue;
        int nsrs;  // the kept person count of the kind, -1 when it has none
    } cases[] = {
        {"DYBA01", {"DYBA0101", "DYBA0102", "DYBA0103"}, "BDGSMC", "示例标的公司", 2},
        {"DYBA02", {"DYBA0201", "DYBA0202", "DYBA0203"}, "GPDM", "600000", -1},
        {"DYBA03", {"DYBA0301"}, "PGJ", "800000.00", 2},
        {"DYBA04", {"DYBA0401"}, "GQJLFSJSRG", "1", -1},
    };
    // The same two payees serve all four kinds. Each pass ends by deleting its filing, and a
    // person's row in one kind does not stand in the way of a row in another.
    Ref<kwo::INsrItem> first = AddPayee("P501"), second = AddPayee("P502");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balb);
        Ref<kwo::IKWO_YHBA_DYBADeclareItem> declare = Filing(c.balb);
        std::vector<Ref<kwo::IKWO_YHBA_DYBAItem>> rows;
        // Data kind outside and payee inside gives the order DYBA0101 for P501, DYBA0101 for P502,
        // DYBA0102 for P501 and so on. The comparison after loading goes index by index, so it
        // depends on rows coming back in this order.
        for (const char* sjlb : c.dataKinds)
            for (kwo::INsrItem* payee : {first.get(), second.get()})
                rows.push_back(Row(declare.get(), sjlb, payee));
        // A data kind of another filing kind is not made.
        EXPECT_FALSE(dyba_->GetKindManager(c.balb)->NewItem(
            declare.get(), c.balb == std::string("DYBA01") ? "DYBA0201" : "DYBA0101"));
        ASSERT_EQ(SaveRows(c.balb, rows, "INSERT"), 0) << dyba_->GetErrorInfo()->GetErrorMsg();

        Ref<kwo::IKWO_YHBA_DYBADeclareItems> stored = Filings(c.balb);
        ASSERT_EQ(stored->GetCount(), 1);
        Ref<kwo::IKWO_YHBA_DYBADeclareItem> back = stored->GetDeclareItem(0);
        EXPECT_EQ(back->GetDeclareID(), declare->GetDeclareID());
        // Filing sets no period, so the month found here was supplied by the manager's side.
        EXPECT_EQ(back->GetPeriod(), kMonth);
        EXPECT_FALSE(back->GetBASJ().IsEmptyDate());  // stamped on the first store
        EXPECT_EQ(back->GetPropTextByName(c.ownField), c.ownValue);
        // BARS counts persons and not rows: DYBA01 stores three data kinds for two payees, six
        // rows, and still gives 2. NSRS below follows the same count for the kinds that have it.
        EXPECT_EQ(back->GetBARS(), 2);
        if (c.nsrs >= 0) {
            EXPECT_EQ(back->GetPropTextByName("NSRS"), std::to_string(c.nsrs));
        }

        Ref<kwo::IKWO_YHBA_DYBAItems> loaded = Rows(back.get());
        ASSERT_EQ(loaded->GetCount(), static_cast<int>(rows.size()));
        // The check of persons passes although one identity stands on several rows, in DYBA01 on
        // three, since these belong to different data kinds.
        EXPECT_EQ(loaded->CheckPersons("ZZLX", "ZZHM", 1, 1), 0) << loaded->GetCheckError();
        for (int i = 0; i < loaded->GetCount(); ++i) {
            Ref<kwo::IKWO_YHBA_DYBAItem> row = loaded->GetDYBAItem(i);
            EXPECT_EQ(row->GetSJLB(), rows[static_cast<size_t>(i)]->GetSJLB());
            EXPECT_EQ(row->GetShowText("XM"), rows[static_cast<size_t>(i)]->GetShowText("XM"));
            EXPECT_EQ(row->GetShowText("ZZLX"), "居民身份证");
            // Walking the loaded row's own property list compares every published field, so a
            // field added to a data kind is covered without a change here.
            for (int p = 0; p < row->GetPropCount(); ++p)
                EXPECT_EQ(row->GetPropText(p),
                          rows[static_cast<size_t>(i)]->GetPropTextByName(row->GetPropName(p)))
                    << row->GetSJLB() << " " << row->GetPropName(p);
            // Rows of one person's entry share their key.
            EXPECT_EQ(row->GetGroupKey() == loaded->GetDYBAItem(0)->GetGroupKey(),
                      row->GetNSRID() == loaded->GetDYBAItem(0)->GetNSRID());
        }
        // A person has one row per data kind in a filing.
        EXPECT_NE(SaveRows(c.balb, {Row(declare.get(), c.dataKinds[0], first.get())}, "INSERT"), 0);
        EXPECT_NE(dyba_->GetErrorInfo()->GetErrorMsg().find("不能重复添加"), std::string::npos)
            << dyba_->GetErrorInfo()->GetErrorMsg();

        // Deleting the first person's rows leaves the second's, and the counts follow.
        std::vector<Ref<kwo::IKWO_YHBA_DYBAItem>> firsts;
        // The rows to delete are picked by NSRID from the loaded list, one for each data kind,
        // which leaves the same number for the second person.
        for (int i = 0; i < loaded->GetCount(); ++i)
            if (loaded->GetDYBAItem(i)->GetNSRID() == first->GetNSRID())
                firsts.push_back(loaded->GetDYBAItem(i));
        ASSERT_EQ(SaveRows(c.balb, firsts, "DELETE"), 0) << dyba_->GetErrorInfo()->GetErrorMsg();
        EXPECT_EQ(Rows(back.get())->GetCount(), static_cast<int>(c.dataKinds.size()));
        // The filing is loaded again so that the count is the stored one; back was read before the
        // deletion.
        EXPECT_EQ(Filings(c.balb)->GetDeclareItem(0)->GetBARS(), 1);

        // Deleting the filing takes its rows with it.
        ASSERT_EQ(SaveFilings({back}, "DELETE"), 0) << dyba_->GetErrorInfo()->GetErrorMsg();
        EXPECT_EQ(Filings(c.balb)->GetCount(), 0);
        // The detail table is counted directly by SQL, which would also show rows left behind
        // after their filing is gone.
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_YHBA_DYBAMX WHERE UniqueDeclareID = '" +
                         declare->GetDeclareID() + "'"),
                  "0");
    }
}

TEST_F(DYBATest, ChecksRefuseWhatCannotBeFiled) {
    // Made straight from the kind manager and not through Filing, whose defaults would fill the
    // gaps this test needs. The contact and LYPJRS are given first so that the check gets as far
    // as the award flags.
    Ref<kwo::IKWO_YHBA_DYBADeclareItem> declare = dyba_->GetKindManager("DYBA01")->NewDeclareItem();
    declare->SetPropTextByName("LXR", "刘会计");
    declare->SetPropTextByName("LXDH", "010-88886666");
    declare->SetPropTextByName("LYPJRS", "10");
    std::string message, field;
    for (const char* flag : {"GQJLFSGPQQ", "GQJLFSXZXGP", "GQJLFSGQJL"})
        declare->SetPropTextByName(flag, "0");
    EXPECT_FALSE(declare->CheckData(message, field, "TAG_ADD"));
    EXPECT_EQ(message, "请至少选择一种股权激励方式。");
    // With one award type chosen the check moves on to the next gap, the target company, whose
    // name has not been set on this filing.
    declare->SetPropTextByName("GQJLFSGQJL", "1");
    EXPECT_FALSE(declare->CheckData(message, field));
    EXPECT_EQ(field, "BDGSMC");  // an equity award names its target company
    // An unknown kind gives null and not a manager that fails later.
    EXPECT_FALSE(dyba_->GetKindManager("DYBA09"));

    Ref<kwo::IKWO_YHBA_DYBADeclareItem> stored = Filing("DYBA01");
    Ref<kwo::INsrItem> payee = AddPayee("P511");
    const struct {
        const char* prop;
        const char* text;
        const char* field;
    } bad[] = {{"SYR", "2024-13-01", "SYR"}, {"CGBL", "100.01", "CGBL"}, {"GS", "-1", "GS"}};
    for (const auto& b : bad) {
        SCOPED_TRACE(b.prop);
        // A new row for each case, so that exactly one value is wrong. None of them gets stored,
        // so the same payee and data kind can be used again without meeting the duplicate rule.
        Ref<kwo::IKWO_YHBA_DYBAItem> row = Row(stored.get(), "DYBA0101", payee.get());
        // The setter takes the bad text and reports success; refusing it is left to CheckData. The
        // cases are a thirteenth month, a ratio just over 100 and a negative count.
        ASSERT_TRUE(row->SetPropTextByName(b.prop, b.text));
        EXPECT_FALSE(row->CheckData(message, field));
        EXPECT_EQ(field, b.field);
        // Saving runs into the refusal too, so a caller that skips CheckData cannot store the row.
        EXPECT_NE(SaveRows("DYBA01", {row}, "INSERT"), 0);
        EXPECT_EQ(row->GetRecordKey(), "");  // not stored, so a later save inserts it
    }
    // An empty date is no date, not a wrong one.
    Ref<kwo::IKWO_YHBA_DYBAItem> row = Row(stored.get(), "DYBA0101", payee.get());
    row->SetPropTextByName("KCSR", "");
    EXPECT_TRUE(row->CheckData(message, field)) << message;
    Ref<kwo::IKWO_YHBA_DYBAItem> nobody = Row(stored.get(), "DYBA0102", nullptr);
    EXPECT_FALSE(nobody->CheckData(message, field));
    EXPECT_EQ(message, "请选择纳税人。");
}

TEST_F(DYBATest, AnUpdateInsertsNewRowsAndChangesAreMeasuredAgainstTheStoredValues) {
    Ref<kwo::IKWO_YHBA_DYBADeclareItem> declare = Filing("DYBA02");
    Ref<kwo::INsrItem> payee = AddPayee("P521");
    ASSERT_EQ(SaveRows("DYBA02", {Row(declare.get(), "DYBA0201", payee.get())}, "INSERT"), 0)
        << dyba_->GetErrorInfo()->GetErrorMsg();
    Ref<kwo::IKWO_YHBA_DYBAItems> loaded = Rows(declare.get());
    ASSERT_EQ(loaded->GetCount(), 1);
    // The list hands out the general row interface; the stored-value comparison belongs to the
    // kind's interface and is reached by a query, which gives null for a row that does not support
    // it.
    Ref<kwo::IKWO_YHBA_DYBAKindItem> options =
        kwo::Query<kwo::IKWO_YHBA_DYBAKindItem>(loaded->GetDYBAItem(0));
    ASSERT_TRUE(options);
    EXPECT_EQ(kwo::Query<kwo::IKWO_YHBA_DYBASSGSKindItem>(options)->GetRZSGYS(), 36);

    // prop goes in as the name of the property to compare, and stored comes back with the value in
    // the database.
    std::string stored, prop = "XQGS";
    EXPECT_FALSE(options->CheckPropChanged(stored, prop));  // as stored
    EXPECT_EQ(prop, "XQGS");
    options->SetPropTextByName("XQGS", "9000");
    EXPECT_TRUE(options->CheckPropChanged(stored, prop));
    EXPECT_EQ(stored, "8000");
    // Setting 8000 again clears the change, so the answer comes from comparing with the stored
    // value and not from a flag set by the setter.
    options->SetPropTextByName("XQGS", "8000");
    EXPECT_FALSE(options->CheckPropChanged(stored, prop));

    // A modify that added a row for a newly chosen kind saves both under one update.
    options->SetPropTextByName("XQGS", "9500");
    // The same payee may have this second row because DYBA0203 is another data kind than the
    // stored DYBA0201.
    Ref<kwo::IKWO_YHBA_DYBAItem> added = Row(declare.get(), "DYBA0203", payee.get());
    // One UPDATE carries a stored row and a new one: the first is changed in place and the second
    // inserted, which is why two rows are found afterwards and not three.
    ASSERT_EQ(SaveRows("DYBA02", {Ref<kwo::IKWO_YHBA_DYBAItem>(options.get()), added}, "UPDATE"), 0)
        << dyba_->GetErrorInfo()->GetErrorMsg();
    Ref<kwo::IKWO_YHBA_DYBAItems> again = Rows(declare.get());
    ASSERT_EQ(again->GetCount(), 2);
    EXPECT_EQ(again->GetDYBAItem(0)->GetPropTextByName("XQGS"), "9500");
    EXPECT_EQ(again->GetDYBAItem(1)->GetSJLB(), "DYBA0203");

    // The markers the editors leave: each entry once, cut out at its first occurrence, never stored.
    Ref<kwo::IKWO_YHBA_DYBAItem> row = again->GetDYBAItem(1);
    kwo::DYBAAddParam(row.get(), "DataChanged", "GPDJR");
    kwo::DYBAAddParam(row.get(), "DataChanged", "GPDJR");
    kwo::DYBAAddParam(row.get(), "DataChanged", "ZGPS");
    EXPECT_EQ(row->GetExtParams(), "DataChanged=GPDJR;DataChanged=ZGPS;");
    kwo::DYBARemoveParam(row.get(), "DataChanged", "GPDJR");
    EXPECT_EQ(row->GetExtParams(), "DataChanged=ZGPS;");
    // The test goes by the marker's name alone: the ZGPS entry is enough after GPDJR has been cut
    // out.
    EXPECT_TRUE(kwo::DYBAHasParam(row->GetExtParams(), "DataChanged"));
    // The row still carries its marker when it is saved; the reload below shows that the text
    // stayed out of the database.
    ASSERT_EQ(SaveRows("DYBA02", {row}, "UPDATE"), 0);
    EXPECT_EQ(Rows(declare.get())->GetDYBAItem(1)->GetExtParams(), "");
}

TEST_F(DYBATest, TheAnnualReportKeepsItsOverallFigures) {
    Ref<kwo::IKWO_YHBA_DYBADeclareItem> declare = Filing("DYBA04");
    Ref<kwo::IKWO_YHBA_DYBAItem> row = Row(declare.get(), "DYBA0401", AddPayee("P531").get());
    Ref<kwo::IKWO_YHBA_DYBANDBGBItem> report = kwo::Query<kwo::IKWO_YHBA_DYBANDBGBItem>(row);
    ASSERT_TRUE(report);
    for (const auto& [name, text] : Texts{{"GPQQ_ZRGS", "100"},
                                          {"XZXGP_ZRGS", "250"},
                                          {"GQJL_SYGS", "400"},
                                          {"JSRG_SYGS", "50"},
                                          {"GPQQ_ZRCGBL", "12.50"},
                                          {"JSRG_ZRCGBL", "20.25"},
                                          {"GQJL_SYCGBL", "60.00"},
                                          {"XZXGP_SYCGBL", "55.00"}})
        ASSERT_TRUE(row->SetPropTextByName(name, text)) << name;
    // Each total adds up the four award types, an unset figure counting as nothing. Transferred
    // shares are 100 + 250 = 350, remaining shares 900 + 400 + 50 = 1350, and the transferred
    // ratio 12.50 + 20.25 = 32.75. The remaining ratio would be 60 + 55 = 115 and stops at 100.
    report->Recalculate();
    EXPECT_EQ(row->GetPropTextByName("ZTQK_ZRGS"), "350");
    EXPECT_EQ(row->GetPropTextByName("ZTQK_SYGS"), "1350");  // 900 of the options' remaining shares too
    EXPECT_EQ(row->GetPropTextByName("ZTQK_ZRCGBL"), "32.75");
    EXPECT_EQ(row->GetPropTextByName("ZTQK_SYCGBL"), "100.00");  // 115 capped
    ASSERT_EQ(SaveRows("DYBA04", {row}, "INSERT"), 0) << dyba_->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Rows(declare.get())->GetDYBAItem(0)->GetPropTextByName("ZTQK_SYCGBL"), "100.00");
}

TEST_F(DYBATest, AFilledInTemplateIsImported) {
    Ref<kwo::IKWO_YHBA_DYBADeclareItem> declare = Filing("DYBA01");
    Ref<kwo::INsrItem> known = AddPayee("P541");
    Ref<kwo::IKWO_YHBA_DYBAKindManager> kind = dyba_->GetKindManager("DYBA01");
    ASSERT_TRUE(fs::exists(kind->GetTemplateFile())) << kind->GetTemplateFile();
    // The annual report has no template, which is told by an empty path and not by an error.
    EXPECT_EQ(dyba_->GetKindManager("DYBA04")->GetTemplateFile(), "");

    // The clerk fills the options sheet of the template: one known person, one unknown, one bad date.
    Ref<kwo::IExcelService> excel = kwo::GetExcelService();
    ASSERT_TRUE(excel->LoadFromFile(kind->GetTemplateFile())) << excel->GetLastErrorText();
    Ref<kwo::IExcelSheet> sheet;
    // The sheet is looked up by its name, so its position among the template's sheets does not
    // matter.
    for (int s = 0; s < excel->GetSheets()->GetCount(); ++s)
        if (excel->GetSheets()->GetSheet(s)->GetName() == "股票期权")
            sheet = excel->GetSheets()->GetSheet(s);
    ASSERT_TRUE(sheet);
    // Columns are found by the captions in row 0, so the test holds when the template's columns
    // are reordered. Cells are addressed column first, then row.
    std::map<std::string, int> col;
    for (int c = 0; c < sheet->GetColCount(); ++c)
        col[sheet->GetCellText(c, 0)] = c;
    const std::vector<Texts> lines = {{{"*姓名", known->GetXM()},
                                       {"*证照类型", "居民身份证"},
                                       {"*证照号码", known->GetZZHM()},
                                       {"授予日", "2023-06-01"},
                                       {"股数", "5000"},
                                       {"持股比例(%)", "2.5"}},
                                      {{"*姓名", "王外人"},
                                       {"*证照类型", "居民身份证"},
                                       {"*证照号码", "110105199001010099"},
                                       {"股数", "1"}},
                                      {{"*姓名", known->GetXM()},
                                       {"*证照类型", "居民身份证"},
                                       {"*证照号码", known->GetZZHM()},
                                       {"授予日", "2023-02-30"}}};
    for (size_t r = 0; r < lines.size(); ++r)
        for (const auto& [caption, text] : lines[r]) {
            // The caption must be known before col is indexed: the map would otherwise add it with
            // column 0, and the text would land in the wrong cell.
            ASSERT_TRUE(col.count(caption)) << caption;
            // Row 0 holds the captions, so line r goes to row r + 1. The report counts from one:
            // the unknown person, r = 1, is in row 2 and reported as 第3行, and the bad date, r = 2,
            // as 第4行.
            sheet->SetCellText(col[caption], static_cast<int>(r) + 1, text);
        }
    const fs::path filled = dir_ / "filled.xlsx";
    ASSERT_TRUE(excel->SaveToFile(filled.string())) << excel->GetLastErrorText();

    Ref<kwo::IKWO_YHBA_DYBAItems> read = dyba_->NewImportItems();
    // Refused lines do not make the import fail. The call returns 0, the refusals go to the
    // report, and the list receives the one good line out of three.
    ASSERT_EQ(kind->ImportFile(filled.string(), declare.get(), nullptr, read.get()), 0)
        << kind->GetErrorInfo()->GetErrorMsg();
    const std::string report = ReadReport(kind->GetErrorInfo().get());
    EXPECT_NE(report.find(
                  "[股票期权]第3行：证照类型[居民身份证]、证照号码[110105199001010099]的人员不在人员信息中"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("[股票期权]第4行：日期[2023-02-30]不合法"), std::string::npos) << report;
    ASSERT_EQ(read->GetCount(), 1);
    EXPECT_EQ(read->GetDYBAItem(0)->GetSJLB(), "DYBA0101");
    // The cell's 2.5 comes back with two decimals, and the exercise date, which was not filled in,
    // stays empty.
    EXPECT_EQ(read->GetDYBAItem(0)->GetPropTextByName("CGBL"), "2.50");
    EXPECT_EQ(read->GetDYBAItem(0)->GetPropTextByName("XQR"), "");
    // ImportFile only reads; nothing is in the database until the list is saved in this separate
    // step.
    ASSERT_EQ(kind->SaveImportedItems(read.get(), "SAVETYPE=INSERT;", nullptr), 0)
        << kind->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Rows(declare.get())->GetCount(), 1);

    // A workbook that is no template of the kind is refused as a whole.
    EXPECT_NE(dyba_->GetKindManager("DYBA03")->ImportFile(filled.string(), Filing("DYBA03").get(), nullptr,
                                                          read.get()),
              0);
}

TEST_F(DYBATest, AFilingIsExportedAndPrinted) {
    Ref<kwo::IKWO_YHBA_DYBADeclareItem> declare = Filing("DYBA03");
    ASSERT_EQ(SaveRows("DYBA03", {Row(declare.get(), "DYBA0301", AddPayee("P551").get())}, "INSERT"), 0);
    Ref<kwo::IKWO_YHBA_DYBAKindManager> kind = dyba_->GetKindManager("DYBA03");
    Ref<kwo::IKWO_YHBA_DYBAOutputInfo> info = dyba_->NewExportInfo();
    info->SetItems(Rows(declare.get()).get());
    info->SetFileName((dir_ / "out.xlsx").string());
    ASSERT_EQ(kind->Export(declare.get(), info.get(), nullptr), 0) << kind->GetErrorInfo()->GetErrorMsg();
    Ref<kwo::IExcelService> excel = kwo::GetExcelService();
    ASSERT_TRUE(excel->LoadFromFile(info->GetFileName()));
    Ref<kwo::IExcelSheet> sheet = excel->GetSheets()->GetSheet(0);
    EXPECT_EQ(sheet->GetCellText(0, 0), "技术成果投资入股递延纳税备案表");
    bool found = false;
    // The identity number is searched for down its column and not expected in a fixed row, so the
    // test does not depend on how many lines the head takes.
    for (int r = 0; r < sheet->GetRowCount(); ++r)
        found = found || sheet->GetCellText(3, r) == "11010519800101P551";
    EXPECT_TRUE(found);

    GuiApp();
    // Reports are directed into the test's own directory. The environment belongs to the whole
    // process, so the setting outlasts this test.
    setenv("KWO_REPORT_DIR", (dir_ / "reports").c_str(), 1);
    Ref<kwo::IKWO_YHBA_DYBAOutputInfo> print = dyba_->NewPrintInfo();
    print->SetItems(Rows(declare.get()).get());
    ASSERT_EQ(kind->Print(declare.get(), print.get(), nullptr), 0) << kind->GetErrorInfo()->GetErrorMsg();
    // The printed file is read back as text, and the contact's name is looked for as well as the
    // row's, so both the head and the detail must have been printed.
    const std::string text = kwo_test::PdfText(kind->GetPrintFile(), "-layout");
    EXPECT_NE(text.find("技术成果投资入股递延纳税备案表"), std::string::npos) << text;
    EXPECT_NE(text.find("11010519800101P551"), std::string::npos) << text;
    EXPECT_NE(text.find("刘会计"), std::string::npos) << text;
    // A print without rows is refused and does not produce an empty form.
    print->SetItems(dyba_->NewItems().get());
    EXPECT_NE(kind->Print(declare.get(), print.get(), nullptr), 0);
}

TEST_F(DYBATest, FilingsAreSentAndFollowedUpAtTheBureau) {
    Ref<kwo::IKWO_YHBA_DYBADeclareItem> accepted = Filing("DYBA02");
    Ref<kwo::IKWO_YHBA_DYBADeclareItem> refused = Filing("DYBA03");
    // This filing gets no rows on purpose: it is the one the send has to leave out.
    Ref<kwo::IKWO_YHBA_DYBADeclareItem> empty = Filing("DYBA01");
    ASSERT_EQ(SaveRows("DYBA02", {Row(accepted.get(), "DYBA0202", AddPayee("P561").get())}, "INSERT"), 0);
    ASSERT_EQ(SaveRows("DYBA03", {Row(refused.get(), "DYBA0301", AddPayee("P562").get())}, "INSERT"), 0);
    FilingAnswer accept;
    accept.babh = "DY2024010001";
    // The peer's answers are scripted by declare ID, so each filing gets its own outcome whatever
    // the order of sending.
    peer_->Filings().SetAnswer(accepted->GetDeclareID(), accept);
    FilingAnswer later;
    // The refusal is held back until feedback is asked for; straight after the send this filing
    // looks the same as the accepted one.
    later.kind = FilingAnswer::RefuseLater;
    later.reasons = {"技术成果证书编号有误"};
    peer_->Filings().SetAnswer(refused->GetDeclareID(), later);

    Ref<kwo::IKWO_YHBA_DYBADeclareItems> list = Filings();
    ASSERT_EQ(list->GetCount(), 3);
    // The filing without rows is named in the report but does not turn the result into a failure.
    // Declare also takes it out of the caller's list, which shrinks from three to two.
    EXPECT_EQ(dyba_->Declare(list.get(), nullptr), 0);  // all that could be sent was taken
    std::string report = ReadReport(dyba_->GetErrorInfo().get());
    EXPECT_NE(report.find("没有备案明细，未发送"), std::string::npos) << report;
    ASSERT_EQ(list->GetCount(), 2);  // only what went to the bureau
    for (int i = 0; i < list->GetCount(); ++i) {
        EXPECT_EQ(list->GetDeclareItem(i)->GetSBZT(), 2);
        EXPECT_EQ(list->GetDeclareItem(i)->GetSBJG(), 5);
        EXPECT_FALSE(list->GetDeclareItem(i)->GetSBSJ().IsEmptyDate());
    }
    const auto seen = peer_->Seen();
    ASSERT_FALSE(seen.empty());
    EXPECT_NE(seen.back().plainJson.find("\"family\":\"DYBA\""), std::string::npos);
    EXPECT_NE(seen.back().plainJson.find("\"kind\":\"DYBA02\""), std::string::npos);
    EXPECT_NE(seen.back().plainJson.find("\"SJLB\":\"DYBA0202\""), std::string::npos);
    EXPECT_NE(seen.back().plainJson.find("\"XM\":\"张P561\""), std::string::npos);

    // Sent: neither changed nor deleted, nor are its rows; a second send skips it.
    Ref<kwo::IKWO_YHBA_DYBADeclareItem> sent = list->GetDeclareItem(0);
    EXPECT_NE(SaveFilings({sent}, "DELETE"), 0);
    EXPECT_NE(dyba_->GetErrorInfo()->GetErrorMsg().find("不可删除"), std::string::npos);
    EXPECT_NE(SaveRows(sent->GetBALB(), {Row(sent.get(), sent->GetBALB() + "01", AddPayee("P563").get())},
                       "INSERT"),
              0);

    ASSERT_EQ(dyba_->FeedBack(list.get(), nullptr), 0) << dyba_->GetErrorInfo()->GetErrorMsg();
    report = ReadReport(dyba_->GetErrorInfo().get());
    EXPECT_NE(report.find("备案编号：DY2024010001"), std::string::npos) << report;
    // Keyed by declare ID, because the order in which the filings load is not what is tested here.
    std::map<std::string, Ref<kwo::IKWO_YHBA_DYBADeclareItem>> after;
    Ref<kwo::IKWO_YHBA_DYBADeclareItems> stored = Filings();
    for (int i = 0; i < stored->GetCount(); ++i)
        after[stored->GetDeclareItem(i)->GetDeclareID()] = stored->GetDeclareItem(i);
    EXPECT_EQ(after[accepted->GetDeclareID()]->GetSBJG(), 3);
    EXPECT_EQ(after[accepted->GetDeclareID()]->GetBABH(), "DY2024010001");
    // A refusal leaves SBZT at 2 as for an accepted filing; the outcome shows in SBJG, which goes
    // from 5 after the send to 3 when accepted or 4 when refused.
    EXPECT_EQ(after[refused->GetDeclareID()]->GetSBZT(), 2);
    EXPECT_EQ(after[refused->GetDeclareID()]->GetSBJG(), 4);
    EXPECT_NE(after[refused->GetDeclareID()]->GetFKXX().find("技术成果证书编号有误"), std::string::npos);
    EXPECT_EQ(after[empty->GetDeclareID()]->GetSBZT(), 0);

    // A refused filing may be corrected and sent again.
    Ref<kwo::IKWO_YHBA_DYBADeclareItem> again = after[refused->GetDeclareID()];
    again->SetPropTextByName("JSCGZSBH", "ZL2023100002");
    // The change is taken although SBZT is still 2: a refused outcome opens the filing again.
    ASSERT_EQ(SaveFilings({again}, "UPDATE"), 0) << dyba_->GetErrorInfo()->GetErrorMsg();
    // The scripted refusal has to be replaced first, as the corrected filing keeps its declare ID
    // and would otherwise meet the old answer.
    peer_->Filings().SetAnswer(refused->GetDeclareID(), accept);
    Ref<kwo::IKWO_YHBA_DYBADeclareItems> resend = dyba_->NewDeclareItems();
    resend->Add(again.get());
    EXPECT_EQ(dyba_->Declare(resend.get(), nullptr), 0);
    ReadReport(dyba_->GetErrorInfo().get());
    // The peer counts what it received for each ID: the first send and this one make 2.
    EXPECT_EQ(peer_->Filings().Received()[refused->GetDeclareID()], 2);
}

}  // namespace
}  // namespace filing_test
