// The wheel over a form: a combo box or spin box (a date and time field is one) changes only once the
// clerk chose it by a click or the keyboard; before that the wheel scrolls the form and every field
// keeps its value.

#include "ui/kit/WheelRule.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <functional>

#include "ui/kit/testing/ScreenTest.h"

namespace kwo::ui {
namespace {

// One notch of the wheel turned down over `widget` near its left end, delivered where the pointer is.
void WheelDown(QWidget* widget) {
    const QPoint middle(12, widget->height() / 2);
    QWidget* target = widget->childAt(middle) ? widget->childAt(middle) : widget;
    const QPointF at = target->mapFrom(widget, middle);
    QWheelEvent wheel(at, target->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

struct Field {
    const char* name;
    std::function<QWidget*(QWidget* parent)> make;
    std::function<QString(QWidget*)> value;
};

const Field kFields[] = {
    {"combo box",
     [](QWidget* p) {
         auto* combo = new QComboBox(p);
         combo->addItems({QStringLiteral("雇员"), QStringLiteral("保险营销员"), QStringLiteral("其他")});
         return combo;
     },
     [](QWidget* w) { return static_cast<QComboBox*>(w)->currentText(); }},
    {"editable combo box",
     [](QWidget* p) {
         auto* combo = new QComboBox(p);
         combo->setEditable(true);
         combo->addItems({QStringLiteral("北京"), QStringLiteral("上海"), QStringLiteral("广州")});
         return combo;
     },
     [](QWidget* w) { return static_cast<QComboBox*>(w)->currentText(); }},
    {"spin box",
     [](QWidget* p) {
         auto* spin = new QSpinBox(p);
         spin->setRange(0, 99);
         spin->setValue(50);
         return spin;
     },
     [](QWidget* w) { return QString::number(static_cast<QSpinBox*>(w)->value()); }},
};

TEST(WheelRuleTest, TheWheelScrollsTheFormUntilTheClerkChoosesAField) {
    InstallWheelRule();
    for (const Field& kind : kFields) {
        SCOPED_TRACE(kind.name);
        QScrollArea area;
        auto* form = new QWidget;
        auto* rows = new QVBoxLayout(form);
        QWidget* field = nullptr;
        for (int i = 0; i < 30; ++i) {
            QWidget* made = kind.make(form);
            rows->addWidget(made);
            if (i == 5)
                field = made;
        }
        area.setWidget(form);
        area.resize(300, 200);
        area.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
        area.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
        QScrollBar* bar = area.verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0);
        const QString before = kind.value(field);

        // Not chosen: the form scrolls, the field keeps its value and does not take the focus.
        WheelDown(field);
        EXPECT_EQ(kind.value(field), before);
        EXPECT_GT(bar->value(), 0);
        EXPECT_FALSE(field->hasFocus());

        // Focused by the program (not by the clerk): still the form's.
        const int scrolled = bar->value();
        field->setFocus(Qt::OtherFocusReason);
        WheelDown(field);
        EXPECT_EQ(kind.value(field), before);
        EXPECT_GT(bar->value(), scrolled);

        // Chosen by the keyboard, then by a click: the wheel is the field's.
        for (Qt::FocusReason reason : {Qt::TabFocusReason, Qt::MouseFocusReason}) {
            area.setFocus(Qt::OtherFocusReason);
            field->setFocus(reason);
            const QString was = kind.value(field);
            const int at = bar->value();
            WheelDown(field);
            EXPECT_NE(kind.value(field), was) << reason;
            EXPECT_EQ(bar->value(), at) << reason;
        }
        // Left: the form's again.
        area.setFocus(Qt::TabFocusReason);
        const QString left = kind.value(field);
        WheelDown(field);
        EXPECT_EQ(kind.value(field), left);
    }
}

}  // namespace
}  // namespace kwo::ui
