// The declaration view's first two steps as a clerk meets them: the income kinds grouped by category
// with their fill state and totals, a kind's month cleared, and the schedules with their fill state.

#include <QLocale>
#include <fstream>

#include "classified/screens/FLSDDeclareSource.h"
#include "classified/screens/tests/ClassScreensFixture.h"
#include "classified/service/CategoryManager.h"
#include "classified/service/FLSDKinds.h"
#include "classified/service/KindManagers.h"
#include "classified/service/TaxItemKinds.h"
#include "declaring/screens/FrmGQZRFBMain.h"
#include "declaring/screens/FrmTaxEditBase.h"
#include "framework/module/ServiceRegistry.h"
#include "outside/ravelin/Ravelin.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"

namespace flsd_screens_test {
namespace {

using kwo::ui::TFrmDeclareMgr;
using DeclareViewTest = ClassScreensTest;

// A kind that ships with nothing, added as a kind is: its record (the classified row answering its own
// interface), its manager's interface (the module's manager answering it) and its row in a kind table,
// here the shipped kinds' and its own; its resources are what the table writes.
KWO_KIND_INTERFACE(IScratchRow, kwo::IKWO_FLSD_TaxItem, "{5B0E3C61-7D2A-4F19-9E48-0C6A1B2D3E4F}");
KWO_KIND_INTERFACE(IScratchManager, kwo::IKWO_FLSD_TaxItemManager, "{9A1F2E3D-4C5B-4A69-8778-96A5B4C3D2E1}");
using TScratchRow = kwo::TKindOf<kwo::TKWO_FLSD_TaxItem, IScratchRow>;

std::span<const kwo::FLSDKindInfo> ScratchKinds() {
    static const std::vector<kwo::FLSDKindInfo> kinds = [] {
        std::vector<kwo::FLSDKindInfo> all(kwo::FLSDKinds().begin(), kwo::FLSDKinds().end());
        all.push_back(kwo::FLSDKindRow<TScratchRow, IScratchRow, IScratchManager,
                                       kwo::TFLSDKindManager<IScratchManager>, ScratchKinds>(
            static_cast<kwo::TFLSDKind>(100), "SYSD", "TScratchRow", "TScratchManager", "[TScratchManager]",
            "9901", kwo::FLSDRate::Formula, true,
            {.caption = "试验所得", .layout = "KWO_FLSD_QTSD", .accessFailure = "创建试验所得管理接口失败！"},
            {"SYSD", "试验所得", "05-02-09-00", "ShowSYSDList", "创建试验所得管理接口失败！"}));
        return all;
    }();
    return kinds;
}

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

// A clerk adds and changes interest in its list opened from the navigation while the declaration
// view is open: 返回 and the view's tab show the month as it now stands. Interest is taxed at 20 % of
// the whole income.
TEST_F(DeclareViewTest, TheViewShowsWhatAListBesideItChanged) {
    const auto money = [](int64_t yuan) { return QLocale(QLocale::English).toString(double(yuan), 'f', 2); };
    const auto figures = [&](std::initializer_list<int64_t> incomes) {
        int64_t income = 0;
        for (int64_t i : incomes)
            income += i;
        return KindFigures{static_cast<int>(incomes.size()), money(income), money(income / 5)};
    };
    AddResident("PA", "张三");
    AddResident("PB", "李四");
    AddRow("LGH", "PA", "10000");
    ASSERT_NO_FATAL_FAILURE(ExpectTheViewFollowsAListBesideIt(
        {"05-01-00-00", "05-02-01-00", QStringLiteral("利息、股息、红利所得"),
         [](kwo::ui::TfrmTaxEditBase& editor) {
             ASSERT_TRUE(PickPayee(*editor.edtXM, QStringLiteral("李四")));
             kwo::ui::testing::TypeInto(*editor.Field("SRE"), QStringLiteral("6000"));
         },
         QStringLiteral("张三"),
         [](kwo::ui::TfrmTaxEditBase& editor) {
             kwo::ui::testing::TypeInto(*editor.Field("SRE"), QStringLiteral("25000"));
         },
         figures({10000}), figures({10000, 6000}), figures({25000, 6000})}));
}

// Every kind of the table is in the shipped configuration, the menus and on the declaration screen,
// and the configuration and the menu entries are what the table writes (run flsd_kinds_gen).
TEST_F(DeclareViewTest, EveryKindOfTheTableIsConfiguredInTheMenusAndOnTheScreen) {
    TFrmDeclareMgr* view = OpenDeclareView();
    ASSERT_TRUE(view);
    ExpectKindsOffered(kwo::FLSDKindFamily(), kwo::KindEntries(kwo::FLSDKinds()), view->VSTFLSDGrid);
}

// A kind is added by its row, its record and its resources alone: the scratch kind's manager is
// registered under its GUID, the configuration its table writes offers it in a category of its own,
// the menu entries have its list, and the declaration screen over that configuration shows it.
TEST_F(DeclareViewTest, AKindAddedByItsRowItsRecordAndItsResourcesIsOfferedEverywhere) {
    const kwo::FLSDKindInfo& scratch = ScratchKinds().back();
    ASSERT_FALSE(kwo::FindFLSDKindByManager(scratch.managerIid)) << "the scratch kind ships";
    // Registered as the module registers its kinds, and handed to the program's factory as the module's
    // classes are when it is loaded.
    kwo::RegisterFLSDKindManagers({&scratch, 1});
    const std::string key = scratch.managerIid.ToString();
    ASSERT_TRUE(RavelinRegisterServiceClass(key.c_str(), kwo::FindServiceClass(key)));
    struct Unregister {
        const kwo::FLSDKindInfo& kind;
        ~Unregister() {
            RavelinUnregisterServiceClass(kind.managerIid.ToString().c_str());
            kwo::UnregisterFLSDKindManagers({&kind, 1});
        }
    } unregister{scratch};

    Ref<kwo::IKWO_FLSD_TaxItemManager> manager = kwo::Query<kwo::IKWO_FLSD_TaxItemManager>(
        kwo::GetFLSDTaxItemManager(scratch.managerIid, ScratchKinds()).get());
    ASSERT_TRUE(manager) << "the factory does not make the kind's manager";
    EXPECT_EQ(manager->GetCaption(), "试验所得");
    EXPECT_EQ(manager->GetSDXM(), "9901");
    EXPECT_TRUE(kwo::Query<IScratchManager>(manager.get()));
    ASSERT_EQ(manager->Init(), 0) << manager->GetErrorInfo()->GetErrorMsg();
    Ref<kwo::IKWO_FLSD_TaxItem> row;
    ASSERT_EQ(manager->NewTaxItem(row), 0) << manager->GetErrorInfo()->GetErrorMsg();
    EXPECT_TRUE(kwo::Query<IScratchRow>(row.get()));

    const std::vector<std::string> menu = kwo::FLSDMenuLines(ScratchKinds());
    EXPECT_EQ(menu.back(), "300-05-02-09-00|05-02-09-00|试验所得|分类所得申报");

    const fs::path config = dir_ / "KWO_FLSD_CategoryConfig.dat";
    std::ofstream(config, std::ios::binary) << kwo::FLSDCategoryConfig(ScratchKinds());
    const kwo::TCategoryModule module = kwo::FLSDCategoryModule(ScratchKinds());
    Ref<kwo::IKWO_FLSD_CategoryManager> categories(
        new kwo::TKWO_FLSD_CategoryManager(module, config.string()));
    Ref<kwo::IKWO_CategoryItems> incomes = categories->GetCategoryItems();
    const int index = incomes->IndexOfCode("SYSD");
    ASSERT_GE(index, 0) << "the kind is missing from the configuration";
    Ref<kwo::IKWO_ReportItem> report = incomes->GetCategoryItem(index)->GetReportItems()->GetReportItem(0);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->GetName(), "试验所得");
    EXPECT_EQ(report->GetNbFuncCode(), "300-05-02-09-00");

    TFrmDeclareMgr view(std::make_unique<kwo::flsdscreens::TFLSDDeclareSource>(categories));
    view.resize(1200, 700);
    view.show();
    Settle();
    QTreeWidgetItem* shown = RowNamed(view.VSTFLSDGrid, QStringLiteral("试验所得"));
    ASSERT_TRUE(shown) << "the kind is missing from the declaration screen";
    EXPECT_EQ(shown->text(1), QStringLiteral("未填写"));
    EXPECT_TRUE(RowNamed(view.VSTFLSDGrid, QStringLiteral("偶然所得")));
    kwo::ui::testing::SaveScreenshot(view, "flsd-declare-scratch-kind");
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
