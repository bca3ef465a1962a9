#pragma once
// What the tax-item cell editor needs of a non-resident tax item manager. The withholding screens hand
// in an adapter over their manager, so that the view framework knows nothing of the tax items.

#include <string>

#include "framework/core/Interface.h"
#include "framework/module/BusinessObject.h"
#include "framework/records/ColumnInfos.h"
#include "framework/records/ErrorInfo.h"
#include "framework/records/Items.h"

namespace kwo::ui {

class ITaxItemEditManager : public virtual IInterface {
  public:
    KWO_INTERFACE("{891EF1B7-FF13-44D6-9BFC-9B3C23A4B34C}");

    virtual bool GetInited() = 0;
    virtual int Init() = 0;
    // The column layout of the manager's kind.
    virtual Ref<IColumnInfos> GetColumnInfos() = 0;
    // Whether a grid row is a tax item of the manager.
    virtual bool IsTaxItem(IInterface* row) = 0;
    // A new, empty item of the kind; null when none can be made.
    virtual Ref<IBusinessObject> NewTaxItem() = 0;
    virtual void SetTagValue(IBusinessObject* item, const std::string& key, const std::string& value) = 0;
    // Sets the column with this caption from its display text.
    virtual void SetCaptionText(IBusinessObject* item, const std::string& caption,
                                const std::string& text) = 0;
    // 0 when the item's tax was computed.
    virtual int CalcTax(IBusinessObject* item) = 0;
    // 0 valid, 1 hints only, -1 errors; |firstMessage| the first message of the check.
    virtual int VerifyObject(IBusinessObject* item, const std::string& params, std::string& firstMessage) = 0;
    // 0 when saved; otherwise the reason is in GetErrorInfo.
    virtual int SaveObjects(IItems* items, const std::string& params) = 0;
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;

  protected:
    ~ITaxItemEditManager() = default;
};

}  // namespace kwo::ui
