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

const PropList& TSCJYTaxPayXYItem::ClassProps() {
    static const PropList list = [] {
        using T = Self;
        PropListBuilder<T> b(TBusinessObject::ClassProps());
        b KWO_BIZPAY_XY_FIELDS_A(KWO_FIELD_PROPERTY);
        b.Property("SFYX", &Self::SFYXProp);
        b KWO_BIZPAY_XY_FIELDS_B(KWO_FIELD_PROPERTY);
        return b.Build();
    }();
    return list;
}

bool TSCJYTaxPayXYItem::IsAgentAgreement() {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    return agent && DJXH_ == agent->GetDJXH();
}

Ref<ISCJYTaxPayXYItem> TSCJYTaxPayXYItems::GetXYItem(int index) {
    return Query<ISCJYTaxPayXYItem>(GetItem(index));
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

Ref<ISCJYTaxPayXYItem> TSCJYTaxPayXYItems::AddNew() {
    Ref<ISCJYTaxPayXYItem> item = NewItem();
    Add(item.get());
    return item;
}

Ref<ISCJYTaxPayXYItem> TSCJYTaxPayXYItems::NewItem() {
    return Ref<ISCJYTaxPayXYItem>(new TSCJYTaxPayXYItem);
}

int TSCJYTaxPayXYItems::IndexOfSFXYH(const std::string& sfxyh) {
    return IndexWhere<ISCJYTaxPayXYItem>(this, [&](ISCJYTaxPayXYItem* x) { return x->GetSFXYH() == sfxyh; });
}

int TSCJYTaxPayXYItems::IndexOfJKZH(const std::string& jkzh) {
    return IndexWhere<ISCJYTaxPayXYItem>(this, [&](ISCJYTaxPayXYItem* x) { return x->GetJKZH() == jkzh; });
}

std::string TSCJYTaxPayXYItems::GetJKZHByJKZHMC(const std::string& jkzhmc) {
    const int i =
        IndexWhere<ISCJYTaxPayXYItem>(this, [&](ISCJYTaxPayXYItem* x) { return x->GetJKZHMC() == jkzhmc; });
    return i < 0 ? "" : GetXYItem(i)->GetJKZH();
}

Ref<ISCJYTaxPayXYItem> TSCJYTaxPayXYItems::GetSCJYTaxPayXYItemFromSFXYID(int sfxyid) {
    const int i =
        IndexWhere<ISCJYTaxPayXYItem>(this, [&](ISCJYTaxPayXYItem* x) { return x->GetSFXYID() == sfxyid; });
    if (i < 0) {
        TraceError("[TSCJYTaxPayXYItems.GetSCJYTaxPayXYItemFromSFXYID]三方协议ID不存在");
        return nullptr;
    }
    return GetXYItem(i);
}

const PropList& TTaxPayItem::ClassProps() {
    static const PropList list = [] {
        using T = Self;
        PropListBuilder<T> b(TBusinessObject::ClassProps());
        b KWO_BIZPAY_ITEM_FIELDS(KWO_FIELD_PROPERTY);
        return b.Build();
    }();
    return list;
}

TTaxPayItem::TTaxPayItem() : xyItems_(new TSCJYTaxPayXYItems) {
    Ref<ISCJYDeclareFeedback> feedback = DeclareFeedback();
    info_ = feedback->NewDeclareInfo();
    info_->SetQYXX(feedback->NewQYXX().get());
    info_->SetTZZXX(feedback->NewTZZXX().get());
}

Ref<ITaxPayItem> TTaxPayItems::GetTaxPayItem(int index) {
    return Query<ITaxPayItem>(GetItem(index));
}

int TTaxPayItems::IndexOfYZPZXH(const std::string& yzpzxh) {
    return IndexWhere<ITaxPayItem>(this, [&](ITaxPayItem* x) { return x->GetYZPZXH() == yzpzxh; });
}

}  // namespace kwo
