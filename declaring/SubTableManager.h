#pragma once
// The records and the manager of a declaring module's sub-table described by D: its manager interface
// (Manager, which names the row and list interfaces) and row class (ItemClass), its layout (Layout()), the
// fields a copy leaves as they are (kKeptOnCopy) and what a row that is not stored starts with (StartZero). A
// sub-table's row class adds its published fields to TSubTableItem; its list and manager are these
// (KWO_SUBTABLE_RECORDS declares them).

namespace kwo::subtable {

template <class D>
using Item = typename D::Manager::RowIntf;
template <class D>
using Items = typename D::Manager::RowsIntf;

}  // namespace kwo::subtable

#include <string>

#include "declaring/SubTableIntf.h"
#include "declaring/SubTableStatements.h"
#include "framework/module/RecordFields.h"
#include "framework/records/RecordCreators.h"

namespace kwo {

template <class D>
class TSubTableItem : public Extends<TSubTableItem<D>, TBusinessObject, subtable::Item<D>> {
  public:
    TSubTableItem() : error_(NewErrorInfo()) {}

    Ref<IErrorInfo> GetErrorInfo() override { return error_; }
    // Every published field of the row but those the sub-table keeps.
    void CopyFrom(subtable::Item<D>* source) override {
        if (!source)
            return;
        for (int i = 0; i < this->GetPropCount(); ++i) {
            const std::string name = this->GetPropName(i);
            const int from = source->IndexOfProp(name);
            if (from >= 0 && !Kept(name))
                this->SetPropValue(i, source->GetPropValue(from));
        }
    }

  private:
    static bool Kept(const std::string& name) {
        for (const char* kept : D::kKeptOnCopy)
            if (name == kept)
                return true;
        return false;
    }

    Ref<IErrorInfo> error_;
};

template <class D>
class TSubTableItems : public Extends<TSubTableItems<D>, TItems, subtable::Items<D>> {
  public:
    using Item = subtable::Item<D>;

    KWO_ITEMS_OVERRIDE(SBCBItemAt, Item)
    int IndexOfSBCBItem(Item* item) override {
        if (!item)
            return -1;
        for (int i = 0; i < this->GetCount(); ++i) {
            Ref<Item> entry = GetSBCBItemAt(i);
            if (entry && entry->GetKJYWRID() == item->GetKJYWRID() && entry->GetSDYF() == item->GetSDYF() &&
                entry->GetSDXM() == item->GetSDXM())
                return i;
        }
        return -1;
    }
};

template <class D>
class TSubTableManager : public Extends<TSubTableManager<D>, TBusinessObject, typename D::Manager> {
  public:
    using Item = subtable::Item<D>;
    using Items = subtable::Items<D>;

    TSubTableManager() : error_(NewErrorInfo()), statements_(D::Layout(), error_) {}

    Ref<IErrorInfo> GetErrorInfo() override { return error_; }
    Ref<Item> NewSBCBItem() override { return Ref<Item>(new typename D::ItemClass); }
    Ref<Items> NewSBCBItems() override { return Ref<Items>(new TSubTableItems<D>); }
    int SaveObjects(Items* items, const std::string& params) override {
        return statements_.SaveList(items, params);
    }
    int SaveObject(Item* item, const std::string& params, IDBCommand* command) override {
        return statements_.Save(item, params, command);
    }
    int GetSBCBItems(Ref<Items>& items, const std::string& sdyf) override {
        return statements_.LoadMonthList(
            sdyf, items, [this] { return NewSBCBItems(); }, [this] { return NewSBCBItem(); });
    }
    int GetSBCBItem(Ref<Item>& item, const std::string& sdyf, const std::string& sdxm) override {
        Ref<Item> row = NewSBCBItem();
        bool found = false;
        if (statements_.LoadOrZero(row.get(), sdyf, sdxm, found) != 0)
            return -1;
        if (!found)
            D::StartZero(row.get());
        item = row;
        return 0;
    }

  private:
    Ref<IErrorInfo> error_;
    TSubTableStatements statements_;
};

}  // namespace kwo

// The row class TKWO_<PREFIX>_SBCBItem of the module PREFIX's sub-table described by D, with its
// published fields KWO_<PREFIX>_SBCB_FIELDS, and the names of its list and manager; inside namespace kwo.
#define KWO_SUBTABLE_RECORDS(PREFIX, D)                            \
    class TKWO_##PREFIX##_SBCBItem : public TSubTableItem<D> {     \
        KWO_PUBLISHED()                                            \
      public:                                                      \
        using Self = TKWO_##PREFIX##_SBCBItem;                     \
        KWO_##PREFIX##_SBCB_FIELDS(KWO_FIELD_OVERRIDE)             \
                                                                   \
            private : KWO_##PREFIX##_SBCB_FIELDS(KWO_FIELD_MEMBER) \
    };                                                             \
    using TKWO_##PREFIX##_SBCBItems = TSubTableItems<D>;           \
    using TKWO_##PREFIX##_SBCBManager = TSubTableManager<D>;
