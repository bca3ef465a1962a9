// The filing screens' function codes.

#include "filings/FQBADeclare.h"
#include "ui/viewentry/ViewCenter.h"

namespace {

const kwo::ui::ViewTable views({
    {"10-01-00-00", "ShowFQBADetail",
     [](const kwo::ui::ViewRequest&) -> QWidget* { return new kwo::ui::Tfrm_FQBADeclare; }},
});

}  // namespace
