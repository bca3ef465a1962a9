#pragma once
// The "指定人员" download: the clerk picks one payee reported to the bureau, and that payee's deductions
// of the year are downloaded after the certificate check.

#include "payees/intf/TaxNsrManagerIntf.h"
#include "ui/views/FrmCustomedDlg.h"

namespace kwo::ui {

class TIntelligentSearch;
class TKWOEdit;
class TKWOSpeedButton;

class TFrm_XiazZdNsrItem : public Tfrm_CustomedDlg {
    Q_OBJECT
  public:
    explicit TFrm_XiazZdNsrItem(QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void InitNsrList();
    void edtNsrCompleteSelect(const QVariant& payload);
    void btnOkClick();

    Ref<INsrItem> chosen_;
    bool listed_ = false;
    TIntelligentSearch* edtXM_ = nullptr;
    TKWOEdit* edtZZLX_ = nullptr;
    TIntelligentSearch* edtZZHM_ = nullptr;
};

// Shows the chooser modally; true when it closed after a successful download.
bool ShowZdXiazNsrItemInfo(QWidget* parent = nullptr);
// The "指定人员" download: the chooser shown (the item disabled meanwhile); true after a successful
// download, when the list reloads.
bool DownloadChosenZXFJKC(QWidget* item, QWidget* parent);

}  // namespace kwo::ui
