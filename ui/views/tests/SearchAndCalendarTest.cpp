/*
 * Drives a search box and a calendar as a user would, by key presses and clicks, and checks what
 * they show afterwards. The search tests share a fixture that puts the box in a shown window; each
 * query goes into the edit of the box's popup and the result is read back from the popup's list.
 * The calendar tests first ask the model alone for single cells, then click cells of the form that
 * holds such a model. The widgets need a QApplication to exist before a test begins.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "ui/views/IntelligentSearch.h"
#include "ui/views/IntelligentSearchPop.h"
#include "ui/views/VuXPCalendarFrm.h"

namespace kwo::ui {
namespace {

// box_ is a child of window_, which deletes it, so the raw pointer needs no cleanup.
class SearchBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window_.resize(400, 300);
        box_ = new TIntelligentSearch(&window_);
        box_->setGeometry(20, 20, 200, 32);
        // The order matters: the tests compare whole lists, and matches are expected in the order
        // added. Each name is passed twice, so what a choice signals equals the text shown.
        for (const char* name : {"长城汽车", "张三", "重庆啤酒", "王五", "长江实业"})
            box_->AddItem(QString::fromUtf8(name), QString::fromUtf8(name));
        window_.show();
        QApplication::processEvents();
    }
    QStringList Shown() const {
        QStringList out;
        for (int i = 0; i < box_->Popup()->List()->count(); ++i)
            out << box_->Popup()->List()->item(i)->text();
        return out;
    }
    // Opens the popup before typing, since the keys go to its edit, and clears that edit so that
    // the letters are not appended to an earlier query.
    void Type(const QString& text) {
        box_->ShowPopup();
        QApplication::processEvents();
        box_->Popup()->Edit()->clear();
        QTest::keyClicks(box_->Popup()->Edit(), text);
    }
    QWidget window_;
    TIntelligentSearch* box_ = nullptr;
};

TEST_F(SearchBoxTest, FindsByEitherReadingOfThePinyinInitials) {
    Type(QStringLiteral("cc"));
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("长城汽车")});
    Type(QStringLiteral("zc"));
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("长城汽车")});
    Type(QStringLiteral("ZCQC"));
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("长城汽车")});
    // A match may start inside a name: 长城汽车 has the initials c-c-q-c, where "cq" is 城汽, while 重庆啤酒
    // begins with it.
    Type(QStringLiteral("cq"));
    EXPECT_EQ(Shown(), (QStringList{QStringLiteral("长城汽车"), QStringLiteral("重庆啤酒")}));
    // keyClicks reduces each character to Latin-1, so a Chinese character is set on the edit
    // directly.
    box_->Popup()->Edit()->setText(QStringLiteral("长"));
    EXPECT_EQ(Shown(), (QStringList{QStringLiteral("长城汽车"), QStringLiteral("长江实业")}));
}

TEST_F(SearchBoxTest, ChoosingAnEntryHandsOverItsData) {
    QVariant chosen;
    QObject::connect(box_, &TIntelligentSearch::OnCompleteSelect,
                     [&chosen](const QVariant& v) { chosen = v; });
    Type(QStringLiteral("zs"));
    auto* pop = box_->Popup();
    // Enter with no row chosen does nothing.
    QTest::keyClick(pop->Edit(), Qt::Key_Return);
    EXPECT_TRUE(pop->isVisible());
    // Down picks the first match and copies it into the edit. The next Return goes to the list,
    // which closes the popup, fills the box and emits the signal.
    QTest::keyClick(pop->Edit(), Qt::Key_Down);
    EXPECT_EQ(pop->Edit()->text(), QStringLiteral("张三"));
    QTest::keyClick(pop->List(), Qt::Key_Return);
    EXPECT_FALSE(pop->isVisible());
    EXPECT_EQ(box_->Text(), QStringLiteral("张三"));
    EXPECT_EQ(chosen.toString(), QStringLiteral("张三"));
}

TEST_F(SearchBoxTest, EscapeLeavesTheTextAndBlankEntriesAreNotAdded) {
    box_->SetText(QStringLiteral("王五"));
    // The query lives in the popup's edit, so Escape drops it without touching the box's own text.
    Type(QStringLiteral("c"));
    QTest::keyClick(box_->Popup()->Edit(), Qt::Key_Escape);
    EXPECT_EQ(box_->Text(), QStringLiteral("王五"));
    const size_t before = box_->Popup()->Items().size();
    box_->AddItem(QStringLiteral("   "));
    box_->AddItemWithKey(QStringLiteral("\t"), QStringLiteral("x"));
    EXPECT_EQ(box_->Popup()->Items().size(), before);
    // A maximum of 0 means no rows at all, not "no limit": "c" would otherwise find 长城汽车.
    box_->SetShowMaxCount(0);
    Type(QStringLiteral("c"));
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(SearchBoxTest, OnlyTheFirstThousandEntriesGetAPinyinKey) {
    box_->ClearItems();
    for (int i = 0; i < 1200; ++i)
        box_->AddItem(QStringLiteral("长城%1").arg(i));
    const auto& items = box_->Popup()->Items();
    EXPECT_FALSE(items[999].key.isEmpty());
    EXPECT_TRUE(items[1000].key.isEmpty());
    // Raises the display limit above the 1200 entries, so that the 1000 rows found come from the
    // key limit. Entries 1000 to 1199 have no key and are not found by letters.
    box_->SetShowMaxCount(5000);
    Type(QStringLiteral("cc"));
    EXPECT_EQ(Shown().size(), 1000);
}

TEST_F(SearchBoxTest, ErrorMessageTurnsTheFrameRed) {
    box_->SetCustomedHintText(QStringLiteral("请选择纳税人"));
    EXPECT_EQ(box_->GetFrameColor(), 4281852u);
    box_->ShowPopup();
    QApplication::processEvents();
    ASSERT_NE(box_->Popup()->Balloon(), nullptr);
    EXPECT_EQ(box_->Popup()->Balloon()->Placement(), 2);
    // Disabling wins over the message: the frame goes back to the border colour though the hint
    // text is still set.
    box_->setEnabled(false);
    EXPECT_EQ(box_->GetFrameColor(), box_->BorderColor());
}

TEST(Calendar, DaysPageStartsOnTheSundayBefore) {
    TCalendarInfo model;
    model.SetToday(QDate(2024, 4, 15));
    model.SetDate(QDate(2024, 4, 10));  // April 2024 begins on a Monday
    EXPECT_EQ(model.Cell(0, 0).Date, QDate(2024, 3, 31));
    EXPECT_FALSE(model.Cell(0, 0).Enabled);
    EXPECT_EQ(model.Cell(0, 0).FontColor, 13421772u);
    // When the month itself begins on a Sunday, a full week of the month before is still put in
    // front, so 1 September lands in row 1.
    model.SetDate(QDate(2024, 9, 3));  // September 2024 begins on a Sunday
    EXPECT_EQ(model.Cell(0, 0).Date, QDate(2024, 8, 25));
    EXPECT_EQ(model.Cell(1, 0).Date, QDate(2024, 9, 1));
}

TEST(Calendar, TodayIsMarkedOnlyOnItsOwnDay) {
    TCalendarInfo model;
    // Today is set by hand, so the result does not depend on the clock.
    model.SetToday(QDate(2024, 4, 15));
    model.SetDate(QDate(2024, 5, 2));
    int marked = 0;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c)
            marked += model.Cell(r, c).Today ? 1 : 0;
    EXPECT_EQ(marked, 0);  // the 15th of May is not today
    model.SetDate(QDate(2024, 4, 2));
    // The page starts on 31 March, and row 2, column 1 is 2 * 7 + 1 = 15 days later.
    EXPECT_TRUE(model.Cell(2, 1).Today);  // Monday 15 April
    model.SetViewMode(TCalendarMode::cmMonths);
    model.SetDate(QDate(2023, 4, 2));
    EXPECT_FALSE(model.Cell(0, 3).Today);  // April of another year
    // The mark follows today's month, not the selected one: June is selected, April is marked.
    model.SetDate(QDate(2024, 6, 2));
    EXPECT_TRUE(model.Cell(0, 3).Today);
}

TEST(Calendar, YearsPageAndCaptions) {
    TCalendarInfo model;
    model.SetDate(QDate(2024, 3, 5));
    model.SetViewMode(TCalendarMode::cmYears);
    EXPECT_EQ(model.Cell(0, 0).Caption, QStringLiteral("2020"));
    // Four years to a row: 2020 + 2 * 4 + 1 = 2029 is the last of the decade, and the cells after
    // it are blank and disabled.
    EXPECT_TRUE(model.Cell(2, 1).Enabled);  // 2029
    EXPECT_FALSE(model.Cell(2, 2).Enabled);
    EXPECT_TRUE(model.Cell(2, 2).Caption.isEmpty());
    EXPECT_EQ(model.GetYearCaption(), QStringLiteral("2020年  －2029年  "));
    // On the years page one step is a whole decade, 2024 to 2034.
    model.NextYear();
    EXPECT_EQ(model.Date().year(), 2034);
}

TEST(Calendar, PickingOnTheMonthsPage) {
    TvuXPCalendarForm form;
    // With months as the calendar mode, a click on a month is the final pick and does not lead on
    // to the days page.
    form.Calendar()->SetCalendarMode(TCalendarMode::cmMonths);
    form.Calendar()->SetViewMode(TCalendarMode::cmYears);
    form.Calendar()->SetDate(QDate(2024, 3, 5));
    form.show();
    QDate picked;
    form.OnSelectDate = [&picked](QDate d, bool&) { picked = d; };
    // A year on the years page opens the months page of that year.
    form.ClickAt(form.CellRect(0, 2).center());  // 2022
    EXPECT_EQ(form.Calendar()->ViewMode(), TCalendarMode::cmMonths);
    EXPECT_EQ(form.Calendar()->Date().year(), 2022);
    EXPECT_TRUE(form.isVisible());
    form.ClickAt(form.CellRect(1, 2).center());  // 7月
    EXPECT_EQ(picked.month(), 7);
    EXPECT_EQ(picked.year(), 2022);
    EXPECT_FALSE(form.isVisible());
}

TEST(Calendar, ASelectHookCanKeepTheFormOpen) {
    TvuXPCalendarForm form;
    form.Calendar()->SetDate(QDate(2024, 4, 10));
    form.show();
    form.OnSelectDate = [](QDate, bool& can) { can = false; };
    // The cell is 17 April (31 March plus 17 days). The refused pick must leave both the form open
    // and the old date in place.
    form.ClickAt(form.CellRect(2, 3).center());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.Calendar()->Date(), QDate(2024, 4, 10));
}

}  // namespace
}  // namespace kwo::ui
