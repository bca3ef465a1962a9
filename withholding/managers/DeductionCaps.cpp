#include "withholding/managers/DeductionCaps.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <tuple>
#include <unordered_map>

#include "framework/core/DateTime.h"
#include "framework/dictionaries/IncomeNames.h"
#include "withholding/items/DeductionStandards.h"
#include "withholding/items/ItemDicts.h"

namespace kwo {

namespace {

// Calls `visit(nsrid, fields, first)` for each row of a deduction table of the agent's year, with the
// columns asked from column `first` on: the rows of payee `nsrid`, or of every payee when it is empty;
// of a detail table the live ones (not deleted, CZZT 2).
template <class Visit>
void ForEachRecord(IDBMechanism* db, const std::string& columns, const std::string& table, int agent,
                   const std::string& nsrid, const std::string& year, bool details, Visit visit) {
    Ref<IDBQuery> query = db->NewQuery();
    query->SetSQL("SELECT NSRID, " + columns + " FROM " + table + " WHERE KJYWRID=:KJYWRID" +
                  (nsrid.empty() ? "" : " AND NSRID=:NSRID") + " AND BSND=:BSND" +
                  (details ? " AND CZZT<>2" : ""));
    Ref<IDBParamList> p = query->GetParams();
    p->ParamByName("KJYWRID")->SetAsInteger(agent);
    if (!nsrid.empty())
        p->ParamByName("NSRID")->SetAsString(nsrid);
    p->ParamByName("BSND")->SetAsString(year);
    if (!query->Open())
        throw std::runtime_error("读取纳税人专项附加扣除信息[" + table + "]失败：" +
                                 query->GetLastErrorText());
    Ref<IDBFields> f = query->GetFields();
    for (; !query->IsEof(); query->Next())
        visit(nsrid.empty() ? f->GetField(0)->AsString() : nsrid, f.get(), 1);
}

// The months of a year a record's validity period covers (an empty end: to the year's end).
struct Period {
    std::string from, to;  // "yyyy-MM" or empty

    static Period Of(IDBFields* f, int from, int to) {
        auto month = [](const std::string& date) { return date.size() >= 7 ? date.substr(0, 7) : ""; };
        return {month(f->GetField(from)->AsString()), month(f->GetField(to)->AsString())};
    }
    bool Covers(int year, int m) const {
        const std::string month = MonthText(year, m).insert(4, "-");
        return (from.empty() || from <= month) && (to.empty() || to >= month);
    }
};

// A share in percent as a fraction of the standard; an empty share is the whole.
Amount Shared(Amount standard, Amount percent) {
    return percent > Amount() ? (standard * percent / Amount::FromYuan(100)).Round(2) : standard;
}

// The children's education: each child recorded at the share of each month its rows cover.
struct Children {
    struct Row {
        std::string child;
        Period period;
        Amount share;
    };
    std::vector<Row> rows;
    std::set<std::string> recorded;

    int Count() const { return static_cast<int>(recorded.size()); }
    Amount Month(int year, int m, Amount standard) const {
        std::map<std::string, Amount> taken;  // one child counts once a month, at its largest share
        for (const Row& r : rows)
            if (r.period.Covers(year, m))
                taken[r.child] = Amount::Max(taken[r.child], Shared(standard, r.share));
        Amount sum;
        for (const auto& [child, amount] : taken)
            sum += amount;
        return sum;
    }
};

// The months of validity of the rows of a table, each with the share its row holds (FPBL, where the
// table has one) or the class of its lease's working city.
struct Spans {
    struct Row {
        Period period;
        Amount share;
        std::string kind;
    };
    std::vector<Row> rows;
};

// The elderly support: whether the payee is an only child, the monthly share recorded for one who is
// not, and the supported persons with their birth months and validity.
struct Elderly {
    bool head = false, onlyChild = true;
    Amount share;
    struct Person {
        DateTime born;
        Period period;
    };
    std::vector<Person> persons;

    // The first month a person recorded is 60 and in validity.
    bool Eligible(int year, int m) const {
        if (persons.empty())
            return true;
        return std::any_of(persons.begin(), persons.end(), [&](const Person& p) {
            const bool sixty = p.born.IsEmptyDate() || p.born.Year() + 60 < year ||
                               (p.born.Year() + 60 == year && p.born.Month() <= m);
            return sixty && p.period.Covers(year, m);
        });
    }
};

// What one payee's deduction records of a year hold.
struct PayeeRecords {
    Children children;
    Spans degrees, certificates, loans, leases;
    Elderly elderly;
};

// Reads the records of payee `nsrid` (every payee's when empty) of the agent's year into
// `recordsOf(nsrid)`.
template <class RecordsOf>
void ReadRecords(IDBMechanism* db, int agent, const std::string& nsrid, const std::string& year,
                 ITaxItemDicts* dicts, RecordsOf recordsOf) {
    ForEachRecord(
        db, "ZNZZLX, ZNZZHM, ZNXM, KCYXQQ, KCYXQZ, FPBL", "KWO_ZXFJKC_ZNJYMXB", agent, nsrid, year, true,
        [&](const std::string& payee, IDBFields* f, int c) {
            Children& children = recordsOf(payee).children;
            const std::string number = f->GetField(c + 1)->AsString();
            const std::string child = number.empty() ? "#" + f->GetField(c + 2)->AsString()
                                                     : f->GetField(c)->AsString() + "#" + number;
            children.recorded.insert(child);
            children.rows.push_back({child, Period::Of(f, c + 3, c + 4), f->GetField(c + 5)->AsCurrency()});
        });
    auto spans = [&](const char* table, const std::string& extra, Spans PayeeRecords::*member) {
        ForEachRecord(db, "KCYXQQ, KCYXQZ" + (extra.empty() ? "" : ", " + extra), table, agent, nsrid, year,
                      true, [&](const std::string& payee, IDBFields* f, int c) {
                          Spans::Row row{Period::Of(f, c, c + 1), Amount(), ""};
                          if (extra == "FPBL")
                              row.share = f->GetField(c + 2)->AsCurrency();
                          else if (extra == "GZCS")
                              row.kind = dicts->GetRentCityClass(f->GetField(c + 2)->AsString());
                          (recordsOf(payee).*member).rows.push_back(row);
                      });
    };
    spans("KWO_ZXFJKC_XLJYMXB", "", &PayeeRecords::degrees);
    spans("KWO_ZXFJKC_FXLJYMXB", "", &PayeeRecords::certificates);
    spans("KWO_ZXFJKC_ZFDKZCMXB", "FPBL", &PayeeRecords::loans);
    spans("KWO_ZXFJKC_ZFZJZCMXB", "GZCS", &PayeeRecords::leases);
    ForEachRecord(db, "SFDSZN, BNDYKCJE", "KWO_ZXFJKC_SYLRZB", agent, nsrid, year, false,
                  [&](const std::string& payee, IDBFields* f, int c) {
                      Elderly& e = recordsOf(payee).elderly;
                      if (e.head)
                          return;
                      e.head = true;
                      e.onlyChild = f->GetField(c)->AsString() == "10";
                      e.share = f->GetField(c + 1)->AsCurrency();
                  });
    ForEachRecord(db, "CSRQ, KCYXQQ, KCYXQZ", "KWO_ZXFJKC_SYLRMXB", agent, nsrid, year, true,
                  [&](const std::string& payee, IDBFields* f, int c) {
                      recordsOf(payee).elderly.persons.push_back(
                          {f->GetField(c)->AsDateTime(), Period::Of(f, c + 1, c + 2)});
                  });
}

// Every payee's records of a year, read once while a hold lives (DeductionRecordsHold), and the caps
// of a month of a payee who has none (the same for every such payee), made once.
struct YearRecords {
    std::unordered_map<std::string, PayeeRecords> payees;
    mutable std::mutex mutex;
    mutable std::map<std::string, DeductionCaps> unrecorded;  // month -> caps
};

struct HeldRecords {
    std::mutex mutex;
    int holds = 0;
    std::map<std::tuple<IDBMechanism*, int, std::string>, std::shared_ptr<const YearRecords>> years;
};

HeldRecords& Held() {
    static HeldRecords held;
    return held;
}

// The held records of the agent's year, read now when the hold has none yet; null without a hold.
std::shared_ptr<const YearRecords> HeldYear(IDBMechanism* db, int agent, const std::string& year,
                                            ITaxItemDicts* dicts) {
    HeldRecords& held = Held();
    std::lock_guard<std::mutex> lock(held.mutex);
    if (held.holds == 0)
        return nullptr;
    std::shared_ptr<const YearRecords>& records = held.years[{db, agent, year}];
    if (!records) {
        auto read = std::make_shared<YearRecords>();
        ReadRecords(db, agent, "", year, dicts,
                    [&](const std::string& payee) -> PayeeRecords& { return read->payees[payee]; });
        records = std::move(read);
    }
    return records;
}

// The caps that `records` give month `m` ("yyyyMM": `month`) of `year`.
std::vector<DeductionCap> CapsOf(const PayeeRecords& records, int year, int m, const std::string& month,
                                 const Ref<ITaxItemDicts>& dicts) {
    std::vector<DeductionCap> caps;
    // The month's cap and the cap cumulated from January, each month by what `allow` makes of its
    // standard; `once` is added to both (a certificate of the year).
    auto both = [&](const char* field, const std::string& label, const std::string& kind,
                    const MonthAllowance& allow, Amount once, const std::string& basis) {
        const Amount period = CumulativeCap(dicts.get(), kind, year, m, m, allow);
        const Amount cumulative = CumulativeCap(dicts.get(), kind, year, 1, m, allow);
        // A standard the dictionaries do not know sets no cap.
        if (period >= TItemDictsTable::NoCeiling() || cumulative >= TItemDictsTable::NoCeiling() ||
            once >= TItemDictsTable::NoCeiling())
            return;
        caps.push_back({std::string("BQZXFJKC.") + field, period + once, label, basis});
        caps.push_back({std::string("LJZXFJKC.") + field, cumulative + once, label, basis});
    };
    auto missing = [](const char* what, const char* screen) {
        return std::string("该纳税人未采集") + what + "，请先在【" + screen + "】中采集";
    };

    // Without a record the agent holds, one child at the whole standard.
    const Children& children = records.children;
    both(
        "ZNJYZC", kChildEducationDeductionName, "0201",
        children.Count() == 0 ? MonthAllowance{}
                              : [&](int at, Amount standard) { return children.Month(year, at, standard); },
        Amount(),
        children.Count() > 0 ? "已采集子女" + std::to_string(children.Count()) + "名"
                             : missing("子女信息，按一名子女的标准校验；如有其他子女", "子女教育"));

    // A degree course by the months of its records, a vocational certificate once in the year it is
    // obtained (its record's year).
    const Spans& degrees = records.degrees;
    const Spans& certificates = records.certificates;
    const bool education = !degrees.rows.empty() || !certificates.rows.empty();
    auto covered = [&](const Spans& spans) {
        return [&spans, year](int at, Amount standard) {
            return std::any_of(spans.rows.begin(), spans.rows.end(),
                               [&](const Spans::Row& r) { return r.period.Covers(year, at); })
                       ? standard
                       : Amount();
        };
    };
    both("JXJYZC", kContinuingEducationDeductionName, "0202", education ? covered(degrees) : MonthAllowance{},
         !education || !certificates.rows.empty() ? dicts->GetZXFJKCBZ("0202.ZY", month) : Amount(),
         education ? "按已采集的继续教育信息" : missing("继续教育信息", "继续教育"));

    // The housing loan and the rent by the months of their records, at the loan's share and at the
    // standard of the lease's working city; without a record, the whole standard (of the highest city
    // class for the rent).
    auto largest = [&](const Spans& spans, const char* kind) {
        return [&spans, kind, year, &dicts](int at, Amount standard) {
            Amount best;
            for (const Spans::Row& r : spans.rows) {
                if (!r.period.Covers(year, at))
                    continue;
                Amount amount = standard;
                if (!r.kind.empty())
                    amount = dicts->GetZXFJKCBZ(r.kind, MonthText(year, at));
                else if (std::string(kind) == "0204")
                    amount = Shared(standard, r.share);
                best = Amount::Max(best, amount);
            }
            return best;
        };
    };
    const Spans& loans = records.loans;
    both("ZFDKLXZC", kHousingLoanDeductionName, "0204",
         loans.rows.empty() ? MonthAllowance{} : largest(loans, "0204"), Amount(),
         loans.rows.empty() ? missing("住房贷款利息信息", kHousingLoanName) : "按已采集的住房贷款利息信息");

    Spans leases = records.leases;
    auto highestClass = [&](int at) {
        std::string best = "0205.1";
        for (const char* kind : {"0205.2", "0205.3"})
            if (dicts->GetZXFJKCBZ(kind, MonthText(year, at)) > dicts->GetZXFJKCBZ(best, MonthText(year, at)))
                best = kind;
        return best;
    };
    const bool cityKnown = std::any_of(leases.rows.begin(), leases.rows.end(),
                                       [](const Spans::Row& r) { return !r.kind.empty(); });
    for (Spans::Row& r : leases.rows)
        if (r.kind.empty())
            r.kind = highestClass(m);  // a city of no known class: the highest standard
    both("ZFZJZC", kRentDeductionName, "0205.1",
         leases.rows.empty() ? MonthAllowance{[&](int at, Amount) {
             return dicts->GetZXFJKCBZ(highestClass(at), MonthText(year, at));
         }}
                             : largest(leases, "0205"),
         Amount(),
         leases.rows.empty() ? ""
         : cityKnown         ? "按已采集的工作城市"
                             : "");

    // The elderly support from the month a supported person recorded is 60: an only child's whole
    // standard, another supporter's recorded monthly share up to the largest share the law allows.
    const Elderly& elderly = records.elderly;
    const std::string elderlyKind = elderly.head && !elderly.onlyChild ? "0206.FT" : "0206";
    both(
        "SYLRZC", kElderlySupportName, elderlyKind,
        [&](int at, Amount standard) {
            if (!elderly.Eligible(year, at))
                return Amount();
            return elderlyKind == "0206.FT" && elderly.share > Amount() ? Amount::Min(elderly.share, standard)
                                                                        : standard;
        },
        Amount(),
        !elderly.persons.empty() && !elderly.Eligible(year, m) ? "已采集的被赡养人本月未满60周岁"
        : elderlyKind == "0206.FT" ? "非独生子女，按已采集的每月分摊额"
                                   : "");
    return caps;
}

}  // namespace

DeductionCaps RecordedDeductionCaps(IDBMechanism* db, int agent, const std::string& nsrid,
                                    const std::string& month) {
    auto made = [](std::vector<DeductionCap> caps) {
        return std::make_shared<const std::vector<DeductionCap>>(std::move(caps));
    };
    if (month.size() != 6 ||
        !std::all_of(month.begin(), month.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return made({});
    const int year = std::stoi(month.substr(0, 4)), m = std::stoi(month.substr(4, 2));
    if (m < 1 || m > 12)
        return made({});
    const std::string bsnd = month.substr(0, 4);
    Ref<ITaxItemDicts> dicts = GetItemDicts();
    // The payee's records: from those a hold read, else read now.
    if (std::shared_ptr<const YearRecords> held = HeldYear(db, agent, bsnd, dicts.get())) {
        const auto at = held->payees.find(nsrid);
        if (at != held->payees.end())
            return made(CapsOf(at->second, year, m, month, dicts));
        std::lock_guard<std::mutex> lock(held->mutex);
        DeductionCaps& shared = held->unrecorded[month];
        if (!shared)
            shared = made(CapsOf(PayeeRecords(), year, m, month, dicts));
        return shared;
    }
    PayeeRecords own;
    ReadRecords(db, agent, nsrid, bsnd, dicts.get(),
                [&](const std::string&) -> PayeeRecords& { return own; });
    return made(CapsOf(own, year, m, month, dicts));
}

DeductionRecordsHold::DeductionRecordsHold() {
    HeldRecords& held = Held();
    std::lock_guard<std::mutex> lock(held.mutex);
    ++held.holds;
}

DeductionRecordsHold::~DeductionRecordsHold() {
    HeldRecords& held = Held();
    std::lock_guard<std::mutex> lock(held.mutex);
    if (--held.holds == 0)
        held.years.clear();
}

}  // namespace kwo
