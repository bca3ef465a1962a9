#include "withholding/items/CategoryManager.h"

#include <stdexcept>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceRegistry.h"
#include "framework/module/Trace.h"
#include "withholding/calc/previous/PreviousTaxManagerIntf.h"
#include "withholding/declare/DeclareManagerIntf.h"
#include "withholding/items/TaxItemManager.h"

namespace kwo {

namespace {

// The module's managers, one per getter.
struct ManagerCells {
#define KWO_KIND_CELL(NAME, CLASS) Ref<IKWO_YKYJ_TaxItemManager##NAME> NAME;
#define KWO_REGISTERED_CELL(NAME) Ref<IKWO_YKYJ_##NAME##Manager> NAME;
    KWO_YKYJ_KIND_MANAGERS(KWO_KIND_CELL)
    KWO_YKYJ_REGISTERED_MANAGERS(KWO_REGISTERED_CELL)
#undef KWO_KIND_CELL
#undef KWO_REGISTERED_CELL
    Ref<IYKYJDeclareManager> Declare;
};

ManagerCells& Cells() {
    static ManagerCells cells;
    return cells;
}

template <class T, class I>
Ref<I> CellOf(Ref<I>& cell) {
    if (!cell) {
        // A class the module registered under the interface (the full item managers) comes first.
        if (KwoServiceCreator create = FindServiceClass(I::IID.ToString()))
            cell = Query<I>(Ref<IInterface>::Adopt(create()));
        if (!cell) {
            Ref<T> manager(new T);
            cell = Query<I>(manager);
        }
        RegisterMonthReset();
    }
    return cell;
}

// A manager that only its own subsystem provides: the class registered under the interface, else null.
template <class I>
Ref<I> RegisteredCellOf(Ref<I>& cell) {
    if (!cell) {
        if (KwoServiceCreator create = FindServiceClass(I::IID.ToString()))
            cell = Query<I>(Ref<IInterface>::Adopt(create()));
        if (cell)
            RegisterMonthReset();
    }
    return cell;
}

// Told by the business periods after each switch of the income month.
class TCategoryResetListener : public Implements<TCategoryResetListener, IMonthResetListener> {
  public:
    void ReSet() override { TKWO_YKYJ_CategoryManager().ReSet(); }
};

Ref<IMonthResetListener>& Listener() {
    static Ref<IMonthResetListener> listener(new TCategoryResetListener);
    return listener;
}

// The business periods the listener is registered with; emptied by the factory when it frees them.
ISystemBusinessInfo* g_resetSource = nullptr;

}  // namespace

#define KWO_KIND_GETTER(NAME, CLASS)                                                           \
    Ref<IKWO_YKYJ_TaxItemManager##NAME> TKWO_YKYJ_CategoryManager::GetTaxItemManager##NAME() { \
        return CellOf<CLASS>(Cells().NAME);                                                    \
    }
#define KWO_REGISTERED_GETTER(NAME)                                                  \
    Ref<IKWO_YKYJ_##NAME##Manager> TKWO_YKYJ_CategoryManager::Get##NAME##Manager() { \
        return RegisteredCellOf(Cells().NAME);                                       \
    }
KWO_YKYJ_KIND_MANAGERS(KWO_KIND_GETTER)
KWO_YKYJ_REGISTERED_MANAGERS(KWO_REGISTERED_GETTER)
#undef KWO_KIND_GETTER
#undef KWO_REGISTERED_GETTER
#undef KWO_YKYJ_KIND_MANAGERS
#undef KWO_YKYJ_REGISTERED_MANAGERS

Ref<IYKYJDeclareManager> TKWO_YKYJ_CategoryManager::GetDeclareManager() {
    // The registered manager of the declaration subsystem; the items' own tests run without it.
    if (Ref<IYKYJDeclareManager> registered = RegisteredCellOf(Cells().Declare))
        return registered;
    return CellOf<TYKYJFallbackDeclareManager>(Cells().Declare);
}

int TKWO_YKYJ_CategoryManager::ReSet() {
    TraceScope trace("TKWO_YKYJ_CategoryManager.ReSet");
    try {
        struct Kind {
            Ref<IKWO_YKYJ_TaxItemManager> manager;
            const char* failure;
        };
        // Every kind: a manager left out would show the old month's rows after the switch.
        const Kind kinds[] = {
            {GetTaxItemManagerGZXJ(), "工资薪金清除失败"},
            {GetTaxItemManagerQNJ(), "全年一次性奖金清除失败"},
            {GetTaxItemManagerLWBC(), "劳务报酬清除失败"},
            {GetTaxItemManagerGCSD(), "稿酬所得清除失败"},
            {GetTaxItemManagerTXQSYFSD(), "特许权使用费所得清除失败"},
            {GetTaxItemManagerNJLQ(), "年金领取所得清除失败"},
            {GetTaxItemManagerJCLDHTYCXBC(), "解除劳动合同一次性补偿所得清除失败"},
            {GetTaxItemManagerGQJL(), "个人股权激励收入清除失败"},
            {GetTaxItemManagerTQTX(), "提前退休一次性补贴所得清除失败"},
            {GetTaxItemManagerLWBCAccumulate(), "累计劳务报酬清除失败"},
            {GetTaxItemManagerHZXM(), "汇总申报所得清除失败"},
        };
        for (const Kind& kind : kinds) {
            if (kind.manager->ClearMemItems() != 0)
                throw std::runtime_error(kind.failure);
        }
        Ref<IYKYJDeclareManager> declare = GetDeclareManager();
        if (!declare)
            throw std::runtime_error(kDeclareManagerMissingText);
        declare->ClearCurrentDeclareInfo();
        Ref<IYKYJPreviousTaxManager> previous = GetYKYJPreviousTaxManager();
        if (!previous)
            throw std::runtime_error(kPreviousTaxManagerUnavailableText);
        previous->ResetTaxBaseSource();
        return 0;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return -1;
    }
}

Ref<IKWO_YKYJ_CategoryManager> GetKWO_YKYJ_CategoryManager() {
    return Ref<IKWO_YKYJ_CategoryManager>(new TKWO_YKYJ_CategoryManager);
}

bool RegisterMonthReset() noexcept {
    if (g_resetSource)
        return true;
    try {
        IServiceFactory* factory = GetServiceFactory();
        if (!factory)
            return false;
        Ref<ISystemBusinessInfo> info = GetSystemBusinessInfo();
        info->AddResetListener(Listener().get());
        g_resetSource = info.get();
        factory->AddInterfaceRef(reinterpret_cast<void**>(&g_resetSource));
        return true;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_YKYJ_CategoryManager.RegisterMonthReset]") + e.what());
    } catch (...) {
    }
    return false;
}

void ReleaseCategoryManagers() noexcept {
    if (g_resetSource) {
        g_resetSource->RemoveResetListener(Listener().get());
        if (IServiceFactory* factory = GetServiceFactory())
            factory->RemoveInterfaceRef(reinterpret_cast<void**>(&g_resetSource));
        g_resetSource = nullptr;
    }
    Cells() = ManagerCells();
}

}  // namespace kwo
