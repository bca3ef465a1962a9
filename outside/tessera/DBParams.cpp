#include "outside/tessera/DBParams.h"

#include "outside/tessera/ValueConvert.h"

namespace kwo::tessera {

namespace {

bool IsIdChar(char c) {
    auto u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$' || u >= 0x80;
}

// Position just past the closing `close` of a quoted run starting at `pos` (a doubled closer is inside).
size_t SkipQuoted(std::string_view s, size_t pos, char close) {
    for (size_t i = pos + 1; i < s.size(); ++i) {
        if (s[i] == close) {
            if (close != ']' && i + 1 < s.size() && s[i + 1] == close) {
                ++i;
                continue;
            }
            return i + 1;
        }
    }
    return s.size();
}

bool IsIntegerType(int t) {
    return t == fdtSmallInt || t == fdtInteger || t == fdtInteger64 || t == fdtAutoInc;
}

}  // namespace

std::vector<std::string> ScanParamNames(std::string_view sql) {
    std::vector<std::string> names;
    size_t i = 0;
    while (i < sql.size()) {
        char c = sql[i];
        if (c == '\'' || c == '"' || c == '`') {
            i = SkipQuoted(sql, i, c);
        } else if (c == '[') {
            i = SkipQuoted(sql, i, ']');
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            size_t end = sql.find('\n', i);
            i = end == std::string_view::npos ? sql.size() : end + 1;
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            size_t end = sql.find("*/", i + 2);
            i = end == std::string_view::npos ? sql.size() : end + 2;
        } else if (c == ':' && i + 1 < sql.size() && IsIdChar(sql[i + 1])) {
            size_t end = i + 1;
            while (end < sql.size() && IsIdChar(sql[end]))
                ++end;
            std::string name(sql.substr(i + 1, end - i - 1));
            bool known = false;
            for (const auto& n : names)
                known = known || n == name;
            if (!known)
                names.push_back(std::move(name));
            i = end;
        } else {
            ++i;
        }
    }
    return names;
}

void TDBParam::Take(Kind kind, int naturalType) {
    ++version_;
    kind_ = kind;
    if (type_ == fdtUnknown)
        type_ = naturalType;
}

void TDBParam::SetValue(const std::string& text) {
    if (kind_ == Kind::Text && text_ == text)
        return;
    text_ = text;
    kind_ = Kind::Text;
    ++version_;
}

void TDBParam::SetAsString(const std::string& text) {
    // The same text again (a statement run for many rows with a column that repeats) stays bound.
    if (kind_ == Kind::Text && type_ != fdtUnknown && text_ == text)
        return;
    text_ = text;
    Take(Kind::Text, fdtString);
}

void TDBParam::SetAsInteger(int value) {
    if (kind_ == Kind::Integer && type_ != fdtUnknown && int_ == value)
        return;
    int_ = value;
    Take(Kind::Integer, fdtInteger);
}

void TDBParam::SetAsInt64(int64_t value) {
    if (kind_ == Kind::Integer && type_ != fdtUnknown && int_ == value)
        return;
    int_ = value;
    Take(Kind::Integer, fdtInteger64);
}

void TDBParam::SetAsFloat(double value) {
    float_ = value;
    Take(Kind::Float, fdtFloat);
}

void TDBParam::SetAsCurrency(Amount value) {
    int_ = value.Units();
    Take(Kind::Amount, fdtCurrency);
}

void TDBParam::SetAsDateTime(DateTime value) {
    int_ = value.Millis();
    Take(Kind::DateTime, fdtDateTime);
}

void TDBParam::SetAsBlob(const std::string& bytes) {
    text_ = bytes;
    Take(Kind::Blob, fdtBlob);
}

void TDBParam::SetNull() {
    kind_ = Kind::Null;
    ++version_;
}

std::string TDBParam::GetValue() {
    switch (kind_) {
        case Kind::Integer:
            return std::to_string(int_);
        case Kind::Float:
            return FloatText(float_);
        case Kind::Amount:
            return Amount::FromUnits(int_).Format(4);
        case Kind::DateTime:
            return DateTime::FromMillis(int_).DateTimeText();
        case Kind::Text:
        case Kind::Blob:
            return text_;
        case Kind::None:
        case Kind::Null:
            break;
    }
    return {};
}

int TDBParam::Bind(sqlite3_stmt* stmt, int index) {
    auto bindText = [&](const std::string& t) {
        return sqlite3_bind_text(stmt, index, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
    };
    switch (kind_) {
        case Kind::None:
        case Kind::Null:
            return sqlite3_bind_null(stmt, index);
        case Kind::Integer:
            return sqlite3_bind_int64(stmt, index, int_);
        case Kind::Float:
            return sqlite3_bind_double(stmt, index, float_);
        case Kind::Amount:
            return sqlite3_bind_double(stmt, index, static_cast<double>(int_) / Amount::kScale);
        case Kind::DateTime: {
            // Made once per value: a statement that bound the text before still points at it.
            if (rendered_ != version_) {
                auto dt = DateTime::FromMillis(int_);
                text_ = type_ == fdtDate   ? dt.DateText()
                        : type_ == fdtTime ? dt.TimeText()
                                           : dt.DateTimeText();
                rendered_ = version_;
            }
            return bindText(text_);
        }
        case Kind::Blob:
            return sqlite3_bind_blob(stmt, index, text_.data(), static_cast<int>(text_.size()),
                                     SQLITE_STATIC);
        case Kind::Text:
            break;
    }
    // A text converts by the data type; one that does not read as that type is kept as it is.
    if (IsIntegerType(type_)) {
        if (auto v = ParseInt64(text_))
            return sqlite3_bind_int64(stmt, index, *v);
    } else if (type_ == fdtFloat) {
        if (auto v = ParseDouble(text_))
            return sqlite3_bind_double(stmt, index, *v);
    } else if (type_ == fdtCurrency) {
        if (auto v = Amount::Parse(text_))
            return sqlite3_bind_double(stmt, index, v->ToDouble());
    } else if (type_ == fdtBoolean) {
        if (auto v = ParseBool(text_))
            return sqlite3_bind_int(stmt, index, *v ? 1 : 0);
    } else if (type_ == fdtBlob) {
        return sqlite3_bind_blob(stmt, index, text_.data(), static_cast<int>(text_.size()), SQLITE_STATIC);
    }
    return bindText(text_);
}

Ref<IDBParam> TDBParamList::GetParam(int index) {
    if (index < 0 || index >= GetCount())
        return {};
    return Ref<IDBParam>(items_[static_cast<size_t>(index)].get());
}

Ref<IDBParam> TDBParamList::ParamByName(const std::string& name) {
    return GetParam(IndexOfParam(name));
}

int TDBParamList::IndexOfParam(const std::string& name) {
    int exact = IndexOfExact(name);
    if (exact >= 0)
        return exact;
    for (size_t i = 0; i < items_.size(); ++i) {
        if (SameName(items_[i]->Name(), name))
            return static_cast<int>(i);
    }
    return -1;
}

int TDBParamList::IndexOfExact(std::string_view name) const {
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i]->Name() == name)
            return static_cast<int>(i);
    }
    return -1;
}

void TDBParamList::Rebuild(const std::vector<std::string>& names) {
    items_.clear();
    for (const auto& n : names)
        items_.emplace_back(new TDBParam(n));
}

void TDBParamList::ClearValues() {
    for (auto& p : items_)
        p->Clear();
}

}  // namespace kwo::tessera
