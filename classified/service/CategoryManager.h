#pragma once
// The category manager of classified income. It reads "KWO_FLSD_CategoryConfig.dat" of the
// configuration folder once, at construction: readable XML of RepType groups (TYPE 1 income
// categories, 2 attached-schedule categories) of RepCategory elements (CODE, CAPTION) of Report
// elements (CLASS: the manager's GUID, CAPTION, ENABLE, NbFuncCode). A report is kept only when its
// manager is known to its group's map, ENABLE reads TRUE in any letter case and, for an income kind the
// system settings switch off, its caption is not that kind's title; a category left without reports is
// dropped. A configuration that cannot be read leaves the lists as far as they were filled (traced).

#include <string>

#include "classified/service/CategoryManagerIntf.h"

namespace kwo {

class TKWO_FLSD_CategoryManager
    : public Extends<TKWO_FLSD_CategoryManager, TBusinessObject, IKWO_FLSD_CategoryManager> {
  public:
    static constexpr const char* kConfigFile = "KWO_FLSD_CategoryConfig.dat";

    // Reads the configuration of the configuration folder.
    TKWO_FLSD_CategoryManager();
    // Reads the configuration at `path` (tests).
    explicit TKWO_FLSD_CategoryManager(const std::string& path);

    Ref<IKWO_FLSD_CategoryItems> GetCategoryItems() override { return categories_; }
    Ref<IKWO_FLSD_CategoryItems> GetFBCategoryItems() override { return schedules_; }
    Ref<IKWO_FLSD_DeclareManager> GetDeclareManager() override;
    int ReSet() override;

  private:
    bool LoadItemFromXML(const std::string& path);

    Ref<IKWO_FLSD_CategoryItems> categories_;
    Ref<IKWO_FLSD_CategoryItems> schedules_;
    Ref<IKWO_FLSD_DeclareManager> declare_;
};

}  // namespace kwo
