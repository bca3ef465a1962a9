// The bulk import as a clerk runs it: the template saved, workbooks filled from it in a folder, the
// folder imported from the list with its summary, the failed workbooks copied aside, the repair offered;
// and the template's rules case by case.

#include <QSignalSpy>

#include "deductions/deductcore/SYLRImpl.h"
#include "deductions/deductcore/ZFDKImpl.h"
#include "deductions/screens/ZXFJKCImport.h"
#include "deductions/screens/tests/DeductFixture.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/services/ExcelServiceIntf.h"

namespace deductscreens_test {

namespace {

using Cells = std::vector<std::tuple<const char*, int, int, std::string>>;  // sheet, column, row, text

// The tests fill the very template that users download, so a change to its sheets or cells also
// has to fit the positions used below.
const fs::path kTemplate = fs::path(KWO_SOURCE_DIR) / "resources/Help/zy/专项附加扣除信息导入模版.xlsx";

// A workbook of the template filled with `cells`.
void FillTemplate(const fs::path& file, const Cells& cells) {
    Ref<kwo::IExcelService> excel = kwo::NewExcelService();
    ASSERT_TRUE(excel->LoadFromFile(kTemplate.string())) << excel->GetLastErrorText();
    Ref<kwo::IExcelSheets> sheets = excel->GetSheets();
    // Columns and rows count from 0, and the column comes first: {"首页", 3, 0, year} is the fourth
    // column of the first row.
    for (const auto& [sheet, col, row, text] : cells) {
        // A sheet name that is not in the template fails at once. Otherwise the cell would be
        // dropped and the import would seem to ignore it.
        bool found = false;
        for (int i = 0; i < sheets->GetCount(); ++i)
            if (sheets->GetSheet(i)->GetName() == sheet) {
                sheets->GetSheet(i)->SetCellText(col, row, text);
                found = true;
            }
        ASSERT_TRUE(found) << sheet;
    }
    ASSERT_TRUE(excel->SaveToFile(file.string())) << excel->GetLastErrorText();
}

// The least an importable workbook needs on its home sheet: the year, the payee's card kind and
// the card number. The default year is the one SetUp starts the agent in.
Cells Home(const std::string& number, const std::string& year = "2019") {
    return {{"首页", 3, 0, year}, {"首页", 3, 1, "居民身份证"}, {"首页", 9, 1, number}};
}

Cells Plus(Cells a, const Cells& b) {
    // The second list goes behind the first and cells are written in that order, so a later cell
    // overwrites an earlier one at the same place. The case of the child without a school blanks
    // its cell this way.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One complete child. Row 2 is the first detail row, the one messages call 明细行1. The ratio stays
// text, because the cases below are about how its notations are read.
Cells ChildRow(const std::string& ratio, int row = 2) {
    return {{"子女教育支出", 2, row, "小明"},
            {"子女教育支出", 3, row, "居民身份证"},
            {"子女教育支出", 4, row, "110105201205010012"},
            {"子女教育支出", 7, row, "义务教育"},
            {"子女教育支出", 8, row, "2018-09"},
            {"子女教育支出", 11, row, "中国"},
            {"子女教育支出", 12, row, "实验小学"},
            {"子女教育支出", 13, row, ratio}};
}

// One complete illness row for the payee himself. The 20000 in column 6 is the amount the folder
// import later finds stored as GRFDJE.
Cells IllnessRow() {
    return {{"大病医疗", 1, 2, "赵一"},       {"大病医疗", 2, 2, "本人或户主"},
            {"大病医疗", 3, 2, "居民身份证"}, {"大病医疗", 4, 2, "11010519800101P001"},
            {"大病医疗", 5, 2, "中国"},       {"大病医疗", 6, 2, "20000"},
            {"大病医疗", 7, 2, "50000"}};
}

// An in-memory workbook of named sheets, for the rules alone.
kwo::ui::ZXFJKCBook Book(const std::vector<std::string>& names, const Cells& cells) {
    kwo::ui::ZXFJKCBook book;
    book.file = "/tmp/case.xlsx";
    // Marks the workbook as already read, so the rules can be run without a file; the path is just
    // a name.
    book.read = true;
    for (const std::string& name : names)
        book.sheets.emplace_back().name = name;
    for (const auto& [sheet, col, row, text] : cells)
        for (auto& s : book.sheets)
            if (s.name == sheet)
                s.cells[static_cast<size_t>(col)][static_cast<size_t>(row)] = text;
    return book;
}

// The order of the standard template, with the home sheet second. The loan sheet stands before the
// rent sheet here; one of the cases below turns the two around.
const std::vector<std::string> kNames = {"填写说明",         "首页",         "子女教育支出", "继续教育支出",
                                         "住房贷款利息支出", "住房租金支出", "赡养老人支出", "大病医疗"};

}  // namespace

// Adds the run of a whole folder through the list's own button, and the reading of the summary it
// shows. Tests of the rules alone skip both and call the import functions directly.
class DeductImportTest : public DeductScreenTest {
  protected:
    // Imports `folder` from the children's list; the summary and the questions asked.
    // Waits for the run's end (its summary shown and the repair offered), then for the list's reload.
    // The list lives in the loaded screen module, whose classes are not this program's: its run is
    // found and heard by name.
    void ImportFolder(QWidget* list, const fs::path& folder) {
        QObject* run = nullptr;
        // The class name ends in TZXFJKCImport whatever namespace stands before it. The loop keeps
        // the last match, so it expects one such object in the list.
        for (QObject* child : list->findChildren<QObject*>())
            if (QByteArray(child->metaObject()->className()).endsWith("TZXFJKCImport"))
                run = child;
        ASSERT_NE(run, nullptr);
        // The text form of the signal is needed because the object's class belongs to the loaded
        // module. The spy is set up before the import starts, so an early end is not missed.
        QSignalSpy finished(run, SIGNAL(Finished()));
        ASSERT_TRUE(finished.isValid());
        script_->ClearScript();
        // The folder is pushed as the value of the first button's answer, and the clearing has to
        // come before it. No answer is pushed for the repair offer that may follow.
        script_->PushAnswer(Answer(1, folder.string()));
        Choose(list, "btn_Import", 0);
        // The signal alone is not enough, since the summary and the offer are dialogs of their
        // own. Waiting for both keeps a test from reading messages while one is still up.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return finished.count() > 0 && kwo::ui::testing::ModalAnswersDone(); }, 120'000))
            << "the import never ended";
        Reloaded();
    }
    std::string Summary() const {
        // Takes the first request captioned "导入". ImportFolder clears the log before its run, so
        // this is the summary of the latest one; if none was shown, the result is empty.
        for (const kwo::UIRequest& r : script_->Shown())
            if (r.caption == "导入")
                return r.text;
        return {};
    }
};

TEST_F(DeductImportTest, TheTemplateIsSavedWithTheExtension) {
    QWidget* s = Open(kChildrenList);
    ASSERT_NE(s, nullptr);
    // The name has no extension on purpose. Only its parent folder is created here.
    const fs::path target = dir_ / "out" / "我的模板";
    fs::create_directories(target.parent_path());
    script_->ClearScript();
    script_->PushAnswer(Answer(1, target.string()));
    Choose(s, "btn_Import", 1);
    EXPECT_EQ(Messages().back(), "专项附加扣除信息导入模版下载成功！");
    // The extension was added to the chosen name. Loading the file afterwards shows that it is a
    // readable workbook and not just an empty file.
    ASSERT_TRUE(fs::exists(target.string() + ".xlsx"));
    Ref<kwo::IExcelService> excel = kwo::NewExcelService();
    ASSERT_TRUE(excel->LoadFromFile(target.string() + ".xlsx"));
    // Seven is also the least the import accepts: a book of six sheets is refused as no standard
    // template, and so is one whose second sheet is not the home sheet.
    EXPECT_GE(excel->GetSheets()->GetCount(), 7);
    EXPECT_EQ(excel->GetSheets()->GetSheet(1)->GetName(), "首页");
}

TEST_F(DeductImportTest, AFolderOfWorkbooksImportedWithItsSummary) {
    Payee("P001", "赵一");
    Payee("P002", "钱二");
    const fs::path folder = dir_ / "import";
    fs::create_directories(folder);
    // The four files end in three ways: 赵一 is stored, 钱二 has just a home sheet and so no data, 他年
    // is refused for its year and 坏的 can't be read. The summary therefore counts 4 read, 1 stored,
    // 2 failed and 1 without data.
    FillTemplate(folder / "赵一.xlsx", Plus(Plus(Home("11010519800101P001"), ChildRow("0.5")), IllnessRow()));
    FillTemplate(folder / "钱二.xlsx", Home("11010519800101P002"));  // nothing to import
    FillTemplate(folder / "他年.xlsx", Home("11010519800101P002", "2018"));
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the import opens it.
    std::ofstream(folder / "坏的.xlsx") << "not a workbook";
    QWidget* s = Open(kChildrenList);
    ASSERT_NE(s, nullptr);

    ImportFolder(s, folder);
    const std::string summary = Summary();
    EXPECT_NE(
        summary.find("共读取[4]个Excel文件，其中[1]个文件导入成功，[2]个文件导入失败，[1]个文件无可导数据"),
        std::string::npos)
        << summary;
    EXPECT_NE(summary.find("[他年.xlsx]文件导入失败:扣除年度与系统当前选择的扣除年度不同。"),
              std::string::npos);
    EXPECT_NE(summary.find("[坏的.xlsx]文件导入失败:读取失败,请检查文件是否异常"), std::string::npos);
    EXPECT_NE(summary.find("[钱二.xlsx]文件无法导入:\r\nExcel文件中无可导数据。"), std::string::npos);
    // The ratio was written as 0.5 and is stored as 50 percent.
    EXPECT_EQ(Scalar("SELECT CAST(FPBL AS INTEGER) FROM KWO_ZXFJKC_ZNJYMXB WHERE NSRID = 'P001'"), "50");
    EXPECT_EQ(Scalar("SELECT CAST(GRFDJE AS INTEGER) FROM KWO_ZXFJKC_DBYLMXB WHERE NSRID = 'P001'"), "20000");
    // The failed workbooks are copied aside; the folder keeps every file.
    EXPECT_TRUE(fs::exists(folder / "无法导入的文件" / "他年.xlsx"));
    EXPECT_TRUE(fs::exists(folder / "无法导入的文件" / "坏的.xlsx"));
    // The original is still there, so the failed workbook was copied and not moved.
    EXPECT_TRUE(fs::exists(folder / "他年.xlsx"));
    // One unreadable workbook: a minute's repair offered (answered no).
    const std::vector<std::string> said = Messages();
    // The offer is the last thing shown, after the summary.
    EXPECT_EQ(said.back(),
              "您导入的文件存在部分读取失败的，程序将自动尝试修复，\r\n可能耗时1分钟，是否继续？");
    Reloaded();
    // Of the two payees only 赵一 now has a children's head, and the list shows it without being
    // opened again.
    EXPECT_EQ(Rows(s), 1);
    // The stop button is there only while a run goes on.
    EXPECT_FALSE(s->findChild<QWidget*>(QStringLiteral("btn_StopImport"))->isVisible());
    EXPECT_FALSE(kwo::ui::testing::SaveScreenshot(*frame_, QStringLiteral("deduct-import-done")).isEmpty());
}

TEST_F(DeductImportTest, AHeadThatCannotBeSavedIsNamedWhileTheRestIsStored) {
    Payee("P001", "赵一");
    Payee("P002", "钱二");
    const fs::path folder = dir_ / "import";
    fs::create_directories(folder);
    // Two payees with one workbook each: a.xlsx has a child and can be stored, b.xlsx has an
    // illness row that the trigger below turns away. The run must name b.xlsx and still keep
    // a.xlsx.
    FillTemplate(folder / "a.xlsx", Plus(Home("11010519800101P001"), ChildRow("1")));
    FillTemplate(folder / "b.xlsx", Plus(Home("11010519800101P002"), IllnessRow()));
    // The database refuses the illness rows when they are written.
    Exec(
        "CREATE TRIGGER refuse_illness BEFORE INSERT ON KWO_ZXFJKC_DBYLMXB BEGIN SELECT RAISE(ABORT, "
        "'full'); END");
    QWidget* s = Open(kChildrenList);
    ASSERT_NE(s, nullptr);
    ImportFolder(s, folder);
    const std::string summary = Summary();
    EXPECT_NE(summary.find("[1]个文件导入成功，[1]个文件导入失败"), std::string::npos) << summary;
    EXPECT_NE(summary.find("[b.xlsx]文件导入失败:"), std::string::npos) << summary;
    EXPECT_NE(summary.find("保存失败"), std::string::npos) << summary;
    EXPECT_EQ(Scalar("SELECT CAST(FPBL AS INTEGER) FROM KWO_ZXFJKC_ZNJYMXB WHERE NSRID = 'P001'"), "100");
    // In SQLite, RAISE(ABORT) undoes just the statement that hit the trigger. The head table being
    // empty as well shows that a failed save leaves no head without its rows.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_ZXFJKC_DBYLZB"), "0");
}

TEST_F(DeductImportTest, AStoppedRunChecksNoFurtherWorkbook) {
    Payee("P001", "赵一");
    const fs::path folder = dir_ / "import";
    fs::create_directories(folder);
    FillTemplate(folder / "a.xlsx", Plus(Home("11010519800101P001"), ChildRow("1")));
    // The import is used here without a list or its dialogs, so the test can cancel it directly
    // after the start.
    kwo::ui::TZXFJKCImport run;
    run.Start({QString::fromStdString((folder / "a.xlsx").string())}, false);
    // Comes straight after Start, with no event handled in between. The run still has to end by
    // itself, so the test waits for Running to turn false before it reads the summary.
    run.Cancel();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !run.Running(); }, 120'000));
    EXPECT_NE(run.Summary().find("共读取[1]个Excel文件\r\n用户终止操作"), std::string::npos) << run.Summary();
    // The workbook is valid and would have been stored, so the empty table is the effect of the
    // cancel.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_ZXFJKC_ZNJYZB"), "0");
    // The estimate shown with the repair offer: one workbook gives 1 minute, as in the offer's
    // text above, and twelve give 2.
    EXPECT_EQ(kwo::ui::ZXFJKCRepairMinutes(1), 1);
    EXPECT_EQ(kwo::ui::ZXFJKCRepairMinutes(12), 2);
}

// The workers start together on the file list the caller still holds: every workbook of every run
// is read under its own name.
TEST_F(DeductImportTest, EveryWorkbookIsReadUnderItsOwnNameWhenTheWorkersStartTogether) {
    const fs::path folder = dir_ / "import";
    fs::create_directories(folder);
    QStringList files;
    // Twelve files with different names and unreadable content, so each must turn up in the
    // summary by name. If two workers took the same entry, one name would be missing.
    for (int i = 0; i < 12; ++i) {
        const fs::path file = folder / ("坏" + std::to_string(i) + ".xlsx");
        std::ofstream(file) << "not a workbook";
        files << QString::fromStdString(file.string());
    }
    // Whether workers get in each other's way depends on timing, and one round could pass by luck.
    // A hundred rounds with a new run object make a mix-up likely to show.
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        kwo::ui::TZXFJKCImport run;
        run.Start(files, true);  // a repair run: the summary alone, no copies aside
        ASSERT_TRUE(QTest::qWaitFor([&] { return !run.Running(); }, 120'000));
        // The brackets and the extension are part of the searched text, so 坏1 is not found inside
        // 坏11.
        for (int i = 0; i < 12; ++i)
            ASSERT_NE(run.Summary().find("[坏" + std::to_string(i) + ".xlsx]文件导入失败"), std::string::npos)
                << run.Summary();
    }
}

TEST_F(DeductImportTest, TheTemplateRulesCaseByCase) {
    Payee("P001", "赵一");
    // Status 1 makes this payee abnormal for the rules, which the "abnormal payee" case needs.
    Payee("P002", "钱二")->SetNSRZT(1);
    using R = kwo::ui::ZXFJKCBookResult;
    struct Case {
        const char* what;
        std::vector<std::string> names;
        Cells cells;
        R::Outcome outcome;
        const char* message;  // contained in the result's message
    };
    // The first three books fail on their sheets, before the payee matters. The next four have the
    // standard sheets and fail on the payee, the spouse or the child. In the last one the rent
    // sheet stands before the loan sheet: the rent is taken, the loan is then refused because a
    // rent already exists, and the outcome is Partly instead of Failed.
    const Case cases[] = {
        {"six sheets",
         {"填写说明", "首页", "子女教育支出", "继续教育支出", "住房贷款利息支出", "住房租金支出"},
         Home("11010519800101P001"),
         R::Failed,
         "Excel文件不是标准模板文件，导入失败。"},
        {"second sheet not the home sheet",
         {"首页", "填写说明", "子女教育支出", "继续教育支出", "住房贷款利息支出", "住房租金支出",
          "赡养老人支出"},
         Home("11010519800101P001"),
         R::Failed,
         "Excel文件不是标准模板文件，导入失败。"},
        {"no kind sheet",
         {"a", "首页", "b", "c", "d", "e", "f"},
         Home("11010519800101P001"),
         R::Failed,
         "Excel文件不符合导入规则，无法导入。"},
        {"unknown payee", kNames, Home("110105198001019999"), R::Failed,
         "纳税人信息在系统中不存在，无法导入"},
        {"abnormal payee", kNames, Home("11010519800101P002"), R::Failed,
         "【钱二：11010519800101P002】人员状态为非正常"},
        {"spouse without name", kNames,
         Plus(Home("11010519800101P001"),
              {{"首页", 3, 5, "有配偶"}, {"首页", 3, 6, "居民身份证"}, {"首页", 9, 6, "1"}}),
         R::Failed, "纳税人配偶姓名不能为空。"},
        {"child without school", kNames,
         Plus(Plus(Home("11010519800101P001"), ChildRow("1")), {{"子女教育支出", 12, 2, ""}}), R::Failed,
         "【子女教育支出】页签:\r\n【明细行1】的【就读学校名称】未填写，请检查"},
        {"loan after rent refused",
         {"填写说明", "首页", "住房租金支出", "住房贷款利息支出", "子女教育支出", "赡养老人支出", "大病医疗"},
         Plus(Home("11010519800101P001"), {{"住房租金支出", 2, 3, "北京市"},
                                           {"住房租金支出", 3, 3, "个人"},
                                           {"住房租金支出", 4, 3, "房东"},
                                           {"住房租金支出", 5, 3, "居民身份证"},
                                           {"住房租金支出", 6, 3, "110105196001010017"},
                                           {"住房租金支出", 7, 3, "海淀区1号"},
                                           {"住房租金支出", 9, 3, "2019-03"},
                                           {"住房租金支出", 10, 3, "2020-02"},
                                           {"住房贷款利息支出", 2, 1, "海淀区2号"},
                                           {"住房贷款利息支出", 1, 2, "是"},
                                           {"住房贷款利息支出", 3, 2, "房屋所有权证"},
                                           {"住房贷款利息支出", 5, 2, "京房001"}}),
         R::Partly,
         "纳税人已经采集了住房租金扣除信息，不能再采集住房贷款扣除信息。"},
    };
    for (const Case& c : cases) {
        const R r = kwo::ui::ImportZXFJKCBook(Book(c.names, c.cells), "2019");
        EXPECT_EQ(r.outcome, c.outcome) << c.what << ": " << r.message;
        EXPECT_NE(r.message.find(c.message), std::string::npos) << c.what << ": " << r.message;
    }

    // The share ratio as a fraction, a percentage or a whole number.
    for (const auto& [ratio, stored] : std::vector<std::pair<std::string, std::string>>{
             {"0.5", "50"}, {"50%", "50"}, {"1", "100"}, {"50", "50"}}) {
        // Whole numbers have an edge: "1" is read as a fraction and becomes 100 percent, while
        // "50" is already a percentage. "0.5" and "50%" both give 50.
        const R r = kwo::ui::ImportZXFJKCBook(Book(kNames, Plus(Home("11010519800101P001"), ChildRow(ratio))),
                                              "2019");
        // heads must hold exactly one entry before index 0 is used; a refused book would leave it
        // empty, and its message is printed.
        ASSERT_EQ(r.heads.size(), 1u) << ratio << r.message;
        Ref<kwo::IKWO_ZXFJKC_SBMXB> row = r.heads[0].second->GetChildrenItems()->GetSBMXB(0);
        EXPECT_EQ(kwo::Amount::Parse(row->GetPropTextByName("FPBL"))->Format(0), stored) << ratio;
    }

    // A rent lease by months; a loan's end after its term; the elderly person's 60th birthday.
    const R rent = kwo::ui::ImportZXFJKCBook(
        Book(kNames, Plus(Home("11010519800101P001"), {{"住房租金支出", 2, 3, "北京市"},
                                                       {"住房租金支出", 3, 3, "个人"},
                                                       {"住房租金支出", 4, 3, "房东"},
                                                       {"住房租金支出", 5, 3, "居民身份证"},
                                                       {"住房租金支出", 6, 3, "110105196001010017"},
                                                       {"住房租金支出", 7, 3, "海淀区1号"},
                                                       {"住房租金支出", 9, 3, "2019-03"},
                                                       {"住房租金支出", 10, 3, "2020-02"}})),
        "2019");
    ASSERT_EQ(rent.heads.size(), 1u) << rent.message;
    Ref<kwo::IKWO_ZXFJKC_SBMXB> lease = rent.heads[0].second->GetChildrenItems()->GetSBMXB(0);
    // The sheet gives months. The start becomes the first day of its month and the end the last
    // day, the 29th for February 2020, a leap year. substr keeps the date and drops any time
    // behind it.
    EXPECT_EQ(lease->GetPropTextByName("ZLRQQ").substr(0, 10), "2019-03-01");
    EXPECT_EQ(lease->GetPropTextByName("ZLRQZ").substr(0, 10), "2020-02-29");
    EXPECT_EQ(lease->GetKCYXQQ().DateText(), "2019-03-01");
    // The deduction period is the part of the lease within 2019: it begins with the lease on 1
    // March and is cut at the year's end, although the lease runs on into 2020.
    EXPECT_EQ(lease->GetKCYXQZ().DateText(), "2019-12-31");

    const R loan = kwo::ui::ImportZXFJKCBook(
        Book(kNames, Plus(Home("11010519800101P001"), {{"住房贷款利息支出", 2, 1, "北京市海淀区"},
                                                       {"住房贷款利息支出", 1, 2, "是"},
                                                       {"住房贷款利息支出", 3, 2, "房屋所有权证"},
                                                       {"住房贷款利息支出", 5, 2, "京房001"},
                                                       {"住房贷款利息支出", 7, 2, "否"},
                                                       {"住房贷款利息支出", 1, 4, "公积金贷款"},
                                                       {"住房贷款利息支出", 4, 4, "HT001"},
                                                       {"住房贷款利息支出", 5, 4, "2018-03-15"},
                                                       {"住房贷款利息支出", 7, 4, "240"}})),
        "2019");
    ASSERT_EQ(loan.heads.size(), 1u) << loan.message;
    auto house =
        kwo::Query<kwo::IKWO_ZXFJKC_ZFDKZCMXB>(loan.heads[0].second->GetChildrenItems()->GetSBMXB(0).get());
    // Query gives null when the row is not of the housing loan kind, so this is checked before the
    // loan's fields are read.
    ASSERT_TRUE(house);
    // 240 monthly payments with the first on 2018-03-15 put the last one 239 months later, on
    // 2038-02-15, not on 2038-03-15.
    EXPECT_EQ(house->GetGJJDKItem()->GetDKJSRQ().DateText(), "2038-02-15");
    // The loan began in 2018, so within the deduction year the period starts on 1 January.
    EXPECT_EQ(house->GetGJJDKItem()->GetKCYXQQ().DateText(), "2019-01-01");

    const Cells elderly = {{"赡养老人支出", 2, 1, "是"},
                           {"赡养老人支出", 1, 4, "赵父"},
                           {"赡养老人支出", 2, 4, "居民身份证"},
                           {"赡养老人支出", 3, 4, "110105195805200014"},
                           {"赡养老人支出", 5, 4, "父母"}};
    const R parent =
        kwo::ui::ImportZXFJKCBook(Book(kNames, Plus(Home("11010519800101P001"), elderly)), "2019");
    ASSERT_EQ(parent.heads.size(), 1u) << parent.message;
    auto supported = kwo::Query<kwo::IKWO_ZXFJKC_SYLRZB>(parent.heads[0].second.get());
    EXPECT_EQ(supported->GetBNDYKCJE().Format(2), "2000.00");
    Ref<kwo::IKWO_ZXFJKC_SBMXB> person = supported->GetChildrenItems()->GetSBMXB(0);
    // No birth date is written in the sheet; it comes from digits 7 to 14 of the card number,
    // 19580520.
    EXPECT_EQ(person->GetPropTextByName("CSRQ").substr(0, 10), "1958-05-20");
    // The 60th birthday was 2018-05-20, before the deduction year, so the deduction runs from 1
    // January 2019.
    EXPECT_EQ(person->GetKCYXQQ().DateText(), "2019-01-01");
    // Continuing education: a degree course and a certificate.
    Ref<kwo::IEduPhaseCodeDict> phases = kwo::GetEduPhaseCodeDict();
    // The first name in the dictionary's list, which has one name per line. Taking it from there
    // keeps the cell valid if the dictionary's wording changes.
    const std::string degree = QString::fromStdString(phases->GetJXJYNameList())
                                   .split(QLatin1Char('\n'))
                                   .front()
                                   .trimmed()
                                   .toStdString();
    const R course = kwo::ui::ImportZXFJKCBook(
        Book(kNames, Plus(Home("11010519800101P001"), {{"继续教育支出", 1, 3, "2018-09"},
                                                       {"继续教育支出", 2, 3, "2021-06"},
                                                       {"继续教育支出", 3, 3, degree},
                                                       {"继续教育支出", 0, 8, "职业资格继续教育情况"}})),
        "2019");
    // The section title in row 8 has no detail row below it, so it adds no head of its own and the
    // degree course is the single one.
    ASSERT_EQ(course.heads.size(), 1u) << course.message;
    Ref<kwo::IKWO_ZXFJKC_SBMXB> study = course.heads[0].second->GetChildrenItems()->GetSBMXB(0);
    // The course runs from September 2018 to June 2021 and covers all of 2019, so both ends are
    // cut to the year.
    EXPECT_EQ(study->GetKCYXQQ().DateText(), "2019-01-01");
    EXPECT_EQ(study->GetKCYXQZ().DateText(), "2019-12-31");
    // Row 8 opens the certificate section and row 10 is its first detail row. The kind written
    // there belongs to degree courses, so it must be refused by section, row and column name.
    const R wrongKind = kwo::ui::ImportZXFJKCBook(
        Book(kNames, Plus(Home("11010519800101P001"), {{"继续教育支出", 0, 8, "职业资格继续教育情况"},
                                                       {"继续教育支出", 1, 10, "学历（学位）继续教育"},
                                                       {"继续教育支出", 3, 10, "证书"}})),
        "2019");
    EXPECT_NE(wrongKind.message.find(
                  "【职业资格继续教育情况】【明细行1】的【继续教育类型】不是有效的继续教育类型，请检查"),
              std::string::npos)
        << wrongKind.message;

    // Born 1980: the deduction starts on the 60th birthday, 2040-05-20.
    EXPECT_EQ(kwo::ui::ZXFJKCSupportStart(*kwo::DateTime::FromParts(1980, 5, 20), "2040").DateText(),
              "2040-05-20");
    // In a year after the one of the 60th birthday, the start is 1 January of that year. The
    // birthday itself counts just in the year it falls in, 2040 for someone born in 1980.
    EXPECT_EQ(kwo::ui::ZXFJKCSupportStart(*kwo::DateTime::FromParts(1980, 5, 20), "2041").DateText(),
              "2041-01-01");
}

}  // namespace deductscreens_test
