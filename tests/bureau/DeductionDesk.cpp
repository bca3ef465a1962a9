/*
 * Plays the bureau's side of the deduction downloads: setters fill maps under a mutex, and Answer
 * picks the service, checks the JSON and fills type, error code, message and data. J108 stores a
 * prepared answer under the request's yblsh, and J109 finds it there, so a J109 needs an earlier
 * J108 with the same serial. J124 to J127 need no such step and answer from the scripted persons
 * at once. Requests that get as far as being recorded can be read back with Requests, many of the
 * refused ones included.
 */
#include "tests/bureau/DeductionDesk.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "outside/ravelin/ArchiveEntry.h"
#include "tests/bureau/BureauPeer.h"
#include "transport/NetUtils.h"

namespace kwo::bureau_test {

namespace {

using nlohmann::json;

// A missing or null member gives an empty text, and so does a request that is no object, since
// find then returns end. Other values come back as their JSON text, so the number 1 and the string
// "1" both read as "1".
std::string TextOf(const json& request, const char* name) {
    auto it = request.find(name);
    if (it == request.end() || it->is_null())
        return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace

// Replaces the list for this agent and year. Answers already prepared keep their own copies of the
// records.
void DeductionDesk::SetRecords(const std::string& djxh, const std::string& kcnd,
                               std::vector<std::string> records) {
    std::lock_guard lock(mutex_);
    records_[djxh + "/" + kcnd] = std::move(records);
}

// Counts from the next J108 on: each prepared answer holds a copy of the script, so a serial
// handed out before keeps its old paging and waits.
void DeductionDesk::SetScript(DeductionScript script) {
    std::lock_guard lock(mutex_);
    script_ = script;
}

void DeductionDesk::SetPersonAnswer(const std::string& zrrdah, const std::string& element) {
    std::lock_guard lock(mutex_);
    personAnswers_[zrrdah] = element;
}

// Holds for one J127 that passes the checks; a malformed one leaves it pending. An empty code
// means no refusal.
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
    // With exceptions off, broken JSON gives a discarded value, which is_object rejects below.
    const json envelope = json::parse(plainJson, nullptr, false);
    Request r;
    r.service = "J127";
    std::lock_guard lock(mutex_);
    // The envelope must carry kjywrlbDm "1" and a jylsh, and must not carry xh or mxlb. A refused
    // one is still recorded, with nothing but its service filled in.
    if (!envelope.is_object() || TextOf(envelope, "kjywrlbDm") != "1" || TextOf(envelope, "jylsh").empty() ||
        envelope.contains("xh") || envelope.contains("mxlb")) {
        requests_.push_back(r);
        return fail("J127-01", "请求报文不完整");
    }
    // J127 has its own names for these: jylsh is kept as yblsh and jysj as gxsj, so a test reads
    // the same Request fields for each service.
    r.yblsh = TextOf(envelope, "jylsh");
    r.gxsj = TextOf(envelope, "jysj");
    // An archive that can't be read leaves persons null, which fails the array check below like an
    // empty list does.
    const ArchiveEntry list = ReadArchiveEntry(DecodeBase64(TextOf(envelope, "data")), "", 16 << 20);
    const json persons =
        list.fault == ArchiveEntryFault::None ? json::parse(list.content, nullptr, false) : json();
    if (!persons.is_array() || persons.empty()) {
        requests_.push_back(r);
        return fail("J127-02", "人员清单解析失败");
    }
    r.person = persons[0].dump();
    json answer = json::array();
    for (const json& person : persons) {
        const std::string zrrdah = TextOf(person, "zrrdah");
        r.persons.push_back(zrrdah);
        auto it = personAnswers_.find(zrrdah);
        // Answers follow the order of the request, and a person named twice is answered twice. A
        // scripted element must be valid JSON, as this parse throws otherwise.
        answer.push_back(it == personAnswers_.end() ? json({{"zrrdah", zrrdah}}) : json::parse(it->second));
    }
    // Recorded before the scripted refusal, so a test sees the refused request with its persons
    // too.
    requests_.push_back(r);
    if (!refuseCode_.empty()) {
        type = "FAIL";
        // The exchange empties the stored code while handing it out, so the client's next try gets
        // through.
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
    // Replaces the list for this key, while the script is one for the whole desk: the last call
    // decides it for all agents and years.
    changed_[djxh + "/" + kcnd] = std::move(persons);
    listScript_ = std::move(script);
}

// J124-J126: the persons changed after sjqjq (all for an empty one) of the agent and year.
void DeductionDesk::AnswerPersonList(const std::string& service, const std::string& plainJson,
                                     std::string& type, std::string& errorCode, std::string& errorMessage,
                                     std::string& data) {
    const json request = json::parse(plainJson, nullptr, false);
    std::lock_guard lock(mutex_);
    const std::string sjqjq = request.is_object() ? TextOf(request, "sjqjq") : std::string();
    // Recorded ahead of the checks, even when the body is no JSON object. sjqjq goes into the gxsj
    // field.
    requests_.push_back({service, {}, sjqjq, 0, {}, {}});
    // sjqjq may be empty but must be present: leaving it out is an incomplete request, not a wish
    // for everyone.
    if (!request.is_object() || TextOf(request, "kjywrdjxh").empty() || TextOf(request, "sbkcnd").empty() ||
        !request.contains("sjqjq")) {
        type = "FAIL";
        errorCode = service + "-01";
        errorMessage = "请求报文不完整";
        data.clear();
        return;
    }
    type = "SUCCESS";
    errorCode.clear();
    errorMessage.clear();
    json persons = json::array();
    // The comparison is strict, so with sjqjq "2019-03-01 12:00:00" a change at that very second
    // is left out and one at 12:00:01 is in. An agent and year without a script give an empty
    // list, not an error.
    for (const auto& [zrrdah, at] : changed_[TextOf(request, "kjywrdjxh") + "/" + TextOf(request, "sbkcnd")])
        if (sjqjq.empty() || at > sjqjq)
            persons.push_back(zrrdah);
    if (service == "J124") {
        data = json({{"jls", persons.size()}}).dump();
    } else if (service == "J125") {
        // With ybbz set the reply carries neither persons nor sjqjz, so the client has to get both
        // from J126.
        data = listScript_.ybbz
                   ? json({{"ybbz", "Y"}}).dump()
                   : json({{"ybbz", "N"}, {"sjqjz", listScript_.sjqjz}, {"zrrdahs", persons}}).dump();
    } else {
        // The list in parts of 100 persons, as the bureau hands out a long one.
        json fknr = json::array();
        // 250 persons make parts of 100, 100 and 50; no persons make an empty fknr array.
        for (size_t i = 0; i < persons.size(); i += 100) {
            json part = json::array();
            for (size_t j = i; j < std::min(persons.size(), i + 100); ++j)
                part.push_back(persons[j]);
            fknr.push_back({{"fkmx", {{"zrrdahs", part}}}});
        }
        // fknr is a string either way: Base64 of a zip when ysbz is "Y", else the JSON text
        // itself, which the client has to parse a second time.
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
    // These two branches must leave before the lock below: both methods lock mutex_ themselves,
    // and a std::mutex can't be locked twice by one thread.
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
    // A body that is no object is refused here without being recorded.
    if (!request.is_object())
        return fail("FAIL", "J108-01", "请求报文不完整");
    const std::string yblsh = TextOf(request, "yblsh");
    std::lock_guard lock(mutex_);
    requests_.push_back(
        {service, yblsh, TextOf(request, "gxsj"), std::atoi(TextOf(request, "dbxh").c_str()), {}, {}});
    // Success is set first, and fail overwrites it on the ways out below.
    type = "SUCCESS";
    errorCode.clear();
    errorMessage.clear();
    if (service == "J108") {
        const std::string djxh = TextOf(request, "kjdwdjxh"), kcnd = TextOf(request, "kcnd");
        if (yblsh.empty() || djxh.empty() || kcnd.empty() || !request.contains("gxsj"))
            return fail("FAIL", "J108-01", "请求报文不完整");
        // What changed after gxsj ("yyyy-MM-dd hh:mm:ss" compares as text); everything for an empty one.
        const std::string gxsj = TextOf(request, "gxsj");
        // The answer is fixed at this moment: records and script are copied, so later setter calls
        // don't change the packages between two J109 calls. A repeated J108 with the same yblsh
        // replaces the answer and starts its waits anew.
        Prepared p;
        p.script = script_;
        p.waits = script_.waits;
        for (const std::string& record : records_[djxh + "/" + kcnd]) {
            const json r = json::parse(record, nullptr, false);
            // A record without zxgxsj reads as empty, so it is handed out for an empty gxsj but
            // not for a later request that names a time.
            if (gxsj.empty() || TextOf(r, "zxgxsj") > gxsj)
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
    // With waits at 2 the first two J109 calls get "10042" and the third a package. This comes
    // before the package number is checked, so a call with a bad dbxh uses up a wait too.
    if (p.waits > 0) {
        --p.waits;
        return fail("FAIL", "10042", "反馈信息正在生成中，请稍后再试");
    }
    // The lists (at least one) and the packages (at least one) of the answer.
    const int perList = std::max(1, p.script.recordsPerList),
              perPackage = std::max(1, p.script.listsPerPackage);
    // Both divisions round up. 250 records at 100 per list and 2 lists per package make 3 lists
    // and 2 packages: lists 0 and 1, then list 2 with 50 records. Without records there is still
    // one list in one package.
    const int total = static_cast<int>(p.records.size());
    const int lists = std::max(1, (total + perList - 1) / perList);
    const int packages = (lists + perPackage - 1) / perPackage;
    const int dbxh = std::atoi(TextOf(request, "dbxh").c_str());
    // dbxh counts from 1; a missing or non-numeric one becomes 0 through atoi and is refused.
    if (dbxh < 1 || dbxh > packages)
        return fail("FAIL", "J109-02", "数据包序号不正确");
    json fknr = json::array();
    for (int l = (dbxh - 1) * perPackage; l < std::min(lists, dbxh * perPackage); ++l) {
        json list = json::array();
        for (int r = l * perList; r < std::min(total, (l + 1) * perList); ++r)
            list.push_back(json::parse(p.records[static_cast<size_t>(r)]));
        int bcjls = static_cast<int>(list.size());
        // Just the count of the last list is falsified: 50 records with shortBy 1 are announced as
        // 49, while zjls keeps the true total.
        if (l == lists - 1)
            bcjls -= p.script.shortBy;
        // brokenList counts from 0 but xh from 1, so brokenList 2 spoils the list sent as xh 3. An
        // empty list is sent as the text "null" and is not affected.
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
    // With 3 packages and wrongDbzs, packages 1 and 2 say 2 and package 3 says 3. A single package
    // is the last one, so its count stays right.
    const int dbzs = p.script.wrongDbzs && dbxh < packages ? packages - 1 : packages;
    data = json({{"dbzs", dbzs}, {"fknr", fknr}}).dump();
}

}  // namespace kwo::bureau_test
