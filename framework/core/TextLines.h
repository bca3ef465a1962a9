#pragma once
// Line and piece lists in texts: the lines of a text ("\n" or "\r\n" between them), the lines of a
// list (empty lines left out), a line ended with "\r\n", and the pieces between separators.

#include <string>
#include <string_view>
#include <vector>

namespace kwo {

// Every line, empty ones too, without its "\n" or "\r\n"; a break at the very end opens no further
// line. The views point into `text`.
std::vector<std::string_view> LinesOf(std::string_view text);

std::vector<std::string> NonEmptyLines(std::string_view text);
// The lines trimmed of blanks (Trim of TextCodec.h), the empty ones left out.
std::vector<std::string> TrimmedLines(std::string_view text);

// The line with "\r\n" at its end, added when it has none.
std::string WithLineEnd(std::string line);

// The non-empty pieces of `text` between the separators, in order; with an empty separator the text
// itself when it is not empty.
std::vector<std::string> SplitText(std::string_view text, std::string_view separator);
// Every piece of `text` between the separator characters, empty ones too: n separators make n + 1
// pieces, an empty text one empty piece. The views point into `text`.
std::vector<std::string_view> PiecesOf(std::string_view text, char separator);

}  // namespace kwo
