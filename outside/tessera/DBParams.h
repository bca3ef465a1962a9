#pragma once
// The ":" parameters of a statement text and the binding of their values.

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

#include "framework/services/TesseraIntf.h"

namespace kwo::tessera {

// Names after the ":" markers of a text, in order of first appearance, each once. Markers inside string
// literals, quoted names and comments are not parameters.
std::vector<std::string> ScanParamNames(std::string_view sql);

class TDBParam : public Implements<TDBParam, IDBParam> {
  public:
    explicit TDBParam(std::string name) : name_(std::move(name)) {}

    std::string GetName() override { return name_; }
    const std::string& Name() const { return name_; }
    int GetDataType() override { return type_; }
    void SetDataType(int code) override {
        type_ = code;
        ++version_;
    }
    bool IsNull() override { return kind_ == Kind::None || kind_ == Kind::Null; }
    std::string GetValue() override;
    void SetValue(const std::string& text) override;
    void SetAsString(const std::string& text) override;
    void SetAsInteger(int value) override;
    void SetAsInt64(int64_t value) override;
    void SetAsFloat(double value) override;
    void SetAsCurrency(Amount value) override;
    void SetAsDateTime(DateTime value) override;
    void SetAsBlob(const std::string& bytes) override;
    void SetNull() override;

    void Clear() {
        kind_ = Kind::None;
        ++version_;
    }
    // Binds the value at `index` of `stmt`; the text stays owned here until the next change.
    int Bind(sqlite3_stmt* stmt, int index);
    // Grows with every change of the value or its data type (from 1): a statement that bound this
    // version holds the value still, as a reset statement keeps its bindings. Setting the value it has
    // (the same text or integer of the same kind) changes nothing.
    uint64_t Version() const { return version_; }

  private:
    enum class Kind { None, Null, Integer, Float, Amount, DateTime, Text, Blob };
    void Take(Kind kind, int naturalType);

    std::string name_;
    int type_ = fdtUnknown;
    Kind kind_ = Kind::None;
    int64_t int_ = 0;  // integer, amount units or date-time milliseconds
    double float_ = 0;
    std::string text_;
    uint64_t version_ = 1;
    uint64_t rendered_ = 0;  // the version whose date-time text `text_` holds
};

class TDBParamList : public Implements<TDBParamList, IDBParamList> {
  public:
    int GetCount() override { return static_cast<int>(items_.size()); }
    Ref<IDBParam> GetParam(int index) override;
    Ref<IDBParam> ParamByName(const std::string& name) override;
    int IndexOfParam(const std::string& name) override;

    // New parameters, without values, for the names of a new text.
    void Rebuild(const std::vector<std::string>& names);
    void ClearValues();
    int IndexOfExact(std::string_view name) const;
    TDBParam& At(int index) { return *items_[static_cast<size_t>(index)]; }

  private:
    std::vector<Ref<TDBParam>> items_;
};

}  // namespace kwo::tessera
