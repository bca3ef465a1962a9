/*
 * Writes one field so that a delimited text can carry it, and splits such a text back into fields;
 * both treat a doubled quote as one quote, so with the same separator SplitQuoted gets back what
 * QuoteField wrote.
 */
#include "ui/views/DelimitedText.h"

namespace kwo::ui {

std::string QuoteField(const std::string& field, char separator) {
    if (field.find_first_of(std::string(" \"") + separator) == std::string::npos && !field.empty())
        return field;
    std::string out = "\"";
    for (char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

// Quotes may open anywhere in a field, and an unclosed one runs to the end of the text. With a
// comma and blanksSeparate, "a  b,,c" gives a, b, an empty field and c.
std::vector<std::string> SplitQuoted(const std::string& text, char separator, bool blanksSeparate) {
    std::vector<std::string> fields;
    std::string field;
    // Whether the field at hand has begun: a quote or a character; a blank-ended empty field has not.
    bool begun = false;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
            continue;
        }
        if (c == '"') {
            quoted = true;
            begun = true;
        } else if (c == separator || (blanksSeparate && c == ' ')) {
            if (c == separator || !field.empty() || begun)
                fields.push_back(field);
            field.clear();
            begun = false;
        } else {
            field += c;
            begun = true;
        }
    }
    // Without blanksSeparate a trailing separator leaves one more field: "a," gives a and an empty
    // one.
    if (!blanksSeparate || !field.empty() || begun)
        fields.push_back(field);
    return fields;
}

}  // namespace kwo::ui
