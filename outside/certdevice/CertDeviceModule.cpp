// The CertDevice module: the area certificate's device over a software certificate, registered as the
// certificate manager's ICertDevice class.

#include "framework/module/ServiceRegistry.h"
#include "outside/certdevice/CertDevice.h"

namespace {

void RegisterServices() {
    kwo::RegisterServiceClass(kwo::ICertDevice::IID, kwo::CreatorOf<kwo::certdevice::TCertDevice>());
}

void UnregisterServices() {
    kwo::UnregisterServiceClass(kwo::ICertDevice::IID);
}

const kwo::ServiceUnit unit(RegisterServices, UnregisterServices);

}  // namespace
