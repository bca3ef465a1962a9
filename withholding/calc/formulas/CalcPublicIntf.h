#pragma once
// The calculation records of the withholding calculation: the base of every record (agent, month,
// payee), the record of one payee and income kind with its inputs and results, the list of records
// with its filter and paging, and the filter.
//
// The published property names of the records are the column names of the calculation tables. The
// payee's name, document and id are read live from the payee record; a record keeps no copy of them.

#include <cstdint>
#include <string>

#include "framework/core/Amount.h"
#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"
#include "framework/records/ErrorInfo.h"
#include "framework/records/Items.h"
#include "framework/records/PayeeKeyFields.h"
#include "framework/records/TaxDueFields.h"
#include "framework/records/TypedItems.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo {

class IYKYJCalcBase : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{E66B851C-CAD9-4D43-AFA9-C35426A7DA28}");
    using Base = IBusinessObject;

    virtual int GetKJYWRID() = 0;
    virtual std::string GetSDYF() = 0;
    // May be empty.
    virtual Ref<INsrItem> GetNsrItem() = 0;
    // The payee's texts; empty without a payee.
    virtual std::string GetNSRID() = 0;
    virtual std::string GetXM() = 0;
    virtual std::string GetZZLX() = 0;
    virtual std::string GetZZHM() = 0;
    virtual void SetKJYWRID(int value) = 0;
    virtual void SetSDYF(const std::string& value) = 0;
    virtual void SetNsrItem(INsrItem* payee) = 0;
    // Looks the payee up in the current agent's payee list; an id the list does not hold clears the
    // payee (no error).
    virtual void SetNSRID(const std::string& value) = 0;
    // Every published property both records have, then the source's payee.
    virtual void Assign(IYKYJCalcBase* source) = 0;
};

// The taxable income and the tax figures of a calculation, in the order both the calculation record and
// its split items publish them.
// clang-format off
#define KWO_YKYJ_TAX_FIGURES(X) \
    X(YNSSDE, MONEY)            \
    X(SL, MONEY)                \
    X(SSKCS, MONEY)             \
    KWO_TAX_DUE_FIELDS(X)
// clang-format on

// The fields of a calculation record (framework/module/RecordFields.h), in the order of its
// properties, in two runs around its published LastError: X read and written, R only read (SDXM is
// set by the kind). SL is a percent: 20 is 20 %.
// clang-format off
#define KWO_YKYJ_CALC_FIELDS_A(X, R, P) \
    R(SDXM, TEXT)                       \
    X(SDZM, TEXT)                       \
    X(SRE, MONEY)                       \
    X(MSSR, MONEY)                      \
    X(JCFY, MONEY)                      \
    X(ZXKC, MONEY)                      \
    X(QTKC, MONEY)                      \
    X(ZXFJKC, MONEY)                    \
    X(KCXMHJ, MONEY)                    \
    KWO_YKYJ_TAX_FIGURES(X)             \
    X(NJ, MONEY)                        \
    X(FY, MONEY)                        \
    X(ZYKCDJZE, MONEY)                  \
    X(DYGZ, MONEY)                      \
    X(DYGZJCFY, MONEY)                  \
    X(YGZXJSDYJCFYECE, MONEY)           \
    X(FTYFS, UINT)                      \
    X(Status, UINT)
#define KWO_YKYJ_CALC_FIELDS_B(X, R, P) \
    X(SREHJ, MONEY)                     \
    X(LJSRE, MONEY)                     \
    X(WYID, TEXT)
// clang-format on

// One payee, one income kind, one income month. CalcTax: 0 computed, -1 failed with the reason in
// GetLastError (the outputs computed so far stay written).
class IYKYJCalcItem : public virtual IYKYJCalcBase {
  public:
    KWO_INTERFACE("{42FEBCFA-2708-4B4D-AF35-93FB6664C597}");
    using Base = IYKYJCalcBase;

    KWO_YKYJ_CALC_FIELDS_A(KWO_FIELD_ABSTRACT, KWO_FIELD_ABSTRACT_GET, KWO_FIELD_SKIP)
    KWO_YKYJ_CALC_FIELDS_B(KWO_FIELD_ABSTRACT, KWO_FIELD_ABSTRACT_GET, KWO_FIELD_SKIP)
    virtual Ref<IErrorInfo> GetLastError() = 0;

    virtual int CalcTax() = 0;
};

// The filter of IYKYJCalcItems::Filte. An empty text does not filter.
class IYKYJCalcFilter : public virtual IInterface {
  public:
    KWO_INTERFACE("{B16217D1-07CA-4062-BD01-CEB18312B950}");

    KWO_PAYEE_KEY_FIELDS(KWO_FIELD_ABSTRACT)
    virtual void Clear() = 0;
};

// A list of calculation records (IItems::Add appends one and answers its index).
class IYKYJCalcItems : public virtual IItems {
  public:
    KWO_INTERFACE("{BEC150C4-EF4C-4D07-9424-995340ABA87A}");
    using Base = IItems;

    KWO_ITEMS_ABSTRACT(CalcItem, IYKYJCalcItem)
    // A new list of the records (the same objects) that pass every non-empty text of the filter: XM
    // and ZZHM and GH as substrings (exact case), ZZLX equal without regard to case. Empty for no
    // filter.
    virtual Ref<IYKYJCalcItems> Filte(IYKYJCalcFilter* filter) = 0;
    // Page `page` (from 1; 0 counts as 1) of `size` records: this very list when size is 0 or not below
    // the count, empty beyond the last page, else a new list.
    virtual Ref<IYKYJCalcItems> PageItems(uint32_t size, uint32_t page) = 0;
};

}  // namespace kwo
