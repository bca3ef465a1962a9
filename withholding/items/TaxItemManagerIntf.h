#pragma once
// The item manager of one income kind: the rows of its income item in memory, its table, its query
// condition and the loading of rows. The category manager hands out one per kind.

#include <string>

#include "framework/module/RecordFields.h"
#include "framework/records/ErrorInfo.h"
#include "framework/services/ProgressViewIntf.h"
#include "framework/services/TesseraIntf.h"
#include "withholding/items/TaxItems.h"
#include "withholding/items/TaxQueryConditionIntf.h"

namespace kwo {

class IKWO_YKYJ_TaxItemManager : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{56C7CF95-AB28-47E1-B441-4E1DF7BC5402}");
    using Base = IBusinessObject;

    virtual std::string GetTableName() = 0;
    virtual std::string GetBGTableName() = 0;  // the amendment copy
    virtual std::string GetSDXM() = 0;
    virtual std::string GetCaption() = 0;
    virtual bool GetInited() = 0;
    virtual Ref<IKWO_YKYJ_TaxQueryCondition> GetQueryCondition() = 0;
    virtual Ref<IKWO_YKYJ_TaxItems> GetAllItems() = 0;
    virtual Ref<IKWO_YKYJ_TaxItems> GetPageItems() = 0;
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    virtual void SetSDXM(const std::string& sdxm) = 0;
    // A new row of the kind for the declaration month; 0, or -1 with the reason in the error info.
    virtual int NewTaxItem(Ref<IKWO_YKYJ_TaxItem>& item, const std::string& sdxm) = 0;
    // A new empty list bound to the kind's table.
    virtual Ref<IKWO_YKYJ_TaxItems> NewTaxItems() = 0;
    // A new condition preset to the declaration month.
    virtual Ref<IKWO_YKYJ_TaxQueryCondition> NewQueryCondition() = 0;
    virtual int Init() = 0;
    // Empties the rows and resets the condition.
    virtual void ClearData() = 0;
    // Loads the rows of the condition (the manager's own when null) into `items`; 0 or -1.
    virtual int LoadObjects(IKWO_YKYJ_TaxItems* items, bool clearFirst, IKWO_YKYJ_TaxItems* rejected,
                            IProgressView* progress, IKWO_YKYJ_TaxQueryCondition* condition,
                            bool checkPayees) = 0;
    // Empties the in-memory lists; 0 when they are empty.
    virtual int ClearMemItems() = 0;
    virtual bool IsSupportedSDXM(const std::string& sdxm) = 0;
};

// A kind's manager interface.
#define KWO_YKYJ_KIND_MANAGER(NAME, GUID) KWO_KIND_INTERFACE(NAME, IKWO_YKYJ_TaxItemManager, GUID);

KWO_YKYJ_KIND_MANAGER(IKWO_YKYJ_TaxItemManagerGZXJ, "{CB589ECE-584C-4595-A43C-6B3F87337841}")
KWO_YKYJ_KIND_MANAGER(IKWO_YKYJ_TaxItemManagerLWBC, "{FFAC7EC8-0175-4D96-B771-918A00B6D537}")
KWO_YKYJ_KIND_MANAGER(IKWO_YKYJ_TaxItemManagerGCSD, "{777A3559-01BF-462D-971B-CBF0DF624EF1}")
KWO_YKYJ_KIND_MANAGER(IKWO_YKYJ_TaxItemManagerTXQSYFSD, "{EB4AF757-5ECF-446F-B6F3-2552FBE067EB}")
KWO_YKYJ_KIND_MANAGER(IKWO_YKYJ_TaxItemManagerQNJ, "{9DE73FDA-C700-4477-B051-33B4DB03C785}")
KWO_YKYJ_KIND_MANAGER(IKWO_YKYJ_TaxItemManagerNJLQ, "{555AB13A-AB46-4C37-B734-14D855FC7F8B}")
KWO_YKYJ_KIND_MANAGER(IKWO_YKYJ_TaxItemManagerTQTX, "{FF277458-F1C3-4E9F-AFE3-E2F6123D0860}")
KWO_YKYJ_KIND_MANAGER(IKWO_YKYJ_TaxItemManagerJCLDHTYCXBC, "{08B04656-D881-4CB5-B151-E909833C1D5C}")
KWO_YKYJ_KIND_MANAGER(IKWO_YKYJ_TaxItemManagerGQJL, "{9F5ABC74-EFAA-4156-BEDE-5A386AB9D51A}")
KWO_YKYJ_KIND_MANAGER(IKWO_YKYJ_TaxItemManagerHZXM, "{0DEF7DE0-8065-4EF6-9A04-A45F636274E9}")

#undef KWO_YKYJ_KIND_MANAGER

// The labour remuneration of insurance agents and securities brokers, one row per payee and month.
KWO_KIND_INTERFACE(IKWO_YKYJ_TaxItemManagerLWBCAccumulate, IKWO_YKYJ_TaxItemManagerLWBC,
                   "{9199A135-E576-4BA9-8430-06E8D9B7A120}");

}  // namespace kwo
