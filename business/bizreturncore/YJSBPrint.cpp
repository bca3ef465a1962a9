// One investor's prepayment form, printed through the platform bridge's report printer.

#include "business/bizreturncore/YJSBManager.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"

namespace kwo {

namespace {

// Turns the HDEDXX value into the levy-method text on the form. The default also covers 7, which
// JDTransformZSFS gives for levy method 1 with frequency "1", so such a declaration prints the
// plain 查账征收, as does a head whose value lies outside 1 to 6.
const char* LevyMethodName(int hdedxx) {
    switch (hdedxx) {
        case 1:
            return "查账征收-据实预缴";
        case 2:
            return "查账征收-按上年应纳税所得额预缴";
        case 3:
            return "核定征收-能准确核算收入总额的";
        case 4:
            return "核定征收-能准确核算成本费用的";
        case 5:
            return "核定征收-税务机关认可的其他方式";
        case 6:
            return "核定征收-核定应纳税所得额征收";
        default:
            return "查账征收";
    }
}

}  // namespace

void TYJSBManager::AfterSetPrintParams(IStringList*, int) {}

bool TYJSBManager::Print(int index) {
    // The lambda fills the parameters from two sources: figures of the whole enterprise come from
    // the head, figures of the one investor from the row passed in, queried as a prepayment row.
    return PrintInvestorForm(
        "TYJSBManager.Print", "ScjyYJSB", index, 1, [&](IStringList* p, ISCJYTZZItem* investor) {
            Ref<IYJSBEnterpriseInfo> h = GetYJSBEnterpriseInfo();
            Ref<IYJSBTZZItem> r = Query<IYJSBTZZItem>(investor);
            auto money = [&](const char* name, Amount value) { p->SetValue(name, value.Format(2)); };
            p->SetValue("SDXMMC", "生产经营所得");
            p->SetValue("ZSFS", LevyMethodName(h->GetHDEDXX()));
            money("SRZE", h->GetBQSRZE());
            money("BQCBFYZE", h->GetBQCBFYZE());
            money("BQLRZE", h->GetBQLRZE());
            money("YQNDKS", h->GetYQNDKS());
            money("YNSSDE", r->GetYNSSDE());
            money("FPBL", r->GetFPBL());
            money("BQSJJSYNSSDE", r->GetBQSJJSYNSSDE());
            money("SNDYNSSDE", r->GetSNDYNSSDE());
            // The rate is held as a fraction, so 0.1 prints as 10.00; SL below is scaled the same
            // way. FPBL is already a figure out of 100 and goes out unscaled.
            money("YSSDL", h->GetYSSDL() * 100);
            money("QTFFQDYNSSDE", h->GetQTFFQDYNSSDE());
            money("QNYNSSDE", r->GetQNYNSSDE());
            money("SL", r->GetSL() * 100);
            money("SSKCS", r->GetSSKCS());
            money("BQYJSE", r->GetBQYJSE());
            money("YNSE", r->GetYNSE());
            money("JMSE", r->GetJMSE());
            money("YYJSE", r->GetYYJSE());
            money("BQSJYJSE", r->GetBQSJYJSE());
            // The total is summed here from the same five deductions that are printed singly
            // below, so a deduction added to the form has to be added in both places. Two
            // parameter names, SYJKX and SYYLX, are shorter than the fields they carry.
            money("KCFYHJ", r->GetTZZJCFY() + r->GetSYJKBX() + r->GetTZDK() + r->GetSYYLBX() + r->GetQTKC());
            money("TZZJCFY", r->GetTZZJCFY());
            money("SYJKX", r->GetSYJKBX());
            money("SYYLX", r->GetSYYLBX());
            money("TZDK", r->GetTZDK());
            money("QTKC", r->GetQTKC());
            money("YBTSE", r->GetYBTSE());
            p->SetValue("SKSSQ", DateCn(h->GetBEGINDATE()) + "至" + DateCn(h->GetENDDATE()));
            // Comes last, so an override finds every standard parameter already set.
            AfterSetPrintParams(p, index);
        });
}

}  // namespace kwo
