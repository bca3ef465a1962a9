#pragma once
// "江苏公告": the go-live notice of the online declaration for the tax offices of Jiangsu, shown until
// the office's go-live date.

#include <QPushButton>
#include <optional>
#include <string>

#include "framework/core/DateTime.h"
#include "shell/common/CustomDlgNew.h"
#include "ui/views/QombImageButton.h"

namespace kwo::olddesk {

// The go-live date and the picture state of a tax office (its first five characters decide); none for
// an office without one.
struct TGoLive {
    DateTime date;
    int pictureState = 0;
};
std::optional<TGoLive> GoLiveOf(const std::string& taxOfficeCode);

class Tfrm_OnlineTips : public shell::Tfrm_CustomDlgNew {
    Q_OBJECT
  public:
    Tfrm_OnlineTips(std::string taxOfficeCode, int pictureState, QWidget* parent = nullptr);
    const std::string& TaxOfficeCode() const { return code_; }
    ui::TPNGImageState* imgNotice;
    QPushButton* btnOk;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    std::string code_;
};

// 1 when the notice was shown, else 0.
int ShowOnlineTips(QWidget* owner, const std::string& taxOfficeCode, DateTime now = DateTime::Now());

}  // namespace kwo::olddesk
