#pragma once
// The records of the withheld-tax payment: the levy details the bureau reports for a declaration, the
// payment batch that groups them (one per declaration to pay), the agent's three-party agreements, and
// the query condition of batches; their lists; and the report name of a declaration form code.
//
// Field lists (framework/module/RecordFields.h) are in published order; interface, record and property
// table are made from them. A list of two entry macros, (X, C), publishes between its fields a computed,
// read-only property C(NAME, KIND) that the record reads from NAME##Prop(); the interface and the
// members skip it (KWO_FIELD_SKIP), the property table takes it with KWO_PAY_COMPUTED_PROPERTY.

#include <string>

#include "declaring/DeclareInfo.h"
#include "framework/core/Amount.h"
#include "framework/core/DateTime.h"
#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"
#include "framework/records/Items.h"
#include "payment/settlecore/RecordLists.h"

namespace kwo {

// Levy detail of a debt.
#define KWO_PAY_ZSPM_FIELDS(X) \
    X(YZPZXH, TEXT)            \
    X(WYSBH, TEXT)             \
    X(YZPZMXXH, INT)           \
    X(YBTSE, MONEY)            \
    X(SKGKDM, TEXT)            \
    X(ZSSWJGDM, TEXT)          \
    X(ZSXMDM, TEXT)            \
    X(ZSXMMC, TEXT)            \
    X(ZSPMDM, TEXT)            \
    X(ZSPMMC, TEXT)            \
    X(SL, MONEY)               \
    X(SKSSQ_Q, DATE)           \
    X(SKSSQ_Z, DATE)           \
    X(JKQX, DATE)              \
    X(SJSE, MONEY)             \
    X(SKSSSWJGDM, TEXT)        \
    X(SKSSSWJGMC, TEXT)

#define KWO_PAY_COMPUTED_PROPERTY(NAME, KIND, ...) .Property(#NAME, &T::NAME##Prop)

// Payment batch, its agreement a computed property.
#define KWO_PAY_PC_FIELDS(X, C) \
    X(YZPZXH, TEXT)             \
    X(WYSBH, TEXT)              \
    X(DZSPHM, TEXT)             \
    X(KKFHDM, TEXT)             \
    X(KKFHMC, TEXT)             \
    X(SDYF, TEXT)               \
    X(BBLB, TEXT)               \
    X(SKSSQ_Q, DATE)            \
    X(SKSSQ_Z, DATE)            \
    X(SJSE, MONEY)              \
    X(SJSEHZ, MONEY)            \
    X(YBTSE, MONEY)             \
    X(YBTSEHZ, MONEY)           \
    X(JKQX, DATE)               \
    X(JKRQ, STAMP)              \
    X(JKZT, INT)                \
    X(JKXX, TEXT)               \
    X(KKFKTBBZ, INT)            \
    X(SFXYH, TEXT)              \
    C(SFXY, OBJECT)             \
    X(YBLSH, TEXT)

// Three-party agreement (agent, bank, tax authority): the fields both taxes' agreements share, then the
// withheld-tax agreement with its validity a computed property.
#define KWO_PAY_XY_SHARED_FIELDS(X) \
    X(SFXYDJUUID, TEXT)             \
    X(DJXH, TEXT)                   \
    X(SKSSSWJGDM, TEXT)             \
    X(SFXYH, TEXT)                  \
    X(YHHBDM, TEXT)                 \
    X(YHHBMC, TEXT)                 \
    X(YHYYWDDM, TEXT)               \
    X(XZQHSZDM, TEXT)               \
    X(QSYHHH, TEXT)                 \
    X(KHYHHH, TEXT)                 \
    X(JKZH, TEXT)                   \
    X(JKZHMC, TEXT)                 \
    X(SFXYZTDM, TEXT)               \
    X(SFXYYZXX, TEXT)               \
    X(SFXYYZTGRQ, TEXT)             \
    X(PKBZ, TEXT)                   \
    X(SJTBSJ, TEXT)                 \
    X(GXSJ, STAMP)
#define KWO_PAY_XY_FIELDS(X, C) KWO_PAY_XY_SHARED_FIELDS(X) C(SFYX, BOOL) X(SKSSSWJGMC, TEXT)

// The condition of a batch query.
#define KWO_PAY_PCCONDITION_FIELDS(X) \
    X(JKZT, INT) X(SDYF_Q, TEXT) X(SDYF_Z, TEXT) X(RQ_Q, STAMP) X(RQ_Z, STAMP)

// A bank-side voucher set (beside its declaration).
#define KWO_PAY_YHDJKPZ_FIELDS(X) X(DYCS, INT) X(DYSJ, STAMP) X(SJJE, MONEY) X(WYSBH, TEXT) X(YHDZSPHM, TEXT)

KWO_KIND_INTERFACE(ITaxPayR7ZSPMItem, IBusinessObject, "{B2E11249-96BC-4126-99C3-E6676F6E7633}",
                   KWO_PAY_ZSPM_FIELDS);

class ITaxPayR7ZSPMItems : public virtual IItems, public IRecordMaker<ITaxPayR7ZSPMItem> {
    KWO_KIND_INTERFACE_HEAD(IItems, "{4948138C-505E-4EEC-BA8C-9180EA329B50}")
    virtual Ref<ITaxPayR7ZSPMItem> GetZSPMItem(int index) = 0;  // null out of range
    // The first detail of that number, -1 when none.
    virtual int IndexOfYZPZMXXH(int number) = 0;
};

class ITaxPayR7XYItem : public virtual IBusinessObject {
    KWO_KIND_INTERFACE_HEAD(IBusinessObject, "{1A28C272-4E6C-4AA1-8136-2B29EE55321B}", KWO_PAY_XY_FIELDS,
                            KWO_FIELD_SKIP)
    // True exactly when the agreement's state code is "02".
    virtual bool GetSFYX() = 0;
};

class ITaxPayR7XYItems : public virtual IItems, public IAgreementRows<ITaxPayR7XYItem> {
    KWO_KIND_INTERFACE_HEAD(IItems, "{1AD91836-2BE1-4E82-A59D-C83AE4054084}")
};

class ITaxPayR7PCItem : public virtual IBusinessObject {
    KWO_KIND_INTERFACE_HEAD(IBusinessObject, "{0AF6943D-EA6D-4AD3-AAEF-3CDA04433F25}", KWO_PAY_PC_FIELDS,
                            KWO_FIELD_SKIP)
    // The batch's own levy details.
    virtual Ref<ITaxPayR7ZSPMItems> GetZSPMItems() = 0;
    // The stored agreement of the batch's SFXYH; null when none (or the agreements cannot be read).
    virtual Ref<ITaxPayR7XYItem> GetSFXY() = 0;
    // "未缴款" ... "已缴款未反馈" for the states 0 to 5, empty for any other.
    virtual std::string GetJKZTText(int state) = 0;
};

class ITaxPayR7PCItems : public virtual IItems, public IRecordMaker<ITaxPayR7PCItem> {
    KWO_KIND_INTERFACE_HEAD(IItems, "{EC7235D5-90A7-49B4-A032-A64B940DD21D}")
    virtual Ref<ITaxPayR7PCItem> GetPCItem(int index) = 0;
    virtual int IndexOfWYSBH(const std::string& wysbh) = 0;
    virtual int IndexOfYZPZXH(const std::string& yzpzxh) = 0;
};

class ITaxPayR7PCQueryCondition : public virtual IInterface {
    KWO_KIND_INTERFACE_HEAD(IInterface, "{C0E072C3-43C8-482E-8EC3-1A8604CFC881}", KWO_PAY_PCCONDITION_FIELDS)
    // Any state (-1), open dates and months.
    virtual void Reset() = 0;
};

// A bank-side payment voucher set of one declaration: the voucher numbers of one download joined with
// ",", how many sets were stored for the declaration, when the current one was, and its amount.
class ITaxPayYHDJKPZItem : public virtual IBusinessObject {
    KWO_KIND_INTERFACE_HEAD(IBusinessObject, "{E75E477A-3F8C-4803-BA5D-2807E19C58A3}")
    virtual Ref<IKWO_DeclareInfo> GetDeclareInfo() = 0;
    virtual void SetDeclareInfo(IKWO_DeclareInfo* info) = 0;
    KWO_PAY_YHDJKPZ_FIELDS(KWO_FIELD_ABSTRACT)
};

class ITaxPayYHDJKPZItems : public virtual IItems, public IRecordMaker<ITaxPayYHDJKPZItem> {
    KWO_KIND_INTERFACE_HEAD(IItems, "{8244EF26-0958-4BC8-BC5D-B696601BB0A6}")
    virtual Ref<ITaxPayYHDJKPZItem> GetYHDJKPZItem(int index) = 0;  // null out of range
};

// The report name of a declaration form code, used in payment messages; empty for an unknown code.
std::string GetBBLBName(const std::string& bblb);

}  // namespace kwo
