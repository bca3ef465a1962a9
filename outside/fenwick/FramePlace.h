#pragma once
// Where the frame window opens: where the user left it in this data folder when that still lies on a
// screen, else centred on the primary screen at a size that fits it.

#include <QRect>
#include <QSize>
#include <QWidget>
#include <filesystem>

#include "outside/fenwick/FenwickApi.h"

namespace kwo::fenwick {

// The frame's first size on a screen whose available area is `available`: the size the home page is
// laid out for, made smaller where the screen is.
FENWICK_API QSize FirstFrameSize(const QRect& available);

// The file that keeps the frame's place in the data folder.
FENWICK_API std::filesystem::path FramePlaceFile();

// Gives the frame its remembered place, or its first size centred on the primary screen.
FENWICK_API void RestoreFramePlace(QWidget* frame);
// Remembers the frame's normal geometry and whether it was maximised.
FENWICK_API void KeepFramePlace(const QWidget* frame);

// The navigation panel's width in a frame `frameWidth` wide: the width the user left it at in this data
// folder, else a sixth of the frame, no less than a short entry needs and no more than the longest,
// so that a laptop's screen keeps its room for the page.
FENWICK_API int NavigationWidth(int frameWidth);
// Remembers the width the user gave the navigation panel.
FENWICK_API void KeepNavigationWidth(int width);

}  // namespace kwo::fenwick
