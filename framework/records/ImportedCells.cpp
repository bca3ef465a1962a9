#include "framework/records/ImportedCells.h"

#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>

namespace kwo {

namespace {

constexpr char kText = 'T', kPacked = 'C';

void PutNumber(std::string& out, uint32_t n) {
    char bytes[sizeof n];
    std::memcpy(bytes, &n, sizeof n);
    out.append(bytes, sizeof n);
}

uint32_t NumberAt(std::string_view in, size_t& at) {
    uint32_t n = 0;
    std::memcpy(&n, in.data() + at, sizeof n);
    at += sizeof n;
    return n;
}

// Whether the JSON library writes `text` as it stands between its quotes: well-formed UTF-8 (the
// Unicode standard's table of byte sequences, as the library decodes it) with no character to escape.
bool PlainJsonText(std::string_view s) {
    auto follows = [&s](size_t at, unsigned char low = 0x80, unsigned char high = 0xBF) {
        if (at >= s.size())
            return false;
        const auto c = static_cast<unsigned char>(s[at]);
        return c >= low && c <= high;
    };
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if (c < 0x20 || c == '"' || c == '\\')
                return false;
            i += 1;
        } else if (c >= 0xC2 && c <= 0xDF) {
            if (!follows(i + 1))
                return false;
            i += 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            const unsigned char low = c == 0xE0 ? 0xA0 : 0x80, high = c == 0xED ? 0x9F : 0xBF;
            if (!follows(i + 1, low, high) || !follows(i + 2))
                return false;
            i += 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            const unsigned char low = c == 0xF0 ? 0x90 : 0x80, high = c == 0xF4 ? 0x8F : 0xBF;
            if (!follows(i + 1, low, high) || !follows(i + 2) || !follows(i + 3))
                return false;
            i += 4;
        } else {
            return false;
        }
    }
    return true;
}

// A cell's text as a JSON string, as the library dumps it; most cells need no escape and are quoted as
// they stand.
void AppendJsonText(std::string& out, std::string_view text) {
    if (PlainJsonText(text)) {
        out += '"';
        out += text;
        out += '"';
        return;
    }
    out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

ImportedCells::ImportedCells(int sheetRow, std::span<const std::string> cells) {
    size_t size = 1 + 2 * sizeof(uint32_t);
    for (const std::string& cell : cells)
        if (!cell.empty())
            size += 2 * sizeof(uint32_t) + cell.size();
    data_ = std::make_unique<std::string>();
    std::string& out = *data_;
    out.reserve(size);
    out += kPacked;
    PutNumber(out, static_cast<uint32_t>(sheetRow));
    PutNumber(out, static_cast<uint32_t>(cells.size()));
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].empty())
            continue;
        PutNumber(out, static_cast<uint32_t>(i));
        PutNumber(out, static_cast<uint32_t>(cells[i].size()));
        out += cells[i];
    }
}

ImportedCells& ImportedCells::operator=(const ImportedCells& other) {
    if (this != &other)
        data_ = other.data_ ? std::make_unique<std::string>(*other.data_) : nullptr;
    return *this;
}

void ImportedCells::SetText(std::string_view text) {
    if (text.empty()) {
        data_.reset();
        return;
    }
    if (!data_)
        data_ = std::make_unique<std::string>();
    data_->assign(1, kText);
    data_->append(text);
}

std::string ImportedCells::Text() const {
    if (!data_)
        return {};
    const std::string_view in(*data_);
    if (in.front() == kText)
        return std::string(in.substr(1));
    size_t at = 1;
    const std::string rowId = std::to_string(NumberAt(in, at));
    const uint32_t count = NumberAt(in, at);
    // The next non-empty entry and its text.
    uint32_t next = count;
    std::string_view text;
    auto advance = [&] {
        if (at >= in.size()) {
            next = count;
            return;
        }
        next = NumberAt(in, at);
        const uint32_t length = NumberAt(in, at);
        text = in.substr(at, length);
        at += length;
    };
    advance();
    std::string out;
    out.reserve(2 + count * (rowId.size() + 36) + in.size());
    out += '[';
    for (uint32_t i = 0; i < count; ++i) {
        out += i == 0 ? std::string_view("{\"ColId\":") : std::string_view(",{\"ColId\":");
        out += std::to_string(i);
        out += std::string_view(",\"RowId\":");
        out += rowId;
        out += std::string_view(",\"Value\":");
        if (i == next) {
            AppendJsonText(out, text);
            advance();
        } else {
            out += std::string_view("\"\"");
        }
        out += '}';
    }
    out += ']';
    return out;
}

}  // namespace kwo
