// The service units of WireLink: the HTTP client is its one service class.

#include "framework/module/ServiceRegistry.h"
#include "transport/IdHttpObj.h"

namespace {

const kwo::ServiceUnit g_httpClientUnit(
    [] { kwo::RegisterServiceClass(kwo::IHttpClient::IID, kwo::CreatorOf<kwo::TIdHttpObj>()); },
    [] { kwo::UnregisterServiceClass(kwo::IHttpClient::IID); });

}  // namespace
