#include "framework/records/RecordRegistration.h"

#include "framework/module/ServiceRegistry.h"
#include "framework/records/ColumnInfo.h"
#include "framework/records/ColumnInfos.h"
#include "framework/records/ErrorInfo.h"
#include "framework/records/ImportInfo.h"
#include "framework/records/OutputInfo.h"
#include "framework/records/PageInfo.h"

namespace kwo {

namespace {

void RegisterRecords() {
    RegisterServiceClass(IErrorInfo::IID, CreatorOf<TErrorInfo>());
    RegisterServiceClass(IColumnInfo::IID, CreatorOf<TColumnInfo>());
    RegisterServiceClass(kColumnInfosClass, CreatorOf<TColumnInfos>());
    RegisterServiceClass(IPageInfo::IID, CreatorOf<TPageInfo>());
    RegisterServiceClass(IImportInfo::IID, CreatorOf<TImportInfo>());
    RegisterServiceClass(IExportInfo::IID, CreatorOf<TExportInfo>());
}

void UnregisterRecords() {
    UnregisterServiceClass(IExportInfo::IID);
    UnregisterServiceClass(IImportInfo::IID);
    UnregisterServiceClass(IPageInfo::IID);
    UnregisterServiceClass(kColumnInfosClass);
    UnregisterServiceClass(IColumnInfo::IID);
    UnregisterServiceClass(IErrorInfo::IID);
}

}  // namespace

void RegisterCommonRecords() {
    AddServicesInitProc(&RegisterRecords);
    AddServicesFinalProc(&UnregisterRecords);
}

}  // namespace kwo
