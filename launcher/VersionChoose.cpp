#include "launcher/VersionChoose.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "launcher/LauncherImages.h"
#include "ui/kit/KWOSpeedButton.h"
#include "ui/kit/ShadowFrame.h"
#include "ui/kit/WindowPlacement.h"
#include "ui/views/QombImageButton.h"
#include "ui/views/QombPanel.h"

namespace kwo::launcher {

using namespace kwo::ui;

namespace {

QLabel* Text(const QString& text, QWidget* parent, int pixelSize, const char* color, bool bold = false) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(QLatin1String(color)));
    label->adjustSize();
    return label;
}

// A rounded box listing forms, one a line.
QFrame* FormBox(QWidget* parent, const QRect& bounds, const QStringList& forms) {
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("formBox"));
    box->setGeometry(bounds);
    box->setStyleSheet(
        QStringLiteral("#formBox { background: #F8FAFF; border: 1px solid #9BC1E6; border-radius: 6px; }"));
    int top = (bounds.height() - static_cast<int>(forms.size()) * 30) / 2;
    for (const QString& form : forms) {
        QLabel* line = Text(form, box, 15, "#333333");
        line->setGeometry(0, top, bounds.width(), 30);
        line->setAlignment(Qt::AlignCenter);
        top += 30;
    }
    return box;
}

TKWOSpeedButton* ChoiceButton(const QString& caption, QWidget* parent) {
    auto* button = new TKWOSpeedButton(parent);
    button->SetButtonKind(TModalButtonKind::mbkCancel);
    button->SetCaption(caption);
    QFont font = button->font();
    font.setPixelSize(17);
    button->setFont(font);
    button->resize(230, 46);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace

Tfrm_VersionChoose::Tfrm_VersionChoose(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), shadow_(new TFormShadow(this)) {
    setWindowTitle(QStringLiteral("通知"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // 512 high where the screen has room; on a low screen (a laptop's at a large scale) the band of the
    // choices gives up its margin first, so that the notice and its choices stay inside the screen with
    // some of it showing around them.
    const int height = kwo::ui::SizeForScreen(QSize(784, 512), this).height();
    const int band = std::clamp(height - 43 - 300, 70, 129);
    auto* face = new QWidget(this);
    face->setFixedSize(784, 43 + std::max(300, height - 43 - band) + band);
    face->setAutoFillBackground(true);
    face->setStyleSheet(QStringLiteral("background: white;"));
    layout->addWidget(face);

    QombPanel1 = new TQombPanel(face);
    QombPanel1->setGeometry(0, 0, 784, 43);
    QombPanel1->SetColor(14251294);
    QombPanel1->SetBorderOuter(TFrameStyleEx::fsNone);
    QLabel* caption = Text(QStringLiteral("通知"), QombPanel1, 17, "white", true);
    caption->move(16, (43 - caption->height()) / 2);
    btn_Close = new TPNGImageButtonEx(QombPanel1);
    btn_Close->SetPngImg(LauncherImage(LauncherPicture::CloseNormal));
    btn_Close->SetPngOver(LauncherImage(LauncherPicture::CloseOver));
    btn_Close->setGeometry(784 - 26 - 9, (43 - 26) / 2, 26, 26);
    btn_Close->setCursor(Qt::PointingHandCursor);
    connect(btn_Close, &TPNGImageButtonEx::OnClick, this, [this] {
        chosenCode_.clear();
        close();
    });

    pnlMain = new TQombPanel(face);
    pnlMain->setGeometry(0, 43, 784, face->height() - 43 - band);
    pnlMain->SetColor(clWhite);
    pnlMain->SetBorderOuter(TFrameStyleEx::fsNone);
    pnlTip = new TQombPanel(pnlMain);
    pnlTip->setGeometry(40, 16, 704, 48);
    pnlTip->SetColor(15793151);
    pnlTip->SetBorderOuter(TFrameStyleEx::fsFlat);
    pnlTip->SetFlatColor(9293055);
    QLabel* tip =
        Text(QStringLiteral(
                 "温馨提示：根据税务机关文件规定，2019年度的所得只能使用新报表申报，不再使用旧报表申报。"),
             pnlTip, 14, "#D9480F");
    tip->setGeometry(12, 0, 680, 48);
    tip->setWordWrap(true);

    QLabel* oldHead = Text(QStringLiteral("旧报表"), pnlMain, 18, "#555555", true);
    oldHead->setGeometry(40, 76, 340, 30);
    oldHead->setAlignment(Qt::AlignCenter);
    QLabel* newHead = Text(QStringLiteral("新报表"), pnlMain, 18, "#1E6FD9", true);
    newHead->setGeometry(404, 76, 340, 30);
    newHead->setAlignment(Qt::AlignCenter);
    FormBox(pnlMain, QRect(40, 112, 340, 120),
            {QStringLiteral("《扣缴个人所得税报告表》"), QStringLiteral("《特定行业个人所得税年度申报表》")});
    FormBox(pnlMain, QRect(40, 244, 340, 50), {QStringLiteral("《限售股转让所得扣缴个人所得税报告表》")});
    FormBox(pnlMain, QRect(404, 112, 340, 120),
            {QStringLiteral("《综合所得个人所得税预扣预缴报告表》"),
             QStringLiteral("《分类所得个人所得税代扣代缴报告表》"),
             QStringLiteral("《非居民个人所得税代扣代缴报告表》")});
    FormBox(pnlMain, QRect(404, 244, 340, 50), {QStringLiteral("《限售股转让所得个人所得税扣缴报告表》")});

    pnlBottom = new TQombPanel(face);
    pnlBottom->setGeometry(0, face->height() - band, 784, band);
    pnlBottom->SetBackgroundPicture(LauncherImage(LauncherPicture::VersionBottom));
    pnlBottom->SetBackgroundStretch(true);
    pnlBottom->SetBorderOuter(TFrameStyleEx::fsNone);
    btn_Add = ChoiceButton(QStringLiteral("2018年原税制申报"), pnlBottom);
    btn_Add->move(95, (band - 46) / 2);
    KWOSpeedButton1 = ChoiceButton(QStringLiteral("2019年新税制申报"), pnlBottom);
    KWOSpeedButton1->move(784 - 95 - 230, (band - 46) / 2);
    // The notice's own advice is the new forms: Enter takes them, and Tab reaches the old ones next.
    setTabOrder(KWOSpeedButton1, btn_Add);
    connect(btn_Add, &TKWOSpeedButton::OnClick, this, [this] {
        chosenCode_ = QStringLiteral("93");
        accept();
    });
    connect(KWOSpeedButton1, &TKWOSpeedButton::OnClick, this, [this] {
        chosenCode_ = QStringLiteral("M9");
        accept();
    });

    for (QWidget* handle : {static_cast<QWidget*>(pnlMain), static_cast<QWidget*>(QombPanel1)})
        connect(static_cast<TQombPanel*>(handle), &TQombPanel::OnMouseDown, this, [this] { StartDrag(); });

    shadow_->SetForm(this);
}

Tfrm_VersionChoose::~Tfrm_VersionChoose() {
    shadow_->SetForm(nullptr);
}

void Tfrm_VersionChoose::showEvent(QShowEvent* event) {
    // The frame it casts is settled before the dialog is placed on the screen.
    if (!shadow_->Active() && !shadow_->PlainBorder())
        shadow_->ActivateForDesktop();
    QDialog::showEvent(event);
    KWOSpeedButton1->setFocus(Qt::ActiveWindowFocusReason);
}

void Tfrm_VersionChoose::StartDrag() {
    if (windowHandle())
        windowHandle()->startSystemMove();
}

void ChooseVersion(std::string& code) {
    Tfrm_VersionChoose form;
    form.exec();
    code = form.ChosenCode().toStdString();
}

}  // namespace kwo::launcher
