#include "bureau/MessageDesk.h"
#include "bureau/JsonMembers.h"

#include <nlohmann/json.hpp>

#include "bureau/BureauTexts.h"
#include "framework/core/DateTime.h"

namespace kwo::localbureau {

namespace {

using nlohmann::json;

}  // namespace

bool MessageDesk::Serves(const std::string& service) const {
    return service == "XX01" || service == "XX02" || service == "XX03";
}

void MessageDesk::SetNotices(const std::string& djxh, const std::string& noticesJson) {
    std::lock_guard lock(mutex_);
    notices_[djxh] = noticesJson;
}

void MessageDesk::SetStandingNotices(const std::string& noticesJson) {
    std::lock_guard lock(mutex_);
    standing_ = noticesJson;
}

void MessageDesk::SetDispute(const std::string& xxid, const std::string& disputeJson) {
    std::lock_guard lock(mutex_);
    disputes_[xxid] = disputeJson;
}

void MessageDesk::SetFeedbackDate(const std::string& date) {
    std::lock_guard lock(mutex_);
    feedbackDate_ = date;
}

std::vector<std::string> MessageDesk::Feedbacks() const {
    std::lock_guard lock(mutex_);
    return feedbacks_;
}

void MessageDesk::Answer(const std::string& service, const std::string& plainJson, std::string& error,
                         std::string& data) {
    const json body = json::parse(plainJson, nullptr, false);
    error.clear();
    std::lock_guard lock(mutex_);
    if (service == "XX01") {
        if (StringMember(body, "djxh").empty()) {
            error = kIncompleteRequestText;
            return;
        }
        auto it = notices_.find(StringMember(body, "djxh"));
        data = it != notices_.end() ? it->second : standing_;
        return;
    }
    const std::string id = StringMember(body, "xxid");
    if (StringMember(body, "djxh").empty() || id.empty()) {
        error = kIncompleteRequestText;
        return;
    }
    auto it = disputes_.find(id);
    if (it == disputes_.end()) {
        error = "未找到该争议申诉";
        return;
    }
    if (service == "XX02") {
        data = it->second;
        return;
    }
    // XX03: the feedback needs its note, person, telephone and the dispute's number.
    for (const char* member : {"zyssxh", "fksm", "fkrxm", "fkrlxdh"})
        if (StringMember(body, member).empty()) {
            error = kIncompleteRequestText;
            return;
        }
    feedbacks_.push_back(plainJson);
    const std::string date = feedbackDate_.empty() ? DateTime::Today().DateText() : feedbackDate_;
    json dispute = json::parse(it->second, nullptr, false);
    if (!dispute.is_object())
        dispute = json::object();
    for (const char* member : {"fksm", "fkrxm", "fkrlxdh", "mxxx"})
        dispute[member] = StringMember(body, member);
    dispute["fkrq"] = date;
    dispute["sfytj"] = "Y";
    it->second = dispute.dump();
    data = json{{"fkrq", date}}.dump();
}

}  // namespace kwo::localbureau
