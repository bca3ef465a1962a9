#include "deductions/exchange/BatchAmounts.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <variant>

namespace kwo {

namespace {

using Layout = ZXFJKCBatchAmounts::Layout;

std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool NameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The verb, the table (the word after INTO, UPDATE or FROM) and the parameters of a statement text; its
// quoted texts hold no parameter.
Layout LayoutOf(const std::string& sql) {
    Layout layout;
    std::vector<std::string> words;
    bool quoted = false;
    for (size_t i = 0; i < sql.size();) {
        const char c = sql[i];
        if (c == '\'') {
            quoted = !quoted;
            ++i;
        } else if (quoted) {
            ++i;
        } else if (c == ':' && i + 1 < sql.size() && NameChar(sql[i + 1])) {
            size_t end = i + 1;
            while (end < sql.size() && NameChar(sql[end]))
                ++end;
            std::string name = Upper(sql.substr(i + 1, end - i - 1));
            if (std::find(layout.params.begin(), layout.params.end(), name) == layout.params.end())
                layout.params.push_back(std::move(name));
            i = end;
        } else if (NameChar(c)) {
            size_t end = i;
            while (end < sql.size() && NameChar(sql[end]))
                ++end;
            if (words.size() < 3)
                words.push_back(Upper(sql.substr(i, end - i)));
            i = end;
        } else {
            ++i;
        }
    }
    if (words.empty())
        return layout;
    layout.verb = words[0];
    if ((layout.verb == "REPLACE" || layout.verb == "INSERT" || layout.verb == "DELETE") && words.size() > 2)
        layout.table = words[2];
    else if (layout.verb == "UPDATE" && words.size() > 1)
        layout.table = words[1];
    return layout;
}

// The cells of a stored row as the store gives them back: the statement's values through the columns'
// kinds (texts stay texts, money is bound at two decimals as a real number). A value of another kind
// than the store would give it back as, or a column the statement does not write, makes the row odd.
class StatementCells : public ZXFJKCAmountCells {
  public:
    StatementCells(const ZXFJKCStatement& s, const std::vector<int>& at) : s_(s), at_(at) {}

    std::string Text(int column) override {
        const ZXFJKCValue* v = Value(column);
        if (const std::string* text = v ? std::get_if<std::string>(v) : nullptr)
            return *text;
        if (const int64_t* n = v ? std::get_if<int64_t>(v) : nullptr)
            return std::to_string(*n);
        odd_ = true;
        return {};
    }
    Amount Money(int column) override {
        const ZXFJKCValue* v = Value(column);
        if (const Amount* a = v ? std::get_if<Amount>(v) : nullptr)
            return Stored(*a);
        odd_ = true;
        return {};
    }
    DateTime Date(int column) override {
        const ZXFJKCValue* v = Value(column);
        if (const std::string* text = v ? std::get_if<std::string>(v) : nullptr)
            return DateTime::Parse(*text).value_or(DateTime());
        odd_ = true;
        return {};
    }
    bool Odd() const { return odd_; }

    // Money as a money column gives it back: bound at two decimals as a real number, kept as an integer
    // when it is whole.
    static Amount Stored(Amount a) {
        const double d = a.Round(2).ToDouble();
        if (std::trunc(d) == d && std::fabs(d) < 1e15)
            return Amount::FromYuan(static_cast<int64_t>(d));
        return Amount::FromDouble(d);
    }

  private:
    const ZXFJKCValue* Value(int column) const {
        const int i =
            column >= 0 && column < static_cast<int>(at_.size()) ? at_[static_cast<size_t>(column)] : -1;
        return i >= 0 && i < static_cast<int>(s_.values.size()) ? &s_.values[static_cast<size_t>(i)]
                                                                : nullptr;
    }

    const ZXFJKCStatement& s_;
    const std::vector<int>& at_;  // the value of each cell
    bool odd_ = false;
};

}  // namespace

int ZXFJKCBatchAmounts::Layout::Index(const std::string& name) const {
    auto it = std::find(params.begin(), params.end(), Upper(name));
    return it == params.end() ? -1 : static_cast<int>(it - params.begin());
}

ZXFJKCBatchAmounts::ZXFJKCBatchAmounts(const std::vector<ZXFJKCEntry>& batch, int agent,
                                       const std::string& bsnd, const std::vector<std::string>& headTables,
                                       const std::vector<std::string>& rowTables) {
    std::unordered_map<std::string, bool> wanted;  // table: whether it holds heads
    for (const std::string& t : headTables)
        wanted[Upper(t)] = true;
    for (const std::string& t : rowTables)
        wanted[Upper(t)] = false;
    for (const ZXFJKCEntry& entry : batch)
        for (const ZXFJKCStatement& s : entry) {
            auto [it, added] = layouts_.try_emplace(&s.sql.str());
            Layout& layout = it->second;
            if (added) {
                layout = LayoutOf(s.sql.str());
                auto kind = wanted.find(layout.table);
                layout.role = kind == wanted.end() ? -1 : kind->second ? 1 : 0;
                layout.agentAt = layout.Index("KJYWRID");
                layout.yearAt = layout.Index("BSND");
                layout.payeeAt = layout.Index("NSRID");
                if (layout.role < 0) {
                    const std::string text = Upper(s.sql.str());
                    for (const auto& [table, head] : wanted)
                        if (text.find(table) != std::string::npos)
                            layout.mentions.push_back(table);
                }
            }
            if (layout.role < 0) {
                touched_.insert(layout.mentions.begin(), layout.mentions.end());
                continue;
            }
            const bool head = layout.role == 1;
            const bool stores = layout.verb == "REPLACE" || (head && layout.verb == "UPDATE");
            auto value = [&](int at) {
                return at >= 0 && at < static_cast<int>(s.values.size()) ? &s.values[static_cast<size_t>(at)]
                                                                         : nullptr;
            };
            const ZXFJKCValue *a = value(layout.agentAt), *y = value(layout.yearAt),
                              *p = value(layout.payeeAt);
            const int64_t* owner = a ? std::get_if<int64_t>(a) : nullptr;
            const std::string* year = y ? std::get_if<std::string>(y) : nullptr;
            const std::string* nsrid = p ? std::get_if<std::string>(p) : nullptr;
            if (!stores || !owner || !year || !nsrid) {
                touched_.insert(layout.table);
                continue;
            }
            if (*owner != agent || *year != bsnd)
                continue;  // not read with the agent's year
            if (head)
                heads_[layout.table][*nsrid].push_back({&s, &layout});
            else
                rows_[layout.table].push_back({&s, &layout});
        }
}

bool ZXFJKCBatchAmounts::Rows(const std::string& table, const std::vector<std::string>& columns,
                              const ZXFJKCTakeAmountRow& take,
                              std::unordered_map<std::string, ZXFJKCAmountRows>& out, std::string&) {
    auto found = rows_.find(Upper(table));
    if (found == rows_.end())
        return true;
    std::vector<std::string> names = {"NSRID", "CZZT", "KCYXQQ", "KCYXQZ", "CJLY", "CJSJ"};
    names.insert(names.end(), columns.begin(), columns.end());
    ZXFJKCAmountRowsOfPayees rows(out);
    const Layout* last = nullptr;
    std::vector<int> at;
    for (const Stored& stored : found->second) {
        if (stored.layout != last) {
            last = stored.layout;
            at.clear();
            for (const std::string& name : names)
                at.push_back(last->Index(name));
        }
        StatementCells cells(*stored.statement, at);
        rows.Add(cells, take);
        const int cjly = at[4];
        const std::string* source =
            cjly >= 0 ? std::get_if<std::string>(&stored.statement->values[static_cast<size_t>(cjly)])
                      : nullptr;
        if (cells.Odd() || !source || *source != "0")
            unsure_.insert(cells.Text(0));
    }
    return true;
}

bool ZXFJKCBatchAmounts::Heads(const std::string& table, const char* headAmount,
                               const std::function<void(std::string nsrid, Amount amount)>& each,
                               std::string&) {
    auto found = heads_.find(Upper(table));
    if (found == heads_.end())
        return true;
    for (const auto& [nsrid, statements] : found->second) {
        // The money column as stored before the batch, unless the batch sets it.
        bool known = false;
        Amount amount;
        if (headAmount)
            for (const Stored& s : statements) {
                const int i = s.layout->Index(headAmount);
                const Amount* value = i >= 0 && i < static_cast<int>(s.statement->values.size())
                                          ? std::get_if<Amount>(&s.statement->values[static_cast<size_t>(i)])
                                          : nullptr;
                if (value) {
                    known = true;
                    amount = StatementCells::Stored(*value);
                } else if (i >= 0 || s.layout->verb == "REPLACE") {
                    known = false;  // set otherwise, or left to the column's default
                }
            }
        if (headAmount && !known)
            unsure_.insert(nsrid);
        each(nsrid, amount);
    }
    return true;
}

}  // namespace kwo
