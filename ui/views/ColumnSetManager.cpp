#include "ui/views/ColumnSetManager.h"

#include <algorithm>
#include <exception>
#include <sstream>
#include <vector>

#include "framework/accessors/CacheCell.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"

namespace kwo::ui {

KWO_FIELD_CLASS_PROPS(TColumnSetItem, TBusinessObject, KWO_COLUMN_SET_FIELDS)

Ref<IColumnSetItem> TColumnSetItems::FindByFieldName(const std::string& name) {
    for (int i = 0; i < GetCount(); ++i)
        if (auto item = GetSetItem(i); item && item->GetFieldName() == name)
            return item;
    return nullptr;
}

void TColumnSetItems::ClearSortMarks() {
    for (int i = 0; i < GetCount(); ++i)
        if (auto item = GetSetItem(i))
            item->SetSortDirection(0);
}

void TColumnSetManager::GetSortSetting(int& direction, std::string& fieldName) {
    direction = 0;
    fieldName.clear();
    if (!current_)
        return;
    for (int i = 0; i < current_->GetCount(); ++i)
        if (auto item = current_->GetSetItem(i); item && item->GetSortDirection() != 0) {
            direction = item->GetSortDirection();
            fieldName = item->GetFieldName();
            return;
        }
}

void SortColumnSetItems(IColumnSetItems& items) {
    std::vector<Ref<IColumnSetItem>> list;
    for (int i = 0; i < items.GetCount(); ++i)
        list.push_back(items.GetSetItem(i));
    std::stable_sort(list.begin(), list.end(),
                     [](const Ref<IColumnSetItem>& a, const Ref<IColumnSetItem>& b) {
                         return a->GetOrder() < b->GetOrder();
                     });
    for (int i = 0; i < static_cast<int>(list.size()); ++i)
        items.SetItem(i, list[static_cast<size_t>(i)].get());
}

std::string TColumnSetManager::KeyOf(IColumnInfo& info) {
    if (!info.GetFieldName().empty())
        return info.GetFieldName();
    if (!info.GetPropName().empty())
        return info.GetPropName();
    return info.GetCaption();
}

Ref<IColumnSetItems> TColumnSetManager::DefaultColumnSet(IColumnInfos* infos) {
    auto items = NewColumnSetItems();
    if (!infos)
        return items;
    for (int i = 0; i < infos->GetCount(); ++i) {
        auto info = infos->GetItem(i);
        if (!info)
            continue;
        auto item = NewColumnSetItem();
        item->SetCaption(info->GetCaption());
        item->SetFieldName(KeyOf(*info));
        item->SetOrder(i + 1);
        item->SetSFXS(info->GetVisible());
        // Amount and number columns can carry a total.
        const int type = info->GetColumnType();
        item->SetSFHJ(type == 1 || type == 2 || type == 3 || type == 12 ? 0 : -1);
        item->SetLocked(info->GetFix());
        item->SetMustShow(info->GetIsMust());
        items->Add(item.get());
    }
    return items;
}

Ref<IColumnSetItems> TColumnSetManager::LoadColumnSet(const std::string& settingName, IColumnInfos* infos) {
    auto items = DefaultColumnSet(infos);
    const std::string section = SectionOf(settingName);
    for (int i = 0; i < items->GetCount(); ++i) {
        auto item = items->GetSetItem(i);
        const std::string saved = store_.ReadValue(section, item->GetFieldName(), "");
        int order = 0, shown = 0, sum = 0;
        char c1 = 0, c2 = 0;
        std::istringstream in(saved);
        if (!(in >> order >> c1 >> shown >> c2 >> sum) || c1 != ',' || c2 != ',')
            continue;
        item->SetOrder(order);
        item->SetSFXS(item->GetLocked() || (item->GetMustShow() && item->GetSFXS()) ? item->GetSFXS()
                                                                                    : shown != 0);
        if (item->GetSFHJ() != -1 && !item->GetLocked())
            item->SetSFHJ(sum == 1 ? 1 : 0);
        // Settings saved before sorting was kept end after the total.
        char c3 = 0;
        int sort = 0;
        if (in >> c3 >> sort && c3 == ',' && sort >= 0 && sort <= 2)
            item->SetSortDirection(sort);
    }
    SortColumnSetItems(*items);
    current_ = items;
    return items;
}

int TColumnSetManager::SaveColumnSet(const std::string& settingName, IColumnSetItems* items) {
    if (!items)
        return 1;
    const std::string section = SectionOf(settingName);
    store_.EraseSection(section);
    for (int i = 0; i < items->GetCount(); ++i) {
        auto item = items->GetSetItem(i);
        if (!item)
            continue;
        const std::string value = std::to_string(item->GetOrder()) + "," + (item->GetSFXS() ? "1" : "0") +
                                  "," + std::to_string(item->GetSFHJ()) + "," +
                                  std::to_string(item->GetSortDirection());
        if (!store_.WriteValue(section, item->GetFieldName(), value))
            return 1;
    }
    current_ = Ref<IColumnSetItems>(items);
    return 0;
}

void TColumnSetManager::ApplyColumnSet(const std::string& settingName, IColumnInfos* infos) {
    if (!infos)
        return;
    auto items = LoadColumnSet(settingName, infos);
    std::vector<Ref<IColumnInfo>> ordered;
    std::vector<bool> taken(static_cast<size_t>(infos->GetCount()), false);
    for (int i = 0; i < items->GetCount(); ++i) {
        auto item = items->GetSetItem(i);
        for (int k = 0; k < infos->GetCount(); ++k) {
            auto info = infos->GetItem(k);
            if (taken[static_cast<size_t>(k)] || !info || KeyOf(*info) != item->GetFieldName())
                continue;
            taken[static_cast<size_t>(k)] = true;
            info->SetVisible(item->GetSFXS());
            ordered.push_back(info);
            break;
        }
    }
    for (int k = 0; k < infos->GetCount(); ++k)
        if (!taken[static_cast<size_t>(k)])
            ordered.push_back(infos->GetItem(k));
    for (int k = 0; k < static_cast<int>(ordered.size()); ++k)
        infos->SetItem(k, ordered[static_cast<size_t>(k)].get());
}

namespace {

// The manager made over the user settings, which it keeps alive.
class TUserColumnSetManager : public TColumnSetManager {
  public:
    // The base keeps a reference to the adapter, which is made just after it.
    explicit TUserColumnSetManager(Ref<IUserConfig> config)
        : TColumnSetManager(adapter_), config_(std::move(config)), adapter_(*config_) {}

  private:
    Ref<IUserConfig> config_;
    TSettingsAdapter<IUserConfig> adapter_;
};

CacheCell<IColumnSetManager> g_columnSets;

}  // namespace

IColumnSetManager* GetColumnSetManager() noexcept {
    try {
        if (g_columnSets.service)
            return g_columnSets.service;
        IServiceFactory* factory = GetServiceFactory();
        if (!factory)
            return nullptr;
        Ref<IColumnSetManager> manager = factory->Find<IColumnSetManager>();
        if (!manager) {
            Ref<IUserConfig> config = GetUserConfig();
            if (!config)
                return nullptr;
            manager = Ref<IColumnSetManager>(new TUserColumnSetManager(config));
            factory->RegisterService(IColumnSetManager::IID, manager.get());
        }
        return KeepServiceInCell(*factory, g_columnSets.service, manager);
    } catch (const std::exception& e) {
        TraceError(std::string("[GetColumnSetManager]") + e.what());
    }
    return nullptr;
}

}  // namespace kwo::ui
