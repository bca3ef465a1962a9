// The declared-report queries' function codes; a code not in the table opens nothing and answers -1.

#include "ui/viewentry/ViewCenter.h"
#include "views/reportlookup/GRSBReportView.h"
#include "views/reportlookup/ReportViews.h"

namespace {

const kwo::ui::ViewTable views({
    {"11-01-00-00", "ShowQueryReport",
     [](const kwo::ui::ViewRequest&) -> QWidget* { return new kwo::reportlookup::TFrm_QueryReport; }},
    {"11-02-00-00", "ShowQueryGRSBReport",
     [](const kwo::ui::ViewRequest&) -> QWidget* { return new kwo::reportlookup::TTFrm_QueryGRSBReport; }},
});

}  // namespace
