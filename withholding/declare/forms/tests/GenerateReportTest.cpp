#include <cmath>

#include "framework/dictionaries/CodeDictAccess.h"
#include "withholding/declare/forms/tests/FormsFixture.h"

namespace ykyj_forms_test {
namespace {

using kwo::FormRoom;
using kwo::MakeRoom;

TEST(FormRoomTest, InsertsBelowTheFirstDataRowSoTheTotalsFollowTheLastRow) {
    struct Case {
        int row, count;
        FormRoom room;
    } cases[] = {
        {8, 0, {}},        // nothing to write
        {8, 6, {}},        // the six blank rows
        {8, 7, {9, 1}},    // wage form of seven
        {8, 20, {9, 14}},  // a later form that is the first with rows
        {11, 3, {}},       // fills the blank rows up to the totals
        {11, 5, {11, 2}},  // three wages, then five bonuses
        {13, 2, {13, 1}},  // one blank row left
        {14, 3, {14, 3}},  // the blank rows are used up
        {20, 1, {20, 1}}, {20, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeRoom(c.row, c.count), c.room) << c.row << " + " << c.count;
}

TEST(ReportTotalsTest, KeepsOnlyTheAmountColumnsOfTheTotalsRow) {
    kwo::TReportTotals totals;
    for (int col = 0; col < kwo::kFormColumns; ++col)
        totals.Add(col, kwo::Amount::FromYuan(col));
    for (int col : {7, 17, 19, 29, 31, 32, 35, 38})
        EXPECT_EQ(totals.Get(col), kwo::Amount::FromYuan(col)) << col;
    for (int col : {0, 6, 18, 30, 33, 34, 39})
        EXPECT_EQ(totals.Get(col), kwo::Amount()) << col;
}

// The worked figures of the row block: where the data rows go and where the totals row ends up.
TEST_F(FormsTest, RowBlockGrowsSoTheTotalsRowFollowsTheLastDataRow) {
    struct Case {
        int wages, bonuses, totalsRow;
    } cases[] = {{0, 0, 14}, {6, 0, 14}, {7, 0, 15}, {3, 5, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wages) + " wages, " + std::to_string(c.bonuses) + " bonuses");
        Exec(
            "DELETE FROM KWO_YKYJ_GZXJFCB; DELETE FROM KWO_YKYJ_GZXJB; DELETE FROM KWO_YKYJ_QNJMXJSB; "
            "DELETE FROM KWO_YKYJ_QNJMXB");
        for (int i = 0; i < c.wages; ++i)
            Wage("W" + std::to_string(i));
        for (int i = 0; i < c.bonuses; ++i)
            Bonus("B" + std::to_string(i));
        fs::remove(file_);
        ASSERT_EQ(Export(), 0) << message_;
        Ref<kwo::IExcelSheet> sheet = ReadBack();
        ASSERT_TRUE(sheet);
        const std::string wageName = kwo::GetSDXMCodeDict()->GetNameByCode("0101");
        const std::string bonusName = kwo::GetSDXMCodeDict()->GetNameByCode("0103");
        const int rows = c.wages + c.bonuses;
        for (int i = 0; i < rows; ++i) {
            const int row = 8 + i;
            EXPECT_EQ(sheet->GetCellText(0, row), std::to_string(i + 1)) << row;
            EXPECT_EQ(sheet->GetCellText(6, row), i < c.wages ? wageName : bonusName) << row;
            EXPECT_EQ(sheet->GetCellText(5, row), "否");
        }
        EXPECT_EQ(sheet->GetCellText(0, c.totalsRow), "合计");
        EXPECT_EQ(sheet->GetCellText(33, c.totalsRow), "-");
        EXPECT_DOUBLE_EQ(Number(sheet.get(), 7, c.totalsRow), 10000.0 * c.wages + 20000.0 * c.bonuses);
        // Blank rows that no form needed stay blank, between the data and the totals.
        for (int row = 8 + rows; row < c.totalsRow; ++row)
            EXPECT_EQ(sheet->GetCellText(0, row), "") << row;
        EXPECT_EQ(sheet->GetCellText(0, c.totalsRow + 1).rfind("谨声明", 0), 0u);
    }
}

// One row of every form: each column holds what its form gives and the totals row adds up its
// columns exactly.
TEST_F(FormsTest, MonthOfEveryKindTotalsEqualTheSumsOfTheirColumns) {
    Exec(
        R"(INSERT INTO PZB_NEW (KJYWRID, LXID, GZXX) VALUES (7, 'hzsbktxx', '[{"sdxm":"0101"},{"sdxm":"0103"}]'))");
    AddPayee("W");
    Put("KWO_YKYJ_GZXJFCB", "W", "0101",
        {{"SRE", "60000"},
         {"MSSR", "1000"},
         {"JCFY", "30000"},
         {"ZXKC", "6000"},
         {"QTKC", "500"},
         {"ZYKCDJZE", "200"},
         {"YNSSDE", "22300"},
         {"SL", "3"},
         {"SSKCS", "0"},
         {"YNSE", "669"},
         {"JMSE", "10"},
         {"YINGKJSE", "659"},
         {"YKJSE", "500"},
         {"YBTSE", "159"}});
    Put("KWO_YKYJ_GZXJB", "W", "0101",
        Item({{"SRE", "10000"},
              {"MSSD", "200"},
              {"JBYLAOBXF", "800"},
              {"JBYLBXF", "200"},
              {"SYBXF", "50"},
              {"ZFGJJ", "1000"},
              {"NJ", "100"},
              {"SYJKBX", "200"},
              {"SYYLBX", "100"},
              {"JCFY", "5000"},
              {"QTJE", "300"},
              {"ZNJYZCLJ", "6000"},
              {"SYLRZCLJ", "12000"},
              {"ZFZJZCLJ", "9000"},
              {"JXJYZCLJ", "2400"},
              {"ZYKCDJZE", "50"},
              {"JMSE", "5"},
              {"YKJSE", "100"},
              {"BZ", "'工资'"}}));
    AddPayee("L");
    Put("KWO_YKYJ_FGZXJJSB", "L", "0401",
        {{"WYID", "'L1'"},
         {"YNSSDE", "3200"},
         {"SL", "20"},
         {"YNSE", "640"},
         {"YINGKJSE", "640"},
         {"YBTSE", "640"}});
    Put("KWO_YKYJ_FGZXJB", "L", "0401",
        Item({{"WYID", "'L1'"},
              {"SRE", "4000"},
              {"FY", "800"},
              {"NJ", "10"},
              {"QTJE", "20"},
              {"BZ", "'劳务'"}}));
    AddPayee("Q");
    Put("KWO_YKYJ_QNJMXJSB", "Q", "0103",
        {{"YNSSDE", "36000"}, {"SL", "3"}, {"YNSE", "1080"}, {"YBTSE", "1080"}});
    Put("KWO_YKYJ_QNJMXB", "Q", "0103",
        Item({{"SRE", "36000"}, {"NJ", "100"}, {"SYJKBX", "50"}, {"SYYLBX", "25"}, {"QTJE", "7"}}));
    AddPayee("N");
    Put("KWO_YKYJ_NJLQJSB", "N", "0110",
        {{"YNSSDE", "12000"}, {"SL", "10"}, {"SSKCS", "210"}, {"YNSE", "990"}});
    Put("KWO_YKYJ_NJLQMXB", "N", "0110",
        Item({{"SRE", "12000"}, {"NJ", "70"}, {"SYJKBX", "30"}, {"SYYLBX", "5"}}));
    AddPayee("J");
    Put("KWO_YKYJ_JCLDHTYCXBCJSB", "J", "0108",
        {{"JCFY", "300000"}, {"YNSSDE", "200000"}, {"SL", "20"}, {"YNSE", "23080"}});
    Put("KWO_YKYJ_JCLDHTYCXBCB", "J", "0108",
        Item({{"SRE", "500000"}, {"NJ", "40"}, {"SYJKBX", "30"}, {"SYYLBX", "20"}, {"JCFY", "1"}}));
    AddPayee("T");
    Put("KWO_YKYJ_TQTXJSB", "T", "0111", {{"YNSSDE", "14000"}, {"SL", "3"}, {"YNSE", "420"}});
    Put("KWO_YKYJ_TQTXMXB", "T", "0111", Item({{"SRE", "20000"}, {"QT", "1000"}, {"JCFY", "5000"}}));
    AddPayee("G");
    Put("KWO_YKYJ_GRGQJLSRJSB", "G", "0109", {{"YNSSDE", "30000"}, {"SL", "3"}, {"YNSE", "900"}});
    Put("KWO_YKYJ_GRGQJLSRMXB", "G", "0109",
        Item({{"SRE", "10000"}, {"LJSRE", "20000"}, {"MSSD", "0"}, {"QT", "60"}, {"ZYKCDJZE", "15"}}));
    AddPayee("C");
    Put("KWO_YKYJ_FGZXJLJJSB", "C", "0402",
        {{"SRE", "30000"},
         {"MSSR", "100"},
         {"FY", "6000"},
         {"QTKC", "100"},
         {"JCFY", "30000"},
         {"SL", "3"},
         {"YNSE", "0"},
         {"JMSE", "3"},
         {"YKJSE", "4"},
         {"ZYKCDJZE", "8"}});
    Put("KWO_YKYJ_FGZXJB", "C", "0402",
        Item({{"WYID", "'C1'"}, {"SRE", "5000"}, {"FY", "1000"}, {"YXKCDSF", "50"}, {"JCFY", "5000"}}));
    Put("KWO_YKYJ_HZSJMXB", "", "0101",
        {{"SL", "3"},
         {"SRE", "8000"},
         {"MSSD", "100"},
         {"LJSRE", "40000"},
         {"LJFY", "500"},
         {"ZYKCDJZE", "20"},
         {"LJZYKCDJZE", "300"},
         {"ZNJYZCLJ", "2000"},
         {"YNSE", "90"}});
    Put("KWO_YKYJ_HZSJMXB", "", "0103",
        {{"SL", "10"}, {"SRE", "3000"}, {"ZYKCDJZE", "40"}, {"LJZYKCDJZE", "999"}});
    // A summary row of an item that is not opened for summary declaration stays out.
    Put("KWO_YKYJ_HZSJMXB", "", "0108", {{"SL", "10"}, {"SRE", "77777"}});

    ASSERT_EQ(Export(), 0) << message_;
    Ref<kwo::IExcelSheet> sheet = ReadBack();
    ASSERT_TRUE(sheet);
    constexpr int kRows = 10, kTotals = 8 + kRows;
    // Every row by its income item, in the order of the forms.
    const char* order[kRows] = {"0101", "0401", "0103", "0110", "0108",
                                "0111", "0109", "0402", "0101", "0103"};
    Ref<kwo::ISDXMCodeDict> items = kwo::GetSDXMCodeDict();
    for (int i = 0; i < kRows; ++i) {
        EXPECT_EQ(sheet->GetCellText(0, 8 + i), std::to_string(i + 1));
        EXPECT_EQ(sheet->GetCellText(6, 8 + i), items->GetNameByCode(order[i])) << i;
    }
    const int wage = 8, labour = 9, bonus = 10, annuity = 11, contract = 12, early = 13, equity = 14,
              cumulative = 15, summaryWage = 16, summaryBonus = 17;

    // Payee columns and the summary rows' own.
    EXPECT_EQ(sheet->GetCellText(1, wage), "张W");
    EXPECT_EQ(sheet->GetCellText(2, wage), kwo::GetZZLXCodeDict()->GetNameByCode("201"));
    EXPECT_FALSE(sheet->GetCellText(2, wage).empty());
    EXPECT_EQ(sheet->GetCellText(3, wage), "11010519800101W");
    EXPECT_EQ(sheet->GetCellText(4, wage), "SBW");
    EXPECT_EQ(sheet->GetCellText(1, summaryWage), "汇总申报");
    EXPECT_EQ(sheet->GetCellText(3, summaryWage), "");

    // The wage row: the period's income, cumulative income less cumulative tax-free income.
    EXPECT_DOUBLE_EQ(Number(sheet.get(), 7, wage), 10000);
    EXPECT_DOUBLE_EQ(Number(sheet.get(), 10, wage), 5000);
    EXPECT_DOUBLE_EQ(Number(sheet.get(), 21, wage), 59000);
    EXPECT_DOUBLE_EQ(Number(sheet.get(), 22, wage), 30000);
    EXPECT_DOUBLE_EQ(Number(sheet.get(), 31, wage), 200);
    EXPECT_DOUBLE_EQ(Number(sheet.get(), 36, wage), 10);
    EXPECT_EQ(sheet->GetCellText(39, wage), "工资");
    // Rates as fractions.
    EXPECT_DOUBLE_EQ(Number(sheet.get(), 33, wage), 0.03);
    EXPECT_DOUBLE_EQ(Number(sheet.get(), 33, labour), 0.2);
    EXPECT_DOUBLE_EQ(Number(sheet.get(), 33, annuity), 0.1);
    EXPECT_DOUBLE_EQ(Number(sheet.get(), 34, annuity), 210);
    // Labour remuneration: expenses, and no cumulative columns.
    EXPECT_DOUBLE_EQ(Number(sheet.get(), 8, labour), 800);
    EXPECT_EQ(sheet->GetCellText(21, labour), "-");
    EXPECT_EQ(sheet->GetCellText(30, labour), "100%");
    // Bonus and compensation show 0 in the insurance columns; the annuity shows its own.
    for (int col : {15, 16, 17}) {
        EXPECT_DOUBLE_EQ(Number(sheet.get(), col, bonus), 0) << col;
        EXPECT_EQ(sheet->GetCellText(col, bonus), "0") << col;
        EXPECT_DOUBLE_EQ(Number(sheet.get(), col, contract), 0) << col;
    }
    EXPECT_DOUBLE_EQ(Number(sheet.get(), 15, annuity), 70);
    EXPECT_DOUBLE_EQ(Number(sheet.get(), 10, contract), 300000);
    EXPECT_DOUBLE_EQ(Number(sheet.get(), 20, early), 1000);
    // Equity incentives: income plus the item's earlier income less tax-free income; "-" before.
    EXPECT_DOUBLE_EQ(Number(sheet.get(), 21, equity), 30000);
    EXPECT_EQ(sheet->GetCellText(9, equity), "-");
    EXPECT_DOUBLE_EQ(Number(sheet.get(), 29, equity), 60);
    EXPECT_DOUBLE_EQ(Number(sheet.get(), 31, equity), 15);
    // Cumulative commissions: cumulative income less tax-free income and expenses; cumulative taxes.
    EXPECT_DOUBLE_EQ(Number(sheet.get(), 21, cumulative), 23900);
    EXPECT_DOUBLE_EQ(Number(sheet.get(), 19, cumulative), 50);
    EXPECT_DOUBLE_EQ(Number(sheet.get(), 36, cumulative), 3);
    EXPECT_DOUBLE_EQ(Number(sheet.get(), 37, cumulative), 4);
    EXPECT_DOUBLE_EQ(Number(sheet.get(), 31, cumulative), 8);
    // Summary rows: cumulative donations for regular wages, the period's for the bonus.
    EXPECT_DOUBLE_EQ(Number(sheet.get(), 31, summaryWage), 300);
    EXPECT_DOUBLE_EQ(Number(sheet.get(), 31, summaryBonus), 40);
    EXPECT_DOUBLE_EQ(Number(sheet.get(), 21, summaryWage), 39400);
    EXPECT_DOUBLE_EQ(Number(sheet.get(), 24, summaryWage), 2000);

    // The totals row adds up exactly its columns.
    for (int col = 7; col < kwo::kFormColumns; ++col) {
        if (!kwo::TReportTotals::IsTotalColumn(col))
            continue;
        double sum = 0;
        for (int row = 8; row < kTotals; ++row)
            sum += Number(sheet.get(), col, row);
        EXPECT_NEAR(Number(sheet.get(), col, kTotals), sum, 1e-6) << "column " << col;
    }
    // Wages, labour and annuity; not the bonus's 100 nor the compensation's 40, which the rows show as 0.
    EXPECT_DOUBLE_EQ(Number(sheet.get(), 15, kTotals), 100 + 10 + 70);
    EXPECT_DOUBLE_EQ(Number(sheet.get(), 16, kTotals), 200 + 30);
    EXPECT_DOUBLE_EQ(Number(sheet.get(), 7, kTotals),
                     10000 + 4000 + 36000 + 12000 + 500000 + 20000 + 10000 + 5000 + 8000 + 3000);
    EXPECT_EQ(sheet->GetCellText(18, kTotals), "0");
    for (int col : {30, 33, 34, 39})
        EXPECT_EQ(sheet->GetCellText(col, kTotals), "-") << col;
    EXPECT_EQ(sheet->GetCellText(0, kTotals), "合计");
}

TEST_F(FormsTest, ProgressShowsEachOfTheTenStepsAndEnds) {
    Wage("W1");
    Ref<TRecordingView> view(new TRecordingView);
    ASSERT_EQ(Export(view.get()), 0) << message_;
    EXPECT_EQ(view->caption, "进度");
    EXPECT_EQ(view->GetMax(), 10);
    EXPECT_EQ(view->positions, (std::vector<int>{0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    std::vector<std::string> expected = {""};
    for (int k = 1; k <= 10; ++k)
        expected.push_back("正在导出[" + std::to_string(k) + "/10]，请稍等");
    EXPECT_EQ(view->texts, expected);
    EXPECT_EQ(view->finishes, 1);
}

TEST_F(FormsTest, RefusedRowsStopTheExportWithoutWritingTheFile) {
    struct Case {
        const char* what;
        void (*fill)(FormsTest*);
        const char* message;
    } cases[] = {
        {"wage rate 0", [](FormsTest* t) { t->Wage("W1", "0"); },
         "系统检测到您本次申报数据中存在税率非法的异常数据，请联系服务商或主管税务机关处理。"},
        {"bonus rate 0.004 percent",
         [](FormsTest* t) {
             t->Wage("W1");
             t->Bonus("B1", "0.004");
         },
         "系统检测到您本次申报数据中存在税率非法的异常数据，无法完成申报。请联系服务商或主管税务机关处理。"},
        {"payee gone",
         [](FormsTest* t) {
             t->Put("KWO_YKYJ_GZXJFCB", "GONE", "0101", {{"SL", "3"}});
         },
         "导出申报表失败，明细数据中查询不到对应的人员信息。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exec(
            "DELETE FROM KWO_YKYJ_GZXJFCB; DELETE FROM KWO_YKYJ_GZXJB; DELETE FROM KWO_YKYJ_QNJMXJSB; "
            "DELETE FROM KWO_YKYJ_QNJMXB");
        c.fill(this);
        Ref<TRecordingView> view(new TRecordingView);
        EXPECT_EQ(Export(view.get()), -1);
        EXPECT_EQ(message_, c.message);
        EXPECT_FALSE(fs::exists(file_));
        EXPECT_EQ(view->finishes, 1);
    }
}

TEST_F(FormsTest, SummaryRowWithoutRateStopsTheExport) {
    Exec(R"(INSERT INTO PZB_NEW (KJYWRID, LXID, GZXX) VALUES (7, 'hzsbktxx', '[{"sdxm":"0101"}]'))");
    Wage("W1");
    Put("KWO_YKYJ_HZSJMXB", "", "0101", {{"SL", "0"}, {"SRE", "100"}});
    EXPECT_EQ(Export(), -1);
    EXPECT_EQ(message_, "系统检测到您本次申报数据中存在税率非法的异常数据，请联系服务商或主管税务机关处理。");
    EXPECT_FALSE(fs::exists(file_));
}

TEST_F(FormsTest, RecordMustBeAWithholdingDeclaration) {
    kwo::TKWO_YKYJ_GenerateReport generator;
    EXPECT_EQ(generator.GenerateReport(nullptr, file_, nullptr), -1);
    EXPECT_EQ(generator.GetErrorInfo()->GetErrorMsg(), "参数异常。");
    Ref<kwo::IKWO_DeclareInfo> other(new kwo::TKWO_DeclareInfo);
    EXPECT_EQ(generator.GenerateReport(other.get(), file_, nullptr), -1);
    EXPECT_EQ(generator.GetErrorInfo()->GetErrorMsg(), "参数异常。");
    EXPECT_FALSE(fs::exists(file_));
}

TEST_F(FormsTest, UnwritableTargetIsReportedWithTheServiceReason) {
    Wage("W1");
    file_ = (dir_ / "no-such-folder" / "申报表.xlsx").string();
    EXPECT_EQ(Export(), -1);
    EXPECT_EQ(message_.rfind("写文件失败，失败原因：", 0), 0u) << message_;
    EXPECT_GT(message_.size(), std::string("写文件失败，失败原因：").size());
}

}  // namespace
}  // namespace ykyj_forms_test
