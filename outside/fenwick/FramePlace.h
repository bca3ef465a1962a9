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

}  // namespace kwo::fenwick
