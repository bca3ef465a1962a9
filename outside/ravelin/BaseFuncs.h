/*
 * Declares one object that implements the whole IBaseFuncs interface: parameter text, ids, dates,
 * amounts, files, compression, encryption and ini values. Callers pass text and values in, and get
 * the result as a return value or through a reference parameter. The methods share little state:
 * the last error text, a store of keys kept between encryption calls, and a mutex. Because the
 * error text belongs to the object and not to a single call, read it right after the call that
 * failed, before another failure can replace it.
 */
#pragma once
// The base functions (IBaseFuncs). Each method runs its work in a guard: a failure becomes the method's
// empty answer and the reason in GetLastErrorText.

#include <mutex>
#include <string>

#include "framework/services/BaseFuncsIntf.h"
#include "outside/ravelin/Crypto.h"

namespace kwo::ravelin {

// The class passes itself to Implements as a template argument. Each override must match
// IBaseFuncs exactly, so a changed signature here fails to compile until the interface changes
// too. The mutex member means an object can be neither copied nor moved.
class TBaseFuncs : public Implements<TBaseFuncs, IBaseFuncs> {
  public:
    // The text comes in as const and stays as it was; the changed text is the return value, so a
    // caller that drops the result loses the change.
    std::string SetParamValue(const std::string& text, const std::string& key,
                              const std::string& value) override;
    std::string GetParamValue(const std::string& text, const std::string& key) override;
    bool HasParam(const std::string& text, const std::string& key) override;
    std::string DeleteParamValue(const std::string& text, const std::string& key) override;
    std::string GetDelimitedField(const std::string& text, int index, const std::string& separator) override;

    std::string NewUniqueID() override;
    std::string MakeRowId() override;
    std::vector<std::string> MakeRowIds(int count) override;
    // The returned function can be kept and called after this method has ended. Such calls run
    // outside this method's guard, so whatever the function captures must live as long as the
    // function does.
    std::function<bool(std::string_view)> RowIdVerifier() override;
    bool VerifyRowId(const std::string& id) override;
    std::string NewSerialNo() override;
    std::string GetTimeStamp() override;
    std::string RequestDateText() override;
    std::string GetLocalIP() override;
    std::string GetMacAddresses() override;

    std::string FormatDateStr(const std::string& dateText, const std::string& pattern) override;
    DateTime StrToDateEx(const std::string& text, DateTime fallback) override;
    DateTime StrToDateTimeEx(const std::string& text, DateTime fallback) override;
    DateTime MonthFirstDay(const std::string& month) override;
    DateTime MonthLastDay(const std::string& month) override;
    std::string PrevMonth(const std::string& month) override;
    std::string PrevPeriod(const std::string& period) override;
    std::string NextPeriod(const std::string& period) override;
    std::string UnformatDateStr(const std::string& text) override;
    DateTime PeriodFirstDay(const std::string& period) override;
    DateTime PeriodLastDay(const std::string& period) override;
    std::string GetJsonText(const std::string& objectText, const std::string& member) override;
    bool CheckFilePath(const std::string& fileName) override;

    Amount RoundMoney(int digits, Amount value) override;
    std::string FormatMoney(int digits, Amount value) override;
    bool IsNumeric(const std::string& text) override;
    int CompareJobNumber(const std::string& a, const std::string& b) override;
    std::string BoolToText(bool value) override;
    bool TextToBool(const std::string& text) override;
    bool MatchesMask(const std::string& value, const std::string& mask) override;

    std::string XmlElementText(const std::string& text) override;
    std::string QuoteSQLText(const std::string& text) override;

    std::string GetTempFileName(const std::string& extension) override;
    bool IsFileInUse(const std::string& fileName) override;
    bool CheckTargetFile(const std::string& fileName) override;

    bool ZipFiles(const std::string& files, const std::string& zipFile) override;
    bool UnzipFile(const std::string& zipFile, const std::string& folder, std::string& files) override;
    std::string GZip(const std::string& bytes) override;
    // Unpacked content may rightly be empty, so the bool reports success and the bytes come back
    // by reference. GZip needs no flag: even empty input gives a gzip header and trailer, so an
    // empty result there can't be valid output.
    bool GUnzip(const std::string& gzipped, std::string& bytes) override;

    bool EncryptFile(const std::string& source, const std::string& target, int mode,
                     const std::string& key) override;
    bool DecryptFile(const std::string& source, const std::string& target, int mode,
                     const std::string& key) override;
    bool EncryptText(const std::string& plain, int mode, const std::string& key, std::string& out) override;
    bool DecryptText(const std::string& encrypted, int mode, const std::string& key,
                     std::string& out) override;
    std::string ContentDigest(const std::string& text) override;

    std::string ReadIniValue(const std::string& file, const std::string& section, const std::string& key,
                             const std::string& fallback) override;
    bool WriteIniString(const std::string& file, const std::string& section, const std::string& key,
                        const std::string& value) override;

    std::string GetTaxMonth(const std::string& month) override;
    bool IsValidTaxNo(const std::string& text) override;
    bool IsMobileNo(const std::string& text) override;
    std::string FormatCode(const std::string& code, int length, int mode) override;
    bool WinExecute(const std::vector<std::string>& arguments) override;
    bool ProgramByName(const std::string& name) override;
    std::string ReadIniString(const std::string& file, const std::string& section, const std::string& key,
                              const std::string& fallback) override;
    bool CheckExportFile(const std::string& fileName) override;
    // The name is a non-const reference, so the caller's own string may be different after the
    // call.
    bool CheckExportFileEx(std::string& fileName, const std::string& extension) override;
    bool GetParamFlag(const std::string& text, const std::string& key) override;
    // Needs no guard, since nothing in it can throw; it leaves the last error text untouched.
    int BoolToInt(bool value) override { return value ? 1 : 0; }
    std::string CleanText(const std::string& text) override;
    int CompareNumText(const std::string& a, const std::string& b) override;
    std::string JEHJDX(Amount value) override;

    std::string GetLastErrorText() override;

  private:
    template <class R, class F>
    R Guard(R fallback, F&& work) noexcept;
    void SetError(std::string text) noexcept;

    // std::mutex is not recursive: code that holds it must not call a method of this object that
    // locks it again.
    std::mutex mutex_;
    std::string lastError_;
    // The keys of the texts this object encrypted or decrypted with, for the next time.
    StretchedKeys keys_;
};

}  // namespace kwo::ravelin
