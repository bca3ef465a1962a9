#pragma once
// Small functions the HTTP client and the form objects share: MIME types of file extensions, folder
// clean-up, single ini values and the two Base64 forms.

#include <string>
#include <string_view>

namespace kwo {

// The MIME type of an extension ("ZIP", ".zip"), from the system's table of file types
// (/etc/mime.types); "application/octet-stream" when it is not listed.
std::string MimeTypeOf(std::string_view key);

// Deletes every file in the folder and, when recursive, every sub-folder with its content; the folder
// itself stays. Failures to delete are passed over.
void DeleteFolderContent(const std::string& folder, bool recursive);

// The value, or `fallback` when the file or the value is missing.
std::string ReadIniValue(const std::string& file, const std::string& section, const std::string& key,
                         const std::string& fallback);
// Writes the value, creating the file when needed; false when the file cannot be written.
bool WriteIniValue(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& value);

// Base64 with CRLF after every 76 output characters (the bureau's answer data form).
std::string EncodeBase64(std::string_view bytes);
// Base64 on one line (signatures, digests, request bodies).
std::string EncodeBase64Line(std::string_view bytes);
// Skips every character outside the alphabet (line breaks are allowed); a group ends at "=".
std::string DecodeBase64(std::string_view text);

// A form of a text that may stand in a header line: UTF-8 percent-encoded outside A-Z a-z 0-9 - . _ ~.
std::string HeaderSafeText(std::string_view text);

}  // namespace kwo
