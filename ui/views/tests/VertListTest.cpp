// The four-level cascading list, fed from the residence-address dictionary as the payee screens feed it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QTest>
#include <QWheelEvent>

#include <set>

#include "framework/dictionaries/CodeDictService.h"
#include "ui/views/FrmVertListControl.h"

namespace kwo::ui {
namespace {

// The dictionary returns UTF-8 in std::string, which fromStdString decodes.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Builds 项00, 项01 and so on. The two-digit padding makes text order equal number order up to 100
// entries, so index 10 is 项10 after sorting too.
QString Numbered(int count) {
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("项%1").arg(i, 2, 10, QLatin1Char('0'));
    return lines.join(QStringLiteral("\r\n"));
}

// A picker whose levels come from a function of the path; it records what the list tells it.
class TestPicker : public TVertListPicker {
  public:
    QWidget control;
    // Levels that report having a click event; a test empties the set to make the list stop at the
    // first click.
    std::set<int> events{1, 2, 3, 4};
    // Gives the entries of the level after the clicked one. If unset, the list argument stays as
    // it was passed in.
    std::function<QString(int level, const QStringList& names)> next;
    std::vector<std::pair<int, QString>> namesSet;
    // One path per ListClick call, so its size counts how often the list asked.
    std::vector<QStringList> asked;
    QStringList completed;
    int closeUps = 0;

    QWidget* PickerControl() override { return &control; }
    int ItemHeight() const override { return 26; }
    bool HasListClick(int level) const override { return events.count(level) > 0; }
    // Level 4 has nothing below it, so the path is stored as the final result. For the other
    // levels the answer goes back through the list reference.
    void ListClick(int level, QWidget*, const QStringList& names, QString& list) override {
        asked.push_back(names);
        if (level == 4)
            completed = names;
        else if (next)
            list = next(level, names);
    }
    void SetListName(int level, const QString& name) override { namesSet.emplace_back(level, name); }
    void CloseUp() override { ++closeUps; }
};

// The dictionary is loaded once for the suite and shared through static members, while each test
// gets its own picker and list.
class VertListTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        CodeDictSources sources;
        sources.folder = [] { return std::filesystem::path(KWO_STAGE_DIR) / "resources" / "Dicts"; };
        service_ = new TCodeDictService(sources);
        addresses_ = service_->GetJZDZCodeDict();
        // A failed load reports the service's own message.
        ASSERT_TRUE(addresses_) << service_->GetErrorInfo()->GetErrorMsg();
    }
    static void TearDownTestSuite() {
        // Releases the dictionary before the service it came from.
        addresses_ = nullptr;
        service_ = nullptr;
    }
    // Feeds each level from the dictionary, passing as many names as have been chosen: one for
    // cities, two for districts, three for streets. The default case is level 3, since ListClick
    // handles level 4 itself.
    void SetUp() override {
        picker_.next = [](int level, const QStringList& n) {
            const auto s = [&n](int i) { return n[i].toStdString(); };
            switch (level) {
                case 1:
                    return Q(addresses_->GetCityNameList(s(0)));
                case 2:
                    return Q(addresses_->GetDistrictNameList(s(0), s(1)));
                default:
                    return Q(addresses_->GetStreetNameList(s(0), s(1), s(2)));
            }
        };
        picker_.control.show();
    }
    // Finds a panel by its hint, which holds the full text even when the entry is too long to be
    // drawn whole. Returns null if the level has no such entry.
    TMyPanel* Entry(int level, const QString& text) const {
        for (TMyPanel* panel : list_.Panels(level))
            if (panel->Hint() == text)
                return panel;
        return nullptr;
    }
    // Looks the panel up on each call, because a new choice rebuilds the columns after it. The
    // ASSERT leaves only this helper, not the test that called it.
    void Click(int level, const QString& text) {
        TMyPanel* panel = Entry(level, text);
        ASSERT_NE(panel, nullptr) << text.toStdString();
        QTest::mouseClick(panel, Qt::LeftButton);
    }
    // Sends the event to the list itself, with a position at the middle of the column; that
    // position is what names the column. sendEvent handles it before returning, so the scroll
    // position can be checked at once.
    void Wheel(int level, int delta) {
        const QPoint at = list_.Column(level)->geometry().center();
        QWheelEvent wheel(at, list_.mapToGlobal(at), {}, QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&list_, &wheel);
    }

    static Ref<TCodeDictService> service_;
    static Ref<IJZDZCodeDict> addresses_;
    // Must stay declared before list_, which gets its address: members are built in this order and
    // destroyed in reverse, so the picker outlives the list.
    TestPicker picker_;
    TFrmVertListControl list_{&picker_};
};

Ref<TCodeDictService> VertListTest::service_;
Ref<IJZDZCodeDict> VertListTest::addresses_;

TEST_F(VertListTest, EntriesAreSortedAndAScrollBarNarrowsThemBeyondSixRows) {
    // Six rows of 26 pixels fill the 156 visible ones, so the seventh brings the bar, which takes
    // 9 pixels of width. The last case goes back to one entry to see the bar hidden and the width
    // restored.
    const struct {
        int count;
        bool bar;
        int width;
    } cases[] = {{6, false, 149}, {7, true, 140}, {1, false, 149}};
    for (const auto& c : cases) {
        QStringList lines = Numbered(c.count).split(QStringLiteral("\r\n"));
        // Loaded in reverse and joined by "\n" instead of "\r\n", so the check covers both the
        // sorting and the other line ending.
        std::reverse(lines.begin(), lines.end());
        list_.LoadFirstLevel(lines.join(QStringLiteral("\n")));
        EXPECT_EQ(list_.Entries(1), Numbered(c.count).split(QStringLiteral("\r\n"))) << c.count;
        EXPECT_EQ(!list_.ScrollBar(1)->isHidden(), c.bar) << c.count;
        EXPECT_EQ(list_.Panels(1).front()->width(), c.width) << c.count;
        // With seven entries the last panel is at 156, just below the visible rows.
        EXPECT_EQ(list_.Panels(1).back()->y(), (c.count - 1) * 26);
        EXPECT_EQ(list_.size(), QSize(154, 160));
    }
    // Letter case does not decide the order; Chinese goes by its codes (pinyin for common characters).
    list_.LoadFirstLevel(QStringLiteral("b\nA\n上海\n北京\na"));
    EXPECT_EQ(list_.Entries(1), (QStringList{"A", "a", "b", QStringLiteral("北京"), QStringLiteral("上海")}));
}

TEST_F(VertListTest, AnAddressIsChosenLevelByLevelFromTheDictionary) {
    list_.LoadFirstLevel(Q(addresses_->GetProvincesNameList()));
    list_.show();
    EXPECT_EQ(list_.Entries(1).size(), 34);
    Click(1, QStringLiteral("广东省"));
    EXPECT_EQ(list_.Entries(2).size(), 21);
    EXPECT_FALSE(list_.Column(2)->isHidden());
    EXPECT_TRUE(list_.Column(3)->isHidden());
    // One column takes 154 pixels and each further one 150, so two give 304 and four give 604.
    EXPECT_EQ(list_.width(), 304);
    EXPECT_EQ(Entry(1, QStringLiteral("广东省"))->TextColor(), TMyPanel::kChosenColor);

    // The chosen entry again: the next column is not rebuilt.
    const std::vector<TMyPanel*> cities = list_.Panels(2);
    Click(1, QStringLiteral("广东省"));
    EXPECT_EQ(list_.Panels(2), cities);

    // Another province: the old one loses its highlight.
    Click(1, QStringLiteral("北京市"));
    EXPECT_EQ(Entry(1, QStringLiteral("广东省"))->TextColor(), 0u);
    Click(2, QStringLiteral("市辖区"));
    Click(3, QStringLiteral("东城区"));
    EXPECT_EQ(list_.width(), 604);
    // Without this the later check that the list has closed would prove nothing.
    ASSERT_TRUE(list_.isVisible());
    const QString street = QStringLiteral("东华门街道");
    Click(4, street);

    EXPECT_FALSE(list_.isVisible());
    EXPECT_EQ(picker_.completed, (QStringList{QStringLiteral("北京市"), QStringLiteral("市辖区"),
                                              QStringLiteral("东城区"), street}));
    EXPECT_EQ(list_.ListName(1), QStringLiteral("北京市"));
    EXPECT_EQ(list_.ListName(4), street);
    // Only the last level is reported by name; the picker learns the names above it from the path
    // passed to ListClick.
    EXPECT_EQ(picker_.namesSet, (std::vector<std::pair<int, QString>>{{4, street}}));
    EXPECT_EQ(picker_.closeUps, 1);
}

TEST_F(VertListTest, AnEmptyNextLevelCompletesThePathThere) {
    // Old names on all four levels make it visible that completing at level 2 blanks levels 3 and
    // 4.
    for (int level = 1; level <= 4; ++level)
        list_.SetListName(level, QStringLiteral("旧%1").arg(level));
    picker_.next = [](int level, const QStringList&) {
        return level == 1 ? QStringLiteral("二甲\n二乙") : QString();
    };
    list_.LoadFirstLevel(QStringLiteral("一甲\n一乙"));
    list_.show();
    Click(1, QStringLiteral("一乙"));
    Click(2, QStringLiteral("二甲"));
    EXPECT_FALSE(list_.isVisible());
    EXPECT_EQ(list_.ListName(1), QStringLiteral("一乙"));
    EXPECT_EQ(list_.ListName(2), QStringLiteral("二甲"));
    EXPECT_TRUE(list_.ListName(3).isEmpty());
    EXPECT_TRUE(list_.ListName(4).isEmpty());
    // The level where the path ends is reported first, then an empty name for each level below it,
    // so the picker can drop what it held there.
    EXPECT_EQ(picker_.namesSet,
              (std::vector<std::pair<int, QString>>{{2, QStringLiteral("二甲")}, {3, {}}, {4, {}}}));

    // Without the event of a level the first click there completes the path.
    picker_.events = {};
    picker_.namesSet.clear();
    list_.LoadFirstLevel(QStringLiteral("一甲\n一乙"));
    list_.show();
    Click(1, QStringLiteral("一甲"));
    EXPECT_EQ(picker_.namesSet.front(), std::make_pair(1, QStringLiteral("一甲")));
    EXPECT_TRUE(list_.ListName(2).isEmpty());
}

TEST_F(VertListTest, TheWheelStopsAtTheFirstAndTheLastSixEntries) {
    list_.LoadFirstLevel(Numbered(20));
    list_.show();
    TWendrixScrollBar* bar = list_.ScrollBar(1);
    // 20 entries are 520 pixels high, numbered 0 to 519. With 156 visible, the furthest position
    // is 520 - 156 = 364, which is 14 * 26.
    EXPECT_EQ(bar->Max(), 20 * 26 - 1);
    EXPECT_EQ(bar->PageSize(), 156);
    Wheel(1, -120);
    // One notch scrolls 6 pixels, and the panels move up by the same amount.
    EXPECT_EQ(bar->Position(), 6);
    EXPECT_EQ(list_.Panels(1)[1]->y(), 26 - 6);
    // 100 notches would be 600 pixels, well past the end at 364, so the position has to be held
    // there. The last entry then sits in the sixth visible row.
    for (int i = 0; i < 100; ++i)
        Wheel(1, -120);
    EXPECT_EQ(bar->Position(), 14 * 26);
    EXPECT_EQ(list_.Panels(1).back()->y(), 5 * 26);
    for (int i = 0; i < 100; ++i)
        Wheel(1, 120);
    EXPECT_EQ(bar->Position(), 0);
    EXPECT_EQ(list_.Panels(1).front()->y(), 0);

    // A column without a scroll bar does not move.
    list_.LoadFirstLevel(Numbered(5));
    Wheel(1, -120);
    EXPECT_EQ(list_.Panels(1)[1]->y(), 26);
}

TEST_F(VertListTest, AReloadShowsTheStoredPathAndScrollsToTheChosenEntry) {
    const QStringList first = Numbered(20).split(QStringLiteral("\r\n"));
    list_.SetListName(1, first[10]);
    list_.SetListName(2, QStringLiteral("乙"));
    list_.SetListName(3, QStringLiteral("丙"));
    picker_.next = [](int level, const QStringList& names) {
        // At level 1 the path must hold just the first name, although names for levels 2 and 3 are
        // stored as well.
        if (level == 1 && names == QStringList{QStringLiteral("项10")})
            return QStringLiteral("甲\n乙");
        if (level == 2)
            return QStringLiteral("丙\n丁");
        return QString();
    };
    list_.ReloadSelection(Numbered(20));

    EXPECT_EQ(list_.ChosenIndex(1), 10);
    // Entry 10 lies at 260; scrolled by 130 it is drawn at 130 and ends at 156, the last fully
    // visible row.
    EXPECT_EQ(list_.ScrollBar(1)->Position(), 26 * 5);
    TMyPanel* chosen = list_.Panels(1)[10];
    EXPECT_EQ(chosen->TextColor(), TMyPanel::kChosenColor);
    EXPECT_GE(chosen->y(), 0);
    EXPECT_LE(chosen->y() + 26, 156);
    EXPECT_EQ(list_.ChosenIndex(2), 1);
    EXPECT_EQ(list_.ChosenIndex(3), 0);
    EXPECT_FALSE(list_.Column(3)->isHidden());
    EXPECT_TRUE(list_.Column(4)->isHidden());
    EXPECT_EQ(list_.width(), 454);
    // Only levels 1 and 2 are asked. The name stored for level 3 is highlighted but fetches no
    // fourth column, so three columns give 154 + 2 * 150 = 454.
    EXPECT_EQ(picker_.asked.size(), 2u);
}

TEST_F(VertListTest, ALongEntryShowsItsWholeTextInABalloonForAWhile) {
    list_.LoadFirstLevel(QStringLiteral("短\n新疆维吾尔自治区伊犁哈萨克自治州察布查尔锡伯自治县"));
    list_.show();
    TMyPanel* shortOne = Entry(1, QStringLiteral("短"));
    // Sorting decides the order, so the long entry is whichever of the two is not the short one.
    TMyPanel* longOne = list_.Panels(1)[1] == shortOne ? list_.Panels(1)[0] : list_.Panels(1)[1];
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(shortOne, &enter);
    // The short text fits its panel, so no balloon is prepared for it.
    EXPECT_FALSE(shortOne->ShowTimer().isActive());
    QApplication::sendEvent(longOne, &enter);
    ASSERT_TRUE(longOne->ShowTimer().isActive());
    EXPECT_EQ(longOne->ShowTimer().interval(), 500);

    // Emits the timer's signal by name, so that the handler runs now and the test need not wait
    // 500 ms. The hide timer below is fired the same way.
    QMetaObject::invokeMethod(&longOne->ShowTimer(), "timeout");
    ASSERT_NE(longOne->Balloon(), nullptr);
    EXPECT_EQ(longOne->Balloon()->MsgText(), longOne->Hint());
    EXPECT_TRUE(longOne->HideTimer().isActive());
    EXPECT_EQ(longOne->HideTimer().interval(), 1000);
    QMetaObject::invokeMethod(&longOne->HideTimer(), "timeout");
    EXPECT_EQ(longOne->Balloon(), nullptr);

    // Leaving before the balloon shows stops it.
    QApplication::sendEvent(longOne, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(longOne, &leave);
    EXPECT_FALSE(longOne->ShowTimer().isActive());
}

}  // namespace
}  // namespace kwo::ui
