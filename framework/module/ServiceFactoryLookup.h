#pragma once
// Finds the service library running in this process: the process-wide class it publishes, never a
// link to it. Null when no service library runs. Tracing reaches its debugger through here, so this
// knows nothing of tracing.

#include "framework/core/Interface.h"
#include "framework/services/DebuggerIntf.h"
#include "framework/services/ListServiceIntf.h"
#include "framework/services/ServiceFactoryIntf.h"

namespace kwo {

IServiceFactory* GetServiceFactory() noexcept;
bool HasServiceFactory() noexcept;
Ref<IListService> GetListService() noexcept;
Ref<IDebugger> GetDebugger() noexcept;

}  // namespace kwo
