/*
 * Plays the bureau's side of paying tax: AnswerXml lists agreements and open debts as XML files,
 * and AnswerJson takes debit requests and reports their outcome. The calls build on each other:
 * 6043 notes the tax of each debt, J026 or J053 marks debts as debited, and J023 looks the debit
 * up by its yblsh and reports the noted tax. Debited debts then drop out of later 6043 answers.
 * One mutex guards this state, and the accepted declarations are read from the declaration desk.
 */
#include "tests/bureau/PaymentDesk.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>

#include "transport/NetUtils.h"

namespace kwo::bureau_test {

namespace {

std::string Field(const std::map<std::string, std::string>& fields, const std::string& name) {
    auto it = fields.find(name);
    return it == fields.end() ? "" : it->second;
}

// Builds taxML, then the grid element, then one row element per entry of rows, whose pairs become
// child elements in their given order. The raw format adds no indentation or line breaks.
std::string Document(const char* grid, const char* row,
                     const std::vector<std::vector<std::pair<std::string, std::string>>>& rows) {
    pugi::xml_document doc;
    doc.append_child(pugi::node_declaration).append_attribute("version") = "1.0";
    pugi::xml_node list = doc.append_child("taxML").append_child(grid);
    for (const auto& r : rows) {
        pugi::xml_node e = list.append_child(row);
        for (const auto& [name, value] : r)
            e.append_child(name.c_str()).text() = value.c_str();
    }
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw);
    return out.str();
}

}  // namespace

void PaymentDesk::SetAgreements(std::vector<Agreement> agreements) {
    std::lock_guard lock(mutex_);
    agreements_ = std::move(agreements);
}

// Applies to debits received from now on; each received debit keeps its own copy of the verdict.
void PaymentDesk::SetDebitVerdict(DebitVerdict verdict) {
    std::lock_guard lock(mutex_);
    verdict_ = std::move(verdict);
}

void PaymentDesk::SetDetails(const std::string& wysbh,
                             std::vector<std::vector<std::pair<std::string, std::string>>> details) {
    std::lock_guard lock(mutex_);
    details_[wysbh] = std::move(details);
}

// Adds a file to the answer just when there is something to list; without agreements or open debts
// no file is added.
void PaymentDesk::AnswerXml(const std::string& action, const std::map<std::string, std::string>& fields,
                            const DeclarationDesk& declarations, DeskAnswer& answer) {
    std::lock_guard lock(mutex_);
    if (action == "6042") {
        if (!agreements_.empty())
            answer.files.emplace_back("sfxyxx.xml", Document("sfxyxxGrid", "sfxyxxGridlb", agreements_));
        return;
    }
    // 6043: the debts of the accepted declarations named, less what was debited.
    std::vector<std::vector<std::pair<std::string, std::string>>> rows;
    // WYSBH may name several declarations: "A,B" is looked up as A and then B. An empty field
    // gives no rows.
    std::stringstream named(Field(fields, "WYSBH"));
    for (std::string wysbh; std::getline(named, wysbh, ',');) {
        for (const ReceivedDeclaration& d : declarations.Received()) {
            // Skips declarations that were not accepted, and those whose verdict has payment set.
            if (d.wysbh != wysbh || d.verdict.sfcg != 1 || d.verdict.payment)
                continue;
            const std::string yzpzxh = YzpzxhOf(wysbh);
            if (std::count(debited_.begin(), debited_.end(), yzpzxh))
                continue;
            // Noted for J023, which knows only the yzpzxh. A debt that was never listed by 6043 is
            // reported there with a tax of "0.00".
            taxOf_[yzpzxh] = d.verdict.ykkhj;
            auto scripted = details_.find(wysbh);
            if (scripted != details_.end()) {
                // The row is copied on purpose: the two identifying fields are put in front of the
                // copy, so the scripted details stay unchanged for the next request.
                for (auto row : scripted->second) {
                    row.insert(row.begin(), {{"wysbh", wysbh}, {"yzpzxh", yzpzxh}});
                    rows.push_back(row);
                }
                // Scripted details replace the standard row below, and an empty script therefore
                // lists nothing for this declaration.
                continue;
            }
            // The period comes from the first six characters of qsrq: "202406" gives 2024-06-01 to
            // 2024-06-28. Day 28 exists in every month, so no calendar is needed.
            rows.push_back({{"wysbh", wysbh},
                            {"yzpzxh", yzpzxh},
                            {"yzpzmxxh", "1"},
                            {"ybtse", d.verdict.ykkhj},
                            {"zsswjgDm", "13101000000"},
                            {"zsxmDm", "10106"},
                            {"zsxmMc", "个人所得税"},
                            {"zspmDm", "101060100"},
                            {"zspmMc", "工资薪金所得"},
                            {"sl1", "0.03"},
                            {"skssqq", d.qsrq.substr(0, 4) + "-" + d.qsrq.substr(4, 2) + "-01"},
                            {"skssqz", d.qsrq.substr(0, 4) + "-" + d.qsrq.substr(4, 2) + "-28"},
                            {"jkqx", "2099-12-15"},
                            {"yjse", "0"},
                            {"skssswjgDm", "13101000000"},
                            {"skssswjgMc", "测试区税务局"}});
        }
    }
    if (!rows.empty())
        answer.files.emplace_back("yzxx.xml", Document("yzxxGrid", "yzxxGridlb", rows));
}

// J026 and J053 share one branch, and whatever else arrives is handled as J023. data is written
// only by a J023 that has a result; a debit taken is answered with type "SUCCESS" alone.
void PaymentDesk::AnswerJson(const std::string& service, const std::string& plainJson, std::string& type,
                             std::string& errorCode, std::string& errorMessage, std::string& data) {
    using nlohmann::json;
    std::lock_guard lock(mutex_);
    type = "SUCCESS";
    json request = json::parse(plainJson, nullptr, false);
    // Takes strings only; a number, a missing member or a value that is no object reads as empty.
    auto text = [](const json& o, const char* name) {
        return o.is_object() && o.contains(name) && o[name].is_string() ? o[name].get<std::string>() : "";
    };
    auto fail = [&](const std::string& code, const std::string& message) {
        type = "FAIL";
        errorCode = code;
        errorMessage = message;
    };
    if (service == "J026" || service == "J053") {
        ReceivedDebit debit;
        debit.service = service;
        debit.yblsh = text(request, "yblsh");
        json business = request;
        if (service == "J053") {
            debit.cajmfs = text(request, "cajmfs");
            // In J053 the payment request itself is Base64 JSON inside data, while yblsh, cajmfs
            // and cafile stand outside it. In J026 the whole body is the payment request.
            business = json::parse(DecodeBase64(text(request, "data")), nullptr, false);
            if (text(request, "cafile").empty() || !business.is_object())
                return fail("J053-01", "缴款请求不完整");
        }
        debit.request = business.dump();
        if (debit.yblsh.empty() || !business.contains("yzpzxhGridlb"))
            return fail(service + "-01", "缴款请求不完整");
        // A repeat is known by its yblsh alone and answered as a success, so a client that sends
        // again after a lost answer neither debits twice nor adds a second entry for J023 to find.
        for (const auto& d : debits_)
            if (d.yblsh == debit.yblsh)
                return;  // the same request again: taken once
        for (const json& g : business["yzpzxhGridlb"])
            debit.yzpzxh.push_back(text(g, "yzpzxh"));
        debit.verdict = verdict_;
        // Code "002" debits nothing, and a number debited earlier is not added again. debited
        // becomes true once at least one number was newly taken, so a second request for paid
        // debts stays false.
        for (const std::string& y : debit.yzpzxh)
            if (!std::count(debited_.begin(), debited_.end(), y) && debit.verdict.kkfhdm != "002") {
                debited_.push_back(y);
                debit.debited = true;
            }
        // Kept even when nothing was debited, so J023 can report the failure.
        debits_.push_back(debit);
        return;
    }
    // J023
    const std::string yblsh = text(request, "yblsh");
    auto it = std::find_if(debits_.begin(), debits_.end(),
                           [&](const ReceivedDebit& d) { return d.yblsh == yblsh; });
    if (it == debits_.end())
        return fail("10043", "未查询到该笔缴款请求，请重新缴款。");
    // With pendingPolls at 2 the first two queries get "10042" and the third the result. The count
    // belongs to this debit, not to the desk.
    if (it->polls < it->verdict.pendingPolls) {
        ++it->polls;
        return fail("10042", "缴款正在处理中，请稍后查询。");
    }
    json entries = json::array();
    for (const std::string& y : it->yzpzxh) {
        const std::string tax = taxOf_.count(y) ? taxOf_[y] : "0.00";
        // Code "001" yields two entries per number: first "000" with the full tax and a dzsphm,
        // then "001" with sjse "0" and no dzsphm. The client has to read the whole list to learn
        // the outcome.
        const bool partly = it->verdict.kkfhdm == "001";
        json detail = {{"yzpzxh", y},
                       {"yzpzmxxh", "1"},
                       {"ybtse", tax},
                       {"skgkDm", "1310100000"},
                       {"zsswjgDm", "13101000000"},
                       {"zspmDm", "101060100"},
                       {"zspmMc", "工资薪金所得"},
                       {"sl", "3"},
                       {"skssqq", "2024-06-01"},
                       {"skssqz", "2024-06-30"}};
        // dzsphm is "DZ" plus the yzpzxh, and empty for "002".
        entries.push_back({{"dzsphm", it->verdict.kkfhdm == "002" ? "" : "DZ" + y},
                           {"kkfhmc", it->verdict.kkfhmc},
                           {"kkfhdm", partly ? "000" : it->verdict.kkfhdm},
                           {"sjse", tax},
                           {"szmxLb", json::array({detail})}});
        if (partly)
            entries.push_back({{"dzsphm", ""},
                               {"kkfhmc", "余额不足"},
                               {"kkfhdm", "001"},
                               {"sjse", "0"},
                               {"szmxLb", json::array({detail})}});
    }
    data = json({{"kkfkLb", entries}}).dump();
}

// Returns a copy made under the lock, so a test can go through it while further requests are being
// answered.
std::vector<ReceivedDebit> PaymentDesk::Debits() const {
    std::lock_guard lock(mutex_);
    return debits_;
}

std::vector<std::string> PaymentDesk::Debited() const {
    std::lock_guard lock(mutex_);
    return debited_;
}

}  // namespace kwo::bureau_test
