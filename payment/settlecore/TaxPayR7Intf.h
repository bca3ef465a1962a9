#pragma once
// The records of the withheld-tax payment: the levy details the bureau reports for a declaration, the
// payment batch that groups them (one per declaration to pay), the agent's three-party agreements, and
// the query condition of batches; their lists; and the report name of a declaration form code.
//
// Field lists are (C++ type, name, property kind) in published order; interface, record and property
// table are made from them.

#include <string>

#include "declaring/DeclareInfo.h"
#include "framework/core/Amount.h"
#include "framework/core/DateTime.h"
#include "framework/module/BusinessObject.h"
#include "framework/records/Items.h"

namespace kwo {

#define KWO_PAY_ACCESSORS(T, NAME, KIND) \
    virtual T Get##NAME() = 0;           \
    virtual void Set##NAME(const T& value) = 0;
#define KWO_PAY_MEMBER(T, NAME, KIND)         \
    T Get##NAME() override {                  \
        return NAME##_;                       \
    }                                         \
    void Set##NAME(const T& value) override { \
        NAME##_ = value;                      \
    }
#define KWO_PAY_FIELD(T, NAME, KIND) T NAME##_{};

// Levy detail of a debt.
#define KWO_PAY_ZSPM_FIELDS(X)         \
    X(std::string, YZPZXH, String)     \
    X(std::string, WYSBH, String)      \
    X(int, YZPZMXXH, Integer)          \
    X(Amount, YBTSE, Currency)         \
    X(std::string, SKGKDM, String)     \
    X(std::string, ZSSWJGDM, String)   \
    X(std::string, ZSXMDM, String)     \
    X(std::string, ZSXMMC, String)     \
    X(std::string, ZSPMDM, String)     \
    X(std::string, ZSPMMC, String)     \
    X(Amount, SL, Currency)            \
    X(DateTime, SKSSQ_Q, Date)         \
    X(DateTime, SKSSQ_Z, Date)         \
    X(DateTime, JKQX, Date)            \
    X(Amount, SJSE, Currency)          \
    X(std::string, SKSSSWJGDM, String) \
    X(std::string, SKSSSWJGMC, String)

// Payment batch, before and after its agreement (a read-only property).
#define KWO_PAY_PC_FIELDS_A(X)     \
    X(std::string, YZPZXH, String) \
    X(std::string, WYSBH, String)  \
    X(std::string, DZSPHM, String) \
    X(std::string, KKFHDM, String) \
    X(std::string, KKFHMC, String) \
    X(std::string, SDYF, String)   \
    X(std::string, BBLB, String)   \
    X(DateTime, SKSSQ_Q, Date)     \
    X(DateTime, SKSSQ_Z, Date)     \
    X(Amount, SJSE, Currency)      \
    X(Amount, SJSEHZ, Currency)    \
    X(Amount, YBTSE, Currency)     \
    X(Amount, YBTSEHZ, Currency)   \
    X(DateTime, JKQX, Date)        \
    X(DateTime, JKRQ, DateTime)    \
    X(int, JKZT, Integer)          \
    X(std::string, JKXX, String)   \
    X(int, KKFKTBBZ, Integer)      \
    X(std::string, SFXYH, String)
#define KWO_PAY_PC_FIELDS_B(X) X(std::string, YBLSH, String)

// Three-party agreement (agent, bank, tax authority), before and after its validity (read-only).
#define KWO_PAY_XY_FIELDS_A(X)         \
    X(std::string, SFXYDJUUID, String) \
    X(std::string, DJXH, String)       \
    X(std::string, SKSSSWJGDM, String) \
    X(std::string, SFXYH, String)      \
    X(std::string, YHHBDM, String)     \
    X(std::string, YHHBMC, String)     \
    X(std::string, YHYYWDDM, String)   \
    X(std::string, XZQHSZDM, String)   \
    X(std::string, QSYHHH, String)     \
    X(std::string, KHYHHH, String)     \
    X(std::string, JKZH, String)       \
    X(std::string, JKZHMC, String)     \
    X(std::string, SFXYZTDM, String)   \
    X(std::string, SFXYYZXX, String)   \
    X(std::string, SFXYYZTGRQ, String) \
    X(std::string, PKBZ, String)       \
    X(std::string, SJTBSJ, String)     \
    X(DateTime, GXSJ, DateTime)
#define KWO_PAY_XY_FIELDS_B(X) X(std::string, SKSSSWJGMC, String)

class ITaxPayR7ZSPMItem : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{B2E11249-96BC-4126-99C3-E6676F6E7633}");
    using Base = IBusinessObject;
    KWO_PAY_ZSPM_FIELDS(KWO_PAY_ACCESSORS)
};

class ITaxPayR7ZSPMItems : public virtual IItems {
  public:
    KWO_INTERFACE("{4948138C-505E-4EEC-BA8C-9180EA329B50}");
    using Base = IItems;
    virtual Ref<ITaxPayR7ZSPMItem> GetZSPMItem(int index) = 0;  // null out of range
    virtual Ref<ITaxPayR7ZSPMItem> AddNew() = 0;
    virtual Ref<ITaxPayR7ZSPMItem> NewItem() = 0;  // not added
    // The first detail of that number, -1 when none.
    virtual int IndexOfYZPZMXXH(int number) = 0;
};

class ITaxPayR7XYItem : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{1A28C272-4E6C-4AA1-8136-2B29EE55321B}");
    using Base = IBusinessObject;
    KWO_PAY_XY_FIELDS_A(KWO_PAY_ACCESSORS)
    KWO_PAY_XY_FIELDS_B(KWO_PAY_ACCESSORS)
    // True exactly when the agreement's state code is "02".
    virtual bool GetSFYX() = 0;
};

class ITaxPayR7XYItems : public virtual IItems {
  public:
    KWO_INTERFACE("{1AD91836-2BE1-4E82-A59D-C83AE4054084}");
    using Base = IItems;
    virtual Ref<ITaxPayR7XYItem> GetXYItem(int index) = 0;
    virtual Ref<ITaxPayR7XYItem> AddNew() = 0;
    virtual Ref<ITaxPayR7XYItem> NewItem() = 0;
    // First exact match, -1 when none.
    virtual int IndexOfSFXYH(const std::string& sfxyh) = 0;
    virtual int IndexOfJKZH(const std::string& jkzh) = 0;
    // The account of the first agreement of that account name; empty when none.
    virtual std::string GetJKZHByJKZHMC(const std::string& jkzhmc) = 0;
};

class ITaxPayR7PCItem : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{0AF6943D-EA6D-4AD3-AAEF-3CDA04433F25}");
    using Base = IBusinessObject;
    KWO_PAY_PC_FIELDS_A(KWO_PAY_ACCESSORS)
    KWO_PAY_PC_FIELDS_B(KWO_PAY_ACCESSORS)
    // The batch's own levy details.
    virtual Ref<ITaxPayR7ZSPMItems> GetZSPMItems() = 0;
    // The stored agreement of the batch's SFXYH; null when none (or the agreements cannot be read).
    virtual Ref<ITaxPayR7XYItem> GetSFXY() = 0;
    // "未缴款" ... "已缴款未反馈" for the states 0 to 5, empty for any other.
    virtual std::string GetJKZTText(int state) = 0;
};

class ITaxPayR7PCItems : public virtual IItems {
  public:
    KWO_INTERFACE("{EC7235D5-90A7-49B4-A032-A64B940DD21D}");
    using Base = IItems;
    virtual Ref<ITaxPayR7PCItem> GetPCItem(int index) = 0;
    virtual Ref<ITaxPayR7PCItem> AddNew() = 0;
    virtual Ref<ITaxPayR7PCItem> NewItem() = 0;
    virtual int IndexOfWYSBH(const std::string& wysbh) = 0;
    virtual int IndexOfYZPZXH(const std::string& yzpzxh) = 0;
};

class ITaxPayR7PCQueryCondition : public virtual IInterface {
  public:
    KWO_INTERFACE("{C0E072C3-43C8-482E-8EC3-1A8604CFC881}");
    using Base = IInterface;
    virtual int GetJKZT() = 0;
    virtual std::string GetSDYF_Q() = 0;
    virtual std::string GetSDYF_Z() = 0;
    virtual DateTime GetRQ_Q() = 0;
    virtual DateTime GetRQ_Z() = 0;
    virtual void SetJKZT(int value) = 0;
    virtual void SetRQ_Q(DateTime value) = 0;
    virtual void SetRQ_Z(DateTime value) = 0;
    virtual void SetSDYF_Q(const std::string& value) = 0;
    virtual void SetSDYF_Z(const std::string& value) = 0;
    // Any state (-1), open dates and months.
    virtual void Reset() = 0;
};

// A bank-side payment voucher set of one declaration: the voucher numbers of one download joined with
// ",", how many sets were stored for the declaration, when the current one was, and its amount.
class ITaxPayYHDJKPZItem : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{E75E477A-3F8C-4803-BA5D-2807E19C58A3}");
    using Base = IBusinessObject;
    virtual Ref<IKWO_DeclareInfo> GetDeclareInfo() = 0;
    virtual int GetDYCS() = 0;
    virtual DateTime GetDYSJ() = 0;
    virtual Amount GetSJJE() = 0;
    virtual std::string GetWYSBH() = 0;
    virtual std::string GetYHDZSPHM() = 0;
    virtual void SetDeclareInfo(IKWO_DeclareInfo* info) = 0;
    virtual void SetDYCS(int value) = 0;
    virtual void SetDYSJ(DateTime value) = 0;
    virtual void SetSJJE(Amount value) = 0;
    virtual void SetWYSBH(const std::string& value) = 0;
    virtual void SetYHDZSPHM(const std::string& value) = 0;
};

class ITaxPayYHDJKPZItems : public virtual IItems {
  public:
    KWO_INTERFACE("{8244EF26-0958-4BC8-BC5D-B696601BB0A6}");
    using Base = IItems;
    virtual Ref<ITaxPayYHDJKPZItem> GetYHDJKPZItem(int index) = 0;  // null out of range
    virtual Ref<ITaxPayYHDJKPZItem> AddNew() = 0;
    virtual Ref<ITaxPayYHDJKPZItem> NewItem() = 0;
};

// The report name of a declaration form code, used in payment messages; empty for an unknown code.
std::string GetBBLBName(const std::string& bblb);

}  // namespace kwo
