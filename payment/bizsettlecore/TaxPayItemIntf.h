#pragma once
// The records of the business-income payment: the payment record of one declared investor (with its
// declaration record, its agreements and the agreement it is paid under), the investor's three-party
// agreements, their lists, and the condition of a load. The screens and the service both hold them
// through these interfaces.
//
// Field lists (framework/module/RecordFields.h) are in published order; the names are the columns of the
// payment tables (SCJY_WSJK, SCJY_YLJK, SCJY_SFXY), so a table row is copied in by name.

#include <string>

#include "framework/core/Amount.h"
#include "framework/core/DateTime.h"
#include "framework/module/BusinessObject.h"
#include "framework/records/Items.h"
#include "outside/scjyfeedback/SCJYDeclareFeedbackIntf.h"
#include "payment/settlecore/TaxPayR7Intf.h"

namespace kwo {

// The declaration kind of a payment record.
enum TSCJYBLB : int { blbNone = 0, blbJYSB = 1, blbNDHSQJ = 2 };

#define KWO_BIZPAY_ITEM_FIELDS(X) \
    X(WSJKID, INT)                \
    X(SKSSQQ, DATE)               \
    X(SKSSQZ, DATE)               \
    X(JKRQ, DATE)                 \
    X(JKQX, DATE)                 \
    X(JKXX, TEXT)                 \
    X(SDYF, TEXT)                 \
    X(DZSPHM, TEXT)               \
    X(KKFHDM, TEXT)               \
    X(KKFHMC, TEXT)               \
    X(YZPZXH, TEXT)               \
    X(BLB, INT)                   \
    X(SJSE, MONEY)                \
    X(SFXYID, INT)                \
    X(YHDZSPHM, TEXT)             \
    X(DYCS, INT)                  \
    X(YBLSH, TEXT)                \
    X(YBTSKXH, TEXT)              \
    X(SKSSSWJGDM, TEXT)           \
    X(VERSION, TEXT)              \
    X(ZNJ, MONEY)                 \
    X(ZNTS, INT)                  \
    X(HQQSXXJG, INT)              \
    X(JKLX, INT)

// An agreement: the fields of the withheld-tax agreement (the bureau's same record), its validity flag
// (computed, never set: it reads false), then the investor it was downloaded for and its row id.
#define KWO_BIZPAY_XY_FIELDS(X, C) \
    KWO_PAY_XY_SHARED_FIELDS(X)    \
    C(SFYX, BOOL)                  \
    X(ZZLX, INT)                   \
    X(ZZHM, TEXT)                  \
    X(SFXYID, INT)

class ISCJYTaxPayXYItem : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{D60A7AB7-1E90-4304-8FD4-4733585F27A8}");
    KWO_BIZPAY_XY_FIELDS(KWO_FIELD_ABSTRACT, KWO_FIELD_SKIP)
    virtual bool GetSFYX() = 0;
    // The enterprise's own agreement: its DJXH is the current agent's.
    virtual bool IsAgentAgreement() = 0;
};

class ISCJYTaxPayXYItems : public virtual IItems, public IAgreementRows<ISCJYTaxPayXYItem> {
  public:
    KWO_INTERFACE("{85F75038-7FE8-4228-BC33-9EA42204D9DC}");
    // The index of that very object, -1 when it is not in the list.
    virtual int IndexOf(ISCJYTaxPayXYItem* item) = 0;
    // Its former index, -1 (and nothing changed) when it is not in the list.
    virtual int Remove(ISCJYTaxPayXYItem* item) = 0;
    // The first agreement of that row id; null (and a trace line) when none.
    virtual Ref<ISCJYTaxPayXYItem> GetSCJYTaxPayXYItemFromSFXYID(int sfxyid) = 0;
};

class ITaxPayItem : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{DBE9BCD7-699D-4F2D-80D3-343CC66BA957}");
    virtual Ref<ISCJYDeclareInfo> GetDeclareInfo() = 0;
    // The agreement it is paid under; null until one is chosen.
    virtual Ref<ISCJYTaxPayXYItem> GetPayXY() = 0;
    virtual Ref<ISCJYTaxPayXYItems> GetXYItems() = 0;
    virtual void SetDeclareInfo(ISCJYDeclareInfo* info) = 0;
    virtual void SetPayXY(ISCJYTaxPayXYItem* agreement) = 0;
    virtual void SetXYItems(ISCJYTaxPayXYItems* agreements) = 0;
    KWO_BIZPAY_ITEM_FIELDS(KWO_FIELD_ABSTRACT)
    // Every published property of `other` into this record.
    virtual void Assign(ITaxPayItem* other) = 0;

    // The investor row of the declaration (never null for a record the service made).
    Ref<ISCJYTZZXX> Investor() { return GetDeclareInfo() ? GetDeclareInfo()->GetTZZXX() : nullptr; }
    Ref<ISCJYQYXX> Enterprise() { return GetDeclareInfo() ? GetDeclareInfo()->GetQYXX() : nullptr; }
};

class ITaxPayItems : public virtual IItems {
  public:
    KWO_INTERFACE("{4A47867A-DE18-49F1-8843-A1C0B83EA224}");
    virtual Ref<ITaxPayItem> GetTaxPayItem(int index) = 0;  // null out of range
    virtual bool SetTaxPayItem(int index, ITaxPayItem* item) = 0;
    virtual int IndexOfYZPZXH(const std::string& yzpzxh) = 0;  // first match, -1 when none
};

// Which payment records a load gives. A date filter counts only when it is after the minimum date.
// DeclareKind 1 prepayment, 2 annual, else both; PayState -1 any; UnpaidOnly only the unpaid or failed
// declarations of the last period.
#define KWO_BIZPAY_CONDITION_FIELDS(X) \
    X(DeclareKind, INT)                \
    X(PayTimeFrom, STAMP)              \
    X(PayTimeTo, STAMP)                \
    X(PayState, INT)                   \
    X(PeriodFrom, STAMP)               \
    X(PeriodTo, STAMP)                 \
    X(ExtraFilter, INT)                \
    X(WithAgreements, BOOL)            \
    X(AgreementSince, STAMP)           \
    X(UnpaidOnly, BOOL)

KWO_KIND_INTERFACE(ISCJYTaxPayCondition, IInterface, "{D4A6C76E-D61C-4A44-B20F-D1C203F2A896}",
                   KWO_BIZPAY_CONDITION_FIELDS);

}  // namespace kwo
