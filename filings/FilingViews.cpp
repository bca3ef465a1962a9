// The filing screens' function codes.

#include "filings/DYBADeclare.h"
#include "filings/FQBADeclare.h"
#include "filings/KJCGDeclare.h"
#include "ui/viewentry/ViewCenter.h"

namespace {

const kwo::ui::ViewTable views({
    {"10-01-00-00", "ShowFQBADetail",
     [](const kwo::ui::ViewRequest&) -> QWidget* { return new kwo::ui::Tfrm_FQBADeclare; }},
    {"10-02-00-00", "ShowDYNSBA",
     [](const kwo::ui::ViewRequest&) -> QWidget* { return new kwo::ui::Tfrm_DYBADeclareViewMgr; }},
    {"10-03-00-00", "ShowKJCGZHBADetail",
     [](const kwo::ui::ViewRequest&) -> QWidget* { return new kwo::ui::Tfrm_KJCGZHBADeclare; }},
    {"10-04-00-00", "ShowKJCGZHXJJLBADetail",
     [](const kwo::ui::ViewRequest&) -> QWidget* { return new kwo::ui::Tfrm_KJCGZHXJJLBADeclare; }},
});

}  // namespace
