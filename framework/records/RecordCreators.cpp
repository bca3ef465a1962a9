#include "framework/records/RecordCreators.h"

#include <atomic>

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
    static std::atomic<NewErrorInfoProc> proc{nullptr};
    NewErrorInfoProc create = proc.load();
    if (!create) {
        if (IServiceFactory* factory = GetServiceFactory()) {
            create = reinterpret_cast<NewErrorInfoProc>(factory->GetExportProc("NewErrorInfo"));
            proc.store(create);
        }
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
