#pragma once
// What reading an .xlsx workbook costs the libraries underneath alone: libzip unpacking the shared
// strings and the first sheet, and expat parsing them, either into events counted or into the sheet's
// cell texts. The raw counterparts of a workbook read in the benchmarks.

#include <expat.h>
#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace kwo::test {

namespace raw_sheet {

// Unpacks each entry of `entries` present in the workbook and parses it with `parse(xml, entry index)`,
// which tells whether it parsed; false when the workbook or an entry does not read or parse. A missing
// entry (a workbook without shared strings) is passed over.
template <class Parse>
bool ParseEntries(const std::string& path, std::initializer_list<const char*> entries, Parse&& parse) {
    int err = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_RDONLY, &err);
    if (!za)
        return false;
    int index = 0;
    for (const char* entry : entries) {
        zip_stat_t st;
        zip_file_t* f = zip_stat(za, entry, 0, &st) == 0 ? zip_fopen(za, entry, 0) : nullptr;
        if (!f) {
            ++index;
            continue;
        }
        std::string xml(st.size, '\0');
        const bool read = zip_fread(f, xml.data(), xml.size()) == static_cast<zip_int64_t>(xml.size());
        zip_fclose(f);
        if (!read || !parse(xml, index++)) {
            zip_close(za);
            return false;
        }
    }
    zip_close(za);
    return true;
}

// Parses `xml` with expat, the handlers given `data`.
inline bool Parse(const std::string& xml, void* data, XML_StartElementHandler start,
                  XML_EndElementHandler end, XML_CharacterDataHandler text = nullptr) {
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser, data);
    XML_SetElementHandler(parser, start, end);
    if (text)
        XML_SetCharacterDataHandler(parser, text);
    const bool parsed =
        XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), XML_TRUE) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return parsed;
}

inline const char* Attribute(const XML_Char** attributes, const char* name) {
    for (; *attributes; attributes += 2)
        if (std::strcmp(attributes[0], name) == 0)
            return attributes[1];
    return nullptr;
}

}  // namespace raw_sheet

// The number of elements of the workbook's shared strings and first sheet; -1 when it does not read.
inline long RawSheetEvents(const std::string& path) {
    long elements = 0;
    const bool read = raw_sheet::ParseEntries(
        path, {"xl/sharedStrings.xml", "xl/worksheets/sheet1.xml"}, [&](const std::string& xml, int) {
            return raw_sheet::Parse(
                xml, &elements, [](void* n, const XML_Char*, const XML_Char**) { ++*static_cast<long*>(n); },
                [](void*, const XML_Char*) {});
        });
    return read ? elements : -1;
}

// The texts of the first sheet's cells, row by row from the first (an empty row or cell is empty),
// shared strings resolved; empty when the workbook does not read.
inline std::vector<std::vector<std::string>> RawSheetCells(const std::string& path) {
    struct State {
        std::vector<std::string> shared;
        std::vector<std::vector<std::string>> rows;
        std::string text;
        bool inText = false, inPhonetic = false, sharedCell = false;
        size_t column = 0;
    } state;
    auto start = [](void* data, const XML_Char* name, const XML_Char** attributes) {
        auto& s = *static_cast<State*>(data);
        if (std::strcmp(name, "si") == 0) {
            s.shared.emplace_back();
        } else if (std::strcmp(name, "rPh") == 0) {
            s.inPhonetic = true;
        } else if (std::strcmp(name, "t") == 0 || std::strcmp(name, "v") == 0) {
            s.inText = !s.inPhonetic;
            s.text.clear();
        } else if (std::strcmp(name, "row") == 0) {
            const char* r = raw_sheet::Attribute(attributes, "r");
            s.rows.resize(r ? std::strtoul(r, nullptr, 10) : s.rows.size() + 1);
        } else if (std::strcmp(name, "c") == 0) {
            const char* r = raw_sheet::Attribute(attributes, "r");
            const char* t = raw_sheet::Attribute(attributes, "t");
            s.sharedCell = t && std::strcmp(t, "s") == 0;
            size_t column = 0;
            for (; r && *r >= 'A' && *r <= 'Z'; ++r)
                column = column * 26 + static_cast<size_t>(*r - 'A' + 1);
            s.column = r ? column - 1 : s.column + 1;
        }
    };
    auto end = [](void* data, const XML_Char* name) {
        auto& s = *static_cast<State*>(data);
        if (std::strcmp(name, "rPh") == 0) {
            s.inPhonetic = false;
        } else if ((std::strcmp(name, "t") == 0 || std::strcmp(name, "v") == 0) && s.inText) {
            s.inText = false;
            if (s.rows.empty()) {  // the shared strings
                if (!s.shared.empty())
                    s.shared.back() += s.text;
                return;
            }
            std::vector<std::string>& row = s.rows.back();
            if (row.size() <= s.column)
                row.resize(s.column + 1);
            if (!s.sharedCell)
                row[s.column] = s.text;
            else if (const size_t at = std::strtoul(s.text.c_str(), nullptr, 10); at < s.shared.size())
                row[s.column] = s.shared[at];
        }
    };
    auto text = [](void* data, const XML_Char* chars, int length) {
        auto& s = *static_cast<State*>(data);
        if (s.inText)
            s.text.append(chars, static_cast<size_t>(length));
    };
    const bool read = raw_sheet::ParseEntries(
        path, {"xl/sharedStrings.xml", "xl/worksheets/sheet1.xml"},
        [&](const std::string& xml, int) { return raw_sheet::Parse(xml, &state, start, end, text); });
    return read ? std::move(state.rows) : std::vector<std::vector<std::string>>();
}

}  // namespace kwo::test
