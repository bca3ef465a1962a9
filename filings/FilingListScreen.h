#pragma once
// What the filing list screens share: they are embedded in the frame's host, open a filing's detail
// screen in place of their list, and take it down when it sends the filing event with 1 (or when the
// list screen closes).

#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "ui/views/FrmCustomedView.h"

namespace kwo::ui {

class TFilingListScreen : public Tfrm_CustomedViewer {
    Q_OBJECT
  public:
    // A white screen named `name`, titled and sized as given, that is deleted once closed.
    TFilingListScreen(QWidget* parent, const char* name, const QString& title, int width, int height);

  protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // The detail screen was left: show the list again.
    virtual void CloseDetail() = 0;
    // Shows the detail screen at the end of `panel`'s layout in place of the list's parts.
    void PutUpDetail(QWidget* detail, QWidget* panel, const std::vector<QWidget*>& listParts);
    // Takes the detail screen down once its own handler has returned and shows the list's parts again;
    // false when none is shown.
    bool TakeDownDetail();
    // The delete of the ticked rows, once the clerk confirms it: `refusal` answers why a row's filing
    // may not be deleted (empty when it may); those that may are deleted together by `remove` (false
    // with the reason, shown in an error box when `errorBox`, else an information box, and traced
    // under `trace`). One row is answered in a box, several by a report under `caption`. True when
    // the list should be read again.
    static bool DeleteTicked(
        const std::vector<int>& ticked, const std::function<std::string(int row)>& refusal,
        const std::function<bool(const std::vector<int>& rows, std::string& error)>& remove,
        const char* caption, bool errorBox, const std::string& trace);

    QPointer<QWidget> host_;
    QPointer<QWidget> detail_;

  private:
    std::vector<QPointer<QWidget>> listParts_;
};

}  // namespace kwo::ui
