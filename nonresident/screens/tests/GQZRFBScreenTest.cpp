// The equity-transfer form as a clerk meets it: its row in the declaration view's second step, the
// list of the month's records, the record editor with its defaults, checks, rows and stepping, and the
// stored records that lost their income cleared from the error dialog.

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTimer>

#include "nonresident/screens/FJMDeclareSource.h"
#include "nonresident/screens/FJMGQZRSource.h"
#include "nonresident/screens/FJMScreenServices.h"
#include "nonresident/screens/tests/ScreensFixture.h"
#include "ui/declaring/FrmGQZRErrorList.h"
#include "ui/declaring/FrmGQZRFBEditor.h"
#include "ui/declaring/FrmGQZRFBMain.h"
#include "ui/kit/testing/ScreenTest.h"
#include "ui/views/IntelligentSearch.h"
#include "ui/views/IntelligentSearchPop.h"
#include "ui/views/VSTFrame.h"

namespace fjm_screens_test {
namespace {

using kwo::ui::Tfrm_GQZRErrorList;
using kwo::ui::Tfrm_GQZRFBEditor;
using kwo::ui::Tfrm_GQZRFBMain;

class GQZRFBScreenTest : public ScreensTest {
  protected:
    Ref<kwo::IFJM_GQZRFB_Manager> Form() {
        std::string message;
        Ref<kwo::IFJM_GQZRFB_Manager> form = kwo::fjmscreens::FormManager(message);
        EXPECT_TRUE(form) << message;
        return form;
    }
    Tfrm_GQZRFBMain* OpenList() {
        auto* list = As<Tfrm_GQZRFBMain>(Open("09-02-15-00"));
        EXPECT_TRUE(list);
        Settle();
        return list;
    }
    // Types the text into a cell of the grid as a clerk does: a click opens the cell's editor, Enter
    // takes the text.
    static void TypeInCell(kwo::ui::TVSTGridViewer* grid, int row, int column, const QString& text) {
        QTableView* view = grid->Frame()->vstMain;
        const QModelIndex index = view->model()->index(row, column);
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        Settle();
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && editor != view) << column;
        // A search box opens its pop-up: the clerk types there, steps onto the entry and takes it.
        if (editor->window()->inherits("kwo::ui::Tfrm_IntelligentSearchPop")) {
            auto* pop = static_cast<kwo::ui::Tfrm_IntelligentSearchPop*>(editor->window());
            auto searchBoxes = [] {
                int n = 0;
                for (QWidget* w : QApplication::allWidgets())
                    n += w->inherits("kwo::ui::TIntelligentSearch");
                return n;
            };
            ASSERT_GE(searchBoxes(), 1) << column;
            pop->Edit()->clear();
            KeyIn(pop->Edit(), text);
            QTest::keyClick(pop->Edit(), Qt::Key_Down);
            QTest::keyClick(pop->List(), Qt::Key_Return);
            Settle();
            // Choosing the entry ended the edit.
            EXPECT_EQ(searchBoxes(), 0) << column;
            return;
        }
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            combo->setCurrentIndex(combo->findText(text));
        else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->selectAll();
            KeyIn(line, text);
        }
        QTest::keyClick(editor, Qt::Key_Return);
        Settle();
    }
    static QString Cell(kwo::ui::TVSTGridViewer* grid, int row, int column) {
        return grid->Frame()->vstMain->model()->index(row, column).data().toString();
    }
    // Typed as a clerk does: Latin text key by key, Chinese text as the input method commits it.
    static void Type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        KeyIn(edit, text);
    }
    static void KeyIn(QWidget* widget, const QString& text) {
        bool latin = true;
        for (QChar c : text)
            latin = latin && c.unicode() < 0x80;
        if (latin) {
            QTest::keyClicks(widget, text);
            return;
        }
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(widget, &commit);
    }
};

TEST_F(GQZRFBScreenTest, AClerkFillsARecordInTheEditorAndTheListShowsItFilled) {
    AddPayee("PA", "Smith PA");
    AddPayee("PB", "Jones PB");
    AddRow("GQZR", "PA", "100000");
    AddRow("GQZR", "PB", "50000");

    kwo::ui::TFrmDeclareMgr* declare = OpenDeclareView();
    ASSERT_TRUE(declare);
    declare->SwitchStep(2);
    Settle();
    QTreeWidgetItem* form = declare->VSTFLSDFBGrd->topLevelItem(1);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->text(0), QStringLiteral("股权转让附表"));
    EXPECT_EQ(form->text(1), QStringLiteral("未填写"));
    EXPECT_EQ(form->text(2), QStringLiteral("2"));
    kwo::ui::testing::SaveScreenshot(*frame_, "fjm-gqzr-declare-step2");

    Tfrm_GQZRFBMain* list = OpenList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->lblSDYF->text(), QStringLiteral("2024年06月"));
    ASSERT_EQ(list->ShownItems()->GetCount(), 2);
    EXPECT_EQ(Cell(list->Grid(), 0, 1), QStringLiteral("Smith PA"));
    EXPECT_EQ(Cell(list->Grid(), 0, 5), QStringLiteral("未填写"));
    EXPECT_EQ(Cell(list->Grid(), 0, 6), QStringLiteral("填写"));
    // The name searched for in any case finds its record; the job number edit is not asked.
    QTest::mouseClick(list->btn_Find, Qt::LeftButton);
    EXPECT_EQ(list->btn_Find->text(), QStringLiteral("收折查询条件"));
    Type(list->edtEdtGH, QStringLiteral("nobody"));
    Type(list->edtEdtXM, QStringLiteral("JONES"));
    QTest::mouseClick(list->btn1, Qt::LeftButton);
    Settle();
    ASSERT_EQ(list->ShownItems()->GetCount(), 1);
    EXPECT_EQ(Cell(list->Grid(), 0, 1), QStringLiteral("Jones PB"));
    kwo::ui::testing::SaveScreenshot(*frame_, "fjm-gqzr-list-search");
    QTest::mouseClick(list->btn6, Qt::LeftButton);
    QTest::mouseClick(list->btn1, Qt::LeftButton);
    QTest::mouseClick(list->btn_Find, Qt::LeftButton);
    Settle();
    ASSERT_EQ(list->ShownItems()->GetCount(), 2);
    kwo::ui::testing::SaveScreenshot(*frame_, "fjm-gqzr-list");

    // A click on "填写" opens the record's editor through the frame.
    QTableView* rows = list->Grid()->Frame()->vstMain;
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                      rows->visualRect(rows->model()->index(0, 6)).center());
    Settle();
    auto* editor = As<Tfrm_GQZRFBEditor>(LastView());
    ASSERT_TRUE(editor) << testing::PrintToString(Messages());
    Settle();
    EXPECT_EQ(editor->Index(), 0);
    EXPECT_FALSE(editor->btnPre->isEnabled());
    EXPECT_TRUE(editor->btnNext->isEnabled());
    EXPECT_EQ(editor->edt_XM->text(), QStringLiteral("Smith PA"));
    // The defaults: one empty transferor row and the agent as the organisation acquiring.
    kwo::ui::TVSTGridViewer* outs = editor->TransferorGrid();
    kwo::ui::TVSTGridViewer* ins = editor->TransfereeGrid();
    ASSERT_EQ(editor->EditItem()->GetTransferors()->GetCount(), 1);
    ASSERT_EQ(editor->EditItem()->GetTransferees()->GetCount(), 1);
    EXPECT_EQ(Cell(ins, 0, 2), QStringLiteral("组织"));
    EXPECT_EQ(Cell(ins, 0, 3), QString::fromUtf8(kAgentCode));
    EXPECT_EQ(Cell(ins, 0, 4), QStringLiteral("测试扣缴单位"));
    EXPECT_EQ(Cell(outs, 0, 10), QStringLiteral("新增  删除"));
    kwo::ui::testing::SaveScreenshot(*frame_, "fjm-gqzr-editor-new");

    // Saving what is not complete shows every failing rule and keeps the editor on the record.
    Type(editor->edt_BTZQYMC, QStringLiteral("厦门被投资有限公司"));
    TypeInCell(outs, 0, 1, QStringLiteral("HT-1"));
    QTest::mouseClick(editor->btnSave, Qt::LeftButton);
    Settle();
    ASSERT_FALSE(Messages().empty());
    EXPECT_NE(Messages().back().find("被投资企业统一社会信用代码不能为空。"), std::string::npos)
        << Messages().back();
    EXPECT_NE(Messages().back().find("【行1】股权转让份额不能为空。转让股权占企业总股份比重需介于0和100%。"),
              std::string::npos)
        << Messages().back();
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_FJM_GQZRFB"), "0");
    // Nothing refused reaches the manager's own record.
    EXPECT_EQ(Form()->GetItems()->GetItems(0)->GetTransferors()->GetCount(), 0);

    Type(editor->edt_BTZQYKJYWRBM, QStringLiteral("91350200MA1111111Y"));
    Type(editor->edt_BTZQYMC, QStringLiteral("厦门被投资有限公司"));
    Type(editor->dt_GQZRSJ, QStringLiteral("2024-06-03"));
    Type(editor->edt_BTZQYZCZB, QStringLiteral("1000000"));
    TypeInCell(outs, 0, 2, QStringLiteral("10000"));
    TypeInCell(outs, 0, 3, QStringLiteral("12.5"));
    TypeInCell(outs, 0, 4, QStringLiteral("150000"));
    // The search boxes find their entries by the pinyin initials: "s" 是, "f" 否.
    TypeInCell(outs, 0, 7, QStringLiteral("s"));
    EXPECT_EQ(Cell(outs, 0, 7), QStringLiteral("是"));
    TypeInCell(outs, 0, 7, QStringLiteral("f"));
    EXPECT_EQ(Cell(outs, 0, 7), QStringLiteral("否"));
    EXPECT_EQ(Cell(outs, 0, 3), QStringLiteral("12.50"));
    kwo::ui::testing::SaveScreenshot(*frame_, "fjm-gqzr-editor-transferors");
    QTest::mouseClick(editor->Label8, Qt::LeftButton);
    Settle();
    EXPECT_TRUE(editor->pnlTransfereeList->isVisible());
    // While the agent declares, the transferee is the agent: its cells take no typing.
    TypeInCell(ins, 0, 1, QStringLiteral("HT-1"));
    EXPECT_EQ(Cell(ins, 0, 1), QStringLiteral("HT-1"));
    TypeInCell(ins, 0, 5, QStringLiteral("fzx"));
    EXPECT_EQ(Cell(ins, 0, 5), QStringLiteral("非直系亲属"));
    kwo::ui::testing::SaveScreenshot(*frame_, "fjm-gqzr-editor-transferees");
    QTest::mouseClick(editor->btnSave, Qt::LeftButton);
    Settle();
    EXPECT_EQ(Messages().back(), "保存成功。");
    EXPECT_EQ(Scalar("SELECT BTZQYMC || '|' || GQZRSJ FROM KWO_FJM_GQZRFB"), "厦门被投资有限公司|2024-06-03");
    EXPECT_EQ(Scalar("SELECT ZRHTBH || '|' || ZRGQZQYZGFBZ FROM KWO_FJM_GQZR_CRFMXB"), "HT-1|12.5");
    EXPECT_EQ(Scalar("SELECT KJYWRMC || '|' || YGQCRFGX FROM KWO_FJM_GQZR_SRFMXB"), "测试扣缴单位|2");

    // The next record unchanged moves on without a question; a changed one asks, and "no" drops it.
    const size_t asked = Messages().size();
    QTest::mouseClick(editor->btnNext, Qt::LeftButton);
    Settle();
    EXPECT_EQ(editor->Index(), 1);
    EXPECT_EQ(Messages().size(), asked);
    EXPECT_FALSE(editor->btnNext->isEnabled());
    EXPECT_EQ(editor->edt_XM->text(), QStringLiteral("Jones PB"));
    Type(editor->edt_BTZQYMC, QStringLiteral("不保存的企业"));
    script_->PushAnswer({2, false, ""});
    QTest::mouseClick(editor->btnPre, Qt::LeftButton);
    Settle();
    EXPECT_EQ(Messages().back(), "当前页面数据已更改，是否保存？");
    EXPECT_EQ(editor->Index(), 0);
    EXPECT_EQ(editor->edt_BTZQYMC->text(), QStringLiteral("厦门被投资有限公司"));
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_FJM_GQZRFB"), "1");

    // The invested enterprise declaring: its code and name are the agent's and fixed, the figures reset.
    QTest::mouseClick(editor->rbBTZQYSB_GQZRGRSDSSBLX, Qt::LeftButton);
    Settle();
    EXPECT_EQ(editor->edt_BTZQYKJYWRBM->text(), QString::fromUtf8(kAgentCode));
    EXPECT_TRUE(editor->edt_BTZQYKJYWRBM->isReadOnly());
    EXPECT_EQ(editor->edt_BTZQYZCZB->text(), QStringLiteral("0.00"));
    EXPECT_TRUE(editor->dt_GQZRSJ->text().isEmpty());
    kwo::ui::testing::SaveScreenshot(*frame_, "fjm-gqzr-editor-enterprise");
    // An amount edit refuses pasted letters and empties the clipboard.
    QApplication::clipboard()->setText(QStringLiteral("1a"));
    editor->edt_SSZB->setFocus();
    QTest::keyClick(editor->edt_SSZB, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor->edt_SSZB->text(), QStringLiteral("0.00"));
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
    // Now the transferee is typed: a natural person found by "zrr", whose code and name are not the agent's.
    QTest::mouseClick(editor->Label8, Qt::LeftButton);
    Settle();
    TypeInCell(ins, 0, 2, QStringLiteral("zrr"));
    EXPECT_EQ(Cell(ins, 0, 2), QStringLiteral("自然人"));
    EXPECT_EQ(Cell(ins, 0, 3), QString());
    EXPECT_EQ(Cell(ins, 0, 4), QString());

    // Back without saving: asked, "no", and the list shows the saved record filled.
    script_->PushAnswer({2, false, ""});
    QTest::mouseClick(editor->btnBack, Qt::LeftButton);
    Settle();
    EXPECT_EQ(LastView(), static_cast<QWidget*>(list));
    EXPECT_EQ(Cell(list->Grid(), 0, 5), QStringLiteral("已填写"));
    EXPECT_EQ(Cell(list->Grid(), 0, 6), QStringLiteral("查看"));
    EXPECT_EQ(Cell(list->Grid(), 1, 5), QStringLiteral("未填写"));
    kwo::ui::testing::SaveScreenshot(*frame_, "fjm-gqzr-list-filled");

    // "导出" into a folder of the clerk's choice: the filled record's workbook under the agent and month.
    script_->PushAnswer({1, false, dir_.string()});
    QTest::mouseClick(list->btnExport, Qt::LeftButton);
    Settle();
    EXPECT_EQ(Messages().back(), "保存成功。");
    const fs::path folder = dir_ / "测试扣缴单位_2024年06月_个人股东股权转让信息表";
    ASSERT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(GQZRFBScreenTest, RecordsWhoseIncomeIsGoneAreClearedFromTheErrorDialog) {
    AddPayee("PA", "Smith PA");
    AddRow("GQZR", "PA", "100000");
    ASSERT_TRUE(Form()->Init(nullptr));
    Ref<kwo::IGQZR_Item> record = Form()->GetItems()->GetItems(0);
    record->SetBTZQYMC("旧企业");
    ASSERT_EQ(Form()->SaveObject(record.get(), false), 0);
    Exec("DELETE FROM KWO_FJM_FLDSDB");
    ASSERT_TRUE(Form()->Init(nullptr));
    ASSERT_EQ(Form()->GetInvalidItems()->GetCount(), 1);

    bool seen = false;
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = As<Tfrm_GQZRErrorList>(QApplication::activeModalWidget());
        if (!dialog || seen)
            return;
        seen = true;
        EXPECT_EQ(dialog->Grid()->Frame()->vstMain->model()->index(0, 5).data().toString(),
                  QStringLiteral("未填写股权转让所得，无需填写股权转让信息表。"));
        kwo::ui::testing::SaveScreenshot(*dialog, "fjm-gqzr-errors");
        QTest::mouseClick(dialog->btnClear, Qt::LeftButton);
    });
    answer.start();
    Tfrm_GQZRFBMain* list = OpenList();
    ASSERT_TRUE(list);
    for (int i = 0; i < 50 && !seen; ++i)
        Settle();
    answer.stop();
    EXPECT_TRUE(seen);
    EXPECT_EQ(Messages().back(), "已成功清除无效数据。");
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_FJM_GQZRFB"), "0");
    EXPECT_EQ(Form()->GetInvalidItems()->GetCount(), 0);
    EXPECT_EQ(list->ShownItems()->GetCount(), 0);
}

TEST_F(GQZRFBScreenTest, TheEditorOpensOnlyForALoadedRecord) {
    AddPayee("PA", "Smith PA");
    AddRow("GQZR", "PA", "100000");
    ASSERT_TRUE(Form()->Init(nullptr));
    const std::string id = Form()->GetItems()->GetItems(0)->GetGQZRWYID();
    EXPECT_EQ(frame_->OpenView("09-02-16-00", "PreHandle=12345;GQZRWYID=W404;"), -1);
    EXPECT_NE(LogText().find("ShowGQZRFBEditor 唯一ID【W404】无对应的记录。"), std::string::npos);
    EXPECT_NE(frame_->OpenView("09-02-16-00", "PreHandle=12345;GQZRWYID=" + id + ";"), -1);
}

// The declaration view resets its module after an amendment is revoked: the form reads the month anew.
TEST_F(GQZRFBScreenTest, TheDeclarationViewsResetForgetsTheLoadedRecords) {
    AddPayee("PA", "Smith PA");
    AddRow("GQZR", "PA", "100000");
    ASSERT_TRUE(Form()->Init(nullptr));
    ASSERT_EQ(Form()->GetItems()->GetCount(), 1);
    kwo::fjmscreens::TFJMDeclareSource source;
    source.Reset();
    EXPECT_EQ(Form()->GetItems()->GetCount(), 0);
    std::vector<kwo::ui::TAttachedForm> forms = source.AttachedForms(true);
    ASSERT_EQ(forms.size(), 2u);
    EXPECT_EQ(forms[1].name, "股权转让附表");
    EXPECT_EQ(forms[1].funcCode, "300-09-02-15-00");
    EXPECT_EQ(Form()->GetItems()->GetCount(), 1);
}

TEST_F(GQZRFBScreenTest, ADeclaredMonthShowsTheRecordReadOnly) {
    AddPayee("PA", "Smith PA");
    AddRow("GQZR", "PA", "100000");
    std::string message;
    Ref<kwo::IFJMDeclareManager> declare = kwo::fjmscreens::DeclareManager(message);
    ASSERT_TRUE(declare) << message;
    Ref<kwo::IKWO_DeclareInfo> record = declare->GetCurrentDeclareInfo();
    ASSERT_TRUE(record);
    // Sent and waiting for the bureau's answer.
    record->SetSBBZ(2);
    record->SetSBFKBZ(0);
    ASSERT_TRUE(declare->IsDeclared());

    Tfrm_GQZRFBMain* list = OpenList();
    ASSERT_TRUE(list);
    list->OpenRecord(0);
    Settle();
    auto* editor = As<Tfrm_GQZRFBEditor>(LastView());
    ASSERT_TRUE(editor);
    Settle();
    EXPECT_TRUE(editor->Declared());
    EXPECT_FALSE(editor->btnSave->isEnabled());
    EXPECT_TRUE(editor->edt_BTZQYMC->isReadOnly());
    EXPECT_FALSE(editor->dt_GQZRSJ->isEnabled());
    EXPECT_FALSE(editor->rbBTZQYSB_GQZRGRSDSSBLX->isEnabled());
    // No operation column and no cell editing.
    EXPECT_EQ(editor->TransferorGrid()->Columns().Count(), 10);
    EXPECT_FALSE(editor->TransferorGrid()->Editable());
    kwo::ui::testing::SaveScreenshot(*frame_, "fjm-gqzr-editor-declared");
    const size_t shown = Messages().size();
    QTest::mouseClick(editor->btnBack, Qt::LeftButton);
    Settle();
    EXPECT_EQ(Messages().size(), shown);
    EXPECT_EQ(LastView(), static_cast<QWidget*>(list));
}

}  // namespace
}  // namespace fjm_screens_test
