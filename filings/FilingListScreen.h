#pragma once
// What the filing list screens share: they are embedded in the frame's host, open a filing's detail
// screen in place of their list, and take it down when it sends the filing event with 1 (or when the
// list screen closes).

#include <QPointer>

#include "ui/views/FrmCustomedView.h"

namespace kwo::ui {

class TFilingListScreen : public Tfrm_CustomedViewer {
    Q_OBJECT
  public:
    using Tfrm_CustomedViewer::Tfrm_CustomedViewer;

  protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // The detail screen was left: show the list again.
    virtual void CloseDetail() = 0;
    // Takes the detail screen down once its own handler has returned; false when none is shown.
    bool TakeDownDetail();

    QPointer<QWidget> host_;
    QPointer<QWidget> detail_;
};

}  // namespace kwo::ui
