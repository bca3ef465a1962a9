#include "withholding/managers/DeductionCaps.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "framework/core/DateTime.h"
#include "withholding/items/ItemDicts.h"

namespace kwo {

namespace {

// The live rows (not deleted, CZZT 2) of a deduction table for the payee and year, with the columns asked.
Ref<IDBQuery> LiveRows(IDBMechanism* db, const std::string& columns, const std::string& table, int agent,
                       const std::string& nsrid, const std::string& year) {
    Ref<IDBQuery> query = db->NewQuery();
    query->SetSQL("SELECT " + columns + " FROM " + table +
                  " WHERE KJYWRID=:KJYWRID AND NSRID=:NSRID AND BSND=:BSND AND CZZT<>2");
    Ref<IDBParamList> p = query->GetParams();
    p->ParamByName("KJYWRID")->SetAsInteger(agent);
    p->ParamByName("NSRID")->SetAsString(nsrid);
    p->ParamByName("BSND")->SetAsString(year);
    if (!query->Open())
        throw std::runtime_error("读取纳税人专项附加扣除信息[" + table + "]失败：" +
                                 query->GetLastErrorText());
    return query;
}

// The children recorded: one a person, however many stages or periods their rows hold.
int RecordedChildren(IDBMechanism* db, int agent, const std::string& nsrid, const std::string& year) {
    Ref<IDBQuery> q = LiveRows(db, "ZNZZLX, ZNZZHM, ZNXM", "KWO_ZXFJKC_ZNJYMXB", agent, nsrid, year);
    std::set<std::string> children;
    for (; !q->IsEof(); q->Next()) {
        Ref<IDBFields> f = q->GetFields();
        const std::string number = f->GetField(1)->AsString();
        children.insert(number.empty() ? "#" + f->GetField(2)->AsString()
                                       : f->GetField(0)->AsString() + "#" + number);
    }
    return static_cast<int>(children.size());
}

// The first month of `year` in which a supported person recorded is 60; 0 when none is recorded, 13
// when none is 60 within the year.
int FirstElderlyMonth(IDBMechanism* db, int agent, const std::string& nsrid, int year) {
    Ref<IDBQuery> q = LiveRows(db, "CSRQ", "KWO_ZXFJKC_SYLRMXB", agent, nsrid, std::to_string(year));
    int first = 0;
    for (; !q->IsEof(); q->Next()) {
        const DateTime born = q->GetFields()->GetField(0)->AsDateTime();
        const int sixty = born.Year() + 60;
        const int month = born.IsEmptyDate() ? 1 : sixty < year ? 1 : sixty > year ? 13 : born.Month();
        first = first == 0 ? month : std::min(first, month);
    }
    return first;
}

// The rent class of the highest standard among the working cities the payee's leases name; empty when
// no lease names a city of a known class.
std::string RecordedRentClass(IDBMechanism* db, int agent, const std::string& nsrid, const std::string& year,
                              ITaxItemDicts* dicts, const std::string& month) {
    Ref<IDBQuery> q = LiveRows(db, "GZCS", "KWO_ZXFJKC_ZFZJZCMXB", agent, nsrid, year);
    std::string best;
    for (; !q->IsEof(); q->Next()) {
        const std::string kind = dicts->GetRentCityClass(q->GetFields()->GetField(0)->AsString());
        if (!kind.empty() &&
            (best.empty() || dicts->GetZXFJKCBZ(kind, month) > dicts->GetZXFJKCBZ(best, month)))
            best = kind;
    }
    return best;
}

}  // namespace

std::vector<DeductionCap> RecordedDeductionCaps(IDBMechanism* db, int agent, const std::string& nsrid,
                                                const std::string& month) {
    auto digits = [&month](size_t from, size_t count) {
        return month.size() == 6 && std::all_of(month.begin() + static_cast<long>(from),
                                                month.begin() + static_cast<long>(from + count),
                                                [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(0, 6))
        return {};
    const int year = std::stoi(month.substr(0, 4)), m = std::stoi(month.substr(4, 2));
    if (m < 1 || m > 12)
        return {};
    const std::string bsnd = month.substr(0, 4);
    Ref<ITaxItemDicts> dicts = GetItemDicts();
    auto standard = [&](const std::string& kind) { return dicts->GetZXFJKCBZ(kind, month); };
    std::vector<DeductionCap> caps;
    auto both = [&](const char* field, const std::string& label, Amount monthly, int months, Amount once,
                    const std::string& basis) {
        // A standard the dictionaries do not know sets no cap.
        if (monthly >= TItemDictsTable::NoCeiling() || once >= TItemDictsTable::NoCeiling())
            return;
        caps.push_back({std::string("BQZXFJKC.") + field, monthly + once, label, basis});
        caps.push_back({std::string("LJZXFJKC.") + field, monthly * months + once, label, basis});
    };

    const int children = RecordedChildren(db, agent, nsrid, bsnd);
    const Amount perChild = standard("0201");
    both("ZNJYZC", "子女教育支出",
         perChild >= TItemDictsTable::NoCeiling() ? perChild : perChild * std::max(children, 1), m, Amount(),
         children > 0 ? "已采集子女" + std::to_string(children) + "名" : "");

    // A degree course by the month, a vocational certificate once in the year it is obtained.
    both("JXJYZC", "继续教育支出", standard("0202"), m, standard("0202.ZY"), "");
    both("ZFDKLXZC", "住房贷款利息支出", standard("0204"), m, Amount(), "");

    std::string rentClass = RecordedRentClass(db, agent, nsrid, bsnd, dicts.get(), month);
    std::string rentBasis = rentClass.empty() ? "" : "按已采集的工作城市";
    if (rentClass.empty())
        for (const char* kind : {"0205.1", "0205.2", "0205.3"})
            if (rentClass.empty() || standard(kind) > standard(rentClass))
                rentClass = kind;
    both("ZFZJZC", "住房租金支出", standard(rentClass), m, Amount(), rentBasis);

    const int firstElderly = FirstElderlyMonth(db, agent, nsrid, year);
    const int elderlyMonths = firstElderly == 0 ? m : std::max(0, m - firstElderly + 1);
    both("SYLRZC", "赡养老人支出", firstElderly > m ? Amount() : standard("0206"), elderlyMonths, Amount(),
         firstElderly == 0  ? ""
         : firstElderly > m ? "已采集的被赡养人本月未满60周岁"
                            : "");
    return caps;
}

}  // namespace kwo
