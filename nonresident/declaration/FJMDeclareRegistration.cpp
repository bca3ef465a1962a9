#include "nonresident/declaration/FJMDeclareRegistration.h"

#include "declaring/PaidModules.h"
#include "nonresident/declaration/FJMDeclareManager.h"
#include "nonresident/declaration/FJMGQZRFBManager.h"
#include "nonresident/declaration/FJMSBCBManager.h"

namespace kwo {

constexpr ServiceClassSet kFJMDeclareClasses =
    DeclaringClassSetOf<FJMDeclareModule, Provides<IFJMDeclareManager, TFJMDeclareManager>,
                        Provides<IKWO_FJM_SBCBManager, TKWO_FJM_SBCBManager>,
                        Provides<IFJM_GQZRFB_Manager, TFJM_GQZRFB_Manager>>();

}  // namespace kwo
