#include "bureau/FilingDesk.h"
#include "bureau/JsonMembers.h"

#include <nlohmann/json.hpp>

namespace kwo::localbureau {

namespace {

bool PersonsComplete(const nlohmann::json& rows) {
    for (const auto& row : rows)
        if (StringMember(row, "XM").empty() || StringMember(row, "ZZLX").empty() ||
            StringMember(row, "ZZHM").empty())
            return false;
    return true;
}

bool HasRows(const nlohmann::json& f, const char* name) {
    return f.contains(name) && f[name].is_array() && !f[name].empty();
}

// Empty when the filing of the family is complete, else what is missing.
std::string CheckFiling(const std::string& family, const nlohmann::json& f) {
    if (StringMember(f, "id").empty())
        return "备案缺少唯一标识";
    const nlohmann::json& head = f.value("head", nlohmann::json());
    if (family == "KJCGBA") {
        if (StringMember(head, "LXR").empty() || StringMember(head, "LXDH").empty())
            return "备案表缺少联系人或电话";
        if (!HasRows(f, "situations"))
            return "备案没有科技成果基本情况";
    } else if (family == "DYBA") {
        const std::string kind = StringMember(f, "kind");
        if (kind != "DYBA01" && kind != "DYBA02" && kind != "DYBA03" && kind != "DYBA04")
            return "递延备案类别不正确";
        if (StringMember(head, "LXR").empty() || StringMember(head, "LXDH").empty())
            return "备案表缺少联系人或电话";
        for (const auto& row : f.value("rows", nlohmann::json::array()))
            if (StringMember(row, "SJLB").compare(0, 6, kind) != 0)
                return "备案明细的数据类型与备案类别不符";
    } else if (family == "KJCGZHXJJLBA") {
        if (StringMember(head, "KJCGMC").empty() || StringMember(head, "KJYWRLX").empty())
            return "备案表缺少科技成果名称或扣缴义务人类型";
    } else {
        if (!f.contains("kind") || !f["kind"].is_number_integer() || f["kind"] < 1 || f["kind"] > 3)
            return "备案类别不正确";
        if (StringMember(head, "LXR").empty() || StringMember(head, "DH").empty())
            return "备案表头缺少联系人或电话";
    }
    if (!HasRows(f, "rows"))
        return "备案没有人员明细";
    if (!PersonsComplete(f["rows"]))
        return "人员明细缺少姓名或证照";
    return {};
}

}  // namespace

bool FilingDesk::Serves(const std::string& service) const {
    return service == "YHBA01" || service == "YHBA02";
}

void FilingDesk::SetAnswer(const std::string& id, FilingAnswer answer) {
    std::lock_guard lock(mutex_);
    answers_[id] = std::move(answer);
}

std::map<std::string, int> FilingDesk::Received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

void FilingDesk::Answer(const std::string& service, const std::string& plainJson, std::string& error,
                        std::string& data) {
    const nlohmann::json request = nlohmann::json::parse(plainJson, nullptr, false);
    if (StringMember(request, "family").empty() || StringMember(request, "nsrsbh").empty() ||
        StringMember(request, "sdyf").size() != 6) {
        error = "请求缺少备案种类、扣缴义务人或所属月份";
        return;
    }
    nlohmann::json results = nlohmann::json::array();
    std::lock_guard lock(mutex_);
    if (service == "YHBA01") {
        if (!request.contains("filings") || !request["filings"].is_array()) {
            error = "请求没有备案";
            return;
        }
        for (const auto& f : request["filings"]) {
            const std::string id = StringMember(f, "id");
            if (const std::string missing = CheckFiling(StringMember(request, "family"), f);
                !missing.empty()) {
                results.push_back({{"id", id}, {"status", "refused"}, {"reasons", {missing}}});
                continue;
            }
            ++received_[id];
            const FilingAnswer a = answers_.count(id) ? answers_[id] : FilingAnswer{};
            if (a.kind == FilingAnswer::RefuseOnSend)
                results.push_back({{"id", id}, {"status", "refused"}, {"reasons", a.reasons}});
            else
                results.push_back({{"id", id}, {"status", "taken"}});
        }
    } else {
        if (!request.contains("ids") || !request["ids"].is_array()) {
            error = "请求没有备案";
            return;
        }
        for (const auto& idValue : request["ids"]) {
            const std::string id = idValue.is_string() ? idValue.get<std::string>() : std::string();
            if (!received_.count(id)) {
                results.push_back({{"id", id}, {"status", "unknown"}});
                continue;
            }
            const FilingAnswer a = answers_.count(id) ? answers_[id] : FilingAnswer{};
            if (a.kind == FilingAnswer::Accept)
                results.push_back(
                    {{"id", id}, {"status", "accepted"}, {"babh", a.babh}, {"sbjlh", "JL-" + a.babh}});
            else if (a.kind == FilingAnswer::Processing)
                results.push_back({{"id", id}, {"status", "processing"}});
            else
                results.push_back({{"id", id}, {"status", "refused"}, {"reasons", a.reasons}});
        }
    }
    data = nlohmann::json({{"results", results}}).dump();
}

}  // namespace kwo::localbureau
