// The list's operations over many rows at once: a column changed on every row, the month exported to a
// workbook and imported back through the column mapping and the result view, and a list of a hundred
// thousand rows opened, paged and sorted.

#include "framework/services/ExcelServiceIntf.h"
#include "nonresident/screens/tests/ScreensFixture.h"
#include "ui/kit/KWOSpeedButton.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"
#include "ui/views/KWOComboBox.h"
#include "ui/views/KWOEdit.h"
#include "ui/views/KWORadioButton.h"
#include "ui/views/frmColumnSet.h"
#include "ui/views/frmEditCol.h"
#include "ui/views/frmImportConfig.h"
#include "ui/views/frmYKYJShowExcelContent.h"

namespace fjm_screens_test {
namespace {

using kwo::ui::TfrmTaxListBase;
namespace t = kwo::ui::testing;

class ListOperationsTest : public ScreensTest {
  protected:
    // The hundred thousand rows take their time.
    TfrmTaxListBase* OpenList(const std::string& code) { return ScreensTest::OpenList(code, 60000); }
    void TwoLabourRows() {
        AddPayee("PA", "Smith PA");
        AddPayee("PB", "Jones PB");
        AddRow("LWBC", "PA", "5000");
        AddRow("LWBC", "PB", "3000");
    }
};

TEST_F(ListOperationsTest, AColumnChangedOnEveryRowIsRecomputedAndStored) {
    TwoLabourRows();
    TfrmTaxListBase* list = OpenList("09-02-05-00");
    ASSERT_TRUE(list);
    bool answered = false;
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* edit = As<kwo::ui::TFrm_EditCol>(&dialog);
        ASSERT_TRUE(edit);
        const int column = edit->cbColumn->findText(QStringLiteral("本期收入"));
        ASSERT_GE(column, 0);
        edit->cbColumn->setCurrentIndex(column);
        edit->ChooseColumn(column);
        edit->ChooseOperator(2);  // "＋"
        t::TypeInto(*edit->edtValue, QStringLiteral("500"));
        edit->rbAll->setChecked(true);
        t::SaveScreenshot(*edit, "fjm-lwbc-batch-edit");
        const auto refused = edit->Confirm();
        EXPECT_FALSE(refused) << *refused;
        edit->accept();
        answered = true;
    });
    ASSERT_TRUE(list->RunMenuItemByName(QStringLiteral("M_EditCol")));
    Settle();
    ASSERT_TRUE(answered);
    EXPECT_EQ(Scalar("SELECT SRE FROM KWO_FJM_LDSDB WHERE NSRID='PA'"), "5500");
    EXPECT_EQ(Scalar("SELECT SRE FROM KWO_FJM_LDSDB WHERE NSRID='PB'"), "3500");
    // 5500 less the fifth is 4400: 10 % less 210.
    EXPECT_EQ(Scalar("SELECT YNSE FROM KWO_FJM_LDSDB WHERE NSRID='PA'"), "230");
    EXPECT_EQ(list->lblSRZE->text(), QStringLiteral("9,000.00"));
}

TEST_F(ListOperationsTest, AWorkbookOfTheKindsTemplateImportsItsCorrectRowsAndReportsTheOthers) {
    AddPayee("PA", "Smith PA");
    AddPayee("PB", "Jones PB");
    TfrmTaxListBase* list = OpenList("09-02-05-00");
    ASSERT_TRUE(list);
    // Exporting the empty month offers nothing.
    EXPECT_FALSE(list->pc_Export->isEnabled());
    // The kind's template with two payees of the agent and a number the agent has no payee for.
    Ref<kwo::IExcelService> excel = kwo::NewExcelService();
    ASSERT_TRUE(excel->LoadFromFile(list->Source()->TemplateFile())) << list->Source()->TemplateFile();
    Ref<kwo::IExcelSheet> sheet = excel->GetSheets()->GetSheet(0);
    for (int c = 0; !sheet->GetCellText(c, 0).empty(); ++c) {
        const std::string header = sheet->GetCellText(c, 0);
        const auto put = [&](const char* a, const char* b, const char* z) {
            sheet->SetCellText(c, 1, a);
            sheet->SetCellText(c, 2, b);
            sheet->SetCellText(c, 3, z);
        };
        if (header == "姓名")
            put("Smith PA", "Jones PB", "Nobody");
        else if (header == "*证照类型")
            put("外国护照", "外国护照", "外国护照");
        else if (header == "*证照号码")
            put("E1234PA", "E1234PB", "E404");
        else if (header == "*所得项目" || header == "所得项目")
            put("一般劳务报酬所得", "一般劳务报酬所得", "一般劳务报酬所得");
        else if (header == "本期收入" || header == "*本期收入")
            put("5000", "3000", "1000");
    }
    const std::string file = (dir_ / "劳务报酬.xlsx").string();
    ASSERT_TRUE(excel->SaveToFile(file)) << excel->GetLastErrorText();

    script_->PushAnswer({1, false, file});
    // The clerk opens the import drop-down and chooses its first entry.
    ASSERT_EQ(list->PopItems().size(), 9u);
    EXPECT_EQ(list->PopItems()[0].CommandName, QStringLiteral("M_ImportFile"));
    ASSERT_TRUE(ChoosePopEntry(*list->pc_Import, QStringLiteral("导入数据"), "fjm-lwbc-import-menu"));
    Settle();
    kwo::ui::TfrmYKYJShowExcelContent* result = list->ImportView();
    ASSERT_TRUE(result) << testing::PrintToString(Messages());
    // The faulty row is shown first, with its number marked.
    EXPECT_EQ(result->CountText(), QStringLiteral("共1条记录"));
    t::SaveScreenshot(*list, "fjm-lwbc-import-result");
    result->Submit();
    Settle();
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_FJM_LDSDB WHERE SDYF='202406'"), "2");
    EXPECT_EQ(Scalar("SELECT YNSE FROM KWO_FJM_LDSDB WHERE NSRID='PA'"), "190");
    EXPECT_EQ(list->lblPageRecCount->text(), QStringLiteral("共2条记录"));
    EXPECT_EQ(list->lblRS->text(), QStringLiteral("2"));
    // The result view goes when the clerk is done with it.
    bool closed = t::ClickButton(*result, QStringLiteral("取消"));
    // The view is the module's: its buttons are told by their class name.
    for (QWidget* widget : result->findChildren<QWidget*>())
        if (auto* button = As<kwo::ui::TKWOSpeedButton>(widget);
            button && !closed && button->Caption() == QStringLiteral("取消") && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            closed = true;
        }
    EXPECT_TRUE(closed);
    Settle();
    t::SaveScreenshot(*list, "fjm-lwbc-imported");

    // What was imported goes out to a workbook again.
    const std::string exported = (dir_ / "导出.xlsx").string();
    script_->PushAnswer({1, false, exported});
    ASSERT_TRUE(list->RunMenuItemByName(QStringLiteral("M_ExportAll")));
    EXPECT_TRUE(fs::exists(exported)) << testing::PrintToString(Messages());
}

TEST_F(ListOperationsTest, TheClerksColumnsAndOrderAreKeptForTheKindAndTakenUpWhenTheListOpensAgain) {
    AddPayee("PA", "Smith PA");
    AddPayee("PB", "Jones PB");
    AddPayee("PC", "Brown PC");
    AddRow("LWBC", "PA", "5000");
    AddRow("LWBC", "PB", "3000");
    AddRow("LWBC", "PC", "9000");
    TfrmTaxListBase* list = OpenList("09-02-05-00");
    ASSERT_TRUE(list);
    const auto shown = [](TfrmTaxListBase& l, const char* prop) {
        const int index = l.Grid()->Columns().IndexOfPropName(QString::fromLatin1(prop));
        return index >= 0 && l.Grid()->Columns().GetItem(index)->Visible;
    };
    ASSERT_TRUE(shown(*list, "MSSD"));
    bool answered = false;
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* columns = As<kwo::ui::Tfrm_ColumnSet>(&dialog);
        ASSERT_TRUE(columns);
        kwo::ui::IColumnSetItems* items = columns->Items();
        ASSERT_TRUE(items);
        int exempt = -1;
        for (int i = 0; i < items->GetCount(); ++i)
            if (items->GetSetItem(i)->GetFieldName() == "MSSD")
                exempt = i;
        ASSERT_GE(exempt, 0);
        columns->ToggleShown(exempt);
        t::SaveScreenshot(*columns, "fjm-lwbc-columns");
        columns->Confirm();
        answered = true;
    });
    ASSERT_TRUE(list->RunMenuItemByName(QStringLiteral("M_DefCol")));
    Settle();
    ASSERT_TRUE(answered);
    EXPECT_FALSE(shown(*list, "MSSD"));
    EXPECT_TRUE(shown(*list, "SRE"));
    // Ordered by the income, highest first: two clicks on its header.
    const int income = list->Grid()->Columns().IndexOfPropName(QStringLiteral("SRE"));
    ASSERT_GE(income, 0);
    list->Grid()->HeaderClicked(income);
    list->Grid()->HeaderClicked(income);
    Settle();
    EXPECT_EQ(Cell(*list, 0, "XM"), QStringLiteral("Brown PC"));
    list->close();
    Settle();

    TfrmTaxListBase* again = OpenList("09-02-05-00");
    ASSERT_TRUE(again);
    EXPECT_FALSE(shown(*again, "MSSD"));
    // The manager's own layout is untouched.
    Ref<kwo::IColumnInfos> layout = Manager("LWBC")->GetColumnInfos();
    EXPECT_TRUE(layout->GetItem(layout->IndexOfPropName("MSSD"))->GetVisible());
    ASSERT_EQ(again->Grid()->DataList().size(), 3u);
    EXPECT_EQ(Cell(*again, 0, "XM"), QStringLiteral("Brown PC"));
    EXPECT_EQ(Cell(*again, 1, "XM"), QStringLiteral("Smith PA"));
    EXPECT_EQ(Cell(*again, 2, "XM"), QStringLiteral("Jones PB"));
    t::SaveScreenshot(*again, "fjm-lwbc-own-columns");
}

TEST_F(ListOperationsTest, TheWageListsImportOffersTheTemplateOrZeroWageRowsForTheClerkToFill) {
    // Two employees without wages this month.
    AddPayee("PA", "Smith PA", 10);
    AddPayee("PB", "Jones PB", 10);
    TfrmTaxListBase* list = OpenList("09-02-01-00");
    ASSERT_TRUE(list);
    // Cancelled, the choice does nothing.
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* choice = As<kwo::ui::TFrm_ImportConfig>(&dialog);
        ASSERT_TRUE(choice);
        QTest::mouseClick(choice->btnCancel, Qt::LeftButton);
    });
    ASSERT_TRUE(list->RunMenuItemByName(QStringLiteral("M_ImportFile")));
    ASSERT_TRUE(t::ModalAnswersDone());
    EXPECT_EQ(list->Grid()->DataList().size(), 0u);

    QStringList captions;
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* choice = As<kwo::ui::TFrm_ImportConfig>(&dialog);
        ASSERT_TRUE(choice);
        // Nothing to copy from: the template is chosen, the copy choice is not offered.
        EXPECT_FALSE(choice->pnlTop->isVisible());
        EXPECT_TRUE(choice->rbTemplate->isChecked());
        captions << choice->btnOK->Caption();
        QTest::mouseClick(choice->rbZero, Qt::LeftButton);
        captions << choice->btnOK->Caption();
        QTest::mouseClick(choice->rbTemplate, Qt::LeftButton);
        captions << choice->btnOK->Caption();
        QTest::mouseClick(choice->rbZero, Qt::LeftButton);
        EXPECT_EQ(choice->Kind(), kwo::ui::icZeroRecords);
        QApplication::processEvents();
        t::SaveScreenshot(*choice, "fjm-wjrzcgzxj-import-choice");
        QTest::mouseClick(choice->btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(list->RunMenuItemByName(QStringLiteral("M_ImportFile")));
    ASSERT_TRUE(t::ModalAnswersDone());
    Settle();
    EXPECT_EQ(captions,
              QStringList({QStringLiteral("导入"), QStringLiteral("立即生成数据"), QStringLiteral("导入")}));
    EXPECT_EQ(Messages().back(), "系统已根据人员登记信息生成了[202406]月份的工资薪金数据，请检查！");
    EXPECT_EQ(list->Grid()->DataList().size(), 2u);
    EXPECT_EQ(list->lblRS->text(), QStringLiteral("2"));
    t::SaveScreenshot(*list, "fjm-wjrzcgzxj-zero-rows");
}

// How fast this goes is measured by the benchmarks; here the large month must page and sort right.
TEST_F(ListOperationsTest, AHundredThousandRowsOpenPageAndSortTheWholeMonth) {
    constexpr int kRows = 100000;
    AddPayee("PA", "Smith PA");
    Exec("BEGIN");
    for (int i = 0; i < kRows; ++i)
        Exec("INSERT INTO KWO_FJM_LDSDB (WYID, KJYWRID, SDYF, NSRID, SDXM, SRE, SL, YNSE, YBTSE) VALUES ('W" +
             std::to_string(i) + "', 7, '202406', 'PA', '0401', " +
             std::to_string(1000 + (kRows - 1 - i) % 5000) + ", 20, 100, 100)");
    Exec("COMMIT");
    Ref<kwo::IKWO_FJM_TaxItemManager> manager = Manager("LWBC");
    ASSERT_TRUE(manager);
    ASSERT_EQ(manager->LoadObjects(nullptr, true, nullptr, nullptr, nullptr, false), 0);
    ASSERT_EQ(manager->GetTaxItems()->GetCount(), kRows);
    manager->ResetData();

    TfrmTaxListBase* list = OpenList("09-02-05-00");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->lblPageRecCount->text(), QStringLiteral("共100000条记录"));
    QTest::mouseClick(list->btnPageNext, Qt::LeftButton);
    Settle();
    EXPECT_EQ(list->lblPageInfo->text().section('/', 0, 0), QStringLiteral("2"));
    QTest::mouseClick(list->btnPagePrev, Qt::LeftButton);
    Settle();
    EXPECT_EQ(list->lblPageInfo->text().section('/', 0, 0), QStringLiteral("1"));
    list->Grid()->HeaderClicked(list->Grid()->Columns().IndexOfPropName(QStringLiteral("SRE")));
    Settle();
    // The click on page 1 orders every row: page 1 opens with the lowest income of the month, which
    // the table holds last of all.
    EXPECT_EQ(list->lblPageInfo->text().section('/', 0, 0), QStringLiteral("1"));
    EXPECT_EQ(Cell(*list, 0, "SRE"), QStringLiteral("1000.00"));
    EXPECT_EQ(list->lblPageRecCount->text(), QStringLiteral("共100000条记录"));
}

}  // namespace
}  // namespace fjm_screens_test
