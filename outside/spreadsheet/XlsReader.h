#pragma once
// Reading an .xls workbook (BIFF8, and the BIFF5/7 of older programs, in a compound file; a worksheet
// file of BIFF2-4) into a Workbook that starts as a blank .xlsx package, so that it can be read and
// written like any other.
// What each record gives is told in docs/XlsFormat.md.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "outside/spreadsheet/Workbook.h"

namespace kwo::xl {

// Limits against crafted files, beside the size of the file itself.
inline constexpr size_t kMaxXlsSheets = 10'000;

// The package (zip bytes) of an encrypted .xlsx kept in the compound file `bytes`, when the format's
// default password opens it; nothing when the file holds no encrypted package. Throws ExcelError naming
// `displayName`: "has an open password" for a password of the user's own, damaged for a compound file
// that cannot be read.
std::optional<std::string> OpenEncryptedPackage(const std::string& bytes, const std::string& displayName);

// Whether the bytes start as a worksheet file of BIFF2-4 (no compound file: the records alone).
bool IsOldBiffFile(std::string_view bytes);

// `bytes` are the whole file (a compound file, or a worksheet file of BIFF2-4); `path` is kept as the
// workbook's source. Throws ExcelError with the user's message, naming `displayName`.
std::shared_ptr<Workbook> ReadXls(const std::string& path, const std::string& bytes,
                                  const std::string& displayName);

}  // namespace kwo::xl
