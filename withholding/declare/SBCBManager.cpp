#include "withholding/declare/SBCBManager.h"

#include "framework/accessors/CacheCell.h"
#include "framework/module/Trace.h"
#include "framework/records/RecordCreators.h"

namespace kwo {

namespace {

CacheCell<IKWO_YKYJ_SBCBManager> g_sbcbManager;

}  // namespace

const PropList& TKWO_YKYJ_SBCBItem::ClassProps() {
    using T = TKWO_YKYJ_SBCBItem;
    static const PropList list =
        PropListBuilder<T>(TBusinessObject::ClassProps()) KWO_YKYJ_SBCB_FIELDS(KWO_FIELD_PROPERTY).Build();
    return list;
}

TKWO_YKYJ_SBCBItem::TKWO_YKYJ_SBCBItem() : error_(NewErrorInfo()) {}

void TKWO_YKYJ_SBCBItem::CopyFrom(IKWO_YKYJ_SBCBItem* source) {
    if (!source)
        return;
    KJYWRID_ = source->GetKJYWRID();
    SDYF_ = source->GetSDYF();
    SDXM_ = source->GetSDXM();
    GXBZ_ = source->GetGXBZ();
    SRE_ = source->GetSRE();
    YBTSE_ = source->GetYBTSE();
    SBRS_ = source->GetSBRS();
    SBRC_ = source->GetSBRC();
    KJYF_ = source->GetKJYF();
}

Ref<IKWO_YKYJ_SBCBItem> TKWO_YKYJ_SBCBItems::GetSBCBItemAt(int index) {
    return Query<IKWO_YKYJ_SBCBItem>(GetItem(index));
}

int TKWO_YKYJ_SBCBItems::IndexOfSBCBItem(IKWO_YKYJ_SBCBItem* item) {
    if (!item)
        return -1;
    for (int i = 0; i < GetCount(); ++i) {
        Ref<IKWO_YKYJ_SBCBItem> entry = GetSBCBItemAt(i);
        if (entry && entry->GetKJYWRID() == item->GetKJYWRID() && entry->GetSDYF() == item->GetSDYF() &&
            entry->GetSDXM() == item->GetSDXM())
            return i;
    }
    return -1;
}

TKWO_YKYJ_SBCBManager::TKWO_YKYJ_SBCBManager()
    : error_(NewErrorInfo()),
      statements_(
          {"KWO_YKYJ_SBCB", SubTableValues({KWO_YKYJ_SBCB_FIELDS(KWO_FIELD_NAME)}), "KWO_YKYJ_SBCBManager"},
          error_) {}

Ref<IKWO_YKYJ_SBCBItem> TKWO_YKYJ_SBCBManager::NewSBCBItem() {
    return Ref<IKWO_YKYJ_SBCBItem>(new TKWO_YKYJ_SBCBItem);
}

Ref<IKWO_YKYJ_SBCBItems> TKWO_YKYJ_SBCBManager::NewSBCBItems() {
    return Ref<IKWO_YKYJ_SBCBItems>(new TKWO_YKYJ_SBCBItems);
}

int TKWO_YKYJ_SBCBManager::GetSBCBItem(Ref<IKWO_YKYJ_SBCBItem>& item, const std::string& sdyf,
                                       const std::string& sdxm) {
    Ref<IKWO_YKYJ_SBCBItem> row = NewSBCBItem();
    bool found = false;
    if (statements_.LoadOrZero(row.get(), sdyf, sdxm, found) != 0)
        return -1;
    if (!found)
        row->SetGXBZ(1);
    item = row;
    return 0;
}

int TKWO_YKYJ_SBCBManager::GetSBCBItems(Ref<IKWO_YKYJ_SBCBItems>& items, const std::string& sdyf) {
    return statements_.LoadMonthList(
        sdyf, items, [this] { return NewSBCBItems(); }, [this] { return NewSBCBItem(); });
}

int TKWO_YKYJ_SBCBManager::SaveObject(IKWO_YKYJ_SBCBItem* item, const std::string& params,
                                      IDBCommand* command) {
    return statements_.Save(item, params, command);
}

int TKWO_YKYJ_SBCBManager::SaveObjects(IKWO_YKYJ_SBCBItems* items, const std::string& params) {
    return statements_.SaveList(items, params);
}

Ref<IKWO_YKYJ_SBCBManager> GetKWO_YKYJ_SBCBManager() noexcept {
    try {
        return Ref<IKWO_YKYJ_SBCBManager>(
            GetCachedService(g_sbcbManager.service, "创建申报从表管理接口失败！"));
    } catch (const std::exception& e) {
        TraceError(std::string("[KWO_YKYJ_SBCBManager]") + e.what());
    } catch (...) {
    }
    return {};
}

}  // namespace kwo
