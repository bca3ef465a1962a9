#include "bureau/AccountDesk.h"
#include "bureau/BureauTexts.h"
#include "bureau/JsonMembers.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace kwo::localbureau {

namespace {

nlohmann::json RecordJson(const AgentRecord& record) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [name, value] : record.fields)
        out[name] = value;
    return out;
}

// The code of the tax office open registration puts new agents under.
constexpr const char* kOpenOfficeCode = "19900000000";

}  // namespace

bool AccountDesk::Serves(const std::string& service) const {
    return service == "DL01" || service == "DL02" || service == "DL03" || service == "QY01" ||
           service == "QY02";
}

void AccountDesk::SetAccount(const std::string& account, const std::string& password,
                             const std::string& name) {
    std::lock_guard lock(mutex_);
    accounts_[account] = {password, name};
}

void AccountDesk::SetQRStates(std::deque<std::string> states) {
    std::lock_guard lock(mutex_);
    qrStates_ = std::move(states);
}

void AccountDesk::AddAgent(const std::string& nsrsbh, AgentRecord record) {
    std::lock_guard lock(mutex_);
    record.fields["nsrsbh"] = nsrsbh;
    agents_.emplace_back(nsrsbh, std::move(record));
}

void AccountDesk::OpenRegistration(const std::string& taxOffice) {
    std::lock_guard lock(mutex_);
    openOffice_ = taxOffice;
}

bool IsTaxpayerNumber(const std::string& nsrsbh) {
    const size_t n = nsrsbh.size();
    if (n != 15 && n != 17 && n != 18 && n != 20)
        return false;
    for (char c : nsrsbh)
        if (!(c >= '0' && c <= '9') && !(c >= 'A' && c <= 'Z'))
            return false;
    return true;
}

void AccountDesk::ChangeAgent(const std::string& djxh, const std::string& field, const std::string& value) {
    std::lock_guard lock(mutex_);
    for (auto& [nsrsbh, record] : agents_)
        if (record.fields["djxh"] == djxh)
            record.fields[field] = value;
}

bool AccountDesk::FindRegistered(const std::string& djxh, AgentRecord& record) const {
    std::lock_guard lock(mutex_);
    for (const auto& [nsrsbh, held] : agents_)
        if (auto it = held.fields.find("djxh");
            !djxh.empty() && it != held.fields.end() && it->second == djxh) {
            record = held;
            return true;
        }
    return false;
}

int AccountDesk::QRCodesIssued() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(qrPolls_.size());
}

int AccountDesk::QRPolls(const std::string& ewmid) const {
    std::lock_guard lock(mutex_);
    auto it = qrPolls_.find(ewmid);
    return it == qrPolls_.end() ? 0 : it->second;
}

void AccountDesk::Answer(const std::string& service, const std::string& plainJson, std::string& error,
                         std::string& data) {
    const nlohmann::json body = nlohmann::json::parse(plainJson, nullptr, false);
    std::lock_guard lock(mutex_);
    if (service == "DL01") {
        auto it = accounts_.find(StringMember(body, "zh"));
        if (it == accounts_.end() || it->second.password != StringMember(body, "mm")) {
            error = "账号或密码错误";
            return;
        }
        data = nlohmann::json({{"token", "DL-" + StringMember(body, "zh")}, {"xm", it->second.name}}).dump();
        return;
    }
    if (service == "DL02") {
        const std::string id = "EWM" + std::to_string(qrPolls_.size() + 1);
        qrPolls_[id] = 0;
        data = nlohmann::json({{"ewmid", id}, {"ewmnr", "https://bureau.invalid/login?ewm=" + id}}).dump();
        return;
    }
    if (service == "DL03") {
        auto it = qrPolls_.find(StringMember(body, "ewmid"));
        if (it == qrPolls_.end()) {
            error = "二维码不存在";
            return;
        }
        ++it->second;
        std::string state = "1";
        if (!qrStates_.empty()) {
            state = qrStates_.front();
            qrStates_.pop_front();
        }
        if (state == "-1") {
            error = "二维码状态查询失败";
            return;
        }
        data = nlohmann::json({{"zt", state}}).dump();
        return;
    }
    if (service == "QY01") {
        const std::string nsrsbh = StringMember(body, "nsrsbh");
        const std::string zh = StringMember(body, "zh");
        nlohmann::json found = nlohmann::json::array();
        for (const auto& [number, record] : agents_) {
            if (StringMember(body, "rzfs") == "2") {
                // The province's online tax system: the account names the agent.
                if (record.account.empty() || record.account != zh)
                    continue;
                if (record.accountPassword != StringMember(body, "mm")) {
                    error = "网税系统用户名或密码错误";
                    return;
                }
            } else {
                if (number != nsrsbh)
                    continue;
                if (!StringMember(body, "sbmm").empty() && record.sbmmMd5 != StringMember(body, "sbmm")) {
                    error = kWrongDeclarationPasswordText;
                    return;
                }
            }
            found.push_back(RecordJson(record));
        }
        if (found.empty() && !openOffice_.empty() && StringMember(body, "rzfs") != "2") {
            if (!IsTaxpayerNumber(nsrsbh)) {
                error = "纳税人识别号格式不正确";
                return;
            }
            // The serial numbers follow the order of registration, so a replayed journal gives every
            // agent the number it had.
            std::string serial = std::to_string(++opened_);
            AgentRecord record;
            record.fields = {
                {"djxh", "1019" + std::string(13 - std::min<size_t>(13, serial.size()), '0') + serial},
                {"nsrsbh", nsrsbh},
                {"kjywrmc", "本地单位" + nsrsbh.substr(nsrsbh.size() - 6)},
                {"zgswjg", kOpenOfficeCode},
                {"zgswjgmc", openOffice_},
                {"nsrztmc", "正常"}};
            record.sbmmMd5 = StringMember(body, "sbmm");
            found.push_back(RecordJson(record));
            agents_.emplace_back(nsrsbh, std::move(record));
        }
        if (found.empty()) {
            error = "税务机关未找到该纳税人的登记信息";
            return;
        }
        data = nlohmann::json({{"qyxx", found}}).dump();
        return;
    }
    // QY02: the record of the registration serial number.
    for (const auto& [number, record] : agents_)
        if (record.fields.count("djxh") && record.fields.at("djxh") == StringMember(body, "djxh")) {
            data = nlohmann::json({{"qyxx", RecordJson(record)}}).dump();
            return;
        }
    error = "税务机关未找到该登记序号的信息";
}

}  // namespace kwo::localbureau
