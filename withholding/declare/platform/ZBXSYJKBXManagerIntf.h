#pragma once
// The commercial health insurance records of the insurance information platform: one policy of one
// payee for one income month, downloaded with service J024, kept in KWO_YKYJ_SYJKBXMXB_ZBX, turned into
// the month's deduction of the wage and labour-remuneration rows, reported back with J025, exported
// and printed.
//
// Results are 0 for success and -1 for failure, the reason then in GetErrorInfo; after VerifyObjects
// and ImportToDKDJ the error info holds the import report. No call throws.

#include <string>
#include <utility>
#include <vector>

#include "framework/core/Amount.h"
#include "framework/module/BusinessObject.h"
#include "framework/module/RecordFields.h"
#include "framework/records/ErrorInfo.h"
#include "framework/records/Items.h"
#include "framework/services/ProgressViewIntf.h"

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

class IKWO_DeclareInfo;
class IKWO_YKYJ_TaxItems;

// The income items whose rows carry the platform deductions: income-item code and its table, in order.
using SDXMTables = std::vector<std::pair<std::string, std::string>>;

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

class IKWO_YKYJ_ZBXSYJKBXItems : public virtual IItems {
  public:
    KWO_INTERFACE("{8696AC43-5CA4-4478-93E0-2325843DB334}");
    using Base = IItems;

    virtual int AddItem(IKWO_YKYJ_ZBXSYJKBXItem* item) = 0;
    // Null outside 0 .. count-1.
    virtual Ref<IKWO_YKYJ_ZBXSYJKBXItem> GetItemAt(int index) = 0;
};

// Empty texts filter nothing; BDZT "00" lists every status.
class IKWO_YKYJ_ZBXSYJKBXQueryCondition : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{9412BCDA-4FFF-40E0-AFEA-71A2DF5F1E0E}");
    using Base = IBusinessObject;

    KWO_YKYJ_ZBXSYJKBX_QUERY_FIELDS(KWO_FIELD_ABSTRACT)
};

class IKWO_YKYJ_ZBXSYJKBXManager : public virtual IBusinessObject {
  public:
    KWO_INTERFACE("{CEAB2BA9-D58B-4C55-AD80-42E7E707C364}");
    using Base = IBusinessObject;

    virtual Ref<IErrorInfo> GetErrorInfo() = 0;
    // The map itself: changes through the reference change the manager's.
    virtual SDXMTables& GetSDXMTables() = 0;
    virtual void SetSDXMTables(SDXMTables tables) = 0;
    // Fetches the month's records from the platform and replaces the stored month with them (made when
    // null, emptied first).
    virtual int DownLoadSYJKBXXX(Ref<IKWO_YKYJ_ZBXSYJKBXItems>& items, IProgressView* progress) = 0;
    // Reports the month's health insurance schedule to the platform; 0 also when it has no rows.
    virtual int UpLoadSYJKBXXX(IKWO_DeclareInfo* info, IProgressView* progress) = 0;
    // Makes the qualifying records the deduction of their payees' rows of the income item "0100" or
    // "0401" and the month's schedule rows, in one transaction; the report stays in the error info.
    virtual int ImportToDKDJ(IKWO_YKYJ_ZBXSYJKBXItems* items, const std::string& sdxm,
                             IProgressView* progress) = 0;
    // The stored records of the month that the condition lets through (made when null, emptied first).
    virtual int LoadObjects(Ref<IKWO_YKYJ_ZBXSYJKBXItems>& items,
                            IKWO_YKYJ_ZBXSYJKBXQueryCondition* condition, IProgressView* progress) = 0;
    virtual int ExportObjects(IKWO_YKYJ_ZBXSYJKBXItems* items, const std::string& fileName,
                              IProgressView* progress) = 0;
    virtual int PrintObjects(IKWO_YKYJ_ZBXSYJKBXItems* items) = 0;
    // The records that qualify into `passed` (made when null, emptied first); the report of the others
    // and the counts become the error info's message.
    virtual int VerifyObjects(IKWO_YKYJ_ZBXSYJKBXItems* items, IKWO_YKYJ_TaxItems* taxItems,
                              Ref<IKWO_YKYJ_ZBXSYJKBXItems>& passed, const std::string& params) = 0;
    virtual std::string GetBDZTCaptionByCode(const std::string& code) = 0;
    virtual std::string GetBDZTCodeByCaption(const std::string& caption) = 0;
    virtual std::string GetDKZTCaptionByCode(const std::string& code) = 0;
    virtual std::string GetDKZTCodeByCaption(const std::string& caption) = 0;
    // "全部\r\n有效\r\n中止\r\n终止".
    virtual std::string GetBDZTCaptionList() = 0;
    // A condition on valid policies (BDZT "01").
    virtual Ref<IKWO_YKYJ_ZBXSYJKBXQueryCondition> NewQueryCondition() = 0;
    virtual Ref<IKWO_YKYJ_ZBXSYJKBXItems> NewItems() = 0;
    virtual Ref<IKWO_YKYJ_ZBXSYJKBXItem> NewItem() = 0;
};

}  // namespace kwo
