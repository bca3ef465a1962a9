#include "withholding/calc/reliefs/ReliefContext.h"

#include <optional>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/FileHelpers.h"
#include "framework/module/ServiceLocator.h"

namespace kwo {

namespace {

ITaxNsrManager* g_nsrManager = nullptr;  // held by the factory, which empties the cell when it shuts down

}  // namespace

Ref<INsrItems> AllPayees() {
    ITaxNsrManager* manager = GetCachedService(g_nsrManager, "创建纳税人管理接口失败！");
    Ref<INsrItems> all = manager->GetAllNsrItems();
    if (!all)
        throw ServiceUnavailable("纳税人列表不可用。");
    return all;
}

Ref<INsrItem> FindPayee(INsrItems* payees, const std::string& nsrid) {
    if (!payees || nsrid.empty())
        return {};
    const int index = payees->IndexOfNSRID(nsrid);
    return index < 0 ? Ref<INsrItem>() : payees->GetNsrItem(index);
}

std::string SDXMName(const std::string& sdxm) {
    return GetSDXMCodeDict()->GetNameByCode(sdxm);
}

std::string ZZLXName(const std::string& zzlx) {
    return GetZZLXCodeDict()->GetNameByCode(zzlx);
}

std::string WriteReportFile(const std::string& text) {
    const std::string name = GetBaseFuncs()->GetTempFileName(".~tmp");
    std::optional<std::string> gbk = Utf8ToGbk(text);
    SaveStringToFile(gbk ? *gbk : text, name);
    return name;
}

}  // namespace kwo
