#pragma once
// The platform bridge, as the global services hand it out: the "Default" instance of the factory. Its
// operations come with the bridge itself.

#include "framework/core/Interface.h"

namespace kwo {

class IStageBridge : public virtual IInterface {
  public:
    KWO_INTERFACE("{644D3FE1-3F3E-47E4-A51C-8FC1179C5494}");
};

}  // namespace kwo
