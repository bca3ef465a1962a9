// The special-deduction prefill of the wage list as a clerk runs it: the confirmation with its scope,
// the duplicate-records list, the recomputation, and the once-a-month hint; and the check-result lists of
// rows whose payee data failed and of reduction summaries.

#include <QFile>
#include <fstream>

#include "declaring/reliefs/JMSummarys.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"
#include "withholding/screens/ErrorItemList.h"
#include "withholding/screens/GridValueObjects.h"
#include "withholding/screens/SpecialDeductionChecks.h"
#include "withholding/screens/YKYJCheckRes.h"
#include "withholding/screens/YKYJSelect.h"
#include "withholding/screens/YKYJViewReportFill.h"
#include "withholding/screens/ZXFJKCHint.h"
#include "withholding/screens/testing/ScreensFixture.h"

namespace ykyj_screens_test {
namespace {

using kwo::ykyjscreens::Tfrm_YKYJCheckRes;
using kwo::ykyjscreens::Tfrm_YKYJSelect;
using kwo::ykyjscreens::TFrm_YKYJView_ReportFill;
namespace testing_ui = kwo::ui::testing;

// The bureau's deduction service as the prefill sees it: problems to report, a recomputation that may
// fail, and what it was asked.
struct FakeChecks : kwo::ykyjscreens::ISpecialDeductionChecks {
    std::string problems;  // one line each, "\n" between
    int recalc = 0;
    int checkedPayees = -1;
    int recalcCalls = 0;
    bool IsExistZXFJKCInfos(const std::string&) override { return true; }
    bool CheckZXFJKCData(int agent, const std::string& year, kwo::INsrItems* payees,
                         kwo::IErrorInfo& error) override {
        EXPECT_EQ(agent, 7);
        EXPECT_EQ(year, "2024");
        checkedPayees = payees->GetCount();
        if (problems.empty())
            return false;
        error.SetError(1, problems);
        return true;
    }
    int CheckAndReCalcZxfjkcJE(kwo::IErrorInfo& error) override {
        ++recalcCalls;
        if (recalc != 0)
            error.SetError(1, "重新计算扣除金额失败。");
        return recalc;
    }
};

class PrefillTest : public ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        checks_ = std::make_shared<FakeChecks>();
        kwo::ykyjscreens::SetSpecialDeductionChecks(checks_);
    }
    // Confirms the prefill dialog with the scope's radio button.
    static void Confirm(QWidget& dialog, bool selectedRows) {
        auto& select = dynamic_cast<Tfrm_YKYJSelect&>(dialog);
        select.cbEnter->click();
        (selectedRows ? select.rbfw2 : select.rbfw1)->click();
        QTest::mouseClick(select.btnEnter, Qt::LeftButton);
    }
    bool Shown(const std::string& text) {
        const auto m = Messages();
        return std::find(m.begin(), m.end(), text) != m.end();
    }

    std::shared_ptr<FakeChecks> checks_;
};

TEST_F(PrefillTest, ConfirmationIsNeededAndTheSelectedRowsAreTheScope) {
    AddWageRows(3);
    auto form = OpenFillList();
    form->Grid()->Frame()->vstMain->selectRow(1);
    bool answered = false;
    testing_ui::AnswerNextModal([&](QWidget& dialog) {
        auto& select = dynamic_cast<Tfrm_YKYJSelect&>(dialog);
        EXPECT_EQ(select.Title(), QStringLiteral("提示"));
        // Rows are selected: the selected payees are proposed. "确认" only while ticked.
        EXPECT_TRUE(select.rbfw2->isChecked());
        EXPECT_FALSE(select.btnEnter->isEnabled());
        select.cbEnter->click();
        EXPECT_TRUE(select.btnEnter->isEnabled());
        select.cbEnter->click();
        EXPECT_FALSE(select.btnEnter->isEnabled());
        select.cbEnter->click();
        testing_ui::SaveScreenshot(select, QStringLiteral("ykyj_prefill_scope"));
        QTest::mouseClick(select.btnEnter, Qt::LeftButton);
        answered = true;
    });
    QTest::mouseClick(form->btnZXFJKCYT, Qt::LeftButton);
    Settle();
    ASSERT_TRUE(answered);
    EXPECT_EQ(checks_->checkedPayees, 1);
    EXPECT_EQ(checks_->recalcCalls, 1);

    // Cancelled: nothing is checked.
    checks_->checkedPayees = -1;
    testing_ui::AnswerNextModal([&](QWidget& dialog) {
        QTest::mouseClick(dynamic_cast<Tfrm_YKYJSelect&>(dialog).btnCanle, Qt::LeftButton);
    });
    QTest::mouseClick(form->btnZXFJKCYT, Qt::LeftButton);
    Settle();
    EXPECT_EQ(checks_->checkedPayees, -1);

    // Every payee of the month.
    testing_ui::AnswerNextModal([&](QWidget& dialog) { Confirm(dialog, false); });
    QTest::mouseClick(form->btnZXFJKCYT, Qt::LeftButton);
    Settle();
    EXPECT_EQ(checks_->checkedPayees, 3);
}

TEST_F(PrefillTest, TheSelectedRowsScopeNeedsASelection) {
    AddWageRows(2);
    auto form = OpenFillList();
    testing_ui::AnswerNextModal([&](QWidget& dialog) { Confirm(dialog, true); });
    QTest::mouseClick(form->btnZXFJKCYT, Qt::LeftButton);
    Settle();
    EXPECT_EQ(Messages().back(), "请选择需要自动预填的人员。");
    EXPECT_EQ(checks_->checkedPayees, -1);
}

TEST_F(PrefillTest, AnEmptyMonthIsNotPrefilled) {
    AddPayee("P0001", "张伟");
    auto form = OpenFillList();
    QTest::mouseClick(form->btnZXFJKCYT, Qt::LeftButton);
    EXPECT_TRUE(Shown("请在所有人员的收入信息填写完成后，再使用该预填功能。"));
}

TEST_F(PrefillTest, DuplicateRecordsAreShownAndTheTitleButtonStops) {
    AddWageRows(2);
    checks_->problems = "张伟1 子女教育 2024年03月重复采集";
    auto form = OpenFillList();
    bool listed = false;
    testing_ui::AnswerNextModal([&](QWidget& dialog) {
        Confirm(dialog, false);
        testing_ui::AnswerNextModal([&](QWidget& next) {
            auto& res = dynamic_cast<Tfrm_YKYJCheckRes&>(next);
            EXPECT_EQ(res.memoRes->toPlainText(), QString::fromStdString(checks_->problems));
            EXPECT_FALSE(res.rbJX->isChecked());
            EXPECT_FALSE(res.rbQX->isChecked());
            testing_ui::SaveScreenshot(res, QStringLiteral("ykyj_prefill_duplicates"));
            emit res.btn_Close->OnClick();
            listed = true;
        });
    });
    QTest::mouseClick(form->btnZXFJKCYT, Qt::LeftButton);
    Settle();
    ASSERT_TRUE(listed);
    EXPECT_EQ(checks_->recalcCalls, 0);

    // "继续预填，" goes on, and a failed recomputation stops with its reason.
    checks_->recalc = -1;
    testing_ui::AnswerNextModal([&](QWidget& dialog) {
        Confirm(dialog, false);
        testing_ui::AnswerNextModal([&](QWidget& next) {
            auto& res = dynamic_cast<Tfrm_YKYJCheckRes&>(next);
            QTest::mouseClick(res.btnCanle, Qt::LeftButton);
            EXPECT_EQ(Messages().back(), "请先选择处理方式后，再点击【确定】按钮。");
            QTest::mouseClick(res.lb3, Qt::LeftButton);
            EXPECT_TRUE(res.rbJX->isChecked());
            QTest::mouseClick(res.btnCanle, Qt::LeftButton);
        });
    });
    QTest::mouseClick(form->btnZXFJKCYT, Qt::LeftButton);
    Settle();
    EXPECT_EQ(checks_->recalcCalls, 1);
    EXPECT_TRUE(Shown("重新计算扣除金额失败。"));
}

// The list is saved as a text file of the same name with ".txt" for its last suffix only, in GBK with
// CR LF line ends.
TEST_F(PrefillTest, TheDuplicateListIsSavedAsText) {
    struct Case {
        const char* chosen;
        const char* saved;
    };
    for (const Case& c : {Case{"/d/x.csv.bak/a.csv", "/d/x.csv.bak/a.txt"}, Case{"/d/a", "/d/a.txt"},
                          Case{"/d/a.CSV", "/d/a.txt"}, Case{"/d/a.b.csv", "/d/a.b.txt"}})
        EXPECT_EQ(kwo::ykyjscreens::CheckListFileName(c.chosen).string(), c.saved) << c.chosen;

    Tfrm_YKYJCheckRes res({QStringLiteral("张伟 重复"), QStringLiteral("李娜 重复")});
    const std::string chosen = (dir_ / "重复.csv").string();
    script_->PushAnswer({1, true, chosen});
    res.btnSaveClick();
    EXPECT_EQ(Messages().back(), "保存成功");
    std::ifstream in(dir_ / "重复.txt", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // "张伟" in GBK is D5 C5 CE B0.
    EXPECT_EQ(bytes.substr(0, 4), "\xD5\xC5\xCE\xB0");
    EXPECT_NE(bytes.find("\r\n"), std::string::npos);
    EXPECT_EQ(bytes.size() >= 2 ? bytes.substr(bytes.size() - 2) : "", "\r\n");
    EXPECT_FALSE(fs::exists(dir_ / "重复.csv"));
}

// Summary rows name no payee: a prefill of the selected rows leaves them out.
TEST_F(PrefillTest, SummaryRowsAreNeverPrefilled) {
    Exec(
        "INSERT INTO PZB_NEW (KJYWRID, LXID, GZXX) VALUES (7, 'hzsbktxx', "
        "'{\"hzsbktxxLb\":[{\"sdxm\":\"0101\"}]}')");
    AddWageRows(2);
    Ref<kwo::IKWO_YKYJ_TaxItemManagerEx> summary =
        kwo::Query<kwo::IKWO_YKYJ_TaxItemManagerEx>(Category()->GetTaxItemManagerHZXM());
    ASSERT_EQ(summary->Init(), 0) << summary->GetErrorInfo()->GetErrorMsg();
    Ref<kwo::IKWO_YKYJ_TaxItem> row;
    ASSERT_EQ(summary->NewTaxItem(row, "0101"), 0) << summary->GetErrorInfo()->GetErrorMsg();
    row->SetSRE(*Amount::Parse("50000"));
    ASSERT_EQ(summary->SaveObject(row.get(), "SAVETYPE=INSERT;"), 0)
        << summary->GetErrorInfo()->GetErrorMsg();
    auto form = OpenFillList();
    ASSERT_EQ(form->Grid()->DataList().size(), 3u);
    auto* view = form->Grid()->Frame()->vstMain;
    view->selectAll();
    testing_ui::AnswerNextModal([&](QWidget& dialog) { Confirm(dialog, true); });
    QTest::mouseClick(form->btnZXFJKCYT, Qt::LeftButton);
    Settle();
    EXPECT_EQ(checks_->checkedPayees, 2);
}

TEST_F(PrefillTest, TheHintComesOncePerMonthUntilTicked) {
    AddWageRows(1);
    Ref<kwo::IUserConfig> config = hub_->GetUserConfig();
    ASSERT_TRUE(config->WriteValue(kwo::ykyjscreens::kZxfjkcHintSection, kMonth, "0"));
    int shown = 0;
    auto answer = [&](bool tick) {
        testing_ui::AnswerNextModal([&, tick](QWidget& dialog) {
            auto& hint = dynamic_cast<kwo::ykyjscreens::Tfrm_ZxfjkcHint&>(dialog);
            ++shown;
            EXPECT_TRUE(hint.lbl_SRE->text().startsWith(QStringLiteral("为避免员工通过其他渠道采集")));
            EXPECT_FALSE(hint.btn_Max->isVisible());
            if (tick) {
                hint.chk1->click();
                testing_ui::SaveScreenshot(hint, QStringLiteral("ykyj_deduction_hint"));
            }
            QTest::mouseClick(hint.btnSave, Qt::LeftButton);
        });
    };
    answer(false);
    OpenFillList();
    EXPECT_EQ(shown, 1);
    answer(true);
    OpenFillList();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(config->ReadValue(kwo::ykyjscreens::kZxfjkcHintSection, kMonth, "0"), "1");
    // Not again this month; the next month asks again.
    OpenFillList();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(config->ReadValue(kwo::ykyjscreens::kZxfjkcHintSection, "202407", "0"), "0");
    EXPECT_TRUE(testing_ui::ModalAnswersDone());
}

// The check-result list of tax rows: the errors of a row, hints left out, labelled by the layout's
// caption or else by the property; an empty list shows nothing; "清除" deletes the rows.
TEST_F(PrefillTest, TheCheckResultListShowsAndClearsFaultyRows) {
    AddWageRows(2);
    Ref<kwo::IKWO_YKYJ_TaxItemManagerEx> wages =
        kwo::Query<kwo::IKWO_YKYJ_TaxItemManagerEx>(Category()->GetTaxItemManagerGZXJ());
    ASSERT_EQ(wages->LoadObjects(wages->GetAllItems().get(), true, nullptr, nullptr, nullptr, false), 0);
    Ref<kwo::IKWO_YKYJ_TaxItems> faulty = wages->NewTaxItems();
    Ref<kwo::IKWO_YKYJ_TaxItem> row = kwo::Query<kwo::IKWO_YKYJ_TaxItem>(wages->GetAllItems()->GetItem(0));
    row->SetErrorMsg(R"([{"PropName":"SRE","ErrorMsg":"不能为负","Type":"Error"},)"
                     R"({"PropName":"XYZ","ErrorMsg":"未知项","Type":"Error"},)"
                     R"({"PropName":"SRE","ErrorMsg":"提示","Type":"Hint"}])");
    faulty->Add(row.get());

    Ref<kwo::ykyjscreens::TTaxItemBaseErrorValueObject> keep(
        new kwo::ykyjscreens::TTaxItemBaseErrorValueObject(wages.get()));
    auto& values = *keep;
    EXPECT_EQ(kwo::ui::PropText(values.GetPropValue(row.get(), "ERRORMSG")),
              "[本期收入]错误：不能为负[XYZ]错误：未知项");
    EXPECT_EQ(kwo::ui::PropText(values.GetPropValue(row.get(), "SDXM")), "正常工资薪金");

    // Nothing to show: no dialog at all.
    kwo::ykyjscreens::ShowErrorTaxItemList("正常工资薪金所得", wages.get(), wages->NewTaxItems().get());

    bool answered = false;
    testing_ui::AnswerNextModal([&](QWidget& dialog) {
        auto& list = dynamic_cast<kwo::ykyjscreens::Tfrm_ErrorItemList&>(dialog);
        EXPECT_EQ(list.Title(), QStringLiteral("正常工资薪金所得_纳税基础信息校验结果"));
        ASSERT_EQ(list.Grid()->DataList().size(), 1u);
        testing_ui::SaveScreenshot(list, QStringLiteral("ykyj_check_result_tax_rows"));
        // "否" keeps the rows and the list.
        script_->PushAnswer({0, false, ""});
        QTest::mouseClick(list.btnClear, Qt::LeftButton);
        EXPECT_TRUE(list.isVisible());
        EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_YKYJ_GZXJB WHERE KJYWRID = 7"), "2");
        script_->PushAnswer({1, true, ""});
        QTest::mouseClick(list.btnClear, Qt::LeftButton);
        answered = true;
    });
    kwo::ykyjscreens::ShowErrorTaxItemList("正常工资薪金所得", wages.get(), faulty.get());
    ASSERT_TRUE(answered);
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_YKYJ_GZXJB WHERE KJYWRID = 7"), "1");
}

// The check-result list of reduction summaries: a summary's payee is looked up by its payee id when
// none is attached, and the list says why the summary needs no schedule; a summary whose payee the
// agent does not have says so with the id, and shows only what the summary holds itself.
TEST_F(PrefillTest, TheReductionCheckListNamesEachSummarysPayeeOrSaysItIsNotFound) {
    AddPayee("P0001", "张伟");
    Ref<kwo::ykyjscreens::TJMSXItemBaseErrorValueObject> values(
        new kwo::ykyjscreens::TJMSXItemBaseErrorValueObject);
    struct Case {
        const char* what;
        const char* nsrid;
        int jmfs;
        const char* message;
        const char* name;
        const char* number;
        const char* kind;
    };
    const Case cases[] = {
        {"a relief amount", "P0001", kwo::kJMFS_JMSE, "未填写减税收入，无需填写减免事项附表", "张伟",
         "110105198001010001", "居民身份证"},
        {"a tax-exempt income", "P0001", kwo::kJMFS_MSSD, "未填写免税收入，无需填写减免事项附表", "张伟",
         "110105198001010001", "居民身份证"},
        {"a payee the agent does not have", "P0404", kwo::kJMFS_JMSE, "无此人信息:NSRID[P0404]", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ref<kwo::TKWO_YKYJ_JMSummary> summary(new kwo::TKWO_YKYJ_JMSummary);
        summary->SetNSRID(c.nsrid);
        summary->SetSDXM("0101");
        summary->SetJMFS(c.jmfs);
        auto cell = [&](const char* prop) {
            return kwo::ui::PropText(values->GetPropValue(summary.get(), prop));
        };
        EXPECT_EQ(cell("ERRORMSG"), c.message);
        EXPECT_EQ(cell("XM"), c.name);
        EXPECT_EQ(cell("ZZHM"), c.number);
        EXPECT_EQ(cell("ZZLX"), c.kind);
    }
}

}  // namespace
}  // namespace ykyj_screens_test
