#pragma once
// The commercial health insurance records of the insurance information platform: one policy of one
// payee for one income month, downloaded with service J024, kept in KWO_YKYJ_SYJKBXMXB_ZBX, turned into
// the month's deduction of the wage and labour-remuneration rows, reported back with J025, exported
// and printed.
//
// Results as PlatformManagerIntf.h says.

#include <string>

#include "framework/core/Amount.h"
#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"
#include "withholding/declare/platform/PlatformManagerIntf.h"

// The fields of a platform record (framework/module/RecordFields.h) in the order of its properties, in
// three runs around the published captions of BDZT and DKZT; and the fields of the query condition.
// clang-format off
#define KWO_YKYJ_ZBXSYJKBX_FIELDS_A(X) \
    X(PushtotaxID, TEXT)               \
    X(NsrID, TEXT)                     \
    X(GJ, TEXT)                        \
    X(XM, TEXT)                        \
    X(ZZLX, TEXT)                      \
    X(ZZHM, TEXT)                      \
    X(SYSBM, TEXT)                     \
    X(NDBF, MONEY)                     \
    X(NDKDKBF, MONEY)                  \
    X(YDBF, MONEY)                     \
    X(YDKDKBF, MONEY)                  \
    X(BQKCJE, MONEY)                   \
    X(SJXGSJ, TEXT)                    \
    X(BDSXRQ, TEXT)                    \
    X(BDZT, TEXT)
#define KWO_YKYJ_ZBXSYJKBX_FIELDS_B(X) X(DKZT, TEXT)
#define KWO_YKYJ_ZBXSYJKBX_FIELDS_C(X) X(GH, TEXT)
#define KWO_YKYJ_ZBXSYJKBX_FIELDS(X) \
    KWO_YKYJ_ZBXSYJKBX_FIELDS_A(X) KWO_YKYJ_ZBXSYJKBX_FIELDS_B(X) KWO_YKYJ_ZBXSYJKBX_FIELDS_C(X)
// SYSBM and XM match a part of the code and of the name.
#define KWO_YKYJ_ZBXSYJKBX_QUERY_FIELDS(X) X(BDZT, TEXT) X(DKZT, TEXT) X(SYSBM, TEXT) X(XM, TEXT)
// clang-format on

namespace kwo {

class IKWO_YKYJ_ZBXSYJKBXItem : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{E6DA3896-490E-4DDF-AE8B-CB4D7B3D54C9}");
    using Base = IBusinessObject;

    KWO_YKYJ_ZBXSYJKBX_FIELDS(KWO_FIELD_ABSTRACT)
    // A free remark of the record; no operation of the platform exchange reads or writes it.
    virtual std::string GetRemark() = 0;
    virtual void SetRemark(const std::string& value) = 0;
    virtual std::string GetBDZTCaption() = 0;
    virtual std::string GetDKZTCaption() = 0;
    // Whether the record may become the deduction of its payee's row among `taxItems` (the income item
    // named by "SDXM" in `params`): 0, or -1 with the field to mark and the reason. Its own fields are
    // checked first; only a record that passes them is tried on the payee's row.
    virtual int Verify(IKWO_YKYJ_TaxItems* taxItems, std::string& field, const std::string& params,
                       std::string& message) = 0;
};

// BDZT "00" lists every status.
KWO_PLATFORM_RECORD_INTERFACES(SYJKBX, "{8696AC43-5CA4-4478-93E0-2325843DB334}",
                               "{9412BCDA-4FFF-40E0-AFEA-71A2DF5F1E0E}")

// NewQueryCondition gives a condition on valid policies (BDZT "01").
class IKWO_YKYJ_ZBXSYJKBXManager : public virtual KWO_PLATFORM_MANAGER_BASE(SYJKBX) {
  public:
    KWO_INTERFACE("{CEAB2BA9-D58B-4C55-AD80-42E7E707C364}");
    using Base = IBusinessObject;

    KWO_PLATFORM_EXCHANGE(SYJKBX)
    virtual std::string GetBDZTCaptionByCode(const std::string& code) = 0;
    virtual std::string GetBDZTCodeByCaption(const std::string& caption) = 0;
    // "全部\r\n有效\r\n中止\r\n终止".
    virtual std::string GetBDZTCaptionList() = 0;
};

}  // namespace kwo
