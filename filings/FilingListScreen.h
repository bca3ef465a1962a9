#pragma once
// What the filing list screens share: they are embedded in the frame's host, open a filing's detail
// screen in place of their list, and take it down when it sends the filing event with 1 (or when the
// list screen closes).

#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "filings/FilingWidgets.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/ErrorInfo.h"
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
    // Sends the list to the bureau (`send`) or asks for its feedback through the manager, traces a
    // failure under `trace` and shows the service's report under "发送申报" or `fetchCaption`. Answers the
    // manager's result.
    template <class Manager, class List>
    static int ToBureau(Manager* manager, List* list, bool send, const std::string& trace,
                        const char* fetchCaption) {
        Ref<IProgressView> progress = GetUIService()->GetProgressView();
        const int result =
            send ? manager->Declare(list, progress.get()) : manager->FeedBack(list, progress.get());
        if (result == -1)
            TraceError(trace + (send ? "btnFSSBClick: " : "btnHQFKClick: ") +
                       manager->GetErrorInfo()->GetErrorMsg());
        FilingShowResult(send ? "发送申报" : fetchCaption, manager->GetErrorInfo().get());
        return result;
    }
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
