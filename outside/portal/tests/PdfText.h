#pragma once
// What the tests of printed reports read back: a command's output, and the text of a PDF as pdftotext
// gives it, with the radicals the CJK font shares with ideographs turned back into the ideographs.

#include <QString>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

namespace kwo_test {

inline std::string Output(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;)
            out.append(buffer, n);
        pclose(p);
    }
    return out;
}

// The CJK font draws some ideographs and the radicals that look like them with one glyph, and pdftotext
// may read such a glyph back as the radical: the radicals become their ideographs again (the Unicode
// table of equivalent ideographs, Debian's unicode-data).
inline std::string WithoutRadicals(const std::string& text) {
    static const std::map<char32_t, char32_t> equivalents = [] {
        std::map<char32_t, char32_t> map;
        std::ifstream in("/usr/share/unicode/EquivalentUnifiedIdeograph.txt");
        for (std::string line; std::getline(in, line);) {
            unsigned first = 0, last = 0, to = 0;
            if (std::sscanf(line.c_str(), "%x..%x ; %x", &first, &last, &to) != 3) {
                if (std::sscanf(line.c_str(), "%x ; %x", &first, &to) != 2)
                    continue;
                last = first;
            }
            for (unsigned c = first; c <= last; ++c)
                map[c] = to;
        }
        return map;
    }();
    std::u32string wide = QString::fromStdString(text).toStdU32String();
    for (char32_t& c : wide)
        if (auto it = equivalents.find(c); it != equivalents.end())
            c = it->second;
    return QString::fromStdU32String(wide).toStdString();
}

inline std::string PdfText(const std::string& pdf, const std::string& options = "") {
    return WithoutRadicals(Output("pdftotext -enc UTF-8 " + options + " '" + pdf + "' -"));
}

}  // namespace kwo_test
