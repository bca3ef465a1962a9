#pragma once
// The delimited text of the string lists the import settings are kept in and of the header lines of
// text files: fields between separators, a field with a blank, a quote or a separator in double quotes
// ("" for a quote inside).

#include <string>
#include <vector>

namespace kwo::ui {

// The field as it stands in a delimited text; an empty field is quoted.
std::string QuoteField(const std::string& field, char separator);

// The fields of a delimited text. With |blanksSeparate| blanks outside quotes end a field as well, and
// a field left empty by blanks or at the end of the text is no field.
std::vector<std::string> SplitQuoted(const std::string& text, char separator, bool blanksSeparate);

}  // namespace kwo::ui
