#pragma once
// "CA校验提示": what the certificate plug-in shows when the area certificate cannot be used. The filer
// goes on with the certificate ("继续使用CA") or switches the sub-application to the declaration
// password ("使用申报密码").

#include <QLabel>

#include "ui/kit/KWOSpeedButton.h"
#include "ui/views/FrmCustomedDlg.h"

namespace kwo::auth {

class Tfrm_TJResultNew : public ui::Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    explicit Tfrm_TJResultNew(QWidget* parent = nullptr);

    void SetMessage(const QString& text) { lblMessage->setText(text); }

    QLabel* imgIcon;
    QLabel* lblMessage;
    ui::TKWOSpeedButton* btnContinue;
    ui::TKWOSpeedButton* btnUsePassword;

  private:
    void UsePasswordClick();
};

}  // namespace kwo::auth
