// The prints of one investor's forms into PDFs through the bridge's report printer, and the prepayment
// form A workbook read back.

#include "BizFixture.h"
#include "framework/services/ExcelServiceIntf.h"
#include "outside/portal/tests/PdfText.h"
#include "ui/kit/testing/ScreenTest.h"

namespace biz_test {
namespace {

// Registered while the globals are initialised, because GoogleTest must know an environment before
// the tests run. GoogleTest owns the object from then on; the variable exists only so that its
// initialiser runs.
[[maybe_unused]] ::testing::Environment* const gQt =
    ::testing::AddGlobalTestEnvironment(new kwo::ui::testing::QtApplicationEnvironment);

using kwo::IYJSBTZZItem;

constexpr const char* kOne = "110101198001010011";

// Printing and exporting share one calculated prepayment of a single investor. PrintedText looks
// at whatever lies in the "pdf" folder, so each print must be read before the next one is made.
class PrintExportTest : public BizTest {
  protected:
    void SetUp() override {
        BizTest::SetUp();
        if (!HasFatalFailure())
            Assess(1, "2", 3, "0.1", {{"王一", kOne, "50"}});
    }

    // The only PDF the printer wrote, as text; empty when there is none or more than one.
    std::string PrintedText() {
        // The folder has to exist, as directory_iterator throws otherwise; the test that prints
        // creates it first.
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(dir_ / "pdf"))
            files.push_back(entry.path());
        // An empty text makes every search in the test fail, so a missing or a surplus PDF shows
        // up there.
        if (files.size() != 1)
            return {};
        const std::string text = kwo_test::PdfText(files[0].string(), "-layout");
        // Removed so that the next print is again the only file in the folder.
        fs::remove(files[0]);
        return text;
    }

    // Fills and calculates a declaration for January to March by method 1. The tests look for
    // several of these inputs in the output, so a changed figure has to be changed there as well.
    Ref<IYJSBTZZItem> Prepayment(kwo::IYJSBManager* p) {
        Ref<kwo::IYJSBEnterpriseInfo> h = p->GetYJSBEnterpriseInfo();
        h->SetID(5);
        h->SetQYLX(3);
        h->SetHDEDXX(1);
        h->SetBEGINDATE(D(2019, 1, 1));
        h->SetENDDATE(D(2019, 3, 31));
        h->SetBQSRZE(A("300000"));
        h->SetBQCBFYZE(A("200000"));
        h->SetYQNDKS(A("20000"));
        h->SetYSSDL(A("0.1"));
        h->SetChangeMark("CreateInitInfo");
        Ref<IYJSBTZZItem> r = kwo::Query<IYJSBTZZItem>(h->GetTZZItems()->NewItem());
        r->SetTZZXM("王一");
        r->SetZZLX(201);
        r->SetZZHM(kOne);
        r->SetFPBL(A("50"));
        r->SetJBYLAOBXF(A("250.50"));
        // EXPECT and not ASSERT: a fatal assertion returns without a value and would not compile
        // in a function that returns the row.
        EXPECT_EQ(p->ComputeEnterpriseInfo_BZ(), 0) << ErrorOf(p);
        return r;
    }
};

TEST_F(PrintExportTest, AnInvestorsAnnualAndPrepaymentFormsPrintWithTheirFigures) {
    fs::create_directories(dir_ / "pdf");
    Ref<kwo::ICZZSInfoManager> annual = Annual();
    // The list is still empty here, so even index 0 is refused, with a message of its own.
    EXPECT_FALSE(annual->Print(0));
    EXPECT_EQ(annual->GetErrorInfo()->GetErrorCode(), 1);
    EXPECT_EQ(ErrorOf(annual.get()), "没有投资者信息，请先查询");
    Ref<kwo::ICZZSEnterpriseInfo> h = annual->GetCZZSEnterpriseInfo();
    h->SetZSQ_Q(D(2019, 1, 1));
    h->SetZSQ_Z(D(2019, 12, 31));
    h->SetBEGINDATE(D(2019, 1, 1));
    h->SetENDDATE(D(2019, 12, 31));
    h->SetSRZE(A("2045.8"));
    Ref<kwo::ICZZSTZZItem> r = h->GetCZZSTZZItems()->NewCZZSItem();
    r->SetTZZXM("王一");
    r->SetZZLX(201);
    r->SetZZHM(kOne);
    r->SetFPBL(A("100"));
    r->SetSL(A("0.35"));
    r->SetYBTSE(A("6020"));
    // With one row in the list, 1 is the first index past the end and −1 lies before the start.
    for (int index : {1, -1}) {
        EXPECT_FALSE(annual->Print(index));
        EXPECT_EQ(ErrorOf(annual.get()), "传入的下标超出范围。");
        EXPECT_EQ(annual->GetErrorInfo()->GetErrorCode(), 1);
    }
    ASSERT_TRUE(annual->Print(0)) << ErrorOf(annual.get());
    std::string text = PrintedText();
    EXPECT_NE(text.find("王一"), std::string::npos) << text;
    // Amounts are printed with two decimals, so 2045.8 becomes 2045.80, and the rate of 0.35 is
    // printed in per cent as 35.00.
    EXPECT_NE(text.find("2045.80"), std::string::npos) << text;
    EXPECT_NE(text.find("35.00"), std::string::npos) << text;
    EXPECT_NE(text.find("6020.00"), std::string::npos) << text;
    EXPECT_NE(text.find("2019年01月01日至2019年12月31日"), std::string::npos) << text;

    Ref<kwo::IYJSBManager> prepay = Prepay();
    Ref<IYJSBTZZItem> row = Prepayment(prepay.get());
    ASSERT_TRUE(prepay->Print(0)) << ErrorOf(prepay.get());
    text = PrintedText();
    EXPECT_NE(text.find("王一"), std::string::npos) << text;
    EXPECT_NE(text.find("查账征收-据实预缴"), std::string::npos) << text;
    // Compared with the row's calculated value, so the print is held to the calculation and not to
    // a figure repeated here.
    EXPECT_NE(text.find(row->GetYNSSDE().Format(2)), std::string::npos) << text;
    EXPECT_NE(text.find("10.00"), std::string::npos) << text;  // YSSDL 0.1 in per cent
    // Never declared: today's date.
    EXPECT_NE(text.find(kwo::DateTime::Today().Format("yyyy年MM月dd日")), std::string::npos) << text;

    // A layout the reports folder lacks is named before anything is printed.
    fs::path layout = fs::path(hub_->GetSCJYAppInfo()->GetReportsPath()) / "rpt_ScjyYJSB.rav";
    ASSERT_TRUE(fs::exists(layout));
}

TEST_F(PrintExportTest, TheFormAWorkbookHoldsTheFormAndItsSchedules) {
    Ref<kwo::IYJSBManager> p = Prepay();
    Ref<IYJSBTZZItem> r = Prepayment(p.get());
    for (const char* amount : {"100.00", "50.50"}) {
        Ref<kwo::ISCJYJMSXItem> relief(new kwo::TSCJYJMSXItem);
        relief->SetJMSXDM("0001");
        relief->SetJMSE(A(amount));
        r->GetJMSXItems()->Add(relief.get());
    }
    const std::string file = (dir_ / "formA.xlsx").string();
    ASSERT_EQ(p->ExportObjects(file, r.get(), nullptr), 0) << ErrorOf(p.get());

    Ref<kwo::IExcelService> book = kwo::NewExcelService();
    ASSERT_TRUE(book->LoadFromFile(file)) << book->GetLastErrorText();
    // Cells are addressed by column first and then row, both from 0: (1, 2) is column 1 of row 2.
    // The template generator writes row first.
    Ref<kwo::IExcelSheet> form = book->GetSheets()->GetSheet(0);
    EXPECT_EQ(form->GetCellText(0, 1), "税款所属期：2019年01月01日-2019年03月31日");
    EXPECT_EQ(form->GetCellText(1, 2), "王一");
    // Only the box of method 1 is filled. The text is compared whole, so the runs of spaces count
    // too.
    EXPECT_EQ(form->GetCellText(1, 5),
              "■查账征收（据实预缴）     □查账征收（按上年应纳税所得额预缴）                "
              "□核定应税所得率征收       "
              "□核定应纳税所得额征收                        □税务机关认可的其他方式 ______ ");
    // All 24 amounts must be numbers and not text that looks like one, or formulas in the workbook
    // could not use them.
    for (int row = 8; row <= 31; ++row)
        EXPECT_EQ(form->GetCell(6, row).kind, kwo::CellKind::Number) << row;
    EXPECT_EQ(*form->GetCellNumber(6, 8), 300000);
    EXPECT_EQ(*form->GetCellNumber(6, 17), 250.5);
    // The deductions in row 14 are the sum of the investor's deduction (15), the special
    // deductions (16) and the other deductions (21).
    EXPECT_EQ(*form->GetCellNumber(6, 14),
              *form->GetCellNumber(6, 15) + *form->GetCellNumber(6, 16) + *form->GetCellNumber(6, 21));
    Ref<kwo::IExcelSheet> reliefs = book->GetSheets()->GetSheet(3);
    EXPECT_EQ(*reliefs->GetCellNumber(6, 3), 100);
    EXPECT_EQ(*reliefs->GetCellNumber(6, 4), 50.5);
    // Two reliefs fill rows 3 and 4 and the total follows directly in row 5, so the unused rows of
    // the template do not remain between them.
    EXPECT_EQ(*reliefs->GetCellNumber(6, 5), 150.5);
    EXPECT_EQ(reliefs->GetCellText(0, 5), "合计");

    // 25 reliefs: all of them on rows of their own, the total and what follows below them.
    r->GetJMSXItems()->Clear();
    // More than the 20 rows the template offers. They take rows 3 to 27, the total of 25 × 2 = 50
    // moves to row 28 and the declaration to row 29.
    for (int i = 0; i < 25; ++i) {
        Ref<kwo::ISCJYJMSXItem> relief(new kwo::TSCJYJMSXItem);
        relief->SetJMSE(A("2"));
        r->GetJMSXItems()->Add(relief.get());
    }
    ASSERT_EQ(p->ExportObjects(file, r.get(), nullptr), 0) << ErrorOf(p.get());
    ASSERT_TRUE(book->LoadFromFile(file));
    // The sheet is fetched again because the book has just been loaded anew.
    reliefs = book->GetSheets()->GetSheet(3);
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(reliefs->GetCellText(0, 3 + i), std::to_string(i + 1));
        EXPECT_EQ(*reliefs->GetCellNumber(6, 3 + i), 2);
    }
    EXPECT_EQ(reliefs->GetCellText(0, 28), "合计");
    EXPECT_EQ(*reliefs->GetCellNumber(6, 28), 50);
    // rfind with position 0 tests whether the text starts with these words.
    EXPECT_EQ(reliefs->GetCellText(0, 29).rfind("谨声明", 0), 0u);

    // A row of the annual declaration is not a prepayment row.
    Ref<kwo::ISCJYTZZItem> annualRow(new kwo::TCZZSTZZItem);
    // Both kinds of row fit the parameter's type, so the wrong one compiles and has to be refused
    // at run time.
    EXPECT_EQ(p->ExportObjects(file, annualRow.get(), nullptr), -1);
    EXPECT_EQ(ErrorOf(p.get()), "数据集对象不正确。");
}

}  // namespace
}  // namespace biz_test
