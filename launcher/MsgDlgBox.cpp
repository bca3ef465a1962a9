#include "launcher/MsgDlgBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTextEdit>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "launcher/LauncherImages.h"
#include "ui/kit/ModalSpeedButton.h"
#include "ui/kit/WendrixImage.h"
#include "ui/views/QombImageButton.h"
#include "ui/views/QombPanel.h"

namespace kwo::launcher {

using namespace kwo::ui;

namespace {

constexpr int kTitleHeight = 35;
constexpr int kMessageHeight = 80;
constexpr int kButtonBarHeight = 46;
constexpr int kDetailHeight = 150;
constexpr int kLabelLeft = 67;

struct KindLook {
    const char* title;
    LauncherPicture icon;
    const char* left;
    const char* center;  // nullptr: hidden
    const char* right;
};

const KindLook kKinds[] = {
    {"提示信息", LauncherPicture::IconInfo, "确定(&O)", nullptr, nullptr},
    {"错误信息", LauncherPicture::IconError, "确定(&O)", nullptr, nullptr},
    {"警告信息", LauncherPicture::IconWarn, "确定(&O)", nullptr, nullptr},
    {"确认信息", LauncherPicture::IconConfirm, "确定(&O)", nullptr, "取消"},
    {"确认信息", LauncherPicture::IconConfirm, "是(&Y)", "否(&N)", "取消"},
    {"确认信息", LauncherPicture::IconConfirm, "是(&Y)", nullptr, "否(&N)"},
};

TModalSpeedButton* NewButton(QWidget* parent, int width) {
    auto* button = new TModalSpeedButton(parent);
    button->resize(width, 30);
    button->SetColor(13273922);
    button->SetHotTrackColor(12149006);
    button->SetColorWhenDown(12149006);
    button->SetFontColor(clWhite);
    button->setCursor(Qt::PointingHandCursor);
    button->hide();
    return button;
}

}  // namespace

Tfrm_MsgDlg::Tfrm_MsgDlg(int kind, const QString& message, const QString& detail, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint),
      kind_(std::clamp(kind, 0, 5)) {
    setAutoFillBackground(true);
    QPalette frame = palette();
    frame.setColor(QPalette::Window, ToQColor(9342606));
    setPalette(frame);
    resize(300, kTitleHeight + kMessageHeight + kButtonBarHeight + 2);

    pnlBody = new TQombPanel(this);
    pnlBody->SetColor(clWhite);
    pnlBody->SetBorderOuter(TFrameStyleEx::fsNone);

    imgTitle = new TWendrixImage(pnlBody);
    imgTitle->SetPicture(LauncherImage(LauncherPicture::TitleStrip));
    imgTitle->SetStretch(true);
    lblSysTitle = new QLabel(pnlBody);
    lblSysTitle->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    Image2 = new TPNGImageButtonEx(pnlBody);
    Image2->SetPngImg(LauncherImage(LauncherPicture::CloseNormal));
    Image2->SetPngOver(LauncherImage(LauncherPicture::CloseOver));
    Image2->resize(26, 26);
    Image2->setCursor(Qt::PointingHandCursor);
    connect(Image2, &TPNGImageButtonEx::OnClick, this, &QDialog::reject);
    imgTitle->installEventFilter(this);
    lblSysTitle->installEventFilter(this);

    pnlMsg = new TQombPanel(pnlBody);
    pnlMsg->SetColor(clWhite);
    pnlMsg->SetBorderOuter(TFrameStyleEx::fsNone);
    imgIcon = new TWendrixImage(pnlMsg);
    imgIcon->setGeometry(12, 16, 48, 48);
    lblMsg = new QLabel(pnlMsg);
    lblMsg->setTextFormat(Qt::PlainText);

    pnlDetail = new TQombPanel(pnlBody);
    pnlDetail->SetColor(clWhite);
    pnlDetail->SetBorderOuter(TFrameStyleEx::fsNone);
    auto* header = new QLabel(QStringLiteral(" 详细信息"), pnlDetail);
    header->setGeometry(8, 0, 200, 24);
    moInfo = new QTextEdit(pnlDetail);
    moInfo->setReadOnly(true);
    moInfo->setStyleSheet(QStringLiteral("background: white;"));
    moInfo->clear();
    pnlDetail->hide();

    pnlButton = new TQombPanel(pnlBody);
    pnlButton->SetColor(16249840);
    pnlButton->SetBorderOuter(TFrameStyleEx::fsNone);
    sBtnLeft = NewButton(pnlButton, 67);
    sBtnCenter = NewButton(pnlButton, 67);
    sBtnRight = NewButton(pnlButton, 67);
    sBtnDetail = NewButton(pnlButton, 80);
    connect(sBtnLeft, &TKWOSpeedButton::OnClick, this, [this] { Press(1); });
    connect(sBtnCenter, &TKWOSpeedButton::OnClick, this, [this] { Press(2); });
    connect(sBtnRight, &TKWOSpeedButton::OnClick, this, [this] { Press(3); });
    connect(sBtnDetail, &TKWOSpeedButton::OnClick, this, &Tfrm_MsgDlg::ToggleDetail);

    // Two blanks keep the text off the right edge.
    lblMsg->setText(QString(message).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) +
                    QStringLiteral("  "));
    hasDetail_ = !detail.trimmed().isEmpty();
    if (hasDetail_)
        moInfo->setPlainText(detail);
    Arrange();
}

void Tfrm_MsgDlg::Arrange() {
    FitText();
    const KindLook& look = kKinds[kind_];
    lblSysTitle->setText(QString::fromUtf8(look.title));
    imgIcon->SetPicture(LauncherImage(look.icon));
    sBtnLeft->SetCaption(QString::fromUtf8(look.left));
    sBtnLeft->show();
    if (look.center) {
        sBtnCenter->SetCaption(QString::fromUtf8(look.center));
        sBtnCenter->show();
    }
    if (look.right) {
        sBtnRight->SetCaption(QString::fromUtf8(look.right));
        sBtnRight->show();
    }
    setWindowTitle(lblSysTitle->text());
    sBtnDetail->SetCaption(QStringLiteral("显示详细信息"));
    sBtnDetail->setVisible(hasDetail_);
    FitHeight();
    PlaceButtons();
    if (QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    sBtnLeft->setFocus();
}

void Tfrm_MsgDlg::FitText() {
    const QFontMetrics metrics(lblMsg->font());
    const QStringList lines = lblMsg->text().split(QLatin1Char('\n'));
    int w = 0;
    for (const QString& line : lines)
        w = std::max(w, metrics.horizontalAdvance(line));
    const int lineHeight = metrics.height();
    int h = lineHeight * static_cast<int>(lines.size());
    const int l = kLabelLeft;
    int formWidth = 300;
    int labelWidth = w;
    if (w > 480 - l) {
        formWidth = 500;
        labelWidth = 480 - l;
        lblMsg->setWordWrap(true);
        h = h * static_cast<int>(std::ceil(static_cast<double>(w) / (480 - l)));
        // Lines break at characters that may end a line, so the text can take a line more than its
        // width divided by the label's.
        h = std::max(h, lblMsg->heightForWidth(labelWidth));
    } else if (w > 280 - l) {
        formWidth = w + l + 20;
    }
    const int top = h >= 48 ? 16 : 40 - h / 2;
    lblMsg->setGeometry(l, top, labelWidth, h);
    int messageHeight = kMessageHeight;
    if (top + h + 10 > kMessageHeight)
        messageHeight += top + h + 10 - kMessageHeight;
    resize(formWidth, height());
    pnlMsg->resize(formWidth - 2, messageHeight);
}

void Tfrm_MsgDlg::FitHeight() {
    const int inner = width() - 2;
    const int detail = pnlDetail->isVisibleTo(this) ? kDetailHeight : 0;
    const int body = kTitleHeight + pnlMsg->height() + kButtonBarHeight + detail;
    resize(width(), body + 2);
    pnlBody->setGeometry(1, 1, inner, body);
    imgTitle->setGeometry(0, 0, inner, kTitleHeight);
    lblSysTitle->setGeometry(12, 0, inner - 50, kTitleHeight);
    Image2->move(inner - 26 - 5, (kTitleHeight - 26) / 2);
    pnlMsg->setGeometry(0, kTitleHeight, inner, pnlMsg->height());
    pnlDetail->setGeometry(0, kTitleHeight + pnlMsg->height(), inner, kDetailHeight);
    moInfo->setGeometry(8, 24, inner - 16, kDetailHeight - 28);
    pnlButton->setGeometry(0, body - kButtonBarHeight, inner, kButtonBarHeight);
}

void Tfrm_MsgDlg::PlaceButtons() {
    // The rightmost visible button 16 pixels from the right edge, each other one 8 pixels left of its
    // neighbour; the detail button left of 确定.
    int right = pnlButton->width() - 16;
    const int top = (kButtonBarHeight - 30) / 2;
    for (TModalSpeedButton* button : {sBtnRight, sBtnCenter, sBtnLeft, sBtnDetail}) {
        if (!button->isVisibleTo(this))
            continue;
        button->move(right - button->width(), top);
        right = button->x() - 8;
    }
}

void Tfrm_MsgDlg::ToggleDetail() {
    const bool show = !pnlDetail->isVisibleTo(this);
    pnlDetail->setVisible(show);
    sBtnDetail->SetCaption(show ? QStringLiteral("隐藏详细信息") : QStringLiteral("显示详细信息"));
    FitHeight();
    PlaceButtons();
}

void Tfrm_MsgDlg::Press(int button) {
    pressed_ = button;
    accept();
}

void Tfrm_MsgDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool Tfrm_MsgDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && (watched == imgTitle || watched == lblSysTitle) &&
        !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) && windowHandle()) {
        windowHandle()->startSystemMove();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

int ShowMsgDlg(int kind, const QString& message, const QString& detail) {
    Tfrm_MsgDlg box(kind, message, detail);
    if (box.exec() != QDialog::Accepted)
        return 3;
    return box.Kind() <= 2 ? 1 : box.PressedButton();
}

}  // namespace kwo::launcher
