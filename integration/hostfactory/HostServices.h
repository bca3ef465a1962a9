#pragma once
// The services the host asks the service library for, each found by its GUID (registered, else made
// by its class and registered), anew on every call: the host outlives factories, so it keeps no cell.

#include <string>

#include "classified/service/FLSDDeclareManagerIntf.h"
#include "framework/module/ServiceLocator.h"
#include "nonresident/declaration/FJMDeclareManagerIntf.h"
#include "outside/corvane/DKDJCompanyManagerIntf.h"

namespace kwo::payroll {

// The code that names this sub-application to the service library.
inline constexpr const char* kSubAppCode = "KWOKHD";

inline constexpr const char* kCategoryFailure = "创建综合所得管理接口失败！";

// Throws ServiceUnavailable(failure + the factory's reason) when the service cannot be had.
template <class I>
Ref<I> HostService(const std::string& failure) {
    return FindOrCreateService<I>(RequireServiceFactory(failure), failure);
}

}  // namespace kwo::payroll
