#pragma once
// What the relief manager's units share: the payees of the payee manager, the names of the income
// items and identity-document types and the report files.

#include <string>

#include "payees/manager/TaxNsrManagerIntf.h"

namespace kwo {

// The payee manager's list of every payee of the agent; throws when the payee manager cannot be had.
Ref<INsrItems> AllPayees();
// The payee of an id in that list; null when absent.
Ref<INsrItem> FindPayee(INsrItems* payees, const std::string& nsrid);

std::string SDXMName(const std::string& sdxm);
std::string ZZLXName(const std::string& zzlx);

// Writes the text as GBK into a new temporary ".~tmp" file; its path.
std::string WriteReportFile(const std::string& text);

}  // namespace kwo
