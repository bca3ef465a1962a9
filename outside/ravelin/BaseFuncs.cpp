#include "outside/ravelin/BaseFuncs.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/Guid.h"
#include "framework/core/ParamText.h"
#include "framework/core/Paths.h"
#include "framework/core/TextCodec.h"
#include "framework/module/DateParse.h"
#include "framework/module/FileHelpers.h"
#include "framework/records/ServiceTexts.h"
#include "outside/ravelin/Archive.h"
#include "outside/ravelin/Crypto.h"
#include "outside/ravelin/IniFile.h"
#include "outside/ravelin/Settings.h"
#include "outside/ravelin/SystemInfo.h"

namespace kwo::ravelin {

namespace fs = std::filesystem;

namespace {

constexpr size_t kRowIdRandomBytes = 12;
constexpr size_t kRowIdTagBytes = 8;

// Year and month of a "yyyyMM" text.
bool ParseMonth(std::string_view month, int& year, int& mon) {
    month = Trim(month);
    if (month.size() != 6)
        return false;
    for (char c : month)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    year = std::stoi(std::string(month.substr(0, 4)));
    mon = std::stoi(std::string(month.substr(4, 2)));
    return year >= 1 && mon >= 1 && mon <= 12;
}

// A period "yyyy-MM" as the bureau's answers write it, brought to "yyyyMM"; other texts as they are.
std::string MonthOfPeriod(const std::string& period) {
    const std::string_view p = Trim(period);
    if (p.size() == 7 && p[4] == '-')
        return std::string(p.substr(0, 4)) + std::string(p.substr(5, 2));
    return period;
}

std::string PeriodText(int year, int mon) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d", year, mon);
    return buf;
}

// The folder a file is to be made in; throws when the name is empty, the folder missing or the name a
// folder's.
fs::path FolderOfTarget(const std::string& fileName) {
    if (Trim(fileName).empty())
        throw std::runtime_error("文件名不能为空。");
    const fs::path file(fileName);
    fs::path folder = file.has_parent_path() ? file.parent_path() : fs::current_path();
    if (!fs::is_directory(folder))
        throw std::runtime_error("目录[" + folder.string() + "]不存在。");
    if (fs::is_directory(file))
        throw std::runtime_error("[" + fileName + "]是一个目录。");
    return folder;
}

// Row ids are made once per saved row: the key's schedule is kept (per thread) until the key changes.
std::string RowIdTag(const std::string& key, std::string_view randomHex) {
    thread_local std::unique_ptr<PreparedHmacSha256> mac;
    if (!mac || mac->Key() != key)
        mac = std::make_unique<PreparedHmacSha256>(key);
    return HexUpper(mac->Mac(randomHex).substr(0, kRowIdTagBytes));
}

bool RowIdVerified(const std::string& key, std::string_view id) {
    const std::string upper = AsciiUpper(Trim(id));
    if (upper.size() != 2 * (kRowIdRandomBytes + kRowIdTagBytes))
        return false;
    if (upper.find_first_not_of("0123456789ABCDEF") != std::string::npos)
        return false;
    std::string_view random = std::string_view(upper).substr(0, 2 * kRowIdRandomBytes);
    return ConstantTimeEquals(RowIdTag(key, random), std::string_view(upper).substr(2 * kRowIdRandomBytes));
}

std::vector<fs::path> FileLines(const std::string& files) {
    std::vector<fs::path> out;
    std::istringstream in(files);
    std::string line;
    while (std::getline(in, line)) {
        std::string_view t = Trim(line);
        if (!t.empty())
            out.emplace_back(std::string(t));
    }
    return out;
}

// Compares runs of digits by their value and everything else byte by byte.
int NaturalCompare(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        bool da = std::isdigit(static_cast<unsigned char>(a[i])),
             db = std::isdigit(static_cast<unsigned char>(b[j]));
        if (da && db) {
            size_t si = i, sj = j;
            while (si < a.size() && a[si] == '0')
                ++si;
            while (sj < b.size() && b[sj] == '0')
                ++sj;
            size_t ei = si, ej = sj;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei])))
                ++ei;
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej])))
                ++ej;
            if (ei - si != ej - sj)
                return ei - si < ej - sj ? -1 : 1;
            if (int c = a.substr(si, ei - si).compare(b.substr(sj, ej - sj)); c != 0)
                return c < 0 ? -1 : 1;
            i = ei;
            j = ej;
        } else {
            if (a[i] != b[j])
                return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? -1 : 1;
            ++i;
            ++j;
        }
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return a.compare(b) < 0 ? -1 : (a.compare(b) > 0 ? 1 : 0);  // "007" against "7"
}

bool Wildcard(std::string_view value, std::string_view mask) {
    size_t v = 0, m = 0, star = std::string_view::npos, mark = 0;
    auto same = [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    };
    while (v < value.size()) {
        if (m < mask.size() && (mask[m] == '?' || (mask[m] != '*' && same(mask[m], value[v])))) {
            ++v;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            star = m++;
            mark = v;
        } else if (star != std::string_view::npos) {
            m = star + 1;
            v = ++mark;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

const DateTime kNoParse = DateTime::FromMillis(std::numeric_limits<int64_t>::min());

int64_t ArchiveSetting(const char* env, const char* key, int64_t fallback) {
    try {
        return std::stoll(Setting(env, "Archive", key, std::to_string(fallback)));
    } catch (const std::exception&) {
        return fallback;
    }
}

// What a declaration feedback package may unpack to (the archives this service unpacks come from the
// bureau): KWO_FEEDBACK_MAX_BYTES or [Archive] FeedbackMaxBytes, KWO_FEEDBACK_MAX_FILES or [Archive]
// FeedbackMaxFiles, KWO_FEEDBACK_MAX_RATIO or [Archive] FeedbackMaxRatio.
UnpackLimits FeedbackLimits() {
    UnpackLimits limits;
    limits.maxBytes = ArchiveSetting("KWO_FEEDBACK_MAX_BYTES", "FeedbackMaxBytes", limits.maxBytes);
    limits.maxFiles =
        static_cast<int>(ArchiveSetting("KWO_FEEDBACK_MAX_FILES", "FeedbackMaxFiles", limits.maxFiles));
    limits.maxRatio = ArchiveSetting("KWO_FEEDBACK_MAX_RATIO", "FeedbackMaxRatio", limits.maxRatio);
    return limits;
}

}  // namespace

template <class R, class F>
R TBaseFuncs::Guard(R fallback, F&& work) noexcept {
    try {
        return work();
    } catch (const std::exception& e) {
        SetError(e.what());
    } catch (...) {
        SetError("未知错误。");
    }
    return fallback;
}

void TBaseFuncs::SetError(std::string text) noexcept {
    std::lock_guard lock(mutex_);
    lastError_ = std::move(text);
}

std::string TBaseFuncs::GetLastErrorText() {
    std::lock_guard lock(mutex_);
    return lastError_;
}

// ---- parameter texts

std::string TBaseFuncs::SetParamValue(const std::string& text, const std::string& key,
                                      const std::string& value) {
    return Guard(text, [&] { return kwo::SetParamValue(text, key, value); });
}

std::string TBaseFuncs::GetParamValue(const std::string& text, const std::string& key) {
    return Guard(std::string(), [&] { return kwo::GetParamValue(text, key); });
}

bool TBaseFuncs::HasParam(const std::string& text, const std::string& key) {
    return Guard(false, [&] { return kwo::HasParam(text, key); });
}

std::string TBaseFuncs::DeleteParamValue(const std::string& text, const std::string& key) {
    return Guard(text, [&] { return kwo::DeleteParamValue(text, key); });
}

std::string TBaseFuncs::GetDelimitedField(const std::string& text, int index, const std::string& separator) {
    return Guard(std::string(), [&] {
        if (index < 0)
            return std::string();
        if (separator.empty())
            return index == 0 ? text : std::string();
        size_t start = 0;
        for (int i = 0; i < index; ++i) {
            size_t at = text.find(separator, start);
            if (at == std::string::npos)
                return std::string();
            start = at + separator.size();
        }
        size_t end = text.find(separator, start);
        return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    });
}

// ---- identifiers

std::string TBaseFuncs::NewUniqueID() {
    return Guard(std::string(), [] {
        Guid g = Guid::New();
        return HexUpper(std::string_view(reinterpret_cast<const char*>(g.bytes.data()), g.bytes.size()));
    });
}

std::string TBaseFuncs::MakeRowId() {
    return Guard(std::string(), [] {
        std::string random = HexUpper(RandomBytes(kRowIdRandomBytes));
        return random + RowIdTag(RowIdKey(), random);
    });
}

std::vector<std::string> TBaseFuncs::MakeRowIds(int count) {
    return Guard(std::vector<std::string>(), [count] {
        std::vector<std::string> ids;
        if (count <= 0)
            return ids;
        const std::string key = RowIdKey();
        const std::string random = RandomBytes(kRowIdRandomBytes * static_cast<size_t>(count));
        ids.reserve(static_cast<size_t>(count));
        for (size_t at = 0; at < random.size(); at += kRowIdRandomBytes) {
            const std::string hex = HexUpper(std::string_view(random).substr(at, kRowIdRandomBytes));
            ids.push_back(hex + RowIdTag(key, hex));
        }
        return ids;
    });
}

bool TBaseFuncs::VerifyRowId(const std::string& id) {
    return Guard(false, [&] { return RowIdVerified(RowIdKey(), id); });
}

std::function<bool(std::string_view)> TBaseFuncs::RowIdVerifier() {
    return Guard(std::function<bool(std::string_view)>([](std::string_view) { return false; }), [this] {
        return std::function<bool(std::string_view)>([this, key = RowIdKey()](std::string_view id) {
            return Guard(false, [&] { return RowIdVerified(key, id); });
        });
    });
}

std::string TBaseFuncs::NewSerialNo() {
    return Guard(std::string(), [] {
        static std::atomic<unsigned> sequence{0};
        unsigned n = sequence++ % 100;
        // A download numbers thousands of records at once: the random bytes come from a block drawn
        // now and then, and the time's text is made once per millisecond.
        thread_local std::string random;
        thread_local size_t used = 0;
        if (used + 2 > random.size()) {
            random = RandomBytes(512);
            used = 0;
        }
        unsigned r =
            (static_cast<unsigned char>(random[used]) << 8 | static_cast<unsigned char>(random[used + 1])) %
            10000;
        used += 2;
        thread_local int64_t stampMs = -1;
        thread_local std::string stamp;
        const DateTime now = DateTime::Now();
        if (now.Millis() != stampMs) {
            stamp = now.Format("yyyyMMddhhnnsszzz");
            stampMs = now.Millis();
        }
        char tail[8];
        std::snprintf(tail, sizeof tail, "%02u%04u", n, r);
        return stamp + tail;
    });
}

std::string TBaseFuncs::GetTimeStamp() {
    return Guard(std::string(), [] { return DateTime::Now().Format("yyyyMMddhhnnsszzz"); });
}

std::string TBaseFuncs::RequestDateText() {
    return Guard(std::string(), [] { return DateTime::Today().DateText(); });
}

std::string TBaseFuncs::GetLocalIP() {
    return Guard(std::string("127.0.0.1"), [] { return LocalIPv4(); });
}

std::string TBaseFuncs::GetMacAddresses() {
    return Guard(std::string(), [] { return MacAddresses(); });
}

// ---- dates

std::string TBaseFuncs::FormatDateStr(const std::string& dateText, const std::string& pattern) {
    return Guard(std::string(), [&] {
        int y = 0, m = 0;
        DateTime d = ParseMonth(dateText, y, m) ? *DateTime::FromParts(y, m, 1)
                                                : StrToDateTimeDefEx(std::string(Trim(dateText)), kNoParse);
        if (d == kNoParse) {
            SetError(dateText + "不是有效的日期。");
            return std::string();
        }
        return d.Format(pattern);
    });
}

DateTime TBaseFuncs::StrToDateEx(const std::string& text, DateTime fallback) {
    return Guard(fallback, [&] { return StrToDateDefEx(std::string(Trim(text)), fallback); });
}

DateTime TBaseFuncs::StrToDateTimeEx(const std::string& text, DateTime fallback) {
    return Guard(fallback, [&] { return StrToDateTimeDefEx(std::string(Trim(text)), fallback); });
}

DateTime TBaseFuncs::MonthFirstDay(const std::string& month) {
    return Guard(DateTime::Zero(), [&] {
        int y = 0, m = 0;
        if (!ParseMonth(month, y, m))
            throw std::runtime_error(month + "不是有效的月份。");
        return *DateTime::FromParts(y, m, 1);
    });
}

DateTime TBaseFuncs::MonthLastDay(const std::string& month) {
    return Guard(DateTime::Zero(), [&] {
        int y = 0, m = 0;
        if (!ParseMonth(month, y, m))
            throw std::runtime_error(month + "不是有效的月份。");
        return *DateTime::FromParts(y, m, DaysInMonth(y, m));
    });
}

std::string TBaseFuncs::PrevMonth(const std::string& month) {
    return Guard(std::string(), [&] {
        int y = 0, m = 0;
        if (!ParseMonth(month, y, m))
            throw std::runtime_error(month + "不是有效的月份。");
        if (--m == 0) {
            m = 12;
            --y;
        }
        return PeriodText(y, m);
    });
}

std::string TBaseFuncs::PrevPeriod(const std::string& period) {
    return PrevMonth(period);
}

std::string TBaseFuncs::NextPeriod(const std::string& period) {
    return Guard(std::string(), [&] {
        int y = 0, m = 0;
        if (!ParseMonth(period, y, m))
            throw std::runtime_error(period + "不是有效的月份。");
        if (++m == 13) {
            m = 1;
            ++y;
        }
        return PeriodText(y, m);
    });
}

std::string TBaseFuncs::UnformatDateStr(const std::string& text) {
    return Guard(std::string(), [&] {
        // The digits of the shown text, which must be a month (6) or a day (8) that exists.
        std::string digits;
        for (char c : text)
            if (std::isdigit(static_cast<unsigned char>(c)))
                digits += c;
        int y = 0, m = 0;
        if ((digits.size() != 6 && digits.size() != 8) || !ParseMonth(digits.substr(0, 6), y, m))
            throw std::runtime_error(text + "不是有效的日期。");
        if (digits.size() == 8) {
            const int d = std::stoi(digits.substr(6, 2));
            if (d < 1 || d > DaysInMonth(y, m))
                throw std::runtime_error(text + "不是有效的日期。");
        }
        return digits;
    });
}

DateTime TBaseFuncs::PeriodFirstDay(const std::string& period) {
    return MonthFirstDay(MonthOfPeriod(period));
}

DateTime TBaseFuncs::PeriodLastDay(const std::string& period) {
    return MonthLastDay(MonthOfPeriod(period));
}

std::string TBaseFuncs::GetJsonText(const std::string& objectText, const std::string& member) {
    return Guard(std::string(), [&] {
        const nlohmann::json object = nlohmann::json::parse(objectText, nullptr, false);
        if (!object.is_object())
            throw std::runtime_error("不是有效的JSON对象。");
        const auto it = object.find(member);
        if (it == object.end() || it->is_null())
            return std::string();
        return it->is_string() ? it->get<std::string>() : it->dump();
    });
}

// ---- amounts and small tests

Amount TBaseFuncs::RoundMoney(int digits, Amount value) {
    return Guard(value, [&] { return value.Round(digits); });
}

std::string TBaseFuncs::FormatMoney(int digits, Amount value) {
    return Guard(std::string(), [&] { return value.Format(digits); });
}

bool TBaseFuncs::IsNumeric(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

int TBaseFuncs::CompareJobNumber(const std::string& a, const std::string& b) {
    return NaturalCompare(Trim(a), Trim(b));
}

std::string TBaseFuncs::BoolToText(bool value) {
    return value ? "1" : "0";
}

bool TBaseFuncs::TextToBool(const std::string& text) {
    std::string t = AsciiLower(Trim(text));
    return t == "1" || t == "true" || t == "yes" || t == "y" || t == "t" || t == "是";
}

bool TBaseFuncs::MatchesMask(const std::string& value, const std::string& mask) {
    return Wildcard(value, mask);
}

// ---- texts

std::string TBaseFuncs::XmlElementText(const std::string& text) {
    return Guard(std::string(), [&] { return XmlEscape(text); });
}

std::string TBaseFuncs::QuoteSQLText(const std::string& text) {
    return Guard(std::string(), [&] {
        std::string out;
        out.reserve(text.size());
        for (char c : text) {
            out += c;
            if (c == '\'')
                out += '\'';
        }
        return out;
    });
}

// ---- files

std::string TBaseFuncs::GetTempFileName(const std::string& extension) {
    return Guard(std::string(), [&] {
        std::string ext(Trim(extension));
        if (ext.find_first_of("/\\") != std::string::npos || ext.find('\0') != std::string::npos)
            throw std::runtime_error("临时文件的扩展名[" + ext + "]不合法。");
        if (!ext.empty() && ext.front() != '.')
            ext.insert(ext.begin(), '.');
        fs::path folder = TempFolder();
        for (int attempt = 0; attempt < 16; ++attempt) {
            fs::path name = folder / ("kwo" + NewUniqueID().substr(0, 20) + ext);
            int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd >= 0) {
                close(fd);
                return name.string();
            }
            if (errno != EEXIST)
                throw std::runtime_error("无法在[" + folder.string() + "]中创建临时文件：" +
                                         std::strerror(errno));
        }
        throw std::runtime_error("无法创建临时文件。");
    });
}

bool TBaseFuncs::IsFileInUse(const std::string& fileName) {
    return Guard(false, [&] { return ravelin::IsFileInUse(fileName); });
}

bool TBaseFuncs::CheckFilePath(const std::string& fileName) {
    return Guard(false, [&] {
        if (std::any_of(fileName.begin(), fileName.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
            throw std::runtime_error("文件名中不能有控制字符。");
        const fs::path folder = FolderOfTarget(fileName);
        if (::access(folder.c_str(), W_OK) != 0)
            throw std::runtime_error("目录[" + folder.string() + "]不能写入。");
        return true;
    });
}

bool TBaseFuncs::CheckTargetFile(const std::string& fileName) {
    return Guard(false, [&] {
        FolderOfTarget(fileName);
        const fs::path file(fileName);
        if (ravelin::IsFileInUse(file))
            throw std::runtime_error("“" + fileName + "”" + kFileInUseText);
        return true;
    });
}

bool TBaseFuncs::ZipFiles(const std::string& files, const std::string& zipFile) {
    return Guard(false, [&] {
        ravelin::ZipFiles(FileLines(files), zipFile);
        return true;
    });
}

bool TBaseFuncs::UnzipFile(const std::string& zipFile, const std::string& folder, std::string& files) {
    files.clear();
    return Guard(false, [&] {
        std::string list;
        for (const fs::path& p : ravelin::UnzipFile(zipFile, folder, FeedbackLimits())) {
            if (!list.empty())
                list += '\n';
            list += p.string();
        }
        files = std::move(list);
        return true;
    });
}

std::string TBaseFuncs::GZip(const std::string& bytes) {
    return Guard(std::string(), [&] { return ravelin::GZip(bytes); });
}

bool TBaseFuncs::GUnzip(const std::string& gzipped, std::string& bytes) {
    bytes.clear();
    return Guard(false, [&] {
        bytes = ravelin::GUnzip(gzipped,
                                static_cast<size_t>(ArchiveSetting("KWO_GUNZIP_MAX_BYTES", "GUnzipMaxBytes",
                                                                   int64_t{64} * 1024 * 1024)));
        return true;
    });
}

bool TBaseFuncs::EncryptFile(const std::string& source, const std::string& target, int mode,
                             const std::string& key) {
    return Guard(false, [&] {
        TransformFile(source, target,
                      [&](std::istream& in, const std::function<void(std::string_view)>& write) {
                          EncryptStream(in, write, mode, key, &keys_);
                      });
        return true;
    });
}

bool TBaseFuncs::DecryptFile(const std::string& source, const std::string& target, int mode,
                             const std::string& key) {
    return Guard(false, [&] {
        std::string plain = DecryptBytes(LoadStringFromFile(source), mode, key, &keys_);
        SaveStringToFile(plain, target);
        return true;
    });
}

bool TBaseFuncs::EncryptText(const std::string& plain, int mode, const std::string& key, std::string& out) {
    out.clear();
    return Guard(false, [&] {
        out = EncryptBytes(plain, mode, key, &keys_);
        return true;
    });
}

bool TBaseFuncs::DecryptText(const std::string& encrypted, int mode, const std::string& key,
                             std::string& out) {
    out.clear();
    return Guard(false, [&] {
        out = DecryptBytes(encrypted, mode, key, &keys_);
        return true;
    });
}

std::string TBaseFuncs::ContentDigest(const std::string& text) {
    return Guard(std::string(), [&] { return Base64(Sha256(text)); });
}

std::string TBaseFuncs::ReadIniValue(const std::string& file, const std::string& section,
                                     const std::string& key, const std::string& fallback) {
    return Guard(fallback, [&] { return ravelin::ReadIniValue(file, section, key, fallback); });
}

bool TBaseFuncs::WriteIniString(const std::string& file, const std::string& section, const std::string& key,
                                const std::string& value) {
    return Guard(false, [&] {
        WriteIniValue(file, section, key, value);
        return true;
    });
}

std::string TBaseFuncs::GetTaxMonth(const std::string& month) {
    return PrevMonth(month);
}

bool TBaseFuncs::IsValidTaxNo(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0;
    });
}

bool TBaseFuncs::IsMobileNo(const std::string& text) {
    return text.size() == 11 && text[0] == '1' && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c));
           });
}

std::string TBaseFuncs::FormatCode(const std::string& code, int length, int mode) {
    if (code.empty() || length <= 0)
        return code;
    const size_t n = static_cast<size_t>(length);
    if (mode == 1)
        return code.size() >= n ? code.substr(0, n) : code + std::string(n - code.size(), '0');
    return code.size() >= n ? code.substr(code.size() - n) : std::string(n - code.size(), '0') + code;
}

bool TBaseFuncs::WinExecute(const std::vector<std::string>& arguments) {
    return Guard(false, [&] {
        if (arguments.empty() || !fs::path(arguments[0]).is_absolute())
            throw std::runtime_error("要启动的程序须以完整路径给出。");
        const std::string& program = arguments[0];
        if (!fs::is_regular_file(program) || ::access(program.c_str(), X_OK) != 0)
            throw std::runtime_error("程序[" + program + "]不存在或不能执行。");
        std::vector<char*> argv;
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // Twice forked, so that the started program is nobody's child here and leaves no zombie; only
        // calls that are safe after fork run in the children.
        pid_t child = ::fork();
        if (child < 0)
            throw std::runtime_error(std::string("无法启动程序：") + std::strerror(errno));
        if (child == 0) {
            ::setsid();
            pid_t grandchild = ::fork();
            if (grandchild == 0) {
                ::execv(argv[0], argv.data());
                ::_exit(127);
            }
            ::_exit(grandchild < 0 ? 1 : 0);
        }
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("无法启动程序[" + program + "]。");
        return true;
    });
}

bool TBaseFuncs::ProgramByName(const std::string& name) {
    return Guard(false, [&] {
        // The helper programs are named as the installations of other systems name them; here they are
        // programs of the installation folder without the extension.
        fs::path file(name);
        if (file.has_parent_path() || name.empty() || name.find("..") != std::string::npos)
            throw std::runtime_error("程序名[" + name + "]无效。");
        fs::path program = ProgramFolder() / file.stem();
        if (!fs::is_regular_file(program))
            throw std::runtime_error("程序[" + name + "]没有安装。");
        return WinExecute({program.string()});
    });
}

std::string TBaseFuncs::ReadIniString(const std::string& file, const std::string& section,
                                      const std::string& key, const std::string& fallback) {
    return ReadIniValue(file, section, key, fallback);
}

bool TBaseFuncs::CheckExportFile(const std::string& fileName) {
    if (!CheckTargetFile(fileName))
        return false;
    return Guard(false, [&] {
        fs::path file(fileName);
        fs::path folder = file.has_parent_path() ? file.parent_path() : fs::current_path();
        const bool exists = fs::exists(file);
        if (::access((exists ? file : folder).c_str(), W_OK) != 0)
            throw std::runtime_error(exists ? "文件[" + fileName + "]不能写入。"
                                            : "目录[" + folder.string() + "]不能写入。");
        return true;
    });
}

int TBaseFuncs::CompareNumText(const std::string& a, const std::string& b) {
    const auto number = [](const std::string& text, double& value) {
        const std::string t(Trim(text));
        const char* end = t.data() + t.size();
        const auto [ptr, ec] = std::from_chars(t.data(), end, value);
        return !t.empty() && ec == std::errc() && ptr == end;
    };
    double x = 0, y = 0;
    const bool nx = number(a, x), ny = number(b, y);
    if (nx && ny)
        return x < y ? -1 : (y < x ? 1 : 0);
    if (nx != ny)
        return nx ? 1 : -1;
    return a < b ? -1 : (b < a ? 1 : 0);
}

bool TBaseFuncs::CheckExportFileEx(std::string& fileName, const std::string& extension) {
    fileName = std::string(Trim(fileName));
    if (!fileName.empty() && !extension.empty()) {
        std::string current = fs::path(fileName).extension().string();
        if (AsciiUpper(current) != AsciiUpper(extension))
            fileName += extension;
    }
    return CheckExportFile(fileName);
}

bool TBaseFuncs::GetParamFlag(const std::string& text, const std::string& key) {
    return Guard(false, [&] { return TextToBool(kwo::GetParamValue(text, key)); });
}

std::string TBaseFuncs::CleanText(const std::string& text) {
    std::string out(Trim(text));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = ' ';
    return std::string(Trim(out));
}

std::string TBaseFuncs::JEHJDX(Amount value) {
    static const char* const digits[] = {"零", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖"};
    static const char* const places[] = {"", "拾", "佰", "仟"};
    static const char* const groups[] = {"", "万", "亿", "万"};
    const int64_t units = value.Round(2).Units();
    const uint64_t fen = static_cast<uint64_t>(units < 0 ? -units : units) / 100;
    const uint64_t yuan = fen / 100;
    const int jiao = static_cast<int>(fen / 10 % 10), cents = static_cast<int>(fen % 10);
    std::string out = units < 0 ? "负" : "";
    const std::string number = std::to_string(yuan);
    // A run of zeros is read as one "零", and only before a digit that follows it.
    bool zeros = false;
    for (size_t i = 0; yuan > 0 && i < number.size(); ++i) {
        const size_t place = number.size() - 1 - i;
        const int d = number[i] - '0';
        if (d == 0) {
            zeros = true;
        } else {
            if (zeros)
                out += digits[0];
            zeros = false;
            out += std::string(digits[d]) + places[place % 4];
        }
        if (place % 4 == 0 && place > 0) {
            const size_t first = i >= 3 ? i - 3 : 0;
            if (number.find_first_not_of('0', first) <= i)
                out += groups[place / 4 % 4];
        }
    }
    if (yuan > 0)
        out += "元";
    if (jiao == 0 && cents == 0)
        return yuan > 0 ? out + "整" : out + "零元整";
    if (jiao > 0)
        out += std::string(digits[jiao]) + "角";
    else if (yuan > 0)
        out += digits[0];
    return cents > 0 ? out + digits[cents] + "分" : out + "整";
}

}  // namespace kwo::ravelin
