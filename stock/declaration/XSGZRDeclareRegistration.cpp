#include "stock/declaration/XSGZRDeclareRegistration.h"

#include "declaring/PaidModules.h"
#include "stock/declaration/XSGZRDeclareManager.h"

namespace kwo {

constexpr ServiceClassSet kXSGZRDeclareClasses =
    DeclaringClassSetOf<XSGZRDeclareModule, Provides<IKWO_XSGZR_DeclareManager, TKWO_XSGZR_DeclareManager>>();

}  // namespace kwo
