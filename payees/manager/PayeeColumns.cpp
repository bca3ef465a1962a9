#include "payees/manager/PayeeColumns.h"

#include <filesystem>

namespace kwo {

Ref<IColumnInfos> NewPayeeColumns(const std::string& resourceFolder, std::string& error) {
    const std::filesystem::path folder = std::filesystem::path(resourceFolder) / "Configs" / "ColumnInfos";
    Ref<IColumnInfos> columns(new TColumnInfos);
    Ref<IColumnInfos> domestic(new TColumnInfos);
    std::string reason;
    if (!columns->Init((folder / (std::string(kForeignLayout) + ".dat")).string(), &reason) ||
        !domestic->Init((folder / (std::string(kDomesticLayout) + ".dat")).string(), &reason)) {
        error = "读取人员列表的列设置失败：" + reason;
        return nullptr;
    }
    for (int i = 0; i < domestic->GetCount(); ++i) {
        Ref<IColumnInfo> column = domestic->GetItem(i);
        if (columns->IndexOfPropName(column->GetPropName()) < 0)
            columns->Add(column.get());
    }
    return columns;
}

}  // namespace kwo
