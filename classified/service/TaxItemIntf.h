#pragma once
// The classified-income row as its managers and screens see it: one payee's income of one income item
// in one income month, with its deductions, the computed tax and the tax already withheld.
//
// Results: Verify answers -1 when a check fails (the error record holds code and message, `field` the
// property to focus), 0 when the row is valid, 1 when it is valid with a hint in the error record.
// CalcTax answers 0 after a complete calculation, -1 after a failure (code 1000001 in the error
// record). Rates are percent numbers held as amounts: 20 means 20 %. No call throws.

#include <functional>
#include <string>

#include "framework/core/Amount.h"
#include "framework/core/DateTime.h"
#include "framework/module/BusinessObject.h"
#include "framework/records/ErrorInfo.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo {

// Finds the payee of a payee id; null when there is none. The manager that makes a row gives it one.
using FLSDNsrLoader = std::function<Ref<INsrItem>(const std::string& nsrid)>;

// The row's plain fields in the order the class publishes them: type, name, property kind.
#define KWO_FLSD_FIELDS(X)          \
    X(int, KJYWRID, Integer)        \
    X(std::string, WYID, String)    \
    X(DateTime, QSRQ, Date)         \
    X(DateTime, ZZRQ, Date)         \
    X(std::string, SDYF, String)    \
    X(std::string, KJYF, String)    \
    X(int, SJLY, Integer)           \
    X(Amount, SRE, Currency)        \
    X(Amount, MSSD, Currency)       \
    X(Amount, SREHS, Currency)      \
    X(Amount, SJJZE, Currency)      \
    X(int, JZLX, Integer)           \
    X(Amount, ZYKCJZE, Currency)    \
    X(Amount, ZYKCJZE_SX, Currency) \
    X(Amount, KCJJCXMHJ, Currency)  \
    X(Amount, YNSSDE, Currency)     \
    X(Amount, SQKCXMHJ, Currency)   \
    X(Amount, MSXMHJ, Currency)     \
    X(Amount, SL, Currency)         \
    X(Amount, YNSE, Currency)       \
    X(Amount, JMSE, Currency)       \
    X(Amount, YINGKJSE, Currency)   \
    X(Amount, YKJSE, Currency)      \
    X(Amount, YBTSE, Currency)      \
    X(std::string, BZ, String)      \
    X(bool, CanSelectSl, Boolean)   \
    X(std::string, Tag, String)     \
    X(Amount, QT, Currency)         \
    X(Amount, QTHJ, Currency)

class IKWO_FLSD_TaxItem : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{657CBAED-9DA1-4174-87F7-DF62C9184EA8}");
    using Base = IBusinessObject;

    virtual Ref<IErrorInfo> GetErrorInfo() = 0;

#define KWO_FLSD_ACCESSORS(T, NAME, KIND) \
    virtual T Get##NAME() = 0;            \
    virtual void Set##NAME(const T& value) = 0;
    KWO_FLSD_FIELDS(KWO_FLSD_ACCESSORS)
#undef KWO_FLSD_ACCESSORS

    // The payee's texts when the row has a payee record, else the row's own.
    virtual std::string GetNSRID() = 0;
    virtual std::string GetGH() = 0;
    virtual std::string GetXM() = 0;
    virtual std::string GetZZLX() = 0;
    virtual std::string GetZZHM() = 0;
    virtual std::string GetGJ() = 0;
    // Another payee id (ignoring case) drops a cached payee record of another payee.
    virtual void SetNSRID(const std::string& value) = 0;
    virtual void SetGH(const std::string& value) = 0;
    virtual void SetXM(const std::string& value) = 0;
    virtual void SetZZLX(const std::string& value) = 0;
    virtual void SetZZHM(const std::string& value) = 0;
    virtual void SetGJ(const std::string& value) = 0;
    // The payee record: asked of the loader once per payee; null clears the mark so it is asked again.
    virtual Ref<INsrItem> GetNsrItem() = 0;
    virtual void SetNsrItem(INsrItem* payee) = 0;
    virtual void SetOnLoadNsrItem(FLSDNsrLoader loader) = 0;
    virtual std::string GetSDXM() = 0;
    virtual void SetSDXM(const std::string& value) = 0;
    virtual Amount GetExtraAmount() = 0;
    virtual void SetExtraAmount(Amount value) = 0;

    virtual int Verify(std::string& field) = 0;
    virtual int CalcTax(const std::string& params) = 0;
    virtual int ApplyDependentRules() = 0;
    // The rate choices, CR LF between, and the index of the default one.
    virtual int GetSLList(std::string& list, int& defaultIndex) = 0;
    // Back to a row without an income item: the amounts, the item and the loader cleared.
    virtual void ResetData() = 0;

    virtual void ClearTag() = 0;
    virtual void SetTagValue(const std::string& key, const std::string& value) = 0;
    virtual std::string GetTagValue(const std::string& key) = 0;
    virtual int QueryTagValue(const std::string& key) = 0;
    virtual void DeleteTagValue(const std::string& key) = 0;
    // "<KJYWRID>_<NSRID>_<SDYF>_<SDXM>".
    virtual std::string GetUniqueID() = 0;
};

// Property leasing.
class IKWO_FLSD_TaxItemCCZL : public virtual IKWO_FLSD_TaxItem {
  public:
    KWO_INTERFACE("{88EB0CAB-6376-4781-85EF-988C10502B87}");
    using Base = IKWO_FLSD_TaxItem;
    virtual Amount GetYXKCSF() = 0;
    virtual Amount GetJCFY() = 0;
    virtual void SetYXKCSF(Amount value) = 0;
    virtual void SetJCFY(Amount value) = 0;
};

// The property-transfer kinds: property transfer, auction and equity transfer.
class IKWO_FLSD_TaxItemCCZRBase : public virtual IKWO_FLSD_TaxItem {
  public:
    KWO_INTERFACE("{3E2FE4B7-651B-4EE7-BF71-CD1A5387F101}");
    using Base = IKWO_FLSD_TaxItem;
    virtual Amount GetYXKCSF() = 0;
    virtual Amount GetCCYZ() = 0;
    virtual void SetYXKCSF(Amount value) = 0;
    virtual void SetCCYZ(Amount value) = 0;
};

class IKWO_FLSD_TaxItemCCZR : public virtual IKWO_FLSD_TaxItemCCZRBase {
  public:
    KWO_INTERFACE("{559DBCE2-B70E-4783-A460-33F581476105}");
    using Base = IKWO_FLSD_TaxItemCCZRBase;
};

class IKWO_FLSD_TaxItemPMSD : public virtual IKWO_FLSD_TaxItemCCZRBase {
  public:
    KWO_INTERFACE("{45ED0982-C1DF-4BE9-8B32-579BF2A3CA06}");
    using Base = IKWO_FLSD_TaxItemCCZRBase;
    // 1 with a voucher of the property's cost, 0 without.
    virtual int GetSFTGCCYZPZ() = 0;
    virtual void SetSFTGCCYZPZ(int value) = 0;
};

class IKWO_FLSD_TaxItemGQZR : public virtual IKWO_FLSD_TaxItemCCZRBase {
  public:
    KWO_INTERFACE("{99569649-CA58-4962-9308-0698AFB7D243}");
    using Base = IKWO_FLSD_TaxItemCCZRBase;
    virtual Amount GetTZDK() = 0;
    virtual void SetTZDK(Amount value) = 0;
};

// Interest, dividends and bonuses.
class IKWO_FLSD_TaxItemLGH : public virtual IKWO_FLSD_TaxItem {
  public:
    KWO_INTERFACE("{866E850D-05F3-4F0D-B843-28DC93B34425}");
    using Base = IKWO_FLSD_TaxItem;
    // Months of shareholding, 0..13 (13 for more than twelve).
    virtual int GetCGYFS() = 0;
    virtual bool GetNCXYS() = 0;
    virtual void SetCGYFS(int value) = 0;
    virtual void SetNCXYS(bool value) = 0;
    // "－请选择－", "1个月".."12个月", "12个月以上"; index 0.
    virtual int GetCGYFSList(std::string& list, int& defaultIndex) = 0;
    virtual int StrToMonthCount(const std::string& text) = 0;
    virtual void MonthCountToStr(int count, std::string& text) = 0;
    virtual Amount GetJJBL() = 0;
    virtual void SetJJBL(Amount value) = 0;
    // "0", "50", "100"; index 2.
    virtual int GetJJBLList(std::string& list, int& defaultIndex) = 0;
};

class IKWO_FLSD_TaxItemORSD : public virtual IKWO_FLSD_TaxItem {
  public:
    KWO_INTERFACE("{20117B7A-3930-4131-8396-95186DA08528}");
    using Base = IKWO_FLSD_TaxItem;
};

class IKWO_FLSD_TaxItemQTSDBase : public virtual IKWO_FLSD_TaxItem {
  public:
    KWO_INTERFACE("{4FC0E950-F4DB-4AC6-A1FE-277A380B424A}");
    using Base = IKWO_FLSD_TaxItem;
};

class IKWO_FLSD_TaxItemQTSD : public virtual IKWO_FLSD_TaxItemQTSDBase {
  public:
    KWO_INTERFACE("{87ABCE97-3C4B-4E45-BC07-40F8D3B209FF}");
    using Base = IKWO_FLSD_TaxItemQTSDBase;
};

// The tax-deferred pension.
class IKWO_FLSD_TaxItemSYYL : public virtual IKWO_FLSD_TaxItemQTSDBase {
  public:
    KWO_INTERFACE("{CDF1B878-39EA-430B-9E77-9CFF6E3F0678}");
    using Base = IKWO_FLSD_TaxItemQTSDBase;
};

}  // namespace kwo
