// The schedules filled per payee, as a clerk fills them from the declaration view's second step: a
// reduction's matters, a donation's single donations, and the donations of payees without a deductible
// donation cleared.

#include <QAction>
#include <QComboBox>
#include <QPointer>
#include <QTabWidget>

#include "classified/screens/FrmScheduleScreens.h"
#include "classified/screens/tests/ClassScreensFixture.h"
#include "classified/service/FLSDDeclareManagerIntf.h"
#include "framework/services/ExcelServiceIntf.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"

namespace flsd_screens_test {
namespace {

using kwo::flsdscreens::TfrmScheduleEdit;
using kwo::flsdscreens::TfrmScheduleErrors;
using kwo::flsdscreens::TfrmScheduleList;
using kwo::ui::TFrmDeclareMgr;
namespace t = kwo::ui::testing;

// Shares the steps between the tests: adding a month with a reduction, reaching a schedule list
// through the declaration view, and reading or typing cells by property name or caption, so the
// tests do not depend on column positions.
class ScheduleTest : public ClassScreensTest {
  protected:
    // Goes to the second step and clicks the schedule's row; the tests use row 0 for reductions
    // and row 1 for donations. Checks here are EXPECT because googletest's fatal assertions need a
    // void function, so the caller must test the returned pointer, which is null if no schedule
    // list opened.
    TfrmScheduleList* OpenSchedule(TFrmDeclareMgr& view, int row) {
        view.SwitchStep(2);
        QTreeWidget* forms = view.VSTFLSDFBGrd;
        const QRect cell = forms->visualItemRect(forms->topLevelItem(row));
        // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to
        // the tree itself. Only the height is taken from the row; the distance from the left is
        // fixed.
        QTest::mouseClick(forms->viewport(), Qt::LeftButton, {}, QPoint(40, cell.center().y()));
        Settle();
        auto* list = As<TfrmScheduleList>(LastView());
        EXPECT_TRUE(list) << testing::PrintToString(Messages());
        if (list) {
            // The list does its first load from a timer. Reading the grid before that timer has
            // stopped could find it still empty, so up to five seconds are allowed.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !list->tmrInit->isActive(); }, 5000));
        }
        Settle();
        return list;
    }
    // 张三's incidental income of 5000 with 100 of it reduced, and the month's declaration view.
    TFrmDeclareMgr* OpenReducedMonth() {
        AddResident("PA", "张三");
        AddRow("ORSD", "PA", "5000");
        // Reduces the tax by 100 straight in the table and lowers the two amounts derived from it
        // by the same 100, so the row stays consistent.
        Exec("UPDATE KWO_FLSD_MXB SET JMSE=100, YINGKJSE=YNSE-100, YBTSE=YNSE-100 WHERE NSRID='PA'");
        // The table was changed behind the manager's back, so the manager is reset before the view
        // opens and works with the rows.
        Manager("ORSD")->Reset();
        return OpenDeclareView();
    }
    // Returns the text as the grid shows it, so an amount stored as 100 is compared as "100.00".
    static QString Text(TfrmScheduleList& list, int row, const char* prop) {
        auto& grid = *list.Grid();
        return grid.Model().CellText(row, grid.Columns().IndexOfPropName(QString::fromUtf8(prop)));
    }
    static QString Total(TfrmScheduleList& list, const char* name) {
        auto* label = list.findChild<QLabel*>(QString::fromUtf8(name));
        // A missing label gives "(none)", which matches no expected amount, so the comparison
        // fails with a readable text instead of a null pointer being followed.
        return label ? label->text() : QStringLiteral("(none)");
    }
    // Finds a column by its heading and returns the first match, or -1 if no heading matches. Each
    // column needs a header item.
    static int Column(TfrmScheduleEdit& editor, const QString& caption) {
        for (int c = 0; c < editor.grid->columnCount(); ++c)
            if (editor.grid->horizontalHeaderItem(c)->text() == caption)
                return c;
        return -1;
    }
    // Returns void so that ASSERT_GE can be used. A heading that is not found ends this helper
    // only, and the calling test goes on. The cell must already have an item, since QTableWidget
    // gives null for one never set.
    static void Type(TfrmScheduleEdit& editor, int row, const QString& caption, const QString& text) {
        const int column = Column(editor, caption);
        ASSERT_GE(column, 0) << caption.toStdString();
        editor.grid->item(row, column)->setText(text);
    }
};

TEST_F(ScheduleTest, AReductionsMattersAreFilledUntilTheyAddUpToTheReducedTax) {
    TFrmDeclareMgr* view = OpenReducedMonth();
    ASSERT_TRUE(view);
    view->SwitchStep(2);
    // The view already marks the schedule as unfinished, because the month has a reduced tax but
    // no matters for it.
    EXPECT_EQ(view->VSTFLSDFBGrd->topLevelItem(0)->text(1), QStringLiteral("待完善"));
    TfrmScheduleList* list = OpenSchedule(*view, 0);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->Grid()->DataList().size(), 1u);
    EXPECT_EQ(Text(*list, 0, "XM"), QStringLiteral("张三"));
    EXPECT_EQ(Text(*list, 0, "SDXM"), QStringLiteral("偶然所得"));
    EXPECT_EQ(Text(*list, 0, "JMJE"), QStringLiteral("100.00"));
    EXPECT_EQ(Text(*list, 0, "TXZT"), QStringLiteral("未填写"));
    EXPECT_EQ(Text(*list, 0, "CZ"), QStringLiteral("填写"));
    // A summary not filled in yet counts for nobody.
    EXPECT_EQ(list->lblRS->text(), QStringLiteral("0"));
    EXPECT_EQ(Total(*list, "lblJMSE"), QStringLiteral("0.00"));
    t::SaveScreenshot(*frame_, "flsd-jmsx-list");

    t::AnswerNextModal([&](QWidget& dialog) {
        auto* editor = As<TfrmScheduleEdit>(&dialog);
        ASSERT_TRUE(editor);
        // An empty summary starts with one row to fill.
        ASSERT_EQ(editor->grid->rowCount(), 1);
        // The shipped dictionary offers no matters for incidental income: they are typed in.
        EXPECT_FALSE(editor->grid->cellWidget(0, Column(*editor, QStringLiteral("减免事项"))));
        Type(*editor, 0, QStringLiteral("减免事项"), QStringLiteral("0001019999"));
        Type(*editor, 0, QStringLiteral("减免性质"), QStringLiteral("0001019999"));
        // Rows that do not add up to the reduced tax are refused and the dialog stays.
        Type(*editor, 0, QStringLiteral("减免税额"), QStringLiteral("60"));
        // 60 is not the 100 reduced, so the save returns false and writes nothing, not even a
        // partial row.
        EXPECT_FALSE(editor->btnSaveClick());
        EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_FLSD_JMMXB"), "0");
        Type(*editor, 0, QStringLiteral("减免税额"), QStringLiteral("100"));
        t::SaveScreenshot(*editor, "flsd-jmsx-editor");
        // The same row now carries 100, which equals the reduced tax, so the save goes through.
        // The dialog stays open afterwards and is closed by its own button.
        EXPECT_TRUE(editor->btnSaveClick());
        EXPECT_EQ(Messages().back(), "保存成功。");
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
    });
    list->OpenEditor(0);
    ASSERT_TRUE(t::ModalAnswersDone());
    EXPECT_EQ(Scalar("SELECT JMJE FROM KWO_FLSD_JMMXB WHERE NSRID='PA'"), "100");
    // The list shows the new state as soon as the editor is closed, without being loaded again by
    // the test: state, action and head all change together.
    EXPECT_EQ(Text(*list, 0, "TXZT"), QStringLiteral("已填写"));
    EXPECT_EQ(Text(*list, 0, "CZ"), QStringLiteral("查看"));
    EXPECT_EQ(list->lblRS->text(), QStringLiteral("1"));
    EXPECT_EQ(Total(*list, "lblJMSE"), QStringLiteral("100.00"));

    // "下一步，申报表报送" goes on to the declaration step.
    ASSERT_TRUE(list->btnNext);
    QTest::mouseClick(list->btnNext, Qt::LeftButton);
    Settle();
    EXPECT_EQ(view->Step(), 3);
    // With the matters filled in, the declaration step lists the schedule in its second row as
    // included.
    EXPECT_EQ(view->declareGrid->topLevelItem(1)->text(6), QStringLiteral("是"));
}

// Filled from its list opened by the navigation, the reductions show as filled on the declaration view
// that was open beside the list once the clerk goes back to it, and the step no longer asks for them.
TEST_F(ScheduleTest, ReductionsFilledFromTheNavigationShowOnTheOpenView) {
    // The view is held in a QPointer because the test comes back to it after another page has
    // closed. Should the view be destroyed meanwhile, the pointer turns null instead of dangling.
    QPointer<TFrmDeclareMgr> view = OpenReducedMonth();
    ASSERT_TRUE(view);
    QTest::mouseClick(view->btnTXFB, Qt::LeftButton);
    Settle();
    ASSERT_EQ(view->Step(), 2);
    EXPECT_EQ(view->VSTFLSDFBGrd->topLevelItem(0)->text(1), QStringLiteral("待完善"));
    // The button carries the reminder as long as a schedule is unfinished; at the end of the test
    // the same text must be empty.
    EXPECT_EQ(view->btnTXFB->TextEx(), QStringLiteral("(有附表待完善)"));
    // This time the list is opened by its menu code and not from the view, so the view has to
    // learn of the change without having opened the list itself.
    auto* list = As<TfrmScheduleList>(Open("05-03-01-00", "Handle=0;"));
    ASSERT_TRUE(list);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->tmrInit->isActive(); }, 5000));
    Settle();
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* editor = As<TfrmScheduleEdit>(&dialog);
        ASSERT_TRUE(editor);
        Type(*editor, 0, QStringLiteral("减免事项"), QStringLiteral("0001019999"));
        Type(*editor, 0, QStringLiteral("减免性质"), QStringLiteral("0001019999"));
        Type(*editor, 0, QStringLiteral("减免税额"), QStringLiteral("100"));
        EXPECT_TRUE(editor->btnSaveClick());
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
    });
    list->OpenEditor(0);
    ASSERT_TRUE(t::ModalAnswersDone());
    // Going back may delete the list, so it is watched through a QPointer and the plain pointer is
    // not used after the click.
    QPointer<TfrmScheduleList> closing(list);
    ASSERT_TRUE(t::ClickButton(*list, QStringLiteral("返回")));
    auto* pages = frame_->findChild<QTabWidget*>();
    ASSERT_TRUE(pages);
    // Waits until three things hold at once: the list is gone, the view is still alive, and the
    // current tab is the one containing it. Checking earlier could read the view before it has
    // been shown again.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return !closing && view && pages->currentWidget() && pages->currentWidget()->isAncestorOf(view);
        },
        10000));
    Settle();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->VSTFLSDFBGrd->topLevelItem(0)->text(1), QStringLiteral("已填写"));
    EXPECT_EQ(view->btnTXFB->TextEx(), QString());
}

TEST_F(ScheduleTest, TheReductionsHeadCountsEachFilledPayeeOnceAndAddsUpTheirReducedTax) {
    AddResident("PA", "张三");
    AddResident("PB", "李四");
    AddRow("ORSD", "PA", "5000");
    AddRow("LGH", "PA", "10000");
    AddRow("ORSD", "PB", "3000");
    // Gives 李四 a reduction of 30, 张三's row with item 1001 one of 100, and his other row one of 50.
    // The different amounts make it visible which rows enter the total.
    Exec(
        "UPDATE KWO_FLSD_MXB SET JMSE=CASE WHEN NSRID='PB' THEN 30 WHEN SDXM='1001' THEN 100 ELSE 50 END, "
        "YINGKJSE=YNSE-JMSE, YBTSE=YNSE-JMSE");
    // 张三's two reductions are filled in, 李四's is not.
    Exec(
        "INSERT INTO KWO_FLSD_JMMXB (KJYWRID, WYID, NSRID, SDYF, SDXM, JMFS, JMSX, JMXZ, JMJE) VALUES "
        "(7, 'W-1', 'PA', '202406', '1001', 0, '0001019999', '0001019999', 100), "
        "(7, 'W-2', 'PA', '202406', '0701', 0, '0001019999', '0001019999', 50)");
    // Both kinds were changed by the SQL above, so both managers are reset, not just the one for
    // incidental income.
    for (const char* kind : {"ORSD", "LGH"})
        Manager(kind)->Reset();
    TFrmDeclareMgr* view = OpenDeclareView();
    ASSERT_TRUE(view);
    TfrmScheduleList* list = OpenSchedule(*view, 0);
    ASSERT_TRUE(list);
    // The list has a line for each payee and income item: two for 张三 and one for 李四.
    ASSERT_EQ(list->Grid()->DataList().size(), 3u);
    // 张三 counts once although two of his lines are filled, and 李四 not at all. The total follows
    // the same rule: 100 + 50 = 150, leaving out the 30.
    EXPECT_EQ(list->lblRS->text(), QStringLiteral("1"));
    EXPECT_EQ(Total(*list, "lblJMSE"), QStringLiteral("150.00"));
    // The exempt income's total is kept beside it, out of sight.
    EXPECT_EQ(Total(*list, "lblMSSR"), QStringLiteral("0.00"));
    EXPECT_FALSE(list->findChild<QLabel*>(QStringLiteral("lblMSSR"))->isVisibleTo(list));
    // The head is the month's, whatever the search or the tab shows.
    list->QueryBar().edtEdtXM->setText(QStringLiteral("李四"));
    // Search and tab together narrow what the grid shows; the head must still read 1 and 150.00,
    // since it is not computed from the visible lines.
    QTest::mouseClick(list->QueryBar().btnSearch, Qt::LeftButton);
    QTest::mouseClick(list->btnMSSX, Qt::LeftButton);
    Settle();
    EXPECT_EQ(list->lblRS->text(), QStringLiteral("1"));
    EXPECT_EQ(Total(*list, "lblJMSE"), QStringLiteral("150.00"));
    QTest::mouseClick(list->btnJSSX, Qt::LeftButton);
    Settle();
    t::SaveScreenshot(*frame_, "flsd-jmsx-head");
}

TEST_F(ScheduleTest, TheReductionsTabsTemplateImportAndExportRunThroughTheirDialogs) {
    TFrmDeclareMgr* view = OpenReducedMonth();
    ASSERT_TRUE(view);
    TfrmScheduleList* list = OpenSchedule(*view, 0);
    ASSERT_TRUE(list);
    ASSERT_TRUE(list->btnJSSX && list->btnMSSX && list->pc_Import && list->btnExport);
    // The column is looked up once and used for both tabs: the same property keeps its place and
    // only its heading changes.
    const int amount = list->Grid()->Columns().IndexOfPropName(QStringLiteral("JMJE"));

    // Classified income has no exempt income: its tab lists nothing, under its own heading.
    QTest::mouseClick(list->btnMSSX, Qt::LeftButton);
    Settle();
    EXPECT_TRUE(list->Grid()->DataList().empty());
    EXPECT_EQ(list->Grid()->Columns().GetItem(amount)->Caption, QStringLiteral("免税收入"));
    t::SaveScreenshot(*frame_, "flsd-jmsx-exempt-tab");
    QTest::mouseClick(list->btnJSSX, Qt::LeftButton);
    Settle();
    ASSERT_EQ(list->Grid()->DataList().size(), 1u);
    EXPECT_EQ(list->Grid()->Columns().GetItem(amount)->Caption, QStringLiteral("减免税额"));

    // The template goes to the file the clerk names.
    // The import drop-down's entries, chosen as the clerk does.
    auto run = [&](const char* entry, const char* screenshot = "") {
        // ASSERT_TRUE inside a lambda leaves only the lambda. The checks after each call therefore
        // look at the result itself: the file, the report or the table.
        ASSERT_TRUE(ChoosePopEntry(*list->pc_Import, QString::fromUtf8(entry), QString::fromUtf8(screenshot)))
            << entry;
        Settle();
    };
    const std::string templet = (dir_ / "减免模板.xlsx").string();
    // The file name is queued before the menu entry is chosen, because the dialog asking for it
    // comes up while the entry runs.
    script_->PushAnswer({1, false, templet});
    run("模板下载", "flsd-jmsx-import-menu");
    ASSERT_TRUE(fs::exists(templet)) << testing::PrintToString(Messages());
    EXPECT_EQ(Messages().back(), "分类所得减免事项附表导入模板下载成功！");

    // Filled with a matter the dictionary does not know: the report refuses it and nothing is stored.
    Ref<kwo::IExcelService> excel = kwo::NewExcelService();
    ASSERT_TRUE(excel->LoadFromFile(templet));
    Ref<kwo::IExcelSheet> sheet = excel->GetSheets()->GetSheet(0);
    // The cells follow the template's column order, with the first one left empty. Payee, item and
    // amount fit the month; only the matter and its nature are made up, so the refusal can be
    // traced to them.
    const std::vector<std::string> row = {
        "", "张三", "居民身份证", "11010119900101PA", "偶然所得", "减免税额", "未知事项", "未知性质", "100"};
    for (size_t c = 0; c < row.size(); ++c)
        sheet->SetCellText(static_cast<int>(c), 1, row[c]);
    const std::string filled = (dir_ / "减免填写.xlsx").string();
    ASSERT_TRUE(excel->SaveToFile(filled));
    script_->PushAnswer({1, false, filled});
    run("导入文件");
    bool reported = false;
    // Searches everything shown so far, because the report need not be the last message. The
    // summary and the line's own error must stand in the same request.
    for (const kwo::UIRequest& r : script_->Shown())
        reported =
            reported ||
            (r.text.find("共读取[1]条信息，其中[0]条信息正确，不可以导入。") != std::string::npos &&
             r.text.find("行:2 【减免事项】项数据不合法，无法导入，请检查。[未知事项]") != std::string::npos);
    EXPECT_TRUE(reported) << testing::PrintToString(Messages());
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_FLSD_JMMXB"), "0");
    t::SaveScreenshot(*frame_, "flsd-jmsx-imported");

    // The export writes the month's form under the agent's name.
    const std::string exported = (dir_ / "减免导出.xlsx").string();
    script_->PushAnswer({1, false, exported});
    QTest::mouseClick(list->btnExport, Qt::LeftButton);
    Settle();
    ASSERT_TRUE(fs::exists(exported)) << testing::PrintToString(Messages());
    EXPECT_EQ(Messages().back(), "导出成功");
    ASSERT_TRUE(excel->LoadFromFile(exported));
    EXPECT_EQ(excel->GetSheets()->GetSheet(0)->GetCellText(0, 1),
              "所属期：  2024年06月01日 至 2024年06月30日");

    // Matters stored for an item without a reduced tax are listed on loading and cleared at once.
    Exec(
        "INSERT INTO KWO_FLSD_JMMXB (KJYWRID, WYID, NSRID, SDYF, SDXM, JMFS, JMSX, JMXZ, JMJE) VALUES (7, "
        "'W-1', 'PA', '202406', '0803', 0, 'SXA031901100', '0099012701', 5)");
    // The row was inserted by SQL, so the source is initialised again before the list loads; 0
    // means that this succeeded.
    ASSERT_EQ(list->Source()->Init(true), 0);
    // Loading itself brings up the dialog of unmatched matters, so the answer must be registered
    // before Load is called.
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* errors = As<TfrmScheduleErrors>(&dialog);
        ASSERT_TRUE(errors);
        ASSERT_EQ(errors->Grid()->DataList().size(), 1u);
        auto& grid = *errors->Grid();
        EXPECT_EQ(grid.Model().CellText(0, grid.Columns().IndexOfPropName(QStringLiteral("CWXX"))),
                  QStringLiteral("未填写减免税额，无需填写减免事项附表"));
        t::SaveScreenshot(*errors, "flsd-jmsx-unmatched");
        errors->btnClearClick();
        // Clearing empties the dialog's grid at once as well as the table, so no line is left
        // pointing to a matter that no longer exists.
        EXPECT_TRUE(errors->Grid()->DataList().empty());
    });
    list->Load();
    ASSERT_TRUE(t::ModalAnswersDone());
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_FLSD_JMMXB"), "0");
    // Only the stray matter is gone. The line for 张三's reduction of 100 is still there, waiting to
    // be filled in.
    EXPECT_EQ(list->Grid()->DataList().size(), 1u);
}

TEST_F(ScheduleTest, ADonationIsFilledAndTheDonationsOfPayeesWithoutADeductibleDonationAreCleared) {
    AddResident("PA", "张三");
    AddResident("PB", "李四");
    // Gives 张三's interest row a donation of 1000 with type 0, which the list later shows as a
    // donation deductible up to a limit.
    AddRow("LGH", "PA", "10000", "", [](kwo::IKWO_FLSD_TaxItem& row) {
        row.SetJZLX(0);
        row.SetSJJZE(*Amount::Parse("1000"));
    });
    // A donation stored for a payee who has none to deduct.
    Exec(
        "INSERT INTO KWO_FLSD_JZMXB (KJYWRID, NSRID, SDYF, JZLX, XMMC, SJZDWMC, SJZDWKJYWRBM, JZPZH, JZJE) "
        "VALUES (7, 'PB', '202406', 0, '助学', '某基金会', '91110000XXXX', 'P-9', 500)");
    TFrmDeclareMgr* view = OpenDeclareView();
    ASSERT_TRUE(view);
    // Set at the very end of the answer below. A failed ASSERT in there returns early from the
    // lambda and leaves this false, so the check after opening reveals an answer that was cut
    // short.
    bool cleared = false;
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* errors = As<TfrmScheduleErrors>(&dialog);
        ASSERT_TRUE(errors);
        ASSERT_EQ(errors->Grid()->DataList().size(), 1u);
        auto& grid = *errors->Grid();
        EXPECT_EQ(grid.Model().CellText(0, grid.Columns().IndexOfPropName(QStringLiteral("XM"))),
                  QStringLiteral("李四"));
        EXPECT_EQ(grid.Model().CellText(0, grid.Columns().IndexOfPropName(QStringLiteral("CWXX"))),
                  QStringLiteral("未填写准予扣除的捐赠额，无需填写捐赠情况附表"));
        t::SaveScreenshot(*errors, "flsd-jzqk-unmatched");
        errors->btnClearClick();
        // The grid let go of the cleared summaries.
        EXPECT_TRUE(errors->Grid()->DataList().empty());
        cleared = true;
    });
    // Opening the schedule loads it, and loading finds 李四's stray donation, so the dialog is
    // answered inside this call.
    TfrmScheduleList* list = OpenSchedule(*view, 1);
    ASSERT_TRUE(list);
    ASSERT_TRUE(t::ModalAnswersDone());
    EXPECT_TRUE(cleared);
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_FLSD_JZMXB WHERE NSRID='PB'"), "0");
    ASSERT_EQ(list->Grid()->DataList().size(), 1u);
    EXPECT_EQ(Text(*list, 0, "XM"), QStringLiteral("张三"));
    // The list takes the amount from the income row, not from stored donations; none is stored for
    // 张三 yet, which is why the state still reads as not filled in.
    EXPECT_EQ(Text(*list, 0, "SJJZJEHZ"), QStringLiteral("1,000.00"));
    EXPECT_EQ(Text(*list, 0, "JZLX"), QStringLiteral("限额扣除的教育和公益事业捐赠"));
    EXPECT_EQ(Text(*list, 0, "TXZT"), QStringLiteral("未填写"));
    t::SaveScreenshot(*frame_, "flsd-jzqk-list");

    t::AnswerNextModal([&](QWidget& dialog) {
        auto* editor = As<TfrmScheduleEdit>(&dialog);
        ASSERT_TRUE(editor);
        ASSERT_EQ(editor->grid->rowCount(), 1);
        Type(*editor, 0, QStringLiteral("项目名称"), QStringLiteral("助学"));
        Type(*editor, 0, QStringLiteral("受赠单位名称"), QStringLiteral("某基金会"));
        Type(*editor, 0, QStringLiteral("捐赠凭证号"), QStringLiteral("P-1"));
        Type(*editor, 0, QStringLiteral("捐赠金额"), QStringLiteral("1000"));
        t::SaveScreenshot(*editor, "flsd-jzqk-editor");
        // Closing with unsaved rows asks, and "保存" stores them.
        script_->PushAnswer({1, false, ""});
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
        // The save triggered by closing reports like an ordinary one, and the 1000 typed equals
        // the donation on the income row.
        EXPECT_EQ(Messages().back(), "保存成功。");
    });
    list->OpenEditor(0);
    ASSERT_TRUE(t::ModalAnswersDone());
    EXPECT_EQ(Scalar("SELECT JZJE FROM KWO_FLSD_JZMXB WHERE NSRID='PA'"), "1000");
    EXPECT_EQ(Text(*list, 0, "TXZT"), QStringLiteral("已填写"));
    list->close();
    Settle();
    // The list was closed first; the view behind it then shows the donations, its second row, as
    // filled in.
    EXPECT_EQ(view->VSTFLSDFBGrd->topLevelItem(1)->text(1), QStringLiteral("已填写"));
}

}  // namespace
}  // namespace flsd_screens_test

namespace flsd_screens_test {
namespace {

TEST_F(ScheduleTest, ADeclaredMonthsDonationsAreShownButNotChanged) {
    AddResident("PA", "张三");
    AddRow("LGH", "PA", "10000", "", [](kwo::IKWO_FLSD_TaxItem& row) {
        row.SetJZLX(0);
        row.SetSJJZE(*Amount::Parse("1000"));
    });
    // The declaration is fetched before the UPDATE, because an UPDATE can change only a row that
    // is already in the table.
    Ref<kwo::IKWO_FLSD_DeclareManager> declare = kwo::GetKWO_FLSD_DeclareManager();
    ASSERT_TRUE(declare && declare->GetCurrentDeclareInfo());
    Exec("UPDATE KWO_FLSD_SBZB SET SBBZ=2, SBFKBZ=3, KKFKBZ=0 WHERE KJYWRID=7 AND SDYF='202406'");
    // Drops the declaration held in memory, so the view opened next works from the states just
    // written and treats the month as declared.
    declare->ClearCurrentDeclareInfo();
    TFrmDeclareMgr* view = OpenDeclareView();
    ASSERT_TRUE(view);
    TfrmScheduleList* list = OpenSchedule(*view, 1);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->Grid()->DataList().size(), 1u);
    // No donation has been stored, yet the action offers viewing instead of filling in: the
    // declared month decides this, not the state of the schedule.
    EXPECT_EQ(Text(*list, 0, "CZ"), QStringLiteral("查看"));
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* editor = As<TfrmScheduleEdit>(&dialog);
        ASSERT_TRUE(editor);
        // Nothing to change: no new row, no save, no add or delete.
        EXPECT_EQ(editor->grid->rowCount(), 0);
        EXPECT_FALSE(editor->btnSave->isEnabled());
        EXPECT_EQ(editor->Title(), QStringLiteral("捐赠情况附表查看"));
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
    });
    list->OpenEditor(0);
    ASSERT_TRUE(t::ModalAnswersDone());
}

}  // namespace
}  // namespace flsd_screens_test
