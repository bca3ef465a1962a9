#pragma once
// What the programs that draw the shipped templates with libxlsxwriter share: the cell formats of
// their titles, headings and cells, and the close that says why a workbook could not be written.
// Header only: a program that includes it links libxlsxwriter itself. Each call adds a new format
// to the workbook, so the formats keep the order in which a program asks for them.

#include <xlsxwriter.h>

#include <cstdio>
#include <string>

namespace kwo::xl::templet {

// How a heading is drawn beyond bold, centred and thinly bordered.
enum HeadingStyle : unsigned {
    kPlainHeading = 0,
    kFilled = 1,   // the light blue background of the import templates
    kMiddle = 2,   // centred vertically as well
    kWrapped = 4,  // long captions wrap
};

inline lxw_format* HeadingFormat(lxw_workbook* book, unsigned style) {
    lxw_format* f = workbook_add_format(book);
    format_set_bold(f);
    format_set_border(f, LXW_BORDER_THIN);
    format_set_align(f, LXW_ALIGN_CENTER);
    if (style & kMiddle)
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    if (style & kWrapped)
        format_set_text_wrap(f);
    if (style & kFilled)
        format_set_bg_color(f, 0xDDEBF7);
    return f;
}

// A bold, centred title of the given point size.
inline lxw_format* TitleFormat(lxw_workbook* book, double size) {
    lxw_format* f = workbook_add_format(book);
    format_set_bold(f);
    format_set_font_size(f, size);
    format_set_align(f, LXW_ALIGN_CENTER);
    return f;
}

// A thinly bordered cell, with the number format when one is given.
inline lxw_format* CellFormat(lxw_workbook* book, const char* numberFormat = nullptr) {
    lxw_format* f = workbook_add_format(book);
    format_set_border(f, LXW_BORDER_THIN);
    if (numberFormat)
        format_set_num_format(f, numberFormat);
    return f;
}

// Cells typed as text ("@"), so that a spreadsheet program keeps dates and numbers as written.
inline lxw_format* TextFormat(lxw_workbook* book) {
    lxw_format* f = workbook_add_format(book);
    format_set_num_format(f, "@");
    return f;
}

// Writes the workbook out and frees it; false, with the file and the reason on stderr, when it fails.
inline bool CloseWorkbook(lxw_workbook* book, const std::string& file) {
    const lxw_error error = workbook_close(book);
    if (error == LXW_NO_ERROR)
        return true;
    std::fprintf(stderr, "%s: %s\n", file.c_str(), lxw_strerror(error));
    return false;
}

}  // namespace kwo::xl::templet
