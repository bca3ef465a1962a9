#pragma once
// The services the report query screens and their providers reach, cached for the module's life, and
// the small readers they share.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "framework/records/ColumnInfos.h"
#include "framework/records/ErrorInfo.h"
#include "outside/corvane/KWOQueryManagerIntf.h"

namespace kwo::reportlookup {

// Null, with the failure traced as "[KWO_QueryManager]", when the manager cannot be made.
IKWO_QueryManager* GetQueryManager() noexcept;
Ref<IProgressView> QueryProgressView();
// A message to the clerk through the UI service.
void Inform(const std::string& text);

// A member of an answer element as text: a string as it stands, a number in its JSON form, null or a
// missing member empty (the base functions' GetJsonText on a parsed element).
std::string MemberText(const nlohmann::json& element, const std::string& member);
// A layout file of the running sub-application's column-layout folder into `columns`: 0, or -1 with
// the reason in `error` ("列信息配置不存在…" / "列信息配置初始化出错…" and the path).
int LoadLayout(const std::string& fileName, IColumnInfos& columns, std::string& error);

}  // namespace kwo::reportlookup
