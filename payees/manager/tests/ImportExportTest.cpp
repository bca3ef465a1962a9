/*
 * Runs the manager's import and export on real workbooks. A test writes a file under the
 * template's headings, imports it into a list of good and a list of bad rows, and compares both
 * lists and the reasons kept on the bad items. SetUp reads the headings from the template before
 * any test body runs, and Workbook places cell texts by them. Exported files are opened with the
 * Excel service or imported again, which holds the two directions to the same captions and codes.
 * One derived fixture repeats the import without the code dictionaries.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <map>

#include "framework/records/ColumnInfo.h"
#include "framework/records/Items.h"
#include "framework/services/ExcelServiceIntf.h"
#include "payees/manager/tests/PayeeFixture.h"

namespace payee_test {
namespace {

using kwo::Ref;

class PayeeImportTest : public PayeeTest {
  protected:
    // The headings of the shipped template, and their columns.
    void SetUp() override {
        // The base must run first, as the template's path comes from manager_.
        PayeeTest::SetUp();
        Ref<kwo::IExcelService> excel = kwo::NewExcelService();
        ASSERT_TRUE(excel->LoadFromFile(manager_->GetImportTemplateFile())) << excel->GetLastErrorText();
        Ref<kwo::IExcelSheet> sheet = excel->GetActiveSheet();
        for (int c = 0; c < sheet->GetColCount(); ++c) {
            // Cells are addressed by column, then row, both from zero. Row 0 holds the headings.
            headings_.push_back(sheet->GetCellText(c, 0));
            col_[headings_.back()] = c;
        }
    }

    // A workbook of the template's headings and the given rows (heading -> text).
    std::string Workbook(const std::vector<std::map<std::string, std::string>>& rows,
                         const std::vector<std::string>& headings = {}) {
        // An empty list of headings means those of the template. A row entry whose heading is not
        // in use is left out without notice, which the mapping test relies on.
        const auto& heads = headings.empty() ? headings_ : headings;
        Ref<kwo::IExcelService> excel = kwo::NewExcelService();
        excel->NewWorkbook();
        Ref<kwo::IExcelSheet> sheet = excel->GetActiveSheet();
        for (size_t c = 0; c < heads.size(); ++c)
            sheet->SetCellText(static_cast<int>(c), 0, heads[c]);
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < heads.size(); ++c)
                if (auto it = rows[r].find(heads[c]); it != rows[r].end()) {
                    // Data starts below the heading, so rows[0] goes to row 1. Only the employment
                    // date is written as a date cell, and only if it parses. Other dates, such as
                    // the birth date, stay text, so the import meets both forms.
                    const int row = static_cast<int>(r) + 1;
                    if (auto date = kwo::DateTime::Parse(it->second); date && it->first == "任职受雇从业日期")
                        sheet->SetCellDate(static_cast<int>(c), row, *date);  // a real date cell
                    else
                        sheet->SetCellText(static_cast<int>(c), row, it->second);
                }
        // The counter gives each workbook of a test its own name, import1.xlsx, import2.xlsx and
        // so on, so a later one does not overwrite an earlier one.
        const std::string file = (dir_ / ("import" + std::to_string(++files_) + ".xlsx")).string();
        EXPECT_TRUE(excel->SaveToFile(file)) << excel->GetLastErrorText();
        return file;
    }

    // A row that passes the import as it stands if the number is valid. Tests change one cell to
    // provoke one fault. Cells hold the names a user would type, not codes, and sex and birth date
    // are left to the number.
    static std::map<std::string, std::string> Row(const std::string& name, const std::string& number) {
        return {{"姓名", name},
                {"证照类型", "居民身份证"},
                {"证照号码", number},
                {"国籍(地区)", "中国"},
                {"任职受雇从业类型", "雇员"},
                {"任职受雇从业日期", "2021-03-01"},
                {"手机号码", "13900139000"},
                {"人员状态", "正常"}};
    }

    // Joins the names in list order, so one comparison checks which rows arrived and in what
    // order. An empty list gives an empty text.
    static std::string Names(kwo::INsrItems& list) {
        std::string out;
        for (int i = 0; i < list.GetCount(); ++i)
            out += (i ? "," : "") + list.GetNsrItem(i)->GetXM();
        return out;
    }

    std::vector<std::string> headings_;
    // Zero-based column of each heading. Messages count columns from one, so tests add 1.
    std::map<std::string, int> col_;
    int files_ = 0;
};

TEST_F(PayeeImportTest, TemplateHoldsTheImportedColumns) {
    ASSERT_FALSE(headings_.empty());
    auto columns = manager_->GetColumnInfos();
    int imported = 0;
    for (int i = 0; i < columns->GetCount(); ++i)
        if (columns->GetItem(i)->GetIsImport()) {
            // imported doubles as the index into the headings, so the captions must match in order
            // as well. If the template has too few headings, at() throws and the test fails.
            EXPECT_EQ(headings_.at(static_cast<size_t>(imported)), columns->GetItem(i)->GetCaption());
            ++imported;
        }
    // Catches the opposite case, a template with more headings than there are imported columns.
    EXPECT_EQ(static_cast<size_t>(imported), headings_.size());
    EXPECT_EQ(manager_->GetImportTemplateName(), "人员信息");
}

TEST_F(PayeeImportTest, GoodBadAndDuplicateRows) {
    const std::string stored = IdNumber("19880808", 9);
    Save({Payee("已有", stored)});
    // Two rows of the file share this number, while the number in stored belongs to a payee
    // already in the table. The import treats the two kinds of duplicate differently.
    const std::string twin = IdNumber("19920202", 5);
    auto wrongKind = Row("错类型", IdNumber("19930303", 6));
    wrongKind["证照类型"] = "火星证";
    auto noDate = Row("错日期", IdNumber("19940404", 7));
    noDate["离职日期"] = "下个月";
    const std::string file =
        Workbook({Row("张三", IdNumber("19900307", 1)), Row("王五", IdNumber("19000229", 3)), Row("甲", twin),
                  Row("乙", twin), Row("已有二", stored), wrongKind, noDate});

    auto ok = manager_->NewNsrItems();
    auto bad = manager_->NewNsrItems();
    // Faulty rows don't make the import fail. It returns 0 and sorts them into bad.
    ASSERT_EQ(manager_->ImportNsrItems(file, ok.get(), bad.get(), 0, nullptr, nullptr), 0)
        << manager_->GetErrorInfo()->GetErrorMsg();
    // 甲 and 乙 have the same document and both pass: only a payee already stored counts as a
    // duplicate here. The choice between the two is made further down.
    EXPECT_EQ(Names(*ok), "张三,甲,乙");
    EXPECT_EQ(Names(*bad), "王五,已有二,错类型,错日期");
    auto reason = [&](int i) { return bad->GetNsrItem(i)->GetErrorInfo()->GetErrorMsg(); };
    // 1900 is divisible by 100 but not by 400, so it was no leap year and had no 29 February.
    EXPECT_EQ(reason(0), "身份证号码无效:日期无效,不能为零或超出当月最大值(29)");
    EXPECT_EQ(reason(1), "人员 [证照类型:居民身份证] [证照号码:" + stored + "]已存在。");
    EXPECT_EQ(reason(2), "[证照类型]填写不正确。");
    EXPECT_EQ(reason(3), "[离职日期]不是正确的日期。");

    // Names became codes; sex and birth date came from the number; the date cell was read as a date.
    Ref<kwo::INsrItem> zhang = ok->GetNsrItem(0);
    EXPECT_EQ(zhang->GetZZLX(), "201");
    EXPECT_EQ(zhang->GetGJ(), "156");
    EXPECT_EQ(zhang->GetSFGY(), 10);
    // The row has no cell for the sex. The 17th digit of the number is 1, and an odd digit there
    // stands for a man.
    EXPECT_EQ(zhang->GetXB(), "1");
    EXPECT_EQ(zhang->GetCSNY(), *kwo::DateTime::FromParts(1990, 3, 7));
    EXPECT_EQ(zhang->GetRZSGRQ(), *kwo::DateTime::FromParts(2021, 3, 1));

    // The faulty rows with their reasons, written as a workbook.
    const std::string errors = (dir_ / "错误数据.xls").string();
    // The name asks for .xls, but the file is written as .xlsx, and that is the one opened below.
    ASSERT_TRUE(manager_->ExportImportErrors(errors, bad.get(), nullptr, nullptr))
        << manager_->GetErrorInfo()->GetErrorMsg();
    Ref<kwo::IExcelService> excel = kwo::NewExcelService();
    ASSERT_TRUE(excel->LoadFromFile((dir_ / "错误数据.xlsx").string())) << excel->GetLastErrorText();
    Ref<kwo::IExcelSheet> sheet = excel->GetActiveSheet();
    const int last = sheet->GetColCount() - 1;
    EXPECT_EQ(sheet->GetCellText(last, 0), "错误信息");
    // The reasons stand in an extra last column. Row 0 is the heading, 王五 is row 1, 已有二 row 2 and
    // 错类型 row 3. With 错日期 that makes five rows.
    EXPECT_EQ(sheet->GetCellText(last, 3), "[证照类型]填写不正确。");
    EXPECT_EQ(sheet->GetRowCount(), 5);

    // Corrected in the result screen, the row passes the second check.
    bad->GetNsrItem(2)->SetZZLX("201");
    // With 1 the call checks the items in bad again. A row that now passes moves to the end of ok,
    // and the three rows already there are not added a second time.
    ASSERT_EQ(manager_->ImportNsrItems(file, ok.get(), bad.get(), 1, nullptr, nullptr), 0);
    EXPECT_EQ(Names(*ok), "张三,甲,乙,错类型");
    EXPECT_EQ(Names(*bad), "王五,已有二,错日期");
    // The moved row closed the gap, so index 2 is now 错日期. It keeps its reason although nobody
    // touched it.
    EXPECT_EQ(bad->GetNsrItem(2)->GetErrorInfo()->GetErrorMsg(), "[离职日期]不是正确的日期。");

    // The screen keeps the last of rows with one document, then saves.
    auto save = manager_->NewNsrItems();
    // Walking backwards meets 乙 before 甲, so 乙 is taken and 甲 is skipped as already present. save
    // ends up as 错类型, 乙, 张三.
    for (int i = ok->GetCount() - 1; i >= 0; --i) {
        auto p = ok->GetNsrItem(i);
        if (save->FindByDocument(p->GetZZLX(), p->GetZZHM()) < 0)
            save->AddNsrItem(p.get());
    }
    ASSERT_EQ(manager_->SaveNsrItems(save.get(), "SAVETYPE=INSERT;", nullptr, 0), 0)
        << ReadFile(manager_->GetErrorInfo()->GetErrorMsg());
    // Counts the payees of this save, not of the table, which also holds 已有.
    EXPECT_EQ(manager_->GetSavedDomesticCount(), 3);
    EXPECT_EQ(Rows("SELECT XM FROM NSRJCXXZB WHERE ZZHM = '" + twin + "'"), "乙\n");
}

TEST_F(PayeeImportTest, TextsTheBureauCannotTakeAreRefusedByTheirCell) {
    const std::string file =
        Workbook({Row("张三", IdNumber("19900307", 1)), Row("李\x01四", IdNumber("19900307", 2)),
                  Row("王五", IdNumber("19900307", 3))});
    // A name of raw bytes that are no UTF-8, as another program may write it.
    zip_t* z = zip_open(file.c_str(), 0, nullptr);
    // The workbook is a zip archive, so the broken name can be put into its shared strings without
    // going through the Excel service.
    ASSERT_NE(z, nullptr);
    zip_stat_t st;
    ASSERT_EQ(zip_stat(z, "xl/sharedStrings.xml", 0, &st), 0);
    // zip_stat gives the unpacked size, so the whole entry fits and one read must return all of
    // it.
    std::string strings(st.size, '\0');
    zip_file_t* in = zip_fopen(z, "xl/sharedStrings.xml", 0);
    ASSERT_EQ(zip_fread(in, strings.data(), st.size), static_cast<zip_int64_t>(st.size));
    zip_fclose(in);
    const size_t at = strings.find("王五");
    ASSERT_NE(at, std::string::npos);
    // Puts the byte FF between the two characters, making seven bytes out of six. The name is no
    // longer UTF-8, while the XML around it stays unchanged.
    strings.replace(at, std::string("王五").size(), "王\xff五");
    // The last argument 0 leaves the buffer with the caller, and libzip neither copies nor frees
    // it. strings must stay alive and unchanged until zip_close, which does the actual writing.
    zip_file_add(z, "xl/sharedStrings.xml", zip_source_buffer(z, strings.data(), strings.size(), 0),
                 ZIP_FL_OVERWRITE);
    ASSERT_EQ(zip_close(z), 0);

    auto ok = manager_->NewNsrItems();
    auto bad = manager_->NewNsrItems();
    ASSERT_EQ(manager_->ImportNsrItems(file, ok.get(), bad.get(), 0, nullptr, nullptr), 0)
        << manager_->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Names(*ok), "张三");
    ASSERT_EQ(bad->GetCount(), 2);
    const std::string column = std::to_string(col_.at("姓名") + 1);
    // Works for the first 26 columns, A to Z. If the name column ever moved beyond Z, two letters
    // would be needed.
    const std::string letter(1, static_cast<char>('A' + col_.at("姓名")));
    // The message counts rows as the sheet shows them, from 1 with the heading: 张三 is row 2, 李四
    // row 3 and 王五 row 4.
    EXPECT_EQ(bad->GetNsrItem(0)->GetErrorInfo()->GetErrorMsg(),
              "[姓名]第3行第" + column + "列（单元格" + letter +
                  "3）含有无法识别的字符或控制字符，请修改后重新导入。");
    EXPECT_EQ(bad->GetNsrItem(1)->GetErrorInfo()->GetErrorMsg(),
              "[姓名]第4行第" + column + "列（单元格" + letter +
                  "4）含有无法识别的字符或控制字符，请修改后重新导入。");
    for (int i = 0; i < bad->GetCount(); ++i)
        EXPECT_EQ(bad->GetNsrItem(i)->GetXM(), "");  // nothing unreadable is kept
}

TEST_F(PayeeImportTest, HeadingsThroughAMappingAndMissingColumns) {
    const std::string number = IdNumber("19900307", 1);
    auto row = Row("张三", number);
    // The row now has the number under both headings, but heads lists only 身份证号. The workbook
    // therefore has no 证照号码 column, and the import without a mapping must name it as missing.
    row["身份证号"] = number;
    std::vector<std::string> heads = {
        "姓名", "证照类型", "身份证号", "国籍(地区)", "任职受雇从业类型", "任职受雇从业日期", "手机号码"};
    const std::string file = Workbook({row}, heads);
    auto ok = manager_->NewNsrItems();
    auto bad = manager_->NewNsrItems();
    EXPECT_EQ(manager_->ImportNsrItems(file, ok.get(), bad.get(), 0, nullptr, nullptr), -1);
    EXPECT_EQ(manager_->GetErrorInfo()->GetErrorMsg(), "导入文件缺少[证照号码]列，请按人员信息模板填写。");

    Ref<kwo::IItems> mapping(new kwo::TItems);
    for (const auto& h : heads) {
        Ref<kwo::IColumnInfo> m(new kwo::TColumnInfo);
        m->SetCaption(h);
        // A mapping entry joins a heading of the file, as its caption, to the property the value
        // goes into. 身份证号 borrows the property of 证照号码, and the other headings map to their own.
        const int at = manager_->GetColumnInfos()->IndexOfCaption(h == "身份证号" ? "证照号码" : h);
        m->SetPropName(manager_->GetColumnInfos()->GetItem(at)->GetPropName());
        mapping->Add(m.get());
    }
    ASSERT_EQ(manager_->ImportNsrItems(file, ok.get(), bad.get(), 0, mapping.get(), nullptr), 0)
        << manager_->GetErrorInfo()->GetErrorMsg();
    // The text after << is evaluated only when the check fails, and then the row is expected in
    // bad, so reading item 0 does no harm on success.
    ASSERT_EQ(ok->GetCount(), 1) << bad->GetNsrItem(0)->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(ok->GetNsrItem(0)->GetZZHM(), number);

    EXPECT_EQ(
        manager_->ImportNsrItems((dir_ / "none.xlsx").string(), ok.get(), bad.get(), 0, nullptr, nullptr),
        -1);
    EXPECT_EQ(manager_->GetErrorInfo()->GetErrorMsg(), "导入文件不存在！");
}

TEST_F(PayeeImportTest, ExportWritesTheExportedColumnsAndReadsBack) {
    auto a = Payee("张三", IdNumber("19900307", 1), "A1");
    auto b = Payee("李四", IdNumber("19910408", 2), "A2");
    b->SetSFCJ(1);
    b->SetCJZH("CJ9");
    Save({a, b});

    Ref<kwo::IExportInfo> info = manager_->NewExportInfo();
    info->SetFileName((dir_ / "境内人员信息列表.xls").string());
    // 1 asks for a workbook and 0, used further down, for a text file.
    info->SetFileType(1);
    info->GetItems()->Add(a.get());
    info->GetItems()->Add(b.get());
    ASSERT_TRUE(manager_->ExportNsrItems(info.get(), nullptr)) << manager_->GetErrorInfo()->GetErrorMsg();
    const std::string written = (dir_ / "境内人员信息列表.xlsx").string();
    // The message names the file really written, with .xlsx in place of the requested .xls.
    EXPECT_EQ(manager_->GetErrorInfo()->GetErrorMsg(), "导出成功，文件：" + written);

    Ref<kwo::IExcelService> excel = kwo::NewExcelService();
    ASSERT_TRUE(excel->LoadFromFile(written));
    Ref<kwo::IExcelSheet> sheet = excel->GetActiveSheet();
    std::map<std::string, int> col;
    for (int c = 0; c < sheet->GetColCount(); ++c)
        col[sheet->GetCellText(c, 0)] = c;
    // Row 2 is 李四, the second payee in the list. Codes and flags are exported as words: SFCJ 1
    // appears as 是.
    EXPECT_EQ(sheet->GetCellText(col.at("证照类型"), 2), "居民身份证");
    EXPECT_EQ(sheet->GetCellText(col.at("是否残疾"), 2), "是");
    EXPECT_EQ(sheet->GetCellText(col.at("任职受雇从业日期"), 1), "2020-01-01");

    // What was exported imports again: as payees the agent already has.
    auto ok = manager_->NewNsrItems();
    auto bad = manager_->NewNsrItems();
    ASSERT_EQ(manager_->ImportNsrItems(written, ok.get(), bad.get(), 0, nullptr, nullptr), 0);
    // Both rows are refused as already stored. That also shows that the document kind and number
    // survived the way out and back, since the match depends on them.
    EXPECT_EQ(ok->GetCount(), 0);
    ASSERT_EQ(bad->GetCount(), 2);
    EXPECT_NE(bad->GetNsrItem(1)->GetErrorInfo()->GetErrorMsg().find("已存在"), std::string::npos);

    // Only the columns marked for the export; a text file on request.
    auto columns = manager_->GetColumnInfos();
    // Changes the manager's own column list, so the next export follows it. No other test is
    // affected, as each has its own fixture.
    for (int i = 0; i < columns->GetCount(); ++i)
        columns->GetItem(i)->SetIsExport(columns->GetItem(i)->GetPropName() == "XM" ||
                                         columns->GetItem(i)->GetPropName() == "GH");
    info->SetFileName((dir_ / "人员.txt").string());
    info->SetFileType(0);
    ASSERT_TRUE(manager_->ExportNsrItems(info.get(), nullptr));
    // The columns come in the order of the manager's list, 工号 before 姓名, not in the order of the
    // condition above. Fields are separated by tabs, and the heading line is included.
    EXPECT_EQ(ReadFile((dir_ / "人员.txt").string()), "工号\t姓名\nA1\t张三\nA2\t李四\n");
}

// Every nationality, and the document kinds the rules do not name, read and show through the code
// dictionaries.
TEST_F(PayeeImportTest, CountriesAndKindsAreImportedAndShownByTheirChineseNames) {
    int passports = 0;
    // A passport says nothing about sex or birth date, so the row must give both. The counter
    // makes the numbers differ, E7654321, E7654322 and so on, so no two rows share a document.
    auto foreigner = [&](const std::string& name, const std::string& country) {
        auto row = Row(name, "E765432" + std::to_string(++passports));
        row["证照类型"] = "外国护照";
        row["国籍(地区)"] = country;
        row["出生国家(地区)"] = country;
        row["性别"] = "男";
        row["出生日期"] = "1980-06-01";
        row["任职受雇从业类型"] = "其他";
        return row;
    };
    // Keeps the nationality 中国 from Row, hence 156 in the table below, and gives no country of
    // birth, which must then be shown as empty.
    auto kind = [](const std::string& name, const std::string& kindText, const std::string& number) {
        auto row = Row(name, number);
        row["证照类型"] = kindText;
        row["性别"] = "女";
        row["出生日期"] = "1985-10-01";
        return row;
    };
    const struct {
        std::map<std::string, std::string> row;
        std::string gj, zzlx, shownGJ, shownZZLX;  // empty gj: the row is refused for its nationality
    } cases[] = {
        {foreigner("Smith", "美国"), "840", "208", "美国", "外国护照"},
        {foreigner("Tanaka", "日本"), "392", "208", "日本", "外国护照"},
        {foreigner("Jones", "US"), "840", "208", "美国", "外国护照"},
        {foreigner("Lee", "usa"), "840", "208", "美国", "外国护照"},  // letter codes in either case
        {foreigner("Brown", "美利坚合众国"), "840", "208", "美国", "外国护照"},
        {foreigner("Kim", "410"), "410", "208", "韩国", "外国护照"},
        {foreigner("Nobody", "火星"), "", "208", "", ""},
        {foreigner("Nowhere", "999"), "", "208", "", ""},
        {kind("武警", "武警警官证", "WJ2024001"), "156", "203", "中国", "武警警官证"},
        {kind("军官", "军官证", "JG2024001"), "156", "30", "中国", "中国人民解放军军官证"},
        {[&] {
             auto row = foreigner("Wong", "美国");
             row["证照类型"] = "外国人工作许可证（b类）";
             return row;
         }(),
         "840", "240", "美国", "外国人工作许可证B"},
    };
    std::vector<std::map<std::string, std::string>> rows;
    for (const auto& c : cases)
        rows.push_back(c.row);
    auto ok = manager_->NewNsrItems();
    auto bad = manager_->NewNsrItems();
    ASSERT_EQ(manager_->ImportNsrItems(Workbook(rows), ok.get(), bad.get(), 0, nullptr, nullptr), 0)
        << manager_->GetErrorInfo()->GetErrorMsg();
    for (const auto& c : cases) {
        const std::string name = c.row.at("姓名");
        Ref<kwo::INsrItem> read;
        // Searches both lists by name, because which list a row lands in is part of what is
        // tested. The names in the table must therefore be unique.
        for (auto* list : {ok.get(), bad.get()})
            for (int i = 0; i < list->GetCount(); ++i)
                if (list->GetNsrItem(i)->GetXM() == name)
                    read = list->GetNsrItem(i);
        ASSERT_TRUE(read) << name;
        if (c.gj.empty()) {
            // An unknown name and an unknown number, 火星 and 999, are refused with the same text.
            // No further values are compared for such a row.
            EXPECT_EQ(read->GetErrorInfo()->GetErrorMsg(), "[国籍(地区)]填写不正确。") << name;
            continue;
        }
        EXPECT_EQ(read->GetErrorInfo()->GetErrorMsg(), "") << name;
        EXPECT_EQ(read->GetGJ(), c.gj) << name;
        EXPECT_EQ(read->GetZZLX(), c.zzlx) << name;
        EXPECT_EQ(manager_->GetDisplayText(read.get(), "GJ"), c.shownGJ) << name;
        EXPECT_EQ(manager_->GetDisplayText(read.get(), "CSD"), c.row.count("出生国家(地区)") ? c.shownGJ : "")
            << name;
        // The name shown may differ from the one typed: 军官证 comes back as 中国人民解放军军官证, and the
        // lower-case b类 as 外国人工作许可证B.
        EXPECT_EQ(manager_->GetDisplayText(read.get(), "ZZLX"), c.shownZZLX) << name;
    }

    // Exported by name, and read back to the same codes.
    const std::string file = (dir_ / "导出.xlsx").string();
    Ref<kwo::IExportInfo> info = manager_->NewExportInfo();
    for (int i = 0; i < ok->GetCount(); ++i)
        info->GetItems()->Add(ok->GetNsrItem(i).get());
    info->SetFileName(file);
    ASSERT_TRUE(manager_->ExportNsrItems(info.get(), nullptr)) << manager_->GetErrorInfo()->GetErrorMsg();
    auto again = manager_->NewNsrItems();
    auto none = manager_->NewNsrItems();
    ASSERT_EQ(manager_->ImportNsrItems(file, again.get(), none.get(), 0, nullptr, nullptr), 0);
    // The export writes the names shown, so the import has to accept those too, not only the short
    // forms typed above. None of the payees was saved, so none is refused as a duplicate.
    ASSERT_EQ(again->GetCount(), ok->GetCount());
    for (int i = 0; i < ok->GetCount(); ++i) {
        EXPECT_EQ(again->GetNsrItem(i)->GetGJ(), ok->GetNsrItem(i)->GetGJ());
        EXPECT_EQ(again->GetNsrItem(i)->GetZZLX(), ok->GetNsrItem(i)->GetZZLX());
    }
}

// A process without the dictionary service: nothing is imported, with the reason; the grid shows codes
// for countries and the rules' own names for the kinds they know.
class PayeeNoDictionaryTest : public PayeeImportTest {
  protected:
    // Set in the constructor because googletest runs it before SetUp. A change in the test body
    // would come after the fixture is already set up.
    PayeeNoDictionaryTest() { withDictionaries_ = false; }
};

TEST_F(PayeeNoDictionaryTest, ImportFailsWithTheReasonAndTheGridShowsCodes) {
    auto ok = manager_->NewNsrItems();
    auto bad = manager_->NewNsrItems();
    EXPECT_NE(manager_->ImportNsrItems(Workbook({Row("张三", IdNumber("19900307", 1))}), ok.get(), bad.get(),
                                       0, nullptr, nullptr),
              0);
    // rfind with position 0 tests whether the message begins with this text. The cause after it is
    // left open.
    EXPECT_EQ(manager_->GetErrorInfo()->GetErrorMsg().rfind("读取证照类型和国籍(地区)字典失败：", 0), 0u)
        << manager_->GetErrorInfo()->GetErrorMsg();
    // Neither list gets the row: without the dictionaries it can't be judged good or bad.
    EXPECT_EQ(ok->GetCount() + bad->GetCount(), 0);

    auto p = Payee("张三", IdNumber("19900307", 1));
    // Saving a payee made in code works without the dictionaries. Only reading names from a file
    // needs them.
    Save({p});
    EXPECT_EQ(manager_->GetDisplayText(p.get(), "GJ"), "156");
    EXPECT_EQ(manager_->GetDisplayText(p.get(), "ZZLX"), "居民身份证");
    EXPECT_EQ(Count("NSRJCXXZB"), "1\n");
}

}  // namespace
}  // namespace payee_test
