#include "platform/MsgHint.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>

namespace kwo::stage {

namespace {

constexpr double kOpacity = 150.0 / 255.0;

// The module's hint.
QPointer<TfrmMsgHint>& Hint() {
    static QPointer<TfrmMsgHint> hint;
    return hint;
}

}  // namespace

TfrmMsgHint::TfrmMsgHint()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput) {
    setObjectName(QStringLiteral("TfrmMsgHint"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::NoFocus);
    setWindowOpacity(kOpacity);
    QFont f;
    f.setFamilies({QStringLiteral("微软雅黑"), QStringLiteral("Noto Sans CJK SC")});
    f.setPixelSize(12);
    setFont(f);
    resize(289, 62);
}

void TfrmMsgHint::SetHintText(const QString& text) {
    text_ = text;
    QFontMetrics fm(font());
    resize(fm.horizontalAdvance(text) + 50, fm.height() + 35);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    if (isVisible())
        update();
}

void TfrmMsgHint::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(77, 77, 77));
    p.setBrush(Qt::black);
    p.drawRoundedRect(QRect(QPoint(2, 2), QPoint(width() - 4, height() - 4)), 3.5, 3.5);
    QFontMetrics fm(font());
    p.setPen(Qt::white);
    int x = (width() - fm.horizontalAdvance(text_)) / 2;
    int y = (height() - fm.height()) / 2 - 1;
    p.drawText(x, y + fm.ascent(), text_);
}

void ShowMsgHint(const std::string& text) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QPointer<TfrmMsgHint>& hint = Hint();
    if (!hint)
        hint = new TfrmMsgHint;
    hint->SetHintText(QString::fromStdString(text));
    hint->show();
    QCoreApplication::processEvents();
}

void HideMsgHint() {
    if (QPointer<TfrmMsgHint>& hint = Hint(); hint)
        delete hint.data();
}

}  // namespace kwo::stage
