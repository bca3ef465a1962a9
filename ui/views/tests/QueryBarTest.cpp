// The query bar as the lists describe it: the payee's fields each list has, in its order and under
// their names, the list's own fields after them, unfolded by the list's toggle, "查询" and "重置" used
// as a clerk uses them.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <vector>

#include "ui/kit/testing/ModalAnswers.h"
#include "ui/views/QueryBar.h"

namespace kwo::ui {
namespace {

// captions[i] is the caption expected at fields[i]; the two lists have to be kept in step. The
// captions are UTF-8 and are decoded where they are compared.
struct QueryBarCase {
    const char* what;
    std::vector<TQueryField> fields;
    std::vector<const char*> captions;  // in the tab order
};

// Make keeps one window at a time. The tests get at the bar through the reference it returns and
// fold or unfold it through toggle_.
class QueryBarTest : public ::testing::Test {
  protected:
    // A list's head with its toggle and a bar of `look`, shown.
    TQueryBar& Make(TQueryBarLook look) {
        // A further call destroys the earlier window with its toggle and fields, so widget
        // pointers taken from an earlier bar must not be used after it. The reference returned is
        // to the same member on each call and then describes the new bar.
        window_ = std::make_unique<QWidget>();
        auto* column = new QVBoxLayout(window_.get());
        toggle_ = new QPushButton(QStringLiteral("展开查询条件"), window_.get());
        column->addWidget(toggle_);
        bar_ = TQueryBar(look, window_.get());
        // The bar starts folded once it has its toggle, which is why the tests click toggle_
        // before they use the fields.
        bar_.pnlSearchPanel->UseToggle(toggle_);
        column->addWidget(bar_.pnlSearchPanel);
        window_->show();
        return bar_;
    }
    // The caption the clerk reads before the field: the label the field stands with.
    static QString CaptionOf(QWidget* field) {
        // Looks at the direct children of the field's parent and takes the first label, so it
        // relies on a field sharing its parent with its own caption. Without a label the result is
        // an empty text, which fails the comparison instead of crashing.
        auto* caption = field->parentWidget()->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        return caption ? caption->text() : QString();
    }

    std::unique_ptr<QWidget> window_;
    QPushButton* toggle_ = nullptr;
    TQueryBar bar_;
};

TEST_F(QueryBarTest, EachListsPayeeFieldsStandInItsOrderUnderTheirNames) {
    const std::vector<QueryBarCase> cases = {
        {"the income lists",
         {TQueryField::GH, TQueryField::XM, TQueryField::ZZHM, TQueryField::SFJCLSGL},
         {"工号：", "姓名：", "证照号码：", "是否残孤烈:"}},
        {"the tax calculation",
         {TQueryField::ZZHM, TQueryField::GH, TQueryField::XM},
         {"证照号码：", "工号：", "姓名："}},
        {"a detail by name and number", {TQueryField::XM, TQueryField::ZZHM}, {"姓名：", "证照号码："}},
    };
    for (const QueryBarCase& c : cases) {
        SCOPED_TRACE(c.what);
        TQueryBarLook look;
        look.fields = c.fields;
        look.named = true;
        TQueryBar& bar = Make(look);
        // Both arrays are indexed by the number of the TQueryField value, in the order GH, XM,
        // ZZHM, SFJCLSGL. Reordering the enumeration means reordering them too.
        QWidget* byField[] = {bar.edtEdtGH, bar.edtEdtXM, bar.edtEdtZZHM, bar.cbxSFJCLSGL_search};
        const char* names[] = {"edtEdtGH", "edtEdtXM", "edtEdtZZHM", "cbxSFJCLSGL_search"};
        for (size_t kind = 0; kind < 4; ++kind) {
            const bool has =
                std::find(c.fields.begin(), c.fields.end(), static_cast<TQueryField>(kind)) != c.fields.end();
            // A field the list does not ask for is not made at all: its pointer is null, not a
            // hidden widget. The names are there because the look asks for them with named.
            EXPECT_EQ(byField[kind] != nullptr, has) << names[kind];
            if (has) {
                EXPECT_EQ(byField[kind]->objectName(), QString::fromUtf8(names[kind]));
            }
        }
        QTest::mouseClick(toggle_, Qt::LeftButton);
        ASSERT_TRUE(bar.pnlSearchPanel->isVisible());
        // Tab goes from field to field in the order the list shows them, then to "查询".
        QWidget* first = byField[static_cast<size_t>(c.fields.front())];
        first->setFocus();
        QWidget* at = first;
        for (const char* caption : c.captions) {
            EXPECT_EQ(CaptionOf(at), QString::fromUtf8(caption));
            at = at->nextInFocusChain();
            // Steps over what Tab would not stop at, such as labels. The focus chain is a ring
            // that contains the focusable first field, so the loop comes to an end.
            while (at->focusPolicy() == Qt::NoFocus)
                at = at->nextInFocusChain();
        }
        // One step has been taken for each caption, so after the last field the walk must stand on
        // the search button. A further field in between would show up here.
        EXPECT_EQ(at, bar.btnSearch);
    }
}

TEST_F(QueryBarTest, ResetEmptiesThePayeesFieldsAndPutsTheListsOwnBack) {
    TQueryBarLook look;
    // The default look already has the other three fields, which are used below; this adds the
    // choice to them.
    look.fields.push_back(TQueryField::SFJCLSGL);
    look.jobNumberInputMethod = false;
    // Described as checked, so putting this box back means checking it, whereas the payee's fields
    // go back to empty.
    look.own = {{.kind = TSearchFieldKind::Check, .caption = QStringLiteral("待报送"), .checked = true}};
    TQueryBar& bar = Make(look);
    EXPECT_FALSE(bar.edtEdtGH->testAttribute(Qt::WA_InputMethodEnabled)) << "job numbers are typed in ASCII";
    EXPECT_TRUE(bar.edtEdtXM->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_TRUE(bar.edtEdtGH->objectName().isEmpty()) << "unnamed unless the list asks";
    // Own takes the widget's type as well as its index: index 0 is a check box, so asking for a
    // combo box there gives nullptr.
    QCheckBox* own = bar.Own<QCheckBox>(0);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(bar.Own<QComboBox>(0), nullptr);

    QTest::mouseClick(toggle_, Qt::LeftButton);
    EXPECT_EQ(toggle_->text(), QStringLiteral("收折查询条件"));
    QSignalSpy searched(bar.pnlSearchPanel, &TSearchBar::Searched);
    QSignalSpy cleared(bar.pnlSearchPanel, &TSearchBar::Cleared);
    testing::TypeInto(*bar.edtEdtGH, QStringLiteral("P001"));
    testing::TypeInto(*bar.edtEdtXM, QStringLiteral("王芳"));
    testing::TypeInto(*bar.edtEdtZZHM, QString(41, QLatin1Char('1')));
    EXPECT_EQ(bar.edtEdtZZHM->text().size(), 40) << "at most 40 characters";
    // Like the texts above, the choice and the box are moved off their starting values, or the
    // reset below would have nothing to prove.
    bar.cbxSFJCLSGL_search->setCurrentIndex(1);
    QTest::mouseClick(own, Qt::LeftButton);
    ASSERT_FALSE(own->isChecked());
    QTest::mouseClick(bar.btnSearch, Qt::LeftButton);
    EXPECT_EQ(searched.count(), 1);

    // Reset sends Cleared and leaves the count of Searched at the 1 from the click before. The
    // choice returns to its prompt entry and the list's own box to its described state.
    QTest::mouseClick(bar.btnClear, Qt::LeftButton);
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_EQ(searched.count(), 1) << "重置 queries nothing";
    for (QLineEdit* edit : {bar.edtEdtGH, bar.edtEdtXM, bar.edtEdtZZHM})
        EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_EQ(bar.cbxSFJCLSGL_search->currentText(), QStringLiteral("－请选择－"));
    EXPECT_TRUE(own->isChecked());

    // A second click folds the bar again, and the toggle's text goes back with it.
    QTest::mouseClick(toggle_, Qt::LeftButton);
    EXPECT_FALSE(bar.pnlSearchPanel->isVisible());
    EXPECT_EQ(toggle_->text(), QStringLiteral("展开查询条件"));
}

TEST_F(QueryBarTest, OnLinesTheFieldsTheButtonsAndTheListsOwnStandWhereDescribed) {
    // Both are filled in by the make callbacks below, which hold them by reference. They are null
    // until Make builds the bar, so they are checked after that call.
    QPushButton* back = nullptr;
    QCheckBox* state = nullptr;
    // A custom field is handed over as a layout. The widget already has the bar as its parent when
    // it comes in; the line just gives it its place.
    const auto made = [](QWidget* widget) {
        auto* line = new QHBoxLayout;
        line->addWidget(widget);
        return line;
    };
    TQueryBarLook look;
    look.fields = {TQueryField::XM, TQueryField::ZZHM};
    look.bar.arrange = TSearchBarArrange::Lines;
    look.before = {
        {.kind = TSearchFieldKind::Choice, .caption = QStringLiteral("所得项目："), .items = {"全部"}}};
    // The order here is the order on screen and for Tab: the two buttons, a stretch that takes the
    // free width, then "返回" at the right. The entry with newLine starts the second line.
    look.own = {
        {.kind = TSearchFieldKind::Buttons},
        {.kind = TSearchFieldKind::Stretch},
        {.kind = TSearchFieldKind::Custom,
         .make = [&](QWidget* bar) { return made(back = new QPushButton(QStringLiteral("返回"), bar)); }},
        {.kind = TSearchFieldKind::Custom,
         .caption = QStringLiteral("报送状态："),
         .newLine = true,
         .make = [&](QWidget* bar) { return made(state = new QCheckBox(QStringLiteral("待报送"), bar)); }}};
    TQueryBar& bar = Make(look);
    QTest::mouseClick(toggle_, Qt::LeftButton);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(bar.edtEdtGH, nullptr);
    auto* choice = bar.pnlSearchPanel->Choice(0);
    ASSERT_NE(choice, nullptr);

    // Tab passes the fields, "查询" and "重置" where they stand, then the list's own.
    std::vector<QWidget*> order{choice};
    // Seven stops are expected: the choice, two fields, two buttons, "返回" and the state box. The
    // first is already in the list, so six steps follow, each passing over widgets that take no
    // focus.
    while (order.size() < 7) {
        QWidget* next = order.back()->nextInFocusChain();
        while (next->focusPolicy() == Qt::NoFocus)
            next = next->nextInFocusChain();
        order.push_back(next);
    }
    EXPECT_EQ(order, (std::vector<QWidget*>{choice, bar.edtEdtXM, bar.edtEdtZZHM, bar.btnSearch, bar.btnClear,
                                            back, state}));
    // One line up to "返回", which the stretch puts at the right end; the states on the next line.
    const auto at = [&bar](QWidget* w) { return w->mapTo(bar.pnlSearchPanel, QPoint(0, w->height() / 2)); };
    // The helper maps the middle of a widget's left edge into the panel, so widgets of different
    // heights on one line still give the same y.
    for (QWidget* w : {static_cast<QWidget*>(bar.edtEdtXM), static_cast<QWidget*>(bar.btnClear),
                       static_cast<QWidget*>(back)})
        EXPECT_EQ(at(w).y(), at(choice).y());
    EXPECT_EQ(back->geometry().right(), bar.pnlSearchPanel->contentsRect().right());
    // The middle of "返回" plus half its height is its lower edge, so the box's middle has to lie
    // below the whole button, not just a little lower.
    EXPECT_GT(at(state).y(), at(back).y() + back->height() / 2);

    // Turning this off drops both buttons, although the description still has its Buttons entry.
    // Make replaces the window here, so back, state and choice are not used again.
    look.bar.searchButton = false;
    TQueryBar& own = Make(look);
    EXPECT_EQ(own.btnSearch, nullptr) << "the list makes its own buttons";
    EXPECT_EQ(own.btnClear, nullptr);
}

}  // namespace
}  // namespace kwo::ui
