#pragma once
// The report fill modes of the old-rules client: for each income item, whether its report is filled
// in by lines or as totals. They follow the agent's settings and are read again on Refresh.

#include <string>

#include "framework/core/Interface.h"

namespace kwo {

// What a caller tells the clerk when a fill-mode (category) manager cannot be had.
inline constexpr const char* kFillModeManagerUnavailableText = "创建填写报表模式管理接口失败！";

class IReportFillModeManager : public IInterface {
  public:
    KWO_INTERFACE("{5F10B84F-FC93-4507-808B-EE152B65CB87}");

    // Reads the current agent's modes again; 0, or -1 without a database.
    virtual int Refresh() = 0;
    // 0 by lines, 1 as totals (the agent's setting "TXMS_<item>", default 0).
    virtual int GetFillMode(const std::string& itemCode) = 0;
    virtual int SetFillMode(const std::string& itemCode, int mode) = 0;
};

}  // namespace kwo
