#pragma once
// The setter of a property a widget draws: the field takes the value and the widget is repainted.

#include <QWidget>
#include <utility>

namespace kwo::ui {

template <class T, class V>
void Redraw(QWidget* widget, T& field, V&& value) {
    field = std::forward<V>(value);
    widget->update();
}

}  // namespace kwo::ui
