#pragma once
// The column settings of the grids: per setting name which columns are shown, in which order, and
// which carry a total in the footer. Settings are kept in a settings store, one key per column.

#include <memory>
#include <string>

#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"
#include "framework/records/ColumnInfos.h"
#include "framework/records/Items.h"
#include "ui/views/SettingsStore.h"

namespace kwo::ui {

// A column's setting, in the order of its property table: its caption; the column it stands for (its
// field name, else its property name); its place; shown; the footer total (1 shown, 0 none, -1 the column
// cannot have one); locked; always shown; the grid's sort by it (0 none, 1 ascending, 2 descending).
#define KWO_COLUMN_SET_FIELDS(X) \
    X(Caption, TEXT)             \
    X(FieldName, TEXT)           \
    X(Order, INT)                \
    X(SFXS, BOOL)                \
    X(SFHJ, INT)                 \
    X(Locked, BOOL)              \
    X(MustShow, BOOL)            \
    X(SortDirection, INT)

class IColumnSetItem : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{85E34D54-60CD-4D42-9275-98028D7B03B2}");
    using Base = IBusinessObject;

    KWO_COLUMN_SET_FIELDS(KWO_FIELD_ABSTRACT)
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
    using Self = TColumnSetItem;
    KWO_COLUMN_SET_FIELDS(KWO_FIELD_OVERRIDE)

  private:
    std::string Caption_;
    std::string FieldName_;
    int Order_ = 0;
    bool SFXS_ = true;
    int SFHJ_ = -1;
    bool Locked_ = false;
    bool MustShow_ = false;
    int SortDirection_ = 0;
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
