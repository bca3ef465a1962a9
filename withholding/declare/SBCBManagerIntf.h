#pragma once
// The declaration sub-table KWO_YKYJ_SBCB: per agent, income month and income item one summary row of
// the month's income of the item. The sub-table manager is the only code that reads and writes it; the
// item managers refresh their item's row after each save of a month.
//
// Results are 0 for success and -1 for failure, the reason then in GetErrorInfo.

#include <string>

#include "framework/core/Amount.h"
#include "framework/module/BusinessObject.h"
#include "framework/records/ErrorInfo.h"
#include "framework/records/Items.h"
#include "framework/services/TesseraIntf.h"

namespace kwo {

class IKWO_YKYJ_SBCBItem : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{1DC5408A-04D7-470D-9AC2-4399C3E407EA}");
    using Base = IBusinessObject;

    virtual int GetKJYWRID() = 0;
    virtual std::string GetSDYF() = 0;
    virtual std::string GetKJYF() = 0;
    virtual std::string GetSDXM() = 0;
    virtual int GetSBRC() = 0;
    virtual int GetSBRS() = 0;
    virtual Amount GetSRE() = 0;
    virtual Amount GetKCJJCHJ() = 0;
    virtual Amount GetYBTSE() = 0;
    virtual Amount GetMSSD() = 0;
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    virtual int GetGXBZ() = 0;
    virtual void SetKJYWRID(int value) = 0;
    virtual void SetSDYF(const std::string& value) = 0;
    virtual void SetKJYF(const std::string& value) = 0;
    virtual void SetSDXM(const std::string& value) = 0;
    virtual void SetSBRC(int value) = 0;
    virtual void SetSBRS(int value) = 0;
    virtual void SetSRE(Amount value) = 0;
    virtual void SetKCJJCHJ(Amount value) = 0;
    virtual void SetYBTSE(Amount value) = 0;
    virtual void SetMSSD(Amount value) = 0;
    virtual void SetGXBZ(int value) = 0;
    // Copies KJYWRID, SDYF, SDXM, GXBZ, SRE, YBTSE, SBRS, SBRC and KJYF; KCJJCHJ and MSSD stay.
    virtual void CopyFrom(IKWO_YKYJ_SBCBItem* source) = 0;
};

class IKWO_YKYJ_SBCBItems : public virtual IItems {
  public:
    KWO_INTERFACE("{2F8626CE-CB99-46D8-9DF5-3955C8C4502E}");
    using Base = IItems;

    // Null outside 0 .. count-1.
    virtual Ref<IKWO_YKYJ_SBCBItem> GetSBCBItemAt(int index) = 0;
    virtual bool SetSBCBItemAt(int index, IKWO_YKYJ_SBCBItem* item) = 0;
    // The first entry with the same KJYWRID, SDYF and SDXM; -1 when none.
    virtual int IndexOfSBCBItem(IKWO_YKYJ_SBCBItem* item) = 0;
};

class IKWO_YKYJ_SBCBManager : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{345CC4FC-6695-493B-9253-AF3BFE7FC563}");
    using Base = IBusinessObject;

    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    virtual Ref<IKWO_YKYJ_SBCBItem> NewSBCBItem() = 0;
    virtual Ref<IKWO_YKYJ_SBCBItems> NewSBCBItems() = 0;
    // Every item in one transaction (the caller's when one is open); an empty list saves nothing, -1.
    virtual int SaveObjects(IKWO_YKYJ_SBCBItems* items, const std::string& params) = 0;
    // params "SAVETYPE=INSERT" (an update when the row exists), "SAVETYPE=UPDATE" or "SAVETYPE=DELETE";
    // the statement runs on `command`, or on a new command of the current connection when null.
    virtual int SaveObject(IKWO_YKYJ_SBCBItem* item, const std::string& params, IDBCommand* command) = 0;
    // The current agent's rows of the month; a month without rows leaves `items` as it was.
    virtual int GetSBCBItems(Ref<IKWO_YKYJ_SBCBItems>& items, const std::string& sdyf) = 0;
    // The stored row, else a new one (KJYF the month, counts and amounts 0, GXBZ 1); nothing is written.
    virtual int GetSBCBItem(Ref<IKWO_YKYJ_SBCBItem>& item, const std::string& sdyf,
                            const std::string& sdxm) = 0;
};

// The manager registered in the service factory, else created by its GUID and registered; null (and a
// trace line "[KWO_YKYJ_SBCBManager]…") when it can be had neither way.
Ref<IKWO_YKYJ_SBCBManager> GetKWO_YKYJ_SBCBManager() noexcept;

}  // namespace kwo
