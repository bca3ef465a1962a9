// The kind editors' rules of their own as a clerk meets them: the other deductions of an equity
// transfer entered in detail, checked against the income and taken into the row only when saved; the
// auction income's fields and rates by whether a proof of the property value is given.

#include <QComboBox>
#include <QTreeWidget>

#include "declaring/screens/DeclareRoutines.h"
#include "declaring/screens/FrmTaxEditBase.h"
#include "declaring/testing/IncidentalIncomeCases.h"
#include "nonresident/screens/FJMKindEditors.h"
#include "nonresident/screens/tests/ScreensFixture.h"
#include "ui/kit/testing/ModalAnswers.h"
#include "ui/kit/testing/ScreenTest.h"

namespace fjm_screens_test {
namespace {

using kwo::fjmscreens::kQTDetailTexts;
using kwo::ui::TfrmEditQTDetail;
using kwo::ui::TfrmTaxEditBase;
using kwo::ui::TfrmTaxListBase;
namespace t = kwo::ui::testing;

using KindEditorRulesTest = ScreensTest;

// Each incidental item chosen, the income typed again: only the exempt awards are exempt income.
TEST_F(KindEditorRulesTest, IncidentalIncomeIsTaxedAndOnlyTheExemptAwardsAreExemptIncome) {
    AddPayee("PA", "Smith PA");
    TfrmTaxListBase* list = OpenList("09-02-13-00");
    ASSERT_TRUE(list);
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* editor = As<kwo::fjmscreens::TfrmEditORSD>(&dialog);
        ASSERT_TRUE(editor);
        editor->ChoosePayee(1);
        kwo_declaring_test::CheckIncidentalItems(*editor, [](QComboBox& items, const QString& item) {
            const int index = items.findText(item);
            ASSERT_GE(index, 0);
            items.setCurrentIndex(index);
            emit items.activated(index);
        });
        script_->PushAnswer({2, false, ""});
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
    });
    list->btn_AddClick();
    ASSERT_TRUE(t::ModalAnswersDone());
}

TEST_F(KindEditorRulesTest, TheEquityTransfersOtherDeductionsInDetailStayWithinTheIncome) {
    AddPayee("PA", "Smith PA");
    AddRow("GQZR", "PA", "120");
    TfrmTaxListBase* list = OpenList("09-02-11-00");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->Grid()->DataList().size(), 1u);
    list->Grid()->Frame()->vstMain->selectRow(0);
    QString refusal, sum, payee;
    bool stayedOpen = false;
    std::string taken;
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* editor = As<kwo::fjmscreens::TfrmEditGQZR>(&dialog);
        ASSERT_TRUE(editor);
        // The form keeps the detail button hidden; the rule runs for a row with its payee.
        EXPECT_FALSE(editor->btnQTHJ->isVisible());
        editor->btnQTHJClick();
        taken = editor->Working()->GetPropTextByName("QTHJ");
        // The detail changed the row: closing asks, and "不保存" lets it go.
        script_->PushAnswer({2, false, ""});
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
    });
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* detail = As<TfrmEditQTDetail>(&dialog);
        ASSERT_TRUE(detail);
        payee = detail->lblXM->text() + " " + detail->lblZZLX->text();
        t::TypeInto(*detail->edtEdtTZDK, QStringLiteral("100"));
        t::TypeInto(*detail->edtEdtQT, QStringLiteral("50"));
        sum = detail->lblQTSum->text();
        ASSERT_TRUE(t::ClickButton(*detail, QStringLiteral("保存")));
        refusal = detail->edtEdtTZDK->CustomedHintText();
        stayedOpen = detail->isVisible();
        t::SaveScreenshot(*detail, "fjm-gqzr-other-deductions-refused");
        // Together exactly the income: accepted.
        t::TypeInto(*detail->edtEdtQT, QStringLiteral("20"));
        ASSERT_TRUE(t::ClickButton(*detail, QStringLiteral("保存")));
    });
    list->DoModify();
    ASSERT_TRUE(t::ModalAnswersDone());
    EXPECT_EQ(payee, QStringLiteral("Smith PA 外国护照"));
    EXPECT_EQ(sum, QStringLiteral("150.00"));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(refusal, QStringLiteral("[其他合计]不能大于[收入][120.00]"));
    // The row took both amounts and recomputed their sum.
    EXPECT_EQ(*Amount::Parse(taken), *Amount::Parse("120"));
}

TEST_F(KindEditorRulesTest, TheDetailRefusesNegativeAmountsAndKeepsTheRowUntilSaved) {
    AddPayee("PA", "Smith PA");
    AddRow("GQZR", "PA", "1000");
    Ref<kwo::IKWO_FJM_TaxItemManager> manager = Manager("GQZR");
    ASSERT_TRUE(manager);
    ASSERT_EQ(manager->LoadObjects(nullptr, true, nullptr, nullptr, nullptr, false), 0);
    Ref<kwo::IBusinessObject> row = kwo::Query<kwo::IBusinessObject>(manager->GetTaxItems()->GetItem(0));
    ASSERT_TRUE(row);
    struct Case {
        const char* tzdk;
        const char* qt;
        const char* hint;
        bool onTZDK;
    };
    const Case cases[] = {
        {"-1", "0", "[投资抵扣]不能小于0", true},
        {"0", "-0.01", "[其他]不能小于0", false},
        {"600", "400.01", "[其他合计]不能大于[收入][1000.00]", true},
        {"600", "400", "", true},
    };
    // (The edits take twelve characters typed, so no amount typed exceeds the columns' range.)
    for (const Case& c : cases) {
        TfrmEditQTDetail detail(kQTDetailTexts);
        detail.DoFormInit(row.get());
        detail.edtEdtTZDK->setText(QString::fromLatin1(c.tzdk));
        detail.edtEdtQT->setText(QString::fromLatin1(c.qt));
        const bool accepted = detail.btnSaveClick();
        const QString hint = (c.onTZDK ? detail.edtEdtTZDK : detail.edtEdtQT)->CustomedHintText();
        EXPECT_EQ(hint, QString::fromUtf8(c.hint)) << c.tzdk << " " << c.qt;
        EXPECT_EQ(accepted, std::string(c.hint).empty()) << c.tzdk << " " << c.qt;
        // Nothing reaches the row before the dialog writes it back.
        EXPECT_EQ(*Amount::Parse(row->GetPropTextByName("TZDK")), Amount()) << c.tzdk;
    }
    // A browsed row shows the amounts without letting them change.
    TfrmEditQTDetail browsed(kQTDetailTexts);
    browsed.DoFormInit(row.get());
    browsed.SetEditable(false);
    EXPECT_FALSE(browsed.edtEdtTZDK->isEnabled());
    EXPECT_FALSE(browsed.btnSave->isEnabled());
    // A stored amount longer than what is typed shows whole, so that saving again keeps it.
    std::string error;
    ASSERT_TRUE(row->SetPropTextByName("TZDK", "123456789012.34", &error)) << error;
    TfrmEditQTDetail large(kQTDetailTexts);
    large.DoFormInit(row.get());
    EXPECT_EQ(large.edtEdtTZDK->AmountValue(), Amount::Parse("123456789012.34"));
}

TEST_F(KindEditorRulesTest, AnAuctionWithAProofOfValueDeductsTheValueAtTwentyPercentWithoutOneAtThree) {
    AddPayee("PA", "Smith PA");
    TfrmTaxListBase* list = OpenList("09-02-10-00");
    ASSERT_TRUE(list);
    struct Shown {
        QStringList rates;
        bool valueEditable = false;
        QString tax;
    };
    Shown without, with, back;
    const auto shown = [](TfrmTaxEditBase& editor) {
        Shown s;
        for (int i = 0; i < editor.ChoiceField("SL")->count(); ++i)
            s.rates << editor.ChoiceField("SL")->itemText(i);
        s.valueEditable = !editor.Field("CCYZ")->isReadOnly();
        s.tax = editor.Field("YNSE")->text();
        return s;
    };
    const auto choose = [](QComboBox* box, const QString& text) {
        box->setFocus();
        const int at = box->findText(text);
        ASSERT_GE(at, 0) << text.toStdString();
        for (int step = 0; step < box->count() && box->currentIndex() != at; ++step)
            QTest::keyClick(box, box->currentIndex() < at ? Qt::Key_Down : Qt::Key_Up);
        EXPECT_EQ(box->currentIndex(), at) << text.toStdString();
    };
    QString valueAfter;
    t::AnswerNextModal([&](QWidget& dialog) {
        auto* editor = As<TfrmTaxEditBase>(&dialog);
        ASSERT_TRUE(editor);
        ASSERT_TRUE(editor->ChoiceField("SFTGCCYZPZ"));
        ASSERT_TRUE(editor->ChoiceField("SL"));
        ASSERT_TRUE(editor->Field("CCYZ"));
        ASSERT_TRUE(PickPayee(*editor->edtXM, QStringLiteral("Smith")));
        t::TypeInto(*editor->Field("SRE"), QStringLiteral("10000"));
        without = shown(*editor);
        choose(editor->ChoiceField("SFTGCCYZPZ"), QStringLiteral("是"));
        t::TypeInto(*editor->Field("CCYZ"), QStringLiteral("2000"));
        with = shown(*editor);
        t::SaveScreenshot(*editor, "fjm-pmsd-editor-proof");
        choose(editor->ChoiceField("SFTGCCYZPZ"), QStringLiteral("否"));
        back = shown(*editor);
        valueAfter = editor->Field("CCYZ")->text();
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("保存")));
        if (Messages().back() != "新增成功！") {
            ADD_FAILURE() << "refused: " << editor->lblMessage->text().toStdString() << " "
                          << testing::PrintToString(Messages());
            script_->PushAnswer({2, false, ""});
        }
        ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
    });
    QTest::mouseClick(list->btn_Add, Qt::LeftButton);
    ASSERT_TRUE(t::ModalAnswersDone());
    Settle();
    EXPECT_EQ(without.rates, QStringList({QStringLiteral("3.00"), QStringLiteral("2.00")}));
    EXPECT_FALSE(without.valueEditable);
    EXPECT_EQ(without.tax, QStringLiteral("300.00"));
    EXPECT_EQ(with.rates, QStringList({QStringLiteral("20.00")}));
    EXPECT_TRUE(with.valueEditable);
    // (10000 less the value 2000) at 20 %.
    EXPECT_EQ(with.tax, QStringLiteral("1600.00"));
    // Without the proof again the value goes and 3 % is taken.
    EXPECT_EQ(back.rates, without.rates);
    EXPECT_FALSE(back.valueEditable);
    EXPECT_EQ(*Amount::Parse(valueAfter.toStdString()), Amount());
    EXPECT_EQ(back.tax, QStringLiteral("300.00"));
    EXPECT_EQ(list->Grid()->DataList().size(), 1u);
}

TEST_F(KindEditorRulesTest, EachKindCaptionsItsIncomeAndPutsTheItemsHelpOnItsLabels) {
    AddPayee("PA", "Smith PA");
    struct Case {
        const char* code;
        const char* incomeCaption;
        bool incomeHelped;
    };
    const Case cases[] = {
        {"09-02-02-00", "当月取得数月奖金额：", true},
        {"09-02-17-00", "全年一次性奖金额：", false},
        {"09-02-01-00", "本期收入：", true},
    };
    for (const Case& c : cases) {
        TfrmTaxListBase* list = OpenList(c.code);
        ASSERT_TRUE(list) << c.code;
        QString caption, hint, unhelped;
        bool hand = false;
        t::AnswerNextModal([&](QWidget& dialog) {
            auto* editor = As<TfrmTaxEditBase>(&dialog);
            ASSERT_TRUE(editor);
            ASSERT_TRUE(editor->CaptionLabel("SRE"));
            caption = editor->CaptionLabel("SRE")->text();
            hint = editor->CaptionLabel("SRE")->toolTip();
            hand = editor->CaptionLabel("SRE")->cursor().shape() == Qt::PointingHandCursor;
            // The help dictionary has nothing on the tax.
            unhelped =
                editor->CaptionLabel("YNSE") ? editor->CaptionLabel("YNSE")->toolTip() : QStringLiteral("-");
            t::SaveScreenshot(*editor, QStringLiteral("fjm-editor-captions-") + QString::fromLatin1(c.code));
            ASSERT_TRUE(t::ClickButton(*editor, QStringLiteral("关闭")));
        });
        QTest::mouseClick(list->btn_Add, Qt::LeftButton);
        ASSERT_TRUE(t::ModalAnswersDone());
        EXPECT_EQ(caption, QString::fromUtf8(c.incomeCaption)) << c.code;
        EXPECT_EQ(hint, c.incomeHelped ? QStringLiteral("本期收入：本月实际支付的收入金额。") : QString())
            << c.code;
        EXPECT_EQ(hand, c.incomeHelped) << c.code;
        EXPECT_EQ(unhelped, QString()) << c.code;
        list->close();
        Settle();
    }
}

TEST(ModulePicturesTest, TheSelectGlyphsComeFromMemoryAndAnUnknownPictureRaises) {
    using kwo::fjmscreens::LoadPictureFromResource;
    const QImage box = LoadPictureFromResource("MulSelect1", "PNG", ".png");
    const QImage ticked = LoadPictureFromResource("MulSelect2", "PNG", ".png");
    const QImage radio = LoadPictureFromResource("SinSelect1", "PNG", ".png");
    // Five frames of 18 x 18 side by side.
    EXPECT_EQ(box.size(), QSize(90, 18));
    EXPECT_EQ(radio.size(), QSize(90, 18));
    EXPECT_NE(box, ticked);
    EXPECT_NE(box, radio);
    EXPECT_THROW(LoadPictureFromResource("Nothing", "PNG", ".png"), std::runtime_error);
    EXPECT_THROW(LoadPictureFromResource("MulSelect1", "BMP", ".bmp"), std::runtime_error);
}

TEST_F(KindEditorRulesTest, TheReductionGridsTakeTheirTitlesAndWidthsFromTheirLayoutFiles) {
    QTreeWidget grid;
    grid.setColumnCount(3);
    grid.setHeaderLabels({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    grid.setColumnWidth(1, 33);
    // No such file: the grid keeps what it has.
    kwo::ui::ApplyGridLayout(grid, "KWO_FJM_NoSuchLayout", {"XH", "JMSX", "JMXZ"});
    EXPECT_EQ(grid.headerItem()->text(1), QStringLiteral("b"));
    EXPECT_EQ(grid.columnWidth(1), 33);
    // A property the file lacks keeps its column as it is.
    kwo::ui::ApplyGridLayout(grid, "KWO_FJM_JMSXFB_JMSXEdit", {"XH", "JMSX", "NOSUCHPROP"});
    EXPECT_EQ(grid.headerItem()->text(0), QStringLiteral("序号"));
    EXPECT_EQ(grid.headerItem()->text(1), QStringLiteral("减免事项"));
    EXPECT_EQ(grid.columnWidth(1), 260);
    EXPECT_EQ(grid.headerItem()->text(2), QStringLiteral("c"));
}

}  // namespace
}  // namespace fjm_screens_test
