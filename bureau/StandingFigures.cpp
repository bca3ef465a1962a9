#include "bureau/StandingFigures.h"

#include <algorithm>

#include "outside/ravelin/Archive.h"

namespace kwo::localbureau {

std::string_view MergedMonths::KeepKey(std::string_view key) {
    constexpr size_t kBlock = size_t{1} << 20;
    if (keyBlocks_.empty() || blockUsed_ + key.size() > kBlock) {
        keyBlocks_.push_back(std::make_unique<char[]>(std::max(kBlock, key.size())));
        blockUsed_ = 0;
    }
    char* at = keyBlocks_.back().get() + blockUsed_;
    std::copy(key.begin(), key.end(), at);
    blockUsed_ += key.size();
    return {at, key.size()};
}

void MergedMonths::Add(std::shared_ptr<const DeclaredFigures> month) {
    if (!month)
        return;
    const auto index = static_cast<uint32_t>(months_.size());
    // A month mostly declares the payees of the month before, in their order: a line is first compared
    // with the one after the line its month met last, and the index of the keys is built only when a
    // month first steps out of that order.
    RowsReader reader(*month);
    std::string_view line;
    uint64_t at = 0;
    size_t next = 0;
    while (reader.Next(line, at)) {
        const std::string_view key = SummaryKey(line);
        if (key.empty() || !CumulativeSummaryItem(key.substr(key.rfind('\t') + 1)))
            continue;
        const Line kept{at, static_cast<uint32_t>(line.size()), index};
        if (next < keys_.size() && keys_[next] == key) {
            lines_[next++] = kept;
            continue;
        }
        if (!indexed_) {
            index_.reserve(keys_.size());
            for (size_t i = 0; i < keys_.size(); ++i)
                index_.emplace(keys_[i], i);
            indexed_ = true;
        }
        const auto found = index_.find(key);
        if (found == index_.end()) {
            keys_.push_back(KeepKey(key));
            lines_.push_back(kept);
            index_.emplace(keys_.back(), lines_.size() - 1);
            next = lines_.size();
        } else {
            lines_[found->second] = kept;
            next = found->second + 1;
        }
    }
    months_.push_back(std::move(month));
}

void MergedMonths::BusinessFile(const std::function<void(std::string_view)>& take) const {
    // Each month's lines are read where they lie, mostly one after the other.
    std::vector<std::unique_ptr<RowsReader>> readers(months_.size());
    std::string out(EarlierPeriodFileHead());
    constexpr size_t kChunk = size_t{1} << 20;
    out.reserve(kChunk + 4096);
    for (const Line& line : lines_) {
        std::unique_ptr<RowsReader>& reader = readers[line.month];
        if (!reader)
            reader = std::make_unique<RowsReader>(*months_[line.month]);
        AppendEarlierPeriodRecord(out, reader->At(line.at, line.length));
        if (out.size() >= kChunk) {
            take(out);
            out.clear();
        }
    }
    out += EarlierPeriodFileTail();
    take(out);
}

std::string MergedMonths::BusinessFile() const {
    std::string file;
    BusinessFile([&file](std::string_view piece) { file += piece; });
    return file;
}

std::string MergedMonths::Archive() const {
    ravelin::ZipStream zip("ywbw.xml");
    BusinessFile([&zip](std::string_view piece) { zip.Add(piece); });
    return zip.Finish();
}

namespace {

// Whether the first months of `longer` are the months of `shorter`, the same declarations' figures.
bool StartsWith(const StandingFigures::Months& longer, const StandingFigures::Months& shorter) {
    return shorter.size() <= longer.size() && std::equal(shorter.begin(), shorter.end(), longer.begin());
}

}  // namespace

void StandingFigures::Update(const std::string& agentYear, const Months& standing) {
    std::lock_guard lock(mutex_);
    MergedMonths& year = years_[agentYear];
    if (!StartsWith(standing, year.Months()))
        year = MergedMonths();
    for (size_t i = year.Months().size(); i < standing.size(); ++i)
        year.Add(standing[i]);
}

std::string StandingFigures::Made(const std::string& agentYear, const Months& months,
                                  std::string (MergedMonths::*make)() const) const {
    {
        std::lock_guard lock(mutex_);
        const auto it = years_.find(agentYear);
        if (it != years_.end() && it->second.Months() == months)
            return (it->second.*make)();
    }
    MergedMonths merged;
    for (const auto& month : months)
        merged.Add(month);
    return (merged.*make)();
}

std::string StandingFigures::BusinessFile(const std::string& agentYear, const Months& months) const {
    return Made(agentYear, months, &MergedMonths::BusinessFile);
}

std::string StandingFigures::Archive(const std::string& agentYear, const Months& months) const {
    return Made(agentYear, months, &MergedMonths::Archive);
}

std::string EarlierPeriodBusinessFile(const std::vector<std::shared_ptr<const DeclaredFigures>>& months) {
    MergedMonths merged;
    for (const auto& month : months)
        merged.Add(month);
    return merged.BusinessFile();
}

}  // namespace kwo::localbureau
