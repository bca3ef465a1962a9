#include "withholding/items/CategoryManager.h"

#include <stdexcept>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/ServiceRegistry.h"
#include "framework/module/Trace.h"
#include "withholding/items/TaxItemManager.h"

namespace kwo {

namespace {

// The module's managers, one per getter.
struct ManagerCells {
    Ref<IKWO_YKYJ_TaxItemManagerGZXJ> GZXJ;
    Ref<IKWO_YKYJ_TaxItemManagerLWBC> LWBC;
    Ref<IKWO_YKYJ_TaxItemManagerGCSD> GCSD;
    Ref<IKWO_YKYJ_TaxItemManagerTXQSYFSD> TXQSYFSD;
    Ref<IKWO_YKYJ_JMXXManager> JMXX;
    Ref<IKWO_YKYJ_SYJKBXManager> SYJKBX;
    Ref<IKWO_YKYJ_SYYLBXManager> SYYLBX;
    Ref<IKWO_YKYJ_ZBXZDDKManager> ZBXZDDK;
    Ref<IKWO_YKYJ_ZBXSYJKBXManager> ZBXSYJKBX;
    Ref<IKWO_YKYJ_ZBXSYYLBXManager> ZBXSYYLBX;
    Ref<IYKYJDeclareManager> Declare;
    Ref<IKWO_YKYJ_QueryManager> Query;
    Ref<IKWO_YKYJ_TaxItemManagerQNJ> QNJ;
    Ref<IKWO_YKYJ_TaxItemManagerNJLQ> NJLQ;
    Ref<IKWO_YKYJ_TaxItemManagerTQTX> TQTX;
    Ref<IKWO_YKYJ_TaxItemManagerJCLDHTYCXBC> JCLDHTYCXBC;
    Ref<IKWO_YKYJ_TaxItemManagerGQJL> GQJL;
    Ref<IKWO_YKYJ_TaxItemManagerLWBCAccumulate> LWBCAccumulate;
    Ref<IKWO_YKYJ_TaxItemManagerHZXM> HZXM;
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

Ref<IKWO_YKYJ_TaxItemManagerGZXJ> TKWO_YKYJ_CategoryManager::GetTaxItemManagerGZXJ() {
    return CellOf<TKWO_YKYJ_TaxItemManagerGZXJ>(Cells().GZXJ);
}
Ref<IKWO_YKYJ_TaxItemManagerLWBC> TKWO_YKYJ_CategoryManager::GetTaxItemManagerLWBC() {
    return CellOf<TKWO_YKYJ_TaxItemManagerLWBC>(Cells().LWBC);
}
Ref<IKWO_YKYJ_TaxItemManagerGCSD> TKWO_YKYJ_CategoryManager::GetTaxItemManagerGCSD() {
    return CellOf<TKWO_YKYJ_TaxItemManagerGCSD>(Cells().GCSD);
}
Ref<IKWO_YKYJ_TaxItemManagerTXQSYFSD> TKWO_YKYJ_CategoryManager::GetTaxItemManagerTXQSYFSD() {
    return CellOf<TKWO_YKYJ_TaxItemManagerTXQSYFSD>(Cells().TXQSYFSD);
}
Ref<IKWO_YKYJ_JMXXManager> TKWO_YKYJ_CategoryManager::GetJMXXManager() {
    return RegisteredCellOf(Cells().JMXX);
}
Ref<IKWO_YKYJ_SYJKBXManager> TKWO_YKYJ_CategoryManager::GetSYJKBXManager() {
    return RegisteredCellOf(Cells().SYJKBX);
}
Ref<IKWO_YKYJ_SYYLBXManager> TKWO_YKYJ_CategoryManager::GetSYYLBXManager() {
    return RegisteredCellOf(Cells().SYYLBX);
}
Ref<IKWO_YKYJ_ZBXZDDKManager> TKWO_YKYJ_CategoryManager::GetZBXZDDKManager() {
    return RegisteredCellOf(Cells().ZBXZDDK);
}
Ref<IKWO_YKYJ_ZBXSYJKBXManager> TKWO_YKYJ_CategoryManager::GetZBXSYJKBXManager() {
    return RegisteredCellOf(Cells().ZBXSYJKBX);
}
Ref<IKWO_YKYJ_ZBXSYYLBXManager> TKWO_YKYJ_CategoryManager::GetZBXSYYLBXManager() {
    return RegisteredCellOf(Cells().ZBXSYYLBX);
}
Ref<IYKYJDeclareManager> TKWO_YKYJ_CategoryManager::GetDeclareManager() {
    // The registered manager of the declaration subsystem; the items' own tests run without it.
    if (Ref<IYKYJDeclareManager> registered = RegisteredCellOf(Cells().Declare))
        return registered;
    return CellOf<TYKYJFallbackDeclareManager>(Cells().Declare);
}
Ref<IKWO_YKYJ_QueryManager> TKWO_YKYJ_CategoryManager::GetQueryManager() {
    return RegisteredCellOf(Cells().Query);
}
Ref<IKWO_YKYJ_TaxItemManagerQNJ> TKWO_YKYJ_CategoryManager::GetTaxItemManagerQNJ() {
    return CellOf<TKWO_YKYJ_TaxItemManagerQNJ>(Cells().QNJ);
}
Ref<IKWO_YKYJ_TaxItemManagerNJLQ> TKWO_YKYJ_CategoryManager::GetTaxItemManagerNJLQ() {
    return CellOf<TKWO_YKYJ_TaxItemManagerNJLQ>(Cells().NJLQ);
}
Ref<IKWO_YKYJ_TaxItemManagerTQTX> TKWO_YKYJ_CategoryManager::GetTaxItemManagerTQTX() {
    return CellOf<TKWO_YKYJ_TaxItemManagerTQTX>(Cells().TQTX);
}
Ref<IKWO_YKYJ_TaxItemManagerJCLDHTYCXBC> TKWO_YKYJ_CategoryManager::GetTaxItemManagerJCLDHTYCXBC() {
    return CellOf<TKWO_YKYJ_TaxItemManagerJCLDHTYCXBC>(Cells().JCLDHTYCXBC);
}
Ref<IKWO_YKYJ_TaxItemManagerGQJL> TKWO_YKYJ_CategoryManager::GetTaxItemManagerGQJL() {
    return CellOf<TKWO_YKYJ_TaxItemManagerGQJL>(Cells().GQJL);
}
Ref<IKWO_YKYJ_TaxItemManagerLWBCAccumulate> TKWO_YKYJ_CategoryManager::GetTaxItemManagerLWBCAccumulate() {
    return CellOf<TKWO_YKYJ_TaxItemManagerAccumulateLWBC>(Cells().LWBCAccumulate);
}
Ref<IKWO_YKYJ_TaxItemManagerHZXM> TKWO_YKYJ_CategoryManager::GetTaxItemManagerHZXM() {
    return CellOf<TKWO_YKYJ_TaxItemManagerHZXM>(Cells().HZXM);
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
            throw std::runtime_error("获取申报管理接口失败");
        declare->ClearCurrentDeclareInfo();
        Ref<IYKYJPreviousTaxManager> previous = GetYKYJPreviousTaxManager();
        if (!previous)
            throw std::runtime_error("创建预扣预缴往月累计数据下载管理接口失败！");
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
