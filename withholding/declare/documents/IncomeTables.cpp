#include "withholding/declare/documents/IncomeTables.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "withholding/items/CategoryManager.h"
#include "withholding/items/CategoryManagerIntf.h"

namespace kwo {

TIncomeTables ReadIncomeTables() {
    Ref<IKWO_YKYJ_CategoryManager> category = GetKWO_YKYJ_CategoryManager();
    if (!category)
        throw std::runtime_error(kItemManagerUnavailableText);
    auto table = [](auto manager) {
        if (!manager)
            throw std::runtime_error(kItemManagerUnavailableText);
        std::string name = manager->GetTableName();
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) {
                return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
            }))
            throw std::runtime_error("所得项目的数据表名【" + name + "】无效。");
        return name;
    };
    return {table(category->GetTaxItemManagerGZXJ()),        table(category->GetTaxItemManagerLWBC()),
            table(category->GetTaxItemManagerQNJ()),         table(category->GetTaxItemManagerNJLQ()),
            table(category->GetTaxItemManagerJCLDHTYCXBC()), table(category->GetTaxItemManagerTQTX()),
            table(category->GetTaxItemManagerGQJL())};
}

}  // namespace kwo
