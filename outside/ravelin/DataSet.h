#pragma once
// The in-memory data set of the base functions: typed fields (texts with their width, floating values)
// defined first, then rows appended and filled. Prints hand it to the report printer, which prints it
// as the layout's data table (docs/ReportLayout.md, "Data-set tables"). Header-only, so that every
// module and the report printer share the one definition.

#include <string>
#include <variant>
#include <vector>

#include "framework/core/Interface.h"

namespace kwo {

using DataValue = std::variant<std::string, double>;

class IDataSet : public virtual IInterface {
  public:
    KWO_INTERFACE("{5C1D7E20-3A4B-4F6C-9D8E-1B2A3C4D5E61}");

    // Defining fields after the first row, or a name twice, is refused (false).
    virtual bool AddField(const std::string& name, int width) = 0;
    virtual bool AddFloatField(const std::string& name) = 0;
    // A new row with every field empty (0 for floating values).
    virtual void Append() = 0;
    // Sets a field of the last row; false for an unknown field, a value of the other kind or no row.
    virtual bool Set(const std::string& name, DataValue value) = 0;
    virtual int GetFieldCount() = 0;
    virtual std::string GetFieldName(int field) = 0;
    virtual bool IsFloatField(int field) = 0;
    virtual int GetRecordCount() = 0;
    // The value of a field of a row; an empty text outside the set.
    virtual DataValue GetValue(int row, int field) = 0;
    virtual int IndexOf(const std::string& name) = 0;
};

class TDataSet : public Implements<TDataSet, IDataSet> {
  public:
    bool AddField(const std::string& name, int width) override { return Define(name, false, width); }
    bool AddFloatField(const std::string& name) override { return Define(name, true, 0); }
    void Append() override {
        std::vector<DataValue>& row = rows_.emplace_back();
        for (const Field& f : fields_)
            row.push_back(f.floating ? DataValue(0.0) : DataValue(std::string()));
    }
    bool Set(const std::string& name, DataValue value) override {
        const int index = IndexOf(name);
        if (index < 0 || rows_.empty() ||
            fields_[static_cast<size_t>(index)].floating != (value.index() == 1))
            return false;
        rows_.back()[static_cast<size_t>(index)] = std::move(value);
        return true;
    }
    int GetFieldCount() override { return static_cast<int>(fields_.size()); }
    std::string GetFieldName(int field) override { return InField(field) ? fields_[Index(field)].name : ""; }
    bool IsFloatField(int field) override { return InField(field) && fields_[Index(field)].floating; }
    int GetRecordCount() override { return static_cast<int>(rows_.size()); }
    DataValue GetValue(int row, int field) override {
        if (row < 0 || row >= GetRecordCount() || !InField(field))
            return std::string();
        return rows_[Index(row)][Index(field)];
    }
    int IndexOf(const std::string& name) override {
        for (size_t i = 0; i < fields_.size(); ++i)
            if (fields_[i].name == name)
                return static_cast<int>(i);
        return -1;
    }

  private:
    struct Field {
        std::string name;
        bool floating = false;
        int width = 0;  // characters; texts only
    };
    static size_t Index(int i) { return static_cast<size_t>(i); }
    bool InField(int field) const { return field >= 0 && Index(field) < fields_.size(); }
    bool Define(const std::string& name, bool floating, int width) {
        if (!rows_.empty() || IndexOf(name) >= 0)
            return false;
        fields_.push_back({name, floating, width});
        return true;
    }

    std::vector<Field> fields_;
    std::vector<std::vector<DataValue>> rows_;
};

inline Ref<IDataSet> NewDataSet() {
    return Ref<IDataSet>(new TDataSet);
}

}  // namespace kwo
