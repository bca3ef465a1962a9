#include "shell/olddesk/DeskBusiness.h"

#include <algorithm>
#include <cstdio>

namespace kwo::olddesk {

void TMainFrameBusiness::SetDeclareInfo(const std::string& kind, std::optional<TDeclareRecord> record) {
    if (record)
        records_[kind] = *record;
    else
        records_.erase(kind);
}

void TMainFrameBusiness::SetDeadline(const std::string& kind, std::optional<QDate> deadline) {
    if (deadline && deadline->isValid())
        deadlines_[kind] = *deadline;
    else
        deadlines_.erase(kind);
}

void TMainFrameBusiness::SetShownKinds(bool restrictedStock, bool specificIndustry) {
    restrictedStock_ = restrictedStock;
    specificIndustry_ = specificIndustry;
}

const TDeclareRecord* TMainFrameBusiness::GetDeclareInfo(const std::string& kind) const {
    const auto it = records_.find(kind);
    return it == records_.end() ? nullptr : &it->second;
}

int TMainFrameBusiness::GetDaysToDeadline(const std::string& kind) const {
    const auto it = deadlines_.find(kind);
    return it == deadlines_.end() ? kNoDeadline : static_cast<int>(today_.daysTo(it->second));
}

std::string TMainFrameBusiness::GetDeclareState(const std::string& kind) const {
    const TDeclareRecord* record = GetDeclareInfo(kind);
    if (!record)
        return "未报送";
    if (record->sendState == 2)
        return record->processState < 2 || record->processState == 5 ? "处理中" : "已报送";
    const int days = GetDaysToDeadline(kind);
    if (days == kNoDeadline || days >= 3)
        return "未报送";
    return days >= 0 ? "将逾期" : "已逾期";
}

bool TMainFrameBusiness::NeedShowDeclareInfo(const std::string& kind) const {
    const bool allowed = kind == kKindWithholding || (kind == kKindRestrictedStock && restrictedStock_) ||
                         (kind == kKindSpecificIndustry && specificIndustry_);
    const TDeclareRecord* record = GetDeclareInfo(kind);
    return allowed && record && record->detailCount > 0;
}

int TMainFrameBusiness::GetTotalDeclareState() const {
    bool any = false, someSent = false, allSent = true;
    for (const char* kind : {kKindWithholding, kKindRestrictedStock, kKindSpecificIndustry}) {
        if (!NeedShowDeclareInfo(kind))
            continue;
        any = true;
        const std::string state = GetDeclareState(kind);
        if (state == "已报送" || state == "处理中")
            someSent = true;
        else
            allSent = false;
    }
    if (!any)
        return 4;
    return allSent ? 2 : someSent ? 1 : 0;
}

namespace {

std::string MonthText(int year, int month) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d", year, month);
    return buf;
}

}  // namespace

std::string GetDataBusinessMonths(int months, const std::string& currentMonth,
                                  const std::vector<std::string>& periods) {
    std::string first, last;
    if (months > 2000) {
        first = std::to_string(months) + "01";
        last = std::to_string(months) + "12";
    } else {
        if (currentMonth.size() != 6)
            return std::string();
        last = currentMonth;
        int year = std::stoi(currentMonth.substr(0, 4)) - months / 12;
        int month = std::stoi(currentMonth.substr(4, 2)) - months % 12 + 1;
        if (month > 12) {
            month -= 12;
            ++year;
        } else if (month < 1) {
            month += 12;
            --year;
        }
        first = MonthText(year, month);
    }
    std::vector<std::string> found;
    for (const std::string& period : periods)
        if (period >= first && period <= last && std::find(found.begin(), found.end(), period) == found.end())
            found.push_back(period);
    std::string answer;
    for (const std::string& period : found)
        answer += (answer.empty() ? "" : ",") + period;
    return answer.empty() ? answer : answer + ",full";
}

TMonthPick DecideMonthPick(const std::string& chosen, const TMonthPickContext& c) {
    if (chosen == c.currentMonth)
        return TMonthPick::Nothing;
    // The earliest month the areas allow, and the installation's own bound.
    std::string earliest;
    if (c.areaCode.starts_with("31")) {
        if (c.declareMode == 1)
            earliest =
                c.taxOfficeCode.size() >= 7 && c.taxOfficeCode.substr(1, 6) == "310229" ? "201512" : "201601";
        else if (c.declareMode == 0)
            earliest = "201512";
    }
    if ((!earliest.empty() && chosen < earliest) || (!c.systemEarliest.empty() && chosen < c.systemEarliest))
        return TMonthPick::TooEarly;
    if (chosen >= "201901")
        return c.newClientInstalled ? TMonthPick::OfferNewDesk : TMonthPick::NotSupported;
    return TMonthPick::Change;
}

std::string TooEarlyMessage(const std::string& chosen) {
    const std::string shown =
        chosen.size() == 6 ? chosen.substr(0, 4) + "年" + chosen.substr(4, 2) + "月" : chosen;
    return "您选择的所得月份[" + shown + "]小于系统最小可用月份，请重新选择。";
}

}  // namespace kwo::olddesk
