#pragma once
// The equity-transfer attached form of a month's declaration ("个人股东股权转让信息表"): for every
// equity-transfer income row of the month one record (the invested enterprise and its balance-sheet
// figures) with two lists, the transferors (one row per transfer contract of the payee) and the
// transferees (who acquired under which contract). The non-resident and the classified declarations
// carry the same form over their own tables; each module registers the manager under its own GUID
// (IFJM_GQZRFB_Manager, IFLSD_GQZRFB_Manager) and both hand out these records.
//
// Check answers true when its message is empty. The parameter text's "CHECK=ALL" collects every
// failing rule; any other value stops at the first.

#include <string>

#include "framework/core/Amount.h"
#include "framework/core/DateTime.h"
#include "framework/module/BusinessObject.h"
#include "framework/records/ErrorInfo.h"
#include "framework/records/Items.h"
#include "framework/services/ProgressViewIntf.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo {

// One transferor row: one transfer contract of the payee.
class IGQZR_TRANSFEROR_Item : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{C506C214-30F6-4A61-80D3-6F0FF5C27578}");
    using Base = IBusinessObject;

    virtual int GetKJYWRID() = 0;
    virtual std::string GetSDYF() = 0;
    virtual std::string GetNSRID() = 0;
    virtual std::string GetGQZRWYID() = 0;
    virtual std::string GetZRHTBH() = 0;
    virtual Amount GetGQZRFE() = 0;
    virtual Amount GetZRGQZQYZGFBZ() = 0;
    virtual Amount GetGQZRHTXYJG() = 0;
    virtual Amount GetGQYZ() = 0;
    virtual Amount GetXGHLSF() = 0;
    virtual Amount GetYHS() = 0;
    virtual bool GetSFFQDYNS() = 0;
    virtual std::string GetBABH() = 0;
    virtual std::string GetBZ() = 0;
    virtual bool Check(const std::string& params, std::string& message) = 0;
    // Every published property's text equal ignoring case.
    virtual bool Equals(IGQZR_TRANSFEROR_Item* other) = 0;
    virtual void SetKJYWRID(int value) = 0;
    virtual void SetSDYF(const std::string& value) = 0;
    virtual void SetNSRID(const std::string& value) = 0;
    virtual void SetGQZRWYID(const std::string& value) = 0;
    virtual void SetZRHTBH(const std::string& value) = 0;
    virtual void SetGQZRFE(Amount value) = 0;
    virtual void SetZRGQZQYZGFBZ(Amount value) = 0;
    virtual void SetGQZRHTXYJG(Amount value) = 0;
    virtual void SetGQYZ(Amount value) = 0;
    virtual void SetXGHLSF(Amount value) = 0;
    virtual void SetYHS(Amount value) = 0;
    virtual void SetSFFQDYNS(bool value) = 0;
    virtual void SetBABH(const std::string& value) = 0;
    virtual void SetBZ(const std::string& value) = 0;
};

// One transferee row. SRFLX 1 natural person, 2 organisation; YGQCRFGX 1 direct relative, 2 other.
class IGQZR_TRANSFEREE_Item : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{54642D0C-AEE0-4816-B98C-C27E54736287}");
    using Base = IBusinessObject;

    virtual int GetKJYWRID() = 0;
    virtual std::string GetSDYF() = 0;
    virtual std::string GetNSRID() = 0;
    virtual std::string GetGQZRWYID() = 0;
    virtual std::string GetZRHTBH() = 0;
    virtual int GetSRFLX() = 0;
    virtual std::string GetKJYWRBM() = 0;
    virtual std::string GetKJYWRMC() = 0;
    virtual Amount GetYHS() = 0;
    virtual int GetYGQCRFGX() = 0;
    virtual std::string GetBZ() = 0;
    virtual bool Check(const std::string& params, std::string& message) = 0;
    virtual bool Equals(IGQZR_TRANSFEREE_Item* other) = 0;
    virtual void SetKJYWRID(int value) = 0;
    virtual void SetSDYF(const std::string& value) = 0;
    virtual void SetNSRID(const std::string& value) = 0;
    virtual void SetGQZRWYID(const std::string& value) = 0;
    virtual void SetZRHTBH(const std::string& value) = 0;
    virtual void SetSRFLX(int value) = 0;
    virtual void SetKJYWRBM(const std::string& value) = 0;
    virtual void SetKJYWRMC(const std::string& value) = 0;
    virtual void SetYHS(Amount value) = 0;
    virtual void SetYGQCRFGX(int value) = 0;
    virtual void SetBZ(const std::string& value) = 0;
};

class IGQZR_TRANSFEROR_Items : public virtual IItems {
  public:
    KWO_INTERFACE("{FFC58063-375A-4D12-95D3-1FC9DB1C94EB}");
    using Base = IItems;

    virtual Ref<IGQZR_TRANSFEROR_Item> GetItems(int index) = 0;  // null outside the list
    // A new list holding the same row objects (not copies) of exactly that record id.
    virtual Ref<IGQZR_TRANSFEROR_Items> FilterByGQZRWYID(const std::string& id) = 0;
    virtual bool Equals(IGQZR_TRANSFEROR_Items* other) = 0;
    // Copies of the other list's rows.
    virtual void Assign(IGQZR_TRANSFEROR_Items* other) = 0;
    virtual bool SetItems(int index, IGQZR_TRANSFEROR_Item* item) = 0;
};

class IGQZR_TRANSFEREE_Items : public virtual IItems {
  public:
    KWO_INTERFACE("{6B4A08E3-2FD0-4A0A-94D2-A505633C7D08}");
    using Base = IItems;

    virtual Ref<IGQZR_TRANSFEREE_Item> GetItems(int index) = 0;
    virtual Ref<IGQZR_TRANSFEREE_Items> FilterByGQZRWYID(const std::string& id) = 0;
    virtual bool Equals(IGQZR_TRANSFEREE_Items* other) = 0;
    virtual void Assign(IGQZR_TRANSFEREE_Items* other) = 0;
    virtual bool SetItems(int index, IGQZR_TRANSFEREE_Item* item) = 0;
};

// One equity-transfer record, owned by one equity-transfer income row (GQZRWYID is that row's WYID).
// GH, XM, ZZLX, ZZHM and NSRSBH are read from the payee; setting NSRID looks the payee up (an id not
// among the payees leaves none, and NSRID then reads empty). GQZRGRSDSSBLX 0 the agent declares, 1 the
// invested enterprise.
class IGQZR_Item : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{CB213E66-3F26-4AD0-A074-F6DEDD217917}");
    using Base = IBusinessObject;

    virtual int GetKJYWRID() = 0;
    virtual std::string GetSDYF() = 0;
    virtual std::string GetNSRID() = 0;
    virtual std::string GetGQZRWYID() = 0;
    virtual Ref<INsrItem> GetNsr() = 0;
    virtual std::string GetGH() = 0;
    virtual std::string GetXM() = 0;
    virtual std::string GetZZLX() = 0;
    virtual std::string GetZZHM() = 0;
    virtual std::string GetNSRSBH() = 0;
    virtual int GetGQZRGRSDSSBLX() = 0;
    virtual std::string GetBTZQYKJYWRBM() = 0;
    virtual std::string GetBTZQYMC() = 0;
    virtual std::string GetBTZQYDJXH() = 0;
    virtual Amount GetBTZQYZCZB() = 0;
    virtual DateTime GetGQZRSJ() = 0;
    virtual Amount GetZRSQYZMJZCJE() = 0;
    virtual Amount GetSSZB() = 0;
    virtual Amount GetZBGJ() = 0;
    virtual Amount GetYYGJ() = 0;
    virtual Amount GetWFPLR() = 0;
    virtual Amount GetQTZCJE() = 0;
    virtual Amount GetYYGDZCDQYZRSJZCGYJZ() = 0;
    virtual int GetTag() = 0;
    virtual Ref<IGQZR_TRANSFEROR_Items> GetTransferors() = 0;
    virtual Ref<IGQZR_TRANSFEREE_Items> GetTransferees() = 0;

    virtual bool Check(const std::string& params, std::string& message) = 0;
    // A deep copy: the rows are copied.
    virtual Ref<IGQZR_Item> Clone() = 0;
    virtual bool Equals(IGQZR_Item* other) = 0;
    // Takes over the other's values (the payee looked up again) and copies of its rows.
    virtual void Assign(IGQZR_Item* other) = 0;
    // Both lists hold at least one row: the one fill rule of the form and its screens.
    virtual bool IsFilled() = 0;

    virtual void SetKJYWRID(int value) = 0;
    virtual void SetSDYF(const std::string& value) = 0;
    virtual void SetNSRID(const std::string& value) = 0;
    virtual void SetGQZRWYID(const std::string& value) = 0;
    virtual void SetNsr(INsrItem* payee) = 0;
    virtual void SetGQZRGRSDSSBLX(int value) = 0;
    virtual void SetBTZQYKJYWRBM(const std::string& value) = 0;
    virtual void SetBTZQYMC(const std::string& value) = 0;
    virtual void SetBTZQYDJXH(const std::string& value) = 0;
    virtual void SetBTZQYZCZB(Amount value) = 0;
    virtual void SetGQZRSJ(DateTime value) = 0;
    virtual void SetZRSQYZMJZCJE(Amount value) = 0;
    virtual void SetSSZB(Amount value) = 0;
    virtual void SetZBGJ(Amount value) = 0;
    virtual void SetYYGJ(Amount value) = 0;
    virtual void SetWFPLR(Amount value) = 0;
    virtual void SetQTZCJE(Amount value) = 0;
    virtual void SetYYGDZCDQYZRSJZCGYJZ(Amount value) = 0;
    virtual void SetTag(int value) = 0;
    virtual void SetTransferors(IGQZR_TRANSFEROR_Items* list) = 0;
    virtual void SetTransferees(IGQZR_TRANSFEREE_Items* list) = 0;
};

// The records of a month.
class IGQZR_Items : public virtual IItems {
  public:
    KWO_INTERFACE("{154D8065-5AEE-4139-9642-B002CBF4244C}");
    using Base = IItems;

    virtual Ref<IGQZR_Item> GetItems(int index) = 0;
    // 4 with no record; else 1, 2 or 3 by the records' fill (both lists with a row: filled).
    virtual int GetFillState() = 0;
    virtual Ref<IGQZR_Item> FindByGQZRWYID(const std::string& id) = 0;
    virtual int IndexOfGQZRWYID(const std::string& id) = 0;
    // Distinct payee ids ignoring case.
    virtual int GetNsrCount() = 0;
    virtual bool SetItems(int index, IGQZR_Item* item) = 0;
};

// The form's manager of the current month (the module's declare manager's) and agent. Results: 0
// success, -1 failure with the reason in GetErrorInfo (SaveObjects 1: some records failed).
class IGQZRFB_Manager : public virtual IBusinessObject {
  public:
    // The form's interface both twins answer besides their own.
    KWO_INTERFACE("{52B4876F-E3E3-4121-B95F-59C069DEB62D}");
    using Base = IBusinessObject;

    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    // The records whose income row exists: first the stored ones, then new ones in income order.
    virtual Ref<IGQZR_Items> GetItems() = 0;
    // Stored records whose income row is gone or whose payee is missing or abnormal.
    virtual Ref<IGQZR_Items> GetInvalidItems() = 0;
    // Loads the month when nothing is loaded; false with the reason when the load fails or a record
    // fails its check.
    virtual bool GetCanDeclare() = 0;
    virtual bool Init(IProgressView* progress) = 0;
    virtual Ref<IGQZR_Item> NewItem() = 0;
    virtual Ref<IGQZR_Items> NewItems() = 0;
    virtual Ref<IGQZR_TRANSFEROR_Item> NewTransferorItem() = 0;
    virtual Ref<IGQZR_TRANSFEREE_Item> NewTransfereeItem() = 0;
    // Saves (or with `remove` deletes) the record with its rows in one transaction.
    virtual int SaveObject(IGQZR_Item* item, bool remove) = 0;
    virtual int SaveObjects(IGQZR_Items* items, bool remove, IProgressView* progress) = 0;
    // One workbook per record with at least one contract pair, into `folder` (created when missing).
    virtual int ExportObjects(const std::string& folder, IProgressView* progress) = 0;
    // Clear (IBusinessObject's) empties both record lists and the error: the next Init loads anew.
};

}  // namespace kwo
