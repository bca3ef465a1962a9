#pragma once
// .xls files made here, because no program on the build machines writes the old format: a BIFF8 (or
// BIFF5, with texts in a code page) workbook stream in a compound file of 512-byte sectors.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "outside/spreadsheet/BiffDecrypt.h"

namespace kwo::test {

struct BiffDate {
    double serial;
    bool withTime = false;  // the built-in date-and-time format, else the short date
};

struct BiffBool {
    bool value;
};

struct BiffError {
    uint8_t code;  // 0x07 #DIV/0!, 0x2A #N/A, ...
};

// A formula with its cached result; its expression is the constant of the result.
struct BiffFormula {
    std::variant<double, std::string, BiffBool, BiffError, BiffDate> result;
};

struct BiffCell {
    int row;
    int col;
    // Texts are UTF-8 for BIFF8, the code page's bytes for BIFF5.
    std::variant<double, std::string, BiffDate, BiffBool, BiffError, BiffFormula> value;
};

struct BiffSheet {
    std::string name;
    std::vector<BiffCell> cells;
};

struct BiffBook {
    std::vector<BiffSheet> sheets;
    bool date1904 = false;
    bool biff5 = false;
    uint16_t codePage = 1200;
    bool filePass = false;                 // marked as encrypted, with a key no password opens
    std::optional<xl::BiffCipher> cipher;  // encrypted with this cipher and password
    std::u16string password = std::u16string(xl::kDefaultOpenPassword);
    std::string streamName = "Workbook";    // where the records are
    std::vector<std::string> otherStreams;  // empty streams beside it
};

// A compound file of 512-byte sectors holding these streams at its top level, each in the regular
// sectors: a stream smaller than 4096 bytes would belong in the mini stream, so callers make them larger.
std::string MakeCompoundFile(const std::vector<std::pair<std::string, std::string>>& streams);

// A worksheet file of BIFF2, 3 or 4: its records alone, no compound file. Texts are the code page's
// bytes; a formula's result is a number or a text.
std::string MakeOldXls(int version, const std::vector<BiffCell>& cells, uint16_t codePage = 1252);

// The bytes of an .xls file.
std::string MakeXls(const BiffBook& book);
std::string MakeXls(const std::vector<BiffSheet>& sheets);

}  // namespace kwo::test
