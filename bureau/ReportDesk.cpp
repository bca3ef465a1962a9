#include "bureau/ReportDesk.h"
#include "bureau/DeclarationDesk.h"
#include "bureau/JsonMembers.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "bureau/BureauTexts.h"
#include "framework/core/Amount.h"

namespace kwo::localbureau {

namespace {

using nlohmann::json;

// The first six digits of a period or date ("2019-03", "201903", "2019-03-01"): "201903".
std::string Month(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9' && digits.size() < 6)
            digits += c;
    return digits;
}

bool InPeriods(const json& element, const std::string& from, const std::string& to) {
    const std::string month = Month(StringMember(element, "skssqq"));
    return month.size() == 6 && month >= from && month <= to;
}

// The names CX01 gives the report categories.
std::string ReportName(const std::string& bblb) {
    static const std::pair<const char*, const char*> names[] = {
        {"SB0701", "综合所得个人所得税预扣预缴报告表"},
        {"SB0702", "分类所得个人所得税代扣代缴报告表"},
        {"SB0636", "限售股转让所得扣缴个人所得税报告表"},
        {"SB0703", "非居民个人所得税代扣代缴报告表"},
    };
    for (const auto& [code, name] : names)
        if (bblb == code)
            return name;
    return bblb;
}

Amount AmountOf(const std::string& text) {
    return Amount::Parse(text).value_or(Amount());
}

// The CX01 rows of the declarations that stand: per month a row of each report and the month's row
// ("汇总") that adds them up.
json StandingRows(const std::vector<ReceivedDeclaration>& standing) {
    json rows = json::array();
    struct Month {
        long long sbsj = 0;
        int persons = 0;
        Amount income, tax;
    };
    std::map<std::string, Month> months;
    for (const ReceivedDeclaration& d : standing) {
        const std::string skssqq =
            d.qsrq.substr(0, 4) + "-" + d.qsrq.substr(4, 2) + "-" + d.qsrq.substr(6, 2);
        const int persons = d.figures ? d.figures->persons : 0;
        const Amount income = d.figures ? AmountOf(d.figures->income) : Amount();
        const Amount tax = d.figures ? AmountOf(d.figures->declaredTax) : Amount();
        rows.push_back({{"sbbmc", ReportName(d.bblb)},
                        {"sblx", d.sblxDm == "1" ? "1" : "0"},
                        {"skssqq", skssqq},
                        {"sbsj", std::to_string(d.sbsj)},
                        {"sbrs", std::to_string(persons)},
                        {"bqsrhjhj", income.Format(2)},
                        {"ybtsehj", tax.Format(2)},
                        {"jywysbh", d.wysbh}});
        Month& month = months[skssqq];
        month.sbsj = std::max(month.sbsj, d.sbsj);
        month.persons += persons;
        month.income += income;
        month.tax += tax;
    }
    for (const auto& [skssqq, month] : months)
        rows.push_back({{"sbbmc", "汇总"},
                        {"sblx", "0"},
                        {"skssqq", skssqq},
                        {"sbsj", std::to_string(month.sbsj)},
                        {"sbrs", std::to_string(month.persons)},
                        {"bqsrhjhj", month.income.Format(2)},
                        {"ybtsehj", month.tax.Format(2)}});
    return rows;
}

}  // namespace

bool ReportDesk::Serves(const std::string& service) const {
    return service == "CX01" || service == "CX02" || service == "CX03" || service == "J117";
}

void ReportDesk::SetReports(const std::string& djxh, const std::string& rowsJson) {
    std::lock_guard lock(mutex_);
    reports_[djxh] = rowsJson;
}

void ReportDesk::SetDetails(const std::string& jywysbh, const std::string& linesJson) {
    std::lock_guard lock(mutex_);
    details_[jywysbh] = linesJson;
}

void ReportDesk::SetPersonReports(const std::string& sfzjhm, const std::string& dataJson) {
    std::lock_guard lock(mutex_);
    persons_[sfzjhm] = dataJson;
}

std::vector<std::string> ReportDesk::ReportedAgents() const {
    std::lock_guard lock(mutex_);
    return agents_;
}

void ReportDesk::Answer(const std::string& service, const std::string& plainJson, std::string& error,
                        std::string& data) {
    const json body = json::parse(plainJson, nullptr, false);
    error.clear();
    std::lock_guard lock(mutex_);
    if (service == "J117") {
        if (!body.is_object() || !body.contains("qyxxList") || !body["qyxxList"].is_array()) {
            error = kIncompleteRequestText;
            return;
        }
        agents_.push_back(plainJson);
        data = "{}";
        return;
    }
    if (service == "CX01") {
        const std::string from = Month(StringMember(body, "skssqq")),
                          to = Month(StringMember(body, "skssqz"));
        if (StringMember(body, "djxh").empty() || from.size() != 6 || to.size() != 6) {
            error = kIncompleteRequestText;
            return;
        }
        json rows = json::array();
        if (auto it = reports_.find(StringMember(body, "djxh")); it != reports_.end()) {
            for (const json& row : json::parse(it->second))
                if (InPeriods(row, from, to))
                    rows.push_back(row);
        } else if (declarations_) {
            rows = StandingRows(declarations_->Standing(StringMember(body, "djxh"), from, to));
        }
        data = rows.dump();
        return;
    }
    if (service == "CX02") {
        if (StringMember(body, "jywysbh").empty() && StringMember(body, "sdyf").empty()) {
            error = kIncompleteRequestText;
            return;
        }
        json lines = json::array();
        if (auto it = details_.find(StringMember(body, "jywysbh")); it != details_.end())
            for (const json& line : json::parse(it->second)) {
                bool keep = true;
                for (const auto& [filter, member] :
                     {std::pair{"sdxmdm", "sdxmdm"}, {"nsrxm", "xm"}, {"sfzjhm", "zzhm"}}) {
                    const std::string wanted = StringMember(body, filter);
                    keep = keep && (wanted.empty() || StringMember(line, member) == wanted);
                }
                if (keep)
                    lines.push_back(line);
            }
        data = json{{"mxdata", lines}}.dump();
        return;
    }
    // CX03
    const std::string from = Month(StringMember(body, "skssqq")), to = Month(StringMember(body, "skssqz"));
    if (StringMember(body, "kjywrdjxh").empty() || StringMember(body, "sfzjhm").empty() || from.size() != 6 ||
        to.size() != 6) {
        error = kIncompleteRequestText;
        return;
    }
    json answer = json::object();
    for (const char* kind : {"sbmxb", "zhsdsbb", "flsdsbb", "xsgzrsdssbb", "fjmgrsdsbb"})
        answer[kind] = json::array();
    if (auto it = persons_.find(StringMember(body, "sfzjhm")); it != persons_.end()) {
        const json scripted = json::parse(it->second);
        for (auto& [kind, rows] : answer.items())
            if (scripted.contains(kind))
                for (const json& row : scripted[kind])
                    if (InPeriods(row, from, to))
                        rows.push_back(row);
    }
    data = answer.dump();
}

}  // namespace kwo::localbureau
