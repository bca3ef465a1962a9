#pragma once
// The business-income UnionPay payment screen: the declarations with an amount due, of which the clerk
// pays one at a time on the bureau's UnionPay page in the default browser; the screen then asks whether
// the page was paid, records the answer and asks the bureau for the settlement.

#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <functional>

#include "payment/bizsettlecore/SCJYTaxPayManagerIntf.h"
#include "ui/views/FrmCustomedView.h"
#include "ui/views/VSTGridView.h"

namespace kwo::ui {

// The payment page of an order: the configured server only when it is an https address with a host,
// the page path and the order content as a percent-encoded query item; false with the reason otherwise.
bool PaymentPageUrl(const std::string& server, int port, const std::string& content, QUrl& url,
                    std::string& reason);

class TfrmYLJK : public Tfrm_CustomedViewer {
    Q_OBJECT
  public:
    explicit TfrmYLJK(QWidget* parent = nullptr);
    ~TfrmYLJK() override;

    TVSTGridViewer* Grid() const { return grid_; }
    bool Loaded() const { return loaded_; }
    // The bureau server of the module's sub-application: the platform bridge's unless replaced.
    std::function<bool(std::string& server, int& port)> ServerOf;

    QPushButton* btnLJJK = nullptr;
    QPushButton* btnJKFK = nullptr;
    QTimer* tmrLoadData = nullptr;

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void Load();
    void Pay();
    void FeedBack();

    ISCJYTaxPayManager* pay_ = nullptr;
    Ref<ITaxPayItems> items_;
    TVSTGridViewer* grid_ = nullptr;
    bool loaded_ = false;
};

}  // namespace kwo::ui
