// A kind's income list opened from the declaration view, as a clerk uses it: a row added in the editor
// with the tax computed while typing, the list and its totals, the editor's refusals, and a declared
// month read-only without touching the layout the manager shares.

#include <QComboBox>
#include <algorithm>

#include "declaring/screens/DeclareRoutines.h"
#include "declaring/screens/FrmErrorTaxItemList.h"
#include "declaring/screens/FrmTaxEditBase.h"
#include "framework/records/ColumnInfos.h"
#include "nonresident/declaration/FJMDeclareManagerIntf.h"
#include "nonresident/screens/tests/ScreensFixture.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"

namespace fjm_screens_test {
namespace {

using kwo::ui::TfrmTaxEditBase;
using kwo::ui::TfrmTaxListBase;
namespace t = kwo::ui::testing;

using KindListTest = ScreensTest;

TEST_F(KindListTest, ARowTypedIntoTheEditorIsComputedSavedAndListed) {
    AddPayee("PA", "Smith PA");
    AddPayee("PB", "Jones PB");
    // Opened from the declaration view's operation cell, as the clerk clicks it.
    auto* view = As<kwo::ui::TFrmDeclareMgr>(Open("09-01-00-00"));
    ASSERT_TRUE(view);
    Settle();
    TfrmTaxListBase* list = OpenFromDeclareView(*view, QStringLiteral("劳务报酬所得"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->lblBBInfo->text(), QStringLiteral("劳务报酬所得"));
    EXPECT_EQ(list->lblSDYF->text(), QStringLiteral("2024年06月"));
    EXPECT_EQ(list->Grid()->DataList().size(), 0u);

    QString typedTax;
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* editor = As<TfrmTaxEditBase>(&dialog);
        ASSERT_TRUE(editor);
        ASSERT_TRUE(PickPayee(*editor->edtXM, QStringLiteral("Smith")));
        t::TypeInto(*editor->Field("SRE"), QStringLiteral("5000"));
        typedTax = editor->Field("YNSE")->text();
        // A payee of other employment may have general or other labour remuneration.
        ASSERT_TRUE(editor->ChoiceField("SDXM"));
        EXPECT_EQ(editor->ChoiceField("SDXM")->count(), 2);
        EXPECT_EQ(editor->ChoiceField("SDXM")->currentText(), QStringLiteral("一般劳务报酬所得"));
        EXPECT_EQ(editor->Field("FY")->text(), QStringLiteral("1000.00"));
        t::SaveScreenshot(*editor, "fjm-lwbc-editor");
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("保存")));
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
    });
    QTest::mouseClick(list->btn_Add, Qt::LeftButton);
    ASSERT_TRUE(t::ModalAnswersDone());
    Settle();
    // 4000 after the fifth for expenses, taxed 10 % less 210.
    EXPECT_EQ(typedTax, QStringLiteral("190.00"));
    ASSERT_EQ(list->Grid()->DataList().size(), 1u);
    EXPECT_EQ(Cell(*list, 0, "XM"), QStringLiteral("Smith PA"));
    EXPECT_EQ(list->lblRS->text(), QStringLiteral("1"));
    EXPECT_EQ(list->lblSRZE->text(), QStringLiteral("5,000.00"));
    EXPECT_EQ(list->lblYNSE->text(), QStringLiteral("190.00"));
    EXPECT_EQ(Scalar("SELECT YNSE FROM KWO_FJM_LDSDB WHERE NSRID='PA' AND SDYF='202406'"), "190");
    t::SaveScreenshot(*list, "fjm-lwbc-list");

    // Closing the list tells the declaration view, which shows the kind filled.
    list->close();
    Settle();
    QTreeWidgetItem* again = nullptr;
    for (QTreeWidgetItemIterator it(view->VSTFLSDGrid); *it; ++it)
        if ((*it)->text(0) == QStringLiteral("劳务报酬所得"))
            again = *it;
    ASSERT_TRUE(again);
    EXPECT_EQ(again->text(1), QStringLiteral("已填写"));
}

TEST_F(KindListTest, AnEditTheManagerRefusesLeavesTheListedRowAsItWas) {
    AddPayee("PA", "Smith PA", 10);
    AddRow("JCLDHTYCXBC", "PA", "100000");
    TfrmTaxListBase* list = OpenList("09-02-03-00");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->Grid()->DataList().size(), 1u);
    const QString before = Cell(*list, 0, "MSSD");
    list->Grid()->Frame()->vstMain->selectRow(0);
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* editor = As<TfrmTaxEditBase>(&dialog);
        ASSERT_TRUE(editor);
        EXPECT_TRUE(editor->findChild<QLabel*>(QStringLiteral("lblTips")));
        t::TypeInto(*editor->Field("MSSD"), QStringLiteral("99999999"));
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("保存")));
        // The exempt income above three average wages is refused before the save.
        EXPECT_EQ(Messages().back(), "免税收入不能大于年平均工资的3倍！");
        t::SaveScreenshot(*editor, "fjm-jcldht-editor-refused");
        script_->PushAnswer({2, false, ""});
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
    });
    list->DoModify();
    ASSERT_TRUE(t::ModalAnswersDone());
    EXPECT_EQ(Cell(*list, 0, "MSSD"), before);
}

TEST_F(KindListTest, ADeclaredMonthIsReadOnlyAndTheSharedLayoutKeepsItsEditableColumns) {
    AddPayee("PA", "Smith PA");
    AddRow("LWBC", "PA", "5000");
    Ref<kwo::IFJMDeclareManager> declare = kwo::GetFJMDeclareManager();
    ASSERT_TRUE(declare->GetCurrentDeclareInfo());
    Exec("UPDATE KWO_FJM_SBZB SET SBBZ=2, SBFKBZ=3, KKFKBZ=0 WHERE KJYWRID=7 AND SDYF='202406'");
    declare->ClearCurrentDeclareInfo();
    TfrmTaxListBase* list = OpenList("09-02-05-00");
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->Declared());
    EXPECT_NE(Messages().back().find("数据已经申报，不能修改明细数据！"), std::string::npos);
    EXPECT_FALSE(list->btn_Add->isEnabled());
    EXPECT_FALSE(list->MenuEntry("M_Del")->isEnabled());
    EXPECT_FALSE(list->pc_Import->isEnabled());
    // The drop-down's entries follow: "删除" is shown greyed and choosing it deletes nothing.
    const auto& entries = list->PopItems();
    const auto del = std::find_if(entries.begin(), entries.end(),
                                  [](const kwo::ui::TPopRec& r) { return r.CommandName == "M_Del"; });
    ASSERT_NE(del, entries.end());
    EXPECT_FALSE(del->Enabled);
    list->Grid()->Frame()->vstMain->selectRow(0);
    EXPECT_TRUE(ChoosePopEntry(*list->pc_Advance, QStringLiteral("删除"), "fjm-lwbc-declared-menu"));
    Settle();
    EXPECT_FALSE(list->pc_Advance->Menu()->isVisible());
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_FJM_LDSDB WHERE NSRID='PA'"), "1");
    EXPECT_FALSE(list->Grid()->Editable());
    Ref<kwo::IColumnInfos> shared = Manager("LWBC")->GetColumnInfos();
    const int sre = shared->IndexOfPropName("SRE");
    ASSERT_GE(sre, 0);
    EXPECT_TRUE(shared->GetItem(sre)->GetEditable());
    t::SaveScreenshot(*list, "fjm-lwbc-declared");
}

}  // namespace
}  // namespace fjm_screens_test

namespace fjm_screens_test {
namespace {

TEST_F(KindListTest, ACellTypedInTheGridIsRecomputedAndStoredAndARowDeletedAfterItsNameIsAsked) {
    AddPayee("PA", "Smith PA");
    AddPayee("PB", "Jones PB");
    AddRow("LWBC", "PA", "5000");
    AddRow("LWBC", "PB", "3000");
    TfrmTaxListBase* list = OpenList("09-02-05-00");
    ASSERT_TRUE(list);
    auto& view = *list->Grid()->Frame()->vstMain;
    const int column = list->Grid()->Columns().IndexOfPropName(QStringLiteral("SRE"));
    ASSERT_GE(column, 0);
    int row = Cell(*list, 0, "XM") == QStringLiteral("Smith PA") ? 0 : 1;
    const QModelIndex cell = list->Grid()->Model().index(row, column);
    view.setCurrentIndex(cell);
    view.edit(cell);
    QApplication::processEvents();
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(edit);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("6000"));
    QTest::keyClick(edit, Qt::Key_Return);
    Settle();
    EXPECT_EQ(Scalar("SELECT SRE FROM KWO_FJM_LDSDB WHERE NSRID='PA'"), "6000");
    // 4800 after the fifth: 10 % less 210.
    EXPECT_EQ(Scalar("SELECT YNSE FROM KWO_FJM_LDSDB WHERE NSRID='PA'"), "270");
    EXPECT_EQ(list->lblSRZE->text(), QStringLiteral("9,000.00"));
    t::SaveScreenshot(*list, "fjm-lwbc-cell-edited");

    list->Grid()->Frame()->vstMain->selectRow(row);
    script_->PushAnswer({1, false, ""});
    ASSERT_TRUE(list->RunMenuItemByName(QStringLiteral("M_Del")));
    Settle();
    const std::vector<std::string> shown = Messages();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "确认要删除[Smith PA]这条信息？"), shown.end());
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_FJM_LDSDB WHERE NSRID='PA'"), "0");
    ASSERT_EQ(list->Grid()->DataList().size(), 1u);
    EXPECT_EQ(Cell(*list, 0, "XM"), QStringLiteral("Jones PB"));
    EXPECT_EQ(list->lblRS->text(), QStringLiteral("1"));
}

}  // namespace
}  // namespace fjm_screens_test

namespace fjm_screens_test {
namespace {

TEST_F(KindListTest, TheInterestEditorOffersItsItemsAndTheTreatyRatesAndTaxesByTheChosenRate) {
    AddPayee("PA", "Smith PA");
    TfrmTaxListBase* list = OpenList("09-02-08-00");
    ASSERT_TRUE(list);
    QString plain, rate, treatyTax, relief, withheld;
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* editor = As<TfrmTaxEditBase>(&dialog);
        ASSERT_TRUE(editor);
        ASSERT_TRUE(PickPayee(*editor->edtXM, QStringLiteral("Smith")));
        QComboBox* items = editor->ChoiceField("SDXM");
        QComboBox* xdsl = editor->ChoiceField("XDSL");
        ASSERT_TRUE(items);
        ASSERT_TRUE(xdsl);
        EXPECT_EQ(items->count(), 8);
        EXPECT_EQ(xdsl->itemText(0), QStringLiteral("不享受"));
        EXPECT_TRUE(editor->Field("JMSE")->isReadOnly());
        t::TypeInto(*editor->Field("SRE"), QStringLiteral("10000"));
        plain = editor->Field("YNSE")->text();
        // The first treaty rate under "不享受", picked as the clerk picks it.
        ASSERT_GT(xdsl->count(), 1) << "the interest item has no treaty rates";
        xdsl->setFocus();
        QTest::keyClick(xdsl, Qt::Key_Down);
        rate = xdsl->currentText();
        treatyTax = editor->Field("YNSE")->text();
        relief = editor->Field("JMSE")->text();
        ASSERT_TRUE(editor->Field("YINGKJSE"));
        withheld = editor->Field("YINGKJSE")->text();
        t::SaveScreenshot(*editor, "fjm-lgh-editor");
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("保存")));
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
    });
    QTest::mouseClick(list->btn_Add, Qt::LeftButton);
    ASSERT_TRUE(t::ModalAnswersDone());
    Settle();
    // Interest is taxed at 20 % without a treaty: 2000.00 of 10000. A lower treaty rate leaves
    // 10000 × rate to withhold and relieves the rest of the 20 %.
    EXPECT_EQ(plain, QStringLiteral("2000.00"));
    bool number = false;
    const double percent = rate.toDouble(&number);
    ASSERT_TRUE(number) << rate.toStdString();
    ASSERT_LT(percent, 20.0);
    const QString due = QString::number(10000 * percent / 100, 'f', 2);
    const QString relieved = QString::number(2000 - 10000 * percent / 100, 'f', 2);
    EXPECT_EQ(treatyTax.toStdString(), "2000.00");
    EXPECT_EQ(relief.toStdString(), relieved.toStdString()) << "at " << rate.toStdString() << " %";
    EXPECT_EQ(withheld.toStdString(), due.toStdString()) << "at " << rate.toStdString() << " %";
    ASSERT_EQ(list->Grid()->DataList().size(), 1u);
    EXPECT_EQ(QString::fromStdString(Scalar("SELECT XDSL FROM KWO_FJM_FLDSDB WHERE NSRID='PA'")).toDouble(),
              percent);
    EXPECT_EQ(QString::fromStdString(Scalar("SELECT JMSE FROM KWO_FJM_FLDSDB WHERE NSRID='PA'")).toDouble(),
              relieved.toDouble());
    EXPECT_EQ(
        QString::fromStdString(Scalar("SELECT YINGKJSE FROM KWO_FJM_FLDSDB WHERE NSRID='PA'")).toDouble(),
        due.toDouble());
}

}  // namespace
}  // namespace fjm_screens_test

namespace fjm_screens_test {
namespace {

TEST_F(KindListTest, NoTreatyPickedAgainAfterATreatyRateIsSavedAsNoTreatyAndTaxedInFull) {
    AddPayee("PA", "Smith PA");
    TfrmTaxListBase* list = OpenList("09-02-08-00");
    ASSERT_TRUE(list);
    QString picked, tax, relief, withheld;
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* editor = As<TfrmTaxEditBase>(&dialog);
        ASSERT_TRUE(editor);
        ASSERT_TRUE(PickPayee(*editor->edtXM, QStringLiteral("Smith")));
        QComboBox* xdsl = editor->ChoiceField("XDSL");
        ASSERT_TRUE(xdsl);
        t::TypeInto(*editor->Field("SRE"), QStringLiteral("10000"));
        // A treaty rate first, then the clerk goes back to "不享受".
        xdsl->setFocus();
        QTest::keyClick(xdsl, Qt::Key_Down);
        ASSERT_NE(xdsl->currentText(), QStringLiteral("不享受"));
        QTest::keyClick(xdsl, Qt::Key_Up);
        picked = xdsl->currentText();
        tax = editor->Field("YNSE")->text();
        relief = editor->Field("JMSE")->text();
        withheld = editor->Field("YINGKJSE")->text();
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("保存")));
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
    });
    QTest::mouseClick(list->btn_Add, Qt::LeftButton);
    ASSERT_TRUE(t::ModalAnswersDone());
    Settle();
    // No treaty: 20 % of 10000 withheld, nothing relieved.
    const QString full = QString::number(10000 * 20 / 100, 'f', 2);
    EXPECT_EQ(picked, QStringLiteral("不享受"));
    EXPECT_EQ(tax, full);
    EXPECT_EQ(relief.toDouble(), 0.0) << relief.toStdString();
    EXPECT_EQ(withheld, full);
    ASSERT_EQ(list->Grid()->DataList().size(), 1u);
    EXPECT_EQ(Scalar("SELECT XDSL FROM KWO_FJM_FLDSDB WHERE NSRID='PA'"), "-1");
    EXPECT_EQ(QString::fromStdString(Scalar("SELECT JMSE FROM KWO_FJM_FLDSDB WHERE NSRID='PA'")).toDouble(),
              0.0);
    EXPECT_EQ(
        QString::fromStdString(Scalar("SELECT YINGKJSE FROM KWO_FJM_FLDSDB WHERE NSRID='PA'")).toDouble(),
        full.toDouble());
    // The list shows it as the editor offered it.
    EXPECT_EQ(Cell(*list, 0, "XDSL"), QStringLiteral("不享受"));
}

TEST_F(KindListTest, RowsWhosePayeeNoLongerFitsAreListedWithWhyAndClearedOnRequest) {
    AddPayee("PA", "Smith PA", 29);
    AddPayee("PB", "Jones PB", 29);
    AddRow("LWBC", "PA", "5000");
    AddRow("LWBC", "PB", "3000");
    // Smith became an employee: labour remuneration does not fit him any more.
    nsr_->GetAllNsrItems()->GetNsrItem(0)->SetSFGY(10);
    QString errors;
    int rows = 0;
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* list = As<kwo::ui::TfrmErrorTaxItemList>(&dialog);
        ASSERT_TRUE(list);
        rows = static_cast<int>(list->Grid()->DataList().size());
        auto& grid = *list->Grid();
        errors = grid.Model().CellText(0, grid.Columns().IndexOfPropName(QStringLiteral("ERRORMSG")));
        t::SaveScreenshot(*list, "fjm-lwbc-faulty-payees");
        script_->PushAnswer({1, false, ""});
        ASSERT_TRUE(t::ClickButton(*list, QStringLiteral("清除")));
    });
    auto* list = As<TfrmTaxListBase>(Open("09-02-05-00", "Handle=0;"));
    ASSERT_TRUE(list);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t::ModalAnswersDone() && list->isEnabled(); }, 5000));
    Settle();
    EXPECT_EQ(rows, 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("错误："))) << errors.toStdString();
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_FJM_LDSDB WHERE NSRID='PA'"), "0");
    ASSERT_EQ(list->Grid()->DataList().size(), 1u);
    EXPECT_EQ(list->lblRS->text(), QStringLiteral("1"));
}

TEST(RowErrorsTest, ErrorsAreLabelledByTheirColumnsAndHintsLeftOut) {
    Ref<kwo::IColumnInfos> layout(new kwo::TColumnInfos);
    Ref<kwo::IColumnInfo> income(new kwo::TColumnInfo);
    income->SetPropName("SRE");
    income->SetCaption("本期收入");
    layout->Add(income.get());
    const std::string json = R"([{"PropName":"SRE","ErrorMsg":"不能为负数","Type":"Error"},)"
                             R"({"PropName":"MSSD","ErrorMsg":"请核对","Type":"Hint"},)"
                             R"({"PropName":"QT","ErrorMsg":"超出上限","Type":"Error"}])";
    EXPECT_EQ(kwo::ui::FormatRowErrors(json, layout.get()), "[本期收入]错误：不能为负数[QT]错误：超出上限");
    EXPECT_EQ(kwo::ui::FormatRowErrors("", layout.get()), "");
    EXPECT_EQ(kwo::ui::FormatRowErrors("not json", layout.get()), "");
}

}  // namespace
}  // namespace fjm_screens_test
