#pragma once
// The base functions: parameter texts, identifiers, dates, money, files, archives, encryption and
// small text helpers. The process registers one instance under the name "Default".
//
// No method throws. Those that can fail answer false (or an empty result) and leave the reason in
// GetLastErrorText.
//
// Encrypted files and texts (EncryptFile, EncryptText) are laid out as
//   offset 0   4 bytes  magic "KWOE"
//          4   1 byte   format version (1)
//          5   1 byte   mode (0: file encryption, 1: bureau encryption)
//          6  12 bytes  random nonce
//         18   n bytes  AES-256-GCM cipher text
//       18+n  16 bytes  GCM tag
// The first 18 bytes are authenticated with the content. The AES key is PBKDF2-HMAC-SHA256 of the key
// text over a fixed salt that differs per mode, so a text encrypted in one mode never opens in the other.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Amount.h"
#include "framework/core/DateTime.h"
#include "framework/core/Interface.h"

namespace kwo {

class IBaseFuncs : public IInterface {
  public:
    KWO_INTERFACE("{D5316A9B-D4F8-4416-9E58-8C82FBBF2141}");

    // Parameter texts "key=value;key=value;" (framework/core/ParamText.h).
    virtual std::string SetParamValue(const std::string& text, const std::string& key,
                                      const std::string& value) = 0;
    virtual std::string GetParamValue(const std::string& text, const std::string& key) = 0;
    virtual bool HasParam(const std::string& text, const std::string& key) = 0;
    virtual std::string DeleteParamValue(const std::string& text, const std::string& key) = 0;
    // Field `index` (from 0) of a text split at `separator`; empty beyond the last.
    virtual std::string GetDelimitedField(const std::string& text, int index,
                                          const std::string& separator) = 0;

    // 32 upper-case hexadecimal digits, new at every call.
    virtual std::string NewUniqueID() = 0;
    // A row id that carries a keyed MAC (key: setting RowId/Key, default builtin_keys::kRowIdKey);
    // VerifyRowId is true only for ids made so with the same key.
    virtual std::string MakeRowId() = 0;
    virtual bool VerifyRowId(const std::string& id) = 0;
    // Digits only: time to the millisecond, then a sequence and random digits; new at every call.
    virtual std::string NewSerialNo() = 0;
    // "yyyyMMddhhnnsszzz", sortable and usable in file names.
    virtual std::string GetTimeStamp() = 0;
    // Today as "yyyy-MM-dd".
    virtual std::string RequestDateText() = 0;
    // The first IPv4 address of an interface that is up and not the loopback, else "127.0.0.1".
    virtual std::string GetLocalIP() = 0;
    // "XX-XX-XX-XX-XX-XX" per network interface, one per line; empty when none was found.
    virtual std::string GetMacAddresses() = 0;

    // A date text ("2024-03-05", "2024年3月5日", ...) or a month "yyyyMM" formatted by `pattern`
    // ("yyyy年MM月"); empty when the text is no date.
    virtual std::string FormatDateStr(const std::string& dateText, const std::string& pattern) = 0;
    // The date (date-time) of a text read tolerantly, or `fallback` when the text is no date.
    virtual DateTime StrToDateEx(const std::string& text, DateTime fallback) = 0;
    virtual DateTime StrToDateTimeEx(const std::string& text, DateTime fallback) = 0;
    // First / last day of a month "yyyyMM"; the zero date when the text is no month.
    virtual DateTime MonthFirstDay(const std::string& month) = 0;
    virtual DateTime MonthLastDay(const std::string& month) = 0;
    // The month before "yyyyMM" as "yyyyMM"; empty when the text is no month.
    virtual std::string PrevMonth(const std::string& month) = 0;

    // Rounded to `digits` decimals, halves away from zero.
    virtual Amount RoundMoney(int digits, Amount value) = 0;
    // Rounded as RoundMoney and written with `digits` decimals ("1234.50").
    virtual std::string FormatMoney(int digits, Amount value) = 0;
    // True for a non-empty text of ASCII digits only.
    virtual bool IsNumeric(const std::string& text) = 0;
    // Below, equal to or above 0; runs of digits compare by their number ("A9" < "A10").
    virtual int CompareJobNumber(const std::string& a, const std::string& b) = 0;
    virtual std::string BoolToText(bool value) = 0;        // "1" / "0"
    virtual bool TextToBool(const std::string& text) = 0;  // "1", "true", "yes", "是": true
    // "*" any run, "?" one character; ASCII letters match in either case.
    virtual bool MatchesMask(const std::string& value, const std::string& mask) = 0;

    // The text escaped to stand inside an XML element or attribute (& < > " ').
    virtual std::string XmlElementText(const std::string& text) = 0;
    // The text with every single quote doubled, to stand between single quotes in SQL.
    virtual std::string QuoteSQLText(const std::string& text) = 0;

    // A new empty file in the temporary folder with the extension (".~tmp"); never an existing one.
    virtual std::string GetTempFileName(const std::string& extension) = 0;
    // True when another process holds the file open (or an office lock file names it).
    virtual bool IsFileInUse(const std::string& fileName) = 0;
    // True when a file may be written under the name: its folder exists and the file is not in use.
    virtual bool CheckTargetFile(const std::string& fileName) = 0;

    // Files (one path per line) into a new zip; entries carry the file names without folders.
    virtual bool ZipFiles(const std::string& files, const std::string& zipFile) = 0;
    // Every entry into `folder`; `files` receives the written paths, one per line. An archive with an
    // entry that would land outside the folder (absolute, "..") is refused before anything is written.
    virtual bool UnzipFile(const std::string& zipFile, const std::string& folder, std::string& files) = 0;
    virtual std::string GZip(const std::string& bytes) = 0;
    // Refused when the inflated bytes would exceed KWO_GUNZIP_MAX_BYTES or [Archive] GUnzipMaxBytes of
    // Ravelin.ini (64 MiB, the largest answer taken): the check runs while inflating.
    virtual bool GUnzip(const std::string& gzipped, std::string& bytes) = 0;

    // Authenticated encryption (see the layout above); mode 0 or 1. A wrong key or a changed byte makes
    // decryption fail, and then nothing is written.
    virtual bool EncryptFile(const std::string& source, const std::string& target, int mode,
                             const std::string& key) = 0;
    virtual bool DecryptFile(const std::string& source, const std::string& target, int mode,
                             const std::string& key) = 0;
    virtual bool EncryptText(const std::string& plain, int mode, const std::string& key,
                             std::string& out) = 0;
    virtual bool DecryptText(const std::string& encrypted, int mode, const std::string& key,
                             std::string& out) = 0;
    // Base64 of the SHA-256 digest of the text.
    virtual std::string ContentDigest(const std::string& text) = 0;

    // Simple UTF-8 ini files: "[section]" and "key=value" lines; names match in either case.
    virtual std::string ReadIniValue(const std::string& file, const std::string& section,
                                     const std::string& key, const std::string& fallback) = 0;
    // Sets one value, keeping every other line; the file is replaced whole.
    virtual bool WriteIniString(const std::string& file, const std::string& section, const std::string& key,
                                const std::string& value) = 0;

    virtual std::string GetLastErrorText() = 0;
    // `count` row ids as MakeRowId makes them, the key read once for all (a batch of new rows); empty
    // after a failure.
    virtual std::vector<std::string> MakeRowIds(int count) = 0;
    // VerifyRowId with the key read once for all (the rows of one read); the verifier serves one
    // thread at a time and is false for every id after a failure.
    virtual std::function<bool(std::string_view)> RowIdVerifier() = 0;

    // The tax month of a calendar month "yyyyMM": the month whose income is declared in it (the month
    // before). Empty for a text that is no month.
    virtual std::string GetTaxMonth(const std::string& month) = 0;
    // A taxpayer number's form: not empty, ASCII digits and letters only.
    virtual bool IsValidTaxNo(const std::string& text) = 0;
    // A mainland mobile number: 11 ASCII digits, the first "1".
    virtual bool IsMobileNo(const std::string& text) = 0;
    // A code brought to `length` characters: mode 1 cuts or fills with "0" on the right ("310000" and
    // "31" both give "3100" for 4), mode 0 fills with "0" on the left and keeps the last characters. An
    // empty code stays empty.
    virtual std::string FormatCode(const std::string& code, int length, int mode) = 0;
    // Starts the program of arguments[0] (an absolute path of an executable file) with the other
    // arguments, each passed as it is (no shell), and does not wait for it. False when it cannot start.
    virtual bool WinExecute(const std::vector<std::string>& arguments) = 0;
    // Starts the helper program of that name from the installation folder when it is there; false (and
    // nothing started) when it is not.
    virtual bool ProgramByName(const std::string& name) = 0;
    // ReadIniValue under the name the shell's callers use.
    virtual std::string ReadIniString(const std::string& file, const std::string& section,
                                      const std::string& key, const std::string& fallback) = 0;
    // Whether an export may write the file: CheckTargetFile, and an existing file must be writable. The
    // reason of a refusal in GetLastErrorText (the callers stop without a message).
    virtual bool CheckExportFile(const std::string& fileName) = 0;
    // The same for a name the user typed: trimmed, and given `extension` (".xlsx") when it has another
    // one; the name comes back as checked.
    virtual bool CheckExportFileEx(std::string& fileName, const std::string& extension) = 0;
    // The Boolean of a parameter text's key: TextToBool of its value (false when the key is absent).
    virtual bool GetParamFlag(const std::string& text, const std::string& key) = 0;
    // 1 for true, 0 for false: the integer a flag column stores.
    virtual int BoolToInt(bool value) = 0;
    // A text from outside made fit to store and show on one line: blanks trimmed at both ends, and
    // every control character (tabs, line breaks, the other bytes below 0x20 and DEL) inside it
    // replaced by a blank. Other characters stay as they are.
    virtual std::string CleanText(const std::string& text) = 0;
    // Two number texts compared as numbers (-1, 0, 1), so that "2" comes before "10"; a text that is not
    // a number comes before every number, and two such texts compare as texts.
    virtual int CompareNumText(const std::string& a, const std::string& b) = 0;

    // The month before / after a period "yyyyMM" as "yyyyMM"; empty when the text is no month.
    virtual std::string PrevPeriod(const std::string& period) = 0;
    virtual std::string NextPeriod(const std::string& period) = 0;
    // A shown date or month back to its digits: "2019年03月" gives "201903", "2019年03月05日" and
    // "2019-03-05" give "20190305"; empty when the text is neither.
    virtual std::string UnformatDateStr(const std::string& text) = 0;
    // First / last day of a period "yyyyMM" (also "yyyy-MM"); the zero date when the text is no month.
    virtual DateTime PeriodFirstDay(const std::string& period) = 0;
    virtual DateTime PeriodLastDay(const std::string& period) = 0;
    // A member of a JSON object text as text: a string as it stands, a number or Boolean in its JSON
    // form, null or a missing member empty. Empty, with the reason, when the text is no JSON object.
    virtual std::string GetJsonText(const std::string& objectText, const std::string& member) = 0;
    // Whether a file may be made under the name: not empty, no control characters, its folder exists and
    // may be written, and the name is not a folder. Whether the file is in use is IsFileInUse's.
    virtual bool CheckFilePath(const std::string& fileName) = 0;
    // An amount written out in Chinese capital numerals as vouchers print it, rounded to the fen:
    // "壹仟零壹元整", "壹拾万元整", "壹元零伍分", "叁角整"; a negative amount begins with "负", 0 is
    // "零元整".
    virtual std::string JEHJDX(Amount value) = 0;
};

}  // namespace kwo
