#include "bureau/BizPaymentDesk.h"
#include "bureau/JsonMembers.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "bureau/BureauTexts.h"
#include "transport/NetUtils.h"

namespace kwo::localbureau {

using nlohmann::json;

namespace {

json Object(const BizFields& fields) {
    json o = json::object();
    for (const auto& [key, value] : fields)
        o[key] = value;
    return o;
}

json Array(const std::vector<BizFields>& list) {
    json a = json::array();
    for (const BizFields& f : list)
        a.push_back(Object(f));
    return a;
}

// A small PDF whose text names the voucher and its position.
std::string Pdf(const std::string& dzsphm, int index) {
    return "%PDF-1.4\n% voucher " + dzsphm + " " + std::to_string(index) + "\n%%EOF\n";
}

}  // namespace

bool BizPaymentDesk::IsDeskService(const std::string& service) {
    static const char* const services[] = {"J120", "J099", "J100", "J101", "J102",
                                           "J128", "J104", "J070", "J103"};
    return std::find(std::begin(services), std::end(services), service) != std::end(services);
}

void BizPaymentDesk::SetAgreements(const std::string& zjhm, std::vector<BizFields> agreements) {
    std::lock_guard lock(mutex_);
    agreements_[zjhm] = std::move(agreements);
}

void BizPaymentDesk::SetArrears(const std::string& sbxh, std::vector<BizFields> arrears) {
    std::lock_guard lock(mutex_);
    arrears_[sbxh] = std::move(arrears);
}

void BizPaymentDesk::SetDebitOutcome(std::string outcome, std::string message) {
    std::lock_guard lock(mutex_);
    outcome_ = std::move(outcome);
    outcomeMessage_ = std::move(message);
}

void BizPaymentDesk::SetSettlement(const std::string& sbxh, BizSettlement settlement) {
    std::lock_guard lock(mutex_);
    settlements_[sbxh] = std::move(settlement);
}

void BizPaymentDesk::SetUnionPayRefusal(std::string errorCode) {
    std::lock_guard lock(mutex_);
    unionPayRefusal_ = std::move(errorCode);
}

void BizPaymentDesk::SetVoucherLines(const std::string& sbxh, std::vector<BizFields> lines) {
    std::lock_guard lock(mutex_);
    voucherLines_[sbxh] = std::move(lines);
}

void BizPaymentDesk::SetPdfCount(int count) {
    std::lock_guard lock(mutex_);
    pdfCount_ = count;
}

std::vector<std::string> BizPaymentDesk::Received(const std::string& service) const {
    std::lock_guard lock(mutex_);
    auto it = received_.find(service);
    return it == received_.end() ? std::vector<std::string>() : it->second;
}

std::vector<std::string> BizPaymentDesk::ValidVouchers() const {
    std::lock_guard lock(mutex_);
    return vouchers_;
}

void BizPaymentDesk::Answer(const std::string& service, const std::string& plainJson, std::string& type,
                            std::string& errorCode, std::string& errorMessage, std::string& data) {
    std::lock_guard lock(mutex_);
    received_[service].push_back(plainJson);
    const json request = json::parse(plainJson, nullptr, false);
    type = "SUCCESS";
    auto fail = [&](const std::string& code, const std::string& message) {
        type = "FAIL";
        errorCode = code;
        errorMessage = message;
    };
    const json levy = request.is_object() && request.contains("kpSkDTOs") && request["kpSkDTOs"].is_array() &&
                              !request["kpSkDTOs"].empty()
                          ? request["kpSkDTOs"][0]
                          : json();
    if (service == "J120") {
        auto it = agreements_.find(StringMember(request, "zjhm"));
        data = Array(it == agreements_.end() ? std::vector<BizFields>() : it->second).dump();
    } else if (service == "J099") {
        const json sbxhs = request.is_object() && request.contains("sbxhs") ? request["sbxhs"] : json();
        const std::string sbxh =
            sbxhs.is_array() && !sbxhs.empty() && sbxhs[0].is_string() ? sbxhs[0].get<std::string>() : "";
        auto it = arrears_.find(sbxh);
        data = Array(it == arrears_.end() ? std::vector<BizFields>() : it->second).dump();
    } else if (service == "J100") {
        const std::string yblsh = StringMember(request, "yblsh");
        if (yblsh.empty() || !levy.is_object())
            return fail("J100-01", kIncompletePaymentRequestText);
        debits_[yblsh] = {outcome_, outcomeMessage_};
        sbxhOf_[yblsh] = StringMember(levy, "sbxh");
    } else if (service == "J101") {
        auto it = debits_.find(StringMember(request, "yblsh"));
        if (it == debits_.end())
            return fail("10043", "未收到该笔缴款请求");
        const auto& [outcome, message] = it->second;
        if (outcome == "10042") {
            errorCode = "10042";
            errorMessage = message.empty() ? "缴款请求正在处理中" : message;
        } else if (outcome == "10043") {
            fail("10043", message.empty() ? "未收到该笔缴款请求" : message);
        } else if (outcome == "FAIL") {
            fail("J101-09", message.empty() ? "扣款失败，账户余额不足" : message);
            data = json::array().dump();
        } else {
            if (outcome == "SUCCESS")
                paid_[sbxhOf_[it->first]] = true;
            data =
                json::array({{{"code", outcome},
                              {"message",
                               message.empty() ? (outcome == "SUCCESS" ? "扣款成功" : "扣款失败") : message},
                              {"dzsphm", outcome == "SUCCESS" ? "DZ" + it->first.substr(0, 8) : ""}}})
                    .dump();
        }
    } else if (service == "J102") {
        const std::string sbxh = StringMember(request, "sbxh");
        auto it = settlements_.find(sbxh);
        BizSettlement s = it != settlements_.end() ? it->second
                          : paid_.count(sbxh)      ? BizSettlement{"Y", "00"}
                                                   : BizSettlement{};
        data = json({{"sfwcjs", s.sfwcjs}, {"jsztDm", s.jsztDm}}).dump();
    } else if (service == "J128") {
        if (!unionPayRefusal_.empty())
            return fail(unionPayRefusal_, "银联缴款被拒绝");
        if (!levy.is_object())
            return fail("J128-01", kIncompletePaymentRequestText);
        data = "order=" + StringMember(levy, "sbxh") + "&sign=a+b/c d";
    } else if (service == "J104") {
        if (!levy.is_object())
            return fail("J104-01", kIncompletePaymentRequestText);
        const std::string number = "3" + std::to_string(1000000 + ++voucherSerial_);
        vouchers_.push_back(number);
        auto it = voucherLines_.find(StringMember(levy, "sbxh"));
        data =
            json({{"dzsphm", number},
                  {"zsswjgDm", "13101000000"},
                  {"swjgMc", "测试税务局"},
                  {"spMxInfoDTOs", Array(it == voucherLines_.end() ? std::vector<BizFields>() : it->second)}})
                .dump();
    } else if (service == "J103") {
        auto it = std::find(vouchers_.begin(), vouchers_.end(), StringMember(request, "dzsphm"));
        if (it == vouchers_.end())
            return fail("J103-01", "该凭证不存在或已作废");
        vouchers_.erase(it);
    } else if (service == "J070") {
        json pdfs = json::array();
        for (int i = 0; i < pdfCount_; ++i)
            pdfs.push_back(EncodeBase64Line(Pdf(StringMember(request, "dzsphm"), i)));
        data = json({{"pdfList", pdfs}}).dump();
    }
}

}  // namespace kwo::localbureau
