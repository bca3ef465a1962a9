// Rows changed where the clerk sees them: the summary-declaration editor of a labour list (its boxes per
// income item, the rate already declared, Prev/Next that refuse the other kind of row), and values typed
// straight into the grid's cells.

#include <QApplication>
#include <QLineEdit>
#include <algorithm>

#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"
#include "withholding/items/TaxItemHZXM.h"
#include "withholding/screens/ErrorItemList.h"
#include "withholding/screens/TaxItemEditAdapter.h"
#include "withholding/screens/YJYKReportEdit.h"
#include "withholding/screens/YJYKReportHzEdit.h"
#include "withholding/screens/YKYJViewReportFill.h"
#include "withholding/screens/testing/ScreensFixture.h"

namespace ykyj_screens_test {
namespace {

using kwo::ykyjscreens::TFrm_YJYKReportEdit;
using kwo::ykyjscreens::TFrm_YJYKReportHzEdit;
using kwo::ykyjscreens::TFrm_YKYJView_ReportFill;
namespace testing_ui = kwo::ui::testing;

class SummaryEditTest : public ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        if (HasFatalFailure())
            return;
        // General labour may be declared in summary at this agent.
        Exec(
            "INSERT INTO PZB_NEW (KJYWRID, LXID, GZXX) VALUES (7, 'hzsbktxx', "
            "'{\"hzsbktxxLb\":[{\"sdxm\":\"0401\"},{\"sdxm\":\"0101\"}]}')");
    }
    void AddLabourRow(const std::string& nsrid, const char* sre, int sfgy = 29) {
        Ref<kwo::IKWO_YKYJ_TaxItemManagerEx> labour =
            kwo::Query<kwo::IKWO_YKYJ_TaxItemManagerEx>(Category()->GetTaxItemManagerLWBC());
        ASSERT_EQ(labour->Init(), 0) << labour->GetErrorInfo()->GetErrorMsg();
        Ref<kwo::IKWO_YKYJ_TaxItem> row;
        ASSERT_EQ(labour->NewTaxItem(row, "0401"), 0);
        row->SetNsrItem(AddPayee(nsrid, "周" + nsrid, sfgy).get());
        row->SetSRE(*Amount::Parse(sre));
        ASSERT_EQ(labour->SaveObject(row.get(), "SAVETYPE=INSERT;"), 0)
            << labour->GetErrorInfo()->GetErrorMsg();
    }
    // Adds a summary row through the editor: income and the rate at `rateIndex`.
    void AddSummary(TFrm_YKYJView_ReportFill& form, const char* income, int rateIndex,
                    std::function<void(TFrm_YJYKReportHzEdit&)> check = {}) {
        bool answered = false;
        testing_ui::AnswerNextModal([&](QWidget& dialog) {
            auto& edit = dynamic_cast<TFrm_YJYKReportHzEdit&>(dialog);
            testing_ui::TypeInto(*edit.Edit("SRE"), QString::fromUtf8(income));
            edit.cbxSL->setCurrentIndex(rateIndex);
            emit edit.cbxSL->activated(rateIndex);
            if (check)
                check(edit);
            QTest::mouseClick(edit.btnSave, Qt::LeftButton);
            // After a save the row is a fresh one and nothing is asked; otherwise "不保存".
            const std::string last = Messages().back();
            if (last != "新增成功！" && last != "修改成功！")
                script_->PushAnswer({2, false, ""});
            QTest::mouseClick(edit.btnCancel, Qt::LeftButton);
            answered = true;
        });
        form.RunCommand(QStringLiteral("M_AddHZ"));
        Settle();
        EXPECT_TRUE(answered);
    }
};

TEST_F(SummaryEditTest, ASummaryRowIsAddedAndARateDeclaredTwiceAsksFirst) {
    auto form = OpenFillList("0401", "06-02-02-00");
    ASSERT_TRUE(form->HasSummary());
    AddSummary(*form, "10000", 0, [&](TFrm_YJYKReportHzEdit& edit) {
        EXPECT_EQ(edit.Title(), QStringLiteral("劳务报酬所得(一般劳务、其他劳务) 新增"));
        EXPECT_EQ(edit.cbxSDXM->currentText(), QStringLiteral("一般劳务报酬所得"));
        EXPECT_EQ(edit.cbxSDXM->count(), 2);
        // General labour: expenses typed, no monthly deduction, no cumulative boxes.
        EXPECT_TRUE(edit.Edit("FY")->isEnabled());
        EXPECT_FALSE(edit.cbxYJCFY->isEnabled());
        EXPECT_EQ(edit.cbxYJCFY->currentText(), QStringLiteral("0.00"));
        for (const char* prop : {"LJSRE", "LJFY", "LJJCFY", "LJZXKC", "YKJSE", "BQZXKC.JBYLAOBXF"})
            EXPECT_FALSE(edit.Edit(prop)->isEnabled()) << prop;
        EXPECT_EQ(edit.cbxSL->currentText(), QStringLiteral("20.00"));
        testing_ui::SaveScreenshot(edit, QStringLiteral("ykyj_editor_summary_add"));
    });
    EXPECT_NE(std::find(Messages().begin(), Messages().end(), std::string("新增成功！")), Messages().end());
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_YKYJ_HZSJMXB WHERE KJYWRID = 7"), "1");
    EXPECT_EQ(Scalar("SELECT SRE FROM KWO_YKYJ_HZSJMXB WHERE KJYWRID = 7"), "10000");
    EXPECT_EQ(form->lblPageRecCount->text(), QStringLiteral("共1条记录"));

    // The same rate again: "否" keeps the stored row, "是" overwrites it.
    script_->ClearScript();
    AddSummary(*form, "7000", 0, [&](TFrm_YJYKReportHzEdit&) { script_->PushAnswer({0, false, ""}); });
    EXPECT_NE(std::find(Messages().begin(), Messages().end(),
                        std::string("已经存在该税率的本月汇总申报数据，是否覆盖？")),
              Messages().end());
    EXPECT_EQ(Scalar("SELECT SRE FROM KWO_YKYJ_HZSJMXB WHERE KJYWRID = 7"), "10000");
    AddSummary(*form, "7000", 0, [&](TFrm_YJYKReportHzEdit&) { script_->PushAnswer({1, true, ""}); });
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_YKYJ_HZSJMXB WHERE KJYWRID = 7"), "1");
    EXPECT_EQ(Scalar("SELECT SRE FROM KWO_YKYJ_HZSJMXB WHERE KJYWRID = 7"), "7000");
}

// Clearing the month of an item takes its summary-declaration rows with its details; another item's
// summary rows stay.
TEST_F(SummaryEditTest, ClearingTheMonthTakesTheItemsSummaryRowsToo) {
    AddLabourRow("P0001", "3000");
    auto form = OpenFillList("0401", "06-02-02-00");
    AddSummary(*form, "10000", 0);
    // A summary row of the wages in the same month.
    Exec(
        "INSERT INTO KWO_YKYJ_HZSJMXB (WYID, KJYWRID, SDYF, SDXM, SL, SRE) "
        "SELECT 'WAGES', KJYWRID, SDYF, '0101', SL, 8000 FROM KWO_YKYJ_HZSJMXB WHERE KJYWRID = 7 AND SDXM = "
        "'0401'");
    ASSERT_EQ(Scalar("SELECT count(*) FROM KWO_YKYJ_HZSJMXB WHERE KJYWRID = 7"), "2");
    EXPECT_EQ(form->lblPageRecCount->text(), QStringLiteral("共2条记录"));
    const std::string caption = form->windowTitle().toStdString();
    ASSERT_FALSE(caption.empty());

    // "取消" keeps everything.
    script_->ClearScript();
    script_->PushAnswer({0, false, ""});
    form->RunCommand(QStringLiteral("M_MonthDelete"));
    Settle();
    EXPECT_EQ(Messages().back(), "确定删除整月[2024年06月]的" + caption + "明细数据吗？");
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_YKYJ_HZSJMXB WHERE KJYWRID = 7 AND SDXM = '0401'"), "1");

    script_->PushAnswer({1, true, ""});
    form->RunCommand(QStringLiteral("M_MonthDelete"));
    Settle();
    EXPECT_EQ(Messages().back(), "2024年06月的" + caption + "明细数据删除成功！");
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_YKYJ_HZSJMXB WHERE KJYWRID = 7 AND SDXM = '0401'"), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_YKYJ_HZSJMXB WHERE KJYWRID = 7 AND SDXM = '0101'"), "1");
    EXPECT_EQ(form->lblPageRecCount->text(), QStringLiteral("共0条记录"));
    EXPECT_TRUE(form->Grid()->DataList().empty());
}

// A row typed but not saved, closed by the window's close box and let go ("不保存"): the clerk is asked
// once, the editor closes and nothing is stored.
TEST_F(SummaryEditTest, TheCloseBoxAsksOnceAboutATypedRow) {
    auto form = OpenFillList("0401", "06-02-02-00");
    const std::string question = "您的数据尚未保存,是否保存?";
    bool closed = false;
    testing_ui::AnswerNextModal([&](QWidget& dialog) {
        auto& edit = dynamic_cast<TFrm_YJYKReportHzEdit&>(dialog);
        testing_ui::TypeInto(*edit.Edit("SRE"), QStringLiteral("5000"));
        testing_ui::SaveScreenshot(edit, QStringLiteral("ykyj_editor_summary_typed_unsaved"));
        script_->ClearScript();
        script_->PushAnswer({2, false, ""});
        edit.close();
        closed = !edit.isVisible();
        if (!closed) {  // asked again: let it go so that the test ends
            script_->PushAnswer({2, false, ""});
            QTest::mouseClick(edit.btnCancel, Qt::LeftButton);
        }
    });
    form->RunCommand(QStringLiteral("M_AddHZ"));
    Settle();
    EXPECT_TRUE(closed);
    const std::vector<std::string> shown = Messages();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), question), 1);
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_YKYJ_HZSJMXB WHERE KJYWRID = 7"), "0");
}

// "下一条" with a figure typed and not saved, answered "保存": the row is saved and the editor goes on to
// the next one, which the list then marks.
TEST_F(SummaryEditTest, NextAfterSavingTheChangedRowMovesOn) {
    AddWageRows(3);
    auto form = OpenFillList("0101", "06-02-01-00");
    ASSERT_EQ(form->Grid()->DataList().size(), 3u);
    auto* view = form->Grid()->Frame()->vstMain;
    view->selectRow(0);
    view->setCurrentIndex(form->Grid()->Model().index(0, 1));
    Ref<kwo::IKWO_YKYJ_TaxItem> first = kwo::Query<kwo::IKWO_YKYJ_TaxItem>(form->Grid()->GetFocusedData());
    ASSERT_TRUE(first);
    const std::string firstName = first->GetXM(), firstId = first->GetNSRID();
    QString shownAfter;
    bool answered = false;
    testing_ui::AnswerNextModal([&](QWidget& dialog) {
        auto& edit = dynamic_cast<TFrm_YJYKReportEdit&>(dialog);
        EXPECT_EQ(edit.edtXM->Text().toStdString(), firstName);
        testing_ui::TypeInto(*edit.Edit("SRE"), QStringLiteral("5000"));
        script_->ClearScript();
        script_->PushAnswer({1, false, ""});  // "保存"
        QTest::mouseClick(edit.btnNext, Qt::LeftButton);
        ASSERT_FALSE(script_->Shown().empty());
        EXPECT_EQ(script_->Shown()[0].text, "您的数据尚未保存,是否保存?");
        shownAfter = edit.edtXM->Text();
        EXPECT_TRUE(edit.btnPrev->isEnabled());
        testing_ui::SaveScreenshot(edit, QStringLiteral("ykyj_editor_next_after_save"));
        QTest::mouseClick(edit.btnCancel, Qt::LeftButton);
        answered = true;
    });
    form->RunCommand(QStringLiteral("M_Modify"));
    Settle();
    ASSERT_TRUE(answered);
    EXPECT_NE(shownAfter.toStdString(), firstName);
    EXPECT_FALSE(shownAfter.isEmpty());
    EXPECT_EQ(Scalar("SELECT SRE FROM " + Category()->GetTaxItemManagerGZXJ()->GetTableName() +
                     " WHERE NSRID = '" + firstId + "'"),
              "5000");
    Ref<kwo::IKWO_YKYJ_TaxItem> marked = kwo::Query<kwo::IKWO_YKYJ_TaxItem>(form->Grid()->GetFocusedData());
    ASSERT_TRUE(marked);
    EXPECT_EQ(QString::fromStdString(marked->GetXM()), shownAfter);
}

// Each editor walks only its own kind of row: Next from the last detail row onto a summary row, and
// Prev from the summary row onto a detail row, are refused and the row stays.
TEST_F(SummaryEditTest, NavigationRefusesTheOtherKindOfRow) {
    AddLabourRow("P0001", "3000");
    AddLabourRow("P0002", "4000");
    auto form = OpenFillList("0401", "06-02-02-00");
    AddSummary(*form, "10000", 1);
    ASSERT_EQ(form->Grid()->DataList().size(), 3u);
    auto* view = form->Grid()->Frame()->vstMain;

    view->selectRow(0);
    view->setCurrentIndex(form->Grid()->Model().index(0, 1));
    bool answered = false;
    testing_ui::AnswerNextModal([&](QWidget& dialog) {
        auto& edit = dynamic_cast<TFrm_YJYKReportEdit&>(dialog);
        ASSERT_TRUE(edit.btnNext->isVisible());
        QTest::mouseClick(edit.btnNext, Qt::LeftButton);
        EXPECT_EQ(edit.Edit("SRE")->text(), QStringLiteral("4000.00"));
        EXPECT_TRUE(edit.btnPrev->isEnabled());
        QTest::mouseClick(edit.btnNext, Qt::LeftButton);
        EXPECT_EQ(Messages().back(), "下一条数据是汇总申报明细，不能在本页面编辑。");
        EXPECT_FALSE(edit.btnNext->isEnabled());
        EXPECT_EQ(edit.Edit("SRE")->text(), QStringLiteral("4000.00"));
        testing_ui::SaveScreenshot(edit, QStringLiteral("ykyj_editor_labour_navigation"));
        QTest::mouseClick(edit.btnCancel, Qt::LeftButton);
        answered = true;
    });
    form->RunCommand(QStringLiteral("M_Modify"));
    Settle();
    ASSERT_TRUE(answered);

    view->selectRow(2);
    view->setCurrentIndex(form->Grid()->Model().index(2, 1));
    answered = false;
    testing_ui::AnswerNextModal([&](QWidget& dialog) {
        auto& edit = dynamic_cast<TFrm_YJYKReportHzEdit&>(dialog);
        EXPECT_EQ(edit.Title(), QStringLiteral("劳务报酬所得(一般劳务、其他劳务) 编辑"));
        EXPECT_FALSE(edit.cbxSDXM->isEnabled());
        EXPECT_EQ(edit.Edit("SRE")->text(), QStringLiteral("10000.00"));
        QTest::mouseClick(edit.btnPrev, Qt::LeftButton);
        EXPECT_EQ(Messages().back(), "上一条数据不是汇总申报明细，不能在本页面编辑。");
        EXPECT_FALSE(edit.btnPrev->isEnabled());
        EXPECT_TRUE(edit.btnNext->isEnabled());
        EXPECT_EQ(edit.Edit("SRE")->text(), QStringLiteral("10000.00"));
        // Changed and closed: the question closed without a button keeps what was typed.
        testing_ui::TypeInto(*edit.Edit("SRE"), QStringLiteral("12000"));
        script_->PushAnswer({-1, false, ""});
        QTest::mouseClick(edit.btnCancel, Qt::LeftButton);
        EXPECT_TRUE(edit.isVisible());
        EXPECT_EQ(edit.Edit("SRE")->text(), QStringLiteral("12000"));
        testing_ui::SaveScreenshot(edit, QStringLiteral("ykyj_editor_summary_modify"));
        script_->PushAnswer({1, false, ""});
        QTest::mouseClick(edit.btnCancel, Qt::LeftButton);
        answered = true;
    });
    form->RunCommand(QStringLiteral("M_Modify"));
    Settle();
    ASSERT_TRUE(answered);
    EXPECT_EQ(Scalar("SELECT SRE FROM KWO_YKYJ_HZSJMXB WHERE KJYWRID = 7"), "12000");
    testing_ui::SaveScreenshot(*form, QStringLiteral("ykyj_fill_labour_with_summary"));
}

// Rows whose payee fails the kind's check come up in the check-result list when the month loads.
TEST_F(SummaryEditTest, LabourRowsOfAnEmployeeAreListedOnLoad) {
    AddLabourRow("P0001", "3000", 10);
    bool listed = false;
    testing_ui::AnswerNextModal([&](QWidget& dialog) {
        auto& list = dynamic_cast<kwo::ykyjscreens::Tfrm_ErrorItemList&>(dialog);
        EXPECT_EQ(list.Title(), QStringLiteral("劳务报酬所得(一般劳务、其他劳务)_纳税基础信息校验结果"));
        const int error = list.Grid()->Columns().IndexOfPropName(QStringLiteral("ERRORMSG"));
        EXPECT_EQ(list.Grid()->Model().CellText(0, error),
                  QStringLiteral("[SFGY]错误：雇员不允许填写劳务报酬所得"));
        testing_ui::SaveScreenshot(list, QStringLiteral("ykyj_check_result_on_load"));
        QTest::mouseClick(list.btn1, Qt::LeftButton);
        listed = true;
    });
    auto form = OpenFillList("0401", "06-02-02-00");
    EXPECT_TRUE(listed);
    EXPECT_TRUE(form->Grid()->DataList().empty());
}

// The boxes of a summary row follow its income item.
TEST_F(SummaryEditTest, WagesOpenTheirDeductionBoxes) {
    auto form = OpenFillList("0101", "06-02-01-00");
    ASSERT_TRUE(form->HasSummary());
    bool answered = false;
    testing_ui::AnswerNextModal([&](QWidget& dialog) {
        auto& edit = dynamic_cast<TFrm_YJYKReportHzEdit&>(dialog);
        EXPECT_FALSE(edit.Edit("FY")->isEnabled());
        EXPECT_TRUE(edit.cbxYJCFY->isEnabled());
        for (const char* prop : {"LJSRE", "LJJCFY", "LJZXKC", "YKJSE", "BQZXKC.JBYLAOBXF", "LJZXFJKC.ZNJYZC"})
            EXPECT_TRUE(edit.Edit(prop)->isEnabled()) << prop;
        EXPECT_GT(edit.cbxSL->count(), 5);
        testing_ui::SaveScreenshot(edit, QStringLiteral("ykyj_editor_summary_wages"));
        QTest::mouseClick(edit.btnCancel, Qt::LeftButton);
        answered = true;
    });
    form->RunCommand(QStringLiteral("M_AddHZ"));
    Settle();
    EXPECT_TRUE(answered);
}

// A value typed into a cell is saved at once; the same text in other letter case saves nothing.
TEST_F(SummaryEditTest, ACellTypedInIsSaved) {
    AddWageRows(2);
    auto form = OpenFillList("0101", "06-02-01-00");
    auto* view = form->Grid()->Frame()->vstMain;
    const int sre = form->Grid()->Columns().IndexOfPropName(QStringLiteral("SRE"));
    ASSERT_GE(sre, 0);
    const QModelIndex cell = form->Grid()->Model().index(0, sre);
    view->setCurrentIndex(cell);
    view->edit(cell);
    Settle();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    testing_ui::SaveScreenshot(*form, QStringLiteral("ykyj_fill_wages_cell_edit"));
    testing_ui::TypeInto(*editor, QStringLiteral("2500"));
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
    EXPECT_EQ(Scalar("SELECT SRE FROM KWO_YKYJ_GZXJB WHERE NSRID = 'P0001'"), "2500");
    EXPECT_EQ(form->Grid()->Model().CellText(0, sre), QStringLiteral("2500.00"));

    // The editor marks the typed column alone, so that the checks name that field.
    Ref<kwo::IKWO_YKYJ_TaxItemManagerEx> wages =
        kwo::Query<kwo::IKWO_YKYJ_TaxItemManagerEx>(Category()->GetTaxItemManagerGZXJ());
    Ref<kwo::ui::ITaxItemEditManager> cells(
        new kwo::ykyjscreens::TYKYJTaxItemEditManager(wages.get(), nullptr));
    Ref<kwo::IKWO_YKYJ_TaxItem> row = kwo::Query<kwo::IKWO_YKYJ_TaxItem>(form->Grid()->DataList().front());
    ASSERT_TRUE(cells->IsTaxItem(row.get()));
    Ref<kwo::IBusinessObject> copy = cells->NewTaxItem();
    ASSERT_TRUE(copy);
    cells->SetTagValue(copy.get(), "COL_USERCHANGE", "LJZXFJKC.ZFDKLXZC|ZYKCJZE");
    EXPECT_EQ(kwo::Query<kwo::IKWO_YKYJ_TaxItem>(copy)->GetTagValue("COL_USERCHANGE"), "LJZXFJKC.ZFDKLXZC");
}

}  // namespace
}  // namespace ykyj_screens_test
