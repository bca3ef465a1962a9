#pragma once
// "错误提示": the stored equity-transfer records whose income is gone, with why, and the button that
// deletes them with their rows.

#include <QPushButton>
#include <memory>
#include <string>

#include "declaring/equity/GQZRFBIntf.h"
#include "declaring/screens/FrmClearListBase.h"
#include "ui/views/VSTGridView.h"

namespace kwo::ui {

class Tfrm_GQZRErrorList : public TfrmClearListBase {
    Q_OBJECT
  public:
    // `layoutName`: the column layout of the grid, empty for the built-in columns.
    Tfrm_GQZRErrorList(IGQZRFB_Manager* manager, QWidget* parent, const std::string& layoutName = {});
    ~Tfrm_GQZRErrorList() override;

    // "立即清除": deletes the invalid records; closes with OK when that succeeded, else shows why and
    // stays.
    void btnClearClick() override;
    TVSTGridViewer* Grid() const { return grid_.get(); }

  private:
    Ref<IGQZRFB_Manager> manager_;
    std::unique_ptr<TVSTGridViewer> grid_;
};

}  // namespace kwo::ui
