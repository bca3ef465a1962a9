// The classified equity-transfer form as a clerk meets it: its row in the declaration view's second
// step opens the month's records, a record is filled in its editor with the transferred share of the
// enterprise to four decimals, and the menu opens the list and the editor by themselves.

#include <tuple>

#include "classified/screens/FLSDGQZRSource.h"
#include "classified/screens/FLSDScreenServices.h"
#include "classified/screens/tests/ClassScreensFixture.h"
#include "declaring/screens/FrmGQZRFBEditor.h"
#include "declaring/screens/FrmGQZRFBMain.h"
#include "ui/kit/testing/ScreenTest.h"
#include "ui/viewentry/ViewEmbedding.h"
#include "ui/views/VSTFrame.h"

namespace flsd_screens_test {
namespace {

using kwo::ui::Tfrm_GQZRFBEditor;
using kwo::ui::Tfrm_GQZRFBMain;

class GQZRFBScreenTest : public ClassScreensTest {
  protected:
    Ref<kwo::IFLSD_GQZRFB_Manager> Form() {
        Ref<kwo::IFLSD_GQZRFB_Manager> form = kwo::flsdscreens::GQZRFormManager();
        EXPECT_TRUE(form);
        return form;
    }
    static QTableView* Table(kwo::ui::TVSTGridViewer* grid) { return grid->Frame()->vstMain; }
    static void ClickCell(kwo::ui::TVSTGridViewer* grid, int row, int column) {
        QTableView* view = Table(grid);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(row, column)).center());
        Settle();
    }
};

TEST_F(GQZRFBScreenTest, AClerkFillsARecordFromTheDeclarationViewWithTheShareToFourDecimals) {
    for (const auto& [nsrid, name, sre] :
         {std::tuple{"PA", "张三", "100000"}, std::tuple{"PB", "李四", "50000"}}) {
        AddResident(nsrid, name);
        AddRow("GQZR", nsrid, sre);
    }
    kwo::ui::TFrmDeclareMgr* declare = OpenDeclareView();
    ASSERT_TRUE(declare);
    // The schedules' step: the form waits for both payees' records.
    declare->SwitchStep(2);
    Settle();
    QTreeWidgetItem* row = RowNamed(declare->VSTFLSDFBGrd, QStringLiteral("个人股东股权转让信息表"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text(1), QStringLiteral("未填写"));
    EXPECT_EQ(row->text(2), QStringLiteral("2"));
    kwo::ui::testing::SaveScreenshot(*frame_, "flsd-gqzr-declare-step2");

    QTreeWidget* forms = declare->VSTFLSDFBGrd;
    QTest::mouseClick(forms->viewport(), Qt::LeftButton, {},
                      QPoint(40, forms->visualItemRect(row).center().y()));
    Settle();
    auto* list = As<Tfrm_GQZRFBMain>(LastView());
    ASSERT_TRUE(list) << testing::PrintToString(Messages());
    EXPECT_EQ(list->lblSDYF->text(), QStringLiteral("2024年06月"));
    ASSERT_EQ(list->ShownItems()->GetCount(), 2);
    EXPECT_EQ(GridText(Table(list->Grid()), 0, 1), QStringLiteral("张三"));
    EXPECT_EQ(GridText(Table(list->Grid()), 0, 5), QStringLiteral("未填写"));
    kwo::ui::testing::SaveScreenshot(*frame_, "flsd-gqzr-list");

    // "填写" asks the frame for the classified record editor.
    ClickCell(list->Grid(), 0, 6);
    auto* editor = As<Tfrm_GQZRFBEditor>(LastView());
    ASSERT_TRUE(editor) << testing::PrintToString(Messages());
    Settle();
    EXPECT_FALSE(editor->Declared());
    EXPECT_EQ(editor->Index(), 0);
    EXPECT_EQ(editor->edt_XM->text(), QStringLiteral("张三"));
    kwo::ui::TVSTGridViewer* outs = editor->TransferorGrid();
    EXPECT_EQ(GridText(Table(outs), 0, 3), QStringLiteral("0.0000"));
    kwo::ui::testing::SaveScreenshot(*frame_, "flsd-gqzr-editor-new");

    TypeText(editor->edt_BTZQYKJYWRBM, QStringLiteral("91350200MA2222222Y"));
    TypeText(editor->edt_BTZQYMC, QStringLiteral("厦门被投资有限公司"));
    TypeText(editor->dt_GQZRSJ, QStringLiteral("2024-06-05"));
    TypeText(editor->edt_BTZQYZCZB, QStringLiteral("2000000"));
    TypeInGridCell(Table(outs), 0, 1, QStringLiteral("HT-9"));
    TypeInGridCell(Table(outs), 0, 2, QStringLiteral("5000"));
    // The share is kept to four decimals: a fifth is rounded, not cut to two.
    TypeInGridCell(Table(outs), 0, 3, QStringLiteral("12.34567"));
    TypeInGridCell(Table(outs), 0, 4, QStringLiteral("80000"));
    TypeInGridCell(Table(outs), 0, 7, QStringLiteral("否"));
    EXPECT_EQ(GridText(Table(outs), 0, 3), QStringLiteral("12.3457"));
    kwo::ui::testing::SaveScreenshot(*frame_, "flsd-gqzr-editor-transferors");
    QTest::mouseClick(editor->Label8, Qt::LeftButton);
    Settle();
    TypeInGridCell(Table(editor->TransfereeGrid()), 0, 1, QStringLiteral("HT-9"));
    kwo::ui::testing::SaveScreenshot(*frame_, "flsd-gqzr-editor-filled");
    QTest::mouseClick(editor->btnSave, Qt::LeftButton);
    Settle();
    EXPECT_EQ(Messages().back(), "保存成功。");
    EXPECT_EQ(Scalar("SELECT BTZQYMC || '|' || GQZRSJ FROM KWO_FLSD_GQZRFB"),
              "厦门被投资有限公司|2024-06-05");
    EXPECT_EQ(Scalar("SELECT ZRHTBH || '|' || ZRGQZQYZGFBZ FROM KWO_FLSD_GQZR_CRFMXB"), "HT-9|12.3457");

    // Back on the list, which reloaded as the editor closed.
    QTest::mouseClick(editor->btnBack, Qt::LeftButton);
    Settle();
    EXPECT_EQ(LastView(), static_cast<QWidget*>(list));
    EXPECT_EQ(GridText(Table(list->Grid()), 0, 5), QStringLiteral("已填写"));
    EXPECT_EQ(GridText(Table(list->Grid()), 1, 5), QStringLiteral("未填写"));
    kwo::ui::testing::SaveScreenshot(*frame_, "flsd-gqzr-list-filled");
    // The grids took the classified form's shipped layouts (a name without its file would be traced).
    EXPECT_EQ(kwo::flsdscreens::TFLSDGQZRSource().LayoutName("List"), "FLSD_QTFB_GQZRFB_List");
    EXPECT_EQ(LogText().find("[BuildGridColumns]"), std::string::npos) << LogText();
}

TEST_F(GQZRFBScreenTest, TheMenuOpensTheMonthsListAndTheEditorOnlyForALoadedRecordReadOnlyOnceSent) {
    AddResident("PA", "张三");
    AddRow("GQZR", "PA", "100000");
    // Opened from the menu, nothing loaded the month before: the list loads it.
    auto* list = As<Tfrm_GQZRFBMain>(Open("05-03-02-00"));
    ASSERT_TRUE(list) << testing::PrintToString(Messages());
    Settle();
    ASSERT_EQ(list->ShownItems()->GetCount(), 1);

    const std::string id = Form()->GetItems()->GetItems(0)->GetGQZRWYID();
    EXPECT_EQ(frame_->OpenView("05-03-04-00", "PreHandle=12345;GQZRWYID=W404;"), -1);
    EXPECT_NE(LogText().find("ShowGQZRFBEditor 唯一ID【W404】无对应的记录。"), std::string::npos);
    const std::string params =
        "PreHandle=" + std::to_string(kwo::ui::ViewHandle(list)) + ";GQZRWYID=" + id + ";";
    for (bool sent : {false, true}) {
        if (sent) {
            // Sent and waiting for the bureau's answer: the month is declared.
            std::string message;
            Ref<kwo::IKWO_FLSD_DeclareManager> declare = kwo::flsdscreens::DeclareManager(message);
            ASSERT_TRUE(declare) << message;
            Ref<kwo::IKWO_DeclareInfo> record = declare->GetCurrentDeclareInfo();
            ASSERT_TRUE(record);
            record->SetSBBZ(2);
            record->SetSBFKBZ(0);
        }
        ASSERT_NE(frame_->OpenView("05-03-04-00", params), -1) << sent;
        auto* editor = As<Tfrm_GQZRFBEditor>(LastView());
        ASSERT_TRUE(editor);
        Settle();
        EXPECT_EQ(editor->edt_XM->text(), QStringLiteral("张三"));
        EXPECT_EQ(editor->Declared(), sent);
        EXPECT_EQ(editor->btnSave->isEnabled(), !sent);
        EXPECT_EQ(editor->edt_BTZQYMC->isReadOnly(), sent);
        kwo::ui::testing::SaveScreenshot(*frame_,
                                         sent ? "flsd-gqzr-editor-declared" : "flsd-gqzr-editor-from-menu");
        QTest::mouseClick(editor->btnBack, Qt::LeftButton);
        Settle();
        EXPECT_EQ(LastView(), static_cast<QWidget*>(list));
    }
}

}  // namespace
}  // namespace flsd_screens_test
