#pragma once
// What the three message managers share: the hub they serve, their error record, the configuration
// and the way to their own HTTP client.

#include <functional>
#include <string>

#include "framework/corehub/GlobalVarsIntf.h"
#include "hub/netmanagers/NetConfig.h"
#include "hub/netmanagers/NetInfo.h"

namespace kwo {

// The module-private way from an INetInfo back to the request object the manager made. A request of
// another implementation does not answer it.
class INetInfoAccess : public virtual IInterface {
  public:
    KWO_INTERFACE("{D531BE83-86DD-42D2-AC14-2149C0973967}");
    virtual TNetInfo* Self() = 0;
};

class TNetRequest : public Extends<TNetRequest, TNetInfo, INetInfoAccess> {
  public:
    using Extends::Extends;
    TNetInfo* Self() override { return this; }
};

using HttpClientSource = std::function<Ref<IHttpClient>()>;

class TWireLinkBase : public Implements<TWireLinkBase, IWireLink> {
  public:
    // `hub` owns the manager and outlives it; `client` gives the manager's HTTP client; `owner` names
    // the manager in the trace.
    TWireLinkBase(IGlobalVars& hub, HttpClientSource client, std::string style, std::string owner);

    Ref<INetInfo> NewNetInfo(const std::string& code) override;
    Ref<IErrorInfo> GetErrorInfo() override { return error_; }
    // Posts a request of this manager in its style; a fault that escapes the post fails it with its text.
    int HttpPost(INetInfo* request) override;
    bool GetNothingSent() override { return nothingSent_; }

  protected:
    // The post in the manager's style; throws on a fault of the link.
    virtual int Post(TNetInfo& request) = 0;
    // Tidies a request whose post threw, before the failure is set. Default: nothing.
    virtual void AfterFault(TNetInfo&) {}
    // The configuration of the running sub-application; false with the error set.
    bool Config(NetConfig& out);
    // The request object behind `request`; null with the error set.
    TNetInfo* Own(INetInfo* request);
    // The client prepared for the server of the action and the action's address; null with the error
    // set (code -1).
    Ref<IHttpClient> PrepareClient(const NetConfig& config, const ActionSettings& action, std::string& url);
    // Clears the error record; every post starts so.
    void BeginPost();
    int Fail(int code, const std::string& message);
    // Sets (or, for an empty value, removes) a shared parameter of the factory.
    static void SetShared(const std::string& name, const std::string& value);
    static bool SharedExists(const std::string& name);
    // Fills the head of a new request from the agent and the certificate manager.
    virtual void FillHead(TNetInfo&) {}

    IGlobalVars& hub_;
    HttpClientSource client_;
    std::string style_;
    std::string owner_;
    Ref<IErrorInfo> error_;
    // Set by a style that knows its request never left; false (it may have arrived) unless so.
    bool nothingSent_ = false;
};

}  // namespace kwo
