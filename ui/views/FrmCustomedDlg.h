#pragma once
// The dialog every view module derives from: the base dialog with a drop shadow, a thin line under the
// title bar and over the button bar, centred on its screen.

#include "ui/kit/ShadowFrame.h"
#include "ui/views/FrmDlgBase.h"

namespace kwo::ui {

class Tfrm_CustomedDlg : public Tfrm_DlgBase {
    Q_OBJECT
  public:
    explicit Tfrm_CustomedDlg(QWidget* parent = nullptr);
    ~Tfrm_CustomedDlg() override;

    void SetClientSize(int width, int height) override;
    TFormShadow* Shadow() const { return shadow_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    TFormShadow* shadow_;
};

}  // namespace kwo::ui
