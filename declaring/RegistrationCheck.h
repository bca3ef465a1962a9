#pragma once
// The check that every declaring module runs before a month is declared: no payee with rows in the
// module's income tables may still lack the registration number the bureau gives when it first takes
// the payee's report (NSRJCXXZB.ZZRDJXH).

#include <string>
#include <vector>

#include "framework/services/TesseraIntf.h"

namespace kwo {

inline constexpr const char* kUnreportedPayeesText =
    "存在人员信息采集后，从未报送成功过的人员，请从【人员信息采集】菜单进行【报送】和【获取反馈】。";

// True when every payee of the agent's month in `tables` (the program's own table names) is
// registered; false with kUnreportedPayeesText, or with the database failure (traced under
// `traceName`), in `error`.
bool CheckPayeesRegistered(IDBMechanism* db, const std::vector<std::string>& tables, int kjywrid,
                           const std::string& sdyf, const std::string& traceName, std::string& error);

}  // namespace kwo
