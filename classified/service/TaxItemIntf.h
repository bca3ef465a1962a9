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

#include "declaring/rows/PayeeRecord.h"
#include "declaring/rows/TransferFields.h"
#include "framework/core/Amount.h"
#include "framework/core/DateTime.h"
#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"
#include "framework/records/ErrorInfo.h"
#include "framework/records/KindRecord.h"
#include "framework/records/TaxDueFields.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo {

// Finds the payee of a payee id; the manager that makes a row gives it one.
using FLSDNsrLoader = NsrFinder;

// The row's plain fields in the order the class publishes them (framework/module/RecordFields.h).
// clang-format off
#define KWO_FLSD_FIELDS(X) \
    X(KJYWRID, INT)        \
    X(WYID, TEXT)          \
    X(QSRQ, DATE)          \
    X(ZZRQ, DATE)          \
    X(SDYF, TEXT)          \
    X(KJYF, TEXT)          \
    X(SJLY, INT)           \
    X(SRE, MONEY)          \
    X(MSSD, MONEY)         \
    X(SREHS, MONEY)        \
    X(SJJZE, MONEY)        \
    X(JZLX, INT)           \
    X(ZYKCJZE, MONEY)      \
    X(ZYKCJZE_SX, MONEY)   \
    X(KCJJCXMHJ, MONEY)    \
    X(YNSSDE, MONEY)       \
    X(SQKCXMHJ, MONEY)     \
    X(MSXMHJ, MONEY)       \
    X(SL, MONEY)           \
    KWO_TAX_DUE_FIELDS(X)  \
    X(BZ, TEXT)            \
    X(CanSelectSl, BOOL)   \
    X(Tag, TEXT)           \
    X(QT, MONEY)           \
    X(QTHJ, MONEY)
// clang-format on

// The fields some kinds add to the row, in the order of their accessors (the property-transfer kinds'
// are the non-resident family's, nonresident/items/TaxItemIntf.h).
#define KWO_FLSD_CCZL_FIELDS(X) X(YXKCSF, MONEY) X(JCFY, MONEY)
#define KWO_FLSD_GQZR_FIELDS(X) X(TZDK, MONEY)
#define KWO_FLSD_LGH_FIELDS(X) X(CGYFS, INT) X(NCXYS, BOOL) X(JJBL, MONEY)

class IKWO_FLSD_TaxItem : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{657CBAED-9DA1-4174-87F7-DF62C9184EA8}");
    using Base = IBusinessObject;

    virtual Ref<IErrorInfo> GetErrorInfo() = 0;

    KWO_FLSD_FIELDS(KWO_FIELD_ABSTRACT)

    // The payee's texts when the row has a payee record, else the row's own.
    virtual std::string GetNSRID() = 0;
    KWO_PAYEE_TEXT_FIELDS(KWO_FIELD_ABSTRACT)
    virtual std::string GetGJ() = 0;
    // Another payee id (ignoring case) drops a cached payee record of another payee.
    virtual void SetNSRID(const std::string& value) = 0;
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
KWO_KIND_INTERFACE(IKWO_FLSD_TaxItemCCZL, IKWO_FLSD_TaxItem, "{88EB0CAB-6376-4781-85EF-988C10502B87}",
                   KWO_FLSD_CCZL_FIELDS);

// The property-transfer kinds: property transfer, auction and equity transfer.
KWO_KIND_INTERFACE(IKWO_FLSD_TaxItemCCZRBase, IKWO_FLSD_TaxItem, "{3E2FE4B7-651B-4EE7-BF71-CD1A5387F101}",
                   KWO_CCZR_FIELDS);

KWO_KIND_INTERFACE(IKWO_FLSD_TaxItemCCZR, IKWO_FLSD_TaxItemCCZRBase,
                   "{559DBCE2-B70E-4783-A460-33F581476105}");

KWO_KIND_INTERFACE(IKWO_FLSD_TaxItemPMSD, IKWO_FLSD_TaxItemCCZRBase, "{45ED0982-C1DF-4BE9-8B32-579BF2A3CA06}",
                   KWO_PMSD_FIELDS);

KWO_KIND_INTERFACE(IKWO_FLSD_TaxItemGQZR, IKWO_FLSD_TaxItemCCZRBase, "{99569649-CA58-4962-9308-0698AFB7D243}",
                   KWO_FLSD_GQZR_FIELDS);

// Interest, dividends and bonuses.
class IKWO_FLSD_TaxItemLGH : public virtual IKWO_FLSD_TaxItem {
    // CGYFS, the months of shareholding, 0..13 (13 for more than twelve).
    KWO_KIND_INTERFACE_HEAD(IKWO_FLSD_TaxItem, "{866E850D-05F3-4F0D-B843-28DC93B34425}", KWO_FLSD_LGH_FIELDS)
    // "－请选择－", "1个月".."12个月", "12个月以上"; index 0.
    virtual int GetCGYFSList(std::string& list, int& defaultIndex) = 0;
    virtual int StrToMonthCount(const std::string& text) = 0;
    virtual void MonthCountToStr(int count, std::string& text) = 0;
    // "0", "50", "100"; index 2.
    virtual int GetJJBLList(std::string& list, int& defaultIndex) = 0;
};

KWO_KIND_INTERFACE(IKWO_FLSD_TaxItemORSD, IKWO_FLSD_TaxItem, "{20117B7A-3930-4131-8396-95186DA08528}");

KWO_KIND_INTERFACE(IKWO_FLSD_TaxItemQTSDBase, IKWO_FLSD_TaxItem, "{4FC0E950-F4DB-4AC6-A1FE-277A380B424A}");

KWO_KIND_INTERFACE(IKWO_FLSD_TaxItemQTSD, IKWO_FLSD_TaxItemQTSDBase,
                   "{87ABCE97-3C4B-4E45-BC07-40F8D3B209FF}");

// The tax-deferred pension.
KWO_KIND_INTERFACE(IKWO_FLSD_TaxItemSYYL, IKWO_FLSD_TaxItemQTSDBase,
                   "{CDF1B878-39EA-430B-9E77-9CFF6E3F0678}");

}  // namespace kwo
