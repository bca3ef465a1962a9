#pragma once
// The parameter texts and version texts of the shell's screens and exports.

#include <string>
#include <string_view>
#include <vector>

namespace kwo::frame {
class TDataVO;
}

namespace kwo::shell {

// The text with every "=" written "&eq%" and every ";" "&lim%".
std::string EscapeParamText(std::string_view text);
// The 1-based position of `pattern` in `text` at or after the 1-based `start`, ASCII letters compared in
// upper case; 0 when absent.
size_t PosNoCase(std::string_view pattern, std::string_view text, size_t start = 1);
// Sets `key` to `value` in a ";"-separated text without a closing ";": the text trimmed, key and value
// escaped, the key found without regard to case (also written bare, without "="), the new key's case
// written, a missing key appended. An empty key gives the trimmed text.
std::string SetParamValueEx(std::string_view text, std::string_view key, std::string_view value);
// The writer of the exports' answers: an existing key (any case) keeps its place, a missing one is
// appended behind a ";"; each pair closed by ";".
std::string PutParamValue(std::string_view text, std::string_view key, std::string_view value);
// The value of a key (any case), unescaped; empty when absent.
std::string GetParamValueNoCase(std::string_view text, std::string_view key);

// The old-rules desk's writers of parameter strings (keys compared without regard to case, values
// escaped). SetParamText: into an empty text "K=V" without a closing ";"; an existing key takes the
// value and every pair is written closed by ";"; a missing key is appended behind a ";".
std::string SetParamText(std::string_view text, std::string_view key, std::string_view value);
// The text without the key, every pair closed by ";"; unchanged when the key is absent.
std::string RemoveParamText(std::string_view text, std::string_view key);
// Every occurrence of `pattern` replaced; with `caseSensitive` false ASCII letters match in any case.
std::string ReplaceText(std::string_view text, std::string_view pattern, std::string_view replacement,
                        bool caseSensitive);

// The named values of a frame record (the user information the frame hands out). The frame owns the
// record; the desk only reads values and removes entries. Names match without regard to ASCII case,
// the first entry of a name counts.
// The 0-based place of the first entry of `name`, -1 when there is none.
int FindNamedValue(const frame::TDataVO& record, std::string_view name);
// That entry's text, `fallback` when there is none.
std::string GetNamedValue(const frame::TDataVO& record, std::string_view name, std::string_view fallback);
// Removes that entry; nothing when there is none.
void RemoveNamedValue(frame::TDataVO& record, std::string_view name);

// Compares two version texts ("V3.0.181", "3.0.90") number by number: -1, 0 or 1. A leading "V" or
// "v" is ignored, missing numbers count 0, a part that is no number counts 0.
int CompareVersion(std::string_view a, std::string_view b);

}  // namespace kwo::shell
