#pragma once
// The screens of the non-resident module by function code: the declaration view "09-01-00-00", the
// fourteen kinds' lists, the equity-transfer form "09-02-15-00" and its record editor "09-02-16-00"
// (which needs "PreHandle" and "GQZRWYID" of a loaded record). Every other code opens nothing.

#include <vector>

#include "ui/viewentry/ViewCenter.h"

namespace kwo::fjmscreens {

// Each opener makes its screen without a parent, or gives null (the view centre then answers -1) after
// tracing or showing why.
std::vector<ui::ViewEntry> FJMViewEntries();
}  // namespace kwo::fjmscreens
