// The kinds' lists and editors as a clerk uses them: a row added in the interest editor with its
// choices and the tax computed while typing, the rules the kinds add (exempt income, the auction's
// value proof, the equity transfer's detail), and the kind's template imported with its report.

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QTest>

#include "classified/screens/FLSDKindEditors.h"
#include "classified/screens/tests/ClassScreensFixture.h"
#include "declaring/screens/FrmTaxEditBase.h"
#include "declaring/testing/IncidentalIncomeCases.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/services/ExcelServiceIntf.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"
#include "ui/views/FrmYKYJShowExcelContent.h"

namespace flsd_screens_test {
namespace {

using kwo::ui::TfrmTaxEditBase;
using kwo::ui::TfrmTaxListBase;
namespace t = kwo::ui::testing;

using KindListTest = ClassScreensTest;

TEST_F(KindListTest, AnInterestRowTypedIntoTheEditorIsComputedSavedAndListed) {
    AddResident("PA", "张三");
    AddResident("PB", "李四");
    kwo::ui::TFrmDeclareMgr* view = OpenDeclareView();
    ASSERT_TRUE(view);
    TfrmTaxListBase* list = OpenFromDeclareView(*view, QStringLiteral("利息、股息、红利所得"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->lblBBInfo->text(), QStringLiteral("利息、股息、红利所得"));
    EXPECT_EQ(list->lblSDYF->text(), QStringLiteral("2024年06月"));
    EXPECT_EQ(list->Grid()->DataList().size(), 0u);

    QString typedTax;
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* editor = As<TfrmTaxEditBase>(&dialog);
        ASSERT_TRUE(editor);
        ASSERT_TRUE(PickPayee(*editor->edtXM, QStringLiteral("张三")));
        QComboBox* item = editor->ChoiceField("SDXM");
        ASSERT_TRUE(item);
        EXPECT_EQ(item->count(), 9);
        EXPECT_EQ(item->currentText(), QStringLiteral("利息股息红利所得"));
        QComboBox* months = editor->ChoiceField("CGYFS");
        ASSERT_TRUE(months);
        EXPECT_EQ(months->itemText(0), QStringLiteral("－请选择－"));
        QComboBox* ratio = editor->ChoiceField("JJBL");
        ASSERT_TRUE(ratio);
        EXPECT_TRUE(ratio->isEnabled());
        EXPECT_EQ(ratio->currentText(), QStringLiteral("100%"));
        Choose(*ratio, QStringLiteral("50%"));
        t::TypeInto(*editor->Field("SRE"), QStringLiteral("10000"));
        typedTax = editor->Field("YNSE")->text();
        t::SaveScreenshot(*editor, "flsd-lgh-editor");
        // Treasury bond interest is exempt as a whole and has no reduced ratio.
        Choose(*item, QStringLiteral("国债利息"));
        EXPECT_EQ(editor->Field("MSSD")->text(), editor->Field("SRE")->text());
        EXPECT_FALSE(ratio->isEnabled());
        EXPECT_EQ(editor->Field("YNSE")->text(), QStringLiteral("0.00"));
        Choose(*item, QStringLiteral("利息股息红利所得"));
        Choose(*ratio, QStringLiteral("50%"));
        t::TypeInto(*editor->Field("MSSD"), QStringLiteral("0"));
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("保存")));
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
    });
    QTest::mouseClick(list->btn_Add, Qt::LeftButton);
    ASSERT_TRUE(t::ModalAnswersDone());
    Settle();
    // Half of 10000 taxed at 20 %.
    EXPECT_EQ(typedTax, QStringLiteral("1000.00"));
    ASSERT_EQ(list->Grid()->DataList().size(), 1u);
    EXPECT_EQ(Cell(*list, 0, "XM"), QStringLiteral("张三"));
    EXPECT_EQ(list->lblRS->text(), QStringLiteral("1"));
    EXPECT_EQ(Scalar("SELECT YNSE FROM KWO_FLSD_MXB WHERE NSRID='PA' AND SDYF='202406'"), "1000");
    EXPECT_EQ(Scalar("SELECT JJBL FROM KWO_FLSD_MXB WHERE NSRID='PA' AND SDYF='202406'"), "50");
    t::SaveScreenshot(*list, "flsd-lgh-list");

    // Closing the list tells the declaration view, which shows the kind filled.
    list->close();
    Settle();
    QTreeWidgetItem* again = RowNamed(view->VSTFLSDGrid, QStringLiteral("利息、股息、红利所得"));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->text(1), QStringLiteral("已填写"));
}

// Each incidental item chosen, the income typed again: only the exempt awards are exempt income.
TEST_F(KindListTest, IncidentalIncomeIsTaxedAndOnlyTheExemptAwardsAreExemptIncome) {
    AddResident("PA", "张三");
    TfrmTaxListBase* list = OpenList("05-02-06-00");
    ASSERT_TRUE(list);
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* editor = As<TfrmTaxEditBase>(&dialog);
        ASSERT_TRUE(editor);
        ASSERT_TRUE(PickPayee(*editor->edtXM, QStringLiteral("张三")));
        kwo_declaring_test::CheckIncidentalItems(
            *editor, [](QComboBox& items, const QString& item) { Choose(items, item); });
        script_->PushAnswer({2, false, ""});
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
    });
    list->btn_AddClick();
    ASSERT_TRUE(t::ModalAnswersDone());
}

// A listed agent's dividend of 10,000 in 202406 by the months its shares were held (财税〔2015〕101号):
// more than a year exempt, the whole dividend shown as exempt income; corrected to a shorter holding the
// exemption is taken back: a month or less (or none chosen) taxed whole at 20 %, up to a year half.
TEST_F(KindListTest, ADividendsExemptionGoesWithTheHoldingChosen) {
    kwo::GetKjywrInfo()->SetSFSS(true);
    AddResident("PA", "张三");
    TfrmTaxListBase* list = OpenList("05-02-01-00");
    ASSERT_TRUE(list);
    const int64_t income = 10000;
    auto money = [](int64_t yuan) { return QString::fromStdString(Amount::FromYuan(yuan).Format(2)); };
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* editor = As<TfrmTaxEditBase>(&dialog);
        ASSERT_TRUE(editor);
        ASSERT_TRUE(PickPayee(*editor->edtXM, QStringLiteral("张三")));
        QComboBox* months = editor->ChoiceField("CGYFS");
        ASSERT_TRUE(months);
        t::TypeInto(*editor->Field("SRE"), QString::number(income));
        struct Step {
            const char* holding;
            int64_t exempt, taxable;
        };
        for (const Step& step : {Step{"12个月以上", income, 0},
                                 {"1个月", 0, income},
                                 {"12个月以上", income, 0},
                                 {"6个月", 0, income / 2},
                                 {"12个月以上", income, 0},
                                 {"－请选择－", 0, income}}) {
            SCOPED_TRACE(step.holding);
            Choose(*months, QString::fromUtf8(step.holding));
            EXPECT_EQ(editor->Field("MSSD")->text(), money(step.exempt));
            EXPECT_EQ(editor->Field("YNSE")->text(), money(step.taxable * 20 / 100));
        }
        script_->PushAnswer({2, false, ""});
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
    });
    list->btn_AddClick();
    ASSERT_TRUE(t::ModalAnswersDone());
}

// The months of holding count for a listed company's dividends only: an agent that is not listed is not
// offered them, whatever is typed around them; a listed one chooses them and they stay.
TEST_F(KindListTest, TheMonthsOfHoldingAreOfferedToAListedAgentOnly) {
    AddResident("PA", "张三");
    TfrmTaxListBase* list = OpenList("05-02-01-00");
    ASSERT_TRUE(list);
    for (const bool listed : {false, true}) {
        Ref<kwo::IKjywrInfo> agent = hub_->GetKjywrInfo();
        ASSERT_TRUE(agent);
        agent->SetSFSS(listed);
        bool answered = false;
        t::AnswerNextModal([&](QWidget& dialog) {
            auto* editor = As<TfrmTaxEditBase>(&dialog);
            ASSERT_TRUE(editor);
            ASSERT_TRUE(PickPayee(*editor->edtXM, QStringLiteral("张三")));
            QComboBox* months = editor->ChoiceField("CGYFS");
            ASSERT_TRUE(months);
            EXPECT_EQ(months->isEnabled(), listed);
            if (listed)
                Choose(*months, QStringLiteral("12个月以上"));
            t::TypeInto(*editor->Field("SRE"), QStringLiteral("10000"));
            EXPECT_EQ(months->isEnabled(), listed);
            EXPECT_EQ(months->currentText(),
                      listed ? QStringLiteral("12个月以上") : QStringLiteral("－请选择－"));
            t::SaveScreenshot(*editor, listed ? "flsd-lgh-months-listed" : "flsd-lgh-months-unlisted");
            script_->PushAnswer({2, false, ""});
            ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
            answered = true;
        });
        QTest::mouseClick(list->btn_Add, Qt::LeftButton);
        ASSERT_TRUE(t::ModalAnswersDone());
        EXPECT_TRUE(answered) << listed;
        Settle();
    }
}

TEST_F(KindListTest, ThePensionEditorExemptsAQuarterOfTheIncome) {
    AddResident("PA", "张三");
    TfrmTaxListBase* list = OpenList("05-02-07-00");
    ASSERT_TRUE(list);
    struct Case {
        const char* income;
        const char* exempt;
    };
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* editor = As<TfrmTaxEditBase>(&dialog);
        ASSERT_TRUE(editor);
        editor->ChoosePayee(1);
        for (const Case& c : {Case{"1000", "250.00"}, Case{"0.01", "0.00"}, Case{"4001", "1000.25"}}) {
            t::TypeInto(*editor->Field("SRE"), QString::fromUtf8(c.income));
            EXPECT_EQ(editor->Field("MSSD")->text(), QString::fromUtf8(c.exempt)) << c.income;
        }
        // What the clerk types as exempt income stays until the income changes again.
        t::TypeInto(*editor->Field("MSSD"), QStringLiteral("300"));
        t::TypeInto(*editor->Field("BZ"), QStringLiteral("备注"));
        EXPECT_EQ(editor->Field("MSSD")->text(), QStringLiteral("300.00"));
        t::SaveScreenshot(*editor, "flsd-syyl-editor");
        script_->PushAnswer({2, false, ""});
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
    });
    list->btn_AddClick();
    ASSERT_TRUE(t::ModalAnswersDone());
}

TEST_F(KindListTest, TheAuctionsValueProofDecidesTheDeductionsAndTheRates) {
    AddResident("PA", "张三");
    TfrmTaxListBase* list = OpenList("05-02-03-00");
    ASSERT_TRUE(list);
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* editor = As<TfrmTaxEditBase>(&dialog);
        ASSERT_TRUE(editor);
        editor->ChoosePayee(1);
        QComboBox* proof = editor->ChoiceField("SFTGCCYZPZ");
        QComboBox* rate = editor->ChoiceField("SL");
        ASSERT_TRUE(proof && rate);
        Choose(*proof, QStringLiteral("是"));
        ASSERT_EQ(rate->count(), 1);
        EXPECT_EQ(rate->itemText(0), QStringLiteral("20%"));
        EXPECT_FALSE(editor->Field("CCYZ")->isReadOnly());
        t::TypeInto(*editor->Field("SRE"), QStringLiteral("10000"));
        t::TypeInto(*editor->Field("CCYZ"), QStringLiteral("4000"));
        t::SaveScreenshot(*editor, "flsd-pmsd-editor-proof");
        Choose(*proof, QStringLiteral("否"));
        EXPECT_EQ(editor->Field("CCYZ")->text(), QStringLiteral("0.00"));
        EXPECT_TRUE(editor->Field("CCYZ")->isReadOnly());
        ASSERT_EQ(rate->count(), 2);
        EXPECT_EQ(rate->itemText(0), QStringLiteral("3%"));
        EXPECT_EQ(rate->itemText(1), QStringLiteral("2%"));
        script_->PushAnswer({2, false, ""});
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
    });
    list->btn_AddClick();
    ASSERT_TRUE(t::ModalAnswersDone());
}

TEST_F(KindListTest, TheEquityTransfersDetailKeepsInvestmentCreditAndOtherWithinTheIncome) {
    AddResident("PA", "张三");
    TfrmTaxListBase* list = OpenList("05-02-04-00");
    ASSERT_TRUE(list);
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* editor = As<kwo::flsdscreens::TfrmFLSDEdit>(&dialog);
        ASSERT_TRUE(editor);
        ASSERT_TRUE(editor->btnQTHJ);
        // Without a payee there is nothing to detail.
        editor->btnQTHJClick();
        EXPECT_EQ(Messages().back(), "纳税人信息不全，系统不能录入明细，请检查！");
        editor->ChoosePayee(1);
        t::TypeInto(*editor->Field("SRE"), QStringLiteral("100"));
        t::AnswerNextModal([&](QWidget& inner) {
            auto* detail = As<kwo::ui::TfrmEditQTDetail>(&inner);
            ASSERT_TRUE(detail);
            EXPECT_EQ(detail->lblXM->text(), QStringLiteral("张三"));
            t::TypeInto(*detail->edtEdtTZDK, QStringLiteral("60"));
            t::TypeInto(*detail->edtEdtQT, QStringLiteral("50"));
            EXPECT_FALSE(detail->btnSaveClick());
            EXPECT_EQ(detail->lblHint->text(), QStringLiteral("[投资抵扣+其他]不能大于[收入][100.00]"));
            t::SaveScreenshot(*detail, "flsd-gqzr-detail-refused");
            // Letters do not go into the number field; pasted they are refused, not taken as 0.
            t::TypeInto(*detail->edtEdtQT, QStringLiteral("abc"));
            EXPECT_EQ(detail->edtEdtQT->text(), QString());
            QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
            QTest::keyClick(detail->edtEdtQT, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(detail->edtEdtQT->text(), QStringLiteral("abc"));
            EXPECT_FALSE(detail->btnSaveClick());
            EXPECT_EQ(detail->lblHint->text(), QStringLiteral("[其他]不能小于0"));
            t::TypeInto(*detail->edtEdtQT, QStringLiteral("40"));
            ASSERT_TRUE(t::ClickButton(*detail, QStringLiteral("保存")));
        });
        editor->btnQTHJClick();
        ASSERT_TRUE(t::ModalAnswersDone());
        EXPECT_EQ(editor->Working()->GetPropTextByName("TZDK"), "60.00");
        EXPECT_EQ(editor->Working()->GetPropTextByName("QT"), "40.00");
        t::SaveScreenshot(*editor, "flsd-gqzr-editor");
        script_->PushAnswer({2, false, ""});
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
    });
    list->btn_AddClick();
    ASSERT_TRUE(t::ModalAnswersDone());
}

TEST_F(KindListTest, TheListsHeadShowsTheTaxToWithholdUnderItsOwnCaption) {
    AddResident("PA", "张三");
    AddRow("ORSD", "PA", "5000");
    // 300 of the 1000 was withheld already: 700 is still to pay, 1000 is the tax to withhold.
    Exec("UPDATE KWO_FLSD_MXB SET YKJSE=300, YBTSE=YINGKJSE-300 WHERE NSRID='PA'");
    Manager("ORSD")->Reset();
    TfrmTaxListBase* list = OpenList("05-02-06-00");
    ASSERT_TRUE(list);
    QStringList captions;
    for (QLabel* label : list->findChildren<QLabel*>())
        captions << label->text();
    EXPECT_TRUE(captions.contains(QStringLiteral("应扣缴税额："))) << captions.join('|').toStdString();
    EXPECT_FALSE(captions.contains(QStringLiteral("应补（退）税额：")));
    EXPECT_EQ(list->lblSRZE->text(), QStringLiteral("5,000.00"));
    EXPECT_EQ(list->lblYNSE->text(), QStringLiteral("1,000.00"));
    EXPECT_EQ(list->lblYINGKJSE->text(), QStringLiteral("1,000.00"));
    t::SaveScreenshot(*list, "flsd-orsd-list-head");
}

TEST_F(KindListTest, ModifyingSeveralSelectedRowsIsRefusedAndOneRowOpensItsEditor) {
    AddResident("PA", "张三");
    AddResident("PB", "李四");
    AddRow("ORSD", "PA", "5000");
    AddRow("ORSD", "PB", "6000");
    TfrmTaxListBase* list = OpenList("05-02-06-00");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->Grid()->DataList().size(), 2u);
    Messages();
    list->Grid()->Frame()->vstMain->selectAll();
    ASSERT_TRUE(list->RunMenuItemByName(QStringLiteral("M_Modify")));
    EXPECT_EQ(Messages(), std::vector<std::string>{"不能修改多条数据！"});
    // One row: its editor, as before.
    ModifyFirstRow(*list, [](QWidget& dialog) {
        ASSERT_TRUE(As<TfrmTaxEditBase>(&dialog));
        ASSERT_TRUE(t::ClickButton(dialog, QStringLiteral("关闭")));
    });
}

TEST_F(KindListTest, TheKindsTemplateImportsItsCorrectRowsAndReportsTheBadOne) {
    AddResident("PA", "张三");
    AddResident("PB", "李四");
    TfrmTaxListBase* list = OpenList("05-02-06-00");
    ASSERT_TRUE(list);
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
        if (header.find("姓名") != std::string::npos)
            put("张三", "李四", "王五");
        else if (header.find("证照类型") != std::string::npos)
            put("居民身份证", "居民身份证", "居民身份证");
        else if (header.find("证照号码") != std::string::npos)
            put("11010119900101PA", "11010119900101PB", "11010119900101PB");
        else if (header.find("所得项目") != std::string::npos)
            put("偶然所得", "偶然所得", "偶然所得");
        else if (header.find("本期收入") != std::string::npos)
            put("5000", "3000", "一千");
    }
    const std::string file = (dir_ / "偶然所得.xlsx").string();
    ASSERT_TRUE(excel->SaveToFile(file)) << excel->GetLastErrorText();

    script_->PushAnswer({1, false, file});
    ASSERT_TRUE(list->RunMenuItemByName(QStringLiteral("M_ImportFile")));
    Settle();
    // The report names the row whose income is no amount.
    const std::vector<kwo::UIRequest> shown = script_->Shown();
    bool reported = false;
    for (const kwo::UIRequest& r : shown)
        reported =
            reported || (r.text.find("共读取[3]条信息，其中[2]条信息正确，可以导入。") != std::string::npos &&
                         r.text.find("[一千]不是正确的金额。") != std::string::npos);
    EXPECT_TRUE(reported) << testing::PrintToString(Messages());
    kwo::ui::TfrmYKYJShowExcelContent* result = list->ImportView();
    ASSERT_TRUE(result) << testing::PrintToString(Messages());
    t::SaveScreenshot(*list, "flsd-orsd-import-result");
    result->Submit();
    Settle();
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_FLSD_MXB WHERE SDYF='202406'"), "2");
    EXPECT_EQ(Scalar("SELECT YNSE FROM KWO_FLSD_MXB WHERE NSRID='PA'"), "1000");
    EXPECT_EQ(list->lblRS->text(), QStringLiteral("2"));
    t::SaveScreenshot(*list, "flsd-orsd-imported");

    // The month goes out to a workbook again, and the template to a file of the clerk's choice.
    const std::string exported = (dir_ / "导出.xlsx").string();
    script_->PushAnswer({1, false, exported});
    ASSERT_TRUE(list->RunMenuItemByName(QStringLiteral("M_ExportAll")));
    EXPECT_TRUE(fs::exists(exported)) << testing::PrintToString(Messages());
    const std::string templet = (dir_ / "模板.xlsx").string();
    script_->PushAnswer({1, false, templet});
    EXPECT_EQ(list->Source()->DownloadTemplate(), 0);
    EXPECT_TRUE(fs::exists(templet));
    EXPECT_EQ(Messages().back(), "模板下载成功");
}

}  // namespace
}  // namespace flsd_screens_test
