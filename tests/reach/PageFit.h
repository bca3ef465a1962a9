#pragma once
// What a screen of the frame must give a clerk on the screen it runs on: every list shows at least ten
// rows (five on a screen lower than 600 logical pixels, such as 1280 x 720 at 1.5x), and every button,
// field and choice of the page lies whole inside the page, or inside a part of it that scrolls, and
// none of its texts is cut short.

#include <QString>
#include <QWidget>
#include <string>
#include <vector>

class QAbstractItemView;
class QHeaderView;
class QTreeView;

namespace reach {

// The rows a clerk must see at once in a list on the screen that shows `page`.
int RowsToShow(const QWidget& page);

// Fails the running test where `page` does not meet the rule above; `what` names the screen.
void ExpectPageFits(QWidget& page, const std::string& what);

// The texts of `page` that end in an ellipsis because their place is too small for them: a list's
// column caption narrower than its caption needs, a list's entry narrower or lower than its text, a
// step whose caption and hint do not both show. Each is described by its text and its place.
std::vector<std::string> CutTexts(QWidget& page);

// The part of `page` a clerk sees without scrolling: the frame's page that holds it, less that page's
// scroll bars, in the page's own coordinates.
QRect SeenPart(QWidget& page);

// What of `parts` (labels, buttons, boxes) a clerk does not see at once on `page` as it stands: each part
// hidden, lying even in part outside the part of the page shown, or narrower than its text; and the page
// itself where it is wider than the frame's page holding it (it scrolls sideways). One text each.
std::vector<std::string> OutOfSight(QWidget& page, const std::vector<QWidget*>& parts);

// The captions `header` (a list's horizontal one) does not show whole: in a column narrower than the
// caption on one line, unless the header breaks it onto lines that fit the column and is high enough
// for them. Each is described by its text and its place.
std::vector<std::string> CutCaptions(QHeaderView& header);

// The amounts among the entries `list` shows ("162,000.00", "-3,060.00") that it cuts: in a column
// narrower than the figure, or lying, even in part, past the list's visible width.
std::vector<std::string> CutAmounts(QAbstractItemView& list);

// The names `list` shows in its first column that a clerk does not read beside their figures: lying,
// even in part, past the list's visible width, or needing more room than their place has (on as many
// lines as a list that breaks its entries gives them).
std::vector<std::string> CutNames(QAbstractItemView& list);

// Fails the running test where an entry of `tree` (a navigation panel) is not read whole at the
// panel's width: its text laid out in its place, on as many lines as it takes, needs more room than
// the entry has, or the entry reaches past the panel's right edge.
void ExpectEntriesWhole(QTreeView& tree, const std::string& what);

}  // namespace reach
