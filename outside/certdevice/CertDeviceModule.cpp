// The CertDevice module: the area certificate's device over a software certificate, registered as the
// certificate manager's ICertDevice class.

#include "framework/module/ServiceRegistry.h"
#include "outside/certdevice/CertDevice.h"

namespace {

const kwo::ServiceUnit unit(kwo::ClassSetOf<kwo::Provides<kwo::ICertDevice, kwo::certdevice::TCertDevice>>());

}  // namespace
