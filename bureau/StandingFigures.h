#pragma once
// What each agent's declared months of a year stand at: per payee and income item of cumulative
// withholding, the summary line of the latest month that declares it, in the order first declared. The
// bureau brings it up to date as the agent's declarations, amendments and invalidations arrive, each
// month added once, so that the earlier months' answer is one pass over the payees rather than one
// over every month; a month that no longer stands as it was (amended, invalidated) has the year built
// again from the months that stand. It is the bureau's memory of what it was told, not kept apart:
// a start builds it again from the declarations its snapshot and journal give back.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "bureau/DeclaredFigures.h"

namespace kwo::localbureau {

// The figures of some months merged, each added after the ones before it.
class MergedMonths {
  public:
    // Adds a month later than the ones added: its lines replace the lines of the same payee and item.
    void Add(std::shared_ptr<const DeclaredFigures> month);
    const std::vector<std::shared_ptr<const DeclaredFigures>>& Months() const { return months_; }
    // The business file "ywbw.xml" of J078 of these months (EarlierPeriodBusinessFile).
    std::string BusinessFile() const;

  private:
    std::vector<std::shared_ptr<const DeclaredFigures>> months_;
    // payee and item -> the line of the latest month that declares it, where that month keeps it.
    std::vector<std::string_view> lines_;
    // Built only once a month first steps out of the order of the lines before it.
    std::unordered_map<std::string_view, size_t> index_;
    bool indexed_ = false;
};

// The business file "ywbw.xml" of J078 for an income month: per payee and income item of cumulative
// withholding (the wages as a whole, answered as the normal wages "0101", and the labour remuneration),
// the figures of the latest of `months`
// (the months before it, earliest first) that declares it. The tax already withheld is what was withheld
// up to the end of that month.
std::string EarlierPeriodBusinessFile(const std::vector<std::shared_ptr<const DeclaredFigures>>& months);

class StandingFigures {
  public:
    using Months = std::vector<std::shared_ptr<const DeclaredFigures>>;

    // Brings an agent's year ("djxh/yyyy") up to the figures of the months that stand now, earliest
    // first: months after the ones it holds are added, and the year is built again when a month it
    // holds stands no more as it was.
    void Update(const std::string& agentYear, const Months& standing);
    // The business file of `months` (the year's months before the one asked for, as they stand): from
    // the figures kept when they are those months, otherwise merged for the answer alone.
    std::string BusinessFile(const std::string& agentYear, const Months& months) const;

  private:
    mutable std::mutex mutex_;
    std::map<std::string, MergedMonths> years_;
};

}  // namespace kwo::localbureau
