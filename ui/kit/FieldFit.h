#pragma once
// A field whose placeholder tells the rule of what goes in (a password's strength rule) is wide
// enough to show it whole, at any font and scale, rather than elide the rule away; a list's columns
// are as wide as their captions and figures; a text box is told the height its whole text needs.

class QHeaderView;
class QLineEdit;
class QPlainTextEdit;

namespace kwo::ui {

// Makes `edit` at least as wide as its placeholder text needs; it keeps its width when that is more.
void WidenToPlaceholder(QLineEdit& edit);

// Makes every shown column of `header` at least as wide as its caption needs in the header's own
// face (style sheet, font, sort mark), and with `entries` as its list's entries need, now and each
// time the header shows, resizes or changes its face; a column that is wider keeps its width. A column
// that takes the room left keeps doing so while the room is enough, and holds what it needs when not.
void WidenToCaptions(QHeaderView& header, bool entries = false);

// Makes the shown columns of `header` share its list's width, now and each time the header shows or
// resizes, a column is resized or the list's entries change: every column is as wide as its caption and
// entries need, and as wide as it was made (by its layout or the clerk) while the list has room for
// that. Where it has not, the columns give up what they have beyond their needs, each in proportion,
// so that the figures stand in sight rather than past the list's edge. Where even their needs are more,
// the first column of a tree or a table (what a row is: a kind, a name) breaks its entries onto further
// lines, down to a third of its one-line width and never below its caption, its rows growing to them,
// so that a row's name and its figures show together. Where even that is more, a long caption breaks
// onto a second line (between two Chinese characters as between words), the header growing to the
// height of its highest caption, and its column narrows to what its entries need: figures are never
// cut. The header's default alignment wraps and it elides no caption; a model that takes no size hints
// for its captions (neither a list widget's nor a standard model's) keeps them on one line. Only where
// that is not enough does the list scroll sideways: a tree or a table then first shows its names, the end of
// its last column a scroll away, another list its last columns (the figures and what they decide). The room
// left over goes to the columns that took it (stretched ones), or else to the last. The header's own
// stretching is taken over.
void ShareListWidth(QHeaderView& header);

// The height `edit` needs to show every line of its text at its present width, broken where it breaks
// them, with its frame and the document's margins: the box shows its whole text at that height.
int HeightForText(const QPlainTextEdit& edit);

}  // namespace kwo::ui
