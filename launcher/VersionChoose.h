#pragma once
// The choice between the old-rules client ("93", the 2018 forms) and the new-rules client ("M9", the
// 2019 forms) where both are installed.

#include <QDialog>
#include <QString>
#include <string>

namespace kwo::ui {
class TFormShadow;
class TKWOSpeedButton;
class TPNGImageButtonEx;
class TQombPanel;
}  // namespace kwo::ui

namespace kwo::launcher {

class Tfrm_VersionChoose : public QDialog {
    Q_OBJECT
  public:
    explicit Tfrm_VersionChoose(QWidget* parent = nullptr);
    ~Tfrm_VersionChoose() override;

    // "93", "M9", or empty when the form was closed.
    QString ChosenCode() const { return chosenCode_; }

    ui::TQombPanel* QombPanel1;
    ui::TPNGImageButtonEx* btn_Close;
    ui::TQombPanel* pnlMain;
    ui::TQombPanel* pnlTip;
    ui::TQombPanel* pnlBottom;
    ui::TKWOSpeedButton* btn_Add;
    ui::TKWOSpeedButton* KWOSpeedButton1;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void StartDrag();

    QString chosenCode_;
    ui::TFormShadow* shadow_;
};

// Shows the form and replaces `code` with the choice ("93", "M9" or empty).
void ChooseVersion(std::string& code);

}  // namespace kwo::launcher
