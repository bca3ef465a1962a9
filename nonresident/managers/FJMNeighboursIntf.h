#pragma once
// What the non-resident managers use of the non-resident declaration and its attached forms, which
// are services of their own: the category (fill-report mode) manager with the declaration manager of
// the current income month and its re-total, the month summary records of each income item, and the
// two attached-form managers the declaration's categories name by GUID. Each is found by its GUID in
// the service library; until it registers, an operation that needs it fails with its accessor's text.

#include <string>

#include "framework/core/Amount.h"
#include "framework/module/BusinessObject.h"
#include "framework/records/ErrorInfo.h"
#include "outside/ravelin/ProgressViewIntf.h"

namespace kwo {

class IKWO_FJM_DeclareManager : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{6B0F2C1E-7A43-4E59-9D2B-31C8E5F0A417}");
    using Base = IBusinessObject;

    // Whether the current declaration record counts as declared.
    virtual bool IsDeclared() = 0;
    // The income month (yyyymm) the declaration works on.
    virtual std::string GetSDYF() = 0;
    // The declaration record of that month.
    virtual Ref<IBusinessObject> GetCurrentDeclareInfo() = 0;
    // Re-totals the declaration record from the stored rows; false with the reason in `error`.
    virtual bool Summarize(IBusinessObject* declaration, IErrorInfo* error, IProgressView* progress) = 0;
};

class IKWO_FJM_CategoryManager : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{9C4607D7-F45C-45F6-932D-9F5899968B93}");
    using Base = IBusinessObject;

    virtual Ref<IKWO_FJM_DeclareManager> GetDeclareManager() = 0;
};

// One agent's totals of one income item and month.
class IKWO_FJM_SBCBItem : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{2D7E9A40-58C1-4B3F-A6E2-0F94B1C7D853}");
    using Base = IBusinessObject;

    virtual std::string GetKJYF() = 0;
    virtual int GetSBRC() = 0;
    virtual int GetSBRS() = 0;
    virtual Amount GetSRE() = 0;
    virtual Amount GetMSSD() = 0;
    virtual Amount GetYNSE() = 0;
    virtual Amount GetYINGKJSE() = 0;
    virtual Amount GetYKJSE() = 0;
    virtual Amount GetYBTSE() = 0;
    virtual void SetKJYF(const std::string& value) = 0;
    virtual void SetSBRC(int value) = 0;
    virtual void SetSBRS(int value) = 0;
    virtual void SetSRE(Amount value) = 0;
    virtual void SetMSSD(Amount value) = 0;
    virtual void SetYNSE(Amount value) = 0;
    virtual void SetYINGKJSE(Amount value) = 0;
    virtual void SetYKJSE(Amount value) = 0;
    virtual void SetYBTSE(Amount value) = 0;
};

class IKWO_FJM_SBCBManager : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{46507939-4908-44CD-81FA-142604B5BD04}");
    using Base = IBusinessObject;

    // The current agent's record of the month and item (figures 0 when none is stored); 0 or -1.
    virtual int GetSBCBItem(Ref<IKWO_FJM_SBCBItem>& item, const std::string& sdyf,
                            const std::string& sdxm) = 0;
    // Stores the record ("SAVETYPE=INSERT" replaces the stored one); 0 or -1.
    virtual int SaveObject(IKWO_FJM_SBCBItem* item, const std::string& params, IProgressView* progress) = 0;
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
};

// The relief items of the non-resident declaration.
class IKWO_FJM_JMXXManager : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{AB13F46D-58A5-46F5-877C-AC30164CC0C3}");
    using Base = IBusinessObject;
};

// The equity-transfer attached form of the non-resident declaration.
class IFJM_GQZRFB_Manager : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{F8B20374-0CC2-450D-8B65-AC6D7A8DC306}");
    using Base = IBusinessObject;
};

// Throw ServiceUnavailable with "创建填写报表模式管理接口失败！" (and the factory's reason).
Ref<IKWO_FJM_CategoryManager> GetKWO_FJM_CategoryManager();
// Throws ServiceUnavailable with "创建非居民申报从表管理接口失败！".
Ref<IKWO_FJM_SBCBManager> GetKWO_FJM_SBCBManager();
// Null when the manager cannot be had, the failure traced under the manager's tag.
Ref<IKWO_FJM_JMXXManager> GetKWO_FJM_JMXXManager() noexcept;
Ref<IFJM_GQZRFB_Manager> GetFJM_GQZRFB_Manager() noexcept;

}  // namespace kwo
