#include "framework/records/RecordCreators.h"

#include <mutex>

#include "framework/module/ServiceLocator.h"

namespace kwo {

namespace {

template <class I>
Ref<I> CreateByKey(const Guid& classKey) {
    IServiceFactory* factory = GetServiceFactory();
    if (!factory)
        return {};
    void* p = nullptr;
    if (!factory->CreateService(classKey.ToString(), I::IID, &p) || !p)
        return {};
    return Ref<I>::Adopt(static_cast<I*>(p));
}

}  // namespace

Ref<IErrorInfo> NewErrorInfo() {
    // The service library's creator, looked up once per library: the cell is handed to the library,
    // which clears it when it shuts down and unloads the module the creator lives in (a new library
    // may load it elsewhere).
    static std::mutex lock;
    static void* proc = nullptr;
    NewErrorInfoProc create = nullptr;
    {
        std::lock_guard guard(lock);
        if (!proc)
            if (IServiceFactory* factory = GetServiceFactory())
                if ((proc = factory->GetExportProc("NewErrorInfo")) && !factory->HasInterfaceRef(&proc))
                    factory->AddInterfaceRef(&proc);
        create = reinterpret_cast<NewErrorInfoProc>(proc);
    }
    if (create) {
        if (IErrorInfo* info = create())
            return Ref<IErrorInfo>::Adopt(info);
    }
    return Ref<IErrorInfo>(new TErrorInfo);
}

Ref<IColumnInfo> NewColumnInfo() {
    return CreateByKey<IColumnInfo>(IColumnInfo::IID);
}

Ref<IColumnInfos> NewColumnInfos() {
    return CreateByKey<IColumnInfos>(kColumnInfosClass);
}

Ref<IPageInfo> NewPageInfo() {
    return CreateByKey<IPageInfo>(IPageInfo::IID);
}

Ref<IExportInfo> NewExportInfo() {
    return CreateByKey<IExportInfo>(IExportInfo::IID);
}

}  // namespace kwo
