#pragma once
// A column layout: the ordered columns of a grid, an import or an export, with lookups by caption,
// property name and field name.
//
// Identity rule for records that share a GUID: the factory knows this class under the GUID text
// "{0D9245BA-BE8E-4BD3-A675-9062D92C523F}", which item lists (IItems) carry as their interface id too.
// A query must tell the two apart, so IColumnInfos has an interface id of its own and only the factory
// key keeps the shared text (kColumnInfosClass).

#include <functional>
#include <string>
#include <vector>

#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"
#include "framework/records/ColumnInfo.h"

namespace kwo {

inline constexpr Guid kColumnInfosClass = Guid::Parse("{0D9245BA-BE8E-4BD3-A675-9062D92C523F}");

class IColumnInfos : public virtual IBusinessObject {
    KWO_KIND_INTERFACE_HEAD(IBusinessObject, "{A5138F77-9FD7-41CB-88EE-4746521EDA7B}")

    virtual int GetCount() = 0;
    // Null outside the list.
    virtual Ref<IColumnInfo> GetItem(int index) = 0;
    // False (and nothing changed) for an index outside the list or a null column.
    virtual bool SetItem(int index, IColumnInfo* column) = 0;
    // Replaces the columns with those of a layout file (docs/ColumnLayout.md). False with the reason in
    // *error, and an empty list, when the file cannot be used; never throws.
    virtual bool Init(const std::string& fileName, std::string* error = nullptr) = 0;
    // IBusinessObject::Clear removes all columns.
    virtual bool Delete(int index) = 0;
    virtual bool Exchange(int index1, int index2) = 0;
    virtual Ref<IColumnInfo> First() = 0;  // null when empty
    // Position of that very object, -1 if absent.
    virtual int IndexOf(IColumnInfo* column) = 0;
    // Exact (case-sensitive) lookups; when two columns share a text, the later one is found. -1 if absent.
    virtual int IndexOfCaption(const std::string& caption) = 0;
    virtual int IndexOfPropName(const std::string& propName) = 0;
    virtual int IndexOfFieldName(const std::string& fieldName) = 0;
    // One name of a column by another; empty when no column has it.
    virtual std::string GetCaptionByPropName(const std::string& propName) = 0;
    virtual std::string GetFieldNameByPropName(const std::string& propName) = 0;
    virtual std::string GetPropNameByCaption(const std::string& caption) = 0;
    virtual std::string GetFieldNameByCaption(const std::string& caption) = 0;
    virtual std::string GetPropNameByFieldName(const std::string& fieldName) = 0;
    virtual std::string GetCaptionByFieldName(const std::string& fieldName) = 0;
    // Position of the new column; -1 for a null column.
    virtual int Add(IColumnInfo* column) = 0;
    // Before the index (the count appends); false for a position outside or a null column.
    virtual bool Insert(int index, IColumnInfo* column) = 0;
    virtual Ref<IColumnInfo> Last() = 0;  // null when empty
    // Removes that very object; its former position, -1 if absent.
    virtual int Remove(IColumnInfo* column) = 0;
    // Replaces the contents with copies of the source's columns.
    virtual void Assign(IColumnInfos* source) = 0;

    // The name some callers use for Init.
    bool LoadFromFile(const std::string& fileName, std::string* error = nullptr) {
        return Init(fileName, error);
    }
};

class TColumnInfos : public Extends<TColumnInfos, TBusinessObject, IColumnInfos> {
  public:
    int GetCount() override { return static_cast<int>(columns_.size()); }
    Ref<IColumnInfo> GetItem(int index) override;
    bool SetItem(int index, IColumnInfo* column) override;
    bool Init(const std::string& fileName, std::string* error = nullptr) override;
    void Clear() override;
    bool Delete(int index) override;
    bool Exchange(int index1, int index2) override;
    Ref<IColumnInfo> First() override { return GetItem(0); }
    int IndexOf(IColumnInfo* column) override;
    int IndexOfCaption(const std::string& caption) override {
        return Find(&IColumnInfo::GetCaption, caption);
    }
    int IndexOfPropName(const std::string& propName) override {
        return Find(&IColumnInfo::GetPropName, propName);
    }
    int IndexOfFieldName(const std::string& fieldName) override {
        return Find(&IColumnInfo::GetFieldName, fieldName);
    }
    std::string GetCaptionByPropName(const std::string& propName) override;
    std::string GetFieldNameByPropName(const std::string& propName) override;
    std::string GetPropNameByCaption(const std::string& caption) override;
    std::string GetFieldNameByCaption(const std::string& caption) override;
    std::string GetPropNameByFieldName(const std::string& fieldName) override;
    std::string GetCaptionByFieldName(const std::string& fieldName) override;
    int Add(IColumnInfo* column) override;
    bool Insert(int index, IColumnInfo* column) override;
    Ref<IColumnInfo> Last() override { return GetItem(GetCount() - 1); }
    int Remove(IColumnInfo* column) override;
    void Assign(IColumnInfos* source) override;

  private:
    bool InRange(int index) const { return index >= 0 && static_cast<size_t>(index) < columns_.size(); }
    // The last column whose name equals the key (the later of two columns of one name wins).
    int Find(std::string (IColumnInfo::*name)(), const std::string& key);
    Ref<IColumnInfo> At(int index) { return InRange(index) ? columns_[static_cast<size_t>(index)] : nullptr; }

    std::vector<Ref<IColumnInfo>> columns_;
};

// Copies of the layout's columns a grid or an export shows (visible or exported), in order, passing
// over those `keep` refuses when it is given; empty for a null layout. A screen changes its copies
// (read-only, chosen by the clerk) without touching the layout its manager keeps.
Ref<IColumnInfos> CopyShownColumns(IColumnInfos* layout, const std::function<bool(IColumnInfo&)>& keep = {});

// Copies of the layout's columns of these properties, in the order given. A property the layout lacks
// is passed over, unless `plainCaption` is given: then a column of that property, captioned with what
// it answers for the property's position in `props`, stands for it.
Ref<IColumnInfos> CopyColumnsOf(IColumnInfos* layout, const std::vector<std::string>& props,
                                const std::function<std::string(size_t position)>& plainCaption = {});

}  // namespace kwo
