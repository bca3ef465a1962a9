#pragma once
// The text-file service: a grid of texts written to a tab-separated file.

#include <string>

#include "framework/core/Interface.h"

namespace kwo {

class ITextService : public IInterface {
  public:
    KWO_INTERFACE("{95BC65E1-024A-480A-B40D-EAF20780236E}");
    virtual void Clear() = 0;
    // Row and column from 0; the grid grows to hold the cell.
    virtual void SetCell(int row, int column, const std::string& text) = 0;
    virtual std::string GetCell(int row, int column) = 0;  // empty outside the grid
    virtual int GetRowCount() = 0;
    virtual int GetColCount() = 0;
    // One line a row, cells separated by tabs (a tab or line break inside a cell becomes a blank), in
    // UTF-8 or GBK. False with the reason in GetLastErrorText; a text that GBK cannot hold writes nothing.
    virtual bool SaveToFile(const std::string& fileName, bool gbk) = 0;
    virtual std::string GetLastErrorText() = 0;
};
// The text-file service cannot be had from the service factory.
inline constexpr const char* kTextServiceUnavailableText = "创建文本文件管理组件接口失败！";

}  // namespace kwo
