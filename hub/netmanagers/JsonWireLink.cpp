#include "hub/netmanagers/JsonWireLink.h"

#include <nlohmann/json.hpp>

#include "framework/core/JsonText.h"
#include "framework/core/TextCodec.h"
#include "framework/module/Trace.h"
#include "hub/netmanagers/AnswerJson.h"
#include "hub/netmanagers/CAManager.h"
#include "transport/BureauScheme.h"
#include "transport/TransportSettings.h"

namespace kwo {

using nlohmann::json;

int TJsonWireLink::Post(TNetInfo& request) {
    request.SetResponseData("");
    NetConfig config("", "");
    if (!Config(config))
        return -1;
    std::string url;
    Ref<IHttpClient> client = PrepareClient(config, request.Settings(), url);
    if (!client)
        return -1;
    Ref<IBaseFuncs> base = hub_.GetBaseFuncs();
    if (!base)
        return Fail(-1, hub_.GetErrorInfo()->GetErrorMsg());

    Ref<IKjywrInfo> agent = hub_.GetKjywrInfo();
    Ref<ISubAppInfo> app = hub_.GetSubAppInfo();
    Ref<ICAManager> ca = hub_.GetCAManager();
    SetShared("DJXH", agent ? agent->GetDJXH() : "");
    SetShared("NSRSBH", agent ? (agent->GetNSRSBH().empty() ? agent->GetKJYWRBM() : agent->GetNSRSBH()) : "");
    SetShared("VERSION", app ? app->GetVersion() : "");
    SetShared("token", ca ? ca->GetToken() : "");

    std::string body = request.GetRequestData().empty() ? "{}" : request.GetRequestData();
    // A debit pays the agent's taxes: it carries the proof of the declaration password, which the
    // bureau has verified in this run.
    if (request.GetActionCode() == "J026") {
        std::string message;
        Ref<ISubAppInfo> temp = hub_.GetSubAppInfo();
        if (temp && !ProveAgentPassword(hub_, temp->GetTempPath() + "NetInfo/proof/", message))
            return Fail(-1, message);
    }
    if (request.GetActionCode() == "J026" && ca)
        if (const std::string digest = ca->GetProvedPasswordDigest(); !digest.empty()) {
            json withProof = json::parse(body, nullptr, false);
            if (withProof.is_object() && !withProof.contains("sbmm")) {
                withProof["sbmm"] = digest;
                body = withProof.dump();
            }
        }
    std::string received;
    if (!client->PostByJson(url, body, true, received))
        return Fail(-1, client->GetErrorText());

    json answer = ParseAnswerJson(received, request.GetActionCode());
    if (!answer.is_object())
        return Fail(-1, "税务机关返回信息有误。");
    TransportSettings keys = TransportSettings::Load();
    std::string data = JsonMemberText(answer, "data");
    if (!bureau::VerifyAnswer(*base, keys.signKey, data, JsonMemberText(answer, "timestamp"),
                              JsonMemberText(answer, "sequenceid"), JsonMemberText(answer, "signature")))
        return Fail(-1, "税务机关返回信息签名校验失败，已拒绝接收。");
    json opened = nullptr;
    if (!data.empty()) {
        try {
            std::string plain = bureau::OpenBody(*base, data, keys.bodyKey);
            if (!JsonDepthWithin(plain, kAnswerJsonDepth))
                return Fail(-1, "税务机关返回信息有误。");
            // Kept as text below, such bytes would fail the answer later in the JSON library's words.
            if (!IsValidUtf8(plain))
                return Fail(-1, "税务机关返回的数据不是UTF-8编码的文字，已拒绝接收。");
            opened = json::parse(plain, nullptr, false);
            if (opened.is_discarded())
                opened = plain;
        } catch (const std::exception& e) {
            // The reason tells a wrong key from data that would inflate past the limit.
            return Fail(-1, std::string("税务机关返回信息不能解密。原因：") + e.what());
        }
    }
    json response = {{"type", JsonMemberText(answer, "type")},
                     {"errorCode", JsonMemberText(answer, "errorCode")},
                     {"errorMessage", JsonMemberText(answer, "errorMessage")},
                     {"reason", JsonMemberText(answer, "reason")},
                     {"data", opened}};
    request.SetResponseData(response.dump());
    if (JsonMemberText(answer, "type") != "SUCCESS") {
        std::string message = JsonMemberText(answer, "errorMessage");
        return Fail(1, message.empty() ? "税务机关未受理请求。" : message);
    }
    return 0;
}

}  // namespace kwo
