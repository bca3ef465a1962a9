// Writes the pinyin initial tables of the five GBK regions from the Unihan readings
// (Unihan_Readings.txt of Debian's unicode-data).
//
//   make_pinyin_tables <Unihan_Readings.txt or "-"> <output .cpp>
//
// Each character gets at most three distinct initials: those of its kMandarin readings first (the main
// reading leading), then those of its dictionary readings (kXHC1983, kTGHZ2013); a character with no
// kMandarin reading takes its kHanyuPinyin readings. A few characters lead with the reading they have
// in names and places, as the search boxes look up payees and companies. Without a readings file every
// entry stays blank, so that the build still works and searches fall back to the text itself.

#include <iconv.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Region {
    int firstLead, lastLead;
    int firstTrail, lastTrail;
    bool skip7F;
    int entries;
};

// The five regions, in lookup order, with the entry counts their index formulas give.
constexpr std::array<Region, 5> kRegions = {{
    {0xB0, 0xD7, 0xA1, 0xFE, false, 3760},
    {0xD8, 0xF7, 0xA1, 0xFE, false, 3008},
    {0x81, 0xA0, 0xA1, 0xFE, false, 3008},
    {0x81, 0xA0, 0x40, 0xA0, true, 3072},
    {0xB0, 0xFD, 0x40, 0xA0, true, 7488},
}};

// Reading in names and places first.
const std::map<uint32_t, std::string> kNameReadings = {
    {0x957F, "cz"},  // 长 as in 长城, 长沙
    {0x9577, "cz"},  // 長
    {0x66FE, "zc"},  // 曾 as a family name
};

// The initial of one reading: its first letter without tone marks, lower case; 0 when there is none.
char InitialOf(const std::string& reading) {
    if (reading.empty())
        return 0;
    unsigned char c = static_cast<unsigned char>(reading[0]);
    if (c < 0x80) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<unsigned char>(c - 'A' + 'a');
        return (c >= 'a' && c <= 'z') ? static_cast<char>(c) : 0;
    }
    // First code point of a UTF-8 sequence.
    uint32_t cp = 0;
    size_t len = (c >= 0xF0) ? 4 : (c >= 0xE0) ? 3 : 2;
    if (reading.size() < len)
        return 0;
    cp = c & (0xFF >> (len + 1));
    for (size_t i = 1; i < len; ++i)
        cp = (cp << 6) | (static_cast<unsigned char>(reading[i]) & 0x3F);
    switch (cp) {
        case 0xE0:
        case 0xE1:
        case 0x101:
        case 0x1CE:
            return 'a';
        case 0xE8:
        case 0xE9:
        case 0xEA:
        case 0x113:
        case 0x11B:
        case 0x1EBF:
        case 0x1EC1:
            return 'e';
        case 0xF2:
        case 0xF3:
        case 0x14D:
        case 0x1D2:
            return 'o';
        case 0x1E3F:
        case 0x6D:
            return 'm';
        case 0x144:
        case 0x148:
        case 0x1F9:
            return 'n';
        default:
            return 0;
    }
}

// The readings of one field value: "zhǎng", "shěn chén", "0117.100:chán 0207.100:dān",
// "10004.010:kǎo,qiǎo,yú", "dān(603)".
std::vector<std::string> ReadingsOf(const std::string& value) {
    std::vector<std::string> out;
    std::istringstream words(value);
    std::string word;
    while (words >> word) {
        if (auto colon = word.find(':'); colon != std::string::npos)
            word = word.substr(colon + 1);
        if (auto paren = word.find('('); paren != std::string::npos)
            word = word.substr(0, paren);
        std::istringstream parts(word);
        std::string part;
        while (std::getline(parts, part, ','))
            if (!part.empty())
                out.push_back(part);
    }
    return out;
}

struct Readings {
    std::vector<std::string> mandarin, dictionary, hanyu;
};

std::string InitialsOf(uint32_t cp, const Readings& r) {
    if (auto it = kNameReadings.find(cp); it != kNameReadings.end())
        return it->second;
    std::string letters;
    auto add = [&letters](const std::vector<std::string>& readings) {
        for (const auto& reading : readings) {
            char c = InitialOf(reading);
            // i, u and v begin no syllable; anything else is a new initial until three are taken.
            if (c && c != 'i' && c != 'u' && c != 'v' && letters.find(c) == std::string::npos &&
                letters.size() < 3)
                letters += c;
        }
    };
    add(r.mandarin.empty() ? r.hanyu : r.mandarin);
    add(r.dictionary);
    return letters;
}

uint32_t GbkToCodePoint(iconv_t cd, unsigned char lead, unsigned char trail) {
    char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    unsigned char out[8] = {};
    char* inp = in;
    char* outp = reinterpret_cast<char*>(out);
    size_t inLeft = 2, outLeft = sizeof(out);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1) || outLeft != 4)
        return 0;
    return static_cast<uint32_t>(out[0]) | (static_cast<uint32_t>(out[1]) << 8) |
           (static_cast<uint32_t>(out[2]) << 16) | (static_cast<uint32_t>(out[3]) << 24);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_pinyin_tables <Unihan_Readings.txt|-> <output.cpp>\n";
        return 2;
    }
    std::map<uint32_t, Readings> readings;
    if (std::string(argv[1]) != "-") {
        std::ifstream in(argv[1]);
        if (!in) {
            std::cerr << "cannot read " << argv[1] << "\n";
            return 1;
        }
        std::string line;
        while (std::getline(in, line)) {
            if (line.size() < 3 || line[0] != 'U' || line[1] != '+')
                continue;
            auto tab1 = line.find('\t');
            auto tab2 = line.find('\t', tab1 + 1);
            if (tab1 == std::string::npos || tab2 == std::string::npos)
                continue;
            uint32_t cp = static_cast<uint32_t>(std::stoul(line.substr(2, tab1 - 2), nullptr, 16));
            std::string field = line.substr(tab1 + 1, tab2 - tab1 - 1);
            std::string value = line.substr(tab2 + 1);
            auto& r = readings[cp];
            if (field == "kMandarin")
                r.mandarin = ReadingsOf(value);
            else if (field == "kXHC1983" || field == "kTGHZ2013")
                for (auto& s : ReadingsOf(value))
                    r.dictionary.push_back(s);
            else if (field == "kHanyuPinyin")
                r.hanyu = ReadingsOf(value);
        }
    }

    iconv_t cd = iconv_open("UTF-32LE", "GBK");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        std::cerr << "no GBK converter\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << "// Generated by make_pinyin_tables from the Unihan readings; do not edit.\n"
        << "#include \"ui/views/PinyinTables.h\"\n\nnamespace kwo::ui::pinyin {\n\n";
    for (size_t t = 0; t < kRegions.size(); ++t) {
        const Region& region = kRegions[t];
        std::string table;
        for (int lead = region.firstLead; lead <= region.lastLead; ++lead) {
            for (int trail = region.firstTrail; trail <= region.lastTrail; ++trail) {
                if (region.skip7F && trail == 0x7F)
                    continue;
                std::string letters;
                uint32_t cp =
                    GbkToCodePoint(cd, static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
                bool unassigned =
                    (t == 0 && lead == 0xD7 && trail >= 0xFA) || (t == 4 && lead == 0xFD && trail >= 0x9C);
                if (cp && !unassigned)
                    if (auto it = readings.find(cp); it != readings.end())
                        letters = InitialsOf(cp, it->second);
                letters.resize(3, ' ');
                table += letters;
            }
        }
        if (table.size() != static_cast<size_t>(region.entries) * 3) {
            std::cerr << "region " << t + 1 << " has " << table.size() / 3 << " entries\n";
            return 1;
        }
        out << "const char kTable" << t + 1 << "[" << table.size() + 1 << "] =\n";
        for (size_t i = 0; i < table.size(); i += 96)
            out << "    \"" << table.substr(i, 96) << "\"\n";
        out << ";\n\n";
    }
    out << "}  // namespace kwo::ui::pinyin\n";
    iconv_close(cd);
    return out ? 0 : 1;
}
