#pragma once
// The dock manager of a kit panel that is a dock site: docked clients share the panel, each under a
// grabber bar that carries the client's caption and a close button. Clients of a panel aligned to the
// top or bottom sit side by side with the bar at their left; otherwise they are stacked, bar on top.

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <vector>

#include "ui/kit/ZuStdCtrls.h"

class QPainter;
class QWidget;

namespace kwo::ui {

// What the dock manager asks of the panel it manages: the widget the clients are docked in, the edge
// it is aligned to and whether the bars show the clients' captions.
class IQombDockSite {
  public:
    virtual QWidget* DockSiteWidget() = 0;
    virtual TAlign Align() const = 0;
    virtual bool ShowDockClientCaptions() const = 0;

  protected:
    ~IQombDockSite() = default;
};

class TQombPanelDockManager : public QObject {
    Q_OBJECT
  public:
    static constexpr int kGrabberSize = 14;

    explicit TQombPanelDockManager(IQombDockSite* site);

    const QFont& CaptionFont() const { return captionFont_; }
    // Docked clients in their order, freed ones left out.
    std::vector<QWidget*> Clients() const;

    // Takes |client| in. An empty panel aligned to an edge first grows by the size the client wants.
    void InsertControl(QWidget* client, const QRect& dockRect);
    void RemoveControl(QWidget* client);
    // Lays the clients out again after the panel or the set of clients changed.
    void ResetBounds();

    // The zone of a docked client, its grabber bar and the close button in it (panel coordinates);
    // empty rectangles for a control that is not docked.
    QRect ZoneRect(const QWidget* client) const;
    QRect GrabberRect(const QWidget* client) const;
    QRect CloseButtonRect(const QWidget* client) const;
    // The part of a zone the client itself takes: the grabber's room taken off.
    QRect AdjustDockRect(const QRect& zone) const;

    void PaintDockFrames(QPainter& painter);
    void PaintDockFrame(QPainter& painter, QWidget* client, const QRect& zone);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool Horizontal() const;
    std::vector<QRect> Zones() const;

    IQombDockSite* site_;
    QWidget* panel_;
    QFont captionFont_;
    std::vector<QPointer<QWidget>> clients_;
};

}  // namespace kwo::ui
