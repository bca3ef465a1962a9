// The StageBridge module: registers the platform bridge and releases its libraries and hint at the end.

#include "framework/module/ServiceRegistry.h"
#include "platform/MsgHint.h"
#include "platform/PortalLibraries.h"
#include "platform/StageBridge.h"

namespace {

void RegisterServices() {
    kwo::RegisterServiceClass(kwo::IStageBridge::IID, kwo::CreatorOf<kwo::stage::TStageBridge>());
}

void UnregisterServices() {
    kwo::UnregisterServiceClass(kwo::IStageBridge::IID);
    kwo::stage::HideMsgHint();
    kwo::stage::ReleasePortalLibraries();
}

const kwo::ServiceUnit unit(RegisterServices, UnregisterServices);

}  // namespace
