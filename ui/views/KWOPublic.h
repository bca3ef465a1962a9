#pragma once
// What the kit controls share: the kind of a check message and the Enter-as-Tab rule.

#include <QKeyEvent>
#include <QWidget>

namespace kwo::ui {

// htErr with a non-empty message turns a control's frame red and shows the message in a balloon.
enum class THintType { htNull, htErr };

// Moves the focus on like Tab; true when the key was Enter (or Return) and has been used.
inline bool TabOnEnterKey(QWidget* control, QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    QWidget* next = control->nextInFocusChain();
    while (next && next != control &&
           !(next->focusPolicy() & Qt::TabFocus && next->isEnabled() && next->isVisibleTo(control->window())))
        next = next->nextInFocusChain();
    if (next && next != control)
        next->setFocus(Qt::TabFocusReason);
    return true;
}

}  // namespace kwo::ui
