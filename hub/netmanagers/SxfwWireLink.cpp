#include "hub/netmanagers/SxfwWireLink.h"

#include <nlohmann/json.hpp>

#include "framework/core/TextCodec.h"
#include "framework/module/Trace.h"
#include "hub/netmanagers/AnswerJson.h"

namespace kwo {

int TSxfwWireLink::Post(TNetInfo& request) {
    request.SetResponseData("");
    NetConfig config("", "");
    if (!Config(config))
        return -1;
    std::string url;
    Communication server;
    std::string error;
    if (request.Settings().communication.empty() || !config.UrlOf(request.Settings(), url, server, error))
        return Fail(-1, "JSON请求配置地址为空！");
    const std::string& text = request.GetRequestData();
    if (!IsValidUtf8(text) || !nlohmann::json::accept(text))
        return Fail(-1, "JSON请求字符串不合法！");
    Ref<IHttpClient> client = PrepareClient(config, request.Settings(), url);
    if (!client)
        return -1;

    Ref<IKjywrInfo> agent = hub_.GetKjywrInfo();
    SetShared("sfpz", request.Head().GetSFPZ());
    SetShared("qydjxh", agent ? agent->GetDJXH() : "");
    SetShared("nsrsbh", agent ? (agent->GetNSRSBH().empty() ? agent->GetKJYWRBM() : agent->GetNSRSBH()) : "");
    SetShared("nsrmc", agent ? agent->GetKJYWRMC() : "");
    SetShared("zgswjg", agent ? agent->GetZGSWJG() : "");

    std::string reply;
    if (!client->PostToSxfw(url, text, reply)) {
        TraceError("[TSxfwWireLink.HttpPost]" + client->GetErrorText());
        return Fail(-1, "连接税险服务器失败！");
    }
    nlohmann::json answer = ParseAnswerJson(reply, request.GetActionCode());
    if (!answer.is_object())
        return Fail(-1, "税险系统返回信息有误。");
    request.SetResponseData(reply);
    if (answer.value("type", "") != "SUCCESS") {
        auto content = answer.find("content");
        std::string message = content == answer.end() ? ""
                              : content->is_string()  ? content->get<std::string>()
                                                      : content->dump();
        return Fail(1, message.empty() ? "税险系统返回信息有误。" : message);
    }
    return 0;
}

}  // namespace kwo
