#include "ui/views/ConverionPy.h"

#include "framework/core/TextCodec.h"
#include "ui/views/PinyinTables.h"

namespace kwo::ui {

namespace {

struct Region {
    unsigned char firstLead, lastLead, firstTrail, lastTrail;
    bool lowerTrails;  // trails 40-7E and 80-A0, indexed without 7F
    const char* table;
};

constexpr Region kRegions[] = {
    {0xB0, 0xD7, 0xA1, 0xFE, false, pinyin::kTable1}, {0xD8, 0xF7, 0xA1, 0xFE, false, pinyin::kTable2},
    {0x81, 0xA0, 0xA1, 0xFE, false, pinyin::kTable3}, {0x81, 0xA0, 0x40, 0xA0, true, pinyin::kTable4},
    {0xB0, 0xFD, 0x40, 0xA0, true, pinyin::kTable5},
};

std::vector<std::string> Combinations(std::string_view gbk, size_t cap) {
    std::vector<std::string> list;
    for (size_t i = 0; i < gbk.size(); ++i) {
        auto a = static_cast<unsigned char>(gbk[i]);
        if (a < 0x80) {
            AddPinyinCombinations(gbk.substr(i, 1), list, cap);
            continue;
        }
        auto b = i + 1 < gbk.size() ? static_cast<unsigned char>(gbk[i + 1]) : 0;
        AddPinyinCombinations(GetPinyinInitials(a, static_cast<unsigned char>(b)), list, cap);
        ++i;
    }
    return list;
}

}  // namespace

std::string GetPinyinInitials(unsigned char lead, unsigned char trail) {
    for (const Region& r : kRegions) {
        if (lead < r.firstLead || lead > r.lastLead || trail < r.firstTrail || trail > r.lastTrail)
            continue;
        if (r.lowerTrails && trail == 0x7F)
            continue;
        int perRow = r.lowerTrails ? 96 : 94;
        int index = (lead - r.firstLead) * perRow + (trail - r.firstTrail);
        if (r.lowerTrails && trail > 0x7F)
            --index;
        const char* entry = r.table + static_cast<ptrdiff_t>(index) * 3;
        std::string result(1, entry[0]);
        for (int k = 1; k < 3 && entry[k] != ' '; ++k)
            result += entry[k];
        return result;
    }
    return "?";
}

void AddPinyinCombinations(std::string_view candidates, std::vector<std::string>& combinations, size_t cap) {
    std::vector<std::string> next;
    for (char letter : candidates) {
        if (combinations.empty()) {
            if (next.size() < cap)
                next.emplace_back(1, letter);
            continue;
        }
        for (const auto& existing : combinations) {
            if (next.size() >= cap)
                break;
            next.push_back(existing + letter);
        }
    }
    combinations = std::move(next);
}

std::string GetPinyinInitialList(std::string_view gbk, size_t cap) {
    std::string out;
    bool first = true;
    for (const auto& entry : Combinations(gbk, cap)) {
        if (!first)
            out += ',';
        first = false;
        bool quote = false;
        for (char c : entry)
            if (static_cast<unsigned char>(c) <= 0x20 || c == ',' || c == '"')
                quote = true;
        if (!quote) {
            out += entry;
            continue;
        }
        out += '"';
        for (char c : entry) {
            if (c == '"')
                out += '"';
            out += c;
        }
        out += '"';
    }
    return out;
}

std::vector<std::string> PinyinInitialsOfGbk(std::string_view gbk, size_t cap) {
    return Combinations(gbk, cap);
}

std::vector<std::string> PinyinInitialsOf(std::string_view utf8, size_t cap) {
    auto gbk = Utf8ToGbk(utf8);
    return gbk ? Combinations(*gbk, cap) : std::vector<std::string>{};
}

}  // namespace kwo::ui
