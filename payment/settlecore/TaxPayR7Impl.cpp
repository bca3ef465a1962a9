#include "payment/settlecore/TaxPayR7Impl.h"

#include "declaring/DeclaringTexts.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "payment/PaymentTexts.h"
#include "payment/settlecore/TaxPayR7ManagerIntf.h"

namespace kwo {

std::string GetBBLBName(const std::string& bblb) {
    if (bblb == "SB0702")
        return "分类所得代扣代缴表";
    if (bblb == "SB0701")
        return kWithholdingReportName;
    if (bblb == "SB0636")
        return "限售股转让所得扣缴表";
    if (bblb == "SB0703")
        return "非居民代扣代缴表";
    return "";
}

KWO_FIELD_CLASS_PROPS(TTaxPayR7ZSPMItem, TBusinessObject, KWO_PAY_ZSPM_FIELDS)
KWO_FIELD_CLASS_PROPS(TTaxPayR7XYItem, TBusinessObject, KWO_PAY_XY_FIELDS, KWO_PAY_COMPUTED_PROPERTY)
KWO_FIELD_CLASS_PROPS(TTaxPayR7PCItem, TBusinessObject, KWO_PAY_PC_FIELDS, KWO_PAY_COMPUTED_PROPERTY)

TTaxPayR7PCItem::TTaxPayR7PCItem() : details_(new TTaxPayR7ZSPMItems) {}

Ref<ITaxPayR7XYItem> TTaxPayR7PCItem::GetSFXY() {
    try {
        IServiceFactory* factory = GetServiceFactory();
        Ref<ITaxPayR7Manager> manager = factory ? factory->Find<ITaxPayR7Manager>() : nullptr;
        if (!manager)
            return nullptr;
        Ref<ITaxPayR7XYItems> agreements;
        if (manager->LoadXYObjects(agreements) != 0 || !agreements)
            return nullptr;
        return agreements->GetXYItem(agreements->IndexOfSFXYH(SFXYH_));
    } catch (const std::exception& e) {
        TraceError(std::string("[TTaxPayR7PCItem.GetSFXY]") + e.what());
        return nullptr;
    }
}

Ref<IInterface> TTaxPayR7PCItem::SFXYProp() const {
    return Query<IInterface>(const_cast<TTaxPayR7PCItem*>(this)->GetSFXY());
}

std::string TTaxPayR7PCItem::GetJKZTText(int state) {
    static const char* const texts[] = {"未缴款",   "缴款成功",          "缴款失败",
                                        "无需缴款", kPaymentFrozenState, kPaidWithoutFeedbackState};
    return state >= 0 && state <= 5 ? texts[state] : "";
}

void TTaxPayR7PCQueryCondition::Reset() {
    JKZT_ = -1;
    RQ_Q_ = RQ_Z_ = DateTime();
    SDYF_Q_.clear();
    SDYF_Z_.clear();
}

}  // namespace kwo
