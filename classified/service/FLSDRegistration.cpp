#include "classified/service/FLSDRegistration.h"

#include "classified/service/CategoryManager.h"
#include "classified/service/DonationManager.h"
#include "classified/service/FLSDDeclareManager.h"
#include "classified/service/FLSDGQZRFBManager.h"
#include "classified/service/FLSDKinds.h"
#include "classified/service/ReliefManager.h"
#include "declaring/PaidModules.h"

namespace kwo {

namespace {

constexpr ServiceClassSet kClasses =
    DeclaringClassSetOf<FLSDDeclareModule, Provides<IKWO_FLSD_DeclareManager, TKWO_FLSD_DeclareManager>,
                        Provides<IKWO_FLSD_CategoryManager, TKWO_FLSD_CategoryManager>,
                        Provides<IKWO_FLSD_JZXXManager, TKWO_FLSD_JZXXManager>,
                        Provides<IKWO_FLSD_JMXXManager, TKWO_FLSD_JMXXManager>,
                        Provides<IFLSD_GQZRFB_Manager, TFLSD_GQZRFB_Manager>>();

}  // namespace

void RegisterFLSDClasses() {
    RegisterFLSDKindManagers();
    kClasses.Register();
}

void UnregisterFLSDClasses() noexcept {
    kClasses.Unregister();
    UnregisterFLSDKindManagers();
}

}  // namespace kwo
