// The function codes of the non-resident screens and the screens they open in the frame.

#include "framework/core/ParamText.h"
#include "framework/module/Trace.h"
#include "nonresident/screens/FJMScreens.h"
#include "ui/viewentry/ViewCenter.h"

namespace {

const kwo::ui::ViewTable views(kwo::fjmscreens::FJMViewEntries());

}  // namespace
