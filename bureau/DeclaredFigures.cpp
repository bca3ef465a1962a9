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

// Every element the bureau reads anything of.
struct NamedElement {
    std::string_view name;
    FormElement element;
};
constexpr NamedElement kNamed[] = {
    {"zhsdykyjbgbLjHzMx", FormElement::SummaryRow},
    {"zhsdykyjbgbLjMx", FormElement::DetailRow},
    {"hjBqsre", FormElement::IncomeTotal},
    {"hjYbtse", FormElement::TaxDueTotal},
    {"sl1", FormElement::Rate},
    {"sfzjlxdm", ElementOf(Figure::Sfzjlxdm)},
    {"sfzjhm", ElementOf(Figure::Sfzjhm)},
    {"sdxmdm", ElementOf(Figure::Sdxmdm)},
    {"ljsre", ElementOf(Figure::Ljsre)},
    {"ljmssr", ElementOf(Figure::Ljmssr)},
    {"ljzxkcHj", ElementOf(Figure::Ljzxkc)},
    {"ljqtkcHj", ElementOf(Figure::Ljqtkc)},
    {"ljzxfjkcHj", ElementOf(Figure::Ljzxfjkc)},
    {"ljzykcdjze", ElementOf(Figure::Ljzykcdjze)},
    {"ljjmse", ElementOf(Figure::Ljjmse)},
    {"ljyiyujse", ElementOf(Figure::Ljyiyujse)},
    {"ybtse", ElementOf(Figure::Ybtse)},
    {"ljfy", ElementOf(Figure::Ljfy)},
};
// The kept fields, the two rows, the income and tax totals and the rate.
static_assert(std::size(kNamed) == static_cast<size_t>(Figure::Count) + 5);
constexpr size_t kLongestName =
    std::max_element(std::begin(kNamed), std::end(kNamed), [](const auto& a, const auto& b) {
        return a.name.size() < b.name.size();
    }) -> name.size();

// A name's hash from its length and four of its bytes (the first and third, the last two), which tell
// the names the bureau reads apart; a name of fewer than three bytes is none of them.
constexpr size_t kShortestName = 3;
constexpr uint32_t NameHash(const char* name, size_t length) {
    auto byte = [name](size_t at) { return static_cast<uint32_t>(static_cast<unsigned char>(name[at])); };
    return (static_cast<uint32_t>(length) ^ byte(0) << 5 ^ byte(2) << 12 ^ byte(length - 1) << 19 ^
            byte(length - 2) << 26) *
           0x9E3779B1u;
}

// The names by their hash, open addressed: a name is told by finding its end and mostly one look into
// the table, with no call; an element the bureau reads nothing of mostly finds an empty slot.
struct Slot {
    uint32_t hash = 0;
    int8_t named = -1;  // its place in kNamed, -1 for an empty slot
};
constexpr unsigned kSlotBits = 6;
constexpr size_t kSlots = size_t{1} << kSlotBits;
static_assert(kSlots >= 2 * std::size(kNamed));
constexpr size_t SlotOf(uint32_t hash) {
    return hash >> (32 - kSlotBits);
}
constexpr auto kSlotsOfNames = [] {
    std::array<Slot, kSlots> slots{};
    for (size_t i = 0; i < std::size(kNamed); ++i) {
        const uint32_t hash = NameHash(kNamed[i].name.data(), kNamed[i].name.size());
        size_t at = SlotOf(hash);
        while (slots[at].named >= 0)
            at = (at + 1) % kSlots;
        slots[at] = {hash, static_cast<int8_t>(i)};
    }
    return slots;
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
    size_t length = 0;
    while (name[length] != '\0')
        if (++length > kLongestName)
            return FormElement::Other;
    if (length < kShortestName)
        return FormElement::Other;
    const uint32_t hash = NameHash(name, length);
    for (size_t at = SlotOf(hash); kSlotsOfNames[at].named >= 0; at = (at + 1) % kSlots) {
        const Slot& slot = kSlotsOfNames[at];
        const NamedElement& named = kNamed[static_cast<size_t>(slot.named)];
        if (slot.hash == hash && named.name.size() == length &&
            std::equal(named.name.begin(), named.name.end(), name, [](char a, char b) { return a == b; }))
            return named.element;
    }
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
            detailItem_.clear();
        }
        detailField_ = !inDetail_                             ? 0
                       : element == FormElement::Rate         ? 1
                       : element == ElementOf(Figure::Ybtse)  ? 2
                       : element == ElementOf(Figure::Sdxmdm) ? 3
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
    } else if (detailField_ == 3) {
        detailItem_ = text_;
        detailField_ = 0;
    } else if (detailField_ != 0) {
        (detailField_ == 1 ? detailRate_ : detailTax_) = Number(text_);
        detailField_ = 0;
    } else if (inDetail_ && element == FormElement::DetailRow) {
        inDetail_ = false;
        if (detailRate_ && detailTax_)
            taxByRate_[*detailRate_] += detailTax_->Round(2);
        if (detailTax_)
            taxByItem_[detailItem_] += detailTax_->Round(2);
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
    for (const auto& [item, tax] : taxByItem_)
        figures_.taxByItem.emplace_back(item, tax.Format(2));
    taxByItem_.clear();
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
