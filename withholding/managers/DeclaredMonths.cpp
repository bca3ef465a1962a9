#include "withholding/managers/DeclaredMonths.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "framework/module/Trace.h"
#include "withholding/items/CategoryManager.h"

namespace kwo {

std::string DeclaredEarlierMonths(const char* owner) {
    try {
        Ref<IYKYJDeclareManager> declare = GetKWO_YKYJ_CategoryManager()->GetDeclareManager();
        Ref<IKWO_DeclareInfos> records;
        if (!declare || declare->LoadData(records) != 0 || !records)
            return {};
        Ref<IKWO_DeclareInfo> current = declare->GetCurrentDeclareInfo();
        const std::string now = current ? current->GetSDYF() : declare->GetSDYF();
        std::vector<std::string> months;
        for (int i = 0; i < records->GetCount(); ++i) {
            Ref<IKWO_DeclareInfo> record = records->GetDeclareInfo(i);
            const std::string month = record->GetSDYF();
            if (month < now && !record->GetEnabledActions().Contains(daDeclare) &&
                std::find(months.begin(), months.end(), month) == months.end())
                months.push_back(month);
        }
        std::string text;
        for (const std::string& month : months)
            text += month + "\r\n";
        return text;
    } catch (const std::exception& e) {
        TraceError(std::string("[") + owner + ".GetHistorySBYFList]" + e.what());
        return {};
    }
}

}  // namespace kwo
