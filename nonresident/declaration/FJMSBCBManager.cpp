#include "nonresident/declaration/FJMSBCBManager.h"

#include "framework/module/Trace.h"
#include "framework/records/RecordCreators.h"

namespace kwo {

namespace {

CacheCell<IKWO_FJM_SBCBManager> g_sbcbManager;

}  // namespace

const PropList& TKWO_FJM_SBCBItem::ClassProps() {
    using T = TKWO_FJM_SBCBItem;
    static const PropList list =
        PropListBuilder<T>(TBusinessObject::ClassProps()) KWO_FJM_SBCB_FIELDS(KWO_FIELD_PROPERTY).Build();
    return list;
}

TKWO_FJM_SBCBItem::TKWO_FJM_SBCBItem() : error_(NewErrorInfo()) {}

void TKWO_FJM_SBCBItem::CopyFrom(IKWO_FJM_SBCBItem* source) {
    if (!source)
        return;
    KJYWRID_ = source->GetKJYWRID();
    SDYF_ = source->GetSDYF();
    SDXM_ = source->GetSDXM();
    YNSE_ = source->GetYNSE();
    SRE_ = source->GetSRE();
    YBTSE_ = source->GetYBTSE();
    SBRS_ = source->GetSBRS();
    SBRC_ = source->GetSBRC();
    KJYF_ = source->GetKJYF();
    YINGKJSE_ = source->GetYINGKJSE();
    YKJSE_ = source->GetYKJSE();
}

int TKWO_FJM_SBCBItems::IndexOfSBCBItem(IKWO_FJM_SBCBItem* item) {
    if (!item)
        return -1;
    for (int i = 0; i < GetCount(); ++i) {
        Ref<IKWO_FJM_SBCBItem> entry = GetSBCBItemAt(i);
        if (entry && entry->GetKJYWRID() == item->GetKJYWRID() && entry->GetSDYF() == item->GetSDYF() &&
            entry->GetSDXM() == item->GetSDXM())
            return i;
    }
    return -1;
}

TKWO_FJM_SBCBManager::TKWO_FJM_SBCBManager()
    : error_(NewErrorInfo()),
      statements_(
          {"KWO_FJM_SBCB", SubTableValues({KWO_FJM_SBCB_FIELDS(KWO_FIELD_NAME)}), "KWO_FJM_SBCBManager"},
          error_) {}

int TKWO_FJM_SBCBManager::GetSBCBItem(Ref<IKWO_FJM_SBCBItem>& item, const std::string& sdyf,
                                      const std::string& sdxm) {
    Ref<IKWO_FJM_SBCBItem> row = NewSBCBItem();
    bool found = false;
    if (statements_.LoadOrZero(row.get(), sdyf, sdxm, found) != 0)
        return -1;
    item = row;
    return 0;
}

int TKWO_FJM_SBCBManager::GetSBCBItems(Ref<IKWO_FJM_SBCBItems>& items, const std::string& sdyf) {
    return statements_.LoadMonthList(
        sdyf, items, [this] { return NewSBCBItems(); }, [this] { return NewSBCBItem(); });
}

int TKWO_FJM_SBCBManager::SaveObjects(IKWO_FJM_SBCBItems* items, const std::string& params) {
    return statements_.SaveList(items, params);
}

Ref<IKWO_FJM_SBCBManager> GetKWO_FJM_SBCBManager() noexcept {
    try {
        return Ref<IKWO_FJM_SBCBManager>(
            GetCachedService(g_sbcbManager.service, "创建申报从表管理接口失败！"));
    } catch (const std::exception& e) {
        TraceError(std::string("[KWO_FJM_SBCBManager]") + e.what());
    } catch (...) {
    }
    return {};
}

}  // namespace kwo
