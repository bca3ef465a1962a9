#pragma once
// Every window the application shows carries a title of its own, which the window manager shows (a
// task bar, a window list, a switcher): a window left untitled would carry the program's file name. A
// window without a title takes the caption its face shows (the kit's title label, "lblSysTitle"), else
// the title of the window that owns it (a hint, a drop-down, a progress window of a page).

#include <QString>

class QWidget;

namespace kwo::ui {

// The title an untitled window takes by the rule above; empty when it has neither.
QString WindowCaptionOf(const QWidget& window);

// Applies the rule to every top-level window the application shows, as it is shown. One per
// application, however many modules call it.
void InstallWindowTitles();

}  // namespace kwo::ui
