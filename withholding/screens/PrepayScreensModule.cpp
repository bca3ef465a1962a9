// The function codes of the withholding screens and the screens they open in the frame.

#include "framework/module/ServiceRegistry.h"
#include "ui/viewentry/ViewCenter.h"
#include "withholding/screens/InsuranceSchedule.h"
#include "withholding/screens/SpecialDeductionChecks.h"
#include "withholding/screens/YKYJFuBFillJMSE.h"
#include "withholding/screens/YKYJViewMain.h"
#include "withholding/screens/YKYJViewReportFill.h"

namespace {

using kwo::ui::ViewRequest;

QWidget* OpenFillList(const ViewRequest& r) {
    return kwo::ykyjscreens::ShowReportFillExt(r.params);
}

const kwo::ui::ViewTable views({
    {"06-01-00-00", "ShowFillYKYJReport",
     [](const ViewRequest& r) -> QWidget* { return new kwo::ykyjscreens::Tfrm_YKYJView_Main(r.host); }},
    {"06-02-01-00", "ShowReportFillExt", OpenFillList},
    {"06-02-01-01", "ShowReportFillExt", OpenFillList},
    {"06-02-02-00", "ShowReportFillExt", OpenFillList},
    {"06-02-03-00", "ShowReportFillExt", OpenFillList},
    {"06-02-04-00", "ShowReportFillExt", OpenFillList},
    {"06-02-01-02", "ShowReportFillExt", OpenFillList},
    {"06-02-01-04", "ShowReportFillExt", OpenFillList},
    {"06-02-01-03", "ShowReportFillExt", OpenFillList},
    {"06-02-05-00", "ShowReportFillExt", OpenFillList},
    {"06-02-06-00", "ShowReportFillExt", OpenFillList},
    {"06-03-01-00", "ShowJMFuBInfoExt",
     [](const ViewRequest& r) -> QWidget* { return kwo::ykyjscreens::ShowJMFuBInfoExt(r.params); }},
    {"06-03-02-00", "ShowSYJKBXFuBInfoExt",
     [](const ViewRequest& r) -> QWidget* { return kwo::ykyjscreens::ShowSYJKBXFuBInfoExt(r.params); }},
    {"06-03-03-00", "ShowSYYLBXFuBInfoExt",
     [](const ViewRequest& r) -> QWidget* { return kwo::ykyjscreens::ShowSYYLBXFuBInfoExt(r.params); }},
});

// The screens ask the deduction category service through the seam; tests install their own.
const kwo::ServiceUnit deductionChecks(
    [] { kwo::ykyjscreens::SetSpecialDeductionChecks(kwo::ykyjscreens::CategoryServiceChecks()); },
    [] { kwo::ykyjscreens::SetSpecialDeductionChecks(nullptr); });

}  // namespace
