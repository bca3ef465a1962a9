#include "outside/tessera/DBResult.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "outside/tessera/ValueConvert.h"

namespace kwo::tessera {

namespace {

// The field type a declared column type stands for (SQLite's own affinity words, plus the date names).
int TypeOfDecl(const char* decl) {
    std::string d;
    for (const char* p = decl; *p; ++p)
        d += static_cast<char>(*p >= 'a' && *p <= 'z' ? *p - 'a' + 'A' : *p);
    auto has = [&](const char* w) { return d.find(w) != std::string::npos; };
    if (has("BLOB"))
        return fdtBlob;
    if (has("CHAR") || has("CLOB") || has("TEXT"))
        return fdtString;
    if (has("DATETIME") || has("TIMESTAMP"))
        return fdtDateTime;
    if (has("DATE"))
        return fdtDate;
    if (has("TIME"))
        return fdtTime;
    if (has("BOOL"))
        return fdtBoolean;
    if (has("BIGINT") || has("INT64"))
        return fdtInteger64;
    if (has("SMALLINT") || has("TINYINT"))
        return fdtSmallInt;
    if (has("INT"))
        return fdtInteger;
    if (has("REAL") || has("FLOA") || has("DOUB"))
        return fdtFloat;
    if (has("DEC") || has("NUM") || has("MONEY") || has("CURR"))
        return fdtCurrency;
    return fdtString;
}

int TypeOfStorage(int sqliteType) {
    switch (sqliteType) {
        case SQLITE_INTEGER:
            return fdtInteger64;
        case SQLITE_FLOAT:
            return fdtFloat;
        case SQLITE_BLOB:
            return fdtBlob;
        default:
            return fdtString;
    }
}

int64_t Truncated(double d) {
    constexpr double kLimit = 9.2e18;
    if (!(d > -kLimit && d < kLimit))
        return d > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}

}  // namespace

int TResultSet::LoadWindow(sqlite3_stmt* stmt, int rows, bool more) {
    const int cols = sqlite3_column_count(stmt);
    if (more) {
        before_ += rows_;
        cellCount_ = 0;
        if (cellBlocks_.size() > 1)
            cellBlocks_.resize(1);
        if (textBlocks_.size() > 1)
            textBlocks_.erase(textBlocks_.begin(), textBlocks_.end() - 1);
        textUsed_ = 0;
        rows_ = 0;
        current_ = 0;
    } else {
        Clear();
        for (int c = 0; c < cols; ++c) {
            const char* name = sqlite3_column_name(stmt, c);
            const char* decl = sqlite3_column_decltype(stmt, c);
            names_.emplace_back(name ? name : "");
            types_.push_back(decl && *decl ? TypeOfDecl(decl) : fdtUnknown);
        }
    }
    int rc = SQLITE_DONE;
    while ((rows == 0 || rows_ < rows) && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int c = 0; c < cols; ++c) {
            Cell cell;
            cell.i = 0;
            cell.size = 0;
            cell.type = static_cast<uint8_t>(sqlite3_column_type(stmt, c));
            switch (cell.type) {
                case SQLITE_INTEGER:
                    cell.i = sqlite3_column_int64(stmt, c);
                    break;
                case SQLITE_FLOAT:
                    cell.d = sqlite3_column_double(stmt, c);
                    break;
                case SQLITE_TEXT:
                case SQLITE_BLOB: {
                    const void* p = cell.type == SQLITE_TEXT
                                        ? static_cast<const void*>(sqlite3_column_text(stmt, c))
                                        : sqlite3_column_blob(stmt, c);
                    cell.size = p ? static_cast<uint32_t>(sqlite3_column_bytes(stmt, c)) : 0;
                    cell.bytes = KeepBytes(p, cell.size);
                    break;
                }
                default:
                    break;
            }
            AddCell(cell);
        }
        ++rows_;
    }
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        Clear();
        return rc;
    }
    if (more)
        return rc;
    // A computed column has no declared type: its first stored value tells.
    for (int c = 0; c < cols; ++c) {
        if (types_[static_cast<size_t>(c)] != fdtUnknown)
            continue;
        int storage = SQLITE_NULL;
        for (int r = 0; r < rows_ && storage == SQLITE_NULL; ++r)
            storage =
                CellAt(static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)).type;
        types_[static_cast<size_t>(c)] = TypeOfStorage(storage);
    }
    return rc;
}

void TResultSet::Clear() {
    ++generation_;
    names_.clear();
    types_.clear();
    cellBlocks_.clear();
    cellCount_ = 0;
    textBlocks_.clear();
    textUsed_ = textRoom_ = 0;
    rows_ = 0;
    current_ = 0;
    before_ = 0;
}

void TResultSet::AddCell(const Cell& cell) {
    const size_t inBlock = cellCount_ & ((size_t{1} << kCellBlockBits) - 1);
    const size_t block = cellCount_ >> kCellBlockBits;
    if (block == cellBlocks_.size())  // a window after the first reuses the blocks it kept
        cellBlocks_.emplace_back(new Cell[size_t{1} << kCellBlockBits]);
    cellBlocks_[block][inBlock] = cell;
    ++cellCount_;
}

const char* TResultSet::KeepBytes(const void* p, size_t size) {
    if (size == 0)
        return "";
    if (size > textRoom_ - textUsed_) {
        textRoom_ = std::max(size, kTextBlockSize);
        textBlocks_.emplace_back(new char[textRoom_]);
        textUsed_ = 0;
    }
    char* at = textBlocks_.back().get() + textUsed_;
    std::memcpy(at, p, size);
    textUsed_ += size;
    return at;
}

TDBValue::TDBValue(std::shared_ptr<TResultSet> rs, int col, std::string name, int type)
    : rs_(std::move(rs)),
      generation_(rs_ ? rs_->Generation() : 0),
      col_(col),
      name_(std::move(name)),
      type_(type) {}

const TResultSet::Cell* TDBValue::Cell() const {
    if (col_ < 0 || !rs_ || rs_->Generation() != generation_)
        return nullptr;
    const TResultSet::Cell* c = rs_->At(col_);
    return c && c->type != SQLITE_NULL ? c : nullptr;
}

std::string TDBValue::AsString() {
    const auto* c = Cell();
    if (!c)
        return {};
    switch (c->type) {
        case SQLITE_INTEGER:
            return std::to_string(c->i);
        case SQLITE_FLOAT:
            return FloatText(c->d);
        default:
            return std::string(TResultSet::Bytes(*c));
    }
}

int64_t TDBValue::AsInt64() {
    const auto* c = Cell();
    if (!c)
        return 0;
    switch (c->type) {
        case SQLITE_INTEGER:
            return c->i;
        case SQLITE_FLOAT:
            return Truncated(c->d);
        case SQLITE_TEXT: {
            auto text = TResultSet::Bytes(*c);
            if (auto v = ParseInt64(text))
                return *v;
            if (auto d = ParseDouble(text))
                return Truncated(*d);
            return 0;
        }
        default:
            return 0;
    }
}

double TDBValue::AsFloat() {
    const auto* c = Cell();
    if (!c)
        return 0;
    switch (c->type) {
        case SQLITE_INTEGER:
            return static_cast<double>(c->i);
        case SQLITE_FLOAT:
            return c->d;
        case SQLITE_TEXT:
            return ParseDouble(TResultSet::Bytes(*c)).value_or(0.0);
        default:
            return 0;
    }
}

Amount TDBValue::AsCurrency() {
    const auto* c = Cell();
    if (!c)
        return {};
    switch (c->type) {
        case SQLITE_INTEGER:
            return Amount::FromYuan(c->i);
        case SQLITE_FLOAT: {
            double d = c->d;
            return std::isfinite(d) ? Amount::FromDouble(d) : Amount();
        }
        case SQLITE_TEXT:
            return Amount::Parse(TResultSet::Bytes(*c)).value_or(Amount());
        default:
            return {};
    }
}

DateTime TDBValue::AsDateTime() {
    const auto* c = Cell();
    if (!c)
        return {};
    switch (c->type) {
        case SQLITE_INTEGER:
            return DateTime::FromDayNumber(static_cast<double>(c->i));
        case SQLITE_FLOAT:
            return DateTime::FromDayNumber(c->d);
        case SQLITE_TEXT:
            return DateTime::Parse(TResultSet::Bytes(*c)).value_or(DateTime());
        default:
            return {};
    }
}

TDBRecord::TDBRecord(const std::shared_ptr<TResultSet>& rs) {
    for (int c = 0; c < rs->Cols(); ++c)
        fields_.emplace_back(new TDBValue(rs, c, rs->Name(c), rs->Type(c)));
}

Ref<IDBValue> TDBRecord::GetField(int index) {
    if (index < 0 || index >= GetCount())
        return Ref<IDBValue>(new TDBValue(nullptr, -1, std::string(), fdtUnknown));
    return Ref<IDBValue>(fields_[static_cast<size_t>(index)].get());
}

Ref<IDBValue> TDBRecord::FieldByName(const std::string& name) {
    int i = IndexOfField(name);
    if (i < 0)
        return Ref<IDBValue>(new TDBValue(nullptr, -1, name, fdtUnknown));
    return Ref<IDBValue>(fields_[static_cast<size_t>(i)].get());
}

int TDBRecord::IndexOfField(const std::string& name) {
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (SameName(fields_[i]->Name(), name))
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace kwo::tessera
