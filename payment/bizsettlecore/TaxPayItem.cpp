#include "payment/bizsettlecore/TaxPayItem.h"

#include <stdexcept>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/corehub/GlobalVarsIntf.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "framework/records/RowList.h"

namespace kwo {

namespace {

Ref<ISCJYDeclareFeedback> DeclareFeedback() {
    static ISCJYDeclareFeedback* cell = nullptr;
    try {
        return Ref<ISCJYDeclareFeedback>(GetCachedService(cell, "创建生产经营申报反馈接口失败！"));
    } catch (const ServiceUnavailable& e) {
        TraceError(e.what());
        throw;
    }
}

}  // namespace

KWO_FIELD_CLASS_PROPS(TSCJYTaxPayXYItem, TBusinessObject, KWO_BIZPAY_XY_FIELDS, KWO_PAY_COMPUTED_PROPERTY)

bool TSCJYTaxPayXYItem::IsAgentAgreement() {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    return agent && DJXH_ == agent->GetDJXH();
}

int TSCJYTaxPayXYItems::IndexOf(ISCJYTaxPayXYItem* item) {
    if (!item)
        return -1;
    return IndexWhere<ISCJYTaxPayXYItem>(
        this, [&](ISCJYTaxPayXYItem* x) { return x->GetObject() == item->GetObject(); });
}

int TSCJYTaxPayXYItems::Remove(ISCJYTaxPayXYItem* item) {
    const int index = IndexOf(item);
    if (index >= 0)
        Delete(index);
    return index;
}

Ref<ISCJYTaxPayXYItem> TSCJYTaxPayXYItems::GetSCJYTaxPayXYItemFromSFXYID(int sfxyid) {
    const int i = IndexOfField(&ISCJYTaxPayXYItem::GetSFXYID, sfxyid);
    if (i < 0) {
        TraceError("[TSCJYTaxPayXYItems.GetSCJYTaxPayXYItemFromSFXYID]三方协议ID不存在");
        return nullptr;
    }
    return GetXYItem(i);
}

KWO_FIELD_CLASS_PROPS(TTaxPayItem, TBusinessObject, KWO_BIZPAY_ITEM_FIELDS)

TTaxPayItem::TTaxPayItem() : xyItems_(new TSCJYTaxPayXYItems) {
    Ref<ISCJYDeclareFeedback> feedback = DeclareFeedback();
    info_ = feedback->NewDeclareInfo();
    info_->SetQYXX(feedback->NewQYXX().get());
    info_->SetTZZXX(feedback->NewTZZXX().get());
}

}  // namespace kwo
