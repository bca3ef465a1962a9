#pragma once
// The screens of the classified module by function code: the declaration view "05-01-00-00", the
// eight kinds' lists, the reduction and donation schedules, and the equity-transfer forms (whose
// record editor "05-03-04-00" needs "PreHandle" and "GQZRWYID"). Every other code opens nothing.

#include <vector>

#include "ui/viewentry/ViewCenter.h"

namespace kwo::flsdscreens {

// Each opener makes its screen without a parent, or gives null (the view centre then answers -1) after
// tracing or showing why.
std::vector<ui::ViewEntry> FLSDViewEntries();
}  // namespace kwo::flsdscreens
