#pragma once
// "过期提醒": the area certificate expired; how to renew it. The addresses of the certificate
// authority's assistant program, its self-service portal and its page of service windows, and its
// hotline, are system settings of section "SHCAOverdue" ("AssistantUrl", "PortalUrl", "WindowsUrl",
// "Hotline"). A link opens only an http or https address.

#include <QLabel>
#include <QPushButton>
#include <string>

#include "shell/common/CustomDlgNew.h"

namespace kwo::shell {

class Tfrm_SHCAOverdue : public Tfrm_CustomDlgNew {
    Q_OBJECT
  public:
    // `date`: the expiry date, "yyyyMMdd".
    explicit Tfrm_SHCAOverdue(const std::string& date, QWidget* parent = nullptr);
    // "yyyyMMdd" as "yyyy年MM月dd日".
    static QString DateText(const std::string& date);
    // Opens the address with the desktop; false (nothing opened) for anything but http or https.
    static bool OpenLink(const QString& address);

    QLabel* lblDate;
    QPushButton* btnSave;
    QPushButton* lblAssistant;
    QPushButton* lblPortal;
    QPushButton* lblWindows;

  protected:
    // The notice may come while the clerk works in another window: it comes to the front, restored
    // when it was minimised.
    void showEvent(QShowEvent* event) override;
};

// Shows the notice modally; always true.
bool ShowSHCAOverdue(const std::string& date);

}  // namespace kwo::shell
