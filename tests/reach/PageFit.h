#pragma once
// What a screen of the frame must give a clerk on the screen it runs on: every list shows at least ten
// rows (five on a screen lower than 600 logical pixels, such as 1280 x 720 at 1.5x), and every button,
// field and choice of the page lies whole inside the page, or inside a part of it that scrolls, and
// none of its texts is cut short.

#include <QString>
#include <QWidget>
#include <string>
#include <vector>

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

// Fails the running test where an entry of `tree` (a navigation panel) is not read whole at the
// panel's width: its text laid out in its place, on as many lines as it takes, needs more room than
// the entry has, or the entry reaches past the panel's right edge.
void ExpectEntriesWhole(QTreeView& tree, const std::string& what);

}  // namespace reach
