#pragma once
// The commercial health insurance platform record, its list and its query condition
// (ZBXSYJKBXManagerIntf.h).

#include "withholding/declare/platform/PlatformRecordList.h"
#include "withholding/declare/platform/ZBXSYJKBXManagerIntf.h"

namespace kwo {

// "01" 有效, "02" 中止, "03" 终止, "00" 全部 and back; empty for anything else.
std::string ZBXBDZTCaption(const std::string& code);
std::string ZBXBDZTCode(const std::string& caption);

class TKWO_YKYK_ZBXSYJKBXItem
    : public Extends<TKWO_YKYK_ZBXSYJKBXItem, TBusinessObject, IKWO_YKYJ_ZBXSYJKBXItem> {
    KWO_PUBLISHED()
  public:
    KWO_YKYJ_ZBXSYJKBX_FIELDS(KWO_FIELD_OVERRIDE)
    std::string GetRemark() override { return remark_; }
    void SetRemark(const std::string& value) override { remark_ = value; }
    std::string GetBDZTCaption() override { return ZBXBDZTCaption(BDZT_); }
    std::string GetDKZTCaption() override;
    int Verify(IKWO_YKYJ_TaxItems* taxItems, std::string& field, const std::string& params,
               std::string& message) override;

  private:
    // The record's own fields; empty when they pass.
    std::string CheckFields(std::string& field);

    KWO_YKYJ_ZBXSYJKBX_FIELDS(KWO_FIELD_MEMBER)
    std::string remark_;
};

using TKWO_YKYK_ZBXSYJKBXItems =
    platform::TPlatformRecordList<IKWO_YKYJ_ZBXSYJKBXItem, IKWO_YKYJ_ZBXSYJKBXItems>;

KWO_PLATFORM_QUERY_CONDITION(SYJKBX)

}  // namespace kwo
