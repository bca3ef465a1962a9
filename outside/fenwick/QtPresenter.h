#pragma once
// Shows the user-interface service's requests as Qt dialogs of the frame window: message boxes,
// questions, file and folder dialogs, text input, result windows and the progress view.

#include <QPointer>
#include <QString>
#include <QWidget>

#include "framework/services/UIServiceIntf.h"
#include "outside/fenwick/FenwickApi.h"

namespace kwo::fenwick {

class FENWICK_API TQtPresenter : public Implements<TQtPresenter, IUIPresenter> {
  public:
    // Dialogs belong to the request's owner when that names a live widget, else to `frame`.
    explicit TQtPresenter(QWidget* frame);

    UIAnswer Present(const UIRequest& request) override;
    Ref<IProgressView> NewProgressView() override;

  private:
    UIAnswer PresentHere(const UIRequest& request);
    QWidget* Owner(intptr_t handle) const;

    void ShowNotice(QWidget* owner, const QString& text);

    QPointer<QWidget> frame_;
    QPointer<QWidget> notice_;  // the waiting notice while one is up
    QString lastFolder_;        // where the clerk chose a file or folder last
};

// A file filter as the services write it ("Excel文件|*.xls;*.xlsx|所有文件|*.*") in Qt's form
// ("Excel文件 (*.xls *.xlsx);;所有文件 (*.*)").
FENWICK_API QString QtFileFilter(const std::string& filter);

}  // namespace kwo::fenwick
