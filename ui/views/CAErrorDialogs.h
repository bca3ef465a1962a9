#pragma once
// The explanations of certificate problems: why the certificate could not be used (three pages) and
// that its driver is missing. The links open addresses that are settings.

#include "ui/views/FrmCustomedDlg.h"

namespace kwo::ui {

// Where the links of the certificate dialogs lead and whom the user calls.
struct CertificateLinks {
    QString driverDownload;
    QString authorityDrivers;
    QString hotline;
};

class Tfrm_CANumberErr : public Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    // Page 0 the certificate could not be opened, 1 wrong password, 2 any other error.
    Tfrm_CANumberErr(int page, const CertificateLinks& links, QWidget* parent = nullptr);
    int Page() const { return page_; }
    QStringList Lines() const { return lines_; }

  private:
    int page_;
    QStringList lines_;
};

class Tfrm_NoDriver : public Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    explicit Tfrm_NoDriver(const CertificateLinks& links, QWidget* parent = nullptr);
};

}  // namespace kwo::ui
