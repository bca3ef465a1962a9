#pragma once
// The page of the frame that holds one embedded view: it places the view, keeps it the page's size, and
// hears how it closes (the view's closing message, or the view hiding or destroying itself). A view that
// needs more room than the page (its layout's least size, a small screen at a large scale) keeps that
// size and the page scrolls over it, by its scroll bars, the wheel, and to the field that takes focus.

#include <QPointer>
#include <QScrollBar>
#include <QWidget>
#include <functional>
#include <optional>

#include "ui/viewentry/ViewEmbedding.h"

namespace kwo::fenwick {

class TViewHost : public QWidget {
  public:
    using ClosedFn = std::function<void(TViewHost*, ui::CloseAction)>;

    TViewHost(QWidget* view, ClosedFn onClosed, QWidget* parent = nullptr);
    ~TViewHost() override;

    // Null once the view is destroyed.
    QWidget* View() const { return view_; }
    // Reparents the view into the page at 0,0, first with `size` when valid, shows it, fits it to the
    // page and tells the view its host.
    void Embed(const QSize& size);
    // Asks the view to close. A view that reports its close action is taken at its word; for one that
    // does not, a refused close is None, a view that deletes itself on close Free, any other Hide.
    ui::CloseAction Close();

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void Report(ui::CloseAction action);
    // Sizes the view to the page, or to what its layout needs when that is more, and shows the scroll
    // bars that reach the rest.
    void Fit();
    // Scrolls so that `widget`, inside the view, is seen.
    void Reveal(QWidget* widget);

    QScrollBar* vertical_;
    QScrollBar* horizontal_;

    QPointer<QWidget> view_;
    ClosedFn onClosed_;
    QMetaObject::Connection destroyed_;
    bool closing_ = false;
    bool embedding_ = false;
    std::optional<ui::CloseAction> reported_;  // during Close(): what the view said
};

}  // namespace kwo::fenwick
