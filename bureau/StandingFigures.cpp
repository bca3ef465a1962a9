#include "bureau/StandingFigures.h"

#include <algorithm>

namespace kwo::localbureau {

void MergedMonths::Add(std::shared_ptr<const DeclaredFigures> month) {
    if (!month)
        return;
    if (lines_.empty())
        lines_.reserve(static_cast<size_t>(std::count(month->rows.begin(), month->rows.end(), '\n')));
    // A month mostly declares the payees of the month before, in their order: a line is first compared
    // with the one after the line its month met last, and the index of the keys is built only when a
    // month first steps out of that order.
    const std::string_view rows = month->rows;
    size_t next = 0;
    for (size_t start = 0; start < rows.size();) {
        size_t end = rows.find('\n', start);
        if (end == std::string_view::npos)
            end = rows.size();
        const std::string_view line = rows.substr(start, end - start);
        start = end + 1;
        const std::string_view key = SummaryKey(line);
        if (key.empty() || !CumulativeSummaryItem(key.substr(key.rfind('\t') + 1)))
            continue;
        if (next < lines_.size() && lines_[next].starts_with(key) &&
            (lines_[next].size() == key.size() || lines_[next][key.size()] == '\t')) {
            lines_[next++] = line;
            continue;
        }
        if (!indexed_) {
            index_.reserve(lines_.capacity());
            for (size_t i = 0; i < lines_.size(); ++i)
                index_.emplace(SummaryKey(lines_[i]), i);
            indexed_ = true;
        }
        auto [it, added] = index_.emplace(key, lines_.size());
        if (added)
            lines_.push_back(line);
        else
            lines_[it->second] = line;
        next = it->second + 1;
    }
    months_.push_back(std::move(month));
}

std::string MergedMonths::BusinessFile() const {
    return EarlierPeriodFileOf(lines_);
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

std::string StandingFigures::BusinessFile(const std::string& agentYear, const Months& months) const {
    {
        std::lock_guard lock(mutex_);
        const auto it = years_.find(agentYear);
        if (it != years_.end() && it->second.Months() == months)
            return it->second.BusinessFile();
    }
    MergedMonths merged;
    for (const auto& month : months)
        merged.Add(month);
    return merged.BusinessFile();
}

std::string EarlierPeriodBusinessFile(const std::vector<std::shared_ptr<const DeclaredFigures>>& months) {
    MergedMonths merged;
    for (const auto& month : months)
        merged.Add(month);
    return merged.BusinessFile();
}

}  // namespace kwo::localbureau
