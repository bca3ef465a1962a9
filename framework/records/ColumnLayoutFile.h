#pragma once
// Reading a column-layout file: an XML document whose root's child elements are the columns, in order
// (format: docs/ColumnLayout.md). The files ship as readable, read-only resources, so there is nothing
// to decipher before reading.

#include <optional>
#include <string>
#include <vector>

#include "framework/records/ColumnInfo.h"

namespace kwo {

struct ColumnLayoutEntry {
    ColumnDef def;
    std::optional<bool> editable;  // only when the column names it
    int sort = csNone;
};

// Reads every column of the file. False with the reason (in Chinese) when the file cannot be read, is
// no well-formed UTF-8 XML document, or has no key column; `entries` is then empty.
bool ReadColumnLayout(const std::string& fileName, std::vector<ColumnLayoutEntry>& entries,
                      std::string& error);

// The attribute conversions of the format: a Boolean is true for a number other than 0 or the word
// "True" in any case; an integer is a decimal number, 0 when empty or unreadable.
bool LayoutBool(std::string_view text);
int LayoutInt(std::string_view text);

}  // namespace kwo
