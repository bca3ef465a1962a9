#pragma once
// The tax-deferred pension insurance platform record, its list and its query condition
// (ZBXSYYLBXManagerIntf.h).

#include "withholding/declare/platform/PlatformRecordList.h"
#include "withholding/declare/platform/ZBXSYYLBXManagerIntf.h"

namespace kwo {

class TKWO_YKYJ_ZBXSYYLBXItem
    : public Extends<TKWO_YKYJ_ZBXSYYLBXItem, TBusinessObject, IKWO_YKYJ_ZBXSYYLBXItem> {
    KWO_PUBLISHED()
  public:
    KWO_YKYJ_ZBXSYYLBX_FIELDS(KWO_FIELD_OVERRIDE)
    std::string GetDKZTCaption() override;
    int Verify(IKWO_YKYJ_TaxItems* taxItems, std::string& field, const std::string& params,
               std::string& message) override;

  private:
    std::string CheckFields(std::string& field);

    KWO_YKYJ_ZBXSYYLBX_FIELDS(KWO_FIELD_MEMBER)
};

using TKWO_YKYJ_ZBXSYYLBXItems =
    platform::TPlatformRecordList<IKWO_YKYJ_ZBXSYYLBXItem, IKWO_YKYJ_ZBXSYYLBXItems>;

KWO_PLATFORM_QUERY_CONDITION(SYYLBX)

}  // namespace kwo
