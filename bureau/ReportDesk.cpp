#include "bureau/ReportDesk.h"
#include "bureau/JsonMembers.h"

#include <nlohmann/json.hpp>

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

}  // namespace

bool ReportDesk::IsDeskService(const std::string& service) {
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
            error = "请求报文不完整";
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
            error = "请求报文不完整";
            return;
        }
        json rows = json::array();
        if (auto it = reports_.find(StringMember(body, "djxh")); it != reports_.end())
            for (const json& row : json::parse(it->second))
                if (InPeriods(row, from, to))
                    rows.push_back(row);
        data = rows.dump();
        return;
    }
    if (service == "CX02") {
        if (StringMember(body, "jywysbh").empty() && StringMember(body, "sdyf").empty()) {
            error = "请求报文不完整";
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
        error = "请求报文不完整";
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
