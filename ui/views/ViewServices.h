#pragma once
// The services the view framework reaches through the service factory: the user-interface service
// (messages and questions, scriptable in tests) and the base functions. Without a service factory in
// the process both are null, and what would be shown goes to the trace.

#include <string>

#include "framework/core/Interface.h"
#include "framework/services/BaseFuncsIntf.h"
#include "framework/services/UIServiceIntf.h"

namespace kwo::ui {

Ref<IUIService> GetUIService() noexcept;
// The base functions registered under "Default" (created and registered when missing); null without a
// factory, or (with the trace line "创建公共函数集组件接口失败！") when they cannot be created.
Ref<IBaseFuncs> GetDefaultBaseFuncs() noexcept;

// Messages through the UI service.
void ShowInfoMessage(const std::string& message) noexcept;
void ShowWarningMessage(const std::string& message) noexcept;
// What a screen shows when an operation fails: the clerk reads Chinese and what to do next, the
// technical detail of `error` (database, HTTP, JSON, file system) goes to the log under `operation`
// ("Class.Method"). Every screen reports failures through this one call.
void ShowFailure(const std::string& operation, const std::string& error, intptr_t owner = 0) noexcept;
// False without a UI service.
bool AskQuestion(const std::string& question) noexcept;

}  // namespace kwo::ui
