// The payees a classified row may have besides the agent's own as a clerk meets them in the editors:
// the interest kind's virtual payees, the summary declaration of incidental and other income; and the
// help and the income limit the interest editor shows.

#include <QComboBox>
#include <QRadioButton>

#include "classified/screens/FLSDKindEditors.h"
#include "classified/screens/tests/ClassScreensFixture.h"
#include "declaring/screens/FrmTaxEditBase.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"

namespace flsd_screens_test {
namespace {

using kwo::flsdscreens::TfrmFLSDEdit;
using kwo::ui::TfrmTaxListBase;
namespace t = kwo::ui::testing;

using PayeeChoiceTest = ClassScreensTest;

// A property the editor has no field for counts as read-only. EXPECT_TRUE on the result therefore
// also holds where the field is absent, while EXPECT_FALSE proves that the field exists and can be
// typed in.
bool ReadOnly(TfrmFLSDEdit& editor, const char* prop) {
    QLineEdit* field = editor.Field(prop);
    return !field || field->isReadOnly();
}

TEST_F(PayeeChoiceTest, AnInterestRowIsDeclaredForTheRuralCreditCooperative) {
    AddResident("PA", "张三");
    TfrmTaxListBase* list = OpenList("05-02-01-00");
    ASSERT_TRUE(list);
    // The answer is registered before btn_AddClick opens the editor further down. Its checks run
    // while the dialog is up, and ModalAnswersDone afterwards shows that they really ran.
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* editor = As<TfrmFLSDEdit>(&dialog);
        ASSERT_TRUE(editor && editor->cbbEdtXnnsr);
        ASSERT_TRUE(editor->pnlXnnsr->isVisibleTo(editor));
        // The captions carry their field's help; the tax withheld already has none.
        ASSERT_TRUE(editor->CaptionLabel("SRE"));
        EXPECT_EQ(editor->CaptionLabel("SRE")->toolTip(),
                  QStringLiteral("本期收入：本月实际支付的收入金额。"));
        EXPECT_EQ(editor->CaptionLabel("YKJSE")->toolTip(), QString());
        EXPECT_FALSE(ReadOnly(*editor, "SJJZE"));

        Choose(*editor->cbbEdtXnnsr, QStringLiteral("农村信用社"));
        // Name, document type and document number are shown as one text, and the payee's own input
        // is locked because the choice box now decides who is paid.
        EXPECT_EQ(PayeeShown(*editor), QStringLiteral("农村信用社  特殊证件类型  NCXYS0000000000"));
        EXPECT_FALSE(editor->edtXM->isEnabled());
        // A virtual payee has no exempt income, donations or reductions of its own.
        for (const char* prop : {"MSSD", "SJJZE", "ZYKCJZE", "JMSE"})
            EXPECT_TRUE(ReadOnly(*editor, prop)) << prop;
        t::TypeInto(*editor->Field("SRE"), QStringLiteral("10000"));
        // The tax follows the income as it is typed, here at 20 percent: 10000 x 0.20 = 2000.00.
        EXPECT_EQ(editor->Field("YNSE")->text(), QStringLiteral("2000.00"));
        t::SaveScreenshot(*editor, "flsd-lgh-virtual-payee");

        // "－请选择－" goes back to the agent's payees.
        Choose(*editor->cbbEdtXnnsr, QStringLiteral("－请选择－"));
        EXPECT_TRUE(editor->edtXM->isEnabled());
        EXPECT_EQ(editor->edtXM->Text(), QString());
        EXPECT_FALSE(ReadOnly(*editor, "SJJZE"));
        // The listed companies' shareholder group is no payee of an agent that is not listed.
        Choose(*editor->cbbEdtXnnsr, QStringLiteral("上市公司股东组"));
        // A refused choice does not stay selected: the box falls back to entry 0, the message
        // names the group's "50_XX" payee, and the ordinary payee can be entered again.
        EXPECT_EQ(editor->cbbEdtXnnsr->currentIndex(), 0);
        EXPECT_TRUE(editor->lblMessage->text().contains(QStringLiteral("50_XX")))
            << editor->lblMessage->text().toStdString();
        EXPECT_TRUE(editor->edtXM->isEnabled());

        // The refusal left no virtual payee chosen, so the payee is picked and the income typed
        // once more before saving.
        Choose(*editor->cbbEdtXnnsr, QStringLiteral("农村信用社"));
        t::TypeInto(*editor->Field("SRE"), QStringLiteral("10000"));
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("保存"))) << testing::PrintToString(Messages());
        EXPECT_EQ(Messages().back(), "新增成功！");
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
    });
    list->btn_AddClick();
    ASSERT_TRUE(t::ModalAnswersDone());
    // A virtual payee's row is stored under "50_" followed by the document number the editor
    // showed, so NCXYS0000000000 becomes 50_NCXYS0000000000. The resident PA added above plays no
    // part in it.
    EXPECT_EQ(Scalar("SELECT YNSE FROM KWO_FLSD_MXB WHERE NSRID='50_NCXYS0000000000'"), "2000")
        << testing::PrintToString(Messages());

    // Opened again the row shows its virtual payee, which is no longer to be changed.
    ModifyFirstRow(*list, [&](QWidget& dialog) {
        auto* editor = As<TfrmFLSDEdit>(&dialog);
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->cbbEdtXnnsr->currentText(), QStringLiteral("农村信用社"));
        // The payee is fixed once the row is saved, and the fields closed to a virtual payee are
        // closed again on reopening, not just at the moment of choosing.
        EXPECT_FALSE(editor->cbbEdtXnnsr->isEnabled());
        EXPECT_TRUE(ReadOnly(*editor, "SJJZE"));
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
    });
}

TEST_F(PayeeChoiceTest, TheInterestEditorTellsOfAnIncomeAboveTheLimitAndKeepsThePensionsExemptIncome) {
    AddResident("PA", "张三");
    TfrmTaxListBase* list = OpenList("05-02-01-00");
    ASSERT_TRUE(list);
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* editor = As<TfrmFLSDEdit>(&dialog);
        ASSERT_TRUE(editor);
        editor->ChoosePayee(1);
        // Sixteen characters typed at most.
        t::TypeInto(*editor->Field("SRE"), QStringLiteral("12345678901234567"));
        // Seventeen digits are typed and the last one, 7, is dropped.
        EXPECT_EQ(editor->Field("SRE")->text(), QStringLiteral("1234567890123456"));
        t::TypeInto(*editor->Field("SRE"), QStringLiteral("99999999999999"));
        // Fourteen nines fit the length but exceed the maximum of 10000000000000. The editor only
        // tells the clerk so; the typed amount is left standing.
        EXPECT_EQ(Messages().back(), "超过最大值:10000000000000");
        EXPECT_EQ(editor->Field("SRE")->text(), QStringLiteral("99999999999999"));

        // The pension: no virtual payee, and the exempt quarter cannot be typed below.
        Choose(*editor->ChoiceField("SDXM"), QStringLiteral("税收递延型商业养老金"));
        EXPECT_FALSE(editor->cbbEdtXnnsr->isEnabled());
        t::TypeInto(*editor->Field("SRE"), QStringLiteral("1000"));
        t::TypeInto(*editor->Field("MSSD"), QStringLiteral("10"));
        // Editing is ended by hand here, and that is when the floor applies: a quarter of 1000 is
        // 250, so the typed 10 is raised to 250.00.
        emit editor->Field("MSSD")->editingFinished();
        EXPECT_EQ(editor->Field("MSSD")->text(), QStringLiteral("250.00"));
        Choose(*editor->ChoiceField("SDXM"), QStringLiteral("利息股息红利所得"));
        // The lock on the virtual payees belongs to the income item, not to the row, so going back
        // to interest lifts it.
        EXPECT_TRUE(editor->cbbEdtXnnsr->isEnabled());
        // The row was never saved, so closing asks first. The answer has to be queued before the
        // click, because the question comes up during it.
        script_->PushAnswer({2, false, ""});
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
    });
    list->btn_AddClick();
    ASSERT_TRUE(t::ModalAnswersDone());
}

// Runs the editors with the summary declaration switched on and the virtual payees switched off,
// the reverse of what the interest tests above rely on for their payee panel.
class SummaryDeclarationTest : public ClassScreensTest {
  protected:
    // The settings are given in the constructor because googletest runs it before SetUp, so they
    // are in place before any set-up work begins.
    SummaryDeclarationTest() { systemSettings_ = "[SysConfig]\nHZSB=1\nShowXnNsr=0\n"; }
};

TEST_F(SummaryDeclarationTest, IncidentalIncomeIsDeclaredAsASummaryAndOpensAsOneAgain) {
    AddResident("PA", "张三");
    TfrmTaxListBase* list = OpenList("05-02-06-00");
    ASSERT_TRUE(list);
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* editor = As<TfrmFLSDEdit>(&dialog);
        ASSERT_TRUE(editor && editor->rBtnHZSB);
        ASSERT_TRUE(editor->pnlHZSB->isVisibleTo(editor));
        EXPECT_TRUE(editor->rBtnMX->isChecked());
        // Typed for a detail row, then the way changes: the summary row starts afresh.
        editor->ChoosePayee(1);
        t::TypeInto(*editor->Field("SRE"), QStringLiteral("800"));
        editor->rBtnHZSB->click();
        EXPECT_EQ(editor->Field("SRE")->text(), QStringLiteral("0.00"));
        // The summary payee has a number but no name, so the text starts with the two blanks that
        // otherwise separate the name from the document type.
        EXPECT_EQ(PayeeShown(*editor), QStringLiteral("  特殊证件类型  HZSB0000000000"));
        EXPECT_FALSE(editor->edtXM->isEnabled());
        // The summary keeps its exempt income, not its donations.
        EXPECT_FALSE(ReadOnly(*editor, "MSSD"));
        EXPECT_TRUE(ReadOnly(*editor, "SJJZE"));
        t::TypeInto(*editor->Field("SRE"), QStringLiteral("5000"));
        t::SaveScreenshot(*editor, "flsd-orsd-summary");
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("保存"))) << testing::PrintToString(Messages());
        EXPECT_EQ(Messages().back(), "新增成功！");
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
    });
    list->btn_AddClick();
    ASSERT_TRUE(t::ModalAnswersDone());
    // The summary is stored under its own key, 50_HZSB0000000000, with the 5000 typed after the
    // switch; the 800 typed for the detail row is gone.
    EXPECT_EQ(Scalar("SELECT SRE FROM KWO_FLSD_MXB WHERE NSRID='50_HZSB0000000000'"), "5000")
        << testing::PrintToString(Messages());

    ModifyFirstRow(*list, [&](QWidget& dialog) {
        auto* editor = As<TfrmFLSDEdit>(&dialog);
        ASSERT_TRUE(editor);
        EXPECT_TRUE(editor->rBtnHZSB->isChecked());
        // Both buttons are locked on a saved row, so a summary cannot be turned into a detail row
        // or back by modifying it.
        EXPECT_FALSE(editor->rBtnHZSB->isEnabled());
        EXPECT_FALSE(editor->rBtnMX->isEnabled());
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
    });
}

TEST_F(SummaryDeclarationTest, OtherIncomeBackToADetailRowNeedsItsPayeeAndInterestHasNoVirtualPayees) {
    AddResident("PA", "张三");
    TfrmTaxListBase* list = OpenList("05-02-08-00");
    ASSERT_TRUE(list);
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* editor = As<TfrmFLSDEdit>(&dialog);
        ASSERT_TRUE(editor && editor->rBtnHZSB);
        editor->rBtnHZSB->click();
        t::TypeInto(*editor->Field("SRE"), QStringLiteral("3000"));
        // The amounts stay with the row; the payee must be picked again.
        editor->rBtnMX->click();
        // The two directions differ: going to the summary resets the income to 0.00, as the test
        // above shows, while coming back to a detail row keeps the 3000.
        EXPECT_EQ(editor->Field("SRE")->text(), QStringLiteral("3000"));
        EXPECT_TRUE(editor->edtXM->isEnabled());
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("保存")));
        // Leaving the summary takes its payee away and none has been picked since, so the save is
        // refused and the table is still empty at the end.
        EXPECT_EQ(Messages().back(), "纳税人信息不全，系统不能进行保存，请检查！");
        script_->PushAnswer({2, false, ""});
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
    });
    list->btn_AddClick();
    ASSERT_TRUE(t::ModalAnswersDone());
    EXPECT_EQ(Scalar("SELECT count(*) FROM KWO_FLSD_MXB"), "0");
    list->close();
    Settle();

    TfrmTaxListBase* interest = OpenList("05-02-01-00");
    ASSERT_TRUE(interest);
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* editor = As<TfrmFLSDEdit>(&dialog);
        ASSERT_TRUE(editor && editor->pnlXnnsr);
        // With ShowXnNsr=0 the panel still exists in the interest editor but is hidden, which is
        // why its pointer is checked first and its visibility separately.
        EXPECT_FALSE(editor->pnlXnnsr->isVisibleTo(editor));
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
    });
    interest->btn_AddClick();
    ASSERT_TRUE(t::ModalAnswersDone());
}

}  // namespace
}  // namespace flsd_screens_test
