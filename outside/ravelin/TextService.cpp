#include "outside/ravelin/TextService.h"

#include <algorithm>

#include "framework/core/TextCodec.h"
#include "framework/module/FileHelpers.h"

namespace kwo::ravelin {

void TTextService::Clear() {
    std::lock_guard lock(mutex_);
    rows_.clear();
}

void TTextService::SetCell(int row, int column, const std::string& text) {
    if (row < 0 || column < 0)
        return;
    std::lock_guard lock(mutex_);
    auto r = static_cast<size_t>(row), c = static_cast<size_t>(column);
    if (rows_.size() <= r)
        rows_.resize(r + 1);
    if (rows_[r].size() <= c)
        rows_[r].resize(c + 1);
    rows_[r][c] = text;
}

std::string TTextService::GetCell(int row, int column) {
    std::lock_guard lock(mutex_);
    if (row < 0 || column < 0 || static_cast<size_t>(row) >= rows_.size())
        return {};
    const auto& cells = rows_[static_cast<size_t>(row)];
    return static_cast<size_t>(column) < cells.size() ? cells[static_cast<size_t>(column)] : std::string();
}

int TTextService::GetRowCount() {
    std::lock_guard lock(mutex_);
    return static_cast<int>(rows_.size());
}

int TTextService::GetColCount() {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const auto& r : rows_)
        n = std::max(n, r.size());
    return static_cast<int>(n);
}

bool TTextService::SaveToFile(const std::string& fileName, bool gbk) {
    std::lock_guard lock(mutex_);
    try {
        std::string text;
        for (const auto& row : rows_) {
            for (size_t c = 0; c < row.size(); ++c) {
                if (c)
                    text += '\t';
                std::string cell = row[c];
                std::replace_if(
                    cell.begin(), cell.end(), [](char ch) { return ch == '\t' || ch == '\r' || ch == '\n'; },
                    ' ');
                text += cell;
            }
            text += '\n';
        }
        if (gbk) {
            auto converted = Utf8ToGbk(text);
            if (!converted) {
                lastError_ = "文件[" + fileName + "]的内容中有无法用GBK编码保存的字符。";
                return false;
            }
            text = std::move(*converted);
        }
        SaveStringToFile(text, fileName);
        lastError_.clear();
        return true;
    } catch (const std::exception& e) {
        lastError_ = e.what();
    } catch (...) {
        lastError_ = "保存文件[" + fileName + "]失败。";
    }
    return false;
}

std::string TTextService::GetLastErrorText() {
    std::lock_guard lock(mutex_);
    return lastError_;
}

}  // namespace kwo::ravelin
