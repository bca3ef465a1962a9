#include "bureau/DeclaredFigures.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "framework/core/Amount.h"
#include "framework/core/TextCodec.h"
#include "framework/core/XmlElement.h"

namespace kwo::localbureau {

namespace {

constexpr const char* kRow = "zhsdykyjbgbLjHzMx";
constexpr const char* kIncomeTotal = "hjBqsre";
// A row of the detail list: one payee's income item of the month, with its rate and its tax due.
constexpr const char* kDetailRow = "zhsdykyjbgbLjMx";

// The element of each kept field in a summary row, in `Figure` order.
constexpr const char* kFields[] = {"sfzjlxdm",  "sfzjhm",   "sdxmdm",     "ljsre",      "ljmssr",
                                   "ljzxkcHj",  "ljqtkcHj", "ljzxfjkcHj", "ljzykcdjze", "ljjmse",
                                   "ljyiyujse", "ybtse",    "ljfy"};
static_assert(std::size(kFields) == static_cast<size_t>(Figure::Count));

// The wages as a whole, as the summary list names them.
constexpr const char* kWages = "0100";
// The item the year's wages are answered under: the normal wages, which the client's calculation keeps
// the year's sums of wages on (its own earlier months come so, from its split of the wages).
constexpr const char* kNormalWages = "0101";

std::optional<Amount> Number(std::string_view text) {
    return Amount::Parse(text);
}

// An amount as the client reads it: a plain decimal number, at most four decimals.
std::string Plain(Amount value) {
    return value.Round(2) == value ? value.Format(2) : value.Round(4).Format(4);
}

// The decimals of a text that is a number the way Plain writes one but for its trailing zeros: at most
// fourteen digits with no leading zero, at most two decimals, no negative zero ("8311", "99.5",
// "-12.30"); 3 for any other text. The declared figures mostly come so.
size_t PlainDecimals(std::string_view text) {
    constexpr size_t kOther = 3;
    const size_t sign = text.starts_with('-') ? 1 : 0;
    size_t point = text.find('.');
    if (point == std::string_view::npos)
        point = text.size();
    const size_t digits = point - sign;
    const size_t decimals = point < text.size() ? text.size() - point - 1 : 0;
    if (digits == 0 || digits > 14 || (text[sign] == '0' && digits > 1) || decimals > 2 ||
        (point < text.size() && decimals == 0))
        return kOther;
    bool zero = true;
    for (size_t i = sign; i < text.size(); ++i) {
        if (i == point)
            continue;
        if (text[i] < '0' || text[i] > '9')
            return kOther;
        zero = zero && text[i] == '0';
    }
    return sign && zero ? kOther : decimals;
}

// The element of an amount in the form Plain gives it.
void AppendPlain(std::string& out, std::string_view name, std::string_view text) {
    const size_t decimals = PlainDecimals(text);
    if (decimals > 2) {
        AppendXmlElement(out, name, Plain(Number(text).value_or(Amount())));
        return;
    }
    // Digits, a sign and a point need no escaping.
    AppendXmlElement(out, name, text, [decimals](std::string& o, std::string_view t) {
        o += t;
        if (decimals == 0)
            o += '.';
        o.append(2 - decimals, '0');
    });
}

// The fields of a kept row's line, in `Figure` order; the missing ones empty.
using Fields = std::array<std::string_view, static_cast<size_t>(Figure::Count)>;
Fields FieldsOf(std::string_view line) {
    Fields fields;
    size_t at = 0;
    for (std::string_view& field : fields) {
        const size_t tab = line.find('\t', at);
        field = line.substr(at, tab == std::string_view::npos ? tab : tab - at);
        if (tab == std::string_view::npos)
            break;
        at = tab + 1;
    }
    return fields;
}

}  // namespace

void FigureCollector::Start(const char* name) {
    if (std::strcmp(name, kRow) == 0) {
        inRow_ = true;
        row_.assign(static_cast<size_t>(Figure::Count), std::string());
        return;
    }
    if (!inRow_) {
        if (std::strcmp(name, kDetailRow) == 0) {
            inDetail_ = true;
            detailRate_.reset();
            detailTax_.reset();
        }
        detailField_ = !inDetail_                        ? 0
                       : std::strcmp(name, "sl1") == 0   ? 1
                       : std::strcmp(name, "ybtse") == 0 ? 2
                                                         : 0;
        inIncome_ = std::strcmp(name, kIncomeTotal) == 0;
        text_.clear();
        return;
    }
    field_ = -1;
    for (size_t i = 0; i < std::size(kFields); ++i)
        if (std::strcmp(name, kFields[i]) == 0)
            field_ = static_cast<int>(i);
    text_.clear();
}

void FigureCollector::Text(const char* text, int length) {
    if ((field_ >= 0 || inIncome_ || detailField_ != 0) && text_.size() < 128)
        text_.append(text, static_cast<size_t>(length));
}

void FigureCollector::End(const char* name) {
    if (inRow_ && std::strcmp(name, kRow) == 0) {
        inRow_ = false;
        field_ = -1;
        // Tabs and line ends would break the kept line; no field of a row carries them.
        for (std::string& value : row_)
            std::erase_if(value, [](char c) { return c == '\t' || c == '\n' || c == '\r'; });
        lineStarts_.push_back(figures_.rows.size());
        for (size_t i = 0; i < row_.size(); ++i) {
            figures_.rows += row_[i];
            figures_.rows += i + 1 < row_.size() ? '\t' : '\n';
        }
        return;
    }
    if (field_ >= 0) {
        row_[static_cast<size_t>(field_)] = text_;
        field_ = -1;
    } else if (inIncome_) {
        figures_.income = text_;
        inIncome_ = false;
    } else if (detailField_ != 0) {
        (detailField_ == 1 ? detailRate_ : detailTax_) = Number(text_);
        detailField_ = 0;
    } else if (inDetail_ && std::strcmp(name, kDetailRow) == 0) {
        inDetail_ = false;
        if (detailRate_ && detailTax_)
            taxByRate_[*detailRate_] += detailTax_->Round(2);
    }
}

DeclaredFigures FigureCollector::Take() {
    // A payee is the document type and number that open each of its lines.
    std::vector<std::string_view> payees;
    payees.reserve(lineStarts_.size());
    const std::string_view rows = figures_.rows;
    for (const size_t start : lineStarts_) {
        const size_t type = rows.find('\t', start);
        const size_t number = rows.find('\t', type + 1);
        payees.push_back(rows.substr(start, number - start));
    }
    std::sort(payees.begin(), payees.end());
    figures_.persons = static_cast<int>(std::unique(payees.begin(), payees.end()) - payees.begin());
    lineStarts_.clear();
    for (const auto& [rate, tax] : taxByRate_)
        figures_.taxByRate.emplace_back(PlainNumber(rate), tax.Format(2));
    taxByRate_.clear();
    return std::move(figures_);
}

namespace {

constexpr std::string_view kFileHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><taxML><wqsbsjLb>";
constexpr std::string_view kFileTail = "</wqsbsjLb></taxML>";

}  // namespace

std::string EarlierPeriodFile(const std::vector<std::vector<std::pair<std::string, std::string>>>& records) {
    std::string out(kFileHead);
    for (const auto& record : records) {
        out += "<wqsbsj>";
        for (const auto& [name, value] : record)
            AppendXmlElement(out, name, value);
        out += "</wqsbsj>";
    }
    out += kFileTail;
    return out;
}

std::string PlainNumber(Amount value) {
    std::string text = value.Round(4).Format(4);
    while (text.ends_with('0'))
        text.pop_back();
    if (text.ends_with('.'))
        text.pop_back();
    return text == "-0" ? "0" : text;
}

bool CumulativeSummaryItem(std::string_view sdxmdm) {
    return sdxmdm == kWages || sdxmdm.starts_with("04");
}

std::string_view SummaryKey(std::string_view line) {
    const size_t type = line.find('\t');
    const size_t number = type == std::string_view::npos ? type : line.find('\t', type + 1);
    if (number == std::string_view::npos)
        return {};
    return line.substr(0, line.find('\t', number + 1));
}

std::string EarlierPeriodFileOf(const std::vector<std::string_view>& lines) {
    // Each record is written as it is read: a year of many payees makes no tree of its fields.
    std::string out(kFileHead);
    out.reserve(kFileHead.size() + kFileTail.size() + 400 * lines.size());
    for (const std::string_view line : lines) {
        const Fields row = FieldsOf(line);
        auto field = [&](Figure f) { return row[static_cast<size_t>(f)]; };
        auto amount = [&](std::string_view name, Figure f) { AppendPlain(out, name, field(f)); };
        const Amount withheld = Number(field(Figure::Ljyiyujse)).value_or(Amount()) +
                                Number(field(Figure::Ybtse)).value_or(Amount());
        out += "<wqsbsj>";
        AppendXmlElement(out, "sfzjlxdm", field(Figure::Sfzjlxdm));
        AppendXmlElement(out, "sfzjhm", field(Figure::Sfzjhm));
        AppendXmlElement(out, "sdxmDm",
                         field(Figure::Sdxmdm) == kWages ? kNormalWages : field(Figure::Sdxmdm));
        amount("ljsre", Figure::Ljsre);
        amount("ljmssr", Figure::Ljmssr);
        amount("ljzxkcHj", Figure::Ljzxkc);
        amount("ljqtkcHj", Figure::Ljqtkc);
        amount("ljjmse", Figure::Ljjmse);
        AppendXmlElement(out, "ljyiyujse", Plain(withheld));
        for (const char* none : {"ljznjyzc", "ljsylrzc", "ljzfdklxzc", "ljzfzjzc", "ljjxjyzc"})
            AppendXmlElement(out, none, "0.00");
        amount("ljzxfjkcHj", Figure::Ljzxfjkc);
        amount("ljzykcdjze", Figure::Ljzykcdjze);
        amount("ljfy", Figure::Ljfy);
        out += "</wqsbsj>";
    }
    out += kFileTail;
    return out;
}

}  // namespace kwo::localbureau
