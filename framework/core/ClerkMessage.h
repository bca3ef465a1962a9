#pragma once
// What a clerk reads when something fails. A message that carries a library's own text (a database,
// HTTP, JSON or file-system error, an exception's "[Class.Method]" tag, a path of thousands of
// characters) is told apart into a Chinese text that says what went wrong and what to do next, and
// the technical detail, which belongs in the log. A message that is the system's own Chinese text
// passes unchanged.

#include <string>

namespace kwo {

struct ClerkMessage {
    std::string text;       // for the dialog
    std::string detail;     // for the log; empty when the message was plain already
    std::string operation;  // the "[Class.Method]" tag's name when the message carried one
};

ClerkMessage SplitClerkMessage(const std::string& message);

// Whether `text` holds something a clerk should never read: an English library text (two or more
// English words), an exception tag, a transport code or an overlong path.
bool HasTechnicalText(const std::string& text);
// Whether `text` holds English sentence words (a library's text left untranslated); words quoted in
// “…” (a syntax the text explains) do not count.
bool HasUntranslatedText(const std::string& text);

// The answer a declaration-password route gives when the filer cancelled: the filer has been told
// nothing needs telling, so no box shows it.
inline constexpr const char* kCancelledMarker = "NoErrorMsg";
// Whether `text` carries one of the markers that pass between modules in place of a message (the
// cancellation above): such a text is never a clerk's to read.
bool HasInternalMarker(const std::string& text);

}  // namespace kwo
