#pragma once
// What each agent's declared months of a year stand at: per payee and income item of cumulative
// withholding, the summary line of the latest month that declares it, in the order first declared. The
// bureau brings it up to date as the agent's declarations, amendments and invalidations arrive, each
// month added once, so that the earlier months' answer is one pass over the payees rather than one
// over every month; a month that no longer stands as it was (amended, invalidated) has the year built
// again from the months that stand. A bureau with a data folder keeps each year's lines in a file of
// its figures folder (FiguresFolder.h), checked as a declaration's rows are, and its snapshot names the
// file and the months it stands for; the bureau holds nothing of the year per payee. The file is
// derived from the months' own files: one that a start finds damaged, or that a kill left newer than
// the snapshot, is built again from the months rather than trusted.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "bureau/DeclaredFigures.h"
#include "bureau/FiguresFolder.h"

namespace kwo::localbureau {

// The figures of some months merged, each added after the ones before it. Per payee and item it keeps
// where the line of the latest month that declares it lies (the month, where the line begins among its
// rows, its length) and the payee's key, not the line: the lines stay in the months' files.
class MergedMonths {
  public:
    // Adds a month later than the ones added: its lines replace the lines of the same payee and item.
    void Add(std::shared_ptr<const DeclaredFigures> month);
    const std::vector<std::shared_ptr<const DeclaredFigures>>& Months() const { return months_; }
    // The merged lines themselves, each with its line feed, handed to `take` a piece at a time.
    void Lines(const std::function<void(std::string_view)>& take) const;
    // The business file "ywbw.xml" of J078 of these months (EarlierPeriodBusinessFile), handed to `take`
    // a piece at a time as its records are made from the months' lines.
    void BusinessFile(const std::function<void(std::string_view)>& take) const;
    std::string BusinessFile() const;
    // The zip of that file (the answer's archive), packed as it is made.
    std::string Archive() const;

  private:
    // Hands each merged line to `line`, read where it lies.
    void EachLine(const std::function<void(std::string_view)>& line) const;
    struct Line {
        uint64_t at;      // where it begins among its month's rows
        uint32_t length;  // its bytes
        uint32_t month;   // which of the months
    };
    // The keys, in blocks that never move, so that the index may point into them.
    std::string_view KeepKey(std::string_view key);
    std::vector<std::shared_ptr<const DeclaredFigures>> months_;
    // payee and item -> the line of the latest month that declares it, and its key.
    std::vector<Line> lines_;
    std::vector<std::string_view> keys_;
    std::vector<std::unique_ptr<char[]>> keyBlocks_;
    size_t blockUsed_ = 0;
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

    // A year kept: the months it stands for, earliest first, and its merged lines (in a file of the
    // folder, or in memory for a bureau without one).
    struct Year {
        Months months;
        std::shared_ptr<const DeclaredFigures> lines;
    };

    // The years' lines are kept in files of `folder` from now on.
    void KeepIn(std::shared_ptr<const FiguresFolder> folder);
    // Brings an agent's year ("djxh/yyyy") up to the figures of the months that stand now, earliest
    // first: months after the ones it holds are added, and the year is built again when a month it
    // holds stands no more as it was. A year whose lines cannot be written is let go (its answer is
    // then merged from the months), and told on standard error.
    void Update(const std::string& agentYear, const Months& standing);
    // The business file of `months` (the year's months before the one asked for, as they stand): from
    // the figures kept when they are those months, otherwise merged for the answer alone.
    std::string BusinessFile(const std::string& agentYear, const Months& months) const;
    // The zip of that file, packed as it is made.
    std::string Archive(const std::string& agentYear, const Months& months) const;

    // The years kept in files, for a snapshot.
    std::map<std::string, Year> Kept() const;
    // A year a snapshot named, its lines' file checked: put back when the file is whole, else left to
    // be built again (false).
    bool Restore(const std::string& agentYear, Months months, const std::string& file, uint64_t bytes,
                 const std::string& crc);
    // The name a year's file is checked by (its last line's "figures").
    static std::string FileNameOf(const std::string& agentYear);

  private:
    // The lines of `merged` kept: written to the folder's file of the year, or held.
    std::shared_ptr<const DeclaredFigures> Keep(const std::string& agentYear,
                                                const MergedMonths& merged) const;
    // The business file of `months` (zipped or not): from the year kept when it stands for them.
    std::string Made(const std::string& agentYear, const Months& months, bool zipped) const;
    // The business file of the kept year's lines, a piece at a time.
    static void BusinessFileOf(const DeclaredFigures& lines,
                               const std::function<void(std::string_view)>& take);
    mutable std::mutex mutex_;
    std::shared_ptr<const FiguresFolder> folder_;
    std::map<std::string, Year> years_;
};

}  // namespace kwo::localbureau
