// The search bar of the list screens as a clerk uses it on the installed client: unfolded with
// "展开查询条件", a name typed beside its caption, "查询" narrowing the list to that payee, "重置"
// emptying the field without querying, "查询" again showing everyone, and the bar folded again; on the
// month's tax calculation and on the payee list, each screen saved as a screenshot.

#include "tests/road/RoadFixture.h"

namespace road_test {
namespace {

// The visible button of the caption under `root`, null when there is none.
QAbstractButton* VisibleButton(QWidget& root, const QString& caption) {
    for (QAbstractButton* button : root.findChildren<QAbstractButton*>())
        if (button->isVisible() && button->text() == caption)
            return button;
    return nullptr;
}

// The edit a clerk types into for `caption`: the nearest visible edit to the right of the caption, on
// its line.
QLineEdit* EditBeside(QWidget& bar, const QString& caption) {
    QLabel* label = nullptr;
    for (QLabel* l : bar.findChildren<QLabel*>())
        if (l->isVisible() && l->text() == caption)
            label = l;
    if (!label)
        return nullptr;
    const QRect at(label->mapTo(&bar, QPoint(0, 0)), label->size());
    QLineEdit* nearest = nullptr;
    int distance = 0;
    for (QLineEdit* edit : bar.findChildren<QLineEdit*>()) {
        const QRect rect(edit->mapTo(&bar, QPoint(0, 0)), edit->size());
        if (!edit->isVisible() || rect.left() < at.right() || rect.bottom() < at.top() ||
            rect.top() > at.bottom())
            continue;
        if (!nearest || rect.left() - at.right() < distance) {
            nearest = edit;
            distance = rect.left() - at.right();
        }
    }
    return nearest;
}

class SearchBarRoadTest : public RoadTest {
  protected:
    // The search bar of `screen` used as above, `everyone` rows listed before and after, one for the
    // name; the bar's name caption is `caption`; the screenshots named after `shot`.
    void SearchByName(QWidget& screen, const QString& caption, int everyone, const QString& shot) {
        const QString all = QStringLiteral("共%1条记录").arg(everyone);
        ASSERT_TRUE(QTest::qWaitFor([&] { return HasLabel(screen, all); }, 10000)) << all.toStdString();
        EXPECT_EQ(VisibleButton(screen, QStringLiteral("查询")), nullptr) << "the bar starts folded";
        QAbstractButton* toggle = VisibleButton(screen, QStringLiteral("展开查询条件"));
        ASSERT_NE(toggle, nullptr);
        QTest::mouseClick(toggle, Qt::LeftButton);
        EXPECT_EQ(toggle->text(), QStringLiteral("收折查询条件"));
        EXPECT_TRUE(toggle->isChecked()) << "the toggle stays down while the bar shows";
        QAbstractButton* search = VisibleButton(screen, QStringLiteral("查询"));
        QAbstractButton* reset = VisibleButton(screen, QStringLiteral("重置"));
        ASSERT_NE(search, nullptr);
        ASSERT_NE(reset, nullptr);
        // The bar the button stands on (its fields and buttons wrap in groups of their own).
        QWidget* on = search->parentWidget();
        while (on->parentWidget() && !on->inherits("kwo::ui::TSearchBar"))
            on = on->parentWidget();
        QWidget& bar = *on;
        QLineEdit* name = EditBeside(bar, caption);
        ASSERT_NE(name, nullptr) << caption.toStdString();

        TypeInto(*name, QString::fromUtf8(kPayeeNames[1]));
        QTest::mouseClick(search, Qt::LeftButton);
        WaitForAnswers();
        EXPECT_TRUE(QTest::qWaitFor([&] { return HasLabel(screen, QStringLiteral("共1条记录")); }, 10000))
            << "the list narrowed to the payee";
        Shot(*frame_, shot + QStringLiteral("_found"));

        QTest::mouseClick(reset, Qt::LeftButton);
        EXPECT_TRUE(name->text().isEmpty());
        EXPECT_TRUE(HasLabel(screen, QStringLiteral("共1条记录"))) << "重置 queries nothing";
        Shot(*frame_, shot + QStringLiteral("_reset"));
        QTest::mouseClick(search, Qt::LeftButton);
        WaitForAnswers();
        EXPECT_TRUE(QTest::qWaitFor([&] { return HasLabel(screen, all); }, 10000)) << "everyone again";

        QTest::mouseClick(toggle, Qt::LeftButton);
        EXPECT_EQ(toggle->text(), QStringLiteral("展开查询条件"));
        EXPECT_FALSE(toggle->isChecked());
        EXPECT_FALSE(bar.isVisible());
        Shot(*frame_, shot + QStringLiteral("_folded"));
    }
};

TEST_F(SearchBarRoadTest, AListIsNarrowedToAPayeeByNameAndShowsEveryoneAfterReset) {
    prefix_ = QStringLiteral("road_search_");
    ASSERT_NO_FATAL_FAILURE(CalculatedJanuary());
    ASSERT_NO_FATAL_FAILURE(SearchByName(*calc_, QStringLiteral("姓名："), 3, QStringLiteral("calculation")));

    ASSERT_NO_FATAL_FAILURE(GoHome());
    QWidget* payees = OpenFromHome(QStringLiteral("人员信息采集"));
    ASSERT_NE(payees, nullptr) << "the payee list did not open again";
    WaitForAnswers();
    ASSERT_NO_FATAL_FAILURE(SearchByName(*payees, QStringLiteral("姓名:"), 3, QStringLiteral("payees")));
}

}  // namespace
}  // namespace road_test
