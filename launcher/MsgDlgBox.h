#pragma once
// The launcher's own message box: borderless, always on top, without a taskbar entry; a title bar, an
// icon with the message, an optional detail text behind a button, and the buttons of its kind.
//
//   kind 0 提示信息 / 1 错误信息 / 2 警告信息: 确定(&O)
//   kind 3 确认信息: 确定(&O), 取消
//   kind 4 确认信息: 是(&Y), 否(&N), 取消
//   kind 5 确认信息: 是(&Y), 否(&N)

#include <QDialog>
#include <QString>

class QLabel;
class QTextEdit;

namespace kwo::ui {
class TModalSpeedButton;
class TPNGImageButtonEx;
class TQombPanel;
class TWendrixImage;
}  // namespace kwo::ui

namespace kwo::launcher {

class Tfrm_MsgDlg : public QDialog {
    Q_OBJECT
  public:
    explicit Tfrm_MsgDlg(int kind, const QString& message, const QString& detail, QWidget* parent = nullptr);

    int Kind() const { return kind_; }
    // 1 left, 2 centre, 3 right; 0 until a button is pressed.
    int PressedButton() const { return pressed_; }
    bool HasDetail() const { return hasDetail_; }

    // Shows or hides the detail panel (the detail button's click).
    void ToggleDetail();

    ui::TQombPanel* pnlBody;
    ui::TWendrixImage* imgTitle;
    QLabel* lblSysTitle;
    ui::TPNGImageButtonEx* Image2;
    ui::TQombPanel* pnlMsg;
    ui::TWendrixImage* imgIcon;
    QLabel* lblMsg;
    ui::TQombPanel* pnlDetail;
    QTextEdit* moInfo;
    ui::TQombPanel* pnlButton;
    ui::TModalSpeedButton* sBtnLeft;
    ui::TModalSpeedButton* sBtnCenter;
    ui::TModalSpeedButton* sBtnRight;
    ui::TModalSpeedButton* sBtnDetail;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Arrange();
    void FitText();
    void PlaceButtons();
    void FitHeight();
    void Press(int button);

    int kind_;
    int pressed_ = 0;
    bool hasDetail_ = false;
};

// Shows the box modally. Kinds 0 to 2: 1 once the button was pressed; kinds 3 to 5: the button pressed
// (1 left, 2 centre, 3 right). Closed by Escape or the close picture: 3.
int ShowMsgDlg(int kind, const QString& message, const QString& detail = QString());

}  // namespace kwo::launcher
