#pragma once
// One column of a business-object list as a grid, an import and an export see it.

#include <string>

#include "framework/module/BusinessObject.h"

namespace kwo {

// The values InitColumn stores at once, in the order the layout loader reads them.
struct ColumnDef {
    std::string caption{};
    bool visible = false;
    bool fix = false;
    bool isMust = false;
    bool isImport = false;
    bool isExport = false;
    int columnType = 0;
    std::string propName{};
    std::string fieldName{};
    int fieldType = 0;
    std::string fieldDef{};
    int fieldWidth = 0;
    bool fieldKey = false;
    int width = 0;
    bool enable = false;
    std::string tag{};
};

// Sort direction of a column.
enum ColumnSort : int { csNone = 0, csAscending = 1, csDescending = 2 };

class IColumnInfo : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{E45E6A27-9287-45FC-9842-7AF0528BBF49}");
    using Base = IBusinessObject;
    // The column's property path below, beside the business object's property names by index.
    using IBusinessObject::GetPropName;

    virtual std::string GetCaption() = 0;
    // 0 text, 1 integer, 2 and 3 amount, 10 percentage, 11 yes/no; other values only the grids tell apart.
    virtual int GetColumnType() = 0;
    virtual int GetWidth() = 0;
    virtual std::string GetFieldName() = 0;
    virtual int GetFieldType() = 0;
    virtual std::string GetFieldDef() = 0;
    virtual int GetFieldWidth() = 0;
    virtual bool GetFieldKey() = 0;
    virtual std::string GetPropName() = 0;  // a property name or a dotted path
    virtual std::string GetTag() = 0;
    virtual bool GetVisible() = 0;
    virtual bool GetFix() = 0;
    virtual bool GetIsMust() = 0;
    virtual bool GetIsImport() = 0;
    virtual bool GetIsExport() = 0;
    virtual bool GetEnable() = 0;

    virtual void SetCaption(const std::string& value) = 0;
    virtual void SetColumnType(int value) = 0;
    virtual void SetWidth(int value) = 0;
    virtual void SetFieldName(const std::string& value) = 0;
    virtual void SetFieldType(int value) = 0;
    virtual void SetFieldDef(const std::string& value) = 0;
    virtual void SetFieldWidth(int value) = 0;
    virtual void SetFieldKey(bool value) = 0;
    virtual void SetPropName(const std::string& value) = 0;
    virtual void SetTag(const std::string& value) = 0;
    virtual void SetVisible(bool value) = 0;
    virtual void SetFix(bool value) = 0;
    virtual void SetIsMust(bool value) = 0;
    virtual void SetIsImport(bool value) = 0;
    virtual void SetIsExport(bool value) = 0;
    virtual void SetEnable(bool value) = 0;

    // Copies every attribute of the source column.
    virtual void Assign(IColumnInfo* source) = 0;
    // IBusinessObject::Clear restores the defaults: width 100, enabled, everything else empty or off.
    // Stores all values at once, caption, property and field name trimmed; Editable and Sort are kept.
    // Answers the column itself (no new reference).
    virtual IColumnInfo* InitColumn(const ColumnDef& def) = 0;
    virtual bool GetEditable() = 0;
    virtual void SetEditable(bool value) = 0;
    virtual int GetSort() = 0;  // ColumnSort
    virtual void SetSort(int value) = 0;
};

class TColumnInfo : public Extends<TColumnInfo, TBusinessObject, IColumnInfo> {
    KWO_PUBLISHED()
  public:
    using TBusinessObject::GetPropName;

    std::string GetCaption() override { return caption_; }
    int GetColumnType() override { return columnType_; }
    int GetWidth() override { return width_; }
    std::string GetFieldName() override { return fieldName_; }
    int GetFieldType() override { return fieldType_; }
    std::string GetFieldDef() override { return fieldDef_; }
    int GetFieldWidth() override { return fieldWidth_; }
    bool GetFieldKey() override { return fieldKey_; }
    std::string GetPropName() override { return propName_; }
    std::string GetTag() override { return tag_; }
    bool GetVisible() override { return visible_; }
    bool GetFix() override { return fix_; }
    bool GetIsMust() override { return isMust_; }
    bool GetIsImport() override { return isImport_; }
    bool GetIsExport() override { return isExport_; }
    bool GetEnable() override { return enable_; }

    void SetCaption(const std::string& value) override { caption_ = value; }
    void SetColumnType(int value) override { columnType_ = value; }
    void SetWidth(int value) override { width_ = value; }
    void SetFieldName(const std::string& value) override { fieldName_ = value; }
    void SetFieldType(int value) override { fieldType_ = value; }
    void SetFieldDef(const std::string& value) override { fieldDef_ = value; }
    void SetFieldWidth(int value) override { fieldWidth_ = value; }
    void SetFieldKey(bool value) override { fieldKey_ = value; }
    void SetPropName(const std::string& value) override { propName_ = value; }
    void SetTag(const std::string& value) override { tag_ = value; }
    void SetVisible(bool value) override { visible_ = value; }
    void SetFix(bool value) override { fix_ = value; }
    void SetIsMust(bool value) override { isMust_ = value; }
    void SetIsImport(bool value) override { isImport_ = value; }
    void SetIsExport(bool value) override { isExport_ = value; }
    void SetEnable(bool value) override { enable_ = value; }

    void Assign(IColumnInfo* source) override { AssignFrom(source); }
    void Clear() override;
    IColumnInfo* InitColumn(const ColumnDef& def) override;
    bool GetEditable() override { return editable_; }
    void SetEditable(bool value) override { editable_ = value; }
    int GetSort() override { return sort_; }
    void SetSort(int value) override { sort_ = value; }

  private:
    std::string caption_;
    bool visible_ = false;
    bool fix_ = false;
    int width_ = 100;
    bool isMust_ = false;
    bool isImport_ = false;
    bool isExport_ = false;
    bool enable_ = true;
    int columnType_ = 0;
    std::string propName_;
    std::string fieldName_;
    int fieldType_ = 0;
    std::string fieldDef_;
    int fieldWidth_ = 0;
    bool fieldKey_ = false;
    std::string tag_;
    bool editable_ = false;
    int sort_ = csNone;
};

}  // namespace kwo
