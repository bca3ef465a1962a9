#pragma once
// Token mode: another program starts the client with the command parameter funcId = "22" to obtain the
// bureau token. Once the home page is up the client writes the token, encrypted with the module key,
// into "TOKEN_<yyyyMMdd>.ini" ([TOKEN] VALUE, Base64) of its temporary folder, readable by its user
// only; sets the named event "DELVO_TOKEN" (also when there is no token to write) and ends with exit
// code -1 through the event loop, so that the frame shuts down in order.

#include <filesystem>
#include <functional>
#include <string>

namespace kwo::shell {

// True when the frame was started in token mode.
bool IsTokenMode();

// The token check: true with the token, false when none can be had.
using TokenSource = std::function<bool(std::string& token)>;

// The token file of today in `folder`.
std::filesystem::path TokenFile(const std::filesystem::path& folder);
// Writes the token file when `source` gives a token (encrypted with `key`); true when it was written.
// An earlier file of the day is replaced, never left half written.
bool WriteTokenFile(const std::filesystem::path& folder, const TokenSource& source, const std::string& key);
// Reads a token file back; empty when it holds no token that opens with `key`.
std::string ReadTokenFile(const std::filesystem::path& file, const std::string& key);
// The whole mode: writes the file, sets the event, lets pending events run for 20 ms and asks the
// application to leave its event loop with -1.
void RunTokenMode(const std::filesystem::path& folder, const TokenSource& source, const std::string& key);

}  // namespace kwo::shell
