// The pseudo payees of the summary declarations as a clerk meets them in the editors: the incidental
// income declared in one sum under the summary payee while the setting allows it, and the interest
// kind's shareholder group and rural credit cooperative, whose choice the form keeps hidden.

#include <QComboBox>
#include <QRadioButton>

#include "nonresident/screens/FJMKindEditors.h"
#include "nonresident/screens/tests/ScreensFixture.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"

namespace fjm_screens_test {
namespace {

using kwo::fjmscreens::TfrmEditLGH;
using kwo::fjmscreens::TfrmEditORSD;
using kwo::ui::TfrmTaxListBase;
namespace t = kwo::ui::testing;

class SummaryPayeeTest : public ScreensTest {
  protected:
    SummaryPayeeTest() { systemSettings_ = "[SysConfig]\nHZSB=1\n"; }

    static void Choose(QComboBox& box, const QString& text) {
        const int index = box.findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box.setCurrentIndex(index);
        emit box.activated(index);
    }
};

TEST_F(SummaryPayeeTest, IncidentalIncomeIsDeclaredInOneSumUnderTheSummaryPayee) {
    AddPayee("PA", "Smith PA");
    TfrmTaxListBase* list = OpenList("09-02-13-00");
    ASSERT_TRUE(list);
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* editor = As<TfrmEditORSD>(&dialog);
        ASSERT_TRUE(editor);
        ASSERT_TRUE(editor->pnlSBFS->isVisibleTo(editor));
        EXPECT_TRUE(editor->rbMXSB->isChecked());
        // Incidental income is taxed: nothing of it is exempt income.
        t::TypeInto(*editor->Field("SRE"), QStringLiteral("3000"));
        EXPECT_EQ(editor->Field("MSSD")->text(), QStringLiteral("0.00"));
        ASSERT_TRUE(editor->ChoiceField("SDXM"));
        Choose(*editor->ChoiceField("SDXM"), QStringLiteral("其他偶然所得"));
        editor->rbHZSB->click();
        EXPECT_EQ(PayeeShown(*editor), QStringLiteral("  特殊证件类型  HZSB0000000000"));
        EXPECT_FALSE(editor->edtXM->isEnabled());
        // The income typed before stays; the summary's tax is the kind's fifth.
        EXPECT_EQ(editor->Field("SRE")->text(), QStringLiteral("3000.00"));
        t::TypeInto(*editor->Field("SRE"), QStringLiteral("5000"));
        EXPECT_EQ(editor->Field("YNSE")->text(), QStringLiteral("1000.00"));
        t::SaveScreenshot(*editor, "fjm-orsd-summary");

        // Back to a detail declaration the payee is to be picked again.
        editor->rbMXSB->click();
        EXPECT_TRUE(editor->edtXM->isEnabled());
        EXPECT_EQ(editor->edtXM->Text(), QString());
        EXPECT_EQ(editor->Working()->GetPropTextByName("NSRID"), "");
        editor->rbHZSB->click();
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("保存"))) << testing::PrintToString(Messages());
        EXPECT_EQ(Messages().back(), "新增成功！");
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
    });
    list->btn_AddClick();
    ASSERT_TRUE(t::ModalAnswersDone());
    EXPECT_EQ(Scalar("SELECT YNSE || '|' || SDXM FROM KWO_FJM_FLDSDB WHERE NSRID='50_HZSB0000000000'"),
              "1000|1099")
        << testing::PrintToString(Messages());

    // Opened again the row shows its way, which can no longer be changed.
    ASSERT_EQ(list->Grid()->DataList().size(), 1u);
    list->Grid()->Frame()->vstMain->selectRow(0);
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* editor = As<TfrmEditORSD>(&dialog);
        ASSERT_TRUE(editor);
        EXPECT_TRUE(editor->rbHZSB->isChecked());
        EXPECT_FALSE(editor->rbHZSB->isEnabled());
        EXPECT_FALSE(editor->rbMXSB->isEnabled());
        EXPECT_EQ(PayeeShown(*editor), QStringLiteral("  特殊证件类型  HZSB0000000000"));
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
    });
    list->DoModify();
    ASSERT_TRUE(t::ModalAnswersDone());
}

class DetailOnlyTest : public ScreensTest {};

TEST_F(DetailOnlyTest, WithoutTheSettingTheDeclarationWayStaysHidden) {
    TfrmTaxListBase* list = OpenList("09-02-13-00");
    ASSERT_TRUE(list);
    bool shown = true;
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* editor = As<TfrmEditORSD>(&dialog);
        ASSERT_TRUE(editor);
        shown = editor->pnlSBFS->isVisibleTo(editor);
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
    });
    list->btn_AddClick();
    ASSERT_TRUE(t::ModalAnswersDone());
    EXPECT_FALSE(shown);
}

TEST_F(SummaryPayeeTest, AnInterestRowIsDeclaredForTheRuralCreditCooperative) {
    AddPayee("PA", "Smith PA");
    TfrmTaxListBase* list = OpenList("09-02-08-00");
    ASSERT_TRUE(list);
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* editor = As<TfrmEditLGH>(&dialog);
        ASSERT_TRUE(editor);
        // The form keeps the choice hidden; the rule holds when it is shown.
        EXPECT_FALSE(editor->pnlNCXYS->isVisibleTo(editor));
        editor->pnlNCXYS->show();
        Choose(*editor->cbbEdtNCXYS, QStringLiteral("上市公司股东组"));
        EXPECT_TRUE(PayeeShown(*editor).startsWith(QStringLiteral("上市公司股东组  特殊证件类型  XX")))
            << PayeeShown(*editor).toStdString();
        Choose(*editor->cbbEdtNCXYS, QStringLiteral("农村信用社"));
        EXPECT_EQ(PayeeShown(*editor), QStringLiteral("农村信用社  特殊证件类型  NCXYS0000000000"));
        EXPECT_FALSE(editor->edtXM->isEnabled());
        t::TypeInto(*editor->Field("SRE"), QStringLiteral("10000"));
        EXPECT_EQ(editor->Field("YNSE")->text(), QStringLiteral("2000.00"));
        t::SaveScreenshot(*editor, "fjm-lgh-credit-cooperative");

        // Interest on national debt is exempt as a whole, on choosing it as on typing the income.
        Choose(*editor->ChoiceField("SDXM"), QStringLiteral("国债利息"));
        EXPECT_EQ(editor->Field("MSSD")->text(), QStringLiteral("10000.00"));
        t::TypeInto(*editor->Field("SRE"), QStringLiteral("8000"));
        EXPECT_EQ(editor->Field("MSSD")->text(), QStringLiteral("8000.00"));
        Choose(*editor->ChoiceField("SDXM"), editor->ChoiceField("SDXM")->itemText(0));
        t::TypeInto(*editor->Field("MSSD"), QStringLiteral("0"));
        t::TypeInto(*editor->Field("SRE"), QStringLiteral("10000"));

        // "－请选择－" forgets the pseudo payee and offers the agent's payees again.
        Choose(*editor->cbbEdtNCXYS, QStringLiteral("－请选择－"));
        EXPECT_TRUE(editor->edtXM->isEnabled());
        EXPECT_EQ(editor->edtXM->Text(), QString());
        EXPECT_EQ(editor->Working()->GetPropTextByName("NSRID"), "");
        Choose(*editor->cbbEdtNCXYS, QStringLiteral("农村信用社"));
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("保存"))) << testing::PrintToString(Messages());
        EXPECT_EQ(Messages().back(), "新增成功！");
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
    });
    list->btn_AddClick();
    ASSERT_TRUE(t::ModalAnswersDone());
    EXPECT_EQ(Scalar("SELECT YNSE FROM KWO_FJM_FLDSDB WHERE NSRID='50_NCXYS0000000000'"), "2000")
        << testing::PrintToString(Messages());

    ASSERT_EQ(list->Grid()->DataList().size(), 1u);
    list->Grid()->Frame()->vstMain->selectRow(0);
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* editor = As<TfrmEditLGH>(&dialog);
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->cbbEdtNCXYS->currentText(), QStringLiteral("农村信用社"));
        EXPECT_FALSE(editor->cbbEdtNCXYS->isEnabled());
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
    });
    list->DoModify();
    ASSERT_TRUE(t::ModalAnswersDone());
}

}  // namespace
}  // namespace fjm_screens_test
