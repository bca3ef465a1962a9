#pragma once
// What the grid's in-cell editor needs of the withholding managers: a summary-declaration row goes to the
// summary manager, any other row to the list's own manager. The editor first asks whether a row is a tax
// item; that question also picks the manager for the copy it then makes, computes, checks and saves.

#include "ui/views/TaxItemEditIntf.h"
#include "withholding/managers/ItemManagerIntf.h"

namespace kwo::ykyjscreens {

class TYKYJTaxItemEditManager : public Implements<TYKYJTaxItemEditManager, ui::ITaxItemEditManager> {
  public:
    // `summary` may be null: a list without summary rows.
    TYKYJTaxItemEditManager(IKWO_YKYJ_TaxItemManagerEx* manager, IKWO_YKYJ_TaxItemManagerEx* summary);

    bool GetInited() override;
    int Init() override;
    Ref<IColumnInfos> GetColumnInfos() override { return manager_->GetColumnInfos(); }
    bool IsTaxItem(IInterface* row) override;
    Ref<IBusinessObject> NewTaxItem() override;
    // "COL_USERCHANGE" names the property path alone: the checks compare it with their own paths.
    void SetTagValue(IBusinessObject* item, const std::string& key, const std::string& value) override;
    void SetCaptionText(IBusinessObject* item, const std::string& caption, const std::string& text) override;
    int CalcTax(IBusinessObject* item) override;
    int VerifyObject(IBusinessObject* item, const std::string& params, std::string& firstMessage) override;
    int SaveObjects(IItems* items, const std::string& params) override;
    Ref<IErrorInfo> GetErrorInfo() override { return Current()->GetErrorInfo(); }

  private:
    IKWO_YKYJ_TaxItemManagerEx* Current() const {
        return summaryRow_ && summary_ ? summary_.get() : manager_.get();
    }

    Ref<IKWO_YKYJ_TaxItemManagerEx> manager_;
    Ref<IKWO_YKYJ_TaxItemManagerEx> summary_;
    bool summaryRow_ = false;
    std::string sdxm_;
};

}  // namespace kwo::ykyjscreens
