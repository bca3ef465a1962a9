// The reduction attached form as a clerk fills it: opened from the declaration view's attached-form
// step, a wages summary filled item by item in its editor, a royalties treaty row filled in the treaty
// editor, a refused save that leaves the form's rows as they were, and the declaration step that
// then lets the month go.

#include <QComboBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <algorithm>
#include <vector>

#include "framework/services/ExcelServiceIntf.h"
#include "nonresident/declaration/FJMDeclareManagerIntf.h"
#include "nonresident/screens/FJMReliefEditors.h"
#include "nonresident/screens/FJMReliefScreens.h"
#include "nonresident/screens/tests/ScreensFixture.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"

namespace fjm_screens_test {
namespace {

using kwo::fjmscreens::TfrmFJMJMSXEdit;
using kwo::fjmscreens::TfrmFJMJMSXMgr;
using kwo::fjmscreens::TfrmSSXDEdit;
namespace t = kwo::ui::testing;

class ReliefFormTest : public ScreensTest {
  protected:
    // Wages with 100 of reduced tax and royalties with 50 for payee PA.
    void ReliefMonth() {
        AddPayee("PA", "Smith PA", 10);
        AddRow("WJRZCGZXJ", "PA", "30000");
        AddRow("TXQSYFSD", "PA", "10000");
        Exec("UPDATE KWO_FJM_LDSDB SET JMSE = CASE SDXM WHEN '0601' THEN 50 ELSE 100 END");
    }
    TfrmFJMJMSXMgr* OpenForm() {
        auto* form = As<TfrmFJMJMSXMgr>(Open("09-02-14-00", "Handle=0;"));
        EXPECT_TRUE(form) << testing::PrintToString(Messages());
        if (form) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !form->tmrInit->isActive(); }, 5000));
        }
        Settle();
        return form;
    }
    static void Choose(QComboBox* box, const QString& text) {
        const int at = box->findText(text);
        ASSERT_GE(at, 0) << text.toStdString();
        box->setCurrentIndex(at);
    }
};

TEST_F(ReliefFormTest, TheDeclarationStepShowsTheFormToFillAndOpensIt) {
    ReliefMonth();
    kwo::ui::TFrmDeclareMgr* view = OpenDeclareView();
    ASSERT_TRUE(view);
    view->SwitchStep(2);
    QTreeWidgetItem* reduction = view->VSTFLSDFBGrd->topLevelItem(0);
    ASSERT_TRUE(reduction);
    EXPECT_EQ(reduction->text(1), QStringLiteral("待完善"));
    EXPECT_EQ(reduction->text(2), QStringLiteral("0"));
    t::SaveScreenshot(*frame_, "fjm-relief-step2-unfilled");
    const QRect cell = view->VSTFLSDFBGrd->visualItemRect(reduction);
    QTest::mouseClick(view->VSTFLSDFBGrd->viewport(), Qt::LeftButton, {}, QPoint(40, cell.center().y()));
    Settle();
    auto* form = As<TfrmFJMJMSXMgr>(LastView());
    ASSERT_TRUE(form) << testing::PrintToString(Messages());
}

TEST_F(ReliefFormTest, TheSearchBandNarrowsTheSummariesByNameAndFillState) {
    AddPayee("PA", "Smith PA", 10);
    AddPayee("PB", "Jones PB", 10);
    AddRow("WJRZCGZXJ", "PA", "30000");
    AddRow("WJRZCGZXJ", "PB", "20000");
    Exec("UPDATE KWO_FJM_LDSDB SET JMSE = 100");
    TfrmFJMJMSXMgr* form = OpenForm();
    ASSERT_TRUE(form);
    ASSERT_EQ(form->VSTJMSX->topLevelItemCount(), 2);
    EXPECT_FALSE(form->QueryBar().pnlSearchPanel->isVisible());
    QTest::mouseClick(form->btn_Find, Qt::LeftButton);
    ASSERT_TRUE(form->QueryBar().pnlSearchPanel->isVisible());
    struct Case {
        const char* name;
        const char* state;
        std::vector<QString> shown;
    };
    for (const Case& c : {Case{"Jones", "全部", {QStringLiteral("Jones PB")}}, Case{"Jones", "已填写", {}},
                          Case{"", "未填写", {QStringLiteral("Smith PA"), QStringLiteral("Jones PB")}},
                          Case{"Smith", "填写不完整", {}}}) {
        t::TypeInto(*form->QueryBar().edtEdtXM, QString::fromUtf8(c.name));
        Choose(form->cbxEdtTXZT, QString::fromUtf8(c.state));
        QTest::mouseClick(form->QueryBar().btnSearch, Qt::LeftButton);
        Settle();
        std::vector<QString> shown;
        for (int i = 0; i < form->VSTJMSX->topLevelItemCount(); ++i)
            shown.push_back(form->VSTJMSX->topLevelItem(i)->text(1));
        std::sort(shown.begin(), shown.end());
        std::vector<QString> expected = c.shown;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected) << c.name << " " << c.state;
        if (std::string(c.name) == "Jones" && expected.size() == 1)
            t::SaveScreenshot(*frame_, "fjm-relief-search");
    }
    // "重置" empties the band: every summary again.
    QTest::mouseClick(form->QueryBar().btnClear, Qt::LeftButton);
    EXPECT_TRUE(form->QueryBar().edtEdtXM->text().isEmpty());
    EXPECT_EQ(form->cbxEdtTXZT->currentText(), QStringLiteral("全部"));
    QTest::mouseClick(form->QueryBar().btnSearch, Qt::LeftButton);
    Settle();
    EXPECT_EQ(form->VSTJMSX->topLevelItemCount(), 2);
}

TEST_F(ReliefFormTest, ASummaryAndATreatyRowAreFilledInTheirEditors) {
    ReliefMonth();
    TfrmFJMJMSXMgr* form = OpenForm();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->lblSDYF->text(), QStringLiteral("2024年06月"));
    EXPECT_EQ(form->Tab(), 0);
    ASSERT_EQ(form->VSTJMSX->topLevelItemCount(), 1);
    QTreeWidgetItem* row = form->VSTJMSX->topLevelItem(0);
    EXPECT_EQ(row->text(1), QStringLiteral("Smith PA"));
    EXPECT_EQ(row->text(4), QStringLiteral("外籍人员正常工资薪金"));
    EXPECT_EQ(row->text(5), QStringLiteral("100.00"));
    EXPECT_EQ(row->text(6), QStringLiteral("未填写"));
    EXPECT_EQ(row->text(7), QStringLiteral("填写"));
    EXPECT_EQ(form->lblRS->text(), QStringLiteral("0"));
    t::SaveScreenshot(*form, "fjm-relief-form-unfilled");

    // The editor: one empty item at once; 99 is refused as not the summary's total, 100 is saved.
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* editor = As<TfrmFJMJMSXEdit>(&dialog);
        ASSERT_TRUE(editor);
        ASSERT_EQ(editor->grid->topLevelItemCount(), 1);
        EXPECT_EQ(editor->grid->topLevelItem(0)->text(4), QStringLiteral("增加  删除"));
        auto* relief = dialog.findChild<QComboBox*>(QStringLiteral("JMSX0"));
        ASSERT_TRUE(relief);
        Choose(relief, QStringLiteral("残疾、孤老、烈属减征个人所得税"));
        auto* nature = dialog.findChild<QComboBox*>(QStringLiteral("JMXZ0"));
        ASSERT_TRUE(nature);
        Choose(nature, QStringLiteral("残疾、孤老人员和烈属的所得减征个人所得税"));
        auto* amount = dialog.findChild<QLineEdit*>(QStringLiteral("JMJE0"));
        ASSERT_TRUE(amount);
        t::TypeInto(*amount, QStringLiteral("99"));
        // The operation words take the hand cursor, the other cells do not.
        QWidget* cells = editor->grid->viewport();
        const int y = editor->grid->visualItemRect(editor->grid->topLevelItem(0)).center().y();
        const int words = editor->grid->header()->sectionViewportPosition(4);
        const auto moveTo = [cells](QPoint at) {
            QMouseEvent move(QEvent::MouseMove, at, cells->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(cells, &move);
        };
        moveTo(QPoint(words + editor->grid->columnWidth(4) / 2 - 20, y));
        EXPECT_EQ(cells->cursor().shape(), Qt::PointingHandCursor);
        moveTo(QPoint(10, y));
        EXPECT_EQ(cells->cursor().shape(), Qt::ArrowCursor);
        t::SaveScreenshot(*editor, "fjm-relief-item-editor");
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("保存")));
        EXPECT_EQ(form->Summaries()->GetSummary(0)->GetTXZT(), 1);  // refused: the row is untouched
        t::TypeInto(*amount, QStringLiteral("100"));
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("保存")));
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
    });
    // "填写" in the operation column opens the editor; the pointer over it is the hand.
    const QRect operation = form->VSTJMSX->visualItemRect(row);
    QTest::mouseMove(form->VSTJMSX->viewport(), QPoint(10, operation.center().y()));
    EXPECT_EQ(form->VSTJMSX->viewport()->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseMove(
        form->VSTJMSX->viewport(),
        QPoint(form->VSTJMSX->header()->sectionViewportPosition(7) + 50, operation.center().y()));
    EXPECT_EQ(form->VSTJMSX->viewport()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(
        form->VSTJMSX->viewport(), Qt::LeftButton, {},
        QPoint(form->VSTJMSX->header()->sectionViewportPosition(7) + 50, operation.center().y()));
    ASSERT_TRUE(t::ModalAnswersDone());
    Settle();
    const std::vector<std::string> shown = Messages();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "保存成功。"), shown.end());
    EXPECT_EQ(form->VSTJMSX->topLevelItem(0)->text(6), QStringLiteral("已填写"));
    EXPECT_EQ(form->VSTJMSX->topLevelItem(0)->text(7), QStringLiteral("查看"));
    EXPECT_EQ(Scalar("SELECT JMJE FROM KWO_FJM_JMMXB"), "100");

    // The treaty tab: the royalties row has its income type fixed; a treaty name typed in part is
    // searched, the full name chosen, the article typed.
    QTest::mouseClick(form->btnSSXD, Qt::LeftButton);
    Settle();
    EXPECT_EQ(form->Tab(), 2);
    ASSERT_EQ(form->VSTSSXD->topLevelItemCount(), 1);
    EXPECT_EQ(form->VSTSSXD->topLevelItem(0)->text(10), QStringLiteral("未填写"));
    form->VSTSSXD->setCurrentItem(form->VSTSSXD->topLevelItem(0));
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* editor = As<TfrmSSXDEdit>(&dialog);
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->lblJMSE->text(), QStringLiteral("50.00"));
        EXPECT_FALSE(editor->cbxSDLX->isEnabled());
        EXPECT_EQ(editor->cbxSDLX->currentText(), QStringLiteral("特许权使用费"));
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("保存")));  // no article yet
        // Down from an empty name lists every treaty and takes the first; typing narrows the list.
        editor->edtSSXDMC->setFocus();
        QTest::keyClick(editor->edtSSXDMC, Qt::Key_Down);
        EXPECT_GT(editor->lstSearch->count(), 5);
        EXPECT_EQ(editor->edtSSXDMC->text(), editor->lstSearch->item(0)->text());
        t::TypeInto(*editor->edtSSXDMC, QStringLiteral("美国"));
        ASSERT_EQ(editor->lstSearch->count(), 1);
        QListWidgetItem* found = editor->lstSearch->item(0);
        QTest::mouseClick(editor->lstSearch->viewport(), Qt::LeftButton, {},
                          editor->lstSearch->visualItemRect(found).center());
        EXPECT_EQ(editor->edtSSXDMC->text(), found->text());
        EXPECT_FALSE(editor->lstSearch->isVisible());
        t::TypeInto(*editor->edtSSXDTK, QStringLiteral("第十二条"));
        t::SaveScreenshot(*editor, "fjm-relief-treaty-editor");
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("保存")));
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
    });
    form->OpenTreaty();
    ASSERT_TRUE(t::ModalAnswersDone());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->tmrInit->isActive(); }, 5000));
    Settle();
    const std::vector<std::string> after = Messages();
    EXPECT_NE(std::find(after.begin(), after.end(), "请填写税收协定条款。"), after.end());
    EXPECT_EQ(form->Tab(), 2);
    EXPECT_EQ(form->VSTSSXD->topLevelItem(0)->text(10), QStringLiteral("已填写"));
    EXPECT_NE(form->VSTSSXD->topLevelItem(0)->text(7).indexOf(QStringLiteral("美国")), -1);
    EXPECT_EQ(Scalar("SELECT SSXDTK FROM KWO_FJM_SSXDSXB"), "第十二条");
    EXPECT_EQ(Scalar("SELECT XDNRDM FROM KWO_FJM_SSXDSXB"), "12");
    EXPECT_EQ(form->lblRS->text(), QStringLiteral("1"));
    EXPECT_EQ(form->lblJMSE->text(), QStringLiteral("150.00"));
    t::SaveScreenshot(*form, "fjm-relief-form-treaties");
}

TEST_F(ReliefFormTest, AWorkbookIsImportedAfterItsCheckAndTheFormIsExported) {
    ReliefMonth();
    TfrmFJMJMSXMgr* form = OpenForm();
    ASSERT_TRUE(form);
    // The template the form hands out, filled in as a clerk would.
    const std::string templ = (dir_ / "模板.xlsx").string();
    script_->PushAnswer({1, false, templ});
    ASSERT_TRUE(ChoosePopEntry(*form->pc_Import, QStringLiteral("模板下载"), "fjm-jmsx-import-menu"));
    Settle();
    ASSERT_TRUE(fs::exists(templ)) << testing::PrintToString(Messages());
    Ref<kwo::IExcelService> excel = kwo::NewExcelService();
    ASSERT_TRUE(excel->LoadFromFile(templ));
    Ref<kwo::IExcelSheet> sheet = excel->GetSheets()->GetSheet(0);
    const char* const cells[] = {"",
                                 "Smith PA",
                                 "外国护照",
                                 "E1234PA",
                                 "正常工资薪金",
                                 "减免税额",
                                 "残疾、孤老、烈属减征个人所得税",
                                 "0005012710",
                                 "100"};
    for (int c = 0; c < 9; ++c)
        sheet->SetCellText(c, 1, cells[c]);
    const std::string filled = (dir_ / "减免事项.xlsx").string();
    ASSERT_TRUE(excel->SaveToFile(filled)) << excel->GetLastErrorText();

    script_->PushAnswer({1, false, filled});  // the file chosen
    script_->PushAnswer({1, false, ""});      // "继续导入" under the check's report
    ASSERT_TRUE(ChoosePopEntry(*form->pc_Import, QStringLiteral("导入文件")));
    Settle();
    const std::vector<std::string> shown = Messages();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "导入成功"), shown.end())
        << testing::PrintToString(shown);
    EXPECT_EQ(Scalar("SELECT JMJE FROM KWO_FJM_JMMXB"), "100");
    EXPECT_EQ(form->VSTJMSX->topLevelItem(0)->text(6), QStringLiteral("已填写"));
    EXPECT_EQ(form->lblRS->text(), QStringLiteral("1"));

    const std::string exported = (dir_ / "导出.xlsx").string();
    script_->PushAnswer({1, false, exported});
    form->Export();
    ASSERT_TRUE(fs::exists(exported)) << testing::PrintToString(Messages());
    ASSERT_TRUE(excel->LoadFromFile(exported));
    EXPECT_EQ(excel->GetSheets()->GetSheet(0)->GetCellText(1, 5), "Smith PA");
    EXPECT_EQ(excel->GetSheets()->GetSheet(0)->GetCellText(1, 14), "Smith PA");  // the royalties row
}

TEST_F(ReliefFormTest, LeavingAnEditedSummaryAsksWhetherToSave) {
    AddPayee("PB", "Smith PB", 10);
    ReliefMonth();
    AddRow("WJRZCGZXJ", "PB", "30000");
    Exec("UPDATE KWO_FJM_LDSDB SET JMSE = 100 WHERE NSRID = 'PB'");
    TfrmFJMJMSXMgr* form = OpenForm();
    ASSERT_TRUE(form);
    ASSERT_EQ(form->VSTJMSX->topLevelItemCount(), 2);
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* editor = As<TfrmFJMJMSXEdit>(&dialog);
        ASSERT_TRUE(editor);
        EXPECT_FALSE(editor->btnPrev->isEnabled());
        EXPECT_TRUE(editor->btnNext->isEnabled());
        // The empty item row alone already differs from the stored summary: "取消" stays.
        script_->PushAnswer({3, false, ""});
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("下一条")));
        EXPECT_EQ(editor->Index(), 0);
        // "不保存" goes on and stores nothing.
        script_->PushAnswer({2, false, ""});
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("下一条")));
        EXPECT_EQ(editor->Index(), 1);
        EXPECT_FALSE(editor->btnNext->isEnabled());
        script_->PushAnswer({2, false, ""});
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
    });
    form->OpenSummary(0);
    ASSERT_TRUE(t::ModalAnswersDone());
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_FJM_JMMXB"), "0");
    std::vector<kwo::UIRequest> asked;
    for (const kwo::UIRequest& r : script_->Shown())
        if (r.text == "您的数据尚未保存,是否保存？")
            asked.push_back(r);
    EXPECT_EQ(asked.size(), 3u);
}

TEST_F(ReliefFormTest, ADeclaredMonthIsShownAndNotEdited) {
    ReliefMonth();
    Ref<kwo::IFJMDeclareManager> declare = kwo::GetFJMDeclareManager();
    ASSERT_TRUE(declare->GetCurrentDeclareInfo());
    Exec("UPDATE KWO_FJM_SBZB SET SBBZ=2, SBFKBZ=3, KKFKBZ=0 WHERE KJYWRID=7 AND SDYF='202406'");
    declare->ClearCurrentDeclareInfo();
    TfrmFJMJMSXMgr* form = OpenForm();
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->Declared());
    EXPECT_EQ(form->VSTJMSX->topLevelItem(0)->text(7), QStringLiteral("查看"));
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* editor = As<TfrmFJMJMSXEdit>(&dialog);
        ASSERT_TRUE(editor);
        // No empty row is offered, nothing can be typed or saved.
        EXPECT_EQ(editor->grid->topLevelItemCount(), 0);
        EXPECT_FALSE(editor->btnSave->isEnabled());
        t::SaveScreenshot(*editor, "fjm-relief-item-editor-declared");
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
    });
    form->OpenSummary(0);
    ASSERT_TRUE(t::ModalAnswersDone());
    QTest::mouseClick(form->btnSSXD, Qt::LeftButton);
    form->VSTSSXD->setCurrentItem(form->VSTSSXD->topLevelItem(0));
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* editor = As<TfrmSSXDEdit>(&dialog);
        ASSERT_TRUE(editor);
        EXPECT_FALSE(editor->btnSave->isEnabled());
        EXPECT_FALSE(editor->edtSSXDTK->isEnabled());
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
    });
    form->OpenTreaty();
    ASSERT_TRUE(t::ModalAnswersDone());
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_FJM_SSXDSXB"), "0");
}

TEST_F(ReliefFormTest, StoredItemsWithoutIncomeAreClearedAndSaid) {
    ReliefMonth();
    AddPayee("PZ", "Smith PZ");
    Exec(
        "INSERT INTO KWO_FJM_JMMXB (KJYWRID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS, SJLY) VALUES (7, "
        "'PZ', "
        "'202406', '0102', 'SXA031900042', '0005012710', 5, 0, 0)");
    TfrmFJMJMSXMgr* form = OpenForm();
    ASSERT_TRUE(form);
    const std::vector<std::string> shown = Messages();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "您本月存在无效数据，已经自动清除。"), shown.end());
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_FJM_JMMXB"), "0");
}

TEST_F(ReliefFormTest, TheListOfItemsWithoutIncomeDeletesThemOnRequest) {
    ReliefMonth();
    AddPayee("PZ", "Smith PZ");
    Exec(
        "INSERT INTO KWO_FJM_JMMXB (KJYWRID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS, SJLY) VALUES (7, "
        "'PZ', "
        "'202406', '0102', 'SXA031900042', '0005012710', 5, 0, 0)");
    Ref<kwo::IKWO_FJM_JMXXManager> manager = kwo::ObtainFJMJMXXManager();
    ASSERT_TRUE(manager);
    ASSERT_EQ(manager->Init(kMonth, "FORCEUPDATE"), 0);
    Ref<kwo::IKWO_YKYJ_JMSummarys> invalid = manager->GetInvalidJMSummarys();
    ASSERT_EQ(invalid->GetCount(), 1);
    kwo::fjmscreens::TfrmJMSXErrDlg dialog(manager.get(), invalid.get(), nullptr);
    dialog.show();
    Settle();
    ASSERT_EQ(dialog.VSTErrInfo->topLevelItemCount(), 1);
    EXPECT_EQ(dialog.VSTErrInfo->topLevelItem(0)->text(1), QStringLiteral("Smith PZ"));
    EXPECT_EQ(dialog.VSTErrInfo->topLevelItem(0)->text(4),
              QStringLiteral("未填写减免税额，无需填写减免事项附表"));
    t::SaveScreenshot(dialog, "fjm-relief-invalid-items");
    QTest::mouseClick(dialog.btnClear, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_FJM_JMMXB"), "0");
    EXPECT_EQ(invalid->GetCount(), 0);
}

}  // namespace
}  // namespace fjm_screens_test
