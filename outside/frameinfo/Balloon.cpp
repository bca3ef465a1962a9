#include "outside/frameinfo/Balloon.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace kwo::frame {

namespace {

constexpr int kPointer = 10;  // height of the pointer under the box

class TBalloonWidget : public QWidget {
  public:
    TBalloonWidget(const QString& text, const QString& title, uint8_t icon, bool pointer)
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
          pointer_(pointer) {
        setObjectName(QStringLiteral("Balloon"));
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_DeleteOnClose);
        auto* v = new QVBoxLayout(this);
        v->setContentsMargins(10, pointer_ ? 8 + kPointer : 8, 10, 8);
        v->setSpacing(4);
        if (!title.isEmpty()) {
            auto* head = new QHBoxLayout;
            const QStyle::StandardPixmap kinds[] = {QStyle::SP_MessageBoxInformation,
                                                    QStyle::SP_MessageBoxWarning,
                                                    QStyle::SP_MessageBoxCritical};
            if (icon >= 1 && icon <= 3) {
                auto* picture = new QLabel(this);
                picture->setPixmap(style()->standardIcon(kinds[icon - 1]).pixmap(16, 16));
                head->addWidget(picture);
            }
            auto* caption = new QLabel(title, this);
            caption->setObjectName(QStringLiteral("BalloonTitle"));
            QFont bold = caption->font();
            bold.setBold(true);
            caption->setFont(bold);
            head->addWidget(caption, 1);
            v->addLayout(head);
        }
        auto* body = new QLabel(text, this);
        body->setObjectName(QStringLiteral("BalloonText"));
        body->setWordWrap(true);
        // Wrapped only past the widest line a balloon takes.
        body->setFixedWidth(std::min(body->fontMetrics().horizontalAdvance(text) + 4, 360));
        body->setTextInteractionFlags(Qt::NoTextInteraction);
        v->addWidget(body);
        QPalette pal = palette();
        pal.setColor(QPalette::WindowText, QColor(0x33, 0x33, 0x33));
        setPalette(pal);
        adjustSize();
    }
    // The pointer's tip lies on the point.
    void PlaceAt(const QPoint& point) {
        QPoint top(point.x() - 20, point.y());
        if (const QScreen* screen = QGuiApplication::screenAt(point)) {
            const QRect area = screen->availableGeometry();
            top.setX(std::clamp(top.x(), area.left(), std::max(area.left(), area.right() - width())));
            top.setY(std::clamp(top.y(), area.top(), std::max(area.top(), area.bottom() - height())));
        }
        tipX_ = std::clamp(point.x() - top.x(), 12, std::max(12, width() - 12));
        move(top);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, pointer_ ? kPointer + 0.5 : 0.5, -0.5, -0.5);
        QPainterPath path;
        path.addRoundedRect(box, 4, 4);
        if (pointer_) {
            QPainterPath tip;
            tip.moveTo(tipX_ - 8, box.top() + 1);
            tip.lineTo(tipX_, 0.5);
            tip.lineTo(tipX_ + 8, box.top() + 1);
            tip.closeSubpath();
            path = path.united(tip);
        }
        p.setPen(QColor(0x76, 0x76, 0x76));
        p.setBrush(QColor(0xFF, 0xFF, 0xE1));
        p.drawPath(path);
    }

  private:
    bool pointer_;
    int tipX_ = 20;
};

QPointer<TBalloonWidget> g_balloon;

}  // namespace

void DoPopupBalloon(const std::string& text, const std::string& title, int x, int y, const TBalloonRect&, int,
                    int displayMs, uint8_t iconKind, uint8_t flag) {
    DoCloseBalloon();
    auto* balloon =
        new TBalloonWidget(QString::fromStdString(text), QString::fromStdString(title), iconKind, flag != 0);
    balloon->PlaceAt(QPoint(x, y));
    g_balloon = balloon;
    balloon->show();
    if (displayMs > 0)
        QTimer::singleShot(displayMs, balloon, &QWidget::close);
}

void DoCloseBalloon() {
    if (g_balloon)
        g_balloon->close();
    g_balloon = nullptr;
}

QWidget* ShownBalloon() {
    return g_balloon.data();
}

}  // namespace kwo::frame
