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

#include "declaring/rows/PayeeRecord.h"
#include "declaring/rows/TransferFields.h"
#include "framework/core/Amount.h"
#include "framework/core/DateTime.h"
#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"
#include "framework/records/KindRecord.h"
#include "framework/records/TaxDueFields.h"
#include "payees/intf/TaxNsrManagerIntf.h"

// The row's stored fields without behaviour of their own (framework/module/RecordFields.h), in the
// order of its properties; the record lays out their members itself. KJYWRID, the identity texts and
// SDXM, which have behaviour, come before them in the properties.
// clang-format off
#define KWO_FJM_ITEM_FIELDS(X)                                                    \
    X(QSRQ, DATE)                                                                 \
    X(ZZRQ, DATE)                                                                 \
    X(SDYF, TEXT)                                                                 \
    X(KJYF, TEXT)                                                                 \
    X(SRE, MONEY)                                                                 \
    X(MSSD, MONEY)                                                                \
    X(SREHS, MONEY)                                                               \
    X(SJJZE, MONEY)                                                               \
    X(JZLX, INT) /* a code of the donation-method dictionary (limited or full) */ \
    X(ZYKCDJZE, MONEY)                                                            \
    X(ZYKCJZE_SX, MONEY)                                                          \
    X(KCJJCXMHJ, MONEY)                                                           \
    X(YNSSDE, MONEY)                                                              \
    X(JCFY, MONEY)                                                                \
    X(QT, MONEY)                                                                  \
    X(SQKCXMHJ, MONEY)                                                            \
    X(MSXMHJ, MONEY)                                                              \
    X(SL, MONEY)                                                                  \
    X(SSKCS, MONEY)                                                               \
    KWO_TAX_DUE_FIELDS(X)                                                         \
    X(BZ, TEXT)                                                                   \
    X(SJLY, INT)                                                                  \
    X(Tag, TEXT)                                                                  \
    X(ExcelContent, TEXT)                                                         \
    X(ErrorMsg, TEXT)                                                             \
    X(WYID, TEXT)
// clang-format on

// The fields some kinds add to the row, in the order of their accessors.
#define KWO_FJM_JCLDHTYCXBC_FIELDS(X) X(SJGZNXS, MONEY)
#define KWO_FJM_GPQQXQSR_FIELDS(X) X(LJXQSR, MONEY) X(GDYFS, INT) X(BCYNSSDE, MONEY)
#define KWO_FJM_GCSD_FIELDS(X) X(FY, MONEY)
#define KWO_FJM_LWBC_OWN_FIELDS(X) X(YXKCSF, MONEY) X(ZYCB, MONEY)
#define KWO_FJM_LWBC_FIELDS(X) KWO_FJM_GCSD_FIELDS(X) KWO_FJM_LWBC_OWN_FIELDS(X)
#define KWO_FJM_TREATY_FIELDS(X) X(XDSL, MONEY)
#define KWO_FJM_TXQSYFSD_FIELDS(X) KWO_FJM_TREATY_FIELDS(X) KWO_FJM_GCSD_FIELDS(X)
#define KWO_FJM_QNJ_FIELDS(X) X(DYGZ, MONEY) X(DYGZJCFY, MONEY) X(YGZXJSDYJCFYECE, MONEY) X(YXKCSF, MONEY)
#define KWO_FJM_LGH_FIELDS(X) X(XDSL, MONEY) X(JJBL, MONEY) X(NCXYS, BOOL)
#define KWO_FJM_GQZR_FIELDS(X) X(TZDK, MONEY) X(QTHJ, MONEY)

namespace kwo {

// Finds the payee of a payee id; the manager that makes a row gives it one.
using FJMNsrLoader = NsrFinder;

class IKWO_FJM_TaxItem : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{BFA28A12-8F18-44AB-985B-91D6C94EE75C}");
    using Base = IBusinessObject;

    // "<KJYWRID>_<NSRID>_<SDYF>_<SDXM>", or the row's WYID for the kinds that allow several rows of one
    // payee, month and item (author's remuneration, royalties, ordinary and other labour remuneration).
    virtual std::string GetItemKey() = 0;
    // The payee record: asked of the loader once for an empty slot (again after SetNsr(nullptr)).
    virtual Ref<INsrItem> GetNsr() = 0;
    // The stored fields without behaviour of their own.
    KWO_FJM_ITEM_FIELDS(KWO_FIELD_ABSTRACT)
    // The identity texts: the payee record's when the row has one, else the row's own; their setters
    // write the row's own values only.
    KWO_PAYEE_TEXT_FIELDS(KWO_FIELD_ABSTRACT)
    virtual std::string GetGJ() = 0;
    virtual std::string GetNSRID() = 0;
    virtual std::string GetSDXM() = 0;
    virtual FJMNsrLoader GetNsrLoader() = 0;
    virtual int GetKJYWRID() = 0;
    // True for the comprehensive-income kinds, false for the classified ones.
    virtual bool IsLDSD() = 0;
    // Null makes the loader be asked again on the next read.
    virtual void SetNsr(INsrItem* payee) = 0;
    // The identity setters write the row's own values only.
    virtual void SetNSRID(const std::string& value) = 0;
    // The interest and dividend kind resets its taxed share when the item changes.
    virtual void SetSDXM(const std::string& value) = 0;
    virtual void SetNsrLoader(FJMNsrLoader loader) = 0;
    virtual void SetKJYWRID(int value) = 0;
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

  protected:
    ~IKWO_FJM_TaxItem() = default;
};

// ---- the kinds: each answers IKWO_FJM_TaxItem and its own interface (and those it extends)

KWO_KIND_INTERFACE(IKWO_FJM_TaxItemWJRZCGZXJ, IKWO_FJM_TaxItem, "{A9C17327-9AA9-4711-8FA8-4FFC7D40B48F}");

KWO_KIND_INTERFACE(IKWO_FJM_TaxItemWJRYSYJJ, IKWO_FJM_TaxItem, "{8F9421F7-0334-4ACB-98C9-4BAE53816D7F}");

class IKWO_FJM_TaxItemJCLDHTYCXBC : public virtual IKWO_FJM_TaxItem {
    KWO_KIND_INTERFACE_HEAD(IKWO_FJM_TaxItem, "{22E5ABC6-A17F-4C6F-8BA2-511FE0864CD5}",
                            KWO_FJM_JCLDHTYCXBC_FIELDS)
    // "－请选择－,0.50,1.00,...,12.00" (half years); 0.
    virtual int GetSJGZNXSList(std::string& list) = 0;
};

class IKWO_FJM_TaxItemGPQQXQSR : public virtual IKWO_FJM_TaxItem {
    KWO_KIND_INTERFACE_HEAD(IKWO_FJM_TaxItem, "{E14FAAF9-A463-4F91-8D5E-47E221DD1D8A}",
                            KWO_FJM_GPQQXQSR_FIELDS)
    // "－请选择－", "1个月" .. "12个月", "12个月以上", CR LF between; 0.
    virtual int GetGDYFSList(std::string& list) = 0;
    virtual int GDYFSFromText(const std::string& text) = 0;
    virtual void GDYFSToText(int count, std::string& text) = 0;
};

// FY reads always 20 % of SRE to the cent, whatever was written.
KWO_KIND_INTERFACE(IKWO_FJM_TaxItemLWBC, IKWO_FJM_TaxItem, "{65D372F4-2476-4E0B-9383-17805D3B3E43}",
                   KWO_FJM_LWBC_FIELDS);

KWO_KIND_INTERFACE(IKWO_FJM_TaxItemGCSD, IKWO_FJM_TaxItem, "{DD0622EC-8346-4230-9105-3ADFC228DF96}",
                   KWO_FJM_GCSD_FIELDS);

// XDSL, the treaty rate in percent, reads -1 when none applies.
KWO_KIND_INTERFACE(IKWO_FJM_TaxItemTXQSYFSD, IKWO_FJM_TaxItem, "{390D2CE5-6180-4692-A587-77931F9573CC}",
                   KWO_FJM_TXQSYFSD_FIELDS);

class IKWO_FJM_TaxItemQNJ : public virtual IKWO_FJM_TaxItem {
    KWO_KIND_INTERFACE_HEAD(IKWO_FJM_TaxItem, "{7C4FBE71-876F-4083-A00D-98CC95EB3897}", KWO_FJM_QNJ_FIELDS)
    // 0 when the payee has a normal-wage row in the current income month; -1 with the reason.
    virtual int CheckGzxjExist(std::string& message) = 0;
};

// The classified kinds (taxed at a proportional rate). Their rows make their own unique id, which is
// the WYID every accessor reads and writes.
KWO_KIND_INTERFACE(IKWO_FJM_TaxItemFLDSD, IKWO_FJM_TaxItem, "{604202C3-CFCD-411F-B9B3-55DCCA3E9C73}");

class IKWO_FJM_TaxItemLGH : public virtual IKWO_FJM_TaxItemFLDSD {
    // JJBL, the taxed share of the income in percent, reads always 100 for items other than "0701"
    // and "0702"; NCXYS reads the stored flag, or a loaded payee that is the rural credit cooperative.
    KWO_KIND_INTERFACE_HEAD(IKWO_FJM_TaxItemFLDSD, "{3082448D-F43C-483B-8F86-3495258D85F9}",
                            KWO_FJM_LGH_FIELDS)
    // "0", "50", "100" with the default index 2.
    virtual int GetJJBLList(std::string& list, int& defaultIndex) = 0;
};

KWO_KIND_INTERFACE(IKWO_FJM_TaxItemCCZL, IKWO_FJM_TaxItemFLDSD, "{96AA6F82-3C48-414C-BCA8-A694D67ECE61}");

KWO_KIND_INTERFACE(IKWO_FJM_TaxItemORSD, IKWO_FJM_TaxItemFLDSD, "{82EB2EF1-D7A2-442B-93D0-E88B8B22F0CB}");

// The property-transfer kinds: the acquisition cost and the deductible taxes and fees.
KWO_KIND_INTERFACE(IKWO_FJM_TaxItemCCZRBase, IKWO_FJM_TaxItemFLDSD, "{51106276-4CDE-45E7-B6BE-249B17806E0E}",
                   KWO_CCZR_FIELDS);

KWO_KIND_INTERFACE(IKWO_FJM_TaxItemPMSD, IKWO_FJM_TaxItemCCZRBase, "{97C60FA7-1918-44E0-8A93-5E1E7425272F}",
                   KWO_PMSD_FIELDS);

KWO_KIND_INTERFACE(IKWO_FJM_TaxItemGQZR, IKWO_FJM_TaxItemCCZRBase, "{C741ECF2-E5E0-47AF-9456-4CCDF07A810B}",
                   KWO_FJM_GQZR_FIELDS);

KWO_KIND_INTERFACE(IKWO_FJM_TaxItemCCZR, IKWO_FJM_TaxItemCCZRBase, "{35D3609F-3C1A-4D7C-A0A4-38FE9CEB5FE9}");

}  // namespace kwo
