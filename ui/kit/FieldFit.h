#pragma once
// A field whose placeholder tells the rule of what goes in (a password's strength rule) is wide
// enough to show it whole, at any font and scale, rather than elide the rule away; and a list's column
// is as wide as its caption.

class QHeaderView;
class QLineEdit;

namespace kwo::ui {

// Makes `edit` at least as wide as its placeholder text needs; it keeps its width when that is more.
void WidenToPlaceholder(QLineEdit& edit);

// Makes every shown column of `header` at least as wide as its caption needs in the header's own
// face (style sheet, font, sort mark), and with `entries` as its list's entries need, now and each
// time the header shows, resizes or changes its face; a column that is wider keeps its width. A column
// that takes the room left keeps doing so while the room is enough, and holds what it needs when not.
void WidenToCaptions(QHeaderView& header, bool entries = false);

}  // namespace kwo::ui
