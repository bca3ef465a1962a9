#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QStyle>
#include <QTest>
#include <QToolButton>

#include "ui/kit/KitDrawing.h"
#include "ui/views/KWOComboBox.h"
#include "ui/views/KWOEdit.h"
#include "ui/views/WendrixDateEdit.h"

namespace kwo::ui {
namespace {

// A window with the field and a second field to move the focus to.
struct Form {
    QWidget window;
    QLineEdit* other;
    explicit Form(QWidget* field) {
        field->setParent(&window);
        field->setGeometry(10, 10, 160, 32);
        other = new QLineEdit(&window);
        other->setGeometry(10, 60, 160, 32);
        window.resize(300, 200);
        window.show();
        window.activateWindow();
        other->setFocus();
        QApplication::processEvents();
    }
};

void TypeInto(QWidget* field, const QString& keys) {
    field->setFocus();
    QApplication::processEvents();
    for (QChar c : keys) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(field, c.toLatin1());
            continue;
        }
        // Characters that an input method would commit.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
    }
}

void Leave(Form& form) {
    form.other->setFocus();
    QApplication::processEvents();
}

TEST(KitEdit, NumberStylesShowTheirFormAfterLeaving) {
    struct Case {
        TInputStyle style;
        int decimals;
        const char* typed;
        const char* shown;
        double value;
    };
    const Case cases[] = {
        {TInputStyle::ISNumber, 2, "12.5", "12.50", 12.5},
        {TInputStyle::ISPercent, 2, "3.5", "3.50%", 3.5},
        {TInputStyle::IsCurrency, 2, "1234.5", "￥1234.50", 1234.5},
        {TInputStyle::ISNumber, 0, "42", "42", 42},
        {TInputStyle::ISPercent, 2, "", "0.00%", 0},
    };
    for (const Case& c : cases) {
        auto* edit = new TKWOEdit;
        edit->SetInputStyle(c.style);
        edit->SetDecimalLength(c.decimals);
        Form form(edit);
        edit->setFocus();
        edit->clear();
        TypeInto(edit, QString::fromUtf8(c.typed));
        Leave(form);
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_DOUBLE_EQ(edit->Value(), c.value) << c.typed;
        // Entering again gives the plain number to edit.
        edit->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(edit->text(), TKWOEdit::FormatNumber(c.value, c.decimals));
    }
}

// An amount reads grouped as the lists show it once the clerk left the field, and plain while typed:
// what the field holds (its text, its value) is the plain figure either way, and is read back exactly.
TEST(KitEdit, AnAmountShowsGroupedOutsideTheFieldBeingEdited) {
    struct Case {
        TInputStyle style;
        int decimals;
        const char* typed;
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {TInputStyle::ISNumber, 2, "8000000", "8000000.00", "8,000,000.00"},
        {TInputStyle::ISNumber, 2, "1234.5", "1234.50", "1,234.50"},
        {TInputStyle::ISNumber, 2, "999.99", "999.99", "999.99"},
        {TInputStyle::IsCurrency, 2, "1600000", "￥1600000.00", "￥1,600,000.00"},
        // Whole numbers (a year, a count of months) are no amounts.
        {TInputStyle::ISNumber, 0, "2026", "2026", "2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto* edit = new TKWOEdit;
        edit->SetInputStyle(c.style);
        edit->SetDecimalLength(c.decimals);
        edit->setAlignment(Qt::AlignRight);
        Form form(edit);
        edit->setFocus();
        edit->clear();
        TypeInto(edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(edit->ShownText(), edit->text()) << "plain while typed";
        Leave(form);
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(edit->ShownText(), QString::fromUtf8(c.shown));
        // Back in the field, the plain figure to edit; typed on, it is read as typed.
        edit->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(edit->ShownText(), edit->text());
        edit->end(false);
        TypeInto(edit, QStringLiteral("1"));
        Leave(form);
        ASSERT_TRUE(edit->AmountValue());
    }
    // A field too narrow for the separators shows the plain figure whole.
    auto* narrow = new TKWOEdit;
    narrow->SetInputStyle(TInputStyle::ISNumber);
    narrow->SetDecimalLength(2);
    Form form(narrow);
    narrow->SetValue(8000000);
    narrow->setFixedWidth(narrow->fontMetrics().horizontalAdvance(narrow->text()) + 2 * 8 + 6);
    QApplication::processEvents();
    EXPECT_EQ(narrow->ShownText(), narrow->text());
}

TEST(KitEdit, NumberFieldsRefuseOtherCharacters) {
    auto* edit = new TKWOEdit;
    edit->SetInputStyle(TInputStyle::ISNumber);
    edit->SetDecimalLength(2);
    Form form(edit);
    edit->setFocus();
    edit->clear();
    TypeInto(edit, QStringLiteral("1-2.3.4a5"));
    EXPECT_EQ(edit->text(), QStringLiteral("12.345"));
}

TEST(KitEdit, AmountsAreReadExactly) {
    auto* edit = new TKWOEdit;
    edit->SetInputStyle(TInputStyle::IsCurrency);
    edit->SetDecimalLength(2);
    Form form(edit);
    edit->setFocus();
    edit->clear();
    TypeInto(edit, QStringLiteral("9876543.21"));
    Leave(form);
    ASSERT_TRUE(edit->AmountValue());
    EXPECT_EQ(*edit->AmountValue(), Amount::FromUnits(98765432100));
    edit->SetAmountValue(Amount::FromUnits(12345));
    EXPECT_EQ(edit->text(), QStringLiteral("￥1.23"));
}

TEST(KitEdit, DecimalSeparatorIsAlwaysAPoint) {
    QLocale::setDefault(QLocale(QLocale::German));
    auto* edit = new TKWOEdit;
    edit->SetInputStyle(TInputStyle::ISNumber);
    edit->SetDecimalLength(2);
    edit->SetValue(1.5);
    EXPECT_EQ(edit->text(), QStringLiteral("1.50"));
    QLocale::setDefault(QLocale::c());
    delete edit;
}

TEST(KitEdit, TextStyleTakesEverything) {
    auto* edit = new TKWOEdit;
    Form form(edit);
    TypeInto(edit, QStringLiteral("张三 a-1"));
    EXPECT_EQ(edit->text(), QStringLiteral("张三 a-1"));
    edit->SetInputStyle(TInputStyle::ISNumber);
    edit->SetInputStyle(TInputStyle::ISText);
    EXPECT_TRUE(edit->text().isEmpty());
}

TEST(KitEdit, FrameColoursFollowState) {
    auto* edit = new TKWOEdit;
    Form form(edit);
    EXPECT_EQ(edit->FrameColors().first, KitColorTable[0]);
    edit->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(edit->FrameColors().first, KitColorTable[2]);
    edit->SetCustomedHintText(QStringLiteral("请输入姓名"));
    EXPECT_EQ(edit->FrameColors().first, KitColorTable[6]);
    edit->setReadOnly(true);
    EXPECT_EQ(edit->FrameColors().first, KitColorTable[0]);
}

TEST(KitEdit, CheckMessageShowsInBalloonWhileFocused) {
    auto* edit = new TKWOEdit;
    Form form(edit);
    edit->SetCustomedHintText(QStringLiteral("证照号码不能为空"));
    edit->setFocus();
    QApplication::processEvents();
    ASSERT_NE(edit->Balloon(), nullptr);
    EXPECT_TRUE(edit->Balloon()->isVisible());
    EXPECT_EQ(edit->Balloon()->MsgText(), QStringLiteral("证照号码不能为空"));
    Leave(form);
    QApplication::processEvents();
    EXPECT_EQ(edit->Balloon(), nullptr);
}

TEST(KitEdit, AMessageGivenWhileFocusedShowsAtOnceAndGoesWhenEmptied) {
    auto* edit = new TKWOEdit;
    Form form(edit);
    edit->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(edit->Balloon(), nullptr);
    edit->SetCustomedHintText(QStringLiteral("减免税额不能大于应纳税额"));
    ASSERT_NE(edit->Balloon(), nullptr);
    EXPECT_TRUE(edit->Balloon()->isVisible());
    EXPECT_EQ(edit->Balloon()->MsgText(), QStringLiteral("减免税额不能大于应纳税额"));
    edit->SetCustomedHintText(QStringLiteral("另一条"));
    ASSERT_NE(edit->Balloon(), nullptr);
    EXPECT_EQ(edit->Balloon()->MsgText(), QStringLiteral("另一条"));
    edit->SetCustomedHintText({});
    EXPECT_EQ(edit->Balloon(), nullptr);
}

TEST(KitEdit, TheTypedLengthLimitsWhatIsTypedPastedOrCommittedNeverWhatIsSet) {
    struct Case {
        const char* name;
        QString before;  // set by the program
        std::function<void(TKWOEdit&)> input;
        QString after;
    };
    const QString twelve = QStringLiteral("123456789012");
    const Case cases[] = {
        {"typed", {}, [](TKWOEdit& e) { TypeInto(&e, QStringLiteral("1234567890123")); }, twelve},
        {"pasted",
         {},
         [](TKWOEdit& e) {
             QGuiApplication::clipboard()->setText(QStringLiteral("98765432109876"));
             QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
         },
         QStringLiteral("987654321098")},
        {"committed", QStringLiteral("1234567890"),
         [](TKWOEdit& e) {
             QInputMethodEvent commit;
             commit.setCommitString(QStringLiteral("一二三"));
             QApplication::sendEvent(&e, &commit);
         },
         QStringLiteral("1234567890一二")},
        // A longer text the program set stays whole: nothing more is typed, shortening it is allowed.
        {"set long", QStringLiteral("449999982589.55"), [](TKWOEdit& e) { QTest::keyClick(&e, '7'); },
         QStringLiteral("449999982589.55")},
        {"shortened", QStringLiteral("449999982589.55"),
         [](TKWOEdit& e) { QTest::keyClick(&e, Qt::Key_Backspace); }, QStringLiteral("449999982589.5")},
    };
    for (const Case& c : cases) {
        auto* edit = new TKWOEdit;
        Form form(edit);
        edit->SetTypedLength(12);
        edit->setText(c.before);
        edit->setFocus();
        edit->end(false);
        QApplication::processEvents();
        c.input(*edit);
        EXPECT_EQ(edit->text(), c.after) << c.name;
        EXPECT_EQ(edit->maxLength(), 32767) << c.name;
    }
}

TEST(KitDateEdit, TolerantFormsAreTakenAndShownInTheFormat) {
    const std::pair<const char*, QDate> cases[] = {
        {"2019-01-31", QDate(2019, 1, 31)},
        {"20190131", QDate(2019, 1, 31)},
        {"2019年1月31日", QDate(2019, 1, 31)},
        {"2019/1/31", QDate(2019, 1, 31)},
    };
    for (const auto& [typed, expected] : cases) {
        auto* edit = new TWendrixDateEdit;
        Form form(edit);
        TypeInto(edit, QString::fromUtf8(typed));
        Leave(form);
        ASSERT_TRUE(edit->Date()) << typed;
        EXPECT_EQ(*edit->Date(), expected) << typed;
        EXPECT_EQ(edit->text(), expected.toString(QStringLiteral("yyyy-MM-dd")));
        EXPECT_TRUE(edit->CustomedHintText().isEmpty());
    }
}

TEST(KitDateEdit, RefusedDateKeepsTheTextAndShowsABalloon) {
    auto* edit = new TWendrixDateEdit;
    Form form(edit);
    TypeInto(edit, QStringLiteral("2019-13-45"));
    Leave(form);
    EXPECT_FALSE(edit->Date());
    EXPECT_EQ(edit->text(), QStringLiteral("2019-13-45"));
    EXPECT_EQ(edit->CustomedHintText(), TWendrixDateEdit::RefusedText());
    ASSERT_NE(edit->Balloon(), nullptr);
    EXPECT_TRUE(edit->Balloon()->isVisible());
    EXPECT_EQ(edit->Balloon()->MsgText(), TWendrixDateEdit::RefusedText());
    EXPECT_EQ(edit->FrameColors().first, KitColorTable[6]);
    // Corrected, the message goes away.
    edit->setFocus();
    edit->clear();
    TypeInto(edit, QStringLiteral("2019-12-05"));
    Leave(form);
    EXPECT_EQ(edit->Date(), QDate(2019, 12, 5));
    EXPECT_TRUE(edit->CustomedHintText().isEmpty());
}

TEST(KitDateEdit, MonthMode) {
    auto* edit = new TWendrixDateEdit;
    edit->SetMonthMode(true);
    Form form(edit);
    TypeInto(edit, QStringLiteral("201902"));
    Leave(form);
    EXPECT_EQ(edit->Date(), QDate(2019, 2, 1));
    EXPECT_EQ(edit->text(), QStringLiteral("2019-02"));
}

TEST(KitDateEdit, AFormsFieldShowsItsOwnFormat) {
    // The mode's normalisation of what is typed.
    const std::tuple<const char*, TCalendarMode, const char*> texts[] = {
        {"2019.1.5", TCalendarMode::cmDays, "2019-1-5"},  {"2019/3/7", TCalendarMode::cmDays, "2019-3-7"},
        {"2019.3", TCalendarMode::cmMonths, "2019-3-01"}, {"2019", TCalendarMode::cmYears, "2019-01-01"},
        {"x2019年3月", TCalendarMode::cmDays, "2019--3"}, {"", TCalendarMode::cmDays, ""},
    };
    for (const auto& [typed, mode, normal] : texts)
        EXPECT_EQ(TWendrixDateEdit::NormaliseDateText(QString::fromUtf8(typed), mode),
                  QString::fromUtf8(normal))
            << typed;

    auto* edit = new TWendrixDateEdit;
    edit->SetCalendarMode(TCalendarMode::cmDays);
    Form form(edit);
    EXPECT_EQ(edit->DateFmt(), QStringLiteral("yyyy.m.d"));
    EXPECT_EQ(edit->placeholderText(), QStringLiteral("请选择日期"));
    TypeInto(edit, QStringLiteral("2019/3/7"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->text(), QStringLiteral("2019.3.7"));
    EXPECT_EQ(edit->Date(), QDate(2019, 3, 7));
    // The button clears a focused field that holds text.
    edit->setFocus();
    QToolButton* button = edit->findChild<QToolButton*>();
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_FALSE(edit->Date());

    auto* month = new TWendrixDateEdit;
    month->SetCalendarMode(TCalendarMode::cmMonths);
    Form monthForm(month);
    TypeInto(month, QStringLiteral("2019.3"));
    Leave(monthForm);
    EXPECT_EQ(month->Date(), QDate(2019, 3, 1));
    EXPECT_EQ(month->text(), QStringLiteral("2019.3"));
}

TEST(KitEdit, WideTextAndThePasswordCharacter) {
    auto* edit = new TKWOEdit;
    Form form(edit);
    // Characters outside the old code page survive.
    const QString name = QStringLiteral("𠀀王喆");
    edit->setText(name);
    EXPECT_EQ(edit->text(), name);
    edit->setSelection(1, 2);
    EXPECT_EQ(edit->selectionStart(), 1);
    edit->SetPasswordChar(QLatin1Char('*'));
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(edit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, edit), '*');
    edit->SetPasswordChar(QChar(0x4E00));
    EXPECT_EQ(edit->PasswordChar(), QLatin1Char('*'));
    edit->SetPasswordChar(QChar());
    EXPECT_EQ(edit->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(edit->text(), name);
}

TEST(KitCombo, FrameStatesAndCheckMessage) {
    auto* combo = new TKWOComboBox;
    combo->SetItemsText(QStringLiteral("－请选择－\r\n工资薪金\r\n劳务报酬"));
    Form form(combo);
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->State(), TKWOComboBox::FrameState::Normal);
    combo->SetCustomedHintText(QStringLiteral("请选择所得项目"));
    EXPECT_EQ(combo->State(), TKWOComboBox::FrameState::Error);
    combo->SetCustomedHintText(QStringLiteral("请选择所得项目").toUpper());  // same ignoring case: kept
    combo->setEnabled(false);
    EXPECT_EQ(combo->State(), TKWOComboBox::FrameState::Normal);
    combo->setEnabled(true);
    combo->setFocus();
    QApplication::processEvents();
    ASSERT_NE(combo->Balloon(), nullptr);
    EXPECT_EQ(combo->Balloon()->Placement(), 2);  // above the box
}

TEST(KitCombo, RelatedTextsInItemHints) {
    TKWOComboBox combo;
    combo.SetItemsText(QStringLiteral("a\nbbbb\ncc"));
    combo.SetRelateItems({QStringLiteral("1"), QStringLiteral("2")});
    combo.SetShowRelateItems(true);
    combo.SetItemsHeaderWord(QStringLiteral("名称"));
    combo.SetRelateItemsHeaderWord(QStringLiteral("代码"));
    EXPECT_EQ(combo.ItemHint(1), QStringLiteral("名称[bbbb]    代码[2]"));
    EXPECT_EQ(combo.ItemHint(2), QStringLiteral("cc"));  // no related text at that index
    combo.setCurrentIndex(1);
    EXPECT_EQ(combo.CurrentRelateText(), QStringLiteral("2"));
    QFontMetrics fm(combo.font());
    EXPECT_EQ(combo.DropWidth(), fm.horizontalAdvance(QStringLiteral("bbbb")) + 17 + 5);
}

}  // namespace
}  // namespace kwo::ui
