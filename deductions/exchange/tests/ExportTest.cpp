// The export of each payee's deductions of the year into a copy of the shipped form, checked on the
// saved workbooks: the cells, the blocks of the repeating sections that stay, the overwrite question
// and the file names.

#include <filesystem>

#include "deductions/deductcore/ZNJYImpl.h"
#include "deductions/exchange/ZXFJKCExp.h"
#include "deductions/exchange/tests/ExchangeFixture.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/services/ExcelServiceIntf.h"
#include "framework/services/UIServiceIntf.h"

namespace fs = std::filesystem;

namespace exchange_test {

class ExportTest : public ExchangeTest {
  protected:
    void Children(const std::string& nsrid, int count) {
        Exec("INSERT INTO KWO_ZXFJKC_ZNJYZB (KJYWRID, NSRID, BSND, SBBZ) VALUES (7, '" + nsrid +
             "', '2019', 0)");
        for (int i = 1; i <= count; ++i)
            Exec(
                "INSERT INTO KWO_ZXFJKC_ZNJYMXB (KJYWRID, NSRID, BSND, WYID, SBBZ, CZZT, CJLY, ZNXM, FPBL) "
                "VALUES "
                "(7, '" +
                nsrid + "', '2019', 'W" + std::to_string(i) + "', 0, 0, '1', '孩子" + std::to_string(i) +
                "', 50)");
    }
    // The cells of the saved workbook: the text of (col, row), and the number of rows.
    struct Book {
        Ref<kwo::IExcelService> excel = kwo::NewExcelService();
        Ref<kwo::IExcelSheet> sheet;
        explicit Book(const fs::path& file) {
            EXPECT_TRUE(excel->LoadFromFile(file.string())) << excel->GetLastErrorText();
            sheet = excel->GetSheets()->GetSheet(0);
        }
        std::string At(int col, int row) { return sheet->GetCellText(col, row); }
        int Rows() { return sheet->GetRowCount(); }
    };
    int Export(kwo::INsrItems* payees, std::string& text) {
        kwo::TKWO_ZXFJKC_Exp exporter(payees, nullptr, Out().string());
        const int result = exporter.DoExport();
        text = exporter.ResultText();
        return result;
    }
    fs::path File(const std::string& nsrid) {
        return Out() / kwo::ZXFJKCExportFileName("张" + nsrid, "11010519800101" + nsrid);
    }
    fs::path Out() { return dir_ / "导出"; }
};

TEST_F(ExportTest, TheSectionsKeepTheBlocksTheirRecordsFill) {
    Ref<kwo::INsrItems> payees = nsr_->NewNsrItems();
    for (const char* id : {"01", "02", "03"})
        payees->AddNsrItem(AddPayee(id).get());
    Children("01", 2);
    Children("02", 6);
    std::string text;
    ASSERT_EQ(Export(payees.get(), text), 0) << text;
    EXPECT_EQ(text, "成功导出3位人员的专项附加扣除采集信息。");

    // Two children and nothing else: 59 rows go, the agent's line moves from row 110 to 51.
    Book two(File("01"));
    EXPECT_EQ(two.Rows(), 111 - 59);
    EXPECT_EQ(two.At(5, 2), "2019");
    EXPECT_EQ(two.At(1, 3), "张01");
    EXPECT_EQ(two.At(2, 14), "孩子2");
    EXPECT_EQ(two.At(6, 13), "50%");
    EXPECT_EQ(two.At(0, 18), "二、继续教育");  // the next section follows the two children at once
    EXPECT_EQ(two.At(1, 20), "入学时间起");
    EXPECT_EQ(two.At(0, 21), "职业资格继续教育");
    EXPECT_EQ(two.At(2, 51), kwo::GetKjywrInfo()->GetKJYWRMC());

    // Six children: five written, none of their rows removed.
    Book six(File("02"));
    EXPECT_EQ(six.At(2, 26), "孩子5");
    EXPECT_EQ(six.At(0, 30), "二、继续教育");
    EXPECT_EQ(six.Rows(), 111 - 47);

    // Nothing at all: one empty block in each repeating section, no label written.
    Book none(File("03"));
    EXPECT_EQ(none.Rows(), 111 - 63);
    EXPECT_EQ(none.At(0, 10), "子女一");
    EXPECT_EQ(none.At(2, 10), "");
}

TEST_F(ExportTest, AKindManagerExportsThePayeesOfItsHeads) {
    AddPayee("01");
    AddPayee("02");
    Children("01", 1);
    Children("02", 1);
    kwo::IKWO_ZXFJKC_Manager* manager = kwo::GetKWO_ZXFJKC_ZNJYManager();
    Ref<kwo::IKWO_ZXFJKC_SBZBItems> heads = Load(manager);
    heads->Delete(heads->IndexByZzlxZzhm("201", "1101051980010102"));
    ASSERT_TRUE(manager->ExportToExcel(heads.get(), Out().string(), nullptr))
        << manager->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(manager->GetErrorInfo()->GetErrorMsg(), "成功导出1位人员的专项附加扣除采集信息。");
    EXPECT_TRUE(fs::exists(File("01")));
    EXPECT_FALSE(fs::exists(File("02")));
}

TEST_F(ExportTest, ExistingFilesAreOverwrittenOnlyWhenTheClerkSaysSo) {
    for (const char* id : {"01", "02", "03"}) {
        AddPayee(id);
        Children(id, 1);
    }
    // A name that would climb out of the folder stays inside it.
    Ref<kwo::INsrItem> odd = AddPayee("04");
    odd->SetPropTextByName("XM", "../上级/x");
    Children("04", 1);
    std::string text;
    ASSERT_EQ(Export(nullptr, text), 0) << text;
    EXPECT_EQ(text, "成功导出4位人员的专项附加扣除采集信息。");
    EXPECT_TRUE(fs::exists(Out() / "【.. 上级 x】_【1101051980010104】的专项附加扣除信息.xlsx"));
    EXPECT_EQ(std::distance(fs::directory_iterator(Out()), fs::directory_iterator()), 4);

    Ref<kwo::IUIScript> script = kwo::Query<kwo::IUIScript>(kwo::GetUIService().get());
    ASSERT_TRUE(script);
    script->ClearScript();
    script->PushAnswer({1, true, ""});  // yes, and do not ask again
    ASSERT_EQ(Export(nullptr, text), 0) << text;
    EXPECT_EQ(script->Shown().size(), 1u);
    EXPECT_EQ(script->Shown()[0].text, "当前目录下相同名称的文件已经存在，您是否要覆盖？");
    EXPECT_EQ(script->Shown()[0].buttons, "不再提示");

    script->ClearScript();
    script->PushAnswer({2, false, ""});
    EXPECT_EQ(Export(nullptr, text), kwo::TKWO_ZXFJKC_Exp::kCancelled);
    EXPECT_EQ(text, "导出已取消，已导出0位人员的专项附加扣除采集信息。");
}

}  // namespace exchange_test
