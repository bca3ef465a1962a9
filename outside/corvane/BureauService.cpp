#include "outside/corvane/BureauService.h"

#include <nlohmann/json.hpp>

#include "framework/corehub/GlobalVarsIntf.h"
#include "framework/module/FoundService.h"
#include "framework/module/ServiceLocator.h"

namespace kwo::corvane {

int PostBureauService(const std::string& service, const std::string& body, std::string& data,
                      std::string& error) {
    error.clear();
    Ref<IGlobalVars> hub = FindService<IGlobalVars>();
    Ref<IWireLink> wire = hub ? hub->GetWireLinkJson() : nullptr;
    if (!wire) {
        error = "未能创建网络通讯接口。";
        return -1;
    }
    Ref<INetInfo> request = wire->NewNetInfo(service);
    if (!request) {
        error = wire->GetErrorInfo()->GetErrorMsg();
        return -1;
    }
    request->SetRequestData(body);
    if (const int result = wire->HttpPost(request.get()); result != 0) {
        error = wire->GetErrorInfo()->GetErrorMsg();
        if (error.empty())
            error = kNetworkFailureText;
        return result;
    }
    const nlohmann::json answer = nlohmann::json::parse(request->GetResponseData(), nullptr, false);
    data = answer.is_object() && answer.contains("data") && !answer["data"].is_null() ? answer["data"].dump()
                                                                                      : "{}";
    return 0;
}

std::string CurrentAgentSerial() {
    Ref<IGlobalVars> hub = FindService<IGlobalVars>();
    Ref<IKjywrInfo> agent = hub ? hub->GetKjywrInfo() : nullptr;
    return agent ? agent->GetDJXH() : std::string();
}

}  // namespace kwo::corvane
