#pragma once
// The text-file service (ITextService): a grid of cell texts saved as a tab-separated file.

#include <mutex>
#include <string>
#include <vector>

#include "framework/services/TextServiceIntf.h"

namespace kwo::ravelin {

class TTextService : public Implements<TTextService, ITextService> {
  public:
    void Clear() override;
    void SetCell(int row, int column, const std::string& text) override;
    std::string GetCell(int row, int column) override;
    int GetRowCount() override;
    int GetColCount() override;
    bool SaveToFile(const std::string& fileName, bool gbk) override;
    std::string GetLastErrorText() override;

  private:
    std::mutex mutex_;
    std::vector<std::vector<std::string>> rows_;
    std::string lastError_;
};

}  // namespace kwo::ravelin
