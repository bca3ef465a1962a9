#include "withholding/calc/formulas/CalcPublicImpl.h"

#include <algorithm>
#include <exception>

#include "framework/accessors/CacheCell.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/module/Trace.h"
#include "framework/records/RecordCreators.h"
#include "framework/records/ServiceTexts.h"

namespace kwo {

namespace {

CacheCell<ITaxNsrManager> g_nsrManager;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

Ref<INsrItem> FindCalcPayee(const std::string& nsrid) noexcept {
    try {
        ITaxNsrManager* manager = GetCachedService(g_nsrManager.service, kPayeeManagerUnavailableText);
        Ref<INsrItems> all = manager->GetAllNsrItems();
        return all ? all->GetNsrItem(all->IndexOfNSRID(nsrid)) : Ref<INsrItem>();
    } catch (const std::exception& e) {
        TraceError(std::string("[TaxNsrManager]") + e.what());
    } catch (...) {
        TraceError("[TaxNsrManager]");
    }
    return {};
}

// ---- TYKYJCalcBase

const PropList& TYKYJCalcBase::ClassProps() {
    using T = TYKYJCalcBase;
    static const PropList list = PropListBuilder<T>(TBusinessObject::ClassProps())
                                     .Field("KJYWRID", &T::KJYWRID_)
                                     .Field("SDYF", &T::SDYF_)
                                     .Property("NSRID", &T::PayeeNSRID, &T::SetNSRID)
                                     .Build();
    return list;
}

std::string TYKYJCalcBase::PayeeNSRID() const {
    return payee_ ? payee_->GetNSRID() : std::string();
}

std::string TYKYJCalcBase::PayeeGH() const {
    return payee_ ? payee_->GetGH() : std::string();
}

std::string TYKYJCalcBase::GetXM() {
    return payee_ ? payee_->GetXM() : std::string();
}

std::string TYKYJCalcBase::GetZZLX() {
    return payee_ ? payee_->GetZZLX() : std::string();
}

std::string TYKYJCalcBase::GetZZHM() {
    return payee_ ? payee_->GetZZHM() : std::string();
}

void TYKYJCalcBase::SetNSRID(const std::string& value) {
    payee_ = FindCalcPayee(value);
}

void TYKYJCalcBase::Assign(IYKYJCalcBase* source) {
    if (!source)
        return;
    AssignFrom(source);
    payee_ = source->GetNsrItem();
}

// ---- TYKYJCalcItem

const PropList& TYKYJCalcItem::ClassProps() {
    using T = TYKYJCalcItem;
    static const PropList list = [] {
        PropListBuilder<T> b(TYKYJCalcBase::ClassProps());
        b KWO_YKYJ_CALC_FIELDS_A(KWO_FIELD_PROPERTY, KWO_FIELD_PROPERTY, KWO_FIELD_PROPERTY);
        b.ReadOnly("LastError", &T::LastError_);
        b KWO_YKYJ_CALC_FIELDS_B(KWO_FIELD_PROPERTY, KWO_FIELD_PROPERTY, KWO_FIELD_PROPERTY);
        return b.Build();
    }();
    return list;
}

TYKYJCalcItem::TYKYJCalcItem(std::string sdxm) : SDXM_(std::move(sdxm)), LastError_(NewErrorInfo()) {
    if (Ref<IKjywrInfo> agent = GetKjywrInfo())
        SetKJYWRID(agent->GetKJYWRID());
}

bool TYKYJCalcItem::Refuse(const std::string& message) {
    LastError_->SetError(1, message);
    return false;
}

bool TYKYJCalcItem::Check() {
    if (SRE_ < Amount())
        return Refuse(IErrorInfo::FormatText("【%s】不能小于%s。", "收入", "0"));
    // Equity incentives are taxed over the year's incentives, so their exempt part may exceed this one.
    const Amount income = EqualsNoCase(SDXM_, "0109") ? SRE_ + LJSRE_ : SRE_;
    if (MSSR_ > income)
        return Refuse(IErrorInfo::FormatText("【%s】不能大于%s。", "免税收入", "收入"));
    return true;
}

// ---- TYKYJCalcFilter

void TYKYJCalcFilter::Clear() {
    XM_.clear();
    ZZLX_.clear();
    ZZHM_.clear();
    GH_.clear();
}

// ---- TYKYJCalcItems

Ref<IYKYJCalcItems> TYKYJCalcItems::Filte(IYKYJCalcFilter* filter) {
    TraceScope trace("TYKYJCalcItems.Filte");
    if (!filter)
        return {};
    Ref<IYKYJCalcItems> result(new TYKYJCalcItems);
    try {
        const std::string xm = filter->GetXM();
        const std::string gh = filter->GetGH();
        const std::string zzlx = filter->GetZZLX();
        const std::string zzhm = filter->GetZZHM();
        for (int i = 0; i < GetCount(); ++i) {
            Ref<IYKYJCalcItem> item = GetCalcItem(i);
            if (!item)
                continue;
            Ref<INsrItem> payee = item->GetNsrItem();
            if (!xm.empty() && !Contains(item->GetXM(), xm))
                continue;
            if (!gh.empty() && !Contains(payee ? payee->GetGH() : std::string(), gh))
                continue;
            if (!zzlx.empty() && !EqualsNoCase(item->GetZZLX(), zzlx))
                continue;
            if (!zzhm.empty() && !Contains(item->GetZZHM(), zzhm))
                continue;
            result->Add(item.get());
        }
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
    return result;
}

Ref<IYKYJCalcItems> TYKYJCalcItems::PageItems(uint32_t size, uint32_t page) {
    TraceScope trace("TYKYJCalcItems.PageItems");
    try {
        const uint64_t count = static_cast<uint64_t>(GetCount());
        if (page == 0)
            page = 1;
        if (size == 0 || size >= count)
            return Ref<IYKYJCalcItems>(this);
        const uint64_t pages = (count + size - 1) / size;
        if (pages < page)
            return {};
        Ref<IYKYJCalcItems> result(new TYKYJCalcItems);
        const uint64_t first = uint64_t(size) * (page - 1);
        const uint64_t end = std::min<uint64_t>(uint64_t(size) * page, count);
        for (uint64_t i = first; i < end; ++i)
            result->Add(GetItem(static_cast<int>(i)).get());
        return result;
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
    return {};
}

}  // namespace kwo
