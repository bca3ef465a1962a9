#pragma once
// The progress view of a running frame: the kept progress view shown in a progress dialog, with the
// job's text and how far it is, stages included.

#include <QPointer>
#include <QProgressDialog>
#include <QWidget>

#include "framework/core/KeptProgressView.h"
#include "outside/fenwick/FenwickApi.h"

namespace kwo::fenwick {

class FENWICK_API TQtProgressView : public TKeptProgressView {
  public:
    explicit TQtProgressView(QWidget* owner);
    ~TQtProgressView() override;

    // The dialog, null before it was first shown.
    QProgressDialog* Dialog() const { return dialog_; }

  protected:
    // Brings the dialog up to date; |show| opens it when it is not open.
    void Changed(bool show) override;
    void Closed() override;

  private:
    QPointer<QWidget> owner_;
    QPointer<QProgressDialog> dialog_;
};

}  // namespace kwo::fenwick
