#include "classified/screens/FLSDTaxListSource.h"

#include <nlohmann/json.hpp>

#include "declaring/rows/ManagerCommon.h"
#include "declaring/screens/DeclareRoutines.h"
#include "declaring/screens/DeclaringScreenTexts.h"
#include "declaring/screens/TaxListRows.h"
#include "framework/module/Trace.h"

namespace kwo::flsdscreens {

Ref<IBusinessObject> TFLSDTaxListSource::NewTaxItem() {
    Ref<IKWO_FLSD_TaxItem> item;
    if (manager_->NewTaxItem(item) != 0 || !item)
        return {};
    return Ref<IBusinessObject>(item.get());
}

int TFLSDTaxListSource::CalcTax(IBusinessObject* item) {
    Ref<IKWO_FLSD_TaxItem> row = Row(item);
    if (!row)
        return -1;
    // The tag names what the user changed.
    const int result = row->CalcTax(row->GetTag());
    if (result != 0)
        manager_->GetErrorInfo()->SetError(1, row->GetErrorInfo()->GetErrorMsg());
    return result;
}

int TFLSDTaxListSource::VerifyObject(IBusinessObject* item, const std::string&, std::string& firstMessage) {
    Ref<IKWO_FLSD_TaxItem> row = Row(item);
    if (!row)
        return -1;
    std::string caption;
    const int result = manager_->VerifyObject(row.get(), caption);
    firstMessage = result == 0 ? std::string() : manager_->GetErrorInfo()->GetErrorMsg();
    return result;
}

bool TFLSDTaxListSource::IsDeclared() {
    std::string message;
    Ref<IKWO_FLSD_DeclareManager> declare = DeclareManager(message);
    return declare && declare->IsDeclared();
}

int TFLSDTaxListSource::LoadRows(const ui::TTaxListQuery& query, bool checkPayees) {
    return LoadQueried(query, checkPayees, [](IKWO_FLSD_TaxQueryCondition&) {});
}

std::string TFLSDTaxListSource::ErrorCellText(IBusinessObject* row, const std::string& propName) {
    Ref<IKWO_FLSD_TaxItem> item = Row(row);
    if (!item)
        return {};
    if (propName == "ERRORMSG")
        return item->GetErrorInfo()->GetErrorMsg();
    return manager_->GetDisplayTextByProp(item.get(), propName);
}

int TFLSDTaxListSource::BindPayee(IBusinessObject* row, const std::string& nsrid, bool& found) {
    found = false;
    Ref<IKWO_FLSD_TaxItem> item = Row(row);
    if (!item) {
        manager_->GetErrorInfo()->SetError(1, kPayeeNotFoundText);
        return -1;
    }
    if (manager_->UpdateNsrInfo(nsrid, item.get(), 0, true) != 0)
        return -1;
    // One row a payee and income item in a month: a stored one is called up for changing.
    if (manager_->LoadExistData(item.get(), found) != 0)
        return -1;
    item->CalcTax("");
    return 0;
}

int TFLSDTaxListSource::Verify(IBusinessObject* row, bool, std::string& errorJson) {
    Ref<IKWO_FLSD_TaxItem> item = Row(row);
    if (!item)
        return -1;
    std::string caption;
    const int result = manager_->VerifyObject(item.get(), caption);
    errorJson.clear();
    if (result != 0) {
        Ref<IColumnInfos> layout = manager_->GetColumnInfos();
        const int column = caption.empty() ? -1 : layout->IndexOfCaption(caption);
        nlohmann::json entry = {{"PropName", column >= 0 ? layout->GetItem(column)->GetPropName() : caption},
                                {"ErrorMsg", manager_->GetErrorInfo()->GetErrorMsg()},
                                {"Type", result == 1 ? "Hint" : "Error"}};
        errorJson = nlohmann::json::array({entry}).dump();
    }
    return result;
}

int TFLSDTaxListSource::SaveRow(IBusinessObject* row, bool adding) {
    Ref<IKWO_FLSD_TaxItem> item = Row(row);
    if (!item)
        return -1;
    Ref<IKWO_FLSD_TaxItems> one = manager_->NewTaxItems();
    one->AddTaxItem(item.get());
    if (Save(one.get(), adding ? "SAVETYPE=INSERT;" : "SAVETYPE=UPDATE;") != 0)
        return -1;
    if (adding)
        ui::JoinLoadedRows(*manager_->GetTaxItems(), item.get(), item->GetUniqueID(),
                           manager_->GetPageInfo().get());
    return 0;
}

int TFLSDTaxListSource::DownloadTemplate() {
    TraceScope trace("TFLSDTaxListSource.DownloadTemplate");
    try {
        manager_->GetErrorInfo()->Clear();
        return DownloadTemplet(manager_->GetTempletFileName(), manager_->GetCaption(),
                               manager_->GetErrorInfo().get());
    } catch (const std::exception& e) {
        TraceError(std::string("[TFLSDTaxListSource.DownloadTemplate]") + e.what());
        return -1;
    }
}

int TFLSDTaxListSource::ImportRows(const std::string& fileName, const std::vector<ImportColumn>&, bool,
                                   IItems* good, IItems*) {
    // The list's new rows are the kind's own list: the read rows are appended to it.
    if (manager_->ImportObjects(TaxItems(good).get(), fileName, nullptr) != 0)
        return -1;
    ui::ShowErrorRecord("导入结果", manager_->GetErrorInfo().get(), "关闭");
    manager_->GetErrorInfo()->Clear();
    return 0;
}

}  // namespace kwo::flsdscreens
