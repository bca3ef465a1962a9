#include "bureau/DeductionDesk.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <utility>

#include "bureau/BureauTexts.h"
#include "bureau/PackageZip.h"
#include "framework/core/JsonText.h"
#include "outside/ravelin/ArchiveEntry.h"
#include "transport/NetUtils.h"

namespace kwo::localbureau {

namespace {

using nlohmann::json;

// Milliseconds since 1970 of a China civil date "yyyy-MM-dd" at midnight (UTC+8).
int64_t ChinaMillis(const std::string& date) {
    int y = 0, m = 0, d = 0;
    if (std::sscanf(date.c_str(), "%d-%d-%d", &y, &m, &d) != 3)
        return 0;
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t days = int64_t{era} * 146097 + doe - 719468;
    return days * 86'400'000 - 8 * 3'600'000;
}

}  // namespace

void DeductionDesk::SetDeclareVerdict(const std::string& zrrdah, DeclareVerdict verdict) {
    std::lock_guard lock(mutex_);
    verdicts_[zrrdah] = std::move(verdict);
}

void DeductionDesk::RefuseDeclaration(const std::string& errorCode, const std::string& message) {
    std::lock_guard lock(mutex_);
    refuseDeclareCode_ = errorCode;
    refuseDeclareMessage_ = message;
}

void DeductionDesk::SetFeedbackWaits(const std::string& yblsh, int polls) {
    std::lock_guard lock(mutex_);
    feedbackWaits_[yblsh] = polls;
}

void DeductionDesk::SetFeedbackNullData(bool nullData) {
    std::lock_guard lock(mutex_);
    nullFeedback_ = nullData;
}

std::vector<DeductionDesk::Declaration> DeductionDesk::Declarations() const {
    std::lock_guard lock(mutex_);
    return declarations_;
}

// J111: "data" is the Base64 of the JSON array of envelopes {"xh", "mxlb": [record]}; each record's
// "data" the Base64 of a zip whose first file holds the JSON array of person objects.
void DeductionDesk::AnswerDeclaration(const std::string& plainJson, std::string& type, std::string& errorCode,
                                      std::string& errorMessage, std::string& data) {
    auto fail = [&](const std::string& code, const std::string& message) {
        type = "FAIL";
        errorCode = code;
        errorMessage = message;
        data.clear();
    };
    const json request = json::parse(plainJson, nullptr, false);
    std::lock_guard lock(mutex_);
    if (!request.is_object() || JsonMemberText(request, "yblsh").empty() ||
        JsonMemberText(request, "djxh").empty() || JsonMemberText(request, "rzfs") != "9999")
        return fail("J111-01", kIncompleteRequestText);
    Declaration d{JsonMemberText(request, "yblsh"),
                  JsonMemberText(request, "djxh"),
                  JsonMemberText(request, "rzfs"),
                  JsonMemberText(request, "bcbsrys"),
                  JsonMemberText(request, "bsryzs"),
                  {},
                  {}};
    // The bureau reads the envelopes in their order of keys.
    const nlohmann::ordered_json envelopes =
        nlohmann::ordered_json::parse(DecodeBase64(JsonMemberText(request, "data")), nullptr, false);
    if (!envelopes.is_array() || envelopes.empty())
        return fail("J111-02", "报文解析失败");
    auto keys = [](const nlohmann::ordered_json& object) {
        std::vector<std::string> names;
        for (auto it = object.begin(); object.is_object() && it != object.end(); ++it)
            names.push_back(it.key());
        return names;
    };
    const std::vector<std::string> envelopeKeys = {"xh", "mxlb"};
    const std::vector<std::string> recordKeys = {"kjywrlbDm", "kjywrdah", "jylsh", "slswjgDm",
                                                 "zgswjgDm",  "jysj",     "data"};
    Declared declared;
    for (const nlohmann::ordered_json& envelope : envelopes) {
        if (keys(envelope) != envelopeKeys || !envelope["mxlb"].is_array() || envelope["mxlb"].size() != 1 ||
            keys(envelope["mxlb"][0]) != recordKeys || envelope["mxlb"][0]["kjywrlbDm"] != "1")
            return fail("J111-02", "报文解析失败");
        const json records = json::parse(envelope["mxlb"].dump());
        d.envelopes.push_back(envelope.dump());
        const ArchiveEntry entry =
            ReadArchiveEntry(DecodeBase64(JsonMemberText(records[0], "data")), "", 64 << 20);
        const json persons =
            entry.fault == ArchiveEntryFault::None ? json::parse(entry.content, nullptr, false) : json();
        if (!persons.is_array())
            return fail("J111-02", "报文解析失败");
        d.messages.push_back(persons.dump());
        for (const json& person : persons)
            declared.persons.emplace_back(JsonMemberText(person, "zrrdah"), person.dump());
    }
    if (d.bcbsrys != std::to_string(declared.persons.size()) || d.bsryzs != d.bcbsrys)
        return fail("J111-03", "报送人数与明细不符");
    declarations_.push_back(d);
    if (!refuseDeclareCode_.empty()) {
        fail(std::exchange(refuseDeclareCode_, {}), std::exchange(refuseDeclareMessage_, {}));
        return;
    }
    declared_[d.yblsh] = std::move(declared);
    type = "SUCCESS";
    errorCode.clear();
    errorMessage.clear();
    data.clear();
}

// J112: the persons of a serial in packages of 50, each {"xh", "fkmx": Base64 of a zip of the records}.
void DeductionDesk::AnswerFeedback(const std::string& plainJson, std::string& type, std::string& errorCode,
                                   std::string& errorMessage, std::string& data) {
    const json request = json::parse(plainJson, nullptr, false);
    const std::string yblsh = request.is_object() ? JsonMemberText(request, "yblsh") : std::string();
    std::lock_guard lock(mutex_);
    requests_.push_back({"J112", yblsh, {}, 0, {}, {}});
    type = "SUCCESS";
    errorCode.clear();
    errorMessage.clear();
    data.clear();
    auto it = declared_.find(yblsh);
    if (it == declared_.end()) {
        type = "ERROR";
        errorCode = "10043";
        errorMessage = "申报流水号不存在";
        return;
    }
    if (int& waits = feedbackWaits_[yblsh]; waits > 0) {
        --waits;
        type = "FAIL";
        errorCode = "10042";
        errorMessage = "申报信息正在处理中，请稍后获取反馈";
        return;
    }
    if (nullFeedback_) {
        data = "\"null\"";
        return;
    }
    json packages = json::array();
    json records = json::array();
    int serial = 0;
    auto flush = [&]() {
        if (records.empty())
            return;
        packages.push_back({{"xh", std::to_string(packages.size() + 1)},
                            {"fkmx", EncodeBase64Line(ZipEntries({{"FkList.json", records.dump()}}))}});
        records = json::array();
    };
    for (const auto& [zrrdah, text] : it->second.persons) {
        const auto v = verdicts_.find(zrrdah);
        const DeclareVerdict verdict = v == verdicts_.end() ? DeclareVerdict{} : v->second;
        if (!verdict.record.empty()) {
            records.push_back(json::parse(verdict.record));
        } else {
            json record = {{"zrrdah", zrrdah}, {"clzt", verdict.clzt}, {"cljgms", verdict.cljgms}};
            const json person = json::parse(text);
            for (auto list = person.begin(); verdict.holdsRecords && list != person.end(); ++list) {
                if (!list.value().is_array() || list.key().find("DTOS") == std::string::npos)
                    continue;
                json held = json::array();
                for (json element : list.value()) {
                    if (JsonMemberText(element, "mxbglxDm") == "2")
                        continue;
                    if (JsonMemberText(element, "cjxh").empty())
                        element["cjxh"] = "CJ" + yblsh + "-" + std::to_string(++serial);
                    element["cjlsh"] = "LS" + std::to_string(serial);
                    element["cjrq"] = ChinaMillis("2019-03-05");
                    for (const char* day : {"zlrqq", "zlrqz"})
                        if (element.contains(day))
                            element[day] = ChinaMillis(JsonMemberText(element, day));
                    held.push_back(std::move(element));
                }
                record[list.key()] = std::move(held);
            }
            records.push_back(std::move(record));
        }
        if (records.size() == 50)
            flush();
    }
    flush();
    data = packages.dump();
}

void DeductionDesk::SetRecords(const std::string& djxh, const std::string& kcnd,
                               std::vector<std::string> records) {
    std::lock_guard lock(mutex_);
    records_[djxh + "/" + kcnd] = std::move(records);
}

void DeductionDesk::SetScript(DeductionScript script) {
    std::lock_guard lock(mutex_);
    script_ = script;
}

void DeductionDesk::SetPersonAnswer(const std::string& zrrdah, const std::string& element) {
    std::lock_guard lock(mutex_);
    personAnswers_[zrrdah] = element;
}

void DeductionDesk::RefusePersonDownload(const std::string& errorCode, const std::string& message) {
    std::lock_guard lock(mutex_);
    refuseCode_ = errorCode;
    refuseMessage_ = message;
}

// J127: the envelope's "data" is the Base64 of a zip whose first file is the JSON list of persons; the
// answer's "data" the Base64 of a zip of the answer elements of those persons.
void DeductionDesk::AnswerPersons(const std::string& plainJson, std::string& type, std::string& errorCode,
                                  std::string& errorMessage, std::string& data) {
    auto fail = [&](const char* code, const char* message) {
        type = "FAIL";
        errorCode = code;
        errorMessage = message;
        data.clear();
    };
    const json envelope = json::parse(plainJson, nullptr, false);
    Request r;
    r.service = "J127";
    std::lock_guard lock(mutex_);
    if (!envelope.is_object() || JsonMemberText(envelope, "kjywrlbDm") != "1" ||
        JsonMemberText(envelope, "jylsh").empty() || envelope.contains("xh") || envelope.contains("mxlb")) {
        requests_.push_back(r);
        return fail("J127-01", kIncompleteRequestText);
    }
    r.yblsh = JsonMemberText(envelope, "jylsh");
    r.gxsj = JsonMemberText(envelope, "jysj");
    const ArchiveEntry list = ReadArchiveEntry(DecodeBase64(JsonMemberText(envelope, "data")), "", 16 << 20);
    const json persons =
        list.fault == ArchiveEntryFault::None ? json::parse(list.content, nullptr, false) : json();
    if (!persons.is_array() || persons.empty()) {
        requests_.push_back(r);
        return fail("J127-02", "人员清单解析失败");
    }
    r.person = persons[0].dump();
    json answer = json::array();
    for (const json& person : persons) {
        const std::string zrrdah = JsonMemberText(person, "zrrdah");
        r.persons.push_back(zrrdah);
        auto it = personAnswers_.find(zrrdah);
        answer.push_back(it == personAnswers_.end() ? json({{"zrrdah", zrrdah}}) : json::parse(it->second));
    }
    requests_.push_back(r);
    if (!refuseCode_.empty()) {
        type = "FAIL";
        errorCode = std::exchange(refuseCode_, {});
        errorMessage = std::exchange(refuseMessage_, {});
        data.clear();
        return;
    }
    type = "SUCCESS";
    errorCode.clear();
    errorMessage.clear();
    data = EncodeBase64Line(ZipEntries({{"ZdZxfjkcList.json", answer.dump()}}));
}

void DeductionDesk::SetChangedPersons(const std::string& djxh, const std::string& kcnd,
                                      std::vector<std::pair<std::string, std::string>> persons,
                                      PersonListScript script) {
    std::lock_guard lock(mutex_);
    changed_[djxh + "/" + kcnd] = std::move(persons);
    listScript_ = std::move(script);
}

// J124-J126: the persons changed after sjqjq (all for an empty one) of the agent and year.
void DeductionDesk::AnswerPersonList(const std::string& service, const std::string& plainJson,
                                     std::string& type, std::string& errorCode, std::string& errorMessage,
                                     std::string& data) {
    const json request = json::parse(plainJson, nullptr, false);
    std::lock_guard lock(mutex_);
    const std::string sjqjq = request.is_object() ? JsonMemberText(request, "sjqjq") : std::string();
    requests_.push_back({service, {}, sjqjq, 0, {}, {}});
    if (!request.is_object() || JsonMemberText(request, "kjywrdjxh").empty() ||
        JsonMemberText(request, "sbkcnd").empty() || !request.contains("sjqjq")) {
        type = "FAIL";
        errorCode = service + "-01";
        errorMessage = kIncompleteRequestText;
        data.clear();
        return;
    }
    type = "SUCCESS";
    errorCode.clear();
    errorMessage.clear();
    json persons = json::array();
    for (const auto& [zrrdah, at] :
         changed_[JsonMemberText(request, "kjywrdjxh") + "/" + JsonMemberText(request, "sbkcnd")])
        if (sjqjq.empty() || at > sjqjq)
            persons.push_back(zrrdah);
    if (service == "J124") {
        data = json({{"jls", persons.size()}}).dump();
    } else if (service == "J125") {
        data = listScript_.ybbz
                   ? json({{"ybbz", "Y"}}).dump()
                   : json({{"ybbz", "N"}, {"sjqjz", listScript_.sjqjz}, {"zrrdahs", persons}}).dump();
    } else {
        // The list in parts of 100 persons, as the bureau hands out a long one.
        json fknr = json::array();
        for (size_t i = 0; i < persons.size(); i += 100) {
            json part = json::array();
            for (size_t j = i; j < std::min(persons.size(), i + 100); ++j)
                part.push_back(persons[j]);
            fknr.push_back({{"fkmx", {{"zrrdahs", part}}}});
        }
        data = json({{"sjqjz", listScript_.sjqjz},
                     {"ysbz", listScript_.packed ? "Y" : "N"},
                     {"fknr", listScript_.packed
                                  ? EncodeBase64Line(ZipEntries({{"NsrMDList.json", fknr.dump()}}))
                                  : fknr.dump()}})
                   .dump();
    }
}

std::vector<DeductionDesk::Request> DeductionDesk::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void DeductionDesk::Answer(const std::string& service, const std::string& plainJson, std::string& type,
                           std::string& errorCode, std::string& errorMessage, std::string& data) {
    if (service == "J111")
        return AnswerDeclaration(plainJson, type, errorCode, errorMessage, data);
    if (service == "J112")
        return AnswerFeedback(plainJson, type, errorCode, errorMessage, data);
    if (service == "J127")
        return AnswerPersons(plainJson, type, errorCode, errorMessage, data);
    if (service == "J124" || service == "J125" || service == "J126")
        return AnswerPersonList(service, plainJson, type, errorCode, errorMessage, data);
    const json request = json::parse(plainJson, nullptr, false);
    auto fail = [&](const char* t, const char* code, const char* message) {
        type = t;
        errorCode = code;
        errorMessage = message;
        data.clear();
    };
    if (!request.is_object())
        return fail("FAIL", "J108-01", kIncompleteRequestText);
    const std::string yblsh = JsonMemberText(request, "yblsh");
    std::lock_guard lock(mutex_);
    requests_.push_back({service,
                         yblsh,
                         JsonMemberText(request, "gxsj"),
                         std::atoi(JsonMemberText(request, "dbxh").c_str()),
                         {},
                         {}});
    type = "SUCCESS";
    errorCode.clear();
    errorMessage.clear();
    if (service == "J108") {
        const std::string djxh = JsonMemberText(request, "kjdwdjxh"), kcnd = JsonMemberText(request, "kcnd");
        if (yblsh.empty() || djxh.empty() || kcnd.empty() || !request.contains("gxsj"))
            return fail("FAIL", "J108-01", kIncompleteRequestText);
        // What changed after gxsj ("yyyy-MM-dd hh:mm:ss" compares as text); everything for an empty one.
        const std::string gxsj = JsonMemberText(request, "gxsj");
        Prepared p;
        p.script = script_;
        p.waits = script_.waits;
        for (const std::string& record : records_[djxh + "/" + kcnd]) {
            const json r = json::parse(record, nullptr, false);
            if (gxsj.empty() || JsonMemberText(r, "zxgxsj") > gxsj)
                p.records.push_back(record);
        }
        prepared_[yblsh] = std::move(p);
        data = json({{"yblsh", yblsh}}).dump();
        return;
    }
    auto it = prepared_.find(yblsh);
    if (it == prepared_.end())
        return fail("ERROR", "10043", "请求流水号无效或已过期");
    Prepared& p = it->second;
    if (p.waits > 0) {
        --p.waits;
        return fail("FAIL", "10042", "反馈信息正在生成中，请稍后再试");
    }
    // The lists (at least one) and the packages (at least one) of the answer.
    const int perList = std::max(1, p.script.recordsPerList),
              perPackage = std::max(1, p.script.listsPerPackage);
    const int total = static_cast<int>(p.records.size());
    const int lists = std::max(1, (total + perList - 1) / perList);
    const int packages = (lists + perPackage - 1) / perPackage;
    const int dbxh = std::atoi(JsonMemberText(request, "dbxh").c_str());
    if (dbxh < 1 || dbxh > packages)
        return fail("FAIL", "J109-02", "数据包序号不正确");
    json fknr = json::array();
    for (int l = (dbxh - 1) * perPackage; l < std::min(lists, dbxh * perPackage); ++l) {
        json list = json::array();
        for (int r = l * perList; r < std::min(total, (l + 1) * perList); ++r)
            list.push_back(json::parse(p.records[static_cast<size_t>(r)]));
        int bcjls = static_cast<int>(list.size());
        if (l == lists - 1)
            bcjls -= p.script.shortBy;
        const std::string archive = l == p.script.brokenList
                                        ? std::string("PK\x03\x04 broken list")
                                        : ZipEntries({{"ZxfjkcMxList.json", list.dump()}});
        fknr.push_back(
            {{"xh", l + 1},
             {"fkmx",
              {{"bcjls", bcjls},
               {"zjls", total},
               {"compressZxfjkcMxListBase64", list.empty() ? std::string("null") : EncodeBase64(archive)}}}});
    }
    const int dbzs = p.script.wrongDbzs && dbxh < packages ? packages - 1 : packages;
    data = json({{"dbzs", dbzs}, {"fknr", fknr}}).dump();
}

}  // namespace kwo::localbureau
