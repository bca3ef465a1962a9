#include "withholding/declare/DeclareRegistration.h"

#include "declaring/PaidModules.h"
#include "withholding/declare/DeclareManager.h"
#include "withholding/declare/SBCBManager.h"
#include "withholding/declare/ZBXZDDKManager.h"

namespace kwo {

constexpr ServiceClassSet kDeclareClasses =
    DeclaringClassSetOf<YKYJDeclareModule, Provides<IYKYJDeclareManager, TYKYJDeclareManager>,
                        Provides<IKWO_YKYJ_SBCBManager, TKWO_YKYJ_SBCBManager>,
                        Provides<IKWO_YKYJ_ZBXZDDKManager, TKWO_YKYJ_ZBXZDDKManager>>();

}  // namespace kwo
