// The declaration view's first two steps as a clerk meets them: the income kinds grouped by category
// with their fill state and totals, a kind's month cleared, and the schedules with their fill state.

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "classified/screens/tests/ClassScreensFixture.h"
#include "classified/service/FLSDKinds.h"
#include "declaring/screens/FrmGQZRFBMain.h"
#include "ui/kit/testing/ScreenTest.h"

namespace flsd_screens_test {
namespace {

using kwo::ui::TFrmDeclareMgr;
using DeclareViewTest = ClassScreensTest;

TEST_F(DeclareViewTest, TheIncomeStepGroupsTheKindsAndShowsWhatIsFilled) {
    AddResident("PA", "张三");
    AddRow("LGH", "PA", "10000");
    TFrmDeclareMgr* view = OpenDeclareView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Step(), 1);
    EXPECT_EQ(view->lblSDYF->text(), QStringLiteral("2024年06月"));
    QTreeWidget* grid = view->VSTFLSDGrid;
    // A category of several kinds is a group with "--"; a single kind stands alone; the lease
    // category stays a group of its one kind.
    QTreeWidgetItem* transfer = RowNamed(grid, QStringLiteral("财产转让所得"));
    ASSERT_TRUE(transfer);
    EXPECT_EQ(transfer->childCount(), 3);
    EXPECT_EQ(transfer->text(1), QStringLiteral("--"));
    QTreeWidgetItem* lease = RowNamed(grid, QStringLiteral("财产租赁所得"));
    ASSERT_TRUE(lease);
    EXPECT_EQ(lease->childCount(), 1);
    EXPECT_EQ(lease->child(0)->text(0), QStringLiteral("其他财产租赁所得"));
    QTreeWidgetItem* interest = RowNamed(grid, QStringLiteral("利息、股息、红利所得"));
    ASSERT_TRUE(interest);
    EXPECT_EQ(interest->parent(), nullptr);
    EXPECT_EQ(interest->text(1), QStringLiteral("已填写"));
    EXPECT_EQ(interest->text(2), QStringLiteral("1"));
    EXPECT_EQ(interest->text(3), QStringLiteral("10,000.00"));
    EXPECT_EQ(interest->text(4), QStringLiteral("2,000.00"));
    EXPECT_EQ(interest->text(6), QStringLiteral("填写  清除数据"));
    QTreeWidgetItem* incidental = RowNamed(grid, QStringLiteral("偶然所得"));
    ASSERT_TRUE(incidental);
    EXPECT_EQ(incidental->text(1), QStringLiteral("未填写"));
    EXPECT_EQ(incidental->text(6).trimmed(), QStringLiteral("填写"));
    kwo::ui::testing::SaveScreenshot(*frame_, "flsd-declare-step1");

    view->SwitchStep(2);
    QTreeWidget* forms = view->VSTFLSDFBGrd;
    ASSERT_EQ(forms->topLevelItemCount(), 3);
    EXPECT_EQ(forms->topLevelItem(0)->text(0), QStringLiteral("减免事项附表"));
    EXPECT_EQ(forms->topLevelItem(0)->text(1), QStringLiteral("无需填写"));
    EXPECT_EQ(forms->topLevelItem(1)->text(0), QStringLiteral("捐赠扣除附表"));
    EXPECT_EQ(forms->topLevelItem(1)->text(1), QStringLiteral("无需填写"));
    // Without equity-transfer income the form has nothing to fill; its row still opens its list.
    EXPECT_EQ(forms->topLevelItem(2)->text(0), QStringLiteral("个人股东股权转让信息表"));
    EXPECT_EQ(forms->topLevelItem(2)->text(1), QStringLiteral("无需填写"));
    kwo::ui::testing::SaveScreenshot(*frame_, "flsd-declare-step2");
    const QRect cell = forms->visualItemRect(forms->topLevelItem(2));
    QTest::mouseClick(forms->viewport(), Qt::LeftButton, {}, QPoint(40, cell.center().y()));
    Settle();
    auto* list = As<kwo::ui::Tfrm_GQZRFBMain>(LastView());
    ASSERT_TRUE(list) << testing::PrintToString(Messages());
    EXPECT_EQ(list->ShownItems()->GetCount(), 0);
}

// A kind of the kind table is offered only through the shipped configuration: each is a report of the
// category configuration under its manager's GUID, the menu file holds the report's function code,
// and the declaration screen shows it under the report's caption.
TEST_F(DeclareViewTest, EveryKindOfTheTableIsConfiguredInTheMenusAndOnTheScreen) {
    const fs::path configs = fs::path(KWO_STAGE_DIR) / "resources" / "Configs";
    std::stringstream config, menus;
    config << std::ifstream(configs / "KWO_FLSD_CategoryConfig.dat").rdbuf();
    menus << std::ifstream(configs / "Menus.cfg").rdbuf();
    std::set<std::string> menuCodes;
    for (std::string line; std::getline(menus, line);)
        menuCodes.insert(line.substr(0, line.find('|')));
    const std::regex reportPattern(
        R"re(<Report CLASS="(\{[^"]+\})" CAPTION="([^"]+)"[^>]*NbFuncCode="([^"]+)")re");
    std::map<kwo::Guid, std::pair<std::string, std::string>> reports;  // caption, function code
    const std::string text = config.str();
    for (std::sregex_iterator it(text.begin(), text.end(), reportPattern), end; it != end; ++it)
        reports[kwo::Guid::Parse((*it)[1].str())] = {(*it)[2].str(), (*it)[3].str()};
    TFrmDeclareMgr* view = OpenDeclareView();
    ASSERT_TRUE(view);
    for (const kwo::FLSDKindInfo& kind : kwo::FLSDKinds()) {
        SCOPED_TRACE(kind.name);
        auto report = reports.find(kind.managerIid);
        ASSERT_NE(report, reports.end()) << "the kind is missing from the category configuration";
        const auto& [caption, code] = report->second;
        EXPECT_TRUE(menuCodes.count(code)) << code << " is no entry of the menu file";
        EXPECT_TRUE(RowNamed(view->VSTFLSDGrid, QString::fromStdString(caption))) << caption;
    }
}

TEST_F(DeclareViewTest, ClearingAKindAsksFirstAndEmptiesItsMonth) {
    AddResident("PA", "张三");
    AddRow("ORSD", "PA", "5000");
    TFrmDeclareMgr* view = OpenDeclareView();
    ASSERT_TRUE(view);
    QTreeWidgetItem* row = RowNamed(view->VSTFLSDGrid, QStringLiteral("偶然所得"));
    ASSERT_TRUE(row);
    script_->PushAnswer({0, false, ""});  // "no" keeps the rows
    view->IncomeCellClicked(row, 6, QStringLiteral("清除数据"));
    EXPECT_EQ(Messages().back(), "确定删除该所得项目数据吗？");
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_FLSD_MXB WHERE SDYF='202406'"), "1");
    script_->PushAnswer({1, false, ""});
    row = RowNamed(view->VSTFLSDGrid, QStringLiteral("偶然所得"));
    view->IncomeCellClicked(row, 6, QStringLiteral("清除数据"));
    Settle();
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_FLSD_MXB WHERE SDYF='202406'"), "0");
    EXPECT_EQ(RowNamed(view->VSTFLSDGrid, QStringLiteral("偶然所得"))->text(1), QStringLiteral("未填写"));
}

}  // namespace
}  // namespace flsd_screens_test
