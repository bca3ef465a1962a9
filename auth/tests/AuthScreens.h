#pragma once
// What the plug-in screen tests share.

#include <QString>
#include <QWidget>

// Clicks the kit button of that caption (visible and enabled) with the mouse; false when none. The
// button is found by its caption property, so that it is found in a dialog of a loaded module too.
bool ClickKitButton(QWidget& root, const QString& caption);
