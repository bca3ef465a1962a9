#include "withholding/managers/DeductionCaps.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "framework/core/DateTime.h"
#include "withholding/items/DeductionStandards.h"
#include "withholding/items/ItemDicts.h"

namespace kwo {

namespace {

// The rows of a deduction table for the payee and year, with the columns asked; of a detail table the
// live ones (not deleted, CZZT 2).
Ref<IDBQuery> RecordRows(IDBMechanism* db, const std::string& columns, const std::string& table, int agent,
                         const std::string& nsrid, const std::string& year, bool details = true) {
    Ref<IDBQuery> query = db->NewQuery();
    query->SetSQL("SELECT " + columns + " FROM " + table +
                  " WHERE KJYWRID=:KJYWRID AND NSRID=:NSRID AND BSND=:BSND" +
                  (details ? " AND CZZT<>2" : ""));
    Ref<IDBParamList> p = query->GetParams();
    p->ParamByName("KJYWRID")->SetAsInteger(agent);
    p->ParamByName("NSRID")->SetAsString(nsrid);
    p->ParamByName("BSND")->SetAsString(year);
    if (!query->Open())
        throw std::runtime_error("读取纳税人专项附加扣除信息[" + table + "]失败：" +
                                 query->GetLastErrorText());
    return query;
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
    int count = 0;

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

Children RecordedChildren(IDBMechanism* db, int agent, const std::string& nsrid, const std::string& year) {
    Ref<IDBQuery> q = RecordRows(db, "ZNZZLX, ZNZZHM, ZNXM, KCYXQQ, KCYXQZ, FPBL", "KWO_ZXFJKC_ZNJYMXB",
                                 agent, nsrid, year);
    Children children;
    std::map<std::string, int> seen;
    for (; !q->IsEof(); q->Next()) {
        Ref<IDBFields> f = q->GetFields();
        const std::string number = f->GetField(1)->AsString();
        const std::string child =
            number.empty() ? "#" + f->GetField(2)->AsString() : f->GetField(0)->AsString() + "#" + number;
        seen[child] = 1;
        children.rows.push_back({child, Period::Of(f.get(), 3, 4), f->GetField(5)->AsCurrency()});
    }
    children.count = static_cast<int>(seen.size());
    return children;
}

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

Spans RecordedSpans(IDBMechanism* db, const std::string& table, const std::string& extra, int agent,
                    const std::string& nsrid, const std::string& year, ITaxItemDicts* dicts) {
    Ref<IDBQuery> q =
        RecordRows(db, "KCYXQQ, KCYXQZ" + (extra.empty() ? "" : ", " + extra), table, agent, nsrid, year);
    Spans spans;
    for (; !q->IsEof(); q->Next()) {
        Ref<IDBFields> f = q->GetFields();
        Spans::Row row{Period::Of(f.get(), 0, 1), Amount(), ""};
        if (extra == "FPBL")
            row.share = f->GetField(2)->AsCurrency();
        else if (extra == "GZCS")
            row.kind = dicts->GetRentCityClass(f->GetField(2)->AsString());
        spans.rows.push_back(row);
    }
    return spans;
}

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

Elderly RecordedElderly(IDBMechanism* db, int agent, const std::string& nsrid, const std::string& year) {
    Elderly e;
    Ref<IDBQuery> head = RecordRows(db, "SFDSZN, BNDYKCJE", "KWO_ZXFJKC_SYLRZB", agent, nsrid, year, false);
    if (!head->IsEof()) {
        e.head = true;
        e.onlyChild = head->GetFields()->GetField(0)->AsString() == "10";
        e.share = head->GetFields()->GetField(1)->AsCurrency();
    }
    Ref<IDBQuery> q = RecordRows(db, "CSRQ, KCYXQQ, KCYXQZ", "KWO_ZXFJKC_SYLRMXB", agent, nsrid, year);
    for (; !q->IsEof(); q->Next()) {
        Ref<IDBFields> f = q->GetFields();
        e.persons.push_back({f->GetField(0)->AsDateTime(), Period::Of(f.get(), 1, 2)});
    }
    return e;
}

}  // namespace

std::vector<DeductionCap> RecordedDeductionCaps(IDBMechanism* db, int agent, const std::string& nsrid,
                                                const std::string& month) {
    if (month.size() != 6 ||
        !std::all_of(month.begin(), month.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    const int year = std::stoi(month.substr(0, 4)), m = std::stoi(month.substr(4, 2));
    if (m < 1 || m > 12)
        return {};
    const std::string bsnd = month.substr(0, 4);
    Ref<ITaxItemDicts> dicts = GetItemDicts();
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
    const Children children = RecordedChildren(db, agent, nsrid, bsnd);
    both(
        "ZNJYZC", "子女教育支出", "0201",
        children.count == 0 ? MonthAllowance{}
                            : [&](int at, Amount standard) { return children.Month(year, at, standard); },
        Amount(),
        children.count > 0 ? "已采集子女" + std::to_string(children.count) + "名"
                           : missing("子女信息，按一名子女的标准校验；如有其他子女", "子女教育"));

    // A degree course by the months of its records, a vocational certificate once in the year it is
    // obtained (its record's year).
    const Spans degrees = RecordedSpans(db, "KWO_ZXFJKC_XLJYMXB", "", agent, nsrid, bsnd, dicts.get());
    const Spans certificates = RecordedSpans(db, "KWO_ZXFJKC_FXLJYMXB", "", agent, nsrid, bsnd, dicts.get());
    const bool education = !degrees.rows.empty() || !certificates.rows.empty();
    auto covered = [&](const Spans& spans) {
        return [&spans, year](int at, Amount standard) {
            return std::any_of(spans.rows.begin(), spans.rows.end(),
                               [&](const Spans::Row& r) { return r.period.Covers(year, at); })
                       ? standard
                       : Amount();
        };
    };
    both("JXJYZC", "继续教育支出", "0202", education ? covered(degrees) : MonthAllowance{},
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
    const Spans loans = RecordedSpans(db, "KWO_ZXFJKC_ZFDKZCMXB", "FPBL", agent, nsrid, bsnd, dicts.get());
    both("ZFDKLXZC", "住房贷款利息支出", "0204",
         loans.rows.empty() ? MonthAllowance{} : largest(loans, "0204"), Amount(),
         loans.rows.empty() ? missing("住房贷款利息信息", "住房贷款利息") : "按已采集的住房贷款利息信息");

    Spans leases = RecordedSpans(db, "KWO_ZXFJKC_ZFZJZCMXB", "GZCS", agent, nsrid, bsnd, dicts.get());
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
    both("ZFZJZC", "住房租金支出", "0205.1",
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
    const Elderly elderly = RecordedElderly(db, agent, nsrid, bsnd);
    const std::string elderlyKind = elderly.head && !elderly.onlyChild ? "0206.FT" : "0206";
    both(
        "SYLRZC", "赡养老人支出", elderlyKind,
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

}  // namespace kwo
