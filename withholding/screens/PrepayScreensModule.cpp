// The function codes of the withholding screens and the screens they open in the frame.

#include "framework/core/ParamText.h"
#include "framework/module/ServiceRegistry.h"
#include "ui/viewentry/ViewCenter.h"
#include "withholding/screens/InsuranceSchedule.h"
#include "withholding/screens/SpecialDeductionChecks.h"
#include "withholding/screens/YKYJFuBFillJMSE.h"
#include "withholding/screens/YKYJViewMain.h"
#include "withholding/screens/YKYJViewReportFill.h"

namespace {

using kwo::ui::ViewRequest;

// The main view names the item and the fill list's code; the navigation opens a fill list by its
// function code alone.
QWidget* OpenFillList(const ViewRequest& r) {
    const bool named =
        !kwo::GetParamValue(r.params, "SDXM").empty() || !kwo::GetParamValue(r.params, "NbFuncCode").empty();
    return kwo::ykyjscreens::ShowReportFillExt(named ? r.params
                                                     : kwo::SetParamValue(r.params, "NbFuncCode", r.code));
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
