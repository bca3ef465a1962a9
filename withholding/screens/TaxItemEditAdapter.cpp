#include "withholding/screens/TaxItemEditAdapter.h"

#include "framework/dictionaries/CodeDictAccess.h"
#include "withholding/screens/GridValueObjects.h"
#include "withholding/screens/YJYKReportEdit.h"

namespace kwo::ykyjscreens {

TYKYJTaxItemEditManager::TYKYJTaxItemEditManager(IKWO_YKYJ_TaxItemManagerEx* manager,
                                                 IKWO_YKYJ_TaxItemManagerEx* summary)
    : manager_(manager), summary_(summary) {}

bool TYKYJTaxItemEditManager::GetInited() {
    return manager_->GetInited() && (!summary_ || summary_->GetInited());
}

int TYKYJTaxItemEditManager::Init() {
    if (!manager_->GetInited() && manager_->Init() != 0)
        return -1;
    return summary_ && !summary_->GetInited() ? summary_->Init() : 0;
}

bool TYKYJTaxItemEditManager::IsTaxItem(IInterface* row) {
    Ref<IKWO_YKYJ_TaxItem> item = Query<IKWO_YKYJ_TaxItem>(row);
    if (!item)
        return false;
    summaryRow_ = IsSummaryRow(row);
    sdxm_ = item->GetSDXM();
    return true;
}

Ref<IBusinessObject> TYKYJTaxItemEditManager::NewTaxItem() {
    Ref<IKWO_YKYJ_TaxItem> copy;
    if (Current()->NewTaxItem(copy, sdxm_) != 0 || !copy)
        return {};
    return Ref<IBusinessObject>(copy.get());
}

void TYKYJTaxItemEditManager::SetTagValue(IBusinessObject* item, const std::string& key,
                                          const std::string& value) {
    Ref<IKWO_YKYJ_TaxItem> row = Query<IKWO_YKYJ_TaxItem>(item);
    if (!row)
        return;
    row->SetTagValue(key, key == "COL_USERCHANGE" ? value.substr(0, value.find('|')) : value);
}

void TYKYJTaxItemEditManager::SetCaptionText(IBusinessObject* item, const std::string& caption,
                                             const std::string& text) {
    Ref<IKWO_YKYJ_TaxItem> row = Query<IKWO_YKYJ_TaxItem>(item);
    if (!row)
        return;
    Current()->SetTextByCaption(row.get(), caption, text);
    // Income of item "9999" is a tax-deferred pension received, partly tax-free.
    if (row->GetSDXM() == "9999" && caption == "收入")
        row->SetMSSD(
            (row->GetSRE() * GetZHCSCodeDict()->GetZHCSBySDYF("SYYLLQMSBL", row->GetSDYF())).Round(2));
}

int TYKYJTaxItemEditManager::CalcTax(IBusinessObject* item) {
    Ref<IKWO_YKYJ_TaxItem> row = Query<IKWO_YKYJ_TaxItem>(item);
    if (!row)
        return -1;
    row->Calc("");
    return 0;
}

int TYKYJTaxItemEditManager::VerifyObject(IBusinessObject* item, const std::string& params,
                                          std::string& firstMessage) {
    Ref<IKWO_YKYJ_TaxItem> row = Query<IKWO_YKYJ_TaxItem>(item);
    if (!row)
        return -1;
    if (Current()->VerifyObject(row.get(), params) == 0)
        return 0;
    const std::string errors = CheckErrorText(row->GetErrorMsg(), Current()->GetErrorInfo()->GetErrorMsg());
    // A check that found hints alone saves; ShowHintsAlone shows them.
    if (ShowHintsAlone(row->GetErrorMsg()))
        return 0;
    firstMessage = errors;
    return -1;
}

int TYKYJTaxItemEditManager::SaveObjects(IItems* items, const std::string& params) {
    for (int i = 0; items && i < items->GetCount(); ++i) {
        Ref<IKWO_YKYJ_TaxItem> row = Query<IKWO_YKYJ_TaxItem>(items->GetItem(i));
        if (!row)
            continue;
        row->SetGXBZ(1);
        if (Current()->SaveObject(row.get(), params) != 0)
            return -1;
    }
    return 0;
}

}  // namespace kwo::ykyjscreens
