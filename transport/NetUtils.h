#pragma once
// Small functions the HTTP client and the form objects share: MIME types of file extensions, folder
// clean-up, single ini values and the Base64 forms (framework/core/Base64.h).

#include <string>
#include <string_view>

#include "framework/core/Base64.h"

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

// A form of a text that may stand in a header line: UTF-8 percent-encoded outside A-Z a-z 0-9 - . _ ~.
std::string HeaderSafeText(std::string_view text);

}  // namespace kwo
