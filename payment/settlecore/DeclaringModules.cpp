#include "payment/settlecore/DeclaringModules.h"

#include "classified/service/FLSDDeclareManagerIntf.h"
#include "framework/module/ServiceLocator.h"
#include "nonresident/declaration/FJMDeclareManagerIntf.h"
#include "stock/declaration/XSGZRDeclareManagerIntf.h"
#include "withholding/items/CategoryManager.h"

namespace kwo {

namespace {

Ref<IKWO_DeclareManager> Withholding() {
    IServiceFactory* factory = GetServiceFactory();
    if (!factory)
        return nullptr;
    Ref<IKWO_YKYJ_CategoryManager> category = factory->Find<IKWO_YKYJ_CategoryManager>();
    if (!category)
        category = factory->Create<IKWO_YKYJ_CategoryManager>();
    if (!category)
        return nullptr;
    return Query<IKWO_DeclareManager>(category->GetDeclareManager());
}

// The declare manager of a module that serves one manager to every caller: the one registered, else a
// new one registered for the module's own screens to share; null when the module is not loaded.
template <class I>
Ref<IKWO_DeclareManager> SharedManager() {
    IServiceFactory* factory = GetServiceFactory();
    if (!factory)
        return nullptr;
    Ref<I> manager = factory->Find<I>();
    if (!manager && (manager = factory->Create<I>()))
        factory->RegisterService(I::IID, manager.get());
    return Query<IKWO_DeclareManager>(manager.get());
}

}  // namespace

const std::vector<DeclaringModule>& DeclaringModules() {
    static const std::vector<DeclaringModule> modules = {
        {"SB0701", "综合所得预扣预缴", &Withholding},
        {"SB0702", "分类所得代扣代缴", &SharedManager<IKWO_FLSD_DeclareManager>},
        {"SB0703", "非居民代扣代缴", &SharedManager<IFJMDeclareManager>},
        {"SB0636", "限售股转让所得扣缴", &SharedManager<IKWO_XSGZR_DeclareManager>},
    };
    return modules;
}

const DeclaringModule* DeclaringModuleOf(const std::string& bblb) {
    for (const DeclaringModule& m : DeclaringModules())
        if (m.bblb == bblb)
            return &m;
    return nullptr;
}

}  // namespace kwo
