// The fill list of an income item as a clerk uses it: the month's rows in pages, the page size, sorting,
// the search, the totals, deleting, clearing the month, exporting, and a declared month read-only.

#include <QLineEdit>
#include <algorithm>
#include <set>
#include <tuple>

#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"
#include "ui/viewentry/ViewEmbedding.h"
#include "ui/views/ColumnSetManager.h"
#include "ui/views/FrmColumnSet.h"
#include "ui/views/FrmEditCol.h"
#include "ui/views/FrmImportConfig.h"
#include "withholding/calc/manager/TaxCalcManagerIntf.h"
#include "withholding/screens/ExecuteYKYJFunction.h"
#include "withholding/screens/IncomeKinds.h"
#include "withholding/screens/ScreenServices.h"
#include "withholding/screens/SelectReport.h"
#include "withholding/screens/YJYKReportEdit.h"
#include "withholding/screens/YKYJViewMain.h"
#include "withholding/screens/YKYJViewReportFill.h"
#include "withholding/screens/testing/ScreensFixture.h"

namespace ykyj_screens_test {
namespace {

using kwo::ykyjscreens::TFrm_YKYJView_ReportFill;

class ReportFillTest : public ScreensTest {
  protected:
    static void SetPageSize(TFrm_YKYJView_ReportFill& form, const QString& text) {
        kwo::ui::testing::TypeInto(*form.edtPageNum, text);
        QTest::keyClick(form.edtPageNum, Qt::Key_Return);
        Settle();
    }
    static QString Cell(TFrm_YKYJView_ReportFill& form, int row, const char* prop) {
        auto& grid = *form.Grid();
        const int column = grid.Columns().IndexOfPropName(QString::fromUtf8(prop));
        return grid.Model().CellText(row, column);
    }
};

TEST_F(ReportFillTest, TheMonthsRowsComeInPagesWithTheirTotals) {
    AddWageRows(25);
    auto form = OpenFillList();
    EXPECT_EQ(form->lblBBInfo->text(), QStringLiteral("正常工资薪金所得"));
    EXPECT_EQ(form->lbl_NY->text(), QStringLiteral("2024年06月"));
    EXPECT_EQ(form->edtPageNum->text(), QStringLiteral("1000"));
    EXPECT_EQ(form->lblPageRecCount->text(), QStringLiteral("共25条记录"));
    EXPECT_EQ(form->lblPageInfo->text(), QStringLiteral("1/1"));
    EXPECT_FALSE(form->btnPageNext->isEnabled());
    EXPECT_EQ(form->lblRS->text(), QStringLiteral("申报总人数：25 人"));
    EXPECT_EQ(form->lblSRZE->text(), QStringLiteral("收入总额：28,000.00 元"));
    const QStringList footer = form->Grid()->FooterTexts();
    EXPECT_TRUE(footer.contains(QStringLiteral("合计"))) << footer.join('|').toStdString();
    EXPECT_TRUE(footer.contains(QStringLiteral("记录数：25"))) << footer.join('|').toStdString();
    EXPECT_TRUE(footer.contains(QStringLiteral("28,000.00"))) << footer.join('|').toStdString();
    EXPECT_TRUE(form->btnZXFJKCYT->isVisible());
    // The prefill says cleanly that the bureau's deduction service is not there.
    QTest::mouseClick(form->btnZXFJKCYT, Qt::LeftButton);
    EXPECT_EQ(Messages().back(), "专项附加扣除信息服务暂不可用，不能自动预填专项附加扣除。");
    kwo::ui::testing::SaveScreenshot(*form, QStringLiteral("ykyj_fill_wages"));

    // Ten a page: three pages, the last with five rows.
    SetPageSize(*form, QStringLiteral("10"));
    EXPECT_EQ(form->lblPageInfo->text(), QStringLiteral("1/3"));
    EXPECT_EQ(form->Grid()->DataList().size(), 10u);
    EXPECT_EQ(hub_->GetSubAppInfo()->ReadUserConfig("SysConfig", "PageSize", ""), "10");
    QTest::mouseClick(form->btnPageNext, Qt::LeftButton);
    QTest::mouseClick(form->btnPageNext, Qt::LeftButton);
    Settle();
    EXPECT_EQ(form->lblPageInfo->text(), QStringLiteral("3/3"));
    EXPECT_EQ(form->Grid()->DataList().size(), 5u);
    EXPECT_FALSE(form->btnPageNext->isEnabled());
    EXPECT_TRUE(form->btnPagePre->isEnabled());

    // Sorting on page 3 keeps page 3 and orders its rows; the sort is kept for the list.
    form->Grid()->HeaderClicked(form->Grid()->Columns().IndexOfPropName(QStringLiteral("SRE")));
    form->Grid()->HeaderClicked(form->Grid()->Columns().IndexOfPropName(QStringLiteral("SRE")));
    Settle();
    EXPECT_EQ(form->lblPageInfo->text(), QStringLiteral("3/3"));
    EXPECT_EQ(Cell(*form, 0, "SRE"), QStringLiteral("1240.00"));
    EXPECT_EQ(Cell(*form, 4, "SRE"), QStringLiteral("1200.00"));
    form.reset();
    auto again = OpenFillList();
    Ref<kwo::ui::IColumnSetItems> saved = kwo::ui::GetColumnSetManager()->LoadColumnSet(
        "正常工资薪金所得", again->Manager()->GetColumnInfos().get());
    ASSERT_TRUE(saved);
    ASSERT_TRUE(saved->FindByFieldName("SRE"));
    EXPECT_EQ(saved->FindByFieldName("SRE")->GetSortDirection(), 2);
    // The next click on that column turns the order back to ascending.
    again->Grid()->HeaderClicked(again->Grid()->Columns().IndexOfPropName(QStringLiteral("SRE")));
    Settle();
    EXPECT_EQ(Cell(*again, 0, "SRE"), QStringLiteral("1000.00"));
}

// The wage list tells the client's other processes when it is shown and hidden; other lists do not.
TEST_F(ReportFillTest, TheWageListSendsTheBusinessHint) {
    const fs::path folder = kwo::ui::TMutiEventMgnt::DefaultFolder();
    fs::remove(folder / "ZU_SHOW_BIZ_HINT.dat");
    fs::remove(folder / "ZU_HIDE_BIZ_HINT.dat");
    auto bonus = OpenFillList("0103", "06-02-01-01");
    EXPECT_EQ(kwo::ui::TMutiEventMgnt::ReadMessage(folder, "ZU_SHOW_BIZ_HINT"), "");
    auto form = OpenFillList();
    EXPECT_EQ(kwo::ui::TMutiEventMgnt::ReadMessage(folder, "ZU_SHOW_BIZ_HINT"),
              R"({"entType":"","menuCode":"300-08-10-01-01","softVer":"2019"})");
    form->hide();
    EXPECT_NE(kwo::ui::TMutiEventMgnt::ReadMessage(folder, "ZU_HIDE_BIZ_HINT"), "");
}

TEST_F(ReportFillTest, ThePageSizeIsKeptBetweenOneAndTenThousand) {
    AddWageRows(3);
    auto form = OpenFillList();
    SetPageSize(*form, QStringLiteral("2"));
    ASSERT_EQ(form->Pages()->GetPageSize(), 2);
    // Letters are not typed; an empty or zero box means the default, and so does a negative size that
    // came into the box otherwise.
    for (const char* text : {"0", "abc", "-5"}) {
        SetPageSize(*form, QStringLiteral("2"));
        if (std::string(text) == "-5") {
            form->edtPageNum->setText(QStringLiteral("-5"));
            form->DoSetNewPageSize();
        } else {
            SetPageSize(*form, QString::fromUtf8(text));
        }
        EXPECT_EQ(form->Pages()->GetPageSize(), 1000) << text;
        EXPECT_EQ(form->edtPageNum->text(), QStringLiteral("1000")) << text;
    }
    script_->ClearScript();
    SetPageSize(*form, QStringLiteral("10001"));
    EXPECT_EQ(Messages(), std::vector<std::string>{"每页最多显示10000条！"});
    EXPECT_EQ(form->Pages()->GetPageSize(), 10000);
    // The same size again does not reload.
    const auto shown = form->Grid()->DataList();
    SetPageSize(*form, QStringLiteral("10000"));
    EXPECT_EQ(form->Grid()->DataList().front().get(), shown.front().get());
}

TEST_F(ReportFillTest, TheSearchFindsByName) {
    AddWageRows(12);
    auto form = OpenFillList();
    QTest::mouseClick(form->btnFind, Qt::LeftButton);
    Settle();
    ASSERT_TRUE(form->QueryBar().pnlSearchPanel->isVisible());
    EXPECT_EQ(form->btnFind->text(), QStringLiteral("收折查询条件"));
    // The input method hands over the Chinese name whole.
    form->QueryBar().edtEdtXM->setFocus();
    form->QueryBar().edtEdtXM->insert(QStringLiteral("王芳1"));
    QTest::mouseClick(form->QueryBar().btnSearch, Qt::LeftButton);
    Settle();
    ASSERT_FALSE(form->Grid()->DataList().empty());
    for (size_t r = 0; r < form->Grid()->DataList().size(); ++r)
        EXPECT_TRUE(Cell(*form, static_cast<int>(r), "XM").startsWith(QStringLiteral("王芳1")));
    kwo::ui::testing::SaveScreenshot(*form, QStringLiteral("ykyj_fill_wages_search"));
    QTest::mouseClick(form->QueryBar().btnClear, Qt::LeftButton);
    EXPECT_TRUE(form->QueryBar().edtEdtXM->text().isEmpty());
}

// The family filter: payees with the disability, lonely-elderly or martyr-family flag, or those without.
TEST_F(ReportFillTest, TheSearchFiltersByTheFamilyFlag) {
    AddWageRows(3);
    nsr_->GetAllNsrItems()->GetNsrItem(nsr_->GetAllNsrItems()->IndexOfNSRID("P0002"))->SetSFLS(1);
    Exec("UPDATE NSRJCXXZB SET SFLS = 1 WHERE NSRID = 'P0002'");
    auto form = OpenFillList();
    QTest::mouseClick(form->btnFind, Qt::LeftButton);
    for (auto [choice, rows] : {std::pair{"是", 1u}, std::pair{"否", 2u}, std::pair{"－请选择－", 3u}}) {
        form->QueryBar().cbxSFJCLSGL_search->setCurrentText(QString::fromUtf8(choice));
        QTest::mouseClick(form->QueryBar().btnSearch, Qt::LeftButton);
        Settle();
        EXPECT_EQ(form->Grid()->DataList().size(), rows) << choice;
    }
    form->QueryBar().cbxSFJCLSGL_search->setCurrentText(QStringLiteral("是"));
    QTest::mouseClick(form->QueryBar().btnSearch, Qt::LeftButton);
    Settle();
    EXPECT_EQ(Cell(*form, 0, "GH"), QStringLiteral("P0002"));
}

TEST_F(ReportFillTest, NoRowsLeaveNothingToPageOrExport) {
    auto form = OpenFillList();
    EXPECT_EQ(form->lblPageInfo->text(), QStringLiteral("0/0"));
    EXPECT_EQ(form->lblPageRecCount->text(), QStringLiteral("共0条记录"));
    EXPECT_FALSE(form->btnPageNext->isEnabled());
    EXPECT_FALSE(form->btnPagePre->isEnabled());
    EXPECT_FALSE(form->PopEntry(QStringLiteral("m_exportall"))->Enabled);
    EXPECT_FALSE(form->PopEntry(QStringLiteral("M_Del"))->Enabled);
}

TEST_F(ReportFillTest, DeletingSelectedRowsAndClearingTheMonthAskFirst) {
    AddWageRows(4);
    auto form = OpenFillList();
    auto* view = form->Grid()->Frame()->vstMain;
    view->selectRow(0);
    // "取消" keeps the rows.
    script_->PushAnswer({0, false, ""});
    form->RunCommand(QStringLiteral("M_Del"));
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_YKYJ_GZXJB WHERE KJYWRID = 7"), "4");
    view->selectRow(1);
    script_->PushAnswer({1, true, ""});
    form->RunCommand(QStringLiteral("M_Del"));
    Settle();
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_YKYJ_GZXJB WHERE KJYWRID = 7"), "3");
    EXPECT_EQ(form->lblPageRecCount->text(), QStringLiteral("共3条记录"));
    // One row is asked for by name, several by their count; the managers' reports show in one window.
    const std::vector<kwo::UIRequest> shown = script_->Shown();
    ASSERT_GE(shown.size(), 2u);
    const std::string question = shown[shown.size() - 2].text;
    EXPECT_TRUE(question.starts_with("确认要删除[") && question.ends_with("]这条信息？")) << question;
    EXPECT_EQ(shown.back().caption, "删除结果");
    EXPECT_NE(shown.back().text.find("删除[1]条"), std::string::npos) << shown.back().text;
    view->clearSelection();
    form->RunCommand(QStringLiteral("M_Del"));
    EXPECT_EQ(script_->Shown().back().text, "请选择要删除的信息！");
    view->selectAll();
    script_->PushAnswer({0, false, ""});
    form->RunCommand(QStringLiteral("M_Del"));
    EXPECT_EQ(script_->Shown().back().text, "确认要删除这[3]条信息？");
    script_->PushAnswer({1, true, ""});
    form->RunCommand(QStringLiteral("M_MonthDelete"));
    Settle();
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_YKYJ_GZXJB WHERE KJYWRID = 7"), "0");
    EXPECT_EQ(form->lblPageRecCount->text(), QStringLiteral("共0条记录"));
}

TEST_F(ReportFillTest, ExportsAreWorkbooks) {
    AddWageRows(2);
    auto form = OpenFillList();
    for (const char* name : {"工资", "工资.XLSX"}) {
        const std::string file = (dir_ / name).string();
        script_->PushAnswer({1, true, file});
        form->RunCommand(QStringLiteral("M_ExportAll"));
        const std::string expected = std::string(name) == "工资" ? file + ".xlsx" : file;
        EXPECT_TRUE(fs::exists(expected)) << expected;
        EXPECT_EQ(Messages().back(), "导出成功！");
    }
}

TEST_F(ReportFillTest, ADeclaredMonthOpensReadOnlyWithOneMessage) {
    AddWageRows(2);
    MarkDeclared(2, 1);
    script_->ClearScript();
    auto form = OpenFillList();
    EXPECT_TRUE(form->ReadOnly());
    EXPECT_EQ(Messages(), std::vector<std::string>{"您本月[2024年06月]数据已经申报，不能修改明细数据！"});
    EXPECT_FALSE(form->btn_Add->isEnabled());
    EXPECT_FALSE(form->PopEntry(QStringLiteral("M_Del"))->Enabled);
    EXPECT_FALSE(form->PopEntry(QStringLiteral("M_ImportFile"))->Enabled);
    EXPECT_TRUE(form->PopEntry(QStringLiteral("M_ExportAll"))->Enabled);
    EXPECT_FALSE(form->btnZXFJKCYT->isEnabled());
}

// One screen serves every kind: each opens over its own manager.
TEST_F(ReportFillTest, EveryIncomeKindOpensItsOwnList) {
    for (const auto& kind : kwo::ykyjscreens::IncomeKinds()) {
        auto form = OpenFillList(kind.sdxm, kind.fillCode);
        ASSERT_NE(form->Manager(), nullptr) << kind.fillCode;
        EXPECT_EQ(form->lblBBInfo->text().toStdString(), form->Manager()->GetCaption());
        EXPECT_GT(form->Grid()->Columns().Count(), 3) << kind.fillCode;
        kwo::ui::testing::SaveScreenshot(*form, QString::fromStdString("ykyj_fill_" + kind.fillCode));
    }
    // Labour remuneration is the cumulative kind only from its own row.
    EXPECT_EQ(kwo::ykyjscreens::FindIncomeKind("0401", "06-02-06-00")->fillCode, "06-02-06-00");
    EXPECT_EQ(kwo::ykyjscreens::FindIncomeKind("0401", "")->fillCode, "06-02-02-00");
    EXPECT_EQ(kwo::ykyjscreens::FindIncomeKind("0999", ""), nullptr);
    // The navigation names only the function code.
    EXPECT_EQ(kwo::ykyjscreens::FindIncomeKind("", "06-02-01-00")->sdxm, "0101");
    EXPECT_EQ(kwo::ykyjscreens::FindIncomeKind("", "06-02-06-00")->fillCode, "06-02-06-00");
    EXPECT_EQ(kwo::ykyjscreens::FindIncomeKind("", ""), nullptr);
}

// The row editor as the clerk fills it: the payee, the income, Save; a row kept for a payee is changed,
// and what was typed is never lost by closing the question without a button.
TEST_F(ReportFillTest, TheEditorAddsAndChangesARowOfTheList) {
    AddWageRows(1);
    AddPayee("P0099", "孙丽");
    auto form = OpenFillList();
    using kwo::ykyjscreens::TFrm_YJYKReportEdit;
    bool answered = false;
    kwo::ui::testing::AnswerNextModal([&](QWidget& dialog) {
        auto& edit = dynamic_cast<TFrm_YJYKReportEdit&>(dialog);
        EXPECT_EQ(edit.Title(), QStringLiteral("正常工资薪金所得 新增"));
        // Without a payee nothing is saved.
        QTest::mouseClick(edit.btnSave, Qt::LeftButton);
        EXPECT_EQ(Messages().back(), "纳税人信息不全，系统不能进行保存，请检查！");
        ASSERT_TRUE(PickPayee(*edit.edtXM, QStringLiteral("孙丽")));
        ASSERT_NE(edit.Edit("SRE"), nullptr);
        kwo::ui::testing::TypeInto(*edit.Edit("SRE"), QStringLiteral("8000"));
        kwo::ui::testing::SaveScreenshot(edit, QStringLiteral("ykyj_editor_wages_add"));
        QTest::mouseClick(edit.btnSave, Qt::LeftButton);
        EXPECT_EQ(Messages().back(), "新增成功！");
        QTest::mouseClick(edit.btnCancel, Qt::LeftButton);
        answered = true;
    });
    form->RunCommand(QStringLiteral("M_Add"));
    Settle();
    ASSERT_TRUE(answered);
    EXPECT_EQ(Scalar("SELECT SRE FROM KWO_YKYJ_GZXJB WHERE NSRID = 'P0099'"), "8000");
    EXPECT_EQ(form->lblPageRecCount->text(), QStringLiteral("共2条记录"));

    // Changing the first row: the question closed by its title button keeps the dialog open.
    form->Grid()->Frame()->vstMain->selectRow(0);
    answered = false;
    kwo::ui::testing::AnswerNextModal([&](QWidget& dialog) {
        auto& edit = dynamic_cast<TFrm_YJYKReportEdit&>(dialog);
        EXPECT_EQ(edit.Title(), QStringLiteral("正常工资薪金所得 编辑"));
        EXPECT_FALSE(edit.edtXM->isEnabled());
        kwo::ui::testing::TypeInto(*edit.Edit("SRE"), QStringLiteral("1500"));
        script_->PushAnswer({-1, false, ""});
        QTest::mouseClick(edit.btnCancel, Qt::LeftButton);
        EXPECT_TRUE(edit.isVisible());
        EXPECT_EQ(Messages().back(), "您的数据尚未保存,是否保存?");
        kwo::ui::testing::SaveScreenshot(edit, QStringLiteral("ykyj_editor_wages_modify"));
        // "保存" from the question saves and closes.
        script_->PushAnswer({1, false, ""});
        QTest::mouseClick(edit.btnCancel, Qt::LeftButton);
        answered = true;
    });
    form->RunCommand(QStringLiteral("M_Modify"));
    Settle();
    ASSERT_TRUE(answered);
    EXPECT_EQ(Scalar("SELECT SRE FROM KWO_YKYJ_GZXJB WHERE NSRID = 'P0001'"), "1500");
    EXPECT_NE(std::find(Messages().begin(), Messages().end(), std::string("修改成功！")), Messages().end());
}

// The editor of every kind is made from the kind's own layout.
TEST_F(ReportFillTest, EveryKindHasItsEditor) {
    for (const auto& kind : kwo::ykyjscreens::IncomeKinds()) {
        auto form = OpenFillList(kind.sdxm, kind.fillCode);
        bool answered = false;
        kwo::ui::testing::AnswerNextModal([&](QWidget& dialog) {
            auto& edit = dynamic_cast<kwo::ykyjscreens::TFrm_YJYKReportEdit&>(dialog);
            EXPECT_NE(edit.Edit("SRE"), nullptr) << kind.fillCode;
            kwo::ui::testing::SaveScreenshot(edit, QString::fromStdString("ykyj_editor_" + kind.fillCode));
            QTest::mouseClick(edit.btnCancel, Qt::LeftButton);
            answered = true;
        });
        form->RunCommand(QStringLiteral("M_Add"));
        Settle();
        EXPECT_TRUE(answered) << kind.fillCode;
    }
}

// A workbook the clerk exported comes back in through the import: the import choice, the file, the
// result view inside the list, and "提交数据" saves the rows of the month again.
TEST_F(ReportFillTest, AnExportedWorkbookImportsBack) {
    AddWageRows(3);
    auto form = OpenFillList();
    const std::string file = (dir_ / "六月工资.xlsx").string();
    script_->PushAnswer({1, true, file});
    form->RunCommand(QStringLiteral("M_ExportAll"));
    ASSERT_TRUE(fs::exists(file));
    script_->PushAnswer({1, true, ""});
    form->RunCommand(QStringLiteral("M_MonthDelete"));
    ASSERT_EQ(Scalar("SELECT count(*) FROM KWO_YKYJ_GZXJB WHERE KJYWRID = 7"), "0");

    bool answered = false;
    kwo::ui::testing::AnswerNextModal([&](QWidget& dialog) {
        auto& choice = dynamic_cast<kwo::ui::TFrm_ImportConfig&>(dialog);
        kwo::ui::testing::SaveScreenshot(choice, QStringLiteral("ykyj_fill_import_choice"));
        choice.SelectChoice(kwo::ui::icTemplate);
        choice.accept();
        answered = true;
    });
    // The list's own export carries the layout's captions: no mapping is asked for.
    script_->PushAnswer({1, true, file});
    form->RunCommand(QStringLiteral("M_ImportFile"));
    Settle();
    ASSERT_TRUE(answered);
    auto* result = form->ImportView();
    ASSERT_NE(result, nullptr) << (Messages().empty() ? "" : Messages().back());
    EXPECT_EQ(result->CountText().contains(QStringLiteral("3")), true) << result->CountText().toStdString();
    kwo::ui::testing::SaveScreenshot(*form, QStringLiteral("ykyj_fill_import_result"));
    result->Submit();
    Settle();
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_YKYJ_GZXJB WHERE KJYWRID = 7"), "3");
    EXPECT_EQ(Scalar("SELECT SRE FROM KWO_YKYJ_GZXJB WHERE NSRID = 'P0003'"), "1020");
    EXPECT_EQ(form->lblPageRecCount->text(), QStringLiteral("共3条记录"));
    kwo::ui::testing::SaveScreenshot(*form, QStringLiteral("ykyj_fill_wages_imported"));
}

// An import whose rows meet stored rows of the month says, before anything is written, how many it
// would write over and asks: "否" keeps the stored rows; "是" writes over them and the save result
// counts them "覆盖" apart from the new ones.
TEST_F(ReportFillTest, AnImportThatMeetsStoredRowsAsksBeforeWritingOver) {
    AddWageRows(3);
    auto form = OpenFillList();
    const std::string file = (dir_ / "六月工资.xlsx").string();
    script_->PushAnswer({1, true, file});
    form->RunCommand(QStringLiteral("M_ExportAll"));
    ASSERT_TRUE(fs::exists(file));
    Exec("UPDATE KWO_YKYJ_GZXJB SET SRE = 1 WHERE KJYWRID = 7");
    const std::string question =
        "导入的数据中有[3]条与本月已保存的数据是同一纳税人同一所得期间，保存将覆盖这[3]"
        "条已保存的数据。是否覆盖？";
    for (int button : {2, 1}) {
        SCOPED_TRACE(button == 1 ? "是" : "否");
        kwo::ui::testing::AnswerNextModal([&](QWidget& dialog) {
            auto& choice = dynamic_cast<kwo::ui::TFrm_ImportConfig&>(dialog);
            choice.SelectChoice(kwo::ui::icTemplate);
            choice.accept();
        });
        script_->ClearScript();
        script_->PushAnswer({1, true, file});
        form->RunCommand(QStringLiteral("M_ImportFile"));
        Settle();
        auto* result = form->ImportView();
        ASSERT_NE(result, nullptr) << (Messages().empty() ? "" : Messages().back());
        script_->PushAnswer({button, false, ""});
        result->Submit();
        Settle();
        std::vector<std::string> texts;
        for (const kwo::UIRequest& r : script_->Shown())
            texts.push_back(r.text);
        ASSERT_TRUE(std::find(texts.begin(), texts.end(), question) != texts.end())
            << (texts.empty() ? "" : texts.back());
        EXPECT_EQ(Scalar("SELECT group_concat(SRE) FROM (SELECT SRE FROM KWO_YKYJ_GZXJB WHERE KJYWRID = 7 "
                         "ORDER BY NSRID)"),
                  button == 1 ? "1000,1010,1020" : "1,1,1");
        if (button == 1) {
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
                return t.find("其中新增[0]条，覆盖[3]条，修改[0]条") != std::string::npos;
            })) << texts.back();
        }
    }
}

// The wages of an earlier month that was declared are copied into the month through the import
// choice, which offers that month.
TEST_F(ReportFillTest, AnEarlierDeclaredMonthsWagesAreCopiedThroughTheImportChoice) {
    const std::pair<const char*, const char*> wages[] = {{"P0001", "12000"}, {"P0002", "9000"}};
    for (const auto& [nsrid, sre] : wages) {
        AddPayee(nsrid, std::string("员工") + nsrid);
        Exec(std::string(
                 "INSERT INTO KWO_YKYJ_GZXJB (KJYWRID, NSRID, WYID, QSRQ, ZZRQ, SDYF, SDXM, KJYF, SRE, "
                 "JCFY, KCJJCHJ) VALUES (7, '") +
             nsrid + "', 'W" + nsrid + "', '2024-05-01', '2024-05-31', '202405', '0101', '202405', " + sre +
             ", 5000, 5000)");
    }
    Ref<kwo::IYKYJDeclareManager> declare = category_->GetDeclareManager();
    Ref<kwo::IYKYJDeclareInfo> may = declare->NewDeclareInfo();
    ASSERT_TRUE(may);
    may->SetKJYWRID(7);
    may->SetSDYF("202405");
    may->SetSBCS(1);
    may->SetSBBZ(2);
    may->SetZFBZ(-2);
    ASSERT_EQ(declare->SaveDeclareInfo(may.get()), 0) << declare->GetErrorInfo()->GetErrorMsg();

    auto form = OpenFillList();
    QStringList offered;
    bool answered = false;
    kwo::ui::testing::AnswerNextModal([&](QWidget& dialog) {
        auto& choice = dynamic_cast<kwo::ui::TFrm_ImportConfig&>(dialog);
        for (int i = 0; i < choice.cbbMonth->count(); ++i)
            offered.push_back(choice.cbbMonth->itemText(i));
        // The copy is offered, never chosen for the clerk.
        EXPECT_EQ(choice.Kind(), kwo::ui::icTemplate);
        QTest::mouseClick(choice.rbCopy, Qt::LeftButton);
        EXPECT_EQ(choice.Kind(), kwo::ui::icCopyHistory);
        kwo::ui::testing::SaveScreenshot(choice, QStringLiteral("ykyj_fill_copy_choice"));
        QTest::mouseClick(choice.btnOK, Qt::LeftButton);
        answered = true;
    });
    form->RunCommand(QStringLiteral("M_ImportFile"));
    Settle();
    ASSERT_TRUE(answered);
    EXPECT_EQ(offered, QStringList({QStringLiteral("－请选择－"), QStringLiteral("2024年05月")}));
    EXPECT_EQ(
        Scalar("SELECT group_concat(NSRID || ':' || SRE || ':' || QSRQ) FROM (SELECT NSRID, SRE, QSRQ FROM "
               "KWO_YKYJ_GZXJB WHERE KJYWRID = 7 AND SDYF = '202406' ORDER BY NSRID)"),
        "P0001:12000:2024-06-01,P0002:9000:2024-06-01");
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_YKYJ_GZXJB WHERE KJYWRID = 7 AND SDYF = '202405'"), "2");
    EXPECT_EQ(form->lblPageRecCount->text(), QStringLiteral("共2条记录"));
    kwo::ui::testing::SaveScreenshot(*form, QStringLiteral("ykyj_fill_wages_copied"));
}

// Saving imported rows: a payee listed twice keeps the later row of the file.
TEST_F(ReportFillTest, APayeeTwiceInTheFileSavesTheLaterRow) {
    Ref<kwo::INsrItem> payee = AddPayee("P0001", "张伟");
    auto form = OpenFillList();
    Ref<kwo::IKWO_YKYJ_TaxItems> rows = form->Manager()->NewTaxItems();
    for (const char* sre : {"1000", "2000"}) {
        Ref<kwo::IKWO_YKYJ_TaxItem> row;
        ASSERT_EQ(form->Manager()->NewTaxItem(row, "0101"), 0);
        row->SetNsrItem(payee.get());
        row->SetSRE(*Amount::Parse(sre));
        rows->Add(row.get());
    }
    EXPECT_EQ(form->DoSaveSuccData(rows.get()), 0) << form->Manager()->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_YKYJ_GZXJB WHERE KJYWRID = 7"), "1");
    EXPECT_EQ(Scalar("SELECT SRE FROM KWO_YKYJ_GZXJB WHERE NSRID = 'P0001'"), "2000");
    EXPECT_EQ(rows->GetCount(), 0);
}

// A payee's two wage rows of a month saved through the list: rows of two parts of the month are both
// stored and taxed once for the month (one basic deduction a month, the policies added up); a row of
// the same period replaces the stored one once the clerk says so; the list shows what is stored and the
// save result says what happened.
TEST_F(ReportFillTest, TwoWageRowsOfAPayeesMonthAreStoredAndTaxedOnce) {
    struct Case {
        const char* name;
        int firstFrom, firstTo, secondFrom, secondTo;  // days of June 2024
        bool oneSave;
        const char* policy;  // each row's commercial health policy
        const char* stored;  // the stored incomes by period
        const char* tax;     // the tax of the month
        const char* count;   // the list's record count
    };
    // June with nothing declared before: six months' basic deduction of 5,000 since January.
    const Case cases[] = {
        {"other period, separate saves", 1, 15, 16, 30, false, "0", "30000,40000", "1480.00", "共2条记录"},
        {"other period, one save", 1, 15, 16, 30, true, "0", "30000,40000", "1480.00", "共2条记录"},
        {"same period, separate saves", 1, 30, 1, 30, false, "0", "40000", "300.00", "共1条记录"},
        {"same period, one save", 1, 30, 1, 30, true, "0", "40000", "300.00", "共1条记录"},
        {"other period, a policy on each row", 1, 15, 16, 30, false, "100", "30000,40000", "1460.00",
         "共2条记录"},
        {"other period, a policy on each row, one save", 1, 15, 16, 30, true, "100", "30000,40000", "1460.00",
         "共2条记录"},
        {"same period, a policy", 1, 30, 1, 30, false, "100", "40000", "297.00", "共1条记录"},
    };
    Ref<kwo::INsrItem> payee = AddPayee("P0001", "张伟");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM KWO_YKYJ_GZXJB");
        auto form = OpenFillList();
        auto row = [&](int from, int to, const char* income) {
            Ref<kwo::IKWO_YKYJ_TaxItem> r;
            EXPECT_EQ(form->Manager()->NewTaxItem(r, "0101"), 0);
            r->SetNsrItem(payee.get());
            r->SetQSRQ(*kwo::DateTime::FromParts(2024, 6, from));
            r->SetZZRQ(*kwo::DateTime::FromParts(2024, 6, to));
            r->SetSRE(*Amount::Parse(income));
            EXPECT_TRUE(r->SetPropTextByName("BQQTKC.SYJKBX", c.policy));
            return r;
        };
        Ref<kwo::IKWO_YKYJ_TaxItems> rows = form->Manager()->NewTaxItems();
        rows->Add(row(c.firstFrom, c.firstTo, "30000").get());
        if (!c.oneSave) {
            ASSERT_EQ(form->DoSaveSuccData(rows.get()), 0) << form->Manager()->GetErrorInfo()->GetErrorMsg();
            rows = form->Manager()->NewTaxItems();
        }
        rows->Add(row(c.secondFrom, c.secondTo, "40000").get());
        script_->ClearScript();
        const bool replaces = !c.oneSave && c.firstFrom == c.secondFrom;
        if (replaces)
            script_->PushAnswer({1, false, ""});
        ASSERT_EQ(form->DoSaveSuccData(rows.get()), 0) << form->Manager()->GetErrorInfo()->GetErrorMsg();
        if (replaces) {
            ASSERT_FALSE(script_->Shown().empty());
            EXPECT_NE(script_->Shown().front().text.find("是否覆盖？"), std::string::npos);
        }
        Settle();
        EXPECT_EQ(
            Scalar("SELECT group_concat(SRE) FROM (SELECT SRE FROM KWO_YKYJ_GZXJB WHERE NSRID = 'P0001' "
                   "ORDER BY QSRQ, SRE)"),
            c.stored);
        EXPECT_EQ(form->lblPageRecCount->text(), QString::fromUtf8(c.count));
        // The save result names what the last save did.
        const std::string report = form->Manager()->GetErrorInfo()->GetErrorMsg();
        std::string shown;
        for (const kwo::UIRequest& r : script_->Shown())
            shown += r.caption + ":" + r.text + "|";
        EXPECT_EQ(report, "") << shown;
        Ref<kwo::IYKYJTaxCalcManager> calc = kwo::GetYKYJTaxCalcManager();
        ASSERT_TRUE(calc);
        ASSERT_EQ(calc->CalcTax(static_cast<kwo::IProgressView*>(nullptr)), 0)
            << calc->GetErrorInfo()->GetErrorMsg();
        EXPECT_EQ(
            Scalar("SELECT printf('%.2f', SUM(YNSE)) FROM KWO_YKYJ_GZXJJSB WHERE NSRID = 'P0001' AND SDYF = "
                   "'202406'"),
            c.tax);
    }
}

// The commercial health policy's monthly cap through the wage list. A clerk changes one of a payee's two
// rows of the month (the halves): the changed row counts with its new value beside the other row, so
// one cent over is refused with the payee named and nothing is stored, and the cap itself is saved. Two
// rows that arrive in one save of the list are refused together.
TEST_F(ReportFillTest, TheHealthPolicyCapHoldsOverThePayeesRowsOfTheMonthInTheList) {
    Ref<kwo::INsrItem> payee = AddPayee("P0099", "孙丽");
    const std::string refusal =
        "纳税人[孙丽]证照号码[110105198001010099]在[202406]月份各行填写的【商业健康保险费】合计[%s]"
        "元，不能超过"
        "最大扣除额度【200】元，请修改后再保存。";
    auto refused = [&](const char* total) {
        std::string text = refusal;
        text.replace(text.find("%s"), 2, total);
        return text;
    };
    auto policies = [&] {
        return Scalar(
            "SELECT group_concat(SYJKBX) FROM (SELECT SYJKBX FROM KWO_YKYJ_GZXJB WHERE NSRID = 'P0099' "
            "ORDER BY SYJKBX)");
    };
    for (const char* period : {"'2024-06-01', '2024-06-15'", "'2024-06-16', '2024-06-30'"})
        Exec(std::string(
                 "INSERT INTO KWO_YKYJ_GZXJB (KJYWRID, NSRID, WYID, QSRQ, ZZRQ, SDYF, SDXM, KJYF, SRE, "
                 "SYJKBX, BQQTKCHJ, JCFY, KCJJCHJ) VALUES (7, 'P0099', 'W") +
             period[9] + "', " + period + ", '202406', '0101', '202406', 6000, 150, 150, 5000, 5150)");
    auto form = OpenFillList();
    ASSERT_EQ(form->lblPageRecCount->text(), QStringLiteral("共2条记录"));
    struct Case {
        const char* policy;
        bool saved;
    };
    for (const Case& c : {Case{"50.01", false}, Case{"50", true}}) {
        SCOPED_TRACE(c.policy);
        form->Grid()->Frame()->vstMain->selectRow(0);
        bool answered = false;
        kwo::ui::testing::AnswerNextModal([&](QWidget& dialog) {
            auto& edit = dynamic_cast<kwo::ykyjscreens::TFrm_YJYKReportEdit&>(dialog);
            ASSERT_NE(edit.Edit("BQQTKC.SYJKBX"), nullptr);
            kwo::ui::testing::TypeInto(*edit.Edit("BQQTKC.SYJKBX"), QString::fromUtf8(c.policy));
            script_->ClearScript();
            QTest::mouseClick(edit.btnSave, Qt::LeftButton);
            const std::vector<std::string> shown = Messages();
            ASSERT_FALSE(shown.empty());
            if (c.saved) {
                EXPECT_EQ(shown.back(), "修改成功！");
            } else {
                EXPECT_EQ(shown.back(), refused("200.01"));
                kwo::ui::testing::SaveScreenshot(edit, QStringLiteral("ykyj_editor_wages_policy_over"));
                script_->PushAnswer({2, false, ""});  // closing drops the refused change
            }
            QTest::mouseClick(edit.btnCancel, Qt::LeftButton);
            answered = true;
        });
        form->RunCommand(QStringLiteral("M_Modify"));
        Settle();
        ASSERT_TRUE(answered);
        EXPECT_EQ(policies(), c.saved ? "50,150" : "150,150");
    }

    // Both halves anew in one save of the list: 150 and 100 are refused together, nothing is kept.
    Exec("DELETE FROM KWO_YKYJ_GZXJB");
    Ref<kwo::IKWO_YKYJ_TaxItems> rows = form->Manager()->NewTaxItems();
    for (auto [from, to, policy] : {std::tuple{1, 15, "150"}, std::tuple{16, 30, "100"}}) {
        Ref<kwo::IKWO_YKYJ_TaxItem> r;
        ASSERT_EQ(form->Manager()->NewTaxItem(r, "0101"), 0);
        r->SetNsrItem(payee.get());
        r->SetQSRQ(*kwo::DateTime::FromParts(2024, 6, from));
        r->SetZZRQ(*kwo::DateTime::FromParts(2024, 6, to));
        r->SetSRE(*Amount::Parse("6000"));
        EXPECT_TRUE(r->SetPropTextByName("BQQTKC.SYJKBX", policy));
        rows->Add(r.get());
    }
    script_->ClearScript();
    EXPECT_NE(form->DoSaveSuccData(rows.get()), 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{refused("250.00")});
    EXPECT_EQ(policies(), "");
    EXPECT_EQ(rows->GetCount(), 2) << "the refused rows stay for the clerk to mend";
}

// Zero-income rows for the payees without one; with every payee paid, only the information.
TEST_F(ReportFillTest, ZeroIncomeRowsForThePayeesWithoutOne) {
    AddWageRows(2);
    AddPayee("P0100", "孙丽");
    auto form = OpenFillList();
    EXPECT_TRUE(form->DoImportZeroIncome()) << Messages().back();
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_YKYJ_GZXJB WHERE KJYWRID = 7"), "3");
    EXPECT_EQ(Scalar("SELECT SRE FROM KWO_YKYJ_GZXJB WHERE NSRID = 'P0100'"), "0");
    EXPECT_EQ(Messages().back(), "系统已根据人员登记信息生成了[2024年06月]月份的工资薪金数据，请检查！");
    EXPECT_EQ(form->lblPageRecCount->text(), QStringLiteral("共3条记录"));
    EXPECT_FALSE(form->DoImportZeroIncome());
    EXPECT_EQ(Messages().back(), "当月不存在没有工资信息的员工。");
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_YKYJ_GZXJB WHERE KJYWRID = 7"), "3");
}

// The agents' and brokers' list makes zero rows too, each payee's item by the employment type, and
// says so when no payee of those types is left without one.
TEST_F(ReportFillTest, ZeroIncomeRowsOfAgentsAndBrokers) {
    AddPayee("P0021", "钱保险", 21);
    AddPayee("P0022", "李证券", 22);
    auto form = OpenFillList("0401", "06-02-06-00");
    EXPECT_TRUE(form->DoImportZeroIncome()) << Messages().back();
    EXPECT_EQ(Scalar("SELECT group_concat(NSRID || ':' || SDXM || ':' || SRE) FROM "
                     "(SELECT * FROM KWO_YKYJ_FGZXJB ORDER BY NSRID)"),
              "P0021:0402:0,P0022:0403:0");
    EXPECT_FALSE(form->DoImportZeroIncome());
    EXPECT_EQ(Messages().back(),
              "当前没有【任职受雇从业类型】为保险营销员或证券经纪人的人员，请先通过【人员信"
              "息采集】菜单进行确认。");
}

// Copying an earlier month into a month that has rows asks first; "否" changes nothing.
TEST_F(ReportFillTest, CopyingIntoAMonthWithRowsAsksFirst) {
    AddWageRows(2);
    auto form = OpenFillList();
    script_->PushAnswer({0, false, ""});
    EXPECT_FALSE(form->DoImportFromPreMonth("202405"));
    EXPECT_EQ(Messages().back(),
              "您选择的所得期间已经存在收入数据，继续进行导入可能修改现有的数据，是否继续导入？");
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_YKYJ_GZXJB WHERE KJYWRID = 7"), "2");
}

// An empty month with registered payees offers the import at once.
TEST_F(ReportFillTest, AnEmptyMonthOffersTheImport) {
    AddPayee("P0001", "张伟");
    script_->PushAnswer({0, false, ""});
    auto form = OpenFillList();
    const auto messages = Messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.back().find("还没有生成过"), std::string::npos) << messages.back();
}

// The kinds' own rules while typing: author's remuneration keeps at least its 30 % tax-free part,
// contract-ending pay is tax-free up to three local average annual wages, and share years lie in 1..99.
TEST_F(ReportFillTest, TheEditorKeepsEachKindsRules) {
    dicts_->SetDDZGNDPJGZ(*Amount::Parse("80000"));
    using kwo::ykyjscreens::TFrm_YJYKReportEdit;
    struct Case {
        const char* sdxm;
        const char* code;
        const char* income;
        const char* lowExempt;  // typed into MSSD afterwards, empty for none
        const char* mssd;       // what the box shows at the end
    };
    for (const Case& c : {Case{"0501", "06-02-03-00", "10000", "100", "2400.00"},
                          Case{"0108", "06-02-01-04", "300000", "", "240000.00"}}) {
        auto form = OpenFillList(c.sdxm, c.code);
        bool answered = false;
        kwo::ui::testing::AnswerNextModal([&](QWidget& dialog) {
            auto& edit = dynamic_cast<TFrm_YJYKReportEdit&>(dialog);
            // The rules run as a box is left: the dialog must hold the focus.
            edit.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
            QLineEdit* income = edit.Edit("SRE");
            ASSERT_NE(income, nullptr);
            kwo::ui::testing::TypeInto(*income, QString::fromUtf8(c.income));
            QTest::keyClick(income, Qt::Key_Return);
            if (*c.lowExempt) {
                kwo::ui::testing::TypeInto(*edit.Edit("MSSD"), QString::fromUtf8(c.lowExempt));
                QTest::keyClick(edit.Edit("MSSD"), Qt::Key_Return);
            }
            EXPECT_EQ(edit.Edit("MSSD")->text(), QString::fromUtf8(c.mssd)) << c.sdxm;
            kwo::ui::testing::SaveScreenshot(
                edit, QString::fromStdString(std::string("ykyj_editor_rule_") + c.sdxm));
            script_->PushAnswer({2, false, ""});
            QTest::mouseClick(edit.btnCancel, Qt::LeftButton);
            answered = true;
        });
        form->RunCommand(QStringLiteral("M_Add"));
        Settle();
        EXPECT_TRUE(answered) << c.sdxm;
    }

    auto form = OpenFillList("0111", "06-02-01-03");
    bool answered = false;
    kwo::ui::testing::AnswerNextModal([&](QWidget& dialog) {
        auto& edit = dynamic_cast<TFrm_YJYKReportEdit&>(dialog);
        edit.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
        QLineEdit* years = edit.Edit("YEARNUM");
        ASSERT_NE(years, nullptr);
        for (const char* text : {"0", "100", "1", "99"}) {
            script_->ClearScript();
            kwo::ui::testing::TypeInto(*years, QString::fromUtf8(text));
            QTest::keyClick(years, Qt::Key_Return);
            const bool warned = !Messages().empty() && Messages().back() == "分摊年度数不能小于等于0或大于99";
            EXPECT_EQ(warned, std::string(text) == "0" || std::string(text) == "100") << text;
        }
        script_->PushAnswer({2, false, ""});
        QTest::mouseClick(edit.btnCancel, Qt::LeftButton);
        answered = true;
    });
    form->RunCommand(QStringLiteral("M_Add"));
    Settle();
    EXPECT_TRUE(answered);
}

// A change in a fill list refreshes the main view it was opened from (its handle passed as text).
TEST_F(ReportFillTest, AChangedListRefreshesTheMainView) {
    AddWageRows(2);
    kwo::ykyjscreens::Tfrm_YKYJView_Main main(0);
    main.resize(1000, 640);
    main.show();
    Settle();
    auto* choice =
        qobject_cast<kwo::ykyjscreens::Tfrm_SelectSDXM*>(kwo::ykyjscreens::StepInstance("06-02-00-00"));
    ASSERT_NE(choice, nullptr);
    ASSERT_EQ(choice->Rows()[0].payees, 2);
    std::unique_ptr<TFrm_YKYJView_ReportFill> form(kwo::ykyjscreens::ShowReportFillExt(
        "SDXM=0101;NbFuncCode=06-02-01-00;FYKYJMainForm=" + std::to_string(kwo::ui::ViewHandle(&main)) +
        ";"));
    form->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->Pages() != nullptr && form->isEnabled(); }, 5000));
    form->Grid()->Frame()->vstMain->selectRow(0);
    script_->PushAnswer({1, true, ""});
    form->RunCommand(QStringLiteral("M_Del"));
    Settle();
    EXPECT_EQ(choice->Rows()[0].payees, 1);
    EXPECT_EQ(choice->VSTMain->item(0, 1)->text(), QStringLiteral("1"));
    // A handle that names no live screen is never used.
    kwo::ykyjscreens::PostRefreshMain(12345);
    Settle();
}

// "自定义显示列": a column the clerk hides stays hidden, also when the list opens again.
TEST_F(ReportFillTest, TheUsersColumnSetIsKeptForTheList) {
    AddWageRows(2);
    auto form = OpenFillList();
    auto shownColumn = [](TFrm_YKYJView_ReportFill& f, const char* prop) {
        const int index = f.Grid()->Columns().IndexOfPropName(QString::fromUtf8(prop));
        return index >= 0 && f.Grid()->Columns().GetItem(index)->Visible;
    };
    ASSERT_TRUE(shownColumn(*form, "MSSD"));
    bool answered = false;
    kwo::ui::testing::AnswerNextModal([&](QWidget& dialog) {
        auto& sets = dynamic_cast<kwo::ui::Tfrm_ColumnSet&>(dialog);
        kwo::ui::IColumnSetItems* items = sets.Items();
        ASSERT_NE(items, nullptr);
        int row = -1;
        for (int i = 0; i < items->GetCount(); ++i)
            if (items->GetSetItem(i)->GetFieldName() == "MSSD")
                row = i;
        ASSERT_GE(row, 0);
        sets.ToggleShown(row);
        kwo::ui::testing::SaveScreenshot(sets, QStringLiteral("ykyj_fill_column_set"));
        sets.Confirm();
        answered = true;
    });
    form->RunCommand(QStringLiteral("M_DefCol"));
    Settle();
    ASSERT_TRUE(answered);
    EXPECT_FALSE(shownColumn(*form, "MSSD"));
    EXPECT_TRUE(shownColumn(*form, "SRE"));
    form.reset();
    auto again = OpenFillList();
    EXPECT_FALSE(shownColumn(*again, "MSSD"));
    // The manager's own layout is untouched.
    Ref<kwo::IColumnInfos> layout = again->Manager()->GetColumnInfos();
    EXPECT_TRUE(layout->GetItem(layout->IndexOfPropName("MSSD"))->GetVisible());
}

// "批量修改" over all rows reaches the other pages too.
TEST_F(ReportFillTest, BatchChangesReachEveryPageWhenAsked) {
    AddWageRows(5);
    auto form = OpenFillList();
    SetPageSize(*form, QStringLiteral("2"));
    bool answered = false;
    kwo::ui::testing::AnswerNextModal([&](QWidget& dialog) {
        auto& edit = dynamic_cast<kwo::ui::TFrm_EditCol&>(dialog);
        const int column = edit.cbColumn->findText(QStringLiteral("本期收入"));
        ASSERT_GE(column, 0);
        edit.cbColumn->setCurrentIndex(column);
        edit.ChooseColumn(column);
        edit.ChooseOperator(2);  // "＋"
        kwo::ui::testing::TypeInto(*edit.edtValue, QStringLiteral("500"));
        edit.rbAll->setChecked(true);
        kwo::ui::testing::SaveScreenshot(edit, QStringLiteral("ykyj_fill_batch_change"));
        // "确定" is the kit's speed button: its check, then the dialog closes as it does.
        const auto refused = edit.Confirm();
        EXPECT_FALSE(refused) << *refused;
        edit.accept();
        answered = true;
    });
    form->RunCommand(QStringLiteral("M_EditCol"));
    Settle();
    ASSERT_TRUE(answered);
    EXPECT_EQ(Scalar("SELECT SRE FROM KWO_YKYJ_GZXJB WHERE NSRID = 'P0005'"), "1540");
    EXPECT_EQ(Scalar("SELECT SUM(SRE) FROM KWO_YKYJ_GZXJB WHERE KJYWRID = 7"), "7600");
}

// The clerk is told what a batch change did, under the item's caption: the rows changed, and the reason
// of each row refused; the report's file is gone once read.
TEST_F(ReportFillTest, ABatchChangeShowsItsReport) {
    AddWageRows(3);
    auto form = OpenFillList();
    const std::string caption = form->windowTitle().toStdString();
    const auto reports = [&] {
        std::set<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir_))
            if (entry.path().string().ends_with(".~tmp"))
                files.insert(entry.path());
        return files;
    };
    const auto change = [&](const QString& op, const QString& value) {
        const std::set<fs::path> left = reports();
        QString dialogCaption;
        kwo::ui::testing::AnswerNextModal([&](QWidget& dialog) {
            auto& edit = dynamic_cast<kwo::ui::TFrm_EditCol&>(dialog);
            dialogCaption = edit.windowTitle();
            const int column = edit.cbColumn->findText(QStringLiteral("本期收入"));
            ASSERT_GE(column, 0);
            edit.cbColumn->setCurrentIndex(column);
            edit.ChooseColumn(column);
            edit.ChooseOperator(op == QStringLiteral("＋") ? 2 : 3);
            kwo::ui::testing::TypeInto(*edit.edtValue, value);
            edit.rbAll->setChecked(true);
            const auto refused = edit.Confirm();
            EXPECT_FALSE(refused) << *refused;
            edit.accept();
        });
        script_->ClearScript();
        form->RunCommand(QStringLiteral("M_EditCol"));
        Settle();
        EXPECT_TRUE(kwo::ui::testing::ModalAnswersDone());
        EXPECT_TRUE(dialogCaption.contains(QString::fromStdString(caption))) << dialogCaption.toStdString();
        // The report's file is gone once read.
        for (const fs::path& file : reports())
            EXPECT_TRUE(left.count(file)) << file;
        const std::vector<kwo::UIRequest> shown = script_->Shown();
        return shown.empty() ? kwo::UIRequest{} : shown.back();
    };
    const std::string before = Scalar("SELECT SUM(SRE) FROM KWO_YKYJ_GZXJB WHERE KJYWRID = 7");

    const kwo::UIRequest good = change(QStringLiteral("＋"), QStringLiteral("500"));
    EXPECT_EQ(good.caption, caption);
    EXPECT_NE(good.text.find("成功编辑[3]条"), std::string::npos) << good.text;
    EXPECT_EQ(good.text.find(".~tmp"), std::string::npos) << good.text;
    EXPECT_EQ(std::stod(Scalar("SELECT SUM(SRE) FROM KWO_YKYJ_GZXJB WHERE KJYWRID = 7")),
              std::stod(before) + 1500);

    // Less than nothing is refused for every row: the report says why, not where it was written.
    const kwo::UIRequest refused = change(QStringLiteral("－"), QStringLiteral("99999999"));
    EXPECT_EQ(refused.caption, caption);
    EXPECT_EQ(refused.text.find(".~tmp"), std::string::npos) << refused.text;
    EXPECT_NE(refused.text.find("成功编辑[0]条"), std::string::npos) << refused.text;
    EXPECT_EQ(std::stod(Scalar("SELECT SUM(SRE) FROM KWO_YKYJ_GZXJB WHERE KJYWRID = 7")),
              std::stod(before) + 1500);
}

}  // namespace
}  // namespace ykyj_screens_test
