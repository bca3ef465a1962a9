// The non-resident record and documents over a real database: the declaration number, the allowed
// actions, the report's rows, amounts and totals as the bureau reads them, and the refusals.

#include <pugixml.hpp>

#include "FJMDeclaringFixture.h"
#include "declaring/DocumentContext.h"
#include "declaring/testing/DeclaringTesting.h"
#include "nonresident/declaration/FJMReportFileGenerator.h"

namespace fjm_declaring_test {
namespace {

// Reads the written report back as XML. The generator packs its document, so the nested writer
// keeps a copy of the plain file for the tests to parse.
class FJMDocumentsTest : public FJMDeclaringTest {
  protected:
    // The report of the current month written and read back; empty with a failure.
    bool Report(pugi::xml_document& doc, std::string& error) {
        // Summarize is not called first: rows and totals of the document come from the income
        // tables as they stand.
        Ref<kwo::IFJMDeclareInfo> record = Current();
        EXPECT_TRUE(record);
        // The query copy writes the report as the declaration does, then packs it.
        std::string path;
        TQueryWriter writer;
        if (!writer.GenerateQueryFile(record.get(), path)) {
            error = writer.GetErrorInfo()->GetErrorMsg();
            return false;
        }
        // True only if the kept copy parses as XML, so each test that gets past this also knows
        // that the text was escaped properly.
        return doc.load_file(writer.Written().c_str());
    }
    // Hooks in between writing and packing: the base class writes the document, this class copies
    // it, and the packing goes on as usual.
    class TQueryWriter : public kwo_declaring_test::TBridgeFreeGenerator<kwo::TFJMReportFileGenerator> {
      public:
        const std::string& Written() const { return written_; }

      protected:
        bool GenerateQueryDocument(const std::string& path) override {
            // The copy gets a name of its own beside the document, so it stays readable whatever
            // happens to the original.
            written_ = path + ".kept.xml";
            if (!kwo::TFJMReportFileGenerator::GenerateQueryDocument(path))
                return false;
            // Replaces a copy left by an earlier report at the same path; without the option
            // copy_file would throw.
            std::filesystem::copy_file(path, written_, std::filesystem::copy_options::overwrite_existing);
            return true;
        }

      private:
        std::string written_;
    };
    // pugixml answers a missing element with an empty node, so an absent list gives no rows rather
    // than an error.
    static std::vector<pugi::xml_node> Rows(pugi::xml_document& doc) {
        std::vector<pugi::xml_node> rows;
        for (pugi::xml_node row : doc.document_element().child("body").child("fjmdkdjbgbMxLb").children())
            rows.push_back(row);
        return rows;
    }
    // An absent element and an empty one both read as "", so a test for "" does not tell them
    // apart.
    static std::string Text(pugi::xml_node row, const char* element) {
        return row.child(element).text().get();
    }
};

TEST(FJMRecordTest, TheDeclarationNumberAndTheActionsOfAState) {
    // The time is written down to the millisecond: 2024-01-05 09:30:15.123 becomes
    // 20240105093015123. Then come the kind, 0, and the count padded to two digits, 01.
    EXPECT_EQ(
        kwo::MakeWYSBH("SB0703", "91350200XXXX", *kwo::DateTime::FromParts(2024, 1, 5, 9, 30, 15, 123), 0, 1),
        "SB0703_91350200XXXX_20240105093015123_0_01");
    Ref<kwo::TFJMDeclareInfo> r(new kwo::TFJMDeclareInfo);
    EXPECT_EQ(r->GetBBLB(), "SB0703");
    r->SetSBBZ(2);
    r->SetSBFKBZ(3);
    r->SetZFBZ(-2);
    r->SetKKFKBZ(0);
    // An accepted declaration with tax open can be paid, invalidated or amended, but daDeclare is
    // missing, which keeps it from going out twice.
    EXPECT_EQ(r->GetEnabledActions(),
              (kwo::TDeclareActions{kwo::daFeedback, kwo::daCancel, kwo::daPay, kwo::daStartAmend}));
    // The stored columns: the record's and the creation and invalidation times, not the tag value.
    std::vector<std::string> names;
    for (int i = 0; i < r->GetPropCount(); ++i)
        names.push_back(r->GetPropName(i));
    // The positions matter as well as the count: 25 columns of the record come first, then the two
    // times at 25 and 26.
    EXPECT_EQ(names.size(), 27u);
    EXPECT_EQ(names[25], "SCSJ");
    EXPECT_EQ(names[26], "ZFSJ");
}

// Amounts lose trailing zeros, a null becomes "0", and the divisor turns a percentage into a
// fraction: 10 / 100 gives 0.1, and 3.333 / 100 = 0.03333 is cut to two decimals, 0.03.
TEST(FJMRecordTest, AmountsAreWrittenAsTheBureauReadsThem) {
    struct Case {
        bool null;
        const char* value;
        int divisor;
        const char* text;
    };
    for (const Case& c : {Case{false, "1200.50", 1, "1200.5"}, Case{false, "0", 1, "0"},
                          Case{true, "0", 1, "0"}, Case{false, "10", 100, "0.1"},
                          Case{false, "3.333", 100, "0.03"}, Case{false, "-12.3400", 1, "-12.34"}})
        EXPECT_EQ(kwo::TFJMReportFileGenerator::ItemValue(c.null, A(c.value), c.divisor), c.text) << c.value;
    // Rates are stored in percent and written as fractions, 20 as 0.2.
    EXPECT_EQ(kwo::RateText(A("20")), "0.2");
    EXPECT_EQ(kwo::RateText(A("3")), "0.03");
}

TEST_F(FJMDocumentsTest, AnEmptyMonthWritesAnEmptyListAndFourteenZeroTotals) {
    pugi::xml_document doc;
    std::string error;
    ASSERT_TRUE(Report(doc, error)) << error;
    EXPECT_STREQ(doc.document_element().attribute("xsi:type").value(), "fjmdkdjbgbYwbw");
    EXPECT_TRUE(Rows(doc).empty());
    pugi::xml_node totals = doc.document_element().child("body").child("fjmdkdjbgbMxHj");
    // Counted separately because the loop would pass without a single check if the totals element
    // were missing.
    int n = 0;
    for (pugi::xml_node total : totals.children()) {
        // Totals keep two decimals even for zero, unlike the amounts in the rows.
        EXPECT_STREQ(total.text().get(), "0.00") << total.name();
        ++n;
    }
    EXPECT_EQ(n, 14);
    pugi::xml_node head = doc.document_element().child("head");
    EXPECT_STREQ(head.child("slswjgDm").text().get(), "13502000000");
    EXPECT_STREQ(head.child("jbrxm").text().get(), "未实名");
    // The period starts on the first day of the fixture's month, 202406.
    EXPECT_STREQ(head.child("skssqq").text().get(), "2024-06-01");
}

TEST_F(FJMDocumentsTest, RowsOfBothTablesInOrderWithTheirCodesRatesAndTotals) {
    // The name has a quote, markup characters and a character that takes four bytes in UTF-8, so
    // it tests the database and the XML escaping together.
    AddPayee("PA", "O'Brien <Jr> & Sons 𠀀");
    AddPayee("PB");
    // PB is stored before PA, so the expected order shows that rows are not sorted by payee.
    IncomeRow("KWO_FJM_LDSDB", "PB", "0400", "5000.50", "800", {{"FY", "1000"}, {"XDSL", "-1"}});
    IncomeRow("KWO_FJM_LDSDB", "PA", "0102", "30000", "5590", {{"LJXQSR", "100"}, {"XDSL", "10"}});
    IncomeRow("KWO_FJM_FLDSDB", "PA", "0701", "10000", "2000", {{"JJBL", "50"}});
    pugi::xml_document doc;
    std::string error;
    ASSERT_TRUE(Report(doc, error)) << error;
    const std::vector<pugi::xml_node> rows = Rows(doc);
    ASSERT_EQ(rows.size(), 3u);
    // Labour income in stored order, then the classified income; xh runs over both.
    EXPECT_EQ(Text(rows[0], "xh"), "1");
    // The stored kind 0400 is reported under the code 0401.
    EXPECT_EQ(Text(rows[0], "sdxmdm"), "0401");
    EXPECT_EQ(Text(rows[0], "sre"), "5000.5");
    EXPECT_EQ(Text(rows[0], "fy"), "1000");
    EXPECT_EQ(Text(rows[0], "sl1"), "0.2");
    // XDSL is stored as -1 and comes out blank, not as a negative fraction.
    EXPECT_EQ(Text(rows[0], "xdsl"), "");
    EXPECT_EQ(Text(rows[0], "jjbl"), "");
    EXPECT_EQ(Text(rows[1], "nsrxm"), "O'Brien <Jr> & Sons 𠀀");
    // The LJXQSR of 100 is added to the income: 30000 + 100 = 30100.
    EXPECT_EQ(Text(rows[1], "sre"), "30100");
    EXPECT_EQ(Text(rows[1], "fy"), "");
    // A percentage here as well: 10 is written as 0.1, as JJBL 50 is written as 0.5 below.
    EXPECT_EQ(Text(rows[1], "xdsl"), "0.1");
    EXPECT_EQ(Text(rows[2], "xh"), "3");
    EXPECT_EQ(Text(rows[2], "jjbl"), "0.5");
    EXPECT_EQ(Text(rows[2], "sfzjhm"), "E1234PA");
    pugi::xml_node totals = doc.document_element().child("body").child("fjmdkdjbgbMxHj");
    // The sum of the reported incomes, the added 100 included: 5000.50 + 30100 + 10000 = 45100.50.
    EXPECT_STREQ(totals.child("hjSre").text().get(), "45100.50");
    EXPECT_STREQ(totals.child("hjFy").text().get(), "1000.00");
    EXPECT_STREQ(totals.child("hjYnse").text().get(), "8390.00");
}

TEST_F(FJMDocumentsTest, ARateOfZeroOrAnUnknownPayeeStopsTheDocuments) {
    AddPayee("PA");
    IncomeRow("KWO_FJM_FLDSDB", "PA", "0601", "100", "20");
    // IncomeRow writes a rate of 20, so the zero has to be set afterwards.
    Exec("UPDATE KWO_FJM_FLDSDB SET SL = 0");
    pugi::xml_document doc;
    std::string error;
    EXPECT_FALSE(Report(doc, error));
    EXPECT_EQ(error, kwo::kRateZeroText);
    // Puts the rate back to 20 so that the unknown payee is the only reason left to refuse.
    Exec("UPDATE KWO_FJM_FLDSDB SET SL = 20, NSRID = 'NOBODY'");
    EXPECT_FALSE(Report(doc, error));
    EXPECT_EQ(error, kwo::kMissingPayeeText);
}

// One row past a full thousand checks that the last row is neither lost nor repeated and that xh
// runs on to 1001 instead of starting again.
TEST_F(FJMDocumentsTest, APageOfExactlyAThousandRowsAndOneMore) {
    AddPayee("PA");
    for (int n : {1000, 1})
        for (int i = 0; i < n; ++i)
            IncomeRow("KWO_FJM_FLDSDB", "PA", "0601", "1", "0.20");
    pugi::xml_document doc;
    std::string error;
    ASSERT_TRUE(Report(doc, error)) << error;
    const std::vector<pugi::xml_node> rows = Rows(doc);
    // Stops the test before rows.back(), which must not be called on an empty vector.
    ASSERT_EQ(rows.size(), 1001u);
    EXPECT_EQ(Text(rows.back(), "xh"), "1001");
    // Each row has an income of 1, so the total equals the number of rows and shows a skipped or
    // doubled one.
    EXPECT_STREQ(doc.document_element().child("body").child("fjmdkdjbgbMxHj").child("hjSre").text().get(),
                 "1001.00");
}

}  // namespace
}  // namespace fjm_declaring_test
