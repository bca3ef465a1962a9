// Exports fill a template: cells are written, rows inserted and deleted, ranges merged, surplus sheets
// removed, and the result saved as a new file that reads back as the user will see it.

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <algorithm>

#include "framework/services/ExcelServiceIntf.h"
#include "outside/spreadsheet/tests/PackageCheck.h"
#include "outside/spreadsheet/tests/TestFiles.h"

namespace kwo::test {
namespace {

CellRange Range(int c1, int r1, int c2, int r2) {
    return CellRange{c1, r1, c2, r2};
}

bool HasMerge(IExcelSheet& sheet, CellRange r) {
    auto m = sheet.GetMergedCells();
    return std::find(m.begin(), m.end(), r) != m.end();
}

// A relief form: title and period merged over the width, five preformatted detail rows (5-9) with
// columns D:E and F:G merged, a total row 10 summing H6:H10, a note row, a formula on the total, a
// vertical merge over the detail rows, a print area, and a second sheet that refers to the form.
std::string MakeReliefTemplate(const TempFolder& dir) {
    std::string path = dir.Path("减免信息导出模板.xlsx");
    lxw_workbook* wb = workbook_new(path.c_str());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "减免");
    lxw_worksheet* sum = workbook_add_worksheet(wb, "汇总");
    lxw_format* border = workbook_add_format(wb);
    format_set_border(border, LXW_BORDER_THIN);
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    worksheet_merge_range(ws, 0, 0, 0, 7, "减免事项报告表", bold);
    worksheet_merge_range(ws, 1, 0, 1, 7, "所属期：", nullptr);
    worksheet_write_string(ws, 2, 0, "扣缴义务人名称", nullptr);
    worksheet_write_string(ws, 4, 0, "序号", bold);
    for (int r = 5; r <= 9; ++r) {
        for (int c = 0; c < 8; ++c)
            worksheet_write_blank(ws, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), border);
        worksheet_merge_range(ws, static_cast<lxw_row_t>(r), 3, static_cast<lxw_row_t>(r), 4, "", border);
        worksheet_merge_range(ws, static_cast<lxw_row_t>(r), 5, static_cast<lxw_row_t>(r), 6, "", border);
    }
    worksheet_merge_range(ws, 5, 8, 9, 8, "", border);  // I6:I10
    worksheet_merge_range(ws, 10, 0, 10, 6, "合计", bold);
    worksheet_write_formula_num(ws, 10, 7, "=SUM(H6:H10)", border, 0);
    worksheet_merge_range(ws, 11, 0, 11, 7, "备注：金额单位为元", nullptr);
    worksheet_write_formula_num(ws, 12, 7, "=H11*2", nullptr, 0);
    worksheet_print_area(ws, 0, 0, 12, 7);
    worksheet_write_formula_num(sum, 0, 0, "='减免'!H11", nullptr, 0);
    worksheet_write_formula_num(sum, 1, 0, "=SUM('减免'!H6:H10)+减免!H13", nullptr, 0);
    EXPECT_EQ(workbook_close(wb), LXW_NO_ERROR);
    return path;
}

TEST(SpreadsheetTemplate, FillWithInsertedRowsAndMerges) {
    TempFolder dir;
    std::string tpl = MakeReliefTemplate(dir);
    std::string before = ReadFile(tpl);
    auto service = NewExcelService();
    service->Clear();
    ASSERT_TRUE(service->LoadFromFile(tpl)) << service->GetLastErrorText();
    auto sheet = SheetOf(*service);
    auto cells = sheet->GetCells();
    cells->SetCellText(0, 1, "所属期：  2024年05月01日 至 2024年05月31日");
    cells->SetCellText(2, 2, "某某科技有限公司");

    // Seven items: the five form rows, then a row inserted (and merged) for each further item.
    const char* names[] = {"甲", "乙", "丙", "丁", "戊", "己", "庚"};
    Amount total;
    int row = 5;
    for (int i = 0; i < 7; ++i, ++row) {
        if (row > 9) {
            ASSERT_TRUE(sheet->InsertRows(row, 1)) << service->GetLastErrorText();
            ASSERT_TRUE(sheet->MergeCells(3, row, row, 4));
            ASSERT_TRUE(sheet->MergeCells(5, row, row, 6));
        }
        Amount amount = Amount::FromUnits(1000000 + i * 5000);  // 100.00, 100.50, ...
        total += amount;
        cells->SetCellInteger(0, row, row - 4);
        cells->SetCellText(1, row, names[i]);
        cells->SetCellText(3, row, "工资薪金所得");
        cells->SetCellText(5, row, "残疾、孤老人员和烈属的所得");
        cells->SetCellAmount(7, row, amount);
    }
    int totalRow = std::max(10, row);
    EXPECT_EQ(totalRow, 12);
    EXPECT_EQ(sheet->GetCellText(0, totalRow), "合计");

    std::string out = dir.Path("减免信息导出.xlsx");
    ASSERT_TRUE(service->SaveToFile(out)) << service->GetLastErrorText();
    EXPECT_EQ(ReadFile(tpl), before) << "the template must stay as it was";
    ExpectConsistentPackage(out);

    auto back = NewExcelService();
    ASSERT_TRUE(back->LoadFromFile(out)) << back->GetLastErrorText();
    auto s = SheetOf(*back);
    EXPECT_EQ(s->GetCellText(0, 1), "所属期：  2024年05月01日 至 2024年05月31日");
    EXPECT_EQ(s->GetCellText(2, 2), "某某科技有限公司");
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s->GetCellText(0, 5 + i), std::to_string(i + 1));
        EXPECT_EQ(s->GetCellText(1, 5 + i), names[i]);
        EXPECT_EQ(s->GetCellAmount(7, 5 + i), Amount::FromUnits(1000000 + i * 5000));
        EXPECT_TRUE(HasMerge(*s, Range(3, 5 + i, 4, 5 + i)));
        EXPECT_TRUE(HasMerge(*s, Range(5, 5 + i, 6, 5 + i)));
    }
    EXPECT_EQ(s->GetCellText(7, 6), "100.5");        // amounts as numbers, no further rounding
    EXPECT_TRUE(HasMerge(*s, Range(0, 0, 7, 0)));    // title: above the rows, unmoved
    EXPECT_TRUE(HasMerge(*s, Range(0, 12, 6, 12)));  // total row moved down by two
    EXPECT_TRUE(HasMerge(*s, Range(0, 13, 7, 13)));  // note row too
    EXPECT_TRUE(HasMerge(*s, Range(8, 5, 8, 9)));    // the insertion was below this merge
    EXPECT_EQ(s->GetCellText(0, 12), "合计");
    EXPECT_EQ(s->GetCellFormula(7, 12), "SUM(H6:H10)");
    EXPECT_EQ(s->GetCellFormula(7, 14), "H13*2");
    EXPECT_EQ(SheetOf(*back, 1)->GetCellFormula(0, 0), "'减免'!H13");
    EXPECT_EQ(SheetOf(*back, 1)->GetCellFormula(0, 1), "SUM('减免'!H6:H10)+减免!H15");

    // Inserted rows are formatted like the row above them.
    std::string xml = PartText(out, "xl/worksheets/sheet1.xml");
    auto styleOf = [&](const std::string& cell) {
        auto at = xml.find("<c r=\"" + cell + "\"");
        if (at == std::string::npos)
            return std::string("none");
        auto s1 = xml.find(" s=\"", at);
        auto end = xml.find('>', at);
        return s1 < end ? xml.substr(s1 + 4, xml.find('"', s1 + 4) - s1 - 4) : std::string("0");
    };
    EXPECT_NE(styleOf("C10"), "0");
    EXPECT_EQ(styleOf("C11"), styleOf("C10"));
    EXPECT_EQ(styleOf("C12"), styleOf("C10"));
    // Cached results no longer fit: the reader recalculates on opening.
    EXPECT_NE(PartText(out, "xl/workbook.xml").find("fullCalcOnLoad=\"1\""), std::string::npos);
    EXPECT_NE(PartText(out, "xl/workbook.xml").find("$A$1:$H$15"), std::string::npos);
}

TEST(SpreadsheetTemplate, InsertInsideRangesGrowsThem) {
    TempFolder dir;
    auto service = NewExcelService();
    ASSERT_TRUE(service->LoadFromFile(MakeReliefTemplate(dir))) << service->GetLastErrorText();
    auto sheet = SheetOf(*service);
    ASSERT_TRUE(sheet->InsertRows(7, 2));
    EXPECT_TRUE(HasMerge(*sheet, Range(8, 5, 8, 11)));   // I6:I10 spans the insertion: I6:I12
    EXPECT_TRUE(HasMerge(*sheet, Range(3, 5, 4, 5)));    // rows above stay
    EXPECT_TRUE(HasMerge(*sheet, Range(3, 10, 4, 10)));  // old row 8 is row 10
    EXPECT_FALSE(HasMerge(*sheet, Range(3, 7, 4, 7)));   // new rows come unmerged
    EXPECT_EQ(sheet->GetCellFormula(7, 12), "SUM(H6:H12)");
    EXPECT_EQ(SheetOf(*service, 1)->GetCellFormula(0, 1), "SUM('减免'!H6:H12)+减免!H15");
    EXPECT_FALSE(sheet->InsertRows(-1, 1));
    EXPECT_EQ(service->GetLastErrorText(), "插入行的参数无效（第0行，1行）。");
}

// A list sheet with 20 data rows (3-22) and a total row 23 below them, as the business-income form has.
TEST(SpreadsheetTemplate, DeleteSurplusRowsMovesWhatFollowsUp) {
    TempFolder dir;
    std::string tpl = dir.Path("生产经营A表.xlsx");
    lxw_workbook* wb = workbook_new(tpl.c_str());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "减免明细");
    worksheet_write_string(ws, 0, 0, "减免事项附报表", nullptr);
    worksheet_merge_range(ws, 1, 0, 1, 6, "表头", nullptr);
    worksheet_merge_range(ws, 10, 0, 12, 0, "", nullptr);  // A11:A13, inside the surplus rows
    worksheet_merge_range(ws, 21, 1, 24, 1, "", nullptr);  // B22:B25, partly surplus
    worksheet_write_string(ws, 23, 0, "合计", nullptr);
    worksheet_write_formula_num(ws, 23, 6, "=SUM(G4:G23)", nullptr, 0);
    worksheet_write_formula_num(ws, 24, 6, "=G10+G24", nullptr, 0);
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);

    auto service = NewExcelService();
    ASSERT_TRUE(service->LoadFromFile(tpl)) << service->GetLastErrorText();
    auto sheet = SheetOf(*service);
    sheet->SetCellAmount(6, 3, Amount::FromUnits(1000000));
    sheet->SetCellAmount(6, 4, Amount::FromUnits(505000));
    int r = 5;
    ASSERT_TRUE(sheet->DeleteRows(r, 22));
    sheet->SetCellValue(6, r, 150.5);  // the total, after the deleted rows
    EXPECT_EQ(sheet->GetCellText(0, 5), "合计");
    EXPECT_EQ(sheet->GetCellText(6, 5), "150.5");
    EXPECT_EQ(sheet->GetCellFormula(6, 6), "#REF!+G6");
    EXPECT_TRUE(HasMerge(*sheet, Range(0, 1, 6, 1)));
    EXPECT_TRUE(HasMerge(*sheet, Range(1, 5, 1, 6)));  // B22:B25 keeps its two rows that stay
    EXPECT_EQ(sheet->GetMergedCells().size(), 2u);
    EXPECT_EQ(sheet->GetRowCount(), 7);

    std::string out = dir.Path("导出.xlsx");
    ASSERT_TRUE(service->SaveToFile(out)) << service->GetLastErrorText();
    ExpectConsistentPackage(out);
    auto back = NewExcelService();
    ASSERT_TRUE(back->LoadFromFile(out));
    EXPECT_EQ(SheetOf(*back)->GetCellText(6, 4), "50.5");
    EXPECT_EQ(SheetOf(*back)->GetCellText(0, 5), "合计");
    EXPECT_TRUE(HasMerge(*SheetOf(*back), Range(1, 5, 1, 6)));
}

TEST(SpreadsheetTemplate, FormulaRangesShrinkWithDeletedRows) {
    auto service = NewExcelService();
    TempFolder dir;
    std::string tpl = dir.Path("t.xlsx");
    lxw_workbook* wb = workbook_new(tpl.c_str());
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    worksheet_write_formula_num(ws, 23, 6, "=SUM(G4:G23)*$G$30/COUNT(4:23)", nullptr, 0);
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
    ASSERT_TRUE(service->LoadFromFile(tpl));
    auto sheet = SheetOf(*service);
    ASSERT_TRUE(sheet->DeleteRows(5, 22));
    EXPECT_EQ(sheet->GetCellFormula(6, 5), "SUM(G4:G5)*$G$12/COUNT(4:5)");
}

// The bank voucher template holds ten sheets; those left empty are deleted from the last down.
TEST(SpreadsheetTemplate, DeleteSurplusSheets) {
    TempFolder dir;
    std::string tpl = dir.Path("银行端查询缴税凭证.xlsx");
    lxw_workbook* wb = workbook_new(tpl.c_str());
    for (int i = 0; i < 10; ++i) {
        std::string name = "凭证" + std::to_string(i + 1);
        lxw_worksheet* ws = workbook_add_worksheet(wb, name.c_str());
        worksheet_write_string(ws, 0, 0, name.c_str(), nullptr);
        worksheet_print_area(ws, 0, 0, 17, 6);
    }
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);

    auto service = NewExcelService();
    ASSERT_TRUE(service->LoadFromFile(tpl));
    auto sheets = service->GetSheets();
    for (int i = 9; i >= 2; --i)
        ASSERT_TRUE(sheets->DeleteSheet(i)) << service->GetLastErrorText();
    EXPECT_EQ(sheets->GetCount(), 2);
    EXPECT_FALSE(sheets->GetSheet(2));
    EXPECT_EQ(service->GetLastErrorText(), "工作表序号2超出范围（共2个工作表）。");
    SheetOf(*service, 1)->SetCellText(2, 1, "3201000000001");

    std::string out = dir.Path("缴税凭证.xlsx");
    ASSERT_TRUE(service->SaveToFile(out)) << service->GetLastErrorText();
    ExpectConsistentPackage(out);
    std::string workbook = PartText(out, "xl/workbook.xml");
    EXPECT_EQ(workbook.find("凭证3"), std::string::npos);
    EXPECT_EQ(workbook.find("localSheetId=\"2\""), std::string::npos);
    EXPECT_NE(workbook.find("localSheetId=\"1\""), std::string::npos);

    auto back = NewExcelService();
    ASSERT_TRUE(back->LoadFromFile(out));
    ASSERT_EQ(back->GetSheets()->GetCount(), 2);
    EXPECT_EQ(SheetOf(*back, 1)->GetName(), "凭证2");
    EXPECT_EQ(SheetOf(*back, 1)->GetCellText(2, 1), "3201000000001");

    // One sheet always stays.
    auto last = back->GetSheets();
    EXPECT_TRUE(last->DeleteSheet(0));
    EXPECT_FALSE(last->DeleteSheet(0));
    EXPECT_EQ(back->GetLastErrorText(), "工作簿至少要保留一个工作表，不能删除最后一个工作表。");
}

}  // namespace
}  // namespace kwo::test
