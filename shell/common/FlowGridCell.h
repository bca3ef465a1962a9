#pragma once
// One cell of a desk's flow grid on screen: it owns a cell model (FlowCell.h), paints it (rounded
// frame, picture strip, wrapped title, element lines with icons), tracks the pointer over the
// elements and dispatches a click to the cell or to the element under the pointer.

#include <QFont>
#include <QFontMetrics>
#include <QWidget>
#include <memory>

#include "shell/common/FlowCell.h"

namespace kwo::shell {

// The next line of `rest` that fits `width`: the longest run of whole characters from the start; the
// line is taken off `rest`. Empty (and `rest` unchanged) when not even the first character fits.
QString CutLine(const QFontMetrics& metrics, QString& rest, int width);
// The number of non-empty lines `text` is cut into for `width`.
int LineCount(const QFontMetrics& metrics, const QString& text, int width);
// A cell's picture as the desks draw it: a round badge of the colour with the letter in white, at
// most 40 pixels, centred in the picture strip.
void DrawBadge(QPainter& painter, const QRect& strip, const QColor& colour, const QString& letter);

class TFlowGridCell : public QWidget {
    Q_OBJECT
  public:
    explicit TFlowGridCell(QWidget* parent = nullptr);

    TFlowCell& GetFlowCell() { return *cell_; }
    const TFlowCell& GetFlowCell() const { return *cell_; }
    bool IsHot() const { return hot_; }
    bool IsWide() const { return wide_; }
    // The element whose hit rectangle holds the point (client coordinates); null when none.
    std::shared_ptr<TSubElement> ElementAt(const QPoint& point) const;
    // What a click at the point does (the cell's click, else the element's under it).
    void ClickAt(const QPoint& point);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QFont TitleFont() const;
    QFont ElementFont(const TSubElement& element) const;
    void UpdateCursor(bool overHot);

    std::unique_ptr<TFlowCell> cell_;
    bool hot_ = false;
    bool wide_ = false;
};

}  // namespace kwo::shell
