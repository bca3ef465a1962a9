#pragma once
// The non-resident equity-transfer form on the shared screens: its manager, the month of the
// non-resident declaration, and the record editor "09-02-16-00" opened through the frame.

#include "declaring/screens/GQZRScreenSource.h"
#include "nonresident/managers/FJMNeighboursIntf.h"
#include "nonresident/screens/FJMScreenServices.h"

namespace kwo::fjmscreens {

// The form's manager through the service factory; null with "创建非居民股权转让附表管理接口失败！" in
// `message` (traced under "[FJM_GQZRFB_Manager]").
Ref<IFJM_GQZRFB_Manager> FormManager(std::string& message);

class TFJMGQZRSource : public ui::IGQZRScreenSource {
  public:
    Ref<IGQZRFB_Manager> Manager(std::string& message) override;
    std::string Month() override { return CurrentSDYF(); }
    bool IsDeclared() override { return MonthDeclared(); }
    void OpenEditor(const std::string& gqzrwyid, QWidget* caller) override;
    std::string LayoutPrefix() override { return "KWO_FJM_GQZRFB_"; }
};

}  // namespace kwo::fjmscreens
