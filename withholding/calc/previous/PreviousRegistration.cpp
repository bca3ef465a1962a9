#include "withholding/calc/previous/PreviousRegistration.h"

#include "framework/module/ServiceRegistry.h"
#include "withholding/calc/previous/PreviousTaxManager.h"

namespace kwo {

constexpr ServiceClassSet kPreviousClasses =
    ClassSetOf<Provides<IYKYJPreviousTaxManager, TYKYJPreviousTaxManager>>();

}  // namespace kwo
