#pragma once
// The base of the screens the host frame shows inside its own window. Embedding places the screen in
// the host's container, sized to it (and kept so); closing tells the host with the form's close action.

#include <QPointer>
#include <QWidget>

#include <functional>

namespace kwo::ui {

// What a closing screen tells its host: 0 none, 1 hide, 2 free, 3 minimise.
enum class TCloseAction { caNone = 0, caHide = 1, caFree = 2, caMinimize = 3 };

class Tfrm_ViewBase : public QWidget {
    Q_OBJECT
  public:
    explicit Tfrm_ViewBase(QWidget* parent = nullptr);

    // Embeds the screen into the host container; with a size the screen takes it until the host
    // resizes, otherwise the host's size. A later call embeds it into another host.
    void Embed(QWidget* host, const QSize* size = nullptr);
    QWidget* HostWnd() const { return host_; }
    // Called when the screen closes, with its close action (hosts that keep no signal connection).
    void SetHostNotify(std::function<void(TCloseAction)> notify) { notify_ = std::move(notify); }

  signals:
    void Closing(kwo::ui::TCloseAction action);

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<QWidget> host_;
    std::function<void(TCloseAction)> notify_;
};

}  // namespace kwo::ui
