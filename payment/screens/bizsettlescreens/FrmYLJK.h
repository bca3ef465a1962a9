#pragma once
// The business-income UnionPay payment screen: the declarations with an amount due, of which the clerk
// pays one at a time on the bureau's UnionPay page in the default browser; the screen then asks whether
// the page was paid, records the answer and asks the bureau for the settlement.

#include <QPushButton>
#include <QUrl>
#include <functional>

#include "payment/screens/bizsettlescreens/BizPayScreen.h"

namespace kwo::ui {

// The payment page of an order: the configured server only when it is an https address with a host,
// the page path and the order content as a percent-encoded query item; false with the reason otherwise.
bool PaymentPageUrl(const std::string& server, int port, const std::string& content, QUrl& url,
                    std::string& reason);

class TfrmYLJK : public TBizPayScreen {
    Q_OBJECT
  public:
    explicit TfrmYLJK(QWidget* parent = nullptr);
    // The bureau server of the module's sub-application: the platform bridge's unless replaced.
    std::function<bool(std::string& server, int& port)> ServerOf;

    QPushButton* btnLJJK = nullptr;
    QPushButton* btnJKFK = nullptr;

  protected:
    void Load() override;

  private:
    void Pay();
    void FeedBack();
};

}  // namespace kwo::ui
