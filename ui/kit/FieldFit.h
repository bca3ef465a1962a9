#pragma once
// A field whose placeholder tells the rule of what goes in (a password's strength rule) is wide
// enough to show it whole, at any font and scale, rather than elide the rule away.

class QLineEdit;

namespace kwo::ui {

// Makes `edit` at least as wide as its placeholder text needs; it keeps its width when that is more.
void WidenToPlaceholder(QLineEdit& edit);

}  // namespace kwo::ui
