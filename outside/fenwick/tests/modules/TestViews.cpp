// A view module built only for the tests, with two function codes. Its screen shows the parameter
// text, takes its caption and close action from it, and keeps to the embedding protocol as a view base
// does: it keeps the host it was embedded in and reports its close there.

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>
#include <string>

#include "framework/core/ParamText.h"
#include "ui/viewentry/ViewCenter.h"
#include "ui/viewentry/ViewEmbedding.h"

namespace {

using kwo::ui::CloseAction;

class TTestView : public QWidget {
  public:
    explicit TTestView(const std::string& params) {
        setObjectName(QStringLiteral("TestView"));
        const std::string caption = kwo::GetParamValue(params, "Caption");
        // "Untitled=1": a view that names itself no title, as some screens do.
        if (kwo::GetParamValue(params, "Untitled") != "1")
            setWindowTitle(QString::fromStdString(caption.empty() ? "测试界面" : caption));
        const std::string action = kwo::GetParamValue(params, "CloseAction");
        action_ = action.empty() ? CloseAction::Free : static_cast<CloseAction>(std::stoi(action));
        if (action_ == CloseAction::Free)
            setAttribute(Qt::WA_DeleteOnClose);
        setAutoFillBackground(true);
        setStyleSheet(QStringLiteral("TTestView, QWidget#TestView { background: #f4f6fa; }"));
        auto* layout = new QVBoxLayout(this);
        auto* title = new QLabel(windowTitle(), this);
        title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: bold; color: #333333;"));
        auto* text = new QLabel(QStringLiteral("参数：") + QString::fromStdString(params), this);
        text->setObjectName(QStringLiteral("Params"));
        layout->addWidget(title);
        layout->addWidget(text);
        layout->addStretch();
    }

    QWidget* Host() const { return host_; }

  protected:
    bool event(QEvent* e) override {
        if (e->type() == kwo::ui::kViewEmbedEvent) {
            host_ = static_cast<kwo::ui::ViewEmbedEvent*>(e)->Host();
            return true;
        }
        return QWidget::event(e);
    }
    void closeEvent(QCloseEvent* e) override {
        kwo::ui::NotifyViewClosing(host_, action_);
        if (action_ == CloseAction::None)
            e->ignore();
        else
            e->accept();
    }

  private:
    QPointer<QWidget> host_;
    CloseAction action_;
};

const kwo::ui::ViewTable views({
    {"90-01-00-00", "ShowTestView",
     [](const kwo::ui::ViewRequest& r) -> QWidget* {
         if (kwo::GetParamValue(r.params, "Fail") == "1")
             throw std::runtime_error("界面创建失败");
         return new TTestView(r.params);
     }},
    // A second screen, for a frame that shows two pages of two entries.
    {"90-02-00-00", "ShowTestView",
     [](const kwo::ui::ViewRequest& r) -> QWidget* { return new TTestView(r.params); }},
});

}  // namespace

// The message centre's entry as a module offers it: it answers by writing the code after the
// parameters, cut to the frame's buffer.
extern "C" __attribute__((visibility("default"))) int ShowToolsViewer(intptr_t, const char* code,
                                                                      char* params, size_t capacity) {
    std::string answer = std::string(params) + "tools=" + code + ";";
    answer.resize(std::min(answer.size(), capacity - 1));
    std::copy(answer.begin(), answer.end(), params);
    params[answer.size()] = '\0';
    return -1;
}
