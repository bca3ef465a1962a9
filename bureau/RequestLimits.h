#pragma once
// What the bureau takes of a request before any desk reads it. A body is bounded once its transfer
// coding is undone (a small compressed body may inflate to any size), and a JSON text is bounded in
// depth before it is parsed: the JSON library's copying and printing recurse once per level.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace httplib {
class ContentReader;
struct Request;
}  // namespace httplib

namespace kwo::localbureau {

// The decoded bytes of one request's body, form parts together.
inline constexpr size_t kMaxRequestBytes = size_t{64} << 20;
// The decoded bytes of all requests the bureau is reading or answering at once; past them a request is
// refused as the bureau being busy (503).
inline constexpr size_t kMaxBytesInFlight = 4 * kMaxRequestBytes;
// Objects and arrays inside each other in any JSON text the bureau reads.
inline constexpr int kMaxJsonDepth = 64;

// Reads the request's body (or its form's parts) through the server's reader into `taken` (a copy of
// the request), decoded and within kMaxRequestBytes, each piece first granted by `more` (the bytes it
// adds). 0 when all of it was taken, else the HTTP status to refuse it with: 413 for too large, 400 for a
// body that could not be read, 503 when `more` refused a piece.
int TakeBody(const httplib::Request& request, const httplib::ContentReader& reader, httplib::Request& taken,
             const std::function<bool(size_t)>& more);

// The bureau's words for a request refused while it is busy: "本地税务局繁忙，请稍后再试。"
std::string BusyRefusal();

// False when a text that is JSON (it begins with "{" or "[") nests deeper than kMaxJsonDepth.
bool JsonNestingWithin(std::string_view text);

// The bureau's words for a request refused for its nesting.
std::string NestingRefusal();

// False when the request's body or one of its form parts is JSON nested too deep.
bool NestingWithin(const httplib::Request& request);

}  // namespace kwo::localbureau
