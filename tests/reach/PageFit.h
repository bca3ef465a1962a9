#pragma once
// What a screen of the frame must give a clerk on the screen it runs on: every list shows at least ten
// rows (five on a screen lower than 600 logical pixels, such as 1280 x 720 at 1.5x), and every button,
// field and choice of the page lies whole inside the page, or inside a part of it that scrolls.

#include <QString>
#include <QWidget>
#include <string>

namespace reach {

// The rows a clerk must see at once in a list on the screen that shows `page`.
int RowsToShow(const QWidget& page);

// Fails the running test where `page` does not meet the rule above; `what` names the screen.
void ExpectPageFits(QWidget& page, const std::string& what);

}  // namespace reach
