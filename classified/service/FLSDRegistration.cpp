#include "classified/service/FLSDRegistration.h"

#include "classified/service/CategoryManager.h"
#include "classified/service/DonationManager.h"
#include "classified/service/FLSDDeclareManager.h"
#include "classified/service/FLSDGQZRFBManager.h"
#include "classified/service/FLSDKinds.h"
#include "classified/service/ReliefManager.h"
#include "declaring/PaidModules.h"
#include "framework/module/ServiceRegistry.h"

namespace kwo {

void RegisterFLSDClasses() {
    RegisterFLSDKindManagers();
    RegisterServiceClass(IKWO_FLSD_DeclareManager::IID, CreatorOf<TKWO_FLSD_DeclareManager>());
    RegisterServiceClass(IKWO_FLSD_CategoryManager::IID, CreatorOf<TKWO_FLSD_CategoryManager>());
    RegisterServiceClass(IKWO_FLSD_JZXXManager::IID, CreatorOf<TKWO_FLSD_JZXXManager>());
    RegisterServiceClass(IKWO_FLSD_JMXXManager::IID, CreatorOf<TKWO_FLSD_JMXXManager>());
    RegisterServiceClass(IFLSD_GQZRFB_Manager::IID, CreatorOf<TFLSD_GQZRFB_Manager>());
    RegisterPaidModule(FLSDDeclareModule());
}

void UnregisterFLSDClasses() noexcept {
    UnregisterPaidModule(FLSDDeclareModule());
    UnregisterFLSDKindManagers();
    UnregisterServiceClass(IKWO_FLSD_DeclareManager::IID);
    UnregisterServiceClass(IKWO_FLSD_CategoryManager::IID);
    UnregisterServiceClass(IKWO_FLSD_JZXXManager::IID);
    UnregisterServiceClass(IKWO_FLSD_JMXXManager::IID);
    UnregisterServiceClass(IFLSD_GQZRFB_Manager::IID);
}

}  // namespace kwo
