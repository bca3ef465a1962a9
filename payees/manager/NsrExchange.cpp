#include "payees/manager/NsrExchange.h"

#include <nlohmann/json.hpp>

#include "framework/core/JsonText.h"
#include "framework/core/TextCodec.h"
#include "framework/module/Trace.h"

namespace kwo {

namespace {

using nlohmann::json;

// The fields a submission carries, named in lower case.
constexpr NsrField kSubmitted[] = {
    NsrField::NSRID,  NsrField::GH,     NsrField::XM,     NsrField::XMZW,   NsrField::ZZLX,
    NsrField::ZZHM,   NsrField::QTZZLX, NsrField::QTZZHM, NsrField::GJ,     NsrField::XB,
    NsrField::CSNY,   NsrField::NSRZT,  NsrField::SFGY,   NsrField::RZSGRQ, NsrField::LZRQ,
    NsrField::SFCJ,   NsrField::SFGL,   NsrField::SFLS,   NsrField::CJZH,   NsrField::LSZH,
    NsrField::SFGD,   NsrField::GRGBZE, NsrField::GRTZBL, NsrField::LXDH,   NsrField::DZYX,
    NsrField::CSD,    NsrField::SCRJSJ, NsrField::YJLJSJ, NsrField::SSSY,   NsrField::TSRYBZ,
    NsrField::XMQRBZ, NsrField::DJXH,
};

std::string Lower(const char* name) {
    std::string s(name);
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A field as text: dates "yyyy-MM-dd" (empty for none), amounts with four decimals.
std::string FieldText(const TNsrItem& item, NsrField f) {
    switch (FieldDesc(f).kind) {
        case NsrKind::TEXT:
            return std::string(item.Text(f));
        case NsrKind::INT:
            return std::to_string(item.Number(f));
        case NsrKind::MONEY:
            return std::get<Amount>(item.ValueOf(static_cast<int>(f))).Format(4);
        case NsrKind::DATE:
        case NsrKind::STAMP:
            return item.Date(f).IsEmptyDate() ? std::string() : item.Date(f).DateText();
    }
    return {};
}

json Person(const TNsrItem& item, std::initializer_list<NsrField> fields) {
    json person = json::object();
    for (NsrField f : fields)
        person[Lower(FieldDesc(f).name)] = FieldText(item, f);
    return person;
}

// A state code of the answer; `fallback` when absent or not one of 0 to 3.
int State(const json& object, const char* name, int fallback) {
    const std::string text = JsonMemberText(object, name);
    return text.size() == 1 && text[0] >= '0' && text[0] <= '3' ? text[0] - '0' : fallback;
}

// The entries of a list member of the answer's data; false when it is not a list of objects.
bool Entries(const json& data, const char* name, std::vector<json>& out) {
    auto it = data.find(name);
    if (it == data.end() || !it->is_array())
        return false;
    for (const json& e : *it) {
        if (!e.is_object())
            return false;
        out.push_back(e);
    }
    return true;
}

constexpr const char* kBadAnswer = "税务机关返回的人员信息有误。";

}  // namespace

bool NsrExchange::Post(const char* service, const std::string& body, std::string& data, std::string& error) {
    TraceScope trace("NsrExchange.Post");
    Ref<INetInfo> request = link_->NewNetInfo(service);
    if (!request) {
        error = link_->GetErrorInfo()->GetErrorMsg();
        return false;
    }
    request->SetRequestData(body);
    if (link_->HttpPost(request.get()) != 0) {
        error = link_->GetErrorInfo()->GetErrorMsg();
        trace.Error(std::string(service) + ": " + error);
        return false;
    }
    const json answer = json::parse(request->GetResponseData(), nullptr, false);
    const json empty = json::object();
    const json& opened = answer.is_object() && answer.contains("data") ? answer["data"] : empty;
    if (!opened.is_object()) {
        error = kBadAnswer;
        return false;
    }
    data = opened.dump();
    return true;
}

std::string NsrExchange::UnsendableField(const TNsrItem& payee) {
    for (NsrField f : kSubmitted)
        if (!IsSendableText(FieldText(payee, f)))
            return FieldDesc(f).name;
    return {};
}

bool NsrExchange::Submit(const std::vector<TNsrItem*>& payees, std::string& error) {
    json people = json::array();
    for (const TNsrItem* p : payees) {
        json person = json::object();
        for (NsrField f : kSubmitted)
            person[Lower(FieldDesc(f).name)] = FieldText(*p, f);
        people.push_back(std::move(person));
    }
    std::string data;
    return Post(kNsrSubmitService, json({{"ryxx", people}}).dump(), data, error);
}

bool NsrExchange::Feedback(const std::vector<TNsrItem*>& waiting, std::vector<NsrFeedback>& out,
                           std::string& error) {
    json people = json::array();
    for (const TNsrItem* p : waiting)
        people.push_back(Person(*p, {NsrField::NSRID, NsrField::ZZLX, NsrField::ZZHM}));
    std::vector<json> entries;
    if (!PostForEntries(kNsrFeedbackService, {{"ryxx", people}}, "fkxx", entries, error))
        return false;
    for (const json& e : entries) {
        NsrFeedback f;
        f.nsrid = JsonMemberText(e, "nsrid");
        f.sbzt = State(e, "sbzt", 1);
        f.reason = JsonMemberText(e, "sbyy");
        f.djxh = JsonMemberText(e, "djxh");
        f.zrrdah = JsonMemberText(e, "zrrdah");
        f.rzzt = State(e, "rzzt", -1);
        out.push_back(std::move(f));
    }
    return true;
}

bool NsrExchange::VerifyResults(const std::vector<TNsrItem*>& payees, std::vector<NsrVerifyResult>& out,
                                std::string& error) {
    json people = json::array();
    for (const TNsrItem* p : payees)
        people.push_back(Person(*p, {NsrField::NSRID, NsrField::XM, NsrField::ZZLX, NsrField::ZZHM}));
    std::vector<json> entries;
    if (!PostForEntries(kNsrVerifyService, {{"ryxx", people}}, "yzjg", entries, error))
        return false;
    for (const json& e : entries)
        out.push_back({JsonMemberText(e, "nsrid"), State(e, "rzzt", 1)});
    return true;
}

bool NsrExchange::Collected(int kind, const std::vector<TNsrItem*>& payees, std::vector<NsrCollected>& out,
                            std::string& error) {
    json people = json::array();
    for (const TNsrItem* p : payees)
        people.push_back(kind == 1 ? Person(*p, {NsrField::XM, NsrField::ZZLX, NsrField::ZZHM})
                                   : Person(*p, {NsrField::XM, NsrField::NSRSBH, NsrField::GJ}));
    std::vector<json> entries;
    if (!PostForEntries(kNsrCollectedService, {{"cxlx", std::to_string(kind)}, {"ryxx", people}}, "cjxx",
                        entries, error, static_cast<long>(payees.size())))
        return false;
    for (const json& e : entries)
        out.push_back({JsonMemberText(e, "sfcj") == "Y", JsonMemberText(e, "xm"), JsonMemberText(e, "zzlx"),
                       JsonMemberText(e, "zzhm"), JsonMemberText(e, "gj")});
    return true;
}

bool NsrExchange::PostForEntries(const char* service, const json& body, const char* list,
                                 std::vector<json>& entries, std::string& error, long count) {
    std::string data;
    if (!Post(service, body.dump(), data, error))
        return false;
    if (!Entries(json::parse(data), list, entries) ||
        (count >= 0 && static_cast<long>(entries.size()) != count)) {
        error = kBadAnswer;
        return false;
    }
    return true;
}

bool NsrExchange::RegisteredName(TNsrItem& payee, std::string& name, std::string& error) {
    const json body = {
        {"ryxx", Person(payee, {NsrField::NSRID, NsrField::ZZLX, NsrField::ZZHM, NsrField::DJXH})}};
    std::string data;
    if (!Post(kNsrNameService, body.dump(), data, error))
        return false;
    name = JsonMemberText(json::parse(data), "xm");
    if (name.empty()) {
        error = kBadAnswer;
        return false;
    }
    return true;
}

}  // namespace kwo
