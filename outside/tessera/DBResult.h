#pragma once
// A result read whole into memory, and the field objects through which its rows are read.

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/services/TesseraIntf.h"

namespace kwo::tessera {

class TResultSet {
  public:
    struct Cell {
        union {
            int64_t i;
            double d;
            const char* bytes;  // text or blob, in the set's own storage
        };
        uint32_t size;  // text or blob bytes
        uint8_t type;
    };

    // Steps `stmt` to its end and keeps every row; the sqlite code of the last step.
    int Load(sqlite3_stmt* stmt) { return LoadWindow(stmt, 0, false); }
    // Keeps the next `rows` rows of `stmt` (all when 0) in place of those it held; `more` goes on with
    // the columns it has, so that fields handed out stay readable. SQLITE_ROW when it stopped at `rows`
    // (more may follow), SQLITE_DONE at the end, else the failing step's code. A computed column takes
    // its type from the first window.
    int LoadWindow(sqlite3_stmt* stmt, int rows, bool more);
    // The rows of the windows before this one.
    int Before() const { return before_; }
    // Drops the rows; fields handed out before read as null from now on.
    void Clear();

    uint64_t Generation() const { return generation_; }
    int Rows() const { return rows_; }
    int Cols() const { return static_cast<int>(names_.size()); }
    const std::string& Name(int col) const { return names_[static_cast<size_t>(col)]; }
    int Type(int col) const { return types_[static_cast<size_t>(col)]; }

    int Current() const { return current_; }
    void SetCurrent(int row) { current_ = row < 0 ? 0 : row > rows_ ? rows_ : row; }
    // The cell of the current row, or nullptr past the last row.
    const Cell* At(int col) const {
        if (current_ >= rows_)
            return nullptr;
        return &CellAt(static_cast<size_t>(current_) * names_.size() + static_cast<size_t>(col));
    }
    static std::string_view Bytes(const Cell& c) { return std::string_view(c.bytes, c.size); }

  private:
    uint64_t generation_ = 0;
    std::vector<std::string> names_;
    std::vector<int> types_;
    // Fixed blocks, so that a growing result never moves what it has read.
    static constexpr size_t kCellBlockBits = 15;
    static constexpr size_t kTextBlockSize = size_t{1} << 20;
    const Cell& CellAt(size_t index) const {
        return cellBlocks_[index >> kCellBlockBits][index & ((size_t{1} << kCellBlockBits) - 1)];
    }
    void AddCell(const Cell& cell);
    const char* KeepBytes(const void* p, size_t size);

    std::vector<std::unique_ptr<Cell[]>> cellBlocks_;
    size_t cellCount_ = 0;
    std::vector<std::unique_ptr<char[]>> textBlocks_;
    size_t textUsed_ = 0;  // in the last text block
    size_t textRoom_ = 0;
    int rows_ = 0;
    int current_ = 0;
    int before_ = 0;
};

// A column of a result; reads the current row. `col` -1 stands for a column the result does not have.
class TDBValue : public Implements<TDBValue, IDBValue> {
  public:
    TDBValue(std::shared_ptr<TResultSet> rs, int col, std::string name, int type);

    std::string GetFieldName() override { return name_; }
    const std::string& Name() const { return name_; }
    int GetDataType() override { return type_; }
    bool IsNull() override { return Cell() == nullptr; }
    std::string AsString() override;
    int AsInteger() override { return static_cast<int>(AsInt64()); }
    int64_t AsInt64() override;
    double AsFloat() override;
    Amount AsCurrency() override;
    DateTime AsDateTime() override;
    std::string AsVariant() override { return AsString(); }

  private:
    // The current cell, nullptr when it is null or no longer readable.
    const TResultSet::Cell* Cell() const;

    std::shared_ptr<TResultSet> rs_;
    uint64_t generation_;
    int col_;
    std::string name_;
    int type_;
};

class TDBRecord : public Implements<TDBRecord, IDBRecord> {
  public:
    TDBRecord() = default;
    // The columns of `rs` as loaded now.
    explicit TDBRecord(const std::shared_ptr<TResultSet>& rs);

    int GetCount() override { return static_cast<int>(fields_.size()); }
    Ref<IDBValue> GetField(int index) override;
    Ref<IDBValue> FieldByName(const std::string& name) override;
    int IndexOfField(const std::string& name) override;

  private:
    std::vector<Ref<TDBValue>> fields_;
};

}  // namespace kwo::tessera
