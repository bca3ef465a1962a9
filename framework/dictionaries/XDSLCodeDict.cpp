/*
 * Loads treaty rates by income item and validity period, then offers the rates of the first row
 * that fits an item and a month. Row order in the file therefore decides between overlapping rows.
 */
#include "framework/dictionaries/XDSLCodeDict.h"

#include <algorithm>

namespace kwo {

TXDSLCodeDict::TXDSLCodeDict(std::shared_ptr<const CodeDictSources> sources) : sources_(std::move(sources)) {}

void TXDSLCodeDict::Load() {
    DictTable table = DictTable::Load(sources_->Folder() / "XDSL.txt", {"sdxm", "from", "to", "rates"});
    std::vector<Entry> entries;
    for (size_t row = 0; row < table.RowCount(); ++row) {
        Entry entry{table.Cell(row, table.Column("sdxm")),
                    table.Cell(row, table.Column("from")),
                    table.Cell(row, table.Column("to")),
                    {}};
        std::string rates = table.Cell(row, table.Column("rates"));
        // Turning the separators into line breaks lets SplitLines do the cutting: "5|10" becomes
        // the two rates "5" and "10".
        std::replace(rates.begin(), rates.end(), '|', '\n');
        entry.rates = SplitLines(rates);
        // Both dates need at least the four characters that Find compares as a year.
        if (entry.from.size() < 4 || entry.to.size() < 4 || entry.rates.empty())
            throw DictLoadError("编码字典[协定税率]文件[" + table.FileName() + "]第" +
                                std::to_string(table.LineOf(row)) + "行：有效期或税率为空");
        entries.push_back(std::move(entry));
    }
    if (entries.empty())
        throw DictLoadError("编码字典[协定税率]文件[" + table.FileName() + "]没有数据。");
    entries_ = std::move(entries);
}

const TXDSLCodeDict::Entry* TXDSLCodeDict::Find(const std::string& item, const std::string& month) const {
    // Only the year counts, and an empty month means the current one: "201907" fits a row from
    // "2018" to "2019". Years compare as text, and a row with a blank item fits any item.
    const std::string year = (month.empty() ? sources_->CurrentMonth() : month).substr(0, 4);
    for (const Entry& entry : entries_) {
        if ((entry.item.empty() || entry.item == item) && entry.from.substr(0, 4) <= year &&
            year <= entry.to.substr(0, 4))
            return &entry;
    }
    return nullptr;
}

std::string TXDSLCodeDict::GetXDSLList(const std::string& item, const std::string& month) {
    const Entry* entry = Find(item, month);
    return entry ? JoinLines(entry->rates) : std::string();
}

int TXDSLCodeDict::IndexOfXDSL(const std::string& rate, const std::string& item, const std::string& month) {
    const Entry* entry = Find(item, month);
    // No fitting row gives 0, while a row that lacks the rate gives -1; otherwise the result is
    // the zero-based position in GetXDSLList.
    if (!entry)
        return 0;
    auto it = std::find(entry->rates.begin(), entry->rates.end(), rate);
    return it == entry->rates.end() ? -1 : static_cast<int>(it - entry->rates.begin());
}

}  // namespace kwo
