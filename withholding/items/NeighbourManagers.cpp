#include "withholding/items/NeighbourManagers.h"

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"

namespace kwo {

int TYKYJFallbackDeclareManager::Init() {
    try {
        sdyf_ = GetSystemBusinessInfo()->GetSDYF();
        return 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[TYKYJDeclareManager.Init]") + e.what());
        GetErrorInfo()->SetError(1000001, std::string("[TYKYJDeclareManager.Init]") + e.what());
        return -1;
    }
}

std::string TYKYJFallbackDeclareManager::GetSDYF() {
    if (sdyf_.empty())
        sdyf_ = GetSystemBusinessInfo()->GetSDYF();
    return sdyf_;
}

int TYKYJFallbackDeclareManager::SaveDeclareInfo(IKWO_DeclareInfo*) {
    GetErrorInfo()->SetError(1, "申报管理组件未加载，不能保存申报记录。");
    return -1;
}

}  // namespace kwo
