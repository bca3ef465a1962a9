#pragma once
// The column settings of the grids: per setting name which columns are shown, in which order, and
// which carry a total in the footer. Settings are kept in a settings store, one key per column.

#include <memory>
#include <string>

#include "framework/module/BusinessObject.h"
#include "framework/records/ColumnInfos.h"
#include "framework/records/Items.h"
#include "ui/views/SettingsStore.h"

namespace kwo::ui {

class IColumnSetItem : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{85E34D54-60CD-4D42-9275-98028D7B03B2}");
    using Base = IBusinessObject;

    virtual std::string GetCaption() = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    // The column it stands for: its field name, else its property name.
    virtual std::string GetFieldName() = 0;
    virtual void SetFieldName(const std::string& name) = 0;
    virtual int GetOrder() = 0;
    virtual void SetOrder(int order) = 0;
    virtual bool GetSFXS() = 0;
    virtual void SetSFXS(bool shown) = 0;
    // 1 total shown, 0 no total, -1 the column cannot have a total.
    virtual int GetSFHJ() = 0;
    virtual void SetSFHJ(int sum) = 0;
    virtual bool GetLocked() = 0;
    virtual void SetLocked(bool locked) = 0;
    virtual bool GetMustShow() = 0;
    virtual void SetMustShow(bool must) = 0;
    // The grid is sorted by this column: 0 not, 1 ascending, 2 descending.
    virtual int GetSortDirection() = 0;
    virtual void SetSortDirection(int direction) = 0;
};

class IColumnSetItems : public virtual IItems {
  public:
    KWO_INTERFACE("{C39153C9-23B8-43C5-9FE4-BB465BB68746}");
    using Base = IItems;

    virtual Ref<IColumnSetItem> GetSetItem(int index) = 0;
    // Null when no item stands for the field.
    virtual Ref<IColumnSetItem> FindByFieldName(const std::string& name) = 0;
    // No item is the sort column any more.
    virtual void ClearSortMarks() = 0;

    Ref<IColumnSetItem> FindByField(const std::string& name) { return FindByFieldName(name); }
};

class IColumnSetManager : public IInterface {
  public:
    KWO_INTERFACE("{D3DC1C9B-13A0-484F-BD08-D6810F23BD2C}");

    virtual Ref<IColumnSetItem> NewColumnSetItem() = 0;
    virtual Ref<IColumnSetItems> NewColumnSetItems() = 0;
    // The items of the definitions with the saved setting laid over them.
    virtual Ref<IColumnSetItems> LoadColumnSet(const std::string& settingName, IColumnInfos* infos) = 0;
    // 0 on success.
    virtual int SaveColumnSet(const std::string& settingName, IColumnSetItems* items) = 0;
    // Order and visibility of the saved setting applied to the definitions.
    virtual void ApplyColumnSet(const std::string& settingName, IColumnInfos* infos) = 0;
    virtual Ref<IColumnSetItems> DefaultColumnSet(IColumnInfos* infos) = 0;
    virtual Ref<IColumnSetItems> GetCurrentItems() = 0;
    // The sort of the setting loaded or saved last: its direction (0 none) and the column's field name.
    virtual void GetSortSetting(int& direction, std::string& fieldName) = 0;

    Ref<IColumnSetItems> GetCurrentSet() { return GetCurrentItems(); }

  protected:
    ~IColumnSetManager() = default;
};

class TColumnSetItem : public Extends<TColumnSetItem, TBusinessObject, IColumnSetItem> {
    KWO_PUBLISHED()
  public:
    std::string GetCaption() override { return caption_; }
    void SetCaption(const std::string& caption) override { caption_ = caption; }
    std::string GetFieldName() override { return fieldName_; }
    void SetFieldName(const std::string& name) override { fieldName_ = name; }
    int GetOrder() override { return order_; }
    void SetOrder(int order) override { order_ = order; }
    bool GetSFXS() override { return sfxs_; }
    void SetSFXS(bool shown) override { sfxs_ = shown; }
    int GetSFHJ() override { return sfhj_; }
    void SetSFHJ(int sum) override { sfhj_ = sum; }
    bool GetLocked() override { return locked_; }
    void SetLocked(bool locked) override { locked_ = locked; }
    bool GetMustShow() override { return mustShow_; }
    void SetMustShow(bool must) override { mustShow_ = must; }
    int GetSortDirection() override { return sortDirection_; }
    void SetSortDirection(int direction) override { sortDirection_ = direction; }

  private:
    std::string caption_;
    std::string fieldName_;
    int order_ = 0;
    bool sfxs_ = true;
    int sfhj_ = -1;
    bool locked_ = false;
    bool mustShow_ = false;
    int sortDirection_ = 0;
};

class TColumnSetItems : public Extends<TColumnSetItems, TItems, IColumnSetItems> {
  public:
    Ref<IColumnSetItem> GetSetItem(int index) override { return Query<IColumnSetItem>(GetItem(index)); }
    Ref<IColumnSetItem> FindByFieldName(const std::string& name) override;
    void ClearSortMarks() override;
};

class TColumnSetManager : public Implements<TColumnSetManager, IColumnSetManager> {
  public:
    // The store must outlive the manager.
    explicit TColumnSetManager(ISettingsStore& store) : store_(store) {}

    Ref<IColumnSetItem> NewColumnSetItem() override { return Ref<IColumnSetItem>(new TColumnSetItem); }
    Ref<IColumnSetItems> NewColumnSetItems() override { return Ref<IColumnSetItems>(new TColumnSetItems); }
    Ref<IColumnSetItems> LoadColumnSet(const std::string& settingName, IColumnInfos* infos) override;
    int SaveColumnSet(const std::string& settingName, IColumnSetItems* items) override;
    void ApplyColumnSet(const std::string& settingName, IColumnInfos* infos) override;
    Ref<IColumnSetItems> DefaultColumnSet(IColumnInfos* infos) override;
    Ref<IColumnSetItems> GetCurrentItems() override { return current_; }
    void GetSortSetting(int& direction, std::string& fieldName) override;

    static std::string SectionOf(const std::string& settingName) { return "ColumnSet_" + settingName; }
    // The name a column is kept under.
    static std::string KeyOf(IColumnInfo& info);

  private:
    ISettingsStore& store_;
    Ref<IColumnSetItems> current_;
};

// Orders the items by their order numbers (stable).
void SortColumnSetItems(IColumnSetItems& items);

// The column-set manager of the process: the one registered in the service factory, else one over the
// user settings, made and registered. Null without a factory or user settings.
IColumnSetManager* GetColumnSetManager() noexcept;

}  // namespace kwo::ui
