#include "filings/filingservice/FilingBureau.h"

#include <algorithm>
#include <exception>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/BusinessObject.h"
#include "framework/records/Items.h"

namespace kwo {

namespace {

std::string Text(const nlohmann::json& j, const char* name) {
    return j.is_object() && j.contains(name) && j[name].is_string() ? j[name].get<std::string>()
                                                                    : std::string();
}

std::string Reasons(const nlohmann::json& j) {
    std::string out;
    if (j.is_object() && j.contains("reasons") && j["reasons"].is_array())
        for (const auto& r : j["reasons"])
            if (r.is_string())
                out += (out.empty() ? "" : "\n") + r.get<std::string>();
    return out;
}

FilingExchange Post(const char* service, const nlohmann::json& body) {
    FilingExchange out;
    try {
        Ref<IWireLink> wire = GetWireLinkJson();
        Ref<INetInfo> request = wire->NewNetInfo(service);
        if (!request) {
            out.error = wire->GetErrorInfo()->GetErrorMsg();
            return out;
        }
        request->SetRequestData(body.dump());
        if (wire->HttpPost(request.get()) != 0) {
            const std::string reason = wire->GetErrorInfo()->GetErrorMsg();
            out.error = reason.empty() ? std::string("网络异常") : reason;
            return out;
        }
        const nlohmann::json answer = nlohmann::json::parse(request->GetResponseData(), nullptr, false);
        if (!answer.is_object() || Text(answer, "type") != "SUCCESS") {
            out.error =
                answer.is_object() ? Text(answer, "errorMessage") : std::string("税务机关的应答无法识别");
            if (out.error.empty())
                out.error = "税务机关拒绝了请求";
            // A refused request was read and answered: none of its filings was taken.
            out.answered = answer.is_object();
            return out;
        }
        nlohmann::json data = answer.contains("data") && answer["data"].is_string()
                                  ? nlohmann::json::parse(answer["data"].get<std::string>(), nullptr, false)
                                  : answer.value("data", nlohmann::json());
        if (!data.is_object() || !data.contains("results") || !data["results"].is_array()) {
            out.error = "税务机关未返回备案结果";
            return out;
        }
        out.answered = true;
        for (const auto& r : data["results"]) {
            FilingVerdict v;
            const std::string status = Text(r, "status");
            v.kind = status == "taken"        ? FilingVerdict::Taken
                     : status == "refused"    ? FilingVerdict::Refused
                     : status == "accepted"   ? FilingVerdict::Accepted
                     : status == "processing" ? FilingVerdict::Processing
                                              : FilingVerdict::Unknown;
            v.babh = Text(r, "babh");
            v.sbjlh = Text(r, "sbjlh");
            v.reasons = Reasons(r);
            out.verdicts[Text(r, "id")] = v;
        }
    } catch (const std::exception& e) {
        out.error = e.what();
    }
    return out;
}

nlohmann::json Envelope(const std::string& family, const std::string& sdyf) {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    return {{"family", family},
            {"djxh", agent ? agent->GetDJXH() : std::string()},
            {"nsrsbh", agent ? agent->GetKJYWRBM() : std::string()},
            {"sdyf", sdyf}};
}

}  // namespace

FilingExchange SendFilings(const std::string& family, const std::string& sdyf,
                           const nlohmann::json& filings) {
    nlohmann::json body = Envelope(family, sdyf);
    body["filings"] = filings;
    return Post("YHBA01", body);
}

FilingExchange FetchFeedback(const std::string& family, const std::string& sdyf,
                             const std::vector<std::string>& ids) {
    nlohmann::json body = Envelope(family, sdyf);
    body["ids"] = ids;
    return Post("YHBA02", body);
}

nlohmann::json FilingFields(IBusinessObject* record, std::initializer_list<const char*> own) {
    nlohmann::json out = nlohmann::json::object();
    for (int i = 0; i < record->GetPropCount(); ++i) {
        const std::string name = record->GetPropName(i);
        if (record->GetPropKind(i) == PropKind::Interface ||
            std::any_of(own.begin(), own.end(), [&name](const char* n) { return name == n; }))
            continue;
        out[name] = record->GetPropText(i);
    }
    return out;
}

SendOutcome SendOutcomeOf(const FilingExchange& sent, const std::string& id) {
    SendOutcome out;
    const auto it = sent.verdicts.find(id);
    if (!sent.answered) {
        out.withBureau = true;
        out.line = "未收到税务机关的应答（" + sent.error + "），请稍后获取反馈。";
    } else if (it != sent.verdicts.end() && it->second.kind == FilingVerdict::Taken) {
        out.withBureau = true;
        out.line = "已发送，请稍后获取反馈。";
    } else {
        out.why = it != sent.verdicts.end() && !it->second.reasons.empty()
                      ? it->second.reasons
                      : (sent.error.empty() ? "税务机关未受理" : sent.error);
        out.line = "申报失败：" + out.why;
    }
    return out;
}

FeedbackOutcome FeedbackOutcomeOf(const FilingExchange& fed, const std::string& id,
                                  const char* numberCaption) {
    FeedbackOutcome out;
    const auto it = fed.verdicts.find(id);
    out.verdict = it != fed.verdicts.end() ? it->second : FilingVerdict{};
    switch (out.verdict.kind) {
        case FilingVerdict::Accepted:
            out.kind = FilingVerdict::Accepted;
            out.line = std::string("申报成功，") + numberCaption + "：" + out.verdict.babh + "。";
            break;
        case FilingVerdict::Processing:
        case FilingVerdict::Taken:
            out.kind = FilingVerdict::Processing;
            out.line = "税务机关正在处理，请稍后再获取反馈。";
            break;
        case FilingVerdict::Refused:
        case FilingVerdict::Unknown:
            out.kind = FilingVerdict::Refused;
            out.why = out.verdict.kind == FilingVerdict::Refused && !out.verdict.reasons.empty()
                          ? out.verdict.reasons
                          : std::string("税务机关未收到该备案，可重新申报");
            out.line = "申报失败：" + out.why;
            break;
    }
    return out;
}

FilingSendResult SendAndRecord(const std::string& family, const std::string& sdyf,
                               const nlohmann::json& bodies, const std::vector<IBusinessObject*>& sending,
                               const FilingSendRoad& road, IItems* list, std::string& report,
                               std::string& error) {
    std::vector<IBusinessObject*> taken;
    bool lost = false;
    if (!sending.empty()) {
        for (IBusinessObject* filing : sending)
            road.markSent(filing);
        if (!road.store(error))
            return FilingSendResult::StoreFailed;
        const FilingExchange sent = SendFilings(family, sdyf, bodies);
        lost = !sent.answered;
        for (IBusinessObject* filing : sending) {
            const SendOutcome outcome = SendOutcomeOf(sent, road.id(filing));
            report += road.title(filing) + outcome.line + "\n";
            if (outcome.withBureau)
                taken.push_back(filing);
            else
                road.markRefused(filing, outcome.why);
        }
        if (!road.store(error))
            return FilingSendResult::StoreFailed;
    }
    // Kept while the list is emptied: the list may hold the only references.
    std::vector<Ref<IInterface>> keep;
    for (IBusinessObject* filing : taken)
        keep.push_back(Query<IInterface>(filing));
    list->Clear();
    for (IBusinessObject* filing : taken)
        list->Add(filing);
    return !lost && !sending.empty() && taken.size() == sending.size() ? FilingSendResult::Complete
                                                                       : FilingSendResult::Incomplete;
}

}  // namespace kwo
