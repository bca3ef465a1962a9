#pragma once
// The classified equity-transfer form on the shared screens: its manager, the month of the classified
// declaration, the share of the enterprise's shares kept to 4 decimals, and the record editor
// "300-05-03-04-00" opened through the frame.

#include "classified/screens/FLSDScreenServices.h"
#include "declaring/screens/GQZRScreenSource.h"

namespace kwo::flsdscreens {

class TFLSDGQZRSource : public ui::IGQZRScreenSource {
  public:
    // Null with "创建分类所得股权转让附表管理接口失败！" in `message` (traced under "[FLSD_GQZRFB_Manager]").
    Ref<IGQZRFB_Manager> Manager(std::string& message) override;
    std::string Month() override;
    bool IsDeclared() override;
    void OpenEditor(const std::string& gqzrwyid, QWidget* caller) override;
    int ShareDecimals() override { return 4; }
    std::string LayoutPrefix() override { return "FLSD_QTFB_GQZRFB_"; }
};

}  // namespace kwo::flsdscreens
