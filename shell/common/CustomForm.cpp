#include "shell/common/CustomForm.h"

#include <QChildEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "shell/common/FrameCalls.h"

namespace kwo::shell {

Tfrm_Custom::Tfrm_Custom(std::string formKey, QWidget* parent)
    : QWidget(parent), formKey_(std::move(formKey)) {
    setAttribute(Qt::WA_DeleteOnClose);
}

Tfrm_Custom::~Tfrm_Custom() {
    // The frame forgets its record of the page; a page gone before the frame knew it says so too.
    SendMainFrameCopyData(kMsgPageDestroyed,
                          formKey_ + "|" + std::to_string(reinterpret_cast<intptr_t>(this)));
}

void Tfrm_Custom::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        SendMainFrameMessage(kMsgHelp);
        return;
    }
    QWidget::keyPressEvent(event);
}

// The page sees F1 first, also while one of its controls has the focus.
bool Tfrm_Custom::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        SendMainFrameMessage(kMsgHelp);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Tfrm_Custom::childEvent(QChildEvent* event) {
    if (event->added() && event->child()->isWidgetType())
        event->child()->installEventFilter(this);
    QWidget::childEvent(event);
}

Tfrm_CustomEx::Tfrm_CustomEx(std::string formKey, QWidget* parent) : Tfrm_Custom(std::move(formKey), parent) {
    auto* tools = new QWidget(this);
    tools_ = tools;
    tools->setObjectName(QStringLiteral("pnlToolResize"));
    auto* h = new QHBoxLayout(tools);
    h->setContentsMargins(0, 0, 0, 0);
    spToolPageMax = new QPushButton(QStringLiteral("□"), tools);
    spToolPageMax->setToolTip(QStringLiteral("最大化窗口"));
    spToolPageForm = new QPushButton(QStringLiteral("❐"), tools);
    spToolPageForm->setToolTip(QStringLiteral("恢复窗口"));
    spToolPageClose = new QPushButton(QStringLiteral("×"), tools);
    spToolPageClose->setToolTip(QStringLiteral("关闭窗口"));
    for (QPushButton* b : {spToolPageMax, spToolPageForm, spToolPageClose}) {
        b->setFlat(true);
        b->setFixedSize(19, 19);
        h->addWidget(b);
    }
    connect(spToolPageMax, &QPushButton::clicked, this, [this] {
        SendMainFrameCopyData(kMsgPageState, "max");
        SetPageState(2);
    });
    connect(spToolPageForm, &QPushButton::clicked, this, [this] {
        SendMainFrameCopyData(kMsgPageState, "reset");
        SetPageState(1);
    });
    connect(spToolPageClose, &QPushButton::clicked, this, [this] {
        if (state_ == 2)
            SendMainFrameCopyData(kMsgPageState, "reset");
        close();
    });
    SetPageState(1);
}

void Tfrm_CustomEx::resizeEvent(QResizeEvent* event) {
    Tfrm_Custom::resizeEvent(event);
    tools_->adjustSize();
    tools_->move(width() - tools_->width() - 4, 4);
    tools_->raise();
}

void Tfrm_CustomEx::SetPageState(int state) {
    state_ = state;
    if (state == 1 || state == 2) {
        spToolPageMax->setVisible(state == 1);
        spToolPageForm->setVisible(state == 2);
    }
}

TOnlineHelpStrip::TOnlineHelpStrip(QWidget& page, std::string funcCode, TOnlineHelpCalls calls)
    : QWidget(&page), funcCode_(std::move(funcCode)), calls_(std::move(calls)) {
    setObjectName(QStringLiteral("pnlRight1"));
    setFixedWidth(34);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(247, 247, 247));
    setPalette(palette);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    imgYWZY = new QPushButton(QStringLiteral("业\n务\n指\n引"), this);
    imgYWZY->setFixedSize(34, 144);
    imgCJWT = new QPushButton(QStringLiteral("常\n见\n问\n题"), this);
    imgCJWT->setFixedSize(34, 126);
    for (QPushButton* b : {imgYWZY, imgCJWT}) {
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        v->addWidget(b);
    }
    v->addStretch();
    hide();
    connect(imgYWZY, &QPushButton::clicked, this, [this] {
        if (calls_.businessGuide)
            calls_.businessGuide(funcCode_);
    });
    connect(imgCJWT, &QPushButton::clicked, this, [this] {
        if (calls_.commonQuestions)
            calls_.commonQuestions(funcCode_);
    });
    page.installEventFilter(this);
}

bool TOnlineHelpStrip::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent()) {
        if (event->type() == QEvent::Show && calls_.pageShown)
            calls_.pageShown(funcCode_);
        else if (event->type() == QEvent::Close && calls_.pageClosed)
            calls_.pageClosed(funcCode_);
        else if (event->type() == QEvent::Resize) {
            auto* page = static_cast<QWidget*>(parent());
            setGeometry(page->width() - width(), 30, width(), page->height() - 30);
            raise();
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kwo::shell
