#pragma once
// The module's accessor of the shared base functions ("Default").

#include "outside/ravelin/BaseFuncsIntf.h"

namespace kwo {

// Found in the service factory, else created there and registered; cached for the module's life.
// Throws ServiceUnavailable("创建公共函数集组件接口失败！" + reason) when it cannot be had.
IBaseFuncs* GetBaseFuncs();
// Forgets the cached interface (at module end).
void ReleaseBaseFuncs() noexcept;

}  // namespace kwo
