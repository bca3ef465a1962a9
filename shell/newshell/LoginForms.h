#pragma once
// The small forms around the login: the one-time tips on the real-name login, the QR code of the
// mobile app's download page, and the welcome picture shown while the client loads.

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <string>

#include "shell/common/CustomDlgNew.h"

namespace kwo::shell {

// Shows the tips once per user configuration ([LoginTips] TypeChange = "1" after "我知道了").
void ShowLoginTips(QWidget* owner);

// The QR code of a text (level L, 5 pixels a module, a quiet zone of 2 modules); null when the text
// does not fit a code.
QImage QRCodeImage(const std::string& text);
// "ewm.bmp" in the sub-application's temporary folder: the QR code of IdentifyURL + "/download.html"
// (level L, 5 pixels a module, a quiet zone of 2 modules). False without an IdentifyURL.
bool GenerateQRCode(std::string& fileName);
// The dialog with the download code, or "加载APP二维码失败，请联系服务提供商。".
void ShowDownloadAppView(QWidget* owner);

class TfrmDkdjWelcome : public QDialog {
  public:
    explicit TfrmDkdjWelcome(QWidget* parent = nullptr);
    // Shows the form modally; it closes by itself after 180 ticks of 10 ms.
    void ShowWelcome();
    int Ticks() const { return ticks_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QTimer* tmShow;
    QLabel* lblPosition;
    int ticks_ = 0;
};

}  // namespace kwo::shell
