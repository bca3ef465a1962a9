#pragma once
// The non-resident income row as its managers and screens see it: one payee's income of one income
// item in one income month, the amounts its tax calculation fills in, and the list of its data faults.
//
// Results: CalcTax, Verify, GetSLList and the list getters answer 0 for success and -1 for failure.
// Verify never stops at the first fault: every fault is an entry of the JSON array in ErrorMsg
// (members "PropName", "RowId", "ErrorMsg", "Type" "Error" or "Hint"; at most one entry a property,
// the later error replacing the earlier message, a hint never replacing anything). A failed CalcTax
// leaves its reason as such an entry too, and the next Verify reports it again until a calculation
// succeeds. Rates (SL, treaty rates, shares) are percent numbers held as amounts: 20 means 20 %.
// No call throws.

#include <functional>
#include <string>

#include "framework/core/Amount.h"
#include "framework/core/DateTime.h"
#include "framework/module/BusinessObject.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo {

// Finds the payee of a payee id; null when there is none. The manager that makes a row gives it one.
using FJMNsrLoader = std::function<Ref<INsrItem>(const std::string& nsrid)>;

class IKWO_FJM_TaxItem : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{BFA28A12-8F18-44AB-985B-91D6C94EE75C}");
    using Base = IBusinessObject;

    // "<KJYWRID>_<NSRID>_<SDYF>_<SDXM>", or the row's WYID for the kinds that allow several rows of one
    // payee, month and item (author's remuneration, royalties, ordinary and other labour remuneration).
    virtual std::string GetItemKey() = 0;
    virtual std::string GetErrorMsg() = 0;
    // The payee record: asked of the loader once for an empty slot (again after SetNsr(nullptr)).
    virtual Ref<INsrItem> GetNsr() = 0;
    // The identity texts: the payee record's when the row has one, else the row's own.
    virtual std::string GetGH() = 0;
    virtual std::string GetXM() = 0;
    virtual std::string GetZZLX() = 0;
    virtual std::string GetZZHM() = 0;
    virtual std::string GetGJ() = 0;
    virtual std::string GetNSRID() = 0;
    virtual std::string GetTag() = 0;
    virtual std::string GetSDYF() = 0;
    virtual std::string GetKJYF() = 0;
    virtual DateTime GetQSRQ() = 0;
    virtual std::string GetSDXM() = 0;
    virtual DateTime GetZZRQ() = 0;
    virtual Amount GetSRE() = 0;
    virtual Amount GetSREHS() = 0;
    virtual int GetSJLY() = 0;
    virtual Amount GetSL() = 0;
    virtual Amount GetYBTSE() = 0;
    virtual Amount GetSJJZE() = 0;
    virtual Amount GetYKJSE() = 0;
    virtual Amount GetZYKCDJZE() = 0;
    virtual Amount GetZYKCJZE_SX() = 0;
    virtual Amount GetYNSSDE() = 0;
    virtual Amount GetYNSE() = 0;
    virtual Amount GetJMSE() = 0;
    virtual FJMNsrLoader GetNsrLoader() = 0;
    virtual int GetKJYWRID() = 0;
    // True for the comprehensive-income kinds, false for the classified ones.
    virtual bool IsLDSD() = 0;
    virtual Amount GetMSSD() = 0;
    virtual std::string GetBZ() = 0;
    virtual Amount GetKCJJCXMHJ() = 0;
    virtual Amount GetSQKCXMHJ() = 0;
    // A code of the donation-method dictionary (limited or full deduction).
    virtual int GetJZLX() = 0;
    virtual Amount GetMSXMHJ() = 0;
    virtual Amount GetSSKCS() = 0;
    virtual Amount GetJCFY() = 0;
    virtual Amount GetQT() = 0;
    virtual Amount GetYINGKJSE() = 0;
    virtual std::string GetExcelContent() = 0;
    virtual void SetYINGKJSE(Amount value) = 0;
    virtual void SetExcelContent(const std::string& value) = 0;
    virtual void SetErrorMsg(const std::string& value) = 0;
    virtual void SetQT(Amount value) = 0;
    virtual void SetJCFY(Amount value) = 0;
    virtual void SetSSKCS(Amount value) = 0;
    virtual void SetMSXMHJ(Amount value) = 0;
    virtual void SetJZLX(int value) = 0;
    virtual void SetSQKCXMHJ(Amount value) = 0;
    virtual void SetKCJJCXMHJ(Amount value) = 0;
    virtual void SetBZ(const std::string& value) = 0;
    // Null makes the loader be asked again on the next read.
    virtual void SetNsr(INsrItem* payee) = 0;
    // The identity setters write the row's own values only.
    virtual void SetGH(const std::string& value) = 0;
    virtual void SetXM(const std::string& value) = 0;
    virtual void SetZZLX(const std::string& value) = 0;
    virtual void SetZZHM(const std::string& value) = 0;
    virtual void SetNSRID(const std::string& value) = 0;
    virtual void SetSDYF(const std::string& value) = 0;
    virtual void SetKJYF(const std::string& value) = 0;
    // The interest and dividend kind resets its taxed share when the item changes.
    virtual void SetSDXM(const std::string& value) = 0;
    virtual void SetQSRQ(DateTime value) = 0;
    virtual void SetZZRQ(DateTime value) = 0;
    virtual void SetTag(const std::string& value) = 0;
    virtual void SetSRE(Amount value) = 0;
    virtual void SetSREHS(Amount value) = 0;
    virtual void SetSJLY(int value) = 0;
    virtual void SetSL(Amount value) = 0;
    virtual void SetYBTSE(Amount value) = 0;
    virtual void SetSJJZE(Amount value) = 0;
    virtual void SetYKJSE(Amount value) = 0;
    virtual void SetZYKCDJZE(Amount value) = 0;
    virtual void SetZYKCJZE_SX(Amount value) = 0;
    virtual void SetYNSSDE(Amount value) = 0;
    virtual void SetYNSE(Amount value) = 0;
    virtual void SetJMSE(Amount value) = 0;
    virtual void SetNsrLoader(FJMNsrLoader loader) = 0;
    virtual void SetKJYWRID(int value) = 0;
    virtual void SetMSSD(Amount value) = 0;
    // The checks of the row; `rowId` names the row in the entries ("-1" when empty).
    virtual int Verify(const std::string& rowId) = 0;
    // The kind's tax calculation; `params` is a key=value text (the screens pass the row's Tag, whose
    // "COL_USERCHANGE" names the property the user just changed).
    virtual int CalcTax(const std::string& params) = 0;
    // The rate choices, one a line (CR LF between lines), and the index of the default one. `list`
    // names on the way in the list asked for ("XDSL": the treaty rates of the kinds that have them).
    virtual int GetSLList(std::string& list, int& defaultIndex) = 0;
    // Empties the entered and computed amounts, the item code, the error list and the loader; the
    // deductions that describe the row (JCFY, QT, SQKCXMHJ, MSXMHJ, SSKCS, JZLX), identity and period
    // stay.
    virtual void ClearCalcData() = 0;
    virtual void ClearTag() = 0;
    virtual void SetTagValue(const std::string& key, const std::string& value) = 0;
    virtual std::string GetTagValue(const std::string& key) = 0;
    virtual int TagHasValue(const std::string& key) = 0;  // 1 when the key is present, else 0
    virtual void DeleteTagValue(const std::string& key) = 0;
    // Makes dependent fields agree with the others (the auction kind's certificate choice); 0.
    virtual int AdjustData() = 0;
    virtual void AddErrorMsg(const std::string& propName, const std::string& message,
                             const std::string& rowId, bool isHint) = 0;
    // The message of the first entry; empty when there is none.
    virtual std::string GetFirstErrorMsg() = 0;
    // The row's unique id, made when the row is made.
    virtual std::string GetWYID() = 0;
    virtual void SetWYID(const std::string& value) = 0;

  protected:
    ~IKWO_FJM_TaxItem() = default;
};

// ---- the kinds: each answers IKWO_FJM_TaxItem and its own interface (and those it extends)

class IKWO_FJM_TaxItemWJRZCGZXJ : public virtual IKWO_FJM_TaxItem {
  public:
    KWO_INTERFACE("{A9C17327-9AA9-4711-8FA8-4FFC7D40B48F}");
    using Base = IKWO_FJM_TaxItem;
};

class IKWO_FJM_TaxItemWJRYSYJJ : public virtual IKWO_FJM_TaxItem {
  public:
    KWO_INTERFACE("{8F9421F7-0334-4ACB-98C9-4BAE53816D7F}");
    using Base = IKWO_FJM_TaxItem;
};

class IKWO_FJM_TaxItemJCLDHTYCXBC : public virtual IKWO_FJM_TaxItem {
  public:
    KWO_INTERFACE("{22E5ABC6-A17F-4C6F-8BA2-511FE0864CD5}");
    using Base = IKWO_FJM_TaxItem;

    virtual Amount GetSJGZNXS() = 0;
    virtual void SetSJGZNXS(Amount value) = 0;
    // "－请选择－,0.50,1.00,...,12.00" (half years); 0.
    virtual int GetSJGZNXSList(std::string& list) = 0;
};

class IKWO_FJM_TaxItemGPQQXQSR : public virtual IKWO_FJM_TaxItem {
  public:
    KWO_INTERFACE("{E14FAAF9-A463-4F91-8D5E-47E221DD1D8A}");
    using Base = IKWO_FJM_TaxItem;

    virtual Amount GetLJXQSR() = 0;
    virtual int GetGDYFS() = 0;
    virtual Amount GetBCYNSSDE() = 0;
    virtual void SetBCYNSSDE(Amount value) = 0;
    virtual void SetLJXQSR(Amount value) = 0;
    virtual void SetGDYFS(int value) = 0;
    // "－请选择－", "1个月" .. "12个月", "12个月以上", CR LF between; 0.
    virtual int GetGDYFSList(std::string& list) = 0;
    virtual int GDYFSFromText(const std::string& text) = 0;
    virtual void GDYFSToText(int count, std::string& text) = 0;
};

class IKWO_FJM_TaxItemLWBC : public virtual IKWO_FJM_TaxItem {
  public:
    KWO_INTERFACE("{65D372F4-2476-4E0B-9383-17805D3B3E43}");
    using Base = IKWO_FJM_TaxItem;

    // Always 20 % of SRE to the cent, whatever was written.
    virtual Amount GetFY() = 0;
    virtual void SetFY(Amount value) = 0;
    virtual Amount GetYXKCSF() = 0;
    virtual Amount GetZYCB() = 0;
    virtual void SetYXKCSF(Amount value) = 0;
    virtual void SetZYCB(Amount value) = 0;
};

class IKWO_FJM_TaxItemGCSD : public virtual IKWO_FJM_TaxItem {
  public:
    KWO_INTERFACE("{DD0622EC-8346-4230-9105-3ADFC228DF96}");
    using Base = IKWO_FJM_TaxItem;

    virtual Amount GetFY() = 0;
    virtual void SetFY(Amount value) = 0;
};

class IKWO_FJM_TaxItemTXQSYFSD : public virtual IKWO_FJM_TaxItem {
  public:
    KWO_INTERFACE("{390D2CE5-6180-4692-A587-77931F9573CC}");
    using Base = IKWO_FJM_TaxItem;

    // The treaty rate in percent; -1 when none applies.
    virtual Amount GetXDSL() = 0;
    virtual void SetXDSL(Amount value) = 0;
    virtual Amount GetFY() = 0;
    virtual void SetFY(Amount value) = 0;
};

class IKWO_FJM_TaxItemQNJ : public virtual IKWO_FJM_TaxItem {
  public:
    KWO_INTERFACE("{7C4FBE71-876F-4083-A00D-98CC95EB3897}");
    using Base = IKWO_FJM_TaxItem;

    virtual Amount GetDYGZ() = 0;
    virtual Amount GetDYGZJCFY() = 0;
    virtual Amount GetYGZXJSDYJCFYECE() = 0;
    virtual Amount GetYXKCSF() = 0;
    virtual void SetYXKCSF(Amount value) = 0;
    virtual void SetDYGZ(Amount value) = 0;
    virtual void SetDYGZJCFY(Amount value) = 0;
    virtual void SetYGZXJSDYJCFYECE(Amount value) = 0;
    // 0 when the payee has a normal-wage row in the current income month; -1 with the reason.
    virtual int CheckGzxjExist(std::string& message) = 0;
};

// The classified kinds (taxed at a proportional rate). Their rows make their own unique id, which is
// the WYID every accessor reads and writes.
class IKWO_FJM_TaxItemFLDSD : public virtual IKWO_FJM_TaxItem {
  public:
    KWO_INTERFACE("{604202C3-CFCD-411F-B9B3-55DCCA3E9C73}");
    using Base = IKWO_FJM_TaxItem;
};

class IKWO_FJM_TaxItemLGH : public virtual IKWO_FJM_TaxItemFLDSD {
  public:
    KWO_INTERFACE("{3082448D-F43C-483B-8F86-3495258D85F9}");
    using Base = IKWO_FJM_TaxItemFLDSD;

    virtual Amount GetXDSL() = 0;
    virtual void SetXDSL(Amount value) = 0;
    // "0", "50", "100" with the default index 2.
    virtual int GetJJBLList(std::string& list, int& defaultIndex) = 0;
    // The taxed share of the income in percent (always 100 for items other than "0701" and "0702").
    virtual Amount GetJJBL() = 0;
    // The stored flag, or a loaded payee that is the rural credit cooperative.
    virtual bool GetNCXYS() = 0;
    virtual void SetJJBL(Amount value) = 0;
    virtual void SetNCXYS(bool value) = 0;
};

class IKWO_FJM_TaxItemCCZL : public virtual IKWO_FJM_TaxItemFLDSD {
  public:
    KWO_INTERFACE("{96AA6F82-3C48-414C-BCA8-A694D67ECE61}");
    using Base = IKWO_FJM_TaxItemFLDSD;
};

class IKWO_FJM_TaxItemORSD : public virtual IKWO_FJM_TaxItemFLDSD {
  public:
    KWO_INTERFACE("{82EB2EF1-D7A2-442B-93D0-E88B8B22F0CB}");
    using Base = IKWO_FJM_TaxItemFLDSD;
};

// The property-transfer kinds: the acquisition cost and the deductible taxes and fees.
class IKWO_FJM_TaxItemCCZRBase : public virtual IKWO_FJM_TaxItemFLDSD {
  public:
    KWO_INTERFACE("{51106276-4CDE-45E7-B6BE-249B17806E0E}");
    using Base = IKWO_FJM_TaxItemFLDSD;

    virtual Amount GetYXKCSF() = 0;
    virtual Amount GetCCYZ() = 0;
    virtual void SetYXKCSF(Amount value) = 0;
    virtual void SetCCYZ(Amount value) = 0;
};

class IKWO_FJM_TaxItemPMSD : public virtual IKWO_FJM_TaxItemCCZRBase {
  public:
    KWO_INTERFACE("{97C60FA7-1918-44E0-8A93-5E1E7425272F}");
    using Base = IKWO_FJM_TaxItemCCZRBase;

    // 1 when a certificate of the acquisition cost is provided, else 0.
    virtual int GetSFTGCCYZPZ() = 0;
    virtual void SetSFTGCCYZPZ(int value) = 0;
};

class IKWO_FJM_TaxItemGQZR : public virtual IKWO_FJM_TaxItemCCZRBase {
  public:
    KWO_INTERFACE("{C741ECF2-E5E0-47AF-9456-4CCDF07A810B}");
    using Base = IKWO_FJM_TaxItemCCZRBase;

    virtual Amount GetTZDK() = 0;
    virtual void SetTZDK(Amount value) = 0;
    virtual Amount GetQTHJ() = 0;
    virtual void SetQTHJ(Amount value) = 0;
};

class IKWO_FJM_TaxItemCCZR : public virtual IKWO_FJM_TaxItemCCZRBase {
  public:
    KWO_INTERFACE("{35D3609F-3C1A-4D7C-A0A4-38FE9CEB5FE9}");
    using Base = IKWO_FJM_TaxItemCCZRBase;
};

}  // namespace kwo
