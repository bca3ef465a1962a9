#pragma once
// The tax-deferred pension insurance records of the insurance information platform: one account of
// one payee for one income month, downloaded with service J060, kept in KWO_YKYJ_SYYLBXMXB_ZBX, turned
// into the month's deduction of the wage and labour-remuneration rows (at most the standards
// dictionary's rate of the row's income and its largest monthly deduction per payee and month), reported
// back with J061, exported and printed.
//
// Results as the health insurance manager's (ZBXSYJKBXManagerIntf.h).

#include <string>

#include "withholding/declare/platform/ZBXSYJKBXManagerIntf.h"

// The fields of a platform record (framework/module/RecordFields.h) in the order of its properties, in
// two runs around the published caption of DKZT; and the fields of the query condition.
// clang-format off
#define KWO_YKYJ_ZBXSYYLBX_FIELDS_A(X) \
    X(PushtotaxID, TEXT)               \
    X(NsrID, TEXT)                     \
    X(XM, TEXT)                        \
    X(GJ, TEXT)                        \
    X(ZZLX, TEXT)                      \
    X(ZZHM, TEXT)                      \
    X(SYYLZHBH, TEXT)                  \
    X(BSJYM, TEXT)                     \
    X(NDBF, MONEY)                     \
    X(YDBF, MONEY)                     \
    X(JFQQ, TEXT)                      \
    X(JFQZ, TEXT)                      \
    X(SBKCYF, TEXT)                    \
    X(BQKCJE, MONEY)                   \
    X(SJXGSJ, TEXT)                    \
    X(BDZT, TEXT)                      \
    X(DKZT, TEXT)
#define KWO_YKYJ_ZBXSYYLBX_FIELDS_B(X) X(YDPJBF, MONEY) X(GH, TEXT)
#define KWO_YKYJ_ZBXSYYLBX_FIELDS(X) KWO_YKYJ_ZBXSYYLBX_FIELDS_A(X) KWO_YKYJ_ZBXSYYLBX_FIELDS_B(X)
#define KWO_YKYJ_ZBXSYYLBX_QUERY_FIELDS(X) X(DKZT, TEXT) X(SYYLZHBH, TEXT) X(XM, TEXT) X(BSJYM, TEXT)
// clang-format on

namespace kwo {

class IKWO_YKYJ_ZBXSYYLBXItem : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{29BC4469-0A11-4EC5-AB32-549FE442730F}");
    using Base = IBusinessObject;

    KWO_YKYJ_ZBXSYYLBX_FIELDS(KWO_FIELD_ABSTRACT)
    virtual std::string GetDKZTCaption() = 0;
    // As the health insurance record's; a deduction cut to the cap passes with the warning as message.
    // The cap is the payee's for the month: a payee whose stored rows of any income item already carry
    // a pension deduction is refused as already deducted there.
    virtual int Verify(IKWO_YKYJ_TaxItems* taxItems, std::string& field, const std::string& params,
                       std::string& message) = 0;
};

KWO_PLATFORM_RECORD_INTERFACES(SYYLBX, "{234F545F-A760-40EE-910E-5E530F60BB50}",
                               "{103ACE0E-96E4-4207-993D-31658F2E8AC7}")

// NewQueryCondition gives a condition without filters.
class IKWO_YKYJ_ZBXSYYLBXManager : public virtual KWO_PLATFORM_MANAGER_BASE(SYYLBX) {
  public:
    KWO_INTERFACE("{7FB9EE17-5D9E-4AEA-8796-C780562F88DD}");
    using Base = IBusinessObject;

    KWO_PLATFORM_EXCHANGE(SYYLBX)
};

}  // namespace kwo
