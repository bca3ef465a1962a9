#include "bureau/StandingFigures.h"

#include <algorithm>
#include <cstdio>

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

void MergedMonths::EachLine(const std::function<void(std::string_view)>& line) const {
    // Each month's lines are read where they lie, mostly one after the other.
    std::vector<std::unique_ptr<RowsReader>> readers(months_.size());
    for (const Line& kept : lines_) {
        std::unique_ptr<RowsReader>& reader = readers[kept.month];
        if (!reader)
            reader = std::make_unique<RowsReader>(*months_[kept.month]);
        line(reader->At(kept.at, kept.length));
    }
}

namespace {

constexpr size_t kChunk = size_t{1} << 20;
// The ending of a year's file, beside the declarations' ".rows".
constexpr std::string_view kYearExtension = ".year";

// Hands `out` to `take` once it holds a chunk.
void Flush(std::string& out, const std::function<void(std::string_view)>& take) {
    if (out.size() >= kChunk) {
        take(out);
        out.clear();
    }
}

std::string Joined(const std::function<void(const std::function<void(std::string_view)>&)>& make) {
    std::string file;
    make([&file](std::string_view piece) { file += piece; });
    return file;
}

std::string Zipped(const std::function<void(const std::function<void(std::string_view)>&)>& make) {
    ravelin::ZipStream zip("ywbw.xml");
    make([&zip](std::string_view piece) { zip.Add(piece); });
    return zip.Finish();
}

}  // namespace

void MergedMonths::Lines(const std::function<void(std::string_view)>& take) const {
    std::string out;
    out.reserve(kChunk + 4096);
    EachLine([&](std::string_view line) {
        out += line;
        out += '\n';
        Flush(out, take);
    });
    if (!out.empty())
        take(out);
}

void MergedMonths::BusinessFile(const std::function<void(std::string_view)>& take) const {
    std::string out(EarlierPeriodFileHead());
    out.reserve(kChunk + 4096);
    EachLine([&](std::string_view line) {
        AppendEarlierPeriodRecord(out, line);
        Flush(out, take);
    });
    out += EarlierPeriodFileTail();
    take(out);
}

std::string MergedMonths::BusinessFile() const {
    return Joined([this](const auto& take) { BusinessFile(take); });
}

std::string MergedMonths::Archive() const {
    return Zipped([this](const auto& take) { BusinessFile(take); });
}

namespace {

// Whether the first months of `longer` are the months of `shorter`, the same declarations' figures.
bool StartsWith(const StandingFigures::Months& longer, const StandingFigures::Months& shorter) {
    return shorter.size() <= longer.size() && std::equal(shorter.begin(), shorter.end(), longer.begin());
}

}  // namespace

void StandingFigures::KeepIn(std::shared_ptr<const FiguresFolder> folder) {
    std::lock_guard lock(mutex_);
    folder_ = std::move(folder);
}

std::string StandingFigures::FileNameOf(const std::string& agentYear) {
    return "year " + agentYear;
}

std::shared_ptr<const DeclaredFigures> StandingFigures::Keep(const std::string& agentYear,
                                                             const MergedMonths& merged) const {
    auto lines = std::make_shared<DeclaredFigures>();
    if (!folder_) {
        merged.Lines([&lines](std::string_view piece) { lines->rows += piece; });
        return lines;
    }
    // The year's file is replaced only once the new one is whole; the months' readers are closed by then.
    std::unique_ptr<FiguresFolder::Writing> writing = folder_->Begin();
    merged.Lines([&writing](std::string_view piece) { writing->Add(piece); });
    folder_->Finish(*writing, FileNameOf(agentYear), *lines, kYearExtension);
    folder_->Keep(*writing, *lines);
    return lines;
}

void StandingFigures::Update(const std::string& agentYear, const Months& standing) {
    std::lock_guard lock(mutex_);
    Year& year = years_[agentYear];
    if (!year.lines || !StartsWith(standing, year.months))
        year = Year();
    if (year.lines && year.months.size() == standing.size())
        return;
    // The year kept stands for its months merged: the months after them are merged into it.
    MergedMonths merged;
    if (year.lines)
        merged.Add(year.lines);
    for (size_t i = year.months.size(); i < standing.size(); ++i)
        merged.Add(standing[i]);
    try {
        year.lines = Keep(agentYear, merged);
        year.months = standing;
    } catch (const std::exception& e) {
        // Nothing is lost: the answer is merged from the months themselves until the year is kept again.
        std::fprintf(stderr, "本地税务局未能写出%s的本年累计数据：%s\n", agentYear.c_str(), e.what());
        years_.erase(agentYear);
    }
}

void StandingFigures::BusinessFileOf(const DeclaredFigures& lines,
                                     const std::function<void(std::string_view)>& take) {
    RowsReader reader(lines);
    std::string out(EarlierPeriodFileHead());
    out.reserve(kChunk + 4096);
    std::string_view line;
    uint64_t at = 0;
    while (reader.Next(line, at)) {
        AppendEarlierPeriodRecord(out, line);
        Flush(out, take);
    }
    out += EarlierPeriodFileTail();
    take(out);
}

std::string StandingFigures::Made(const std::string& agentYear, const Months& months, bool zipped) const {
    using Maker = std::function<void(const std::function<void(std::string_view)>&)>;
    const auto make = [zipped](const Maker& maker) { return zipped ? Zipped(maker) : Joined(maker); };
    {
        // Made while the year is held, so that its file is not replaced under the answer.
        std::lock_guard lock(mutex_);
        const auto it = years_.find(agentYear);
        if (it != years_.end() && it->second.lines && it->second.months == months)
            return make([&lines = *it->second.lines](const auto& take) { BusinessFileOf(lines, take); });
    }
    MergedMonths merged;
    for (const auto& month : months)
        merged.Add(month);
    return make([&merged](const auto& take) { merged.BusinessFile(take); });
}

std::string StandingFigures::BusinessFile(const std::string& agentYear, const Months& months) const {
    return Made(agentYear, months, false);
}

std::string StandingFigures::Archive(const std::string& agentYear, const Months& months) const {
    return Made(agentYear, months, true);
}

std::map<std::string, StandingFigures::Year> StandingFigures::Kept() const {
    std::lock_guard lock(mutex_);
    std::map<std::string, Year> kept;
    for (const auto& [agentYear, year] : years_)
        if (year.lines && !year.lines->rowsFile.empty())
            kept.emplace(agentYear, year);
    return kept;
}

bool StandingFigures::Restore(const std::string& agentYear, Months months, const std::string& file,
                              uint64_t bytes, const std::string& crc) {
    std::lock_guard lock(mutex_);
    auto lines = std::make_shared<DeclaredFigures>();
    if (!folder_ || !folder_->Intact(FileNameOf(agentYear), file, bytes, crc, *lines, kYearExtension))
        return false;
    years_[agentYear] = {std::move(months), std::move(lines)};
    return true;
}

std::string EarlierPeriodBusinessFile(const std::vector<std::shared_ptr<const DeclaredFigures>>& months) {
    MergedMonths merged;
    for (const auto& month : months)
        merged.Add(month);
    return merged.BusinessFile();
}

}  // namespace kwo::localbureau
