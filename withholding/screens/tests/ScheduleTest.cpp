// The attached schedules as the clerk keeps them: the reduction schedule with its detail editor, and
// the commercial health and tax-deferred pension schedules with their policy editors, each over the
// month's income rows of an encrypted database.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"
#include "withholding/screens/InsuranceSchedule.h"
#include "withholding/screens/YKYJFuBFillJMSE.h"
#include "withholding/screens/YKYJJMSEEdit.h"
#include "withholding/screens/testing/ScreensFixture.h"

namespace ykyj_screens_test {
namespace {

using kwo::ykyjscreens::CellPicture;
using kwo::ykyjscreens::Tfrm_YKYJFuBFill_Insurance;
using kwo::ykyjscreens::Tfrm_YKYJFuBFill_JMSE;
using kwo::ykyjscreens::Tfrm_YKYJInsuranceEdit;
using kwo::ykyjscreens::Tfrm_YKYJJMSEEdit;
namespace testing_ui = kwo::ui::testing;

class ScheduleTest : public ScreensTest {
  protected:
    // A wage row of the month for a new payee, with the schedule amounts it carries.
    void AddIncome(const std::string& nsrid, const std::string& name, const char* sre, const char* syjkbx,
                   const char* syylbx = "0", const char* jmse = "0", const char* mssd = "0") {
        AddPayee(nsrid, name);
        static int wyid = 0;
        Exec(std::string(
                 "INSERT INTO KWO_YKYJ_GZXJB (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, WYID, SRE, SYJKBX, "
                 "SYYLBX, JMSE, MSSD) VALUES (7, '") +
             nsrid + "', '2024-06-01', '2024-06-30', '202406', '0101', 'S" + std::to_string(++wyid) + "', " +
             sre + ", " + syjkbx + ", " + syylbx + ", " + jmse + ", " + mssd + ")");
    }

    // A policy stored for the payee in the month.
    void AddStoredPolicy(const std::string& nsrid, const std::string& sysbm, const char* bqkcje) {
        Exec(
            "INSERT INTO KWO_YKYJ_SYJKBXMXB (KJYWRID, SYSBM, SDYF, NSRID, QSRQ, ZZRQ, BZ, NDBF, YDBF, "
            "BQKCJE, "
            "BDSXRQ, SJLY, LSID) VALUES (7, '" +
            sysbm + "', '202406', '" + nsrid + "', '2024-06-01', '2024-06-30', '', 2400, 200, " + bqkcje +
            ", '2023-05-01', 0, '')");
    }

    template <class Form>
    std::unique_ptr<Form> Open(Form* raw) {
        std::unique_ptr<Form> form(raw);
        form->resize(1200, 640);
        form->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form->tmrInit->isActive(); }, 5000));
        Settle();
        return form;
    }

    static QString Cell(QTableWidget& table, int row, int column) {
        const QTableWidgetItem* item = table.item(row, column);
        return item ? item->text() : QString();
    }

    static void ClickAt(QTableWidget& table, QPoint pos) {
        QTest::mouseMove(table.viewport(), pos);
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, pos);
        Settle();
    }
    static void ClickCell(QTableWidget& table, int row, int column) {
        table.selectRow(row);
        ClickAt(table, table.visualRect(table.model()->index(row, column)).center());
    }
    static void ClickPicture(QTableWidget& table, kwo::ykyjscreens::PictureColumn& pictures, int row,
                             CellPicture picture) {
        const QRect rect = pictures.PictureRect(row, picture);
        ASSERT_FALSE(rect.isEmpty());
        ClickAt(table, rect.center());
    }
    // Types into a cell's editor as the clerk does: a click opens it, Enter ends it.
    static void TypeCell(QTableWidget& table, int row, int column, const QString& text) {
        ClickCell(table, row, column);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "no editor on cell " << row << "," << column;
        testing_ui::TypeInto(*editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        Settle();
    }
    static void ChooseCell(QTableWidget& table, int row, int column, int index) {
        ClickCell(table, row, column);
        auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
        ASSERT_NE(combo, nullptr) << "no list on cell " << row << "," << column;
        ASSERT_GT(combo->count(), index);
        combo->setCurrentIndex(index);
        QTest::keyClick(combo, Qt::Key_Return);
        Settle();
    }
    bool Shown(const std::string& text) {
        for (const std::string& m : Messages())
            if (m == text)
                return true;
        return false;
    }
};

// A policy checked, refused, corrected and saved; the list shows the payee filled and the policy stored.
TEST_F(ScheduleTest, AHealthPolicyIsCheckedAndSavedThroughTheEditor) {
    AddIncome("P0001", "张伟", "10000", "250");
    AddIncome("P0002", "王芳", "8000", "100");
    auto form = Open(kwo::ykyjscreens::ShowSYJKBXFuBInfoExt("FYKYJMainForm=0;"));
    ASSERT_EQ(form->VSTMain->rowCount(), 2);
    EXPECT_EQ(Cell(*form->VSTMain, 0, 1), QStringLiteral("张伟"));
    EXPECT_EQ(Cell(*form->VSTMain, 0, 4), QStringLiteral("250.00"));
    EXPECT_EQ(Cell(*form->VSTMain, 0, 5), QStringLiteral("未填写"));
    EXPECT_EQ(form->lblRS->text(), QStringLiteral("0"));
    testing_ui::SaveScreenshot(*form, QStringLiteral("ykyj_schedule_health_list"));

    bool answered = false;
    testing_ui::AnswerNextModal([&](QWidget& dialog) {
        auto& edit = dynamic_cast<Tfrm_YKYJInsuranceEdit&>(dialog);
        EXPECT_EQ(edit.Title(), QStringLiteral("商业健康保险明细"));
        ASSERT_EQ(edit.VSTEdit->rowCount(), 1);
        EXPECT_EQ(Cell(*edit.VSTEdit, 0, 0), QStringLiteral("0"));
        EXPECT_EQ(edit.xfpBXZE->text(), QStringLiteral("250.00"));
        TypeCell(*edit.VSTEdit, 0, 1, QStringLiteral("201412345678901231"));
        TypeCell(*edit.VSTEdit, 0, 2, QStringLiteral("2024-01-15"));
        TypeCell(*edit.VSTEdit, 0, 3, QStringLiteral("2400"));
        TypeCell(*edit.VSTEdit, 0, 4, QStringLiteral("200"));
        TypeCell(*edit.VSTEdit, 0, 5, QStringLiteral("250"));
        EXPECT_EQ(Cell(*edit.VSTEdit, 0, 5), QStringLiteral("250.00"));
        EXPECT_TRUE(edit.Changed());
        testing_ui::SaveScreenshot(edit, QStringLiteral("ykyj_schedule_health_edit"));
        QTest::mouseClick(edit.btnSave, Qt::LeftButton);
        Settle();
        EXPECT_TRUE(Shown("税优识别码不符合规则，请修改。")) << Messages().back();
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_YKYJ_SYJKBXMXB"), "0");
        // The policy of a later year passes.
        if (QWidget* open = QApplication::focusWidget(); open && open != edit.VSTEdit)
            QTest::keyClick(open, Qt::Key_Escape);
        TypeCell(*edit.VSTEdit, 0, 1, QStringLiteral("201512345678901231"));
        QTest::mouseClick(edit.btnSave, Qt::LeftButton);
        Settle();
        EXPECT_EQ(Messages().back(), "保存成功。");
        EXPECT_FALSE(edit.Changed());
        QTest::mouseClick(edit.btnCancel, Qt::LeftButton);
        answered = true;
    });
    ClickCell(*form->VSTMain, 0, 1);
    QTest::mouseClick(form->btnEdit, Qt::LeftButton);
    Settle();
    ASSERT_TRUE(answered);
    // The warning came first and did not block.
    EXPECT_TRUE(Shown("您当前所得月份填写的商业健康保险费为【250.00】,已超上限【200.00】，请注意。"));
    EXPECT_EQ(Scalar("SELECT SYSBM || '/' || BQKCJE FROM KWO_YKYJ_SYJKBXMXB WHERE NSRID = 'P0001'"),
              "201512345678901231/250");
    EXPECT_EQ(Cell(*form->VSTMain, 0, 5), QStringLiteral("已填写"));
    EXPECT_EQ(form->lblRS->text(), QStringLiteral("1"));
    EXPECT_EQ(form->lblBQKCJE->text(), QStringLiteral("250.00"));
    testing_ui::SaveScreenshot(*form, QStringLiteral("ykyj_schedule_health_list_filled"));
}

// At most five policies; deleting the only one leaves an empty one; adding or deleting asks on close.
TEST_F(ScheduleTest, TheHealthEditorKeepsBetweenOneAndFivePoliciesAndAsksAboutAddedRows) {
    AddIncome("P0001", "张伟", "10000", "150");
    auto form = Open(kwo::ykyjscreens::ShowSYJKBXFuBInfoExt(""));
    bool answered = false;
    testing_ui::AnswerNextModal([&](QWidget& dialog) {
        auto& edit = dynamic_cast<Tfrm_YKYJInsuranceEdit&>(dialog);
        ASSERT_EQ(edit.VSTEdit->rowCount(), 1);
        for (int i = 1; i < 5; ++i)
            ClickPicture(*edit.VSTEdit, *edit.pictures, 0, CellPicture::Add);
        EXPECT_EQ(edit.VSTEdit->rowCount(), 5);
        ClickPicture(*edit.VSTEdit, *edit.pictures, 0, CellPicture::Add);
        EXPECT_EQ(edit.VSTEdit->rowCount(), 5);
        EXPECT_EQ(Messages().back(), "添加失败，最多允许添加5条保单明细。");
        testing_ui::SaveScreenshot(edit, QStringLiteral("ykyj_schedule_health_edit_five"));
        for (int i = 0; i < 5; ++i)
            ClickPicture(*edit.VSTEdit, *edit.pictures, 0, CellPicture::Delete);
        ASSERT_EQ(edit.VSTEdit->rowCount(), 1);
        EXPECT_EQ(Cell(*edit.VSTEdit, 0, 1), QString());
        // The empty policy spans the income month.
        Ref<kwo::IItems> rows = edit.Book()->Rows(edit.Working());
        auto policy = kwo::Query<kwo::IKWO_YKYJ_SYJKBXItem>(rows->GetItem(0));
        EXPECT_EQ(policy->GetQSRQ().DateText(), "2024-06-01");
        EXPECT_EQ(policy->GetZZRQ().DateText(), "2024-06-30");
        // One more row is a change: closing asks, and "取消" keeps the editor.
        ClickPicture(*edit.VSTEdit, *edit.pictures, 0, CellPicture::Add);
        EXPECT_TRUE(edit.Changed());
        script_->PushAnswer({3, false, ""});
        QTest::mouseClick(edit.btnCancel, Qt::LeftButton);
        Settle();
        EXPECT_TRUE(edit.isVisible());
        script_->PushAnswer({2, false, ""});
        QTest::mouseClick(edit.btnCancel, Qt::LeftButton);
        answered = true;
    });
    ClickCell(*form->VSTMain, 0, 1);
    QTest::mouseClick(form->btnEdit, Qt::LeftButton);
    Settle();
    ASSERT_TRUE(answered);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_YKYJ_SYJKBXMXB"), "0");
}

// The pension row: one month typed sets both months; the monthly cap only warns, and the row is saved.
TEST_F(ScheduleTest, APensionRowAboveTheCapWarnsAndIsSaved) {
    AddIncome("P0001", "张伟", "12000", "0", "800");
    auto form = Open(kwo::ykyjscreens::ShowSYYLBXFuBInfoExt(""));
    ASSERT_EQ(form->VSTMain->rowCount(), 1);
    EXPECT_EQ(form->VSTMain->horizontalHeaderItem(4)->text(), QStringLiteral("税延养老保险费"));
    EXPECT_EQ(Cell(*form->VSTMain, 0, 4), QStringLiteral("800.00"));
    testing_ui::SaveScreenshot(*form, QStringLiteral("ykyj_schedule_pension_list"));
    bool answered = false;
    testing_ui::AnswerNextModal([&](QWidget& dialog) {
        auto& edit = dynamic_cast<Tfrm_YKYJInsuranceEdit&>(dialog);
        EXPECT_EQ(edit.Title(), QStringLiteral("税延养老保险明细"));
        ASSERT_EQ(edit.VSTEdit->rowCount(), 1);
        EXPECT_EQ(Cell(*edit.VSTEdit, 0, 2), QStringLiteral("202406"));
        TypeCell(*edit.VSTEdit, 0, 1, QStringLiteral("Y1234567890"));
        TypeCell(*edit.VSTEdit, 0, 2, QStringLiteral("202405"));
        TypeCell(*edit.VSTEdit, 0, 3, QStringLiteral("1234"));
        TypeCell(*edit.VSTEdit, 0, 4, QStringLiteral("12000"));
        TypeCell(*edit.VSTEdit, 0, 5, QStringLiteral("1000"));
        TypeCell(*edit.VSTEdit, 0, 6, QStringLiteral("800"));
        auto row = kwo::Query<kwo::IKWO_YKYJ_SYYLBXItem>(edit.Book()->Rows(edit.Working())->GetItem(0));
        EXPECT_EQ(row->GetSBKCYF_Q(), "202405");
        EXPECT_EQ(row->GetSBKCYF_Z(), "202405");
        testing_ui::SaveScreenshot(edit, QStringLiteral("ykyj_schedule_pension_edit"));
        QTest::mouseClick(edit.btnSave, Qt::LeftButton);
        Settle();
        EXPECT_EQ(Messages().back(), "保存成功。");
        QTest::mouseClick(edit.btnCancel, Qt::LeftButton);
        answered = true;
    });
    ClickCell(*form->VSTMain, 0, 1);
    QTest::mouseClick(form->btnEdit, Qt::LeftButton);
    Settle();
    ASSERT_TRUE(answered);
    // 6 % of 12,000 is 720.00: a warning shown before the save went on.
    bool capped = false;
    for (const std::string& m : Messages())
        capped = capped || m.find("720") != std::string::npos;
    EXPECT_TRUE(capped);
    EXPECT_EQ(
        Scalar(
            "SELECT SYYLZHBH || '/' || SBKCYF_Q || '/' || SBKCYF_Z || '/' || BQKCJE FROM KWO_YKYJ_SYYLBXMXB"),
        "Y1234567890/202405/202405/800");
}

// A declared month: the lists keep their rows and export, but offer no change; stored rows of payees
// without an amount stay.
TEST_F(ScheduleTest, ADeclaredMonthIsShownReadOnly) {
    AddIncome("P0001", "张伟", "10000", "150");
    AddPayee("P0009", "孙丽");
    AddStoredPolicy("P0009", "201512345678901239", "100");
    AddStoredPolicy("P0001", "201512345678901231", "150");
    MarkDeclared(2, 3);
    auto form = Open(kwo::ykyjscreens::ShowSYJKBXFuBInfoExt(""));
    EXPECT_FALSE(form->Editable());
    EXPECT_FALSE(form->btnEdit->isEnabled());
    EXPECT_FALSE(form->pcImport->Items()[0].Enabled);
    EXPECT_TRUE(form->pcImport->Items()[1].Enabled);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_YKYJ_SYJKBXMXB WHERE NSRID = 'P0009'"), "1");
    EXPECT_FALSE(Shown("您本月存在无效数据，已经自动清除。"));
    testing_ui::SaveScreenshot(*form, QStringLiteral("ykyj_schedule_health_declared"));

    // The row picture still opens the editor, read-only and without pictures.
    bool answered = false;
    testing_ui::AnswerNextModal([&](QWidget& dialog) {
        auto& edit = dynamic_cast<Tfrm_YKYJInsuranceEdit&>(dialog);
        EXPECT_FALSE(edit.btnSave->isEnabled());
        EXPECT_EQ(edit.VSTEdit->rowCount(), 1);
        EXPECT_TRUE(edit.pictures->PictureRect(0, CellPicture::Add).isEmpty());
        // Nothing can be typed.
        ClickCell(*edit.VSTEdit, 0, 1);
        EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
        testing_ui::SaveScreenshot(edit, QStringLiteral("ykyj_schedule_health_edit_declared"));
        QTest::mouseClick(edit.btnCancel, Qt::LeftButton);
        answered = true;
    });
    form->VSTMain->selectRow(0);
    auto* pictures = form->VSTMain->findChild<kwo::ykyjscreens::PictureColumn*>();
    ASSERT_NE(pictures, nullptr);
    ClickPicture(*form->VSTMain, *pictures, 0, CellPicture::Fill);
    ASSERT_TRUE(answered);

    const fs::path target = dir_ / "健康险.xlsx";
    script_->PushAnswer({1, false, target.string()});
    QTest::mouseClick(form->btnExport, Qt::LeftButton);
    Settle();
    EXPECT_EQ(Messages().back(), "导出成功。");
    EXPECT_TRUE(fs::exists(target));
}

// Payees without an amount lose their stored policies while the month is open.
TEST_F(ScheduleTest, StoredPoliciesOfPayeesWithoutAnAmountAreClearedInAnOpenMonth) {
    AddIncome("P0001", "张伟", "10000", "150");
    AddPayee("P0009", "孙丽");
    AddStoredPolicy("P0009", "201512345678901239", "100");
    auto form = Open(kwo::ykyjscreens::ShowSYJKBXFuBInfoExt(""));
    EXPECT_TRUE(Shown("您本月存在无效数据，已经自动清除。"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_YKYJ_SYJKBXMXB"), "0");
    EXPECT_EQ(form->VSTMain->rowCount(), 1);
}

// The reduction schedule: the summaries on their tabs, the notice of exemptions, a payee counted once,
// and details entered, refused while incomplete, and saved.
TEST_F(ScheduleTest, ReductionDetailsAreEnteredThroughTheEditor) {
    AddIncome("P0001", "张伟", "10000", "0", "0", "30", "500");
    AddIncome("P0002", "王芳", "8000", "0", "0", "0", "200");
    auto form = Open(kwo::ykyjscreens::ShowJMFuBInfoExt("FYKYJMainForm=abc;"));
    ASSERT_EQ(form->Shown(false)->GetCount(), 1);
    ASSERT_EQ(form->Shown(true)->GetCount(), 2);
    EXPECT_EQ(form->FilledPayees(), 0);
    EXPECT_EQ(form->lblJSJE->text(), QStringLiteral("0.00"));
    EXPECT_FALSE(form->ExemptionTab());
    EXPECT_NE(Messages().back().find("鉴于您已填写减免税额"), std::string::npos);
    EXPECT_EQ(Cell(*form->VSTJS, 0, 5), QStringLiteral("30.00"));
    EXPECT_EQ(Cell(*form->VSTJS, 0, 6), QStringLiteral("未填写"));
    testing_ui::SaveScreenshot(*form, QStringLiteral("ykyj_schedule_reduction_list"));

    // "修改" without a selected row names what to choose.
    form->VSTJS->clearSelection();
    form->VSTJS->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
    QTest::mouseClick(form->btnEdit, Qt::LeftButton);
    EXPECT_EQ(Messages().back(), "请选择需要修改的减免税额。");

    bool answered = false;
    testing_ui::AnswerNextModal([&](QWidget& dialog) {
        auto& edit = dynamic_cast<Tfrm_YKYJJMSEEdit&>(dialog);
        EXPECT_EQ(edit.Title(), QStringLiteral("减免税额明细编辑"));
        ASSERT_EQ(edit.VSTEdit->rowCount(), 1);
        EXPECT_EQ(Cell(*edit.VSTEdit, 0, 0), QStringLiteral("1"));
        // Adding below an incomplete row is refused.
        ClickPicture(*edit.VSTEdit, *edit.pictures, 0, CellPicture::Add);
        EXPECT_EQ(Messages().back(), "请先填写完整信息。");
        EXPECT_EQ(edit.VSTEdit->rowCount(), 1);
        EXPECT_FALSE(edit.Changed());
        ChooseCell(*edit.VSTEdit, 0, 1, 1);
        ChooseCell(*edit.VSTEdit, 0, 2, 1);
        TypeCell(*edit.VSTEdit, 0, 3, QStringLiteral("30"));
        EXPECT_FALSE(Cell(*edit.VSTEdit, 0, 1).isEmpty());
        EXPECT_FALSE(Cell(*edit.VSTEdit, 0, 2).isEmpty());
        EXPECT_EQ(Cell(*edit.VSTEdit, 0, 3), QStringLiteral("30.00"));
        EXPECT_TRUE(edit.Changed());
        testing_ui::SaveScreenshot(edit, QStringLiteral("ykyj_schedule_reduction_edit"));
        QTest::mouseClick(edit.btnSave, Qt::LeftButton);
        Settle();
        EXPECT_EQ(Messages().back(), "保存成功。");
        EXPECT_FALSE(edit.Changed());
        // The same amount typed again is no change.
        TypeCell(*edit.VSTEdit, 0, 3, QStringLiteral("30.00"));
        EXPECT_FALSE(edit.Changed());
        QTest::mouseClick(edit.btnCancel, Qt::LeftButton);
        answered = true;
    });
    ClickCell(*form->VSTJS, 0, 1);
    QTest::mouseClick(form->btnEdit, Qt::LeftButton);
    Settle();
    ASSERT_TRUE(answered);
    EXPECT_EQ(Scalar("SELECT COUNT(*) || '/' || SUM(JMJE) FROM KWO_YKYJ_JMMXB WHERE NSRID = 'P0001'"),
              "1/30");
    EXPECT_EQ(Cell(*form->VSTJS, 0, 6), QStringLiteral("已填写"));

    // The filter by state keeps the filled summaries only.
    QTest::mouseClick(form->btn_Find, Qt::LeftButton);
    EXPECT_EQ(form->btn_Find->text(), QStringLiteral("收折查询条件"));
    form->cbxEdtTXZT->setCurrentText(QStringLiteral("已填写"));
    QTest::mouseClick(form->QueryBar().btnSearch, Qt::LeftButton);
    EXPECT_EQ(form->VSTJS->rowCount(), 1);
    QTest::mouseClick(form->tabButtons[1], Qt::LeftButton);
    QTest::mouseClick(form->QueryBar().btnSearch, Qt::LeftButton);
    EXPECT_EQ(form->VSTMS->rowCount(), 0);
    QTest::mouseClick(form->QueryBar().btnClear, Qt::LeftButton);
    EXPECT_EQ(form->VSTMS->rowCount(), 2);
    testing_ui::SaveScreenshot(*form, QStringLiteral("ykyj_schedule_reduction_exemptions"));
}

// A month with exemptions alone opens on their tab; an empty month exports nothing.
TEST_F(ScheduleTest, TheReductionScheduleOpensWhereItsSummariesAre) {
    {
        auto empty = Open(kwo::ykyjscreens::ShowJMFuBInfoExt(""));
        EXPECT_EQ(empty->VSTJS->rowCount(), 0);
        EXPECT_EQ(empty->lblRS->text(), QStringLiteral("0"));
        EXPECT_EQ(empty->lblMSSR->text(), QStringLiteral("0.00"));
        EXPECT_TRUE(Messages().empty());
        QTest::mouseClick(empty->btnExport, Qt::LeftButton);
        EXPECT_EQ(Messages().back(), "您2024年06月无减免事项和税收协定记录。");
    }
    AddIncome("P0002", "王芳", "8000", "0", "0", "0", "200");
    auto form = Open(kwo::ykyjscreens::ShowJMFuBInfoExt(""));
    EXPECT_TRUE(form->ExemptionTab());
    EXPECT_TRUE(form->VSTMS->isVisible());
    EXPECT_EQ(form->VSTMS->horizontalHeaderItem(5)->text(), QStringLiteral("免税收入"));
}

}  // namespace
}  // namespace ykyj_screens_test

namespace ykyj_screens_test {
namespace {

// The templates come from the help folder under the name the clerk types, ".xlsx" added; the reduction
// template is filled by its manager.
TEST_F(ScheduleTest, TemplatesAreHandedOutUnderTheTypedName) {
    struct Case {
        const char* params;
        bool reduction;
        const char* typed;
        const char* written;
    } cases[] = {
        {"", false, "健康险模板", "健康险模板.xlsx"},
        {"", false, "健康险模板.XLSX", "健康险模板.XLSX"},
        {"", true, "减免模板", "减免模板.xlsx"},
    };
    for (const Case& c : cases) {
        script_->ClearScript();
        const fs::path target = dir_ / c.typed;
        script_->PushAnswer({1, false, target.string()});
        if (c.reduction) {
            auto form = Open(kwo::ykyjscreens::ShowJMFuBInfoExt(c.params));
            form->templateFile->trigger();
            EXPECT_EQ(Messages().back(), "导出成功。");
        } else {
            auto form = Open(kwo::ykyjscreens::ShowSYJKBXFuBInfoExt(c.params));
            ASSERT_EQ(form->pcImport->Items().size(), 2u);
            EXPECT_TRUE(form->pcImport->Items()[1].Enabled);
            form->pcImport->OnPopSelect(*form->pcImport, form->pcImport->Items()[1]);
            EXPECT_EQ(Messages().back(), "模板下载成功！");
        }
        EXPECT_TRUE(fs::exists(dir_ / c.written)) << c.written;
        EXPECT_GT(fs::file_size(dir_ / c.written), 1000u) << c.written;
    }
}

}  // namespace
}  // namespace ykyj_screens_test
