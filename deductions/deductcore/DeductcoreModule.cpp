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

constexpr kwo::ServiceClassSet kClasses =
    kwo::ClassSetOf<kwo::Provides<kwo::IKWO_ZXFJKC_ZFZJZCManager, kwo::TKWO_ZXFJKC_ZFZJZCManager>,
                    kwo::Provides<kwo::IKWO_ZXFJKC_DBYLManager, kwo::TKWO_ZXFJKC_DBYLManager>,
                    kwo::Provides<kwo::IKWO_ZXFJKC_ZNJYManager, kwo::TKWO_ZXFJKC_ZNJYManager>,
                    kwo::Provides<kwo::IKWO_ZXFJKC_ZFDKZCManager, kwo::TKWO_ZXFJKC_ZFDKZCManager>,
                    kwo::Provides<kwo::IKWO_ZXFJKC_SYLRManager, kwo::TKWO_ZXFJKC_SYLRManager>,
                    kwo::Provides<kwo::IKWO_ZXFJKC_JXJYManager, kwo::TKWO_ZXFJKC_JXJYManager>,
                    kwo::Provides<kwo::IKWO_ZXFJKC_CategoryManager, kwo::TKWO_ZXFJKC_CategoryManager>>();

void RegisterClasses() {
    // Before any kind manager is made: each makes its exchange at its start.
    kwo::SetZXFJKCExchangeFactory(kwo::MakeZXFJKCExchange);
    kClasses.Register();
}

void UnregisterClasses() {
    kClasses.Unregister();
    kwo::SetZXFJKCExchangeFactory(nullptr);
}

const kwo::ServiceUnit unit(RegisterClasses, UnregisterClasses);

}  // namespace
