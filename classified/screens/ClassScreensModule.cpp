// The function codes of the classified income screens and the screens they open in the frame.

#include "classified/screens/FLSDScreens.h"
#include "ui/viewentry/ViewCenter.h"

namespace {

const kwo::ui::ViewTable views(kwo::flsdscreens::FLSDViewEntries());

}  // namespace
