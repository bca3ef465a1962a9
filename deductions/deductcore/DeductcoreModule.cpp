// The special additional deduction module: each kind's manager and the category service under their
// interfaces.

#include "deductions/deductcore/DBYLImpl.h"
#include "deductions/deductcore/JXJYImpl.h"
#include "deductions/deductcore/SYLRImpl.h"
#include "deductions/deductcore/ZFDKImpl.h"
#include "deductions/deductcore/ZFZJImpl.h"
#include "deductions/deductcore/ZNJYImpl.h"
#include "deductions/exchange/CategoryMgrImpl.h"
#include "deductions/exchange/ZXFJKCDeclareMgrBase.h"
#include "framework/module/ServiceRegistry.h"

namespace {

void RegisterClasses() {
    // Before any kind manager is made: each makes its exchange at its start.
    kwo::SetZXFJKCExchangeFactory(kwo::MakeZXFJKCExchange);
    kwo::RegisterServiceClass(kwo::IKWO_ZXFJKC_ZFZJZCManager::IID,
                              kwo::CreatorOf<kwo::TKWO_ZXFJKC_ZFZJZCManager>());
    kwo::RegisterServiceClass(kwo::IKWO_ZXFJKC_DBYLManager::IID,
                              kwo::CreatorOf<kwo::TKWO_ZXFJKC_DBYLManager>());
    kwo::RegisterServiceClass(kwo::IKWO_ZXFJKC_ZNJYManager::IID,
                              kwo::CreatorOf<kwo::TKWO_ZXFJKC_ZNJYManager>());
    kwo::RegisterServiceClass(kwo::IKWO_ZXFJKC_ZFDKZCManager::IID,
                              kwo::CreatorOf<kwo::TKWO_ZXFJKC_ZFDKZCManager>());
    kwo::RegisterServiceClass(kwo::IKWO_ZXFJKC_SYLRManager::IID,
                              kwo::CreatorOf<kwo::TKWO_ZXFJKC_SYLRManager>());
    kwo::RegisterServiceClass(kwo::IKWO_ZXFJKC_JXJYManager::IID,
                              kwo::CreatorOf<kwo::TKWO_ZXFJKC_JXJYManager>());
    kwo::RegisterServiceClass(kwo::IKWO_ZXFJKC_CategoryManager::IID,
                              kwo::CreatorOf<kwo::TKWO_ZXFJKC_CategoryManager>());
}

void UnregisterClasses() {
    kwo::UnregisterServiceClass(kwo::IKWO_ZXFJKC_ZFZJZCManager::IID);
    kwo::UnregisterServiceClass(kwo::IKWO_ZXFJKC_DBYLManager::IID);
    kwo::UnregisterServiceClass(kwo::IKWO_ZXFJKC_ZFDKZCManager::IID);
    kwo::UnregisterServiceClass(kwo::IKWO_ZXFJKC_ZNJYManager::IID);
    kwo::UnregisterServiceClass(kwo::IKWO_ZXFJKC_SYLRManager::IID);
    kwo::UnregisterServiceClass(kwo::IKWO_ZXFJKC_JXJYManager::IID);
    kwo::UnregisterServiceClass(kwo::IKWO_ZXFJKC_CategoryManager::IID);
    kwo::SetZXFJKCExchangeFactory(nullptr);
}

const kwo::ServiceUnit unit(RegisterClasses, UnregisterClasses);

}  // namespace
