#pragma once
// The mouse wheel never changes a field the clerk did not choose. A combo box, spin box or date field
// takes the wheel only while it has the focus it got from a click or the keyboard; otherwise the wheel
// goes on to the form that holds the field, which scrolls, and the field keeps its value. Such fields
// no longer take the focus from the wheel itself.

namespace kwo::ui {

// Applies the rule above to every widget of the application. One per application, however many
// modules call it.
void InstallWheelRule();

}  // namespace kwo::ui
