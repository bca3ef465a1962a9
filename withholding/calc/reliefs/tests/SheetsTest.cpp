// The relief spreadsheets over real files: the import of a filled template with its report, the export
// form, the template download, and a round trip from the template through the import and the saved
// schedule to the export form.

#include <algorithm>
#include <array>

#include "declaring/reliefs/JMSheetImport.h"
#include "framework/services/ExcelServiceIntf.h"
#include "withholding/calc/reliefs/tests/ReliefsFixture.h"

namespace reliefs_test {

namespace {

using kwo::IKWO_YKYJ_JMSummary;
using kwo::IKWO_YKYJ_JMSummarys;
using Row = std::array<std::string, 8>;

// Spelled out in full because the import report is compared as one whole string, so the length of
// this separator matters as much as the wording around it.
const std::string kRule = "===================================================";
const std::string kImportTemplate = KWO_STAGE_DIR "/resources/Help/zy/减免事项导入.xlsx";

// A payee's row: name, document type, number, income item, mode, relief item, nature, amount.
Row R(const std::string& nsrid, const std::string& sdxm, const std::string& mode, const std::string& item,
      const std::string& nature, const std::string& amount) {
    // Name and number are built the same way as in AddPayee and Document, so R("P1", ...)
    // describes the payee that AddPayee("P1") registers, and an id that was never added gives an
    // unknown payee. The document type is written as its display name, while the payee itself
    // holds the code 201. A change to either side has to be repeated on the other.
    return {"张" + nsrid, "居民身份证", "11010519800101" + nsrid, sdxm, mode, item, nature, amount};
}

// Cell calls take the column before the row, both counted from zero. Covered or blank cells come
// back as empty texts, so the result has exactly `columns` entries and can be compared with a
// literal list.
std::vector<std::string> SheetRow(kwo::IFileCells* cells, int row, int columns) {
    std::vector<std::string> texts;
    for (int col = 0; col < columns; ++col)
        texts.push_back(cells->GetCellText(col, row));
    return texts;
}

}  // namespace

// Adds to the fixture the way from rows to a real workbook and from an import to its report text.
// Payees and incomes have to be stored before Import is called, since it reloads the month first.
class ReliefSheetsTest : public ReliefsTest {
  protected:
    // The stock template (or a given workbook) with the rows written into its first sheet from row 1.
    std::string WriteImport(const std::vector<Row>& rows, const std::string& from = kImportTemplate,
                            const std::string& name = "import.xlsx") {
        Ref<kwo::IExcelService> excel = kwo::NewExcelService();
        EXPECT_TRUE(excel->LoadFromFile(from)) << excel->GetLastErrorText();
        Ref<kwo::IExcelSheet> sheet = excel->GetSheets()->GetSheet(0);
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c)
                sheet->SetCellText(static_cast<int>(c), static_cast<int>(r) + 1, rows[r][c]);
        const std::string file = (dir_ / name).string();
        EXPECT_TRUE(excel->SaveToFile(file)) << excel->GetLastErrorText();
        return file;
    }
    // Imports the file; the report's text.
    std::string Import(const std::string& file, Ref<IKWO_YKYJ_JMSummarys>& out) {
        // Init loads the month again, so incomes added since the last load are taken into account.
        EXPECT_EQ(manager_->Init(kMonth), 0) << ErrorMsg();
        EXPECT_EQ(manager_->ImportJMFromFile(file, out, nullptr), 0) << ErrorMsg();
        // A finished import returns 0 even when rows were refused. Code 2 then marks the error
        // message as the path of the report file, not as a text for the user, which is why it goes
        // through Report.
        EXPECT_EQ(ErrorCode(), 2);
        return Report(ErrorMsg());
    }
    static std::string Header(int read, int accepted) {
        return "\r\n" + kRule + "\r\n共读取[" + std::to_string(read) + "]条信息，其中[" +
               std::to_string(accepted) + "]条信息正确，可以导入。\r\n" + kRule + "\r\n\r\n";
    }
};

TEST_F(ReliefSheetsTest, ImportChecksEveryRowAndSummary) {
    AddPayee("P1");
    AddPayee("P2");
    AddPayee("P3", 1);  // abnormal
    AddPayee("P4");
    AddIncome("KWO_YKYJ_GZXJB", "P1", "0101", "100.00", "30.00");
    AddIncome("KWO_YKYJ_GZXJB", "P2", "0101", "50.00", "0");
    AddIncome("KWO_YKYJ_GZXJB", "P4", "0101", "20.00", "0");
    // Copied from an otherwise valid P1 row, so that the document type alone can be the reason for
    // refusing it.
    Row blankType = R("P1", "正常工资薪金", "减免税额", kOther, kOtherNature, "1");
    blankType[1] = "";
    Row badType = blankType;
    badType[1] = "驾驶证";
    const std::string file = WriteImport({
        R("P1", "正常工资薪金", "减免税额", kCJLSName, kCJLSNatureName, "40"),            // 2
        R("P1", "正常工资薪金", "减免税额", kOther, kOtherNature, "60.004"),              // 3: codes, rounded
        R("P1", "正常工资薪金", "减免税额", kCJLSName, kCJLSNature, "1"),                 // 4: same as 2
        R("P1", "正常工资薪金", "免税收入", "免税的福利费", "个人所得税免税项目", "30"),  // 5
        Row{},                                                                            // 6: empty
        R("P2", "正常工资薪金", "减免税额", kOther, "其他减免性质", "49"),                // 7: 49 of 50
        R("P4", "正常工资薪金", "免税收入", kExempt, kExemptNature, "5"),        // 8: no exempt income
        R("P9", "正常工资薪金", "减免税额", kOther, kOtherNature, "1"),          // 9: unknown payee
        R("P3", "正常工资薪金", "减免税额", kOther, kOtherNature, "1"),          // 10: abnormal
        R("P1", "正常工资薪金", "减免", kOther, kOtherNature, "1"),              // 11
        R("P1", "正常工资薪金", "减免税额", kOther, kOtherNature, "-1"),         // 12
        R("P1", "正常工资薪金", "减免税额", kOther, kOtherNature, "abc"),        // 13
        blankType,                                                               // 14
        badType,                                                                 // 15
        R("P1", "工资", "减免税额", kOther, kOtherNature, "1"),                  // 16
        R("P1", "正常工资薪金", "减免税额", "不存在的事项", kOtherNature, "1"),  // 17
        R("P1", "正常工资薪金", "减免税额", kOther, "已停用的减免性质", "1"),    // 18
    });
    Ref<IKWO_YKYJ_JMSummarys> out;  // made by the import
    const std::string report = Import(file, out);

    const std::string doc = "11010519800101";
    EXPECT_EQ(report, Header(16, 3) + "错误信息如下：\r\n" + "\r\n行:9 【张P9：" + doc +
                          "P9】在系统中不存在，无法导入\r\n" + "\r\n行:10 【张P3：" + doc +
                          "P3】为【非正常】状态，无法导入\r\n" +
                          "\r\n行:11 【减免方式】项数据不合法，无法导入，请检查。[减免]\r\n" +
                          "\r\n行:12 【减免税额】不能小于零。\r\n" +
                          "\r\n行:13 【减免税额】必须是数字。\r\n" +
                          "\r\n行:14 【证照类型】项为空，无法导入，请检查。\r\n" +
                          "\r\n行:15 【证照类型】项数据不合法，无法导入，请检查。[驾驶证]\r\n" +
                          "\r\n行:16 【所得项目】项数据不合法，无法导入，请检查。[工资]\r\n" +
                          "\r\n行:17 【减免事项】项数据不合法，无法导入，请检查。[不存在的事项]\r\n" +
                          "\r\n行:18 【减免性质】项数据不合法，无法导入，请检查。[已停用的减免性质]\r\n" +
                          "\r\n" + "\r\n" + "\r\n行:4 在行2和行4中填写了相同的减免事项，请合并后导入。\r\n" +
                          "\r\n行:8 姓名【张P4】证照类型【居民身份证】证照号码【" + doc +
                          "P4】对应的纳税人未填写减免税额和免税收入，无需填写减免事项附表，请检查。\r\n" +
                          "\r\n【张P2:" + doc +
                          "P2】明细减免事项的汇总减免税额与总减免税额不一致，请检查。[行:7]\r\n" + "\r\n");

    // The accepted summaries, last first row first, carrying the income rows' totals.
    ASSERT_TRUE(out);
    // One summary for each mode of P1. The groups of P2 and P4 failed as a whole and leave no
    // summary behind.
    ASSERT_EQ(out->GetCount(), 2);
    Ref<IKWO_YKYJ_JMSummary> exempt = out->GetSummary(0);
    EXPECT_EQ(exempt->GetJMFS(), 1);
    EXPECT_EQ(exempt->GetJMJE(), A("30"));
    Ref<IKWO_YKYJ_JMSummary> relief = out->GetSummary(1);
    EXPECT_EQ(relief->GetJMFS(), 0);
    // Taken from the income row's 100.00, which the accepted details have to add up to.
    EXPECT_EQ(relief->GetJMJE(), A("100"));
    ASSERT_EQ(relief->GetJMItems()->GetCount(), 2);
    Ref<kwo::IKWO_YKYJ_JMItem> first = relief->GetJMItems()->GetJMItem(0);
    EXPECT_EQ(first->GetJMSX(), kCJLS);
    EXPECT_EQ(first->GetJMXZ(), kCJLSNature);
    EXPECT_EQ(first->GetKJYWRID(), kAgent);
    EXPECT_EQ(first->GetSDYF(), kMonth);
    EXPECT_EQ(first->GetSDXM(), "0101");
    EXPECT_EQ(first->GetSJLY(), 0);
    // The tag keeps the line number in the same count as the report, so a later message can still
    // point to the user's row.
    EXPECT_EQ(first->GetTag(), "RowId=2;");
    EXPECT_EQ(relief->GetJMItems()->GetJMItem(1)->GetJMJE(), A("60"));
    // The manager's own summary is left as it was until the import is saved.
    EXPECT_EQ(manager_->GetJMSummarys()->Find("P1", "0101", 0)->GetTXZT(), 1);
    // Importing writes nothing to the detail table; that is left to SaveObjects.
    EXPECT_EQ(Count(), 0);
}

// Rules that apply to a payee's rows together: at most five relief rows, the monthly quota, and
// rounding before adding up. A group is accepted or refused as a whole, so `accepted` is either
// every row of the case or 0.
TEST_F(ReliefSheetsTest, ImportGroupRules) {
    AddPayee("P1");
    struct Case {
        const char* name;
        // Chosen to equal the sum of the case's rows in cents, so that a sum mismatch cannot hide
        // the rule being checked. For 33.335 the income carries 33.34: the row matches after
        // rounding and would differ without it. The quota pair sits on both sides of the limit,
        // 500 passing and 500.01 failing.
        const char* jmse;
        std::vector<Row> rows;
        int accepted;
        std::string message;  // the one grouping error, empty for none
    } cases[] = {
        {"six rows",
         "6",
         {R("P1", "正常工资薪金", "减免税额", kCJLS, kCJLSNature, "1"),
          R("P1", "正常工资薪金", "减免税额", kOther, kOtherNature, "1"),
          R("P1", "正常工资薪金", "减免税额", "多项减免", "多项减免一", "1"),
          R("P1", "正常工资薪金", "减免税额", "多项减免", "多项减免二", "1"),
          R("P1", "正常工资薪金", "减免税额", "多项减免", "多项减免三", "1"),
          R("P1", "正常工资薪金", "减免税额", "多项减免", "多项减免四", "1")},
         0,
         "共填写了【6】条减免事项[行:2,3,4,5,6,7]，系统最多支持添加5条，请修改"},
        {"five rows",
         "5",
         {R("P1", "正常工资薪金", "减免税额", kCJLS, kCJLSNature, "1"),
          R("P1", "正常工资薪金", "减免税额", kOther, kOtherNature, "1"),
          R("P1", "正常工资薪金", "减免税额", "多项减免", "多项减免一", "1"),
          R("P1", "正常工资薪金", "减免税额", "多项减免", "多项减免二", "1"),
          R("P1", "正常工资薪金", "减免税额", "多项减免", "多项减免三", "1")},
         5,
         ""},
        {"quota equal", "500", {R("P1", "正常工资薪金", "减免税额", kCJLS, kCJLSNature, "500")}, 1, ""},
        {"quota exceeded",
         "500.01",
         {R("P1", "正常工资薪金", "减免税额", kCJLS, kCJLSNature, "500.01")},
         0,
         "的[残疾、孤老、烈属减征个人所得税]减免税额超过定额[500.00]，请修改。[行:2]"},
        {"amount rounded to cents before the sum",
         "33.34",
         {R("P1", "正常工资薪金", "减免税额", kOther, kOtherNature, "33.335")},
         1,
         ""},
    };
    for (const Case& c : cases) {
        // The cases share one database. Without the delete, P1 would keep the income rows of
        // earlier cases and the totals would no longer match the sheet.
        ASSERT_TRUE(db_->NewCommand()->ExecSQL("DELETE FROM KWO_YKYJ_GZXJB"));
        AddIncome("KWO_YKYJ_GZXJB", "P1", "0101", c.jmse, "0");
        // A prepared list is handed in here, whereas the previous test passes an empty reference;
        // the import accepts both.
        Ref<IKWO_YKYJ_JMSummarys> out = manager_->NewJMSummarys();
        const std::string report = Import(WriteImport(c.rows), out);
        // A refused group may leave no summary to ask for, so the count is checked before
        // GetSummary(0). One payee, one income item and one mode mean that the first summary holds
        // all accepted rows.
        EXPECT_EQ(out->CountWithItems() ? out->GetSummary(0)->GetJMItems()->GetCount() : 0, c.accepted)
            << c.name;
        // Without a message the report ends after the header; the line introducing the errors
        // appears only when there is one.
        std::string expected = Header(static_cast<int>(c.rows.size()), c.accepted);
        if (!c.message.empty())
            expected += "错误信息如下：\r\n\r\n【张P1:11010519800101P1】" + c.message + "\r\n\r\n";
        EXPECT_EQ(report, expected) << c.name;
    }
}

// Files that cannot be imported at all return -1 and put a text for the user in the error message.
// This differs from refused rows, where the call returns 0 and the message is a report path.
TEST_F(ReliefSheetsTest, ImportRefusesOtherFiles) {
    Ref<IKWO_YKYJ_JMSummarys> out;
    const std::string missing = (dir_ / "missing.xlsx").string();
    EXPECT_EQ(manager_->ImportJMFromFile(missing, out, nullptr), -1);
    EXPECT_EQ(ErrorCode(), 1);
    EXPECT_EQ(ErrorMsg(), "您选择的导入文件[" + missing + "]不存在！");

    Ref<kwo::IExcelService> excel = kwo::NewExcelService();
    excel->NewWorkbook();
    Ref<kwo::IExcelSheet> sheet = excel->GetSheets()->GetSheet(0);
    // All captions are right except the one replaced afterwards, which shows that a single
    // differing caption is enough to reject the workbook.
    for (size_t c = 0; c < kwo::kJMImportCaptions.size(); ++c)
        sheet->SetCellText(static_cast<int>(c), 0, kwo::kJMImportCaptions[c]);
    sheet->SetCellText(1, 0, "证照类型");  // without the asterisk
    const std::string other = (dir_ / "other.xlsx").string();
    ASSERT_TRUE(excel->SaveToFile(other));
    EXPECT_EQ(manager_->ImportJMFromFile(other, out, nullptr), -1);
    EXPECT_EQ(ErrorMsg(), "您选择的文件非系统模板，请下载系统导入模板进行减免事项填写。");

    const std::string text = (dir_ / "text.xlsx").string();
    // The extension fits but the content does not. The wording is left open here; only the
    // failure, its code and a non-empty message are fixed.
    kwo::SaveStringToFile("not a workbook", text);
    EXPECT_EQ(manager_->ImportJMFromFile(text, out, nullptr), -1);
    EXPECT_EQ(ErrorCode(), 1);
    EXPECT_FALSE(ErrorMsg().empty());
}

// The form has five item rows, sheet rows 5 to 9, with the total in row 10. Up to five items leave
// the total there; beyond that it moves down to row 5 + items, so seven items put it in row 12.
TEST_F(ReliefSheetsTest, ExportFormGrowsWithItsRows) {
    std::vector<Ref<kwo::INsrItem>> payees = {AddPayee("P1"), AddPayee("P2")};
    struct Case {
        int items;
        int totalRow;
    } cases[] = {{3, 10}, {5, 10}, {7, 12}};
    for (const Case& c : cases) {
        // The items spread over two summaries, as the list holds them.
        Ref<IKWO_YKYJ_JMSummarys> jm = manager_->NewJMSummarys();
        std::vector<std::string> amounts;
        for (int s = 0; s < 2; ++s) {
            // The summary total is set to 0 on purpose: the sum expected further down can then
            // only come from the items.
            Ref<IKWO_YKYJ_JMSummary> summary = Summary(payees[s].get(), s ? "0401" : "0101", 0, "0");
            // Items alternate between the payees: of five, P1 gets 1.25, 3.25 and 5.25, and P2
            // gets 2.25 and 4.25.
            for (int i = s; i < c.items; i += 2) {
                const std::string amount = std::to_string(i + 1) + ".25";
                summary->GetJMItems()->Add(
                    Item(payees[s].get(), summary->GetSDXM(), 0, kCJLS, kCJLSNature, amount.c_str()).get());
            }
            jm->Add(summary.get());
        }
        const std::string file = (dir_ / ("form" + std::to_string(c.items) + ".xlsx")).string();
        ASSERT_EQ(manager_->ExportObjects(jm.get(), nullptr, file), 0) << ErrorMsg();

        Ref<kwo::IExcelService> excel = kwo::NewExcelService();
        ASSERT_TRUE(excel->LoadFromFile(file)) << excel->GetLastErrorText();
        Ref<kwo::IExcelSheet> sheet = excel->GetSheets()->GetSheet(0);
        EXPECT_EQ(sheet->GetCellText(0, 1), "所属期：  2024年06月01日 至 2024年06月30日");
        EXPECT_EQ(sheet->GetCellText(2, 2), "测试扣缴单位");
        EXPECT_EQ(sheet->GetCellText(7, 2), "A007");
        // The form lists summary after summary, so the alternating numbers have to be mapped back.
        // With five items P1 fills the first three rows; k = 3 is then P2's first item, number 1,
        // with the amount 2.25.
        const int p1Items = (c.items + 1) / 2;
        for (int k = 0; k < c.items; ++k) {
            const int row = 5 + k;
            const bool first = k < p1Items;
            const int item = first ? 2 * k : 2 * (k - p1Items) + 1;
            // Columns 4 and 6 are empty because they are the covered halves of the merged cells
            // 3-4 and 5-6.
            EXPECT_EQ(SheetRow(sheet.get(), row, 8),
                      (std::vector<std::string>{std::to_string(k + 1), first ? "张P1" : "张P2",
                                                first ? "NSRSBHP1" : "NSRSBHP2",
                                                first ? "正常工资薪金" : "一般劳务报酬所得", "", kCJLSName,
                                                "", std::to_string(item + 1) + ".25"}))
                << c.items << " row " << row;
        }
        double total = 0;
        for (int i = 0; i < c.items; ++i)
            total += i + 1.25;
        // Amounts ending in .25 are exact as doubles, so comparing for equality is sound here.
        // Three items give 1.25 + 2.25 + 3.25 = 6.75.
        EXPECT_EQ(sheet->GetCellNumber(7, c.totalRow), total) << c.items;
        EXPECT_EQ(sheet->GetCellText(0, c.totalRow), "合计") << c.items;
        const std::vector<kwo::CellRange> merges = sheet->GetMergedCells();
        // Looks at the rows added below the stock ones, which need the same merges. It runs for
        // seven items only, over rows 10 and 11; for three and five the total is in row 10 and the
        // loop is empty.
        for (int row = 10; row < c.totalRow; ++row) {
            EXPECT_NE(std::find(merges.begin(), merges.end(), kwo::CellRange{3, row, 4, row}), merges.end())
                << row;
            EXPECT_NE(std::find(merges.begin(), merges.end(), kwo::CellRange{5, row, 6, row}), merges.end())
                << row;
        }
    }

    // Nothing to write, or nowhere to write it.
    Ref<IKWO_YKYJ_JMSummarys> empty = manager_->NewJMSummarys();
    EXPECT_EQ(manager_->ExportObjects(empty.get(), nullptr, (dir_ / "none.xlsx").string()), -1);
    EXPECT_FALSE(fs::exists(dir_ / "none.xlsx"));
    // Only exempt incomes: the month comes from them and no row is written.
    Ref<IKWO_YKYJ_JMSummarys> ms = manager_->NewJMSummarys();
    ms->Add(Summary(payees[0].get(), "0101", 1, "5",
                    {Item(payees[0].get(), "0101", 1, kExempt, kExemptNature, "5")})
                .get());
    ASSERT_EQ(manager_->ExportObjects(nullptr, ms.get(), (dir_ / "ms.xlsx").string()), 0);
    Ref<kwo::IExcelService> excel = kwo::NewExcelService();
    ASSERT_TRUE(excel->LoadFromFile((dir_ / "ms.xlsx").string()));
    EXPECT_EQ(excel->GetSheets()->GetSheet(0)->GetCellText(0, 1),
              "所属期：  2024年06月01日 至 2024年06月30日");
    EXPECT_EQ(excel->GetSheets()->GetSheet(0)->GetCellText(1, 5), "");
    // The total row is still there and holds zero, as exempt amounts do not count towards it.
    EXPECT_EQ(excel->GetSheets()->GetSheet(0)->GetCellNumber(7, 10), 0.0);
}

// The second sheet lists what may be entered. From the rule dictionary it leaves out the nature
// flagged N and the exempt-income item, but keeps the five natures that carry no flag at all.
TEST_F(ReliefSheetsTest, TemplateListsTheValidReliefsOfEachIncomeItem) {
    const std::string file = (dir_ / "template.xlsx").string();
    ASSERT_EQ(manager_->ExportTemplate(file, nullptr), 0) << ErrorMsg();
    Ref<kwo::IExcelService> excel = kwo::NewExcelService();
    ASSERT_TRUE(excel->LoadFromFile(file)) << excel->GetLastErrorText();
    Ref<kwo::IExcelSheet> rows = excel->GetSheets()->GetSheet(0);
    for (size_t c = 0; c < kwo::kJMImportCaptions.size(); ++c)
        EXPECT_EQ(rows->GetCellText(static_cast<int>(c), 0), kwo::kJMImportCaptions[c]);

    Ref<kwo::IExcelSheet> reference = excel->GetSheets()->GetSheet(1);
    // Order counts as well as content. Six wage items with 1 + 1 + 5 natures give 42 rows, and
    // four labour items with one nature each give 4 more, 46 in total.
    std::vector<std::vector<std::string>> expected;
    const std::pair<const char*, const char*> wageItems[] = {
        {"0101", "正常工资薪金"},     {"0107", "其他工资薪金所得"},   {"0108", "解除劳动合同一次性补偿金"},
        {"0109", "个人股权激励收入"}, {"0111", "提前退休一次性补贴"}, {"0110", "年金领取"}};
    for (const auto& [code, name] : wageItems) {
        expected.push_back({"减免税额", name, kCJLS, kCJLSName, kCJLSNature, kCJLSNatureName});
        expected.push_back({"减免税额", name, kOther, "其他减免", kOtherNature, "其他减免性质"});
        const char* numbers[] = {"一", "二", "三", "四", "五"};
        for (int j = 0; j < 5; ++j)
            expected.push_back({"减免税额", name, "SXA031901100", "多项减免",
                                "009901270" + std::to_string(j + 1), std::string("多项减免") + numbers[j]});
    }
    for (const char* name :
         {"一般劳务报酬所得", "保险营销员佣金收入", "证券经纪人佣金收入", "其他劳务报酬所得"})
        expected.push_back({"减免税额", name, kCJLS, kCJLSName, kCJLSNature, kCJLSNatureName});
    std::vector<std::vector<std::string>> got;
    // Reading stops at the first empty row, so a gap inside the list would shorten the result and
    // fail the comparison.
    for (int row = 2; !reference->IsRowEmpty(row); ++row)
        got.push_back(SheetRow(reference.get(), row, 6));
    EXPECT_EQ(got, expected);
    // Author's remuneration and royalties have no relief item in the dictionary.
    EXPECT_EQ(ErrorMsg(), "未查询到减免事项信息。");

    EXPECT_EQ(manager_->ExportTemplate("", nullptr), -1);
    // A missing target folder is reported as a failed download and is not created.
    EXPECT_EQ(manager_->ExportTemplate((dir_ / "no-folder" / "t.xlsx").string(), nullptr), -1);
    EXPECT_EQ(ErrorMsg(), "减免事项附表模板下载失败，请重试！");
}

// Goes through the steps in the order a user takes them, with one wage and one non-wage income, so
// that the import has to find totals in both income tables.
TEST_F(ReliefSheetsTest, RoundTripFromTemplateToExportForm) {
    AddPayee("P1");
    AddPayee("P2");
    AddIncome("KWO_YKYJ_GZXJB", "P1", "0101", "100.00", "30.00");
    AddIncome("KWO_YKYJ_FGZXJB", "P2", "0401", "25.50", "0");
    ASSERT_EQ(manager_->Init(kMonth), 0);
    // The incomes carry relief amounts and an exempt income but no details are stored yet, so the
    // month is not ready to declare.
    EXPECT_FALSE(manager_->GetCanDeclare());

    const std::string downloaded = (dir_ / "template.xlsx").string();
    ASSERT_EQ(manager_->ExportTemplate(downloaded, nullptr), 0);
    // The user fills the downloaded template and saves it under another name.
    const std::string filled =
        WriteImport({R("P1", "正常工资薪金", "减免税额", kCJLSName, kCJLSNatureName, "40"),
                     R("P1", "正常工资薪金", "减免税额", kOther, kOtherNature, "60"),
                     R("P1", "正常工资薪金", "免税收入", kExempt, kExemptNature, "30"),
                     R("P2", "一般劳务报酬所得", "减免税额", kCJLS, kCJLSNature, "25.50")},
                    downloaded, "filled.xlsx");
    Ref<IKWO_YKYJ_JMSummarys> imported = manager_->NewJMSummarys();
    Import(filled, imported);
    // P1 with relief, P1 with exempt income and P2 with relief: the four filled rows form three
    // groups.
    ASSERT_EQ(imported->GetCount(), 3);
    ASSERT_EQ(manager_->SaveObjects(imported.get(), 0, nullptr), 0) << ErrorMsg();

    // A fresh load of the month gives the same schedule, complete now.
    ASSERT_EQ(manager_->Init(kMonth), 0);
    EXPECT_TRUE(manager_->GetCanDeclare()) << ErrorMsg();
    EXPECT_EQ(StoredRows(), (std::vector<std::string>{
                                "P1|202406|0101|0|SXA031900042|0005012710|40.00",
                                "P1|202406|0101|0|SXA031901000|0099012799|60.00",
                                "P1|202406|0101|1|SXA031900700|0001011608|30.00",
                                "P2|202406|0401|0|SXA031900042|0005012710|25.50",
                            }));

    const std::string form = (dir_ / "form.xlsx").string();
    // The exempt summaries are passed too, yet they add neither a row nor an amount to the form.
    ASSERT_EQ(manager_->ExportObjects(manager_->GetJMSummarys().get(), manager_->GetMSSummarys().get(), form),
              0);
    Ref<kwo::IExcelService> excel = kwo::NewExcelService();
    ASSERT_TRUE(excel->LoadFromFile(form));
    Ref<kwo::IExcelSheet> sheet = excel->GetSheets()->GetSheet(0);
    // The non-wage table comes first in the month's summaries.
    EXPECT_EQ(
        SheetRow(sheet.get(), 5, 8),
        (std::vector<std::string>{"1", "张P2", "NSRSBHP2", "一般劳务报酬所得", "", kCJLSName, "", "25.5"}));
    EXPECT_EQ(SheetRow(sheet.get(), 6, 8),
              (std::vector<std::string>{"2", "张P1", "NSRSBHP1", "正常工资薪金", "", kCJLSName, "", "40"}));
    EXPECT_EQ(SheetRow(sheet.get(), 7, 8),
              (std::vector<std::string>{"3", "张P1", "NSRSBHP1", "正常工资薪金", "", "其他减免", "", "60"}));
    EXPECT_EQ(sheet->GetCellText(1, 8), "");
    // 25.5 + 40 + 60; the exempt 30 is not part of it.
    EXPECT_EQ(sheet->GetCellNumber(7, 10), 125.5);
}

}  // namespace reliefs_test
