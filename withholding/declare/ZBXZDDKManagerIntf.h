#pragma once
// The insurance deduction voucher manager: the agent's identity certificate of a month for the
// insurance information platform (the voucher SFPZ), downloaded from the bureau with service J059
// and kept per agent, month and kind in KWO_YKYJ_ZBXSFPZXXB for the insurance exchanges.
//
// Results are 0 for success and -1 for failure, the reason then in GetLastError.

#include <string>

#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"
#include "framework/records/ErrorInfo.h"
#include "framework/services/ProgressViewIntf.h"

// The fields of a voucher (framework/module/RecordFields.h), in the order of its properties and of the
// table's columns.
// clang-format off
#define KWO_YKYJ_ZBXSFPZ_FIELDS(X) \
    X(KJYWRID, INT)                \
    X(SDYF, TEXT)                  \
    X(SFPZ, TEXT)                  \
    X(PZLX, INT)                   \
    X(SFSC, INT)                   \
    X(SCSJ, TEXT)
// clang-format on

namespace kwo {

// PZLX: the kinds of voucher.
inline constexpr int kVoucherHealth = 0;   // commercial health insurance
inline constexpr int kVoucherPension = 1;  // tax-deferred pension insurance

class IKWO_YKYJ_ZBXSFPZInfo : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{8EA4BB1F-7EE6-49DF-A473-7DEC68CF2137}");
    using Base = IBusinessObject;

    KWO_YKYJ_ZBXSFPZ_FIELDS(KWO_FIELD_ABSTRACT)
};

class IKWO_YKYJ_ZBXZDDKManager : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{2764092C-6DFE-468A-AD8A-0CE30A2FD4BE}");
    using Base = IBusinessObject;

    virtual Ref<IErrorInfo> GetLastError() = 0;
    // The same record as GetLastError.
    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    virtual Ref<IKWO_YKYJ_ZBXSFPZInfo> NewSFPZInfo() = 0;
    // Replaces the row of the voucher's agent, month and kind (one statement: the old row stays when
    // the new one cannot be written).
    virtual int SaveSFPZInfo(IKWO_YKYJ_ZBXSFPZInfo* info) = 0;
    // The stored voucher of the kind for the current agent and the declaration manager's month into
    // `info` (made when null); without a row `info` keeps its values.
    virtual int LoadCurSFPZInfo(int kind, Ref<IKWO_YKYJ_ZBXSFPZInfo>& info) = 0;
    // Downloads and stores the month's voucher of the kind; `password` is the declaration password,
    // used for the authentication kind "0006".
    virtual int DownLoadSFPZInfo(const std::string& password, int kind, IProgressView* progress) = 0;
};

}  // namespace kwo
