#pragma once
// What reading an .xlsx workbook costs the libraries underneath alone: libzip unpacking the shared
// strings and the first sheet, and expat parsing them into events, counted. The raw counterpart of a
// workbook read in the benchmarks.

#include <expat.h>
#include <zip.h>

#include <string>

namespace kwo::test {

// The number of elements of the workbook's shared strings and first sheet; -1 when it does not read.
inline long RawSheetEvents(const std::string& path) {
    int err = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_RDONLY, &err);
    if (!za)
        return -1;
    long elements = 0;
    for (const char* entry : {"xl/sharedStrings.xml", "xl/worksheets/sheet1.xml"}) {
        zip_stat_t st;
        zip_file_t* f = zip_stat(za, entry, 0, &st) == 0 ? zip_fopen(za, entry, 0) : nullptr;
        if (!f)
            continue;  // a workbook without shared strings
        std::string xml(st.size, '\0');
        const bool read = zip_fread(f, xml.data(), xml.size()) == static_cast<zip_int64_t>(xml.size());
        zip_fclose(f);
        XML_Parser parser = XML_ParserCreate("UTF-8");
        XML_SetUserData(parser, &elements);
        XML_SetElementHandler(
            parser, [](void* n, const XML_Char*, const XML_Char**) { ++*static_cast<long*>(n); },
            [](void*, const XML_Char*) {});
        const bool parsed =
            XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), XML_TRUE) == XML_STATUS_OK;
        XML_ParserFree(parser);
        if (!read || !parsed) {
            zip_close(za);
            return -1;
        }
    }
    zip_close(za);
    return elements;
}

}  // namespace kwo::test
