#pragma once
// UTF-8 inside the program, GBK (code page 936) at the edges where files and messages need it.
// A text that GBK cannot hold is reported to the caller, never silently replaced by "?".

#include <optional>
#include <string>
#include <string_view>

namespace kwo {

// Nothing when a character has no GBK form.
std::optional<std::string> Utf8ToGbk(std::string_view utf8);
// Nothing when the bytes are no valid GBK.
std::optional<std::string> GbkToUtf8(std::string_view gbk);

// Text in the named character set (an iconv name such as "CP1252" or "BIG5") as UTF-8; nothing when
// the set is unknown or the bytes are not valid in it.
std::optional<std::string> ToUtf8(std::string_view text, const char* charset);

// Length in GBK bytes, where a rule counts "8-bit" characters; nothing when GBK cannot hold the text.
std::optional<size_t> GbkLength(std::string_view utf8);

// Number of characters (code points) of a UTF-8 text.
size_t Utf8Length(std::string_view utf8);
bool IsValidUtf8(std::string_view text);
// A text another system can take: UTF-8 without control characters (tabs and line breaks are text).
bool IsSendableText(std::string_view text);

// Upper / lower case of ASCII letters only; other characters pass unchanged.
std::string AsciiUpper(std::string_view s);
std::string AsciiLower(std::string_view s);
bool EqualsNoCase(std::string_view a, std::string_view b);
std::string_view Trim(std::string_view s);

// The entity of an XML markup character (& < > " '); empty for any other.
std::string_view XmlEntity(char c);
// Appends |text| with the characters of |markup| (some of & < > " ') as their entities.
void AppendXmlEscaped(std::string& out, std::string_view text, std::string_view markup = "&<>\"'");
// Text fit to stand inside an XML element or a quoted attribute: & < > " ' as entities.
std::string XmlEscape(std::string_view text);

}  // namespace kwo
