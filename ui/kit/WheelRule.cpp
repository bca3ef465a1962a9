#include "ui/kit/WheelRule.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QPointer>
#include <QVariant>
#include <QWheelEvent>

namespace kwo::ui {

namespace {

constexpr char kInstalledProperty[] = "kwoWheelRule";
constexpr char kChosenProperty[] = "kwoWheelChosen";

bool TakesWheelWhenChosen(const QObject* object) {
    return qobject_cast<const QComboBox*>(object) || qobject_cast<const QAbstractSpinBox*>(object);
}

// The field a wheel over `widget` would change: the widget itself, or the field its editor belongs to
// (the line edit of a spin box or of an editable combo box).
QWidget* FieldOf(QWidget* widget) {
    for (int depth = 0; widget && depth < 2; ++depth, widget = widget->parentWidget()) {
        if (TakesWheelWhenChosen(widget))
            return widget;
        if (widget->isWindow())
            break;
    }
    return nullptr;
}

bool Chosen(const QWidget* field) {
    return field->hasFocus() && field->property(kChosenProperty).toBool();
}

// The scrolling form that holds `field`, as its viewport.
QWidget* FormViewportOf(QWidget* field) {
    for (QWidget* up = field->parentWidget(); up; up = up->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(up))
            return area->viewport();
        if (up->isWindow())
            break;
    }
    return nullptr;
}

class TWheelRule : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Polish:
                if (auto* widget = qobject_cast<QWidget*>(watched);
                    widget && TakesWheelWhenChosen(widget) && widget->focusPolicy() == Qt::WheelFocus)
                    widget->setFocusPolicy(Qt::StrongFocus);
                break;
            case QEvent::FocusIn:
                // The focus may land on the field's own editor (its focus proxy).
                if (QWidget* field =
                        watched->isWidgetType() ? FieldOf(static_cast<QWidget*>(watched)) : nullptr) {
                    switch (static_cast<QFocusEvent*>(event)->reason()) {
                        case Qt::MouseFocusReason:
                        case Qt::TabFocusReason:
                        case Qt::BacktabFocusReason:
                        case Qt::ShortcutFocusReason:
                            field->setProperty(kChosenProperty, true);
                            break;
                        case Qt::ActiveWindowFocusReason:
                        case Qt::PopupFocusReason:
                            break;  // the focus comes back to where the clerk left it
                        default:
                            field->setProperty(kChosenProperty, false);
                    }
                }
                break;
            case QEvent::FocusOut:
                if (QWidget* field =
                        watched->isWidgetType() ? FieldOf(static_cast<QWidget*>(watched)) : nullptr) {
                    const auto reason = static_cast<QFocusEvent*>(event)->reason();
                    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                        field->setProperty(kChosenProperty, false);
                }
                break;
            case QEvent::Wheel:
                if (auto* widget = qobject_cast<QWidget*>(watched))
                    return PassOn(widget, static_cast<QWheelEvent*>(event));
                break;
            default:
                break;
        }
        return false;
    }

  private:
    // Hands a wheel over a field the clerk did not choose to the form around it; true when the field
    // must not see it.
    bool PassOn(QWidget* widget, QWheelEvent* wheel) {
        QWidget* field = FieldOf(widget);
        if (field == nullptr || passing_)
            return false;
        if (Chosen(field)) {
            if (field == widget)
                return false;
            // Over the field's own editor: the field turns, as the editor would hand it on.
            wheel->setAccepted(Resend(*wheel, field));
            return true;
        }
        if (QWidget* form = FormViewportOf(field))
            Resend(*wheel, form);
        wheel->accept();
        return true;
    }

    // The wheel once more, to `target` under the same pointer; whether the target took it.
    bool Resend(const QWheelEvent& wheel, QWidget* target) {
        QWheelEvent again(target->mapFromGlobal(wheel.globalPosition()), wheel.globalPosition(),
                          wheel.pixelDelta(), wheel.angleDelta(), wheel.buttons(), wheel.modifiers(),
                          wheel.phase(), wheel.inverted(), wheel.source());
        passing_ = true;
        QCoreApplication::sendEvent(target, &again);
        passing_ = false;
        return again.isAccepted();
    }

    bool passing_ = false;
};

}  // namespace

void InstallWheelRule() {
    auto* app = qApp;
    if (app == nullptr || app->property(kInstalledProperty).toBool())
        return;
    app->setProperty(kInstalledProperty, true);
    app->installEventFilter(new TWheelRule(app));
}

}  // namespace kwo::ui
