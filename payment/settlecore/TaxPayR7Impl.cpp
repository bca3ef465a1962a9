#include "payment/settlecore/TaxPayR7Impl.h"

#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "framework/records/RowList.h"
#include "payment/settlecore/TaxPayR7ManagerIntf.h"

namespace kwo {

std::string GetBBLBName(const std::string& bblb) {
    if (bblb == "SB0702")
        return "分类所得代扣代缴表";
    if (bblb == "SB0701")
        return "综合所得预扣预缴表";
    if (bblb == "SB0636")
        return "限售股转让所得扣缴表";
    if (bblb == "SB0703")
        return "非居民代扣代缴表";
    return "";
}

const PropList& TTaxPayR7ZSPMItem::ClassProps() {
    static const PropList list = [] {
        using T = Self;
        PropListBuilder<T> b(TBusinessObject::ClassProps());
        b KWO_PAY_ZSPM_FIELDS(KWO_FIELD_PROPERTY);
        return b.Build();
    }();
    return list;
}

const PropList& TTaxPayR7XYItem::ClassProps() {
    static const PropList list = [] {
        using T = Self;
        PropListBuilder<T> b(TBusinessObject::ClassProps());
        b KWO_PAY_XY_FIELDS_A(KWO_FIELD_PROPERTY);
        b.Property("SFYX", &Self::SFYXProp);
        b KWO_PAY_XY_FIELDS_B(KWO_FIELD_PROPERTY);
        return b.Build();
    }();
    return list;
}

const PropList& TTaxPayR7PCItem::ClassProps() {
    static const PropList list = [] {
        using T = Self;
        PropListBuilder<T> b(TBusinessObject::ClassProps());
        b KWO_PAY_PC_FIELDS_A(KWO_FIELD_PROPERTY);
        b.Property("SFXY", &Self::SFXYProp);
        b KWO_PAY_PC_FIELDS_B(KWO_FIELD_PROPERTY);
        return b.Build();
    }();
    return list;
}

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
    static const char* const texts[] = {"未缴款",   "缴款成功",   "缴款失败",
                                        "无需缴款", "缴款已冻结", "已缴款未反馈"};
    return state >= 0 && state <= 5 ? texts[state] : "";
}

Ref<ITaxPayR7ZSPMItem> TTaxPayR7ZSPMItems::GetZSPMItem(int index) {
    return Query<ITaxPayR7ZSPMItem>(GetItem(index));
}
Ref<ITaxPayR7ZSPMItem> TTaxPayR7ZSPMItems::NewItem() {
    return Ref<ITaxPayR7ZSPMItem>(new TTaxPayR7ZSPMItem);
}
Ref<ITaxPayR7ZSPMItem> TTaxPayR7ZSPMItems::AddNew() {
    Ref<ITaxPayR7ZSPMItem> item = NewItem();
    Add(item.get());
    return item;
}
int TTaxPayR7ZSPMItems::IndexOfYZPZMXXH(int number) {
    return IndexWhere<ITaxPayR7ZSPMItem>(this,
                                         [&](ITaxPayR7ZSPMItem* d) { return d->GetYZPZMXXH() == number; });
}

Ref<ITaxPayR7XYItem> TTaxPayR7XYItems::GetXYItem(int index) {
    return Query<ITaxPayR7XYItem>(GetItem(index));
}
Ref<ITaxPayR7XYItem> TTaxPayR7XYItems::NewItem() {
    return Ref<ITaxPayR7XYItem>(new TTaxPayR7XYItem);
}
Ref<ITaxPayR7XYItem> TTaxPayR7XYItems::AddNew() {
    Ref<ITaxPayR7XYItem> item = NewItem();
    Add(item.get());
    return item;
}
int TTaxPayR7XYItems::IndexOfSFXYH(const std::string& sfxyh) {
    return IndexWhere<ITaxPayR7XYItem>(this, [&](ITaxPayR7XYItem* x) { return x->GetSFXYH() == sfxyh; });
}
int TTaxPayR7XYItems::IndexOfJKZH(const std::string& jkzh) {
    return IndexWhere<ITaxPayR7XYItem>(this, [&](ITaxPayR7XYItem* x) { return x->GetJKZH() == jkzh; });
}
std::string TTaxPayR7XYItems::GetJKZHByJKZHMC(const std::string& jkzhmc) {
    const int i =
        IndexWhere<ITaxPayR7XYItem>(this, [&](ITaxPayR7XYItem* x) { return x->GetJKZHMC() == jkzhmc; });
    return i < 0 ? "" : GetXYItem(i)->GetJKZH();
}

Ref<ITaxPayR7PCItem> TTaxPayR7PCItems::GetPCItem(int index) {
    return Query<ITaxPayR7PCItem>(GetItem(index));
}
Ref<ITaxPayR7PCItem> TTaxPayR7PCItems::NewItem() {
    return Ref<ITaxPayR7PCItem>(new TTaxPayR7PCItem);
}
Ref<ITaxPayR7PCItem> TTaxPayR7PCItems::AddNew() {
    Ref<ITaxPayR7PCItem> item = NewItem();
    Add(item.get());
    return item;
}
int TTaxPayR7PCItems::IndexOfWYSBH(const std::string& wysbh) {
    return IndexWhere<ITaxPayR7PCItem>(this, [&](ITaxPayR7PCItem* b) { return b->GetWYSBH() == wysbh; });
}
int TTaxPayR7PCItems::IndexOfYZPZXH(const std::string& yzpzxh) {
    return IndexWhere<ITaxPayR7PCItem>(this, [&](ITaxPayR7PCItem* b) { return b->GetYZPZXH() == yzpzxh; });
}

Ref<ITaxPayYHDJKPZItem> TTaxPayYHDJKPZItems::GetYHDJKPZItem(int index) {
    return Query<ITaxPayYHDJKPZItem>(GetItem(index));
}
Ref<ITaxPayYHDJKPZItem> TTaxPayYHDJKPZItems::NewItem() {
    return Ref<ITaxPayYHDJKPZItem>(new TTaxPayYHDJKPZItem);
}
Ref<ITaxPayYHDJKPZItem> TTaxPayYHDJKPZItems::AddNew() {
    Ref<ITaxPayYHDJKPZItem> item = NewItem();
    Add(item.get());
    return item;
}

void TTaxPayR7PCQueryCondition::Reset() {
    JKZT_ = -1;
    RQ_Q_ = RQ_Z_ = DateTime();
    SDYF_Q_.clear();
    SDYF_Z_.clear();
}

}  // namespace kwo
