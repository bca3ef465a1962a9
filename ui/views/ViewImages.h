#pragma once
// The pictures of the view kit, drawn in code so that nothing is read from the install folder.

#include <QImage>

namespace kwo::ui {

enum class TitleGlyph { Close, Maximize, Restore };
// A 26 x 26 title-bar button picture (17 x 17 for Close), normal or under the mouse.
QImage TitleButtonImage(TitleGlyph glyph, bool hot);
// The magnifier at the right end of a search box, 16 x 16.
QImage SearchIconImage();
// The error mark of a faulty import cell, 12 x 12.
QImage ErrorIconImage();
// The drop-down arrow drawn in an editable grid column, 9 x 5.
QImage DropArrowImage();
// 20 x 28 arrows of the calendar header (normal and hot); left or right, single or double.
QImage CalendarArrowImage(bool right, bool twice, bool hot);
// Five 18 x 18 frames side by side (normal, focused, hot, pressed, disabled): check boxes or radio
// buttons, unticked or ticked.
QImage SelectGlyphStrip(bool radio, bool checked);
// The picture of the finish panel of the import result screen, 64 x 64.
QImage FinishImage();

}  // namespace kwo::ui
