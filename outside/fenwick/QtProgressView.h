#pragma once
// The progress view of a running frame: a progress dialog that shows the job's text and how far it
// is, stages included. Position, maximum and text read back what was set, as with the service's own
// view.

#include <QPointer>
#include <QProgressDialog>
#include <QWidget>
#include <mutex>
#include <string>

#include "framework/services/ProgressViewIntf.h"
#include "outside/fenwick/FenwickApi.h"

namespace kwo::fenwick {

class FENWICK_API TQtProgressView : public Implements<TQtProgressView, IProgressView> {
  public:
    explicit TQtProgressView(QWidget* owner);
    ~TQtProgressView() override;

    int GetPosition() override;
    int GetMax() override;
    int GetPercent() override;
    void SetPercent(int percent) override;
    void SetMax(int max) override;
    void SetPosition(int position) override;
    void SetText(const std::string& text) override;
    void Show() override;
    void Start(const std::string& text, int max, const std::string& caption) override;
    void Finish() override;
    void Reset() override;
    void BeginStage(int low, int high) override;
    void EndStage() override;
    void SetCaption(const std::string& caption) override;
    std::string GetText() override;
    void Hide() override;

    // The dialog, null before it was first shown.
    QProgressDialog* Dialog() const { return dialog_; }
    // What the bar shows, 0..100: the percent of the job, placed in the range of the current stage.
    int BarValue();

  private:
    struct State {
        int position = 0;
        int max = 100;
        int low = 0;
        int high = 100;
        std::string text;
        std::string caption;
    };
    static int Percent(const State& s);
    // Brings the dialog up to date; `show` opens it when it is not open.
    void Update(bool show);

    std::mutex mutex_;
    State state_;
    QPointer<QWidget> owner_;
    QPointer<QProgressDialog> dialog_;
};

}  // namespace kwo::fenwick
