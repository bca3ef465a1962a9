#pragma once
// The list of the payees whose status became abnormal (they left the agent): their deduction records
// can no longer be changed or declared.

#include <memory>

#include "deductions/deductcore/ZXFJKCBaseIntf.h"
#include "ui/views/FrmCustomedDlg.h"

namespace kwo::ui {

class TVSTGridViewer;

class TFrm_ZXFJKCErrorList : public Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    TFrm_ZXFJKCErrorList(IKWO_ZXFJKC_SBZBItems* heads, QWidget* parent = nullptr);
    ~TFrm_ZXFJKCErrorList() override;
    TVSTGridViewer* Grid() const { return grid_.get(); }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Ref<IKWO_ZXFJKC_SBZBItems> heads_;
    QWidget* clientPanel_ = nullptr;
    std::unique_ptr<TVSTGridViewer> grid_;
};

// Shows the dialog modally for a list with at least one head; nothing otherwise.
void ShowZXFJKCErrorList(IKWO_ZXFJKC_SBZBItems* heads, QWidget* parent = nullptr);

}  // namespace kwo::ui
