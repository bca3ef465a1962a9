#include "bureau/DeclaredFigures.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "framework/core/Amount.h"
#include "framework/core/TextCodec.h"
#include "framework/core/XmlElement.h"

namespace kwo::localbureau {

namespace {

// Every element the bureau reads anything of, by the length of its name: a name is told from the
// others by its length and mostly its first bytes.
struct NamedElement {
    std::string_view name;
    FormElement element;
};
constexpr NamedElement kNamed[] = {
    {"sl1", FormElement::Rate},
    {"ljfy", ElementOf(Figure::Ljfy)},
    {"ljsre", ElementOf(Figure::Ljsre)},
    {"ybtse", ElementOf(Figure::Ybtse)},
    {"sfzjhm", ElementOf(Figure::Sfzjhm)},
    {"sdxmdm", ElementOf(Figure::Sdxmdm)},
    {"ljmssr", ElementOf(Figure::Ljmssr)},
    {"ljjmse", ElementOf(Figure::Ljjmse)},
    {"hjBqsre", FormElement::IncomeTotal},
    {"hjYbtse", FormElement::TaxDueTotal},
    {"sfzjlxdm", ElementOf(Figure::Sfzjlxdm)},
    {"ljzxkcHj", ElementOf(Figure::Ljzxkc)},
    {"ljqtkcHj", ElementOf(Figure::Ljqtkc)},
    {"ljyiyujse", ElementOf(Figure::Ljyiyujse)},
    {"ljzxfjkcHj", ElementOf(Figure::Ljzxfjkc)},
    {"ljzykcdjze", ElementOf(Figure::Ljzykcdjze)},
    {"zhsdykyjbgbLjMx", FormElement::DetailRow},
    {"zhsdykyjbgbLjHzMx", FormElement::SummaryRow},
};
constexpr size_t kLongestName = kNamed[std::size(kNamed) - 1].name.size();
// The kept fields, the two rows, the income and tax totals and the rate.
static_assert(std::size(kNamed) == static_cast<size_t>(Figure::Count) + 5);
static_assert(std::is_sorted(std::begin(kNamed), std::end(kNamed),
                             [](const NamedElement& a, const NamedElement& b) {
                                 return a.name.size() < b.name.size();
                             }));
// Where the names of each length begin among them: those of length n are [kFirstOfLength[n],
// kFirstOfLength[n + 1]).
constexpr auto kFirstOfLength = [] {
    std::array<uint8_t, kLongestName + 2> first{};
    for (size_t length = 0; length < first.size(); ++length)
        first[length] = static_cast<uint8_t>(
            std::find_if(std::begin(kNamed), std::end(kNamed),
                         [length](const NamedElement& n) { return n.name.size() >= length; }) -
            std::begin(kNamed));
    return first;
}();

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

FormElement FormElementOf(const char* name) {
    const size_t length = strnlen(name, kLongestName + 1);
    if (length > kLongestName)
        return FormElement::Other;
    for (size_t i = kFirstOfLength[length]; i < kFirstOfLength[length + 1]; ++i)
        if (std::memcmp(kNamed[i].name.data(), name, length) == 0)
            return kNamed[i].element;
    return FormElement::Other;
}

void FigureCollector::Start(FormElement element) {
    if (element == FormElement::SummaryRow) {
        inRow_ = true;
        row_.assign(static_cast<size_t>(Figure::Count), std::string());
        return;
    }
    if (!inRow_) {
        if (element == FormElement::DetailRow) {
            inDetail_ = true;
            detailRate_.reset();
            detailTax_.reset();
        }
        detailField_ = !inDetail_                            ? 0
                       : element == FormElement::Rate        ? 1
                       : element == ElementOf(Figure::Ybtse) ? 2
                                                             : 0;
        inIncome_ = element == FormElement::IncomeTotal;
        text_.clear();
        return;
    }
    field_ = FieldOf(element);
    text_.clear();
}

void FigureCollector::Text(const char* text, int length) {
    if ((field_ >= 0 || inIncome_ || detailField_ != 0) && text_.size() < 128)
        text_.append(text, static_cast<size_t>(length));
}

void FigureCollector::End(FormElement element) {
    if (inRow_ && element == FormElement::SummaryRow) {
        inRow_ = false;
        field_ = -1;
        // Tabs and line ends would break the kept line; no field of a row carries them.
        for (std::string& value : row_)
            std::erase_if(value, [](char c) { return c == '\t' || c == '\n' || c == '\r'; });
        // A payee's rows mostly follow each other: each is kept once where they do.
        const std::string payee =
            row_[static_cast<size_t>(Figure::Sfzjlxdm)] + '\t' + row_[static_cast<size_t>(Figure::Sfzjhm)];
        const uint32_t last = payeeEnds_.size() > 1 ? payeeEnds_[payeeEnds_.size() - 2] : 0;
        if (payeeEnds_.empty() || std::string_view(payees_).substr(last) != payee) {
            payees_ += payee;
            payeeEnds_.push_back(static_cast<uint32_t>(payees_.size()));
        }
        for (size_t i = 0; i < row_.size(); ++i) {
            figures_.rows += row_[i];
            figures_.rows += i + 1 < row_.size() ? '\t' : '\n';
        }
        if (spill_ && figures_.rows.size() >= (size_t{1} << 20)) {
            spill_(figures_.rows);
            figures_.rows.clear();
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
    } else if (inDetail_ && element == FormElement::DetailRow) {
        inDetail_ = false;
        if (detailRate_ && detailTax_)
            taxByRate_[*detailRate_] += detailTax_->Round(2);
    }
}

DeclaredFigures FigureCollector::Take() {
    if (spill_) {
        if (!figures_.rows.empty())
            spill_(figures_.rows);
        // The buffer the rows passed through would stay with the declaration's figures for good.
        figures_.rows = std::string();
    }
    // A payee is the document type and number that open each of its lines.
    std::vector<std::string_view> payees;
    payees.reserve(payeeEnds_.size());
    const std::string_view all = payees_;
    uint32_t start = 0;
    for (const uint32_t end : payeeEnds_) {
        payees.push_back(all.substr(start, end - start));
        start = end;
    }
    std::sort(payees.begin(), payees.end());
    figures_.persons = static_cast<int>(std::unique(payees.begin(), payees.end()) - payees.begin());
    payees_ = std::string();
    payeeEnds_ = {};
    for (const auto& [rate, tax] : taxByRate_)
        figures_.taxByRate.emplace_back(PlainNumber(rate), tax.Format(2));
    taxByRate_.clear();
    return std::move(figures_);
}

RowsReader::RowsReader(const DeclaredFigures& figures) : figures_(figures) {
    if (figures_.rowsFile.empty())
        return;
    fd_ = ::open(figures_.rowsFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        throw std::runtime_error("cannot read " + figures_.rowsFile + ": " + std::strerror(errno));
}

RowsReader::~RowsReader() {
    if (fd_ >= 0)
        ::close(fd_);
}

void RowsReader::Window(uint64_t at, size_t length) {
    if (at >= windowAt_ && at + length <= windowAt_ + window_.size())
        return;
    const size_t want = static_cast<size_t>(
        std::min<uint64_t>(std::max<size_t>(length, size_t{1} << 20), figures_.rowsBytes - at));
    window_.resize(want);
    windowAt_ = at;
    for (size_t got = 0; got < want;) {
        const ssize_t n = ::pread(fd_, window_.data() + got, want - got, static_cast<off_t>(at + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw std::runtime_error("cannot read " + figures_.rowsFile);
        got += static_cast<size_t>(n);
    }
}

bool RowsReader::Next(std::string_view& line, uint64_t& at) {
    if (fd_ < 0) {
        const std::string_view rows = figures_.rows;
        if (next_ >= rows.size())
            return false;
        size_t end = rows.find('\n', next_);
        if (end == std::string_view::npos)
            end = rows.size();
        at = next_;
        line = rows.substr(next_, end - next_);
        next_ = end + 1;
        return true;
    }
    if (next_ >= figures_.rowsBytes)
        return false;
    // A line longer than the window grows it until its line feed (or the rows' end) is in it.
    for (size_t length = 256;; length *= 2) {
        Window(next_, static_cast<size_t>(std::min<uint64_t>(length, figures_.rowsBytes - next_)));
        const std::string_view window =
            std::string_view(window_).substr(static_cast<size_t>(next_ - windowAt_));
        const size_t end = window.find('\n');
        if (end != std::string_view::npos || windowAt_ + window_.size() >= figures_.rowsBytes) {
            line = window.substr(0, end);
            at = next_;
            next_ += line.size() + 1;
            return true;
        }
        length = std::max<size_t>(length, window.size());
    }
}

std::string_view RowsReader::At(uint64_t at, size_t length) {
    if (fd_ < 0)
        return std::string_view(figures_.rows).substr(static_cast<size_t>(at), length);
    Window(at, length);
    return std::string_view(window_).substr(static_cast<size_t>(at - windowAt_), length);
}

std::string AllRows(const DeclaredFigures& figures) {
    if (figures.rowsFile.empty())
        return figures.rows;
    RowsReader reader(figures);
    return std::string(reader.At(0, static_cast<size_t>(figures.rowsBytes)));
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

std::string_view EarlierPeriodFileHead() {
    return kFileHead;
}

std::string_view EarlierPeriodFileTail() {
    return kFileTail;
}

void AppendEarlierPeriodRecord(std::string& out, std::string_view line) {
    const Fields row = FieldsOf(line);
    auto field = [&](Figure f) { return row[static_cast<size_t>(f)]; };
    auto amount = [&](std::string_view name, Figure f) { AppendPlain(out, name, field(f)); };
    const Amount withheld =
        Number(field(Figure::Ljyiyujse)).value_or(Amount()) + Number(field(Figure::Ybtse)).value_or(Amount());
    out += "<wqsbsj>";
    AppendXmlElement(out, "sfzjlxdm", field(Figure::Sfzjlxdm));
    AppendXmlElement(out, "sfzjhm", field(Figure::Sfzjhm));
    AppendXmlElement(out, "sdxmDm", field(Figure::Sdxmdm) == kWages ? kNormalWages : field(Figure::Sdxmdm));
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

}  // namespace kwo::localbureau
