#include "hub/netmanagers/WireLinkBase.h"

#include <exception>

#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"

namespace kwo {

TWireLinkBase::TWireLinkBase(IGlobalVars& hub, HttpClientSource client, std::string style, std::string owner)
    : hub_(hub),
      client_(std::move(client)),
      style_(std::move(style)),
      owner_(std::move(owner)),
      error_(new TErrorInfo) {}

int TWireLinkBase::HttpPost(INetInfo* request) {
    TraceScope trace(owner_ + ".HttpPost");
    BeginPost();
    TNetInfo* own = Own(request);
    if (!own)
        return -1;
    try {
        return Post(*own);
    } catch (const std::exception& e) {
        trace.Error(e.what());
        AfterFault(*own);
        return Fail(-1, std::string("发送请求失败：") + e.what());
    }
}

bool TWireLinkBase::Config(NetConfig& out) {
    Ref<ISubAppInfo> app = hub_.GetSubAppInfo();
    if (!app) {
        Fail(-1, hub_.GetErrorInfo()->GetErrorMsg());
        return false;
    }
    out = NetConfig(app->GetConfigsPath(), app->GetUserDataPath());
    return true;
}

Ref<INetInfo> TWireLinkBase::NewNetInfo(const std::string& code) {
    NetConfig config("", "");
    if (!Config(config))
        return {};
    ActionSettings action;
    std::string error;
    if (!config.Action(code, action, error)) {
        Fail(-1, error);
        return {};
    }
    if (action.style != style_) {
        Fail(-1, "业务代码[" + code + "]不是本消息管理器处理的业务。");
        return {};
    }
    Ref<TNetRequest> request(new TNetRequest(action));
    FillHead(*request);
    return request;
}

TNetInfo* TWireLinkBase::Own(INetInfo* request) {
    Ref<INetInfoAccess> access = Query<INetInfoAccess>(request);
    if (!access) {
        Fail(-1, "请求对象为空或不是由消息管理器创建的。");
        return nullptr;
    }
    return access->Self();  // the caller holds the request
}

Ref<IHttpClient> TWireLinkBase::PrepareClient(const NetConfig& config, const ActionSettings& action,
                                              std::string& url) {
    Communication server;
    std::string error;
    if (!config.UrlOf(action, url, server, error)) {
        Fail(-1, error);
        return {};
    }
    Ref<IHttpClient> client = client_();
    if (!client) {
        Fail(-1, hub_.GetErrorInfo()->GetErrorMsg());
        return {};
    }
    if (!config.Prepare(*client, server, error)) {
        Fail(-1, error);
        return {};
    }
    return client;
}

void TWireLinkBase::BeginPost() {
    error_->SetErrorCode(0);
    error_->SetErrorMsg("");
    nothingSent_ = false;
}

int TWireLinkBase::Fail(int code, const std::string& message) {
    error_->SetError(code, message);
    return code;
}

void TWireLinkBase::SetShared(const std::string& name, const std::string& value) {
    if (IServiceFactory* f = GetServiceFactory())
        f->GetSharedParams()->SetValue(name, value);
}

bool TWireLinkBase::SharedExists(const std::string& name) {
    IServiceFactory* f = GetServiceFactory();
    return f && f->GetSharedParams()->Exists(name);
}

}  // namespace kwo
