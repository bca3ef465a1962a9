/*
 * Turns the JSON texts of a download into typed values and builds the REPLACE statements that
 * store them. The readers in zxfjkc_json share a few helpers: one looks a key up and throws
 * MissingValue when it is absent, one gives any value as text with JSON null as "null", and one
 * reads dates as milliseconds that ChinaTimeOfMillis then turns into local time. A few plain
 * functions derive region columns, loan shares and elderly amounts from texts already read.
 * Statement texts are immutable and shared, and those built from fixed parts are cached per thread
 * by the addresses of their names.
 */
#include "deductions/exchange/DownloadValues.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <tuple>
#include <unordered_map>

#include "deductions/deductcore/ZXFJKCBaseImpl.h"
#include "framework/core/TextCodec.h"

namespace kwo {

namespace {

// One summer-time period of a year, kept as calendar days; the hours at which it starts and ends
// are added where it is compared.
struct SummerTime {
    int year, fromMonth, fromDay, toMonth, toDay;
};

// China's former summer-time periods.
constexpr SummerTime kSummerTimes[] = {
    {1940, 6, 3, 9, 30},  {1941, 3, 16, 9, 30}, {1986, 5, 4, 9, 13},  {1987, 4, 12, 9, 12},
    {1988, 4, 10, 9, 10}, {1989, 4, 16, 9, 16}, {1990, 4, 15, 9, 15}, {1991, 4, 14, 9, 14},
};

constexpr int64_t kHourMs = 3'600'000;

}  // namespace

DateTime ChinaTimeOfMillis(int64_t ms) {
    static const DateTime epoch = *DateTime::FromParts(1970, 1, 1);
    // DateTime counts its milliseconds from its own origin, so the Unix epoch's count is added
    // first. The eight hours give China standard time: 0 becomes 1970-01-01 08:00.
    const DateTime standard = DateTime::FromMillis(epoch.Millis() + ms + 8 * kHourMs);
    const int year = standard.Year();
    for (const SummerTime& s : kSummerTimes) {
        if (year != s.year)
            continue;
        const DateTime from = *DateTime::FromParts(s.year, s.fromMonth, s.fromDay, 1);
        const DateTime to = *DateTime::FromParts(s.year, s.toMonth, s.toDay, 23);
        // Both bounds are on the standard clock and the end is exclusive: 23:00 standard is
        // already midnight on the summer clock. In 1988 the extra hour applies from April 10,
        // 01:00 up to September 10, 23:00.
        if (from <= standard && standard < to)
            return DateTime::FromMillis(standard.Millis() + kHourMs);
    }
    return standard;
}

namespace zxfjkc_json {

namespace {

// A string comes back without the quotes dump() would add. JSON null becomes the word "null",
// which is why several readers below treat that word like an empty text.
std::string TextOf(const json& value) {
    if (value.is_null())
        return "null";
    if (value.is_string())
        return value.get<std::string>();
    // Whole numbers (the dates of every record) are written as dump() writes them, without its stream.
    if (value.is_number_unsigned())
        return std::to_string(value.get<uint64_t>());
    if (value.is_number_integer())
        return std::to_string(value.get<int64_t>());
    return value.dump();
}

// Returns a reference into the object, so the object must outlive its use. A key that is present
// with null counts as found; only an absent key throws.
const json& ValueAt(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end())
        throw MissingValue(std::string("缺少") + key);
    return *it;
}

// The milliseconds of a date value: its trimmed text as a whole number, else 0. A whole number is
// taken as it stands rather than written out and read back.
int64_t MillisOf(const json& value) {
    if (value.is_number_unsigned()) {
        const uint64_t n = value.get<uint64_t>();
        // A number beyond the signed range gives 0 instead of wrapping to a negative date.
        return n <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? static_cast<int64_t>(n) : 0;
    }
    // Negative numbers pass through, so dates before 1970 are kept.
    if (value.is_number_integer())
        return value.get<int64_t>();
    // The view below points either into the JSON string itself or into this local, which therefore
    // has to live until the parsing is done.
    const std::string owned = value.is_string() ? std::string() : TextOf(value);
    const std::string_view text = Trim(value.is_string() ? value.get_ref<const std::string&>() : owned);
    int64_t ms = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), ms);
    // The whole text must be digits with an optional minus: "12a", "1.5", "" and an overflowing
    // number all give 0.
    return ec == std::errc() && ptr == text.data() + text.size() ? ms : 0;
}

}  // namespace

json ParseObject(const std::string& text, const char* what) {
    // With exceptions switched off, malformed text yields a discarded value, which is not an
    // object either, so bad syntax and a wrong kind of value end in the same MissingValue.
    json value = json::parse(text, nullptr, false);
    if (!value.is_object())
        throw MissingValue(std::string(what) + "不是JSON对象");
    return value;
}

// Accepts an object stored as JSON text as well as one nested directly, which is written out and
// parsed again. A null value throws, since "null" parses to no object.
json ParseObjectAt(const json& object, const char* key) {
    const json& value = ValueAt(object, key);
    // A record's text is read where it stands rather than copied first.
    return value.is_string() ? ParseObject(value.get_ref<const std::string&>(), key)
                             : ParseObject(TextOf(value), key);
}

std::string Text(const json& object, const char* key) {
    return TextOf(ValueAt(object, key));
}

std::string Trimmed(const json& object, const char* key) {
    const json& value = ValueAt(object, key);
    // A text is trimmed where it stands and copied once.
    if (value.is_string())
        return std::string(Trim(value.get_ref<const std::string&>()));
    return std::string(Trim(TextOf(value)));
}

// Passes a string by reference without copying it; otherwise the argument is a temporary that ends
// with the call, so `then` must not keep a reference to it.
std::string TextThen(const json& object, const char* key,
                     const std::function<std::string(const std::string&)>& then) {
    const json& value = ValueAt(object, key);
    return value.is_string() ? then(value.get_ref<const std::string&>()) : then(TextOf(value));
}

// Only an absent key gives the empty text; a null value still reads "null".
std::string TextOr(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? std::string() : TextOf(*it);
}

// Empties a null value or the word "null", but an absent key still throws.
std::string NotNull(const json& object, const char* key) {
    std::string text = Trimmed(object, key);
    return text == "null" ? std::string() : text;
}

bool Yes(const std::string& text) {
    return text == "Y";
}

// Surrounding blanks are allowed, anything else beside the number is not: " 12 " gives 12, while
// "12.0", "" and a value too large for int give 0.
int WholeNumber(const std::string& text) {
    std::string_view t = Trim(text);
    int value = 0;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    return ec == std::errc() && ptr == t.data() + t.size() ? value : 0;
}

// An empty, "null" or unparsable value gives a default Amount; an absent key throws.
Amount Decimal(const json& object, const char* key) {
    std::string text = Trimmed(object, key);
    if (text.empty() || text == "null")
        return Amount();
    std::optional<Amount> value = Amount::Parse(text);
    return value ? *value : Amount();
}

// A null or unreadable value counts as 0 milliseconds and so gives 1970-01-01 08:00; use
// OptionalDateText where a date may be left blank.
DateTime Date(const json& object, const char* key) {
    return ChinaTimeOfMillis(MillisOf(ValueAt(object, key)));
}

std::string OptionalDateText(const json& object, const char* key) {
    const json& value = ValueAt(object, key);
    if (value.is_null())
        return {};
    if (value.is_string()) {
        const std::string_view text = Trim(value.get_ref<const std::string&>());
        if (text.empty() || text == "null")
            return {};
    }
    return ZXFJKCDateText(ChinaTimeOfMillis(MillisOf(value)));
}

// Any non-empty string is true, even "false" or "0", and so is every array or object, even an
// empty one.
bool Truth(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return false;
    if (it->is_boolean())
        return it->get<bool>();
    if (it->is_number())
        return it->get<double>() != 0;
    if (it->is_string())
        return !it->get<std::string>().empty();
    return true;
}

bool NoText(const json& object, const char* key) {
    // TextOr's reading, looked at in place: only a text can be empty or "null" (JSON null reads "null").
    auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return true;
    if (!it->is_string())
        return false;
    const std::string& text = it->get_ref<const std::string&>();
    return text.empty() || text == "null";
}

// Takes an array as it stands or one stored as JSON text. Everything else, malformed text
// included, gives an empty array, so callers can loop over the result without checking it.
json List(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return json::array();
    if (it->is_array())
        return *it;
    if (it->is_string()) {
        json inner = json::parse(it->get<std::string>(), nullptr, false);
        if (inner.is_array())
            return inner;
    }
    return json::array();
}

}  // namespace zxfjkc_json

// "110105001" gives 110000, 110100, 110105 and the full code; a code of six characters or fewer
// leaves `jd` empty.
RegionColumns SplitRegion(const std::string& code) {
    RegionColumns r;
    r.sheng = code.substr(0, 2) + "0000";
    r.shi = code.substr(0, 4) + "00";
    r.qx = code.substr(0, 6);
    r.jd = code.size() > 6 ? code : std::string();
    return r;
}

std::string SourceFlagOf(const std::string& cjrlxDm) {
    return std::string(Trim(cjrlxDm)) == "01" ? "0" : "1";
}

// "Y" decides alone, whatever the share says, and "N" likewise gives 100. With any other flag the
// share is consulted, and only exactly 50 counts as shared: "30", a blank or an unreadable text
// gives 100 and false.
LoanShare LoanShareOf(const std::string& sfgzkc, const std::string& fpbl) {
    const std::string flag(Trim(sfgzkc));
    if (flag == "Y")
        return {Amount::FromYuan(50), true};
    const std::string share(Trim(fpbl));
    if (flag == "N" || share.empty() || share == "null")
        return {Amount::FromYuan(100), false};
    std::optional<Amount> value = Amount::Parse(share);
    if (value && *value == Amount::FromYuan(50))
        return {Amount::FromYuan(50), true};
    return {Amount::FromYuan(100), false};
}

// The code is compared exactly, without trimming, and `ftje` is passed on unchanged for everyone
// else.
Amount ElderlyMonthlyAmount(const std::string& nsrsf, const std::string& onlyChildCode, Amount ftje,
                            Amount onlyChildStandard) {
    return nsrsf == onlyChildCode ? onlyChildStandard : ftje;
}

ZXFJKCSql::ZXFJKCSql(std::string text) : text_(std::make_shared<const std::string>(std::move(text))) {}

ZXFJKCSql::ZXFJKCSql(const char* text) : ZXFJKCSql(std::string(text)) {}

const std::string& ZXFJKCSql::Empty() {
    static const std::string empty;
    return empty;
}

// Builds a new text instead of changing the shared one, so other statements holding the old text
// keep it.
ZXFJKCSql& ZXFJKCSql::operator+=(const std::string& more) {
    return *this = ZXFJKCSql(str() + more);
}

// The key is the three addresses, not the characters, so pass literals or other texts that last
// and never change: a reused buffer would get back the text first made for its address.
ZXFJKCSql ZXFJKCSharedText(const char* before, const char* table, const char* after) {
    using Key = std::tuple<const char*, const char*, const char*>;
    // The standard library has no hash for tuples; the multipliers keep the same addresses in
    // another order from hashing alike.
    struct KeyHash {
        size_t operator()(const Key& k) const {
            const std::hash<const void*> h;
            return h(std::get<0>(k)) ^ (h(std::get<1>(k)) * 31) ^ (h(std::get<2>(k)) * 131);
        }
    };
    // One map per thread, so no lock is needed.
    thread_local std::unordered_map<Key, ZXFJKCSql, KeyHash> texts;
    auto [it, added] = texts.try_emplace(Key{before, table, after});
    if (added)
        it->second = ZXFJKCSql(std::string(before) + table + after);
    return it->second;
}

namespace {

using ColumnParts = std::initializer_list<std::initializer_list<ZXFJKCColumn>>;

// For table T with columns A and B the text is "REPLACE INTO T (A, B) VALUES (:A, :B)"; each
// parameter is named after its column.
ZXFJKCStatement ReplaceIntoParts(const char* table, ColumnParts parts) {
    // A download builds the same few texts for every record: each is made once per thread. A text is
    // found by the addresses of its table and column names: the same addresses are the same names, so a
    // text never stands for another column list (equal names elsewhere only make a second entry).
    struct Text {
        std::vector<const char*> names;  // the table, then the columns
        ZXFJKCSql sql;
    };
    thread_local std::vector<Text> texts;
    size_t count = 0;
    for (const auto& part : parts)
        count += part.size();
    auto same = [&](const Text& t) {
        // The length is compared first, since the loop below indexes `names` without a bounds
        // check.
        if (t.names.size() != count + 1 || t.names[0] != table)
            return false;
        size_t i = 1;
        for (const auto& part : parts)
            for (const auto& column : part)
                if (t.names[i++] != column.name)
                    return false;
        return true;
    };
    auto it = std::find_if(texts.begin(), texts.end(), same);
    if (it == texts.end()) {
        Text t;
        t.names.push_back(table);
        std::string names, params;
        for (const auto& part : parts)
            for (const auto& column : part) {
                t.names.push_back(column.name);
                if (!names.empty()) {
                    names += ", ";
                    params += ", ";
                }
                names += column.name;
                params += ':';
                params += column.name;
            }
        t.sql = ZXFJKCSql(std::string("REPLACE INTO ") + table + " (" + names + ") VALUES (" + params + ")");
        texts.push_back(std::move(t));
        // push_back may have moved the vector's storage, so the iterator is taken anew.
        it = texts.end() - 1;
    }
    ZXFJKCStatement s;
    s.sql = it->sql;
    // The values follow in the same order as the names in the text, part by part.
    s.values.reserve(count);
    for (const auto& part : parts)
        for (const ZXFJKCColumn& column : part)
            s.values.push_back(std::move(column.value));
    return s;
}

}  // namespace

ZXFJKCStatement ReplaceInto(const char* table, std::initializer_list<ZXFJKCColumn> columns) {
    return ReplaceIntoParts(table, {columns});
}

// The two lists are matched as one run of columns, `own` first, so splitting the same columns
// differently still finds the same cached text.
ZXFJKCStatement ReplaceInto(const char* table, std::initializer_list<ZXFJKCColumn> own,
                            std::initializer_list<ZXFJKCColumn> shared) {
    return ReplaceIntoParts(table, {own, shared});
}

}  // namespace kwo
