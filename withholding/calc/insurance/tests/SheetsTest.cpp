/*
 * Runs the imports and exports of both schedules through real workbook files in the test's own
 * folder. Workbook writes a header and rows to a file, the manager reads it into groups handed
 * back through the out parameter, and the refused rows are described in a report file whose path
 * is the error message. An import stores nothing; the caller saves the groups afterwards. Exports
 * are checked by opening the written file again, and one is fed back through the import. Income
 * rows must exist before an import, since the amounts are compared with them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/services/ExcelServiceIntf.h"
#include "withholding/calc/insurance/InsuranceSheets.h"
#include "withholding/calc/insurance/SYJKBXItem.h"
#include "withholding/calc/insurance/SYYLBXItem.h"
#include "withholding/calc/insurance/tests/InsuranceFixture.h"

namespace ykyj_insurance_test {
namespace {

using namespace kwo;

// The three codes satisfy the policy code rule, with 18 bytes, year 2015 and a final 1, and differ
// only in the character before the last. Refusals of them thus come from the payee, the amount or
// a code already in use.
constexpr const char* kCodeA = "2015ABCDEFGHIJKLA1";
constexpr const char* kCodeB = "2015ABCDEFGHIJKLB1";
constexpr const char* kCodeC = "2015ABCDEFGHIJKLC1";
// The report frames its headings with this line, so it appears twice in a row where the count ends
// and the details begin.
const std::string kHead = "===================================================\r\n";

using Rows = std::vector<std::vector<std::string>>;

// An import workbook: the header, then the rows (texts; numbers as plain texts where they are numbers).
template <size_t N>
std::string Workbook(const std::filesystem::path& file, const char* const (&header)[N], const Rows& rows) {
    Ref<IExcelService> excel = NewExcelService();
    excel->NewWorkbook();
    Ref<IExcelSheet> sheet = excel->GetSheets()->GetSheet(0);
    for (size_t c = 0; c < N; ++c)
        sheet->SetCellText(static_cast<int>(c), 0, header[c]);
    // Data starts below the header in row 0. An empty entry in rows writes no cell and leaves a
    // blank line, which still takes up a row number.
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const std::string& text = rows[r][c];
            std::optional<Amount> number = Amount::Parse(text);
            // Only digits and points count as plain, so "1,000" stays text and reaches the import
            // as a cell that is not a number.
            const bool plain = !text.empty() && text.find_first_not_of("0123456789.") == std::string::npos;
            // Columns before 6 stay text even if they look numeric, which keeps identity numbers
            // and the pension's first month as typed. From column 6 on, "202406" and "8064" become
            // number cells, so the import must read months and check codes from those too.
            if (plain && number && c >= 6)
                sheet->SetCellValue(static_cast<int>(c), static_cast<int>(r + 1), number->ToDouble());
            else
                sheet->SetCellText(static_cast<int>(c), static_cast<int>(r + 1), text);
        }
    }
    // EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns a string.
    EXPECT_TRUE(excel->SaveToFile(file.string())) << excel->GetLastErrorText();
    return file.string();
}

std::vector<std::string> HealthLine(const std::string& nsrid, const std::string& code,
                                    const std::string& amount, const std::string& kind = "居民身份证") {
    // The name column stays blank; the import finds the payee by kind and number of the identity
    // card, and the names in its report come from the payee list.
    return {"", "", kind, "1101051980010" + nsrid, code, "2023-05-01", "2400", "200", amount};
}

std::vector<std::string> PensionLine(const std::string& nsrid, const std::string& account,
                                     const std::string& amount) {
    return {"",      "张" + nsrid, "居民身份证", "1101051980010" + nsrid, account, "202406", "202406", "8064",
            "12000", "1000",       amount};
}

TEST_F(InsuranceTest, HealthImportTakesTheGoodRowsAndLogsTheOthers) {
    // P8 is left out here and P3 gets no income row below, so the file can name an unknown payee
    // and one without health insurance.
    for (const char* id : {"P1", "P2", "P3", "P4", "P5"})
        AddPayee(id);
    AddIncome("KWO_YKYJ_GZXJB", "P1", "0101", "10000", "300", "0");
    AddIncome("KWO_YKYJ_GZXJB", "P2", "0101", "10000", "100", "0");
    AddIncome("KWO_YKYJ_GZXJB", "P4", "0101", "10000", "100", "0");
    AddIncome("KWO_YKYJ_GZXJB", "P5", "0101", "10000", "100", "0");
    // The eleven lines give two good ones, policies A and B of P1, whose 200 + 100 match the
    // income row. The repeated B is dropped without a message. The rest fail on an empty kind, an
    // unknown kind, a missing payee, no insurance, a policy held by P1, a text amount and 60
    // against 100. The second usable line of P2 is not taken either, although its 100 would match:
    // only P1 comes back.
    const std::string file = Workbook(
        dir_ / "health.xlsx", kSYJKBXImportHeader,
        {HealthLine("P1", kCodeA, "200"), HealthLine("P1", kCodeB, "100"),
         HealthLine("P1", kCodeB, "100"),  // the same policy again: kept once
         HealthLine("P2", "", "100", ""), HealthLine("P2", kCodeC, "100", "护照X"),
         HealthLine("P8", kCodeC, "100"), HealthLine("P3", kCodeC, "100"), HealthLine("P2", kCodeA, "100"),
         HealthLine("P2", kCodeC, "100"), HealthLine("P4", kCodeC, "1,000"), HealthLine("P5", kCodeC, "60")});
    auto m = Health();
    Ref<IKWO_YKYJ_SYJKBXSummaryItems> out;
    // Refused rows do not make the import fail. It returns 0, and error code 2 tells that the
    // message is the path of the report.
    ASSERT_EQ(m->ImportObjectsFromFile(file, out, nullptr), 0) << m->GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(m->GetErrorInfo()->GetErrorCode(), 2);
    ASSERT_EQ(out->GetCount(), 1);
    Ref<IKWO_YKYJ_SYJKBXSummaryItem> p1 = out->Find("P1");
    ASSERT_TRUE(p1);
    ASSERT_EQ(p1->GetSYJKBXItems()->GetCount(), 2);
    EXPECT_EQ(p1->GetBXHJ(), A("300"));
    EXPECT_EQ(p1->GetTXZT(), 2);
    EXPECT_EQ(p1->GetSYJKBXItems()->GetSYJKBXItem(0)->GetBDSXRQ().DateText(), "2023-05-01");
    // This date is not in the file; it is the first day of the current month, while the effective
    // date above is the one typed in.
    EXPECT_EQ(p1->GetSYJKBXItems()->GetSYJKBXItem(0)->GetQSRQ().DateText(), "2024-06-01");
    EXPECT_EQ(Report(m->GetErrorInfo()->GetErrorMsg()),
              kHead + "共读取[11]条信息，其中[2]条信息正确，可以导入。\r\n" + kHead + kHead + "导入信息\r\n" +
                  kHead +
                  "\r\n\r\n证照类型[或证照号码]为空，请检查。\r\n\r\n"
                  "\r\n\r\n证照类型不符合校验规则，请检查。\r\n\r\n"
                  "\r\n\r\n不存在当前纳税人[1101051980010P8]，请检查。\r\n\r\n"
                  "\r\n姓名【张P3】证照类型【居民身份证】证照号码【1101051980010P3】"
                  "对应的纳税人未填写商业健康保险费，无需填写商业健康保险附表，请检查。"
                  "\r\n "
                  "税优识别码【2015ABCDEFGHIJKLA1】已被姓名【张P1】证照类型【居民身份证】证照号码【1101051980"
                  "010P1】"
                  "使用，请勿重复录入\r\n"
                  "\r\n\r\n本期扣除金额必须是数字。\r\n\r\n"
                  "\r\n姓名【张P5】证照类型【居民身份证】证照号码【1101051980010P5】"
                  "总商业健康保险费与商业健康保险附表中本期扣除总金额不一致，请修改。\r\n");
    // Saving is the caller's step.
    EXPECT_EQ(Count("KWO_YKYJ_SYJKBXMXB"), 0);
    // The groups go to the save as the import returned them, and both policies of P1 arrive in the
    // table that was empty a moment ago.
    ASSERT_EQ(m->SaveObjects(out.get(), "SAVETYPE=INSERT;", nullptr), 0);
    EXPECT_EQ(Count("KWO_YKYJ_SYJKBXMXB", "NSRID = 'P1'"), 2);
}

TEST_F(InsuranceTest, ImportsRefuseMissingFilesOtherLayoutsAndCountAHeaderOnlyFile) {
    auto health = Health();
    Ref<IKWO_YKYJ_SYJKBXSummaryItems> out;
    EXPECT_EQ(health->ImportObjectsFromFile((dir_ / "none.xlsx").string(), out, nullptr), -1);
    EXPECT_EQ(health->GetErrorInfo()->GetErrorMsg(),
              "您选择的导入文件[" + (dir_ / "none.xlsx").string() + "]不存在！");
    // A pension header on an otherwise readable workbook: the layout is recognised by its header,
    // and the import stops before any row.
    const std::string other = Workbook(dir_ / "other.xlsx", kSYYLBXImportHeader, {});
    EXPECT_EQ(health->ImportObjectsFromFile(other, out, nullptr), -1);
    EXPECT_EQ(health->GetErrorInfo()->GetErrorMsg(),
              "您选择的文件非系统模板，请下载系统导入模板进行收入信息填写。");
    const std::string empty = Workbook(dir_ / "empty.xlsx", kSYJKBXImportHeader, {});
    // A file without data rows is no error. The result is an empty list, and a report with zero
    // counts is still written.
    ASSERT_EQ(health->ImportObjectsFromFile(empty, out, nullptr), 0);
    EXPECT_EQ(out->GetCount(), 0);
    EXPECT_NE(Report(health->GetErrorInfo()->GetErrorMsg()).find("共读取[0]条信息，其中[0]条信息正确"),
              std::string::npos);
    // The shipped import templates are the layouts the imports read.
    auto pension = Pension();
    Ref<IKWO_YKYJ_SYYLBXSummaryItems> pensions;
    EXPECT_EQ(
        pension->ImportObjectsFromFile(
            KWO_STAGE_DIR "/resources/Help/zy/税延养老保险扣除情况明细表_导入模板.xlsx", pensions, nullptr),
        0)
        << pension->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(
        health->ImportObjectsFromFile(
            KWO_STAGE_DIR "/resources/Help/zy/商业健康保险税前扣除情况明细表_导入模板.xlsx", out, nullptr),
        0)
        << health->GetErrorInfo()->GetErrorMsg();
}

TEST_F(InsuranceTest, HealthExportImportsBackAsTheSameSchedule) {
    Ref<INsrItem> p1 = AddPayee("P1");
    AddIncome("KWO_YKYJ_GZXJB", "P1", "0101", "10000", "150.5", "0");
    auto m = Health();
    ASSERT_EQ(m->Init(kMonth, 0, false), 0);
    Ref<IKWO_YKYJ_SYJKBXSummaryItem> group = m->GetSummaryItems()->Find("P1");
    // The group belongs to the manager's own list and is filled in place; its total of 150.5 comes
    // from the income row and equals 100 + 50.5.
    group->GetSYJKBXItems()->Add(InsuranceTest::HealthRow(p1.get(), kCodeA, "100").get());
    group->GetSYJKBXItems()->Add(InsuranceTest::HealthRow(p1.get(), kCodeB, "50.5").get());
    // A row without an effective date can be saved and must come out as an empty cell, not as some
    // default date.
    group->GetSYJKBXItems()->GetSYJKBXItem(1)->SetBDSXRQ(DateTime());
    ASSERT_EQ(m->SaveObject(group.get()), 0);

    const std::string exported = (dir_ / "export.xlsx").string();
    ASSERT_EQ(m->ExportObjectsToFile(exported, group->GetSYJKBXItems().get(), nullptr), 0)
        << m->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(m->GetErrorInfo()->GetErrorMsg(), "导出成功！");
    Ref<IExcelService> excel = NewExcelService();
    ASSERT_TRUE(excel->LoadFromFile(exported));
    Ref<IExcelSheet> sheet = excel->GetSheets()->GetSheet(0);
    // Cells are addressed by column, then row, both from 0. The second policy is in row 7, which
    // is why its running number is 2.
    EXPECT_EQ(sheet->GetCellText(0, 1), "税款所属期：2024年06月01日至2024年06月30日");
    EXPECT_EQ(sheet->GetCellText(2, 3), "测试扣缴单位");
    EXPECT_EQ(sheet->GetCellText(6, 3), "91110000123456789X");
    EXPECT_EQ(sheet->GetCellText(0, 7), "2");
    EXPECT_EQ(sheet->GetCellText(2, 6), "居民身份证");
    EXPECT_EQ(sheet->GetCellText(5, 6), "2023-05-01");
    EXPECT_EQ(sheet->GetCellText(5, 7), "");
    EXPECT_EQ(sheet->GetCellNumber(8, 7), 50.5);

    // The exported data columns 1..8 are the import's columns.
    Rows rows;
    for (int r = kSYJKBXFirstDataRow; r < kSYJKBXFirstDataRow + 2; ++r) {
        // Column 0 of the export is the running number, which the import does not need, so it is
        // replaced by a blank.
        std::vector<std::string> row{""};
        for (int c = 1; c <= 8; ++c)
            row.push_back(sheet->GetCellText(c, r));
        row[5] = row[5].empty() ? "2023-07-01" : row[5];  // the import needs an effective date
        rows.push_back(row);
    }
    // Workbook turns the amounts, read back as texts, into number cells again, since they are in
    // columns 6 to 8.
    const std::string back = Workbook(dir_ / "back.xlsx", kSYJKBXImportHeader, rows);
    Ref<IKWO_YKYJ_SYJKBXSummaryItems> out;
    ASSERT_EQ(m->ImportObjectsFromFile(back, out, nullptr), 0);
    ASSERT_EQ(out->GetCount(), 1) << Report(m->GetErrorInfo()->GetErrorMsg());
    Ref<IKWO_YKYJ_SYJKBXItems> items = out->Find("P1")->GetSYJKBXItems();
    ASSERT_EQ(items->GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        // Rows are matched by position, so the order must survive the round trip. The effective
        // date is not compared, because one was filled in above.
        Ref<IKWO_YKYJ_SYJKBXItem> a = group->GetSYJKBXItems()->GetSYJKBXItem(i), b = items->GetSYJKBXItem(i);
        EXPECT_EQ(b->GetSYSBM(), a->GetSYSBM());
        EXPECT_EQ(b->GetBQKCJE(), a->GetBQKCJE());
        EXPECT_EQ(b->GetNDBF(), a->GetNDBF());
        EXPECT_EQ(b->GetYDBF(), a->GetYDBF());
        // The same object, not an equal one: the import links its rows to the payee in the
        // manager's list.
        EXPECT_EQ(b->GetNsrItem().get(), p1.get());
    }
}

TEST_F(InsuranceTest, ExportsMakeRoomBeyondNineteenRowsAndRefuseNothing) {
    Ref<INsrItem> p = AddPayee("P1");
    auto health = Health();
    Ref<IKWO_YKYJ_SYJKBXItems> none = health->NewItems();
    // An empty list is refused with a message instead of producing a form without rows.
    EXPECT_EQ(health->ExportObjectsToFile((dir_ / "x.xlsx").string(), none.get(), nullptr), -1);
    EXPECT_EQ(health->GetErrorInfo()->GetErrorMsg(), "没有可导出信息。");

    // 19 rows still fit the room of the template; the twentieth needs an inserted row.
    for (int count : {19, 20}) {
        Ref<IKWO_YKYJ_SYYLBXItems> items(new TKWO_YKYJ_SYYLBXItems);
        for (int i = 0; i < count; ++i)
            items->Add(InsuranceTest::PensionRow(p.get(), "ACC" + std::to_string(i), "10").get());
        const std::string file = (dir_ / ("pension" + std::to_string(count) + ".xlsx")).string();
        auto pension = Pension();
        ASSERT_EQ(pension->ExportObjects(file, items.get(), nullptr), 0)
            << pension->GetErrorInfo()->GetErrorMsg();
        Ref<IExcelService> excel = NewExcelService();
        ASSERT_TRUE(excel->LoadFromFile(file));
        Ref<IExcelSheet> sheet = excel->GetSheets()->GetSheet(0);
        // The footer stays put while the rows fit and moves down by one for each extra row. Were
        // rows written without making room, the twentieth would overwrite the declaration.
        const int footer = kSYYLBXFirstDataRow + std::max(count, kExportTemplateRows);
        // Nine bytes are the three characters in UTF-8.
        EXPECT_EQ(sheet->GetCellText(0, footer).substr(0, 9), "谨声明") << count;
        EXPECT_EQ(sheet->GetCellText(5, kSYYLBXFirstDataRow), "2024年06月");
        EXPECT_EQ(sheet->GetCellText(3, 4), "测试扣缴单位");
        EXPECT_EQ(sheet->GetCellText(7, 4), "A007");
        // The last row carries the running number equal to the count, so no row was lost near the
        // footer.
        EXPECT_EQ(sheet->GetCellText(0, kSYYLBXFirstDataRow + count - 1), std::to_string(count));
    }
}

TEST_F(InsuranceTest, PensionImportMergesAccountsAndLimitsThemToFive) {
    AddPayee("P1");
    // State 1 is not the normal state, which is enough for the import to refuse the payee's row.
    AddPayee("P2", 1);
    AddPayee("P3");
    AddPayee("P4");
    AddIncome("KWO_YKYJ_GZXJB", "P1", "0101", "10000", "0", "500");
    AddIncome("KWO_YKYJ_GZXJB", "P3", "0101", "30000", "0", "600");
    // Accounts that differ only in case are one account, and the later line replaces the earlier:
    // ACC2 ends at 200, not 300, and 300 + 200 gives the 500 of the income row. The blank entry is
    // counted among the 13 lines but gets no message.
    Rows rows = {PensionLine("P1", "ACC1", "300"), PensionLine("P1", "ACC2", "100"),
                 PensionLine("P1", "acc2", "200"), {},
                 PensionLine("P2", "ACC1", "100"), PensionLine("P4", "ACC1", "100"),
                 PensionLine("P3", "ACC1", "100")};
    // Spoils the check code of P3's first line; the letter also keeps the cell a text.
    rows.back()[7] = "80a4";
    // B1 to B5 are accepted and B6, in sheet row 14, exceeds the limit of five. The five add up to
    // 500 against an income row of 600, so P3 also fails the sum check at the end and is not
    // returned.
    for (int i = 1; i <= 6; ++i)
        rows.push_back(PensionLine("P3", "B" + std::to_string(i), "100"));
    const std::string file = Workbook(dir_ / "pension.xlsx", kSYYLBXImportHeader, rows);
    auto m = Pension();
    Ref<IKWO_YKYJ_SYYLBXSummaryItems> out;
    ASSERT_EQ(m->ImportObjectsFromFile(file, out, nullptr), 0) << m->GetErrorInfo()->GetErrorMsg();
    ASSERT_EQ(out->GetCount(), 1);
    Ref<IKWO_YKYJ_SYYLBXItems> p1 = out->Find("P1")->GetSYYLBXItems();
    ASSERT_EQ(p1->GetCount(), 2);
    EXPECT_EQ(p1->GetSYYLBXItem(1)->GetBQKCJE(), A("200"));
    // Row numbers are those of the sheet, with the header as row 1, so P2's line, the fifth entry,
    // is row 6. Three lines count as good because the merged one is included, unlike the repeated
    // policy in the health import. The sum check follows the row messages and names no row.
    EXPECT_EQ(
        Report(m->GetErrorInfo()->GetErrorMsg()),
        kHead + "共读取[13]条信息，其中[3]条信息正确，可以导入。\r\n" + kHead + kHead + "导入信息\r\n" +
            kHead +
            "\r\n行:6 \r\n【张P2:1101051980010P2】为【非正常】状态，无法导入\r\n\r\n"
            "\r\n行:7 "
            "【张P4:1101051980010P4】对应的纳税人未填写税延养老保险费，无需填写税延养老保险附表，请检查。\r\n"
            "\r\n行:8 \r\n【张P3:1101051980010P3】【报税校验码】必须都为数字，无法导入。\r\n\r\n"
            "\r\n行:14  "
            "【张P3:1101051980010P3】对应的纳税人税延养老保险附表最多允许添加5条保单明细，请检查。\r\n"
            "\r\n【张P3:1101051980010P3】本期扣除金额之和与总税延养老保险费不一致，请检查。\r\n\r\n");
}

}  // namespace
}  // namespace ykyj_insurance_test
