#pragma once
// A part of a page that scrolls up and down only: its content is as wide as the part and as high as it
// needs (its least height, or the height its width asks for), so that what a page shows below its lists
// (a long result) is read whole by scrolling the page rather than inside a box of its own.

class QScrollArea;
class QWidget;

namespace kwo::ui {

// A frameless area of `parent` holding `content`: the content takes the area's width and at least its
// height, and the area scrolls up and down where the content needs more. It never scrolls sideways.
QScrollArea* NewDownScroll(QWidget* content, QWidget* parent);

}  // namespace kwo::ui
