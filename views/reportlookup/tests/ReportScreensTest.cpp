// The declared-report query screen as a clerk uses it, offscreen, against the local bureau peer: the
// months offered, the range checks, the reports under their periods, a report's lines in the detail view
// with its multi-level header, and the export; the function codes of the module.

#include <QApplication>
#include <QHeaderView>
#include <QTest>

#include "declaring/testing/HubEnvironment.h"
#include "framework/services/ExcelServiceIntf.h"
#include "payees/manager/TaxNsrManager.h"
#include "ui/kit/testing/ScreenTest.h"
#include "ui/viewentry/ViewCenter.h"
#include "ui/viewentry/ViewEmbedding.h"
#include "ui/views/IntelligentSearchPop.h"
#include "views/reportlookup/GRSBReportView.h"
#include "views/reportlookup/MultiLevelHeader.h"
#include "views/reportlookup/QueryPeriods.h"
#include "views/reportlookup/ReportViews.h"
#include "views/reportlookup/tests/QueryFixture.h"

namespace {

// Initialised before main, so the Qt application environment is registered before any test of this
// program runs. GoogleTest takes ownership of the object, and nothing reads the pointer.
[[maybe_unused]] ::testing::Environment* const gQt =
    ::testing::AddGlobalTestEnvironment(new kwo::ui::testing::QtApplicationEnvironment);

using kwo::DateTime;
using kwo::ui::testing::SaveScreenshot;
using namespace kwo::reportlookup;

// Has to equal the DJXH that QueryTest::Start gives the current agent, since the reports are
// stored at the peer under it.
constexpr const char* kDjxh = "10013100000000000007";

// Adds to the query fixture a fixed income month and a fixed set of declared reports, whose
// numbers the screen tests below rely on.
class ReportScreensTest : public QueryTest {
  protected:
    // Start comes before the peer is filled, because it is Start that creates peer_.
    void SetUp() override {
        QueryTest::SetUp();
        Start();
        // June 2026 as the income month makes the screens offer January to June 2026, the six
        // entries the tests count, whatever day the tests run.
        ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF("202606", 0, nullptr));
        // The "汇总" rows are the periods, the others the reports under them: January has two,
        // February one, which gives 2 roots and 5 rows. The January amounts add up: 25000 + 5000 =
        // 30000 income and 750 + 150 = 900 tax.
        peer_->Reports().SetReports(kDjxh, R"([
          {"sbbmc":"汇总","sblx":"0","skssqq":"2026-01-01","sbsj":"1770000000000","sbrs":"3","bqsrhjhj":"30000","ybtsehj":"900"},
          {"sbbmc":"综合所得个人所得税预扣预缴报告表","sblx":"0","skssqq":"2026-01-01","sbsj":"1770000000000","sbrs":"2",
           "bqsrhjhj":"25000","ybtsehj":"750","jywysbh":"SB0701-202601"},
          {"sbbmc":"非居民个人所得税代扣代缴报告表","sblx":"1","skssqq":"2026-01-01","sbsj":"1770100000000","sbrs":"1",
           "bqsrhjhj":"5000","ybtsehj":"150","jywysbh":"SB0703-202601"},
          {"sbbmc":"汇总","sblx":"0","skssqq":"2026-02-01","sbsj":"1772000000000","sbrs":"2","bqsrhjhj":"20000","ybtsehj":"600"},
          {"sbbmc":"综合所得个人所得税预扣预缴报告表","sblx":"0","skssqq":"2026-02-01","sbsj":"1772000000000","sbrs":"2",
           "bqsrhjhj":"20000","ybtsehj":"600","jywysbh":"SB0701-202602"}
        ])");
        // The two lines add up to their report above: 15000 + 10000 = 25000 and 450 + 300 = 750.
        // The detail view's footer is checked against the first sum.
        peer_->Reports().SetDetails("SB0701-202601", R"([
          {"gh":"001","xm":"张三","zzlx":"居民身份证","zzhm":"310101199001011234","sdxm":"正常工资薪金","sdxmdm":"0101",
           "sl":"3","bqsre":"15000","ljsre":"15000","jbylaobxf":"800","jbylbxf":"200","ybtse":"450"},
          {"gh":"002","xm":"李四","zzlx":"居民身份证","zzhm":"310101199202021234","sdxm":"正常工资薪金","sdxmdm":"0101",
           "sl":"3","bqsre":"10000","ljsre":"10000","jbylaobxf":"600","jbylbxf":"150","ybtse":"300"}
        ])");
    }
};

TEST_F(ReportScreensTest, MonthsOfferedAndRangesChecked) {
    // The income month is written as yyyymm, or empty when there is none; first, last and count
    // describe the list expected.
    struct MonthsCase {
        DateTime today;
        const char* income;
        const char* first;
        const char* last;
        size_t count;
    };
    // With an income month the list runs from January of its year to that month, not to today: on
    // 2026-12-19, "202606" gives six months and "201905" gives five of 2019. Without one, both
    // cases get January 2019 alone, even on a day in 2018.
    for (const MonthsCase& c : std::vector<MonthsCase>{
             {*DateTime::FromParts(2019, 1, 15), "", "2019年01月", "2019年01月", 1},
             {*DateTime::FromParts(2018, 7, 1), "", "2019年01月", "2019年01月", 1},
             {*DateTime::FromParts(2020, 1, 10), "201912", "2019年01月", "2019年12月", 12},
             {*DateTime::FromParts(2019, 3, 20), "201902", "2019年01月", "2019年02月", 2},
             {*DateTime::FromParts(2026, 12, 19), "202606", "2026年01月", "2026年06月", 6},
             {*DateTime::FromParts(2026, 12, 19), "201905", "2019年01月", "2019年05月", 5},
         }) {
        const QueryMonths months = BuildQueryMonths(c.today, c.income);
        ASSERT_EQ(months.shown.size(), c.count) << c.today.DateText() << " " << c.income;
        EXPECT_EQ(months.shown.front(), c.first);
        EXPECT_EQ(months.shown.back(), c.last);
        // Only the year is compared here, as the values are not written like the shown texts.
        EXPECT_EQ(months.values.front().substr(0, 4), std::string(c.first).substr(0, 4));
    }
    struct SpanCase {
        const char* from;
        const char* to;
        const char* message;
        bool onStart, onEnd;
    };
    // The span is the difference between the months, not the number of months covered: 2019-01 to
    // 2020-01 is 12 and passes, 2020-02 makes it 13 and marks both boxes. A start after the end
    // marks the start box alone, and a single month is a valid range.
    for (const SpanCase& c : std::vector<SpanCase>{
             {"2019年01月", "2020年01月", "", false, false},
             {"2019年01月", "2020年02月", "所属期跨度不能超过12个月", true, true},
             {"2019年05月", "2019年03月", "[税款所属期起]不能大于[税款所属期止]", true, false},
             {"2019年03月", "2019年03月", "", false, false},
         }) {
        const SpanVerdict v = CheckQuerySpan(c.from, c.to);
        EXPECT_EQ(v.message, c.message) << c.from << " " << c.to;
        EXPECT_EQ(v.onStart, c.onStart);
        EXPECT_EQ(v.onEnd, c.onEnd);
    }
}

TEST(MultiLevelHeaderTest, BandsMergeOverNeighboursOfTheSameLevels) {
    // Each '|' in the caption starts a new header level. Every column is 100 wide, so the left
    // values in the list also tell where the neighbour begins.
    auto col = [](const char* caption, int left, bool visible = true) {
        return HeaderColumn{QString::fromUtf8(caption).split('|'), left, 100, visible};
    };
    // A|B and A|C share the top band; A|B|C has another number of levels; X|B shares only the lower band.
    const std::vector<HeaderColumn> columns = {col("姓名", 0),
                                               col("专项扣除|养老", 100),
                                               col("专项扣除|医疗", 200),
                                               col("专项扣除|失业", 300, false),
                                               col("专项扣除|公积金", 400),
                                               col("专项扣除|医疗|个人", 500),
                                               col("其他|医疗", 600)};
    // The arguments are the columns, the index of one of them and the header height; the bands
    // come back from the top level down.
    auto bands = LevelBands(columns, 0, 60);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].top, 0);
    EXPECT_EQ(bands[0].bottom, 60);  // one level fills the whole height
    // Column 2 has two levels, so each band is 60 / 2 = 30 high. The top one starts at column 1
    // (100) and ends with column 4 (400 + 100 = 500); the three-level column 5 stops it there. The
    // hidden column in between does not break the band.
    bands = LevelBands(columns, 2, 60);
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[0].left, 100);  // over 养老 and 医疗, past the hidden 失业 to 公积金
    EXPECT_EQ(bands[0].right, 500);
    EXPECT_EQ(bands[0].bottom, 30);
    // The lower band covers only its own column, 200 to 300, as the captions beside it differ.
    EXPECT_EQ(bands[1].left, 200);
    EXPECT_EQ(bands[1].right, 300);
    EXPECT_EQ(bands[1].top, 30);
    bands = LevelBands(columns, 6, 60);
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[0].left, 600);  // 其他 differs from 专项扣除 above
    EXPECT_EQ(bands[1].left, 600);  // and 医疗|个人 has three levels
    // The seven columns have indexes 0 to 6, so 7 is past the end and yields no bands instead of
    // reading beyond the list.
    EXPECT_TRUE(LevelBands(columns, 7, 60).empty());
}

// A screen opens for its exact code only. A missing digit, a trailing space, an empty text and a
// null code each give -1 and no view.
TEST_F(ReportScreensTest, TheFunctionCodesOpenOnlyTheirScreens) {
    const intptr_t handle = kwo::ui::OpenView(0, "11-01-00-00", nullptr);
    QWidget* screen = kwo::ui::ViewFromHandle(handle);
    ASSERT_TRUE(qobject_cast<TFrm_QueryReport*>(screen));
    // Null and empty parameters both open the screen, and every opening makes a new view with its
    // own handle. The test deletes both views itself.
    const intptr_t second = kwo::ui::OpenView(0, "11-01-00-00", "");
    EXPECT_NE(second, handle);
    delete kwo::ui::ViewFromHandle(second);
    delete screen;
    for (const char* other : {"11-01-00-0", "11-01-00-00 ", "11-1-00-00", ""})
        EXPECT_EQ(kwo::ui::OpenView(0, other, ""), -1) << other;
    EXPECT_EQ(kwo::ui::OpenView(0, nullptr, nullptr), -1);
}

// Follows one clerk's session from start to end; each stage uses the state the one before it left,
// so the order of the steps matters.
TEST_F(ReportScreensTest, AClerkFindsTheDeclaredReportsOpensOneAndExportsThem) {
    TFrm_QueryReport screen;
    screen.resize(1144, 563);
    screen.show();
    QApplication::processEvents();
    ASSERT_EQ(screen.cbxQSSBYF->count(), 6);
    EXPECT_EQ(screen.cbxQSSBYF->currentText().toStdString(), "2026年01月");
    EXPECT_EQ(screen.cbxZZSBYF->currentText().toStdString(), "2026年06月");

    // A start after the end is refused on the start box, and nothing is asked of the bureau.
    screen.cbxQSSBYF->setCurrentIndex(4);
    // Index 4 is May and index 1 is February, so the start lies after the end.
    screen.cbxZZSBYF->setCurrentIndex(1);
    screen.btnSearch->click();
    EXPECT_EQ(screen.cbxQSSBYF->CustomedHintText().toStdString(), "[税款所属期起]不能大于[税款所属期止]");
    EXPECT_EQ(screen.Provider().Count(), 0);
    // Clearing restores the whole range offered, index 0 (January) to index 5 (June), so the next
    // search covers both periods.
    screen.btnClear->click();
    EXPECT_EQ(screen.cbxQSSBYF->currentIndex(), 0);
    EXPECT_EQ(screen.cbxZZSBYF->currentIndex(), 5);

    screen.btnSearch->click();
    EXPECT_TRUE(screen.cbxQSSBYF->CustomedHintText().isEmpty());
    kwo::ui::TVSTGridModel& grid = screen.Grid()->Model();
    // The rows run as January, its two reports, February, its one report. The first column holds
    // the period on a period row and the report name on a report row.
    ASSERT_EQ(grid.RootCount(), 2) << ::testing::PrintToString(ShownTexts());
    ASSERT_EQ(grid.rowCount(), 5) << "every report under its period";
    EXPECT_EQ(grid.CellText(0, 0).toStdString(), "2026-01-01");
    EXPECT_EQ(grid.CellText(0, 4).toStdString(), "--");
    EXPECT_EQ(grid.CellText(1, 0).toStdString(), "综合所得个人所得税预扣预缴报告表");
    EXPECT_EQ(grid.CellText(1, 2).toStdString(), "25000.00");
    EXPECT_EQ(grid.CellText(2, 4).toStdString(), "更正申报");
    EXPECT_EQ(grid.CellText(2, 6).toStdString(), "查看明细");
    // Each period joined to its reports by the tree's lines: bit 0 a later period, bit 1 a later report.
    ASSERT_TRUE(screen.Grid()->Options().ShowTreeLines);
    // Row 1 gives 3: February follows its period (1) and another report follows it (2). Row 2 is
    // the last January report, so only the 1 is left. Nothing follows February or its report,
    // hence 0 for both.
    EXPECT_EQ((std::vector<unsigned>{grid.LaterSiblings(0), grid.LaterSiblings(1), grid.LaterSiblings(2),
                                     grid.LaterSiblings(3), grid.LaterSiblings(4)}),
              (std::vector<unsigned>{1, 3, 1, 0, 0}));
    // The columns with a property stand in the user's column setting.
    for (int c = 0; c < 6; ++c)
        EXPECT_TRUE(screen.Grid()->Columns().GetItem(c)->Data) << c;
    EXPECT_FALSE(screen.Grid()->Columns().GetItem(6)->Data);
    EXPECT_FALSE(SaveScreenshot(screen, "reportlookup_query_reports").isEmpty());

    // "查看明细" of the first report, clicked as the clerk clicks it.
    QTableView* view = screen.Grid()->Frame()->vstMain;
    // The cell's rectangle is in the coordinates of the viewport, which is why the click is sent
    // there and not to the table view. Row 1 is January's first report, SB0701-202601.
    const QRect cell = view->visualRect(grid.index(1, 6));
    ASSERT_FALSE(cell.isEmpty()) << "the operation column is shown";
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QApplication::processEvents();
    // The click creates the detail view as a child of the screen, so it can be found there without
    // a handle.
    auto* detail = screen.findChild<TFrm_QueryReportMXInfo*>();
    ASSERT_TRUE(detail);
    EXPECT_TRUE(detail->isVisible());
    EXPECT_EQ(detail->lblTitle->text().toStdString(), "2026年01月 综合所得个人所得税预扣预缴报告表");
    detail->QueryBar().btnSearch->click();
    kwo::ui::TVSTGridModel& lines = detail->Grid()->Model();
    ASSERT_EQ(lines.rowCount(), 2) << ::testing::PrintToString(ShownTexts());
    // This is a copy of the texts at this moment, whereas lines refers to the live model. After
    // the second search below, the footer therefore has to be fetched again.
    const QStringList footer = detail->Grid()->FooterTexts();
    int sre = -1, sl = -1, gh = -1;
    // The columns are looked up by property name, so the checks do not depend on their positions
    // in the layout. Once a name has matched, its index is carried through the rest of the loop.
    for (int c = 0; c < detail->Grid()->Columns().Count(); ++c) {
        const QString prop = detail->Grid()->Columns().GetItem(c)->PropName;
        sre = prop == "BQSRE" ? c : sre;
        sl = prop == "SL" ? c : sl;
        gh = prop == "GH" ? c : gh;
    }
    ASSERT_GE(sre, 0);
    // The rate arrives as "3" and is shown as a percentage with two decimals.
    EXPECT_EQ(lines.CellText(0, sl).toStdString(), "3.00%");
    // The amount column is summed, 15000 + 10000, while the GH column counts the lines.
    EXPECT_EQ(footer[sre].toStdString(), "25,000.00");
    EXPECT_EQ(footer[gh].toStdString(), "2");
    EXPECT_EQ(detail->Grid()->Columns().GetItem(0)->Width, 0);
    EXPECT_FALSE(SaveScreenshot(*detail, "reportlookup_report_detail").isEmpty());

    // The filters narrow the lines; a new search replaces them.
    detail->QueryBar().edtEdtXM->setText(QStringLiteral("李四"));
    // Only 李四 matches, so one line stays and the footer falls from 25,000.00 to that line's
    // 10,000.00.
    detail->QueryBar().btnSearch->click();
    ASSERT_EQ(lines.rowCount(), 1);
    EXPECT_EQ(detail->Grid()->FooterTexts()[sre].toStdString(), "10,000.00");
    detail->QueryBar().btnClear->click();
    EXPECT_TRUE(detail->QueryBar().edtEdtXM->text().isEmpty());
    EXPECT_EQ(detail->cbxSDXM->currentIndex(), 0);
    detail->btnReturn->click();
    EXPECT_FALSE(detail->isVisible());

    // The export: the save dialog answered with a name without extension.
    ShownTexts();
    const std::string chosen = (dir_ / "单位申报记录").string();
    // The answer is queued before the click, because the export asks for the file name and
    // finishes while the click is being handled.
    script_->PushAnswer({1, false, chosen});
    screen.btnExport->click();
    const std::vector<kwo::UIRequest> asked = Shown();
    // One request is the save dialog, the other the closing message. The texts left from earlier
    // steps were taken just before the export, so they are not counted here.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].caption, "单位申报记录保存");
    EXPECT_EQ(asked[0].value, "单位申报记录_上海申报测试有限公司");
    EXPECT_EQ(asked[1].text, "导出成功。");
    kwo::Ref<kwo::IExcelService> book = kwo::NewExcelService();
    // The name was chosen without an extension, so finding the book under ".xlsx" shows that the
    // export added it.
    ASSERT_TRUE(book->LoadFromFile(chosen + ".xlsx")) << book->GetLastErrorText();
    kwo::Ref<kwo::IExcelSheet> sheet = book->GetSheets()->GetSheet(0);
    // Cells are addressed by column, then row. Row 0 has the captions and rows 1 to 5 repeat the
    // grid's five rows. Period and report name have separate columns here, so the declaration type
    // is column 5 instead of the grid's 4. Row 6 must be empty.
    EXPECT_EQ(sheet->GetCellText(1, 0), "报表名称");
    EXPECT_EQ(sheet->GetCellText(0, 1), "2026-01-01");
    EXPECT_EQ(sheet->GetCellText(1, 1), "汇总");
    EXPECT_EQ(sheet->GetCellText(1, 2), "综合所得个人所得税预扣预缴报告表");
    EXPECT_EQ(sheet->GetCellText(5, 3), "更正申报");
    EXPECT_EQ(sheet->GetCellText(0, 4), "2026-02-01");
    EXPECT_EQ(sheet->GetCellText(0, 6), "");
}

// Adds a payee register with two people and the declarations of the first, for the screen that
// queries a single payee.
class GRSBScreenTest : public ReportScreensTest {
  protected:
    void SetUp() override {
        ReportScreensTest::SetUp();
        // The 7 is the id of the agent that Start made current. The manager is then registered
        // under its interface id, so that code asking the service factory for it gets this one.
        ASSERT_EQ(kwo_test::StartPayees(db_.get(), 7, payees_, resources_), "");
        ServiceFactory()->RegisterService(kwo::ITaxNsrManager::IID, payees_.get());
        // The second payee has no GH on purpose: the name pick has to list such a person without
        // the square brackets.
        for (const auto& [gh, xm, zzhm] : {std::tuple{"001", "张三", "310101199001011234"},
                                           std::tuple{"", "李四", "310101199202021234"}}) {
            kwo::Ref<kwo::INsrItem> p = payees_->NewNsrItem();
            p->SetGH(gh);
            p->SetXM(xm);
            p->SetZZHM(zzhm);
            p->SetZZRDZDAH("ZRR" + std::string(zzhm).substr(14));
            payees_->GetAllNsrItems()->AddNsrItem(p.get());
        }
        nlohmann_like_person();
    }
    // The payee manager was started on the fixture's database, so its reference is released before
    // the base class lets go of the database and the factory.
    void TearDown() override {
        payees_ = nullptr;
        ReportScreensTest::TearDown();
    }
    // Answers the query for 张三's document number with one list per tab. The first list has two
    // lines and the other four have one each, which are the row counts the tab loop expects.
    void nlohmann_like_person() {
        peer_->Reports().SetPersonReports("310101199001011234", R"({
          "sbmxb":[{"skssqq":"2026-01","sdxm":"0101","sr":"15000","jbyanglaobxf":"800","ybtse":"450"},
                   {"skssqq":"2026-02","sdxm":"0101","sr":"15000","jbyanglaobxf":"800","ybtse":"450"}],
          "zhsdsbb":[{"skssqq":"2026-01","sdxm":"0101","bqsr":"15000","sl":"3","ybtse":"450","bz":"正常"}],
          "flsdsbb":[{"skssqq":"2026-03","sdxm":"0400","sr":"2000","sl":"20","ynse":"320","bz":""}],
          "xsgzrsdssbb":[{"skssqq":"2026-04","zqzhh":"A123456789","gpdm":"600000","gpmc":"浦发银行","zrgs":"1000",
                          "zrsre":"12000","kjse":"400"}],
          "fjmgrsdsbb":[{"skssqq":"2026-05","sdxm":"0400","sr":"8000","xdsl":"10","ynse":"800","ybtse":"800"}]
        })");
    }
    // The returned pointer is not owned. It stays usable only because the manager's list goes on
    // holding the item after the temporary reference here is gone.
    static kwo::INsrItem* Payee(kwo::ITaxNsrManager& payees, int i) {
        return payees.GetAllNsrItems()->GetNsrItem(i).get();
    }
    kwo::Ref<kwo::TTaxNsrManager> payees_;
};

TEST_F(GRSBScreenTest, AClerkQueriesOnePayeesDeclarationsOnFiveTabsAndExportsThem) {
    const intptr_t handle = kwo::ui::OpenView(0, "11-02-00-00", "");
    // OpenView returns a bare handle, so the test takes ownership. The screen is then destroyed
    // when the test body ends, before TearDown releases the payee manager.
    std::unique_ptr<QWidget> owned(kwo::ui::ViewFromHandle(handle));
    auto* screen = qobject_cast<TTFrm_QueryGRSBReport*>(owned.get());
    ASSERT_TRUE(screen);
    screen->resize(1144, 563);
    screen->show();
    QApplication::processEvents();
    EXPECT_EQ(screen->btnFind->text().toStdString(), "收折查询条件");
    EXPECT_EQ(screen->cbxQSSBYF->count(), 6);
    EXPECT_EQ(screen->CurrentKind(), kHZ);

    // Nobody chosen: the name box says so and nothing is asked.
    screen->btnSearch->click();
    EXPECT_EQ(screen->edtXM->CustomedHintText().toStdString(), "姓名不能为空");

    // The name pick lists the document number, so that two payees of one name can be told apart.
    QStringList offered;
    for (const auto& entry : screen->edtXM->Popup()->Items())
        offered << entry.text;
    EXPECT_EQ(offered, (QStringList{QStringLiteral("张三[001] 310101199001011234"),
                                    QStringLiteral("李四 310101199202021234")}));

    // Emits the signal of a finished pick instead of driving the popup, with the payee passed as a
    // void pointer. Picking in the document number box must fill the name and the country as well.
    emit screen->edtZZHM->OnCompleteSelect(QVariant::fromValue(static_cast<void*>(Payee(*payees_, 0))));
    EXPECT_EQ(screen->edtXM->Text().toStdString(), "张三");
    EXPECT_EQ(screen->edtGJDQ->text().toStdString(), "中国");
    EXPECT_EQ(screen->edtZZHM->Text().toStdString(), "310101199001011234");
    screen->btnSearch->click();
    // The result may arrive after the click has returned, so the event loop is kept running until
    // the screen reports it, for at most ten seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->Queried(); }, 10000));
    EXPECT_TRUE(screen->edtXM->CustomedHintText().isEmpty());
    ASSERT_EQ(screen->Grid(kHZ)->Model().rowCount(), 2) << ::testing::PrintToString(ShownTexts());
    EXPECT_EQ(screen->Grid(kHZ)->Model().CellText(0, 1).toStdString(), "正常工资薪金");
    const QStringList footer = screen->Grid(kHZ)->FooterTexts();
    EXPECT_EQ(footer[0].toStdString(), "合计");
    EXPECT_EQ(footer[1].toStdString(), "-");
    // The two lines of 15000 each; the text column beside it gets a dash instead of a sum.
    EXPECT_EQ(footer[2].toStdString(), "30,000.00");
    EXPECT_EQ(screen->Grid(kYKYJ)->Model().CellText(0, 33).toStdString(), "3.00%");

    // Indexed by kind, so the order has to follow the tabs. The names appear only in the
    // screenshot files.
    const char* names[kGRSBKinds] = {"hz", "ykyj", "flsd", "xsgzr", "fjm"};
    for (int kind = 0; kind < kGRSBKinds; ++kind) {
        screen->tabs[static_cast<size_t>(kind)]->click();
        EXPECT_EQ(screen->CurrentKind(), kind);
        EXPECT_EQ(screen->Grid(kind)->Model().rowCount(), kind == kHZ ? 2 : 1) << kind;
        QApplication::processEvents();
        EXPECT_FALSE(SaveScreenshot(*screen, QString("reportlookup_person_") + names[kind]).isEmpty());
    }
    EXPECT_EQ(screen->Grid(kXSGZR)->Model().CellText(0, 1).toStdString(), "限售股转让所得");

    // The export, under a name that keeps its extension whatever its case.
    ShownTexts();
    // The book is loaded below from exactly this path, which fails if the export adds a second
    // extension to ".XLSX".
    const std::string chosen = (dir_ / "汇总.XLSX").string();
    script_->PushAnswer({1, false, chosen});
    screen->btnExport->click();
    const std::vector<kwo::UIRequest> asked = Shown();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].caption, "员工申报情况汇总保存");
    EXPECT_EQ(asked[1].text, "导出成功。");
    kwo::Ref<kwo::IExcelService> book = kwo::NewExcelService();
    ASSERT_TRUE(book->LoadFromFile(chosen)) << book->GetLastErrorText();
    // The payee's name stands beside its label in row 3. The period in row 1 is written in whole
    // days, so the end month June becomes June 30.
    EXPECT_EQ(book->GetSheets()->GetSheet(0)->GetCellText(1, 3), "张三");
    EXPECT_EQ(book->GetSheets()->GetSheet(0)->GetCellText(0, 1),
              "税款所属期：2026年01月01日至2026年06月30日");
    ShownTexts();

    // A name typed over the chosen payee no longer queries that payee; "重置" forgets the choice too.
    screen->edtXM->SetText(QStringLiteral("王五"));
    // The typed name differs from that of the chosen payee, so the choice is dropped and the
    // search is refused as if nobody had been picked.
    screen->btnSearch->click();
    EXPECT_EQ(screen->edtXM->CustomedHintText().toStdString(), "姓名不能为空");
    EXPECT_EQ(screen->ChosenPayee(), nullptr);
    // This time the pick comes from the name box, and with the other payee, so a choice left over
    // from before would be noticed.
    emit screen->edtXM->OnCompleteSelect(QVariant::fromValue(static_cast<void*>(Payee(*payees_, 1))));
    EXPECT_EQ(screen->ChosenPayee(), Payee(*payees_, 1));
    screen->btnClear->click();
    EXPECT_EQ(screen->ChosenPayee(), nullptr);
    EXPECT_TRUE(screen->edtXM->Text().isEmpty());
    EXPECT_TRUE(screen->edtGJDQ->text().isEmpty());

    // A second showing keeps the grids it built.
    kwo::ui::TVSTGridViewer* first = screen->Grid(kHZ);
    screen->hide();
    screen->show();
    EXPECT_EQ(screen->Grid(kHZ), first);
}

// The payees are there but no search has run, so the export must answer with this one message.
// Texts shown while the screen opened are taken first to keep them out of the comparison.
TEST_F(GRSBScreenTest, NothingQueriedNothingToExport) {
    TTFrm_QueryGRSBReport screen;
    screen.show();
    QApplication::processEvents();
    ShownTexts();
    screen.btnExport->click();
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"您2026年无员工申报汇总数据，请您先查询后再导出。"});
}

}  // namespace
