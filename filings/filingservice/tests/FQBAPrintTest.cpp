// The print of an instalment filing: its head and its payees in a PDF, read back with pdftotext; a
// filing without rows is refused and leaves no file.

#include "FilingFixture.h"
#include "outside/portal/tests/PdfText.h"

namespace filing_test {
namespace {

class FQBAPrintTest : public FilingTest {};

TEST_F(FQBAPrintTest, AFilingPrintsItsHeadAndItsPayeesIntoAPdf) {
    GuiApp();
    // The variable must be set before PrintItems so that the PDF lands in the test's own folder.
    // It holds for the whole process, hence the unsetenv at the end.
    setenv("KWO_REPORT_DIR", (dir_ / "reports").c_str(), 1);
    Ref<kwo::IKWO_YHBA_FQBADeclareInfo> head = NewHead(3);
    ASSERT_EQ(SaveHead(head.get(), "INSERT"), 0);
    Ref<kwo::IKWO_YHBA_FQBAItems> none = rows_->NewItems();
    EXPECT_EQ(rows_->PrintItems(3, head.get(), none.get(), 1, nullptr), -1);
    EXPECT_EQ(rows_->GetErrorInfo()->GetErrorMsg(), "分期备案申报数据不存在，无法打印。");
    // Holds both when the folder was never made and when it exists but is empty.
    EXPECT_FALSE(fs::exists(dir_ / "reports") && !fs::is_empty(dir_ / "reports"));

    for (const char* id : {"P701", "P702"})
        ASSERT_EQ(SaveRow(NewRow(head.get(), AddPayee(id).get()).get(), "INSERT"), 0)
            << rows_->GetErrorInfo()->GetErrorMsg();
    Ref<kwo::IKWO_YHBA_FQBAItems> rows = LoadRows(head.get());
    ASSERT_EQ(rows_->PrintItems(3, head.get(), rows.get(), 1, nullptr), 0)
        << rows_->GetErrorInfo()->GetErrorMsg();
    const std::string pdf = rows_->GetPrintFile();
    EXPECT_EQ(fs::path(pdf).extension(), ".pdf");
    EXPECT_EQ(fs::path(pdf).parent_path(), dir_ / "reports");
    const std::string text = kwo_test::PdfText(pdf, "-layout");
    // The expected texts come from the fixture: P701 gives the name 张P701 and the number
    // 11010519800101P701, code 201 is printed as 居民身份证, and the two saved rows give 共2条记录. On a
    // miss the whole extracted text is shown with the field.
    for (const std::string& field : {std::string("转增股本）"), head->GetLXR(), head->GetDH(),
                                     std::string("张P701"), std::string("张P702"), std::string("居民身份证"),
                                     std::string("11010519800101P701"), std::string("共2条记录")})
        EXPECT_NE(text.find(field), std::string::npos) << field << "\n" << text;
    unsetenv("KWO_REPORT_DIR");
}

}  // namespace
}  // namespace filing_test
