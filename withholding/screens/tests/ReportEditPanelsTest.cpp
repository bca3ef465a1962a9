// The row editor of each income kind as the clerk meets it: the panels and boxes of the kind, the income
// item the labour lists offer, and what picking a payee brings into the boxes.

#include <QApplication>
#include <QLineEdit>

#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"
#include "withholding/calc/manager/TaxCalcManagerIntf.h"
#include "withholding/screens/YJYKReportEdit.h"
#include "withholding/screens/YKYJViewReportFill.h"
#include "withholding/screens/testing/ScreensFixture.h"

namespace ykyj_screens_test {
namespace {

using kwo::ykyjscreens::TFrm_YJYKReportEdit;
namespace testing_ui = kwo::ui::testing;

class ReportEditPanelsTest : public ScreensTest {
  protected:
    // Opens the add editor of a fill list and runs `step` in it; the editor is closed afterwards without
    // saving.
    void InAddEditor(const std::string& sdxm, const std::string& code,
                     const std::function<void(TFrm_YJYKReportEdit&)>& step) {
        auto form = OpenFillList(sdxm, code);
        bool answered = false;
        testing_ui::AnswerNextModal([&](QWidget& dialog) {
            auto& edit = dynamic_cast<TFrm_YJYKReportEdit&>(dialog);
            edit.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&edit));
            step(edit);
            script_->PushAnswer({2, false, ""});
            QTest::mouseClick(edit.btnCancel, Qt::LeftButton);
            answered = true;
        });
        form->RunCommand(QStringLiteral("M_Add"));
        Settle();
        EXPECT_TRUE(answered) << code;
    }

    static bool Shown(TFrm_YJYKReportEdit& edit, const char* name) {
        QWidget* part = edit.Part(QString::fromUtf8(name));
        return part && part->isVisibleTo(&edit);
    }
};

// Each kind shows its own panels and boxes and none of another kind's.
TEST_F(ReportEditPanelsTest, EachKindShowsItsOwnPanels) {
    struct Case {
        const char* sdxm;
        const char* code;
        std::vector<const char*> shown;
        std::vector<const char*> absent;
        const char* incomeCaption;  // the income box's label
    };
    const Case cases[] = {
        {"0101",
         "06-02-01-00",
         {"pnlSRMS", "pnlZXKC", "pnlQTKC", "pnlZXFJKC", "pnlQT", "cbxJCFY", "edtZNJYZCLJ", "edtSYYLBX"},
         {"edtFY", "pnlSDXM", "edtNJLQ_SRE"},
         "本期收入："},
        {"0103",
         "06-02-01-01",
         {"pnlSRMS", "pnlQTKC", "edtQT", "edtYKJSE"},
         {"pnlZXKC", "pnlZXFJKC", "cbxJCFY", "edtNJ"},
         "全年一次性奖金额："},
        {"0108",
         "06-02-01-04",
         {"pnlQT_GSSD_TXQSYF", "edtQT1", "edtZYKCDJZE3"},
         {"edtFY", "pnlQT_GZXJ"},
         "一次性补偿收入："},
        {"0110",
         "06-02-01-02",
         {"pnlQT_NJLQ", "cbxFTYFS", "cbxSFYCXLQ", "edtNJLQ_YJSE"},
         {"pnlSRMS", "edtSRE"},
         "年金领取收入额："},
        {"0111",
         "06-02-01-03",
         {"pnlTQTX_KC", "edtTQTX_YearNum", "edtTQTX_NJJCFY"},
         {"edtFY"},
         "一次性补贴收入："},
        {"0109", "06-02-05-00", {"pnlGQJL", "edtLJSRE_GQJL"}, {"pnlSRMS"}, "本月股权激励收入："},
        {"0401",
         "06-02-02-00",
         {"pnlSDXM", "edtFY", "edtQT3"},
         {"edtYXKCDSF", "edtZYCB", "cbxJCFY1"},
         "本期收入："},
        {"0401", "06-02-06-00", {"pnlSDXM", "edtYXKCDSF", "edtZYCB", "cbxJCFY1"}, {"pnlZXKC"}, "本期收入："},
        {"0501", "06-02-03-00", {"edtFY", "edtQT1", "edtBQQTKCHJ1"}, {"pnlSDXM"}, "本期收入："},
        {"0601", "06-02-04-00", {"edtFY", "edtQT1"}, {"pnlSDXM", "edtNJ"}, "本期收入："},
    };
    for (const Case& c : cases) {
        InAddEditor(c.sdxm, c.code, [&](TFrm_YJYKReportEdit& edit) {
            for (const char* name : c.shown)
                EXPECT_TRUE(Shown(edit, name)) << c.code << " " << name;
            for (const char* name : c.absent)
                EXPECT_FALSE(Shown(edit, name)) << c.code << " " << name;
            QLineEdit* income = edit.Edit("SRE");
            ASSERT_NE(income, nullptr) << c.code;
            auto* label = edit.Part(QStringLiteral("lbl_") + income->objectName().mid(3));
            ASSERT_NE(label, nullptr) << c.code;
            EXPECT_EQ(static_cast<QLabel*>(label)->text(), QString::fromUtf8(c.incomeCaption)) << c.code;
            // Computed boxes are not typed in; the pension box waits for its setting.
            if (QLineEdit* withheld = edit.Edit("YKJSE"); withheld && std::string(c.sdxm) != "0109") {
                EXPECT_TRUE(withheld->isReadOnly()) << c.code;
            }
            if (QLineEdit* pension = edit.Edit("BQQTKC.SYYLBX")) {
                EXPECT_FALSE(pension->isEnabled()) << c.code;
            }
        });
    }
}

// The labour lists offer their two income items: the general list lets the clerk choose, the agents'
// list takes the item from the payee's employment type and then holds it.
TEST_F(ReportEditPanelsTest, TheLabourItemFollowsTheListAndThePayee) {
    InAddEditor("0401", "06-02-02-00", [&](TFrm_YJYKReportEdit& edit) {
        ASSERT_EQ(edit.cbxSDXM->RelateItems(), (QStringList{"0401", "0499"}));
        EXPECT_TRUE(edit.cbxSDXM->isEnabled());
        EXPECT_EQ(edit.IncomeItemCode(), "0401");
        edit.cbxSDXM->setCurrentIndex(1);
        emit edit.cbxSDXM->activated(1);
        EXPECT_EQ(edit.IncomeItemCode(), "0499");
        testing_ui::SaveScreenshot(edit, QStringLiteral("ykyj_editor_labour_general_other"));
    });

    AddPayee("P0021", "钱保险", 21);
    AddPayee("P0022", "李证券", 22);
    for (const auto& [name, code] : {std::pair{"钱保险", "0402"}, std::pair{"李证券", "0403"}}) {
        InAddEditor("0401", "06-02-06-00", [&](TFrm_YJYKReportEdit& edit) {
            ASSERT_EQ(edit.cbxSDXM->RelateItems(), (QStringList{"0402", "0403"}));
            EXPECT_EQ(edit.IncomeItemCode(), "0402");
            EXPECT_TRUE(edit.cbxSDXM->isEnabled());
            ASSERT_TRUE(PickPayee(*edit.edtXM, QString::fromUtf8(name)));
            EXPECT_EQ(edit.IncomeItemCode(), code) << name;
            EXPECT_EQ(edit.cbxSDXM->CurrentRelateText().toStdString(), code) << name;
            EXPECT_FALSE(edit.cbxSDXM->isEnabled());
            testing_ui::SaveScreenshot(edit,
                                       QString::fromStdString(std::string("ykyj_editor_agents_") + code));
        });
    }
}

// Picking a payee who already has a row of the month brings its amounts, and saving changes that row;
// a payee without one starts from empty boxes.
TEST_F(ReportEditPanelsTest, APayeesStoredRowComesBackAndIsChanged) {
    AddWageRows(1);
    AddPayee("P0099", "孙丽");
    auto form = OpenFillList();
    int savedAs = -1;
    bool answered = false;
    testing_ui::AnswerNextModal([&](QWidget& dialog) {
        auto& edit = dynamic_cast<TFrm_YJYKReportEdit&>(dialog);
        edit.OnSaved = [&](int update) { savedAs = update; };
        ASSERT_TRUE(PickPayee(*edit.edtXM, QStringLiteral("孙丽")));
        EXPECT_EQ(edit.Edit("SRE")->text(), QStringLiteral("0.00"));
        EXPECT_EQ(edit.edtZZLX->text(), QStringLiteral("居民身份证"));
        ASSERT_TRUE(PickPayee(*edit.edtGH, QStringLiteral("P0001")));
        EXPECT_EQ(edit.Edit("SRE")->text(), QStringLiteral("1000.00"));
        EXPECT_TRUE(edit.Part(QStringLiteral("edtZNJYZCLJ"))->isEnabled());
        testing_ui::TypeInto(*edit.Edit("BQZXKC.ZFGJJ"), QStringLiteral("120"));
        EXPECT_EQ(edit.Edit("BQZXKC.BQZXKCHJ")->text(), QStringLiteral("120.00"));
        testing_ui::SaveScreenshot(edit, QStringLiteral("ykyj_editor_wages_stored_row"));
        QTest::mouseClick(edit.btnSave, Qt::LeftButton);
        EXPECT_EQ(Messages().back(), "修改成功！");
        QTest::mouseClick(edit.btnCancel, Qt::LeftButton);
        answered = true;
    });
    form->RunCommand(QStringLiteral("M_Add"));
    Settle();
    ASSERT_TRUE(answered);
    EXPECT_EQ(savedAs, 1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_YKYJ_GZXJB WHERE NSRID = 'P0001'"), "1");
    EXPECT_EQ(Scalar("SELECT ZFGJJ FROM KWO_YKYJ_GZXJB WHERE NSRID = 'P0001'"), "120");
}

// Early retirement: the deduction is the share years times the yearly deduction, as the years box is left.
TEST_F(ReportEditPanelsTest, ShareYearsGiveTheDeduction) {
    InAddEditor("0111", "06-02-01-03", [&](TFrm_YJYKReportEdit& edit) {
        QLineEdit* years = edit.Edit("YEARNUM");
        ASSERT_NE(years, nullptr);
        EXPECT_EQ(edit.Edit("NJJCFY")->text(), QStringLiteral("60000.00"));
        testing_ui::TypeInto(*years, QStringLiteral("2"));
        QTest::keyClick(years, Qt::Key_Return);
        EXPECT_EQ(edit.Edit("JCFY")->text().toDouble(), 120000.0);
        testing_ui::SaveScreenshot(edit, QStringLiteral("ykyj_editor_early_retirement_years"));
    });
}

// A refused row marks the box the check names and stays in the editor with what was typed.
TEST_F(ReportEditPanelsTest, ARefusedRowMarksItsBox) {
    AddPayee("P0099", "孙丽");
    InAddEditor("0101", "06-02-01-00", [&](TFrm_YJYKReportEdit& edit) {
        ASSERT_TRUE(PickPayee(*edit.edtXM, QStringLiteral("孙丽")));
        testing_ui::TypeInto(*edit.Edit("SRE"), QStringLiteral("1000"));
        testing_ui::TypeInto(*edit.Edit("MSSD"), QStringLiteral("2000"));
        QTest::mouseClick(edit.btnSave, Qt::LeftButton);
        auto* exempt = static_cast<kwo::ui::TKWOEdit*>(edit.Edit("MSSD"));
        EXPECT_FALSE(exempt->CustomedHintText().isEmpty()) << Messages().back();
        EXPECT_EQ(exempt->text(), QStringLiteral("2000.00"));
        EXPECT_TRUE(edit.isVisible());
        testing_ui::SaveScreenshot(edit, QStringLiteral("ykyj_editor_wages_refused"));
    });
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KWO_YKYJ_GZXJB WHERE NSRID = 'P0099'"), "0");
}

// Equity incentives: a payee without a row this month starts from the year's income of the latest
// earlier month (its cumulative income and its own month's).
TEST_F(ReportEditPanelsTest, EquityStartsFromTheYearsIncomeSoFar) {
    AddPayee("P0099", "孙丽");
    const std::string table = Category()->GetTaxItemManagerGQJL()->GetTableName();
    for (const char* values : {"'202312', 9000, 900", "'202404', 1000, 500", "'202405', 1500, 300"})
        Exec("INSERT INTO " + table +
             " (KJYWRID, NSRID, WYID, QSRQ, ZZRQ, GXBZ, SDXM, SDYF, LJSRE, SRE) VALUES (7, 'P0099', "
             "hex(randomblob(8)), '2024-01-01', '2024-01-31', 1, '0109', " +
             values + ")");
    InAddEditor("0109", "06-02-05-00", [&](TFrm_YJYKReportEdit& edit) {
        ASSERT_TRUE(PickPayee(*edit.edtZZHM, QStringLiteral("0099")));
        EXPECT_EQ(edit.Edit("LJSRE")->text(), QStringLiteral("1800.00"));
        EXPECT_EQ(edit.Edit("SRE")->text(), QStringLiteral("0.00"));
        testing_ui::SaveScreenshot(edit, QStringLiteral("ykyj_editor_equity_year_so_far"));
    });
}

// Two equity incentives of a year, each typed into the editor and taxed by its month run. The year's
// incentives are added up, taxed by the annual table and less the tax already withheld on them
// (财税〔2018〕164号 第二条(二)): March's 100,000 gives 100,000 × 10 % − 2,520; June's editor starts from
// March's income and tax, so that June's 100,000 more gives 200,000 × 20 % − 16,920 less March's tax.
TEST_F(ReportEditPanelsTest, ASecondEquityIncentiveOfTheYearIsTaxedLessTheTaxAlreadyWithheld) {
    AddPayee("P0099", "孙丽");
    const int64_t march = 100000, june = 100000;
    const int64_t marchTax = march * 10 / 100 - 2520;
    const int64_t juneTax = (march + june) * 20 / 100 - 16920 - marchTax;
    auto money = [](int64_t yuan) { return QString::fromStdString(Amount::FromYuan(yuan).Format(2)); };
    struct Month {
        const char* sdyf;
        int64_t income, earlierIncome, earlierTax, tax;
    };
    for (const Month& m :
         {Month{"202603", march, 0, 0, marchTax}, {"202606", june, march, marchTax, juneTax}}) {
        SCOPED_TRACE(m.sdyf);
        ASSERT_TRUE(hub_->GetSystemBusinessInfo()->SwitchSDYF(m.sdyf, 0, nullptr));
        Category()->GetDeclareManager()->ClearCurrentDeclareInfo();
        auto form = OpenFillList("0109", "06-02-05-00");
        bool answered = false;
        testing_ui::AnswerNextModal([&](QWidget& dialog) {
            auto& edit = dynamic_cast<TFrm_YJYKReportEdit&>(dialog);
            ASSERT_TRUE(PickPayee(*edit.edtZZHM, QStringLiteral("0099")));
            EXPECT_EQ(edit.Edit("LJSRE")->text(), money(m.earlierIncome));
            EXPECT_EQ(edit.Edit("YKJSE")->text(), money(m.earlierTax));
            testing_ui::TypeInto(*edit.Edit("SRE"), QString::number(m.income));
            QTest::mouseClick(edit.btnSave, Qt::LeftButton);
            EXPECT_EQ(Messages().back(), "新增成功！");
            QTest::mouseClick(edit.btnCancel, Qt::LeftButton);
            answered = true;
        });
        form->RunCommand(QStringLiteral("M_Add"));
        Settle();
        ASSERT_TRUE(answered);
        form.reset();
        Ref<kwo::IYKYJTaxCalcManager> calc = kwo::GetYKYJTaxCalcManager();
        ASSERT_EQ(calc->CalcTax(nullptr), 0) << calc->GetErrorInfo()->GetErrorMsg();
        EXPECT_EQ(*Amount::Parse(Scalar(std::string("SELECT YBTSE FROM KWO_YKYJ_GRGQJLSRJSB WHERE NSRID = "
                                                    "'P0099' AND SDYF = '") +
                                        m.sdyf + "'")),
                  Amount::FromYuan(m.tax));
    }
}

// A double click in a field selects its figure, as a field does, and leaves the dialog as it stands; a
// double click on the title bar maximises it and another one puts it back.
TEST_F(ReportEditPanelsTest, ADoubleClickInAFieldSelectsAndOnlyTheTitleBarMaximises) {
    InAddEditor("0101", "06-02-01-00", [&](TFrm_YJYKReportEdit& edit) {
        QLineEdit* income = edit.Edit("SRE");
        ASSERT_NE(income, nullptr);
        testing_ui::TypeInto(*income, QStringLiteral("15000"));
        const QRect before = edit.geometry();
        QTest::mouseDClick(income, Qt::LeftButton, {}, income->rect().center());
        EXPECT_FALSE(edit.IsMaximized());
        EXPECT_EQ(edit.geometry(), before);
        EXPECT_FALSE(income->selectedText().isEmpty());
        EXPECT_TRUE(income->text().contains(income->selectedText()));
        QTest::mouseDClick(edit.lblSysTitle, Qt::LeftButton, {}, edit.lblSysTitle->rect().center());
        EXPECT_TRUE(edit.IsMaximized());
        QTest::mouseDClick(edit.lblSysTitle, Qt::LeftButton, {}, edit.lblSysTitle->rect().center());
        EXPECT_FALSE(edit.IsMaximized());
        EXPECT_EQ(edit.geometry(), before);
    });
}

}  // namespace
}  // namespace ykyj_screens_test
