#include "ui/views/FrmDlgBase.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include "ui/kit/KitDrawing.h"
#include "ui/views/ViewImages.h"

namespace kwo::ui {

Tfrm_DlgBase::Tfrm_DlgBase(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    UseKitDefaultFont(*this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    pnl_Titile = new TQombPanel(this);
    pnl_Titile->setObjectName(QStringLiteral("pnl_Titile"));
    pnl_Titile->setFixedHeight(44);
    pnl_Titile->SetColor(clWhite);
    auto* title = new QHBoxLayout(pnl_Titile);
    title->setContentsMargins(16, 0, 12, 0);
    btn_SysTitile = new TPNGImageButtonEx(pnl_Titile);
    btn_SysTitile->setFixedSize(16, 16);
    btn_SysTitile->hide();
    title->addWidget(btn_SysTitile);
    lblSysTitle = new QLabel(QStringLiteral("标题"), pnl_Titile);
    lblSysTitle->setObjectName(QStringLiteral("lblSysTitle"));
    QFont bold = font();
    bold.setBold(true);
    lblSysTitle->setFont(bold);
    lblSysTitle->setStyleSheet(QStringLiteral("color: #333333"));
    title->addWidget(lblSysTitle, 1);
    pnlSysTools = new TQombPanel(pnl_Titile);
    pnlSysTools->SetTransparent(true);
    auto* tools = new QHBoxLayout(pnlSysTools);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->setSpacing(6);
    btn_Restore = new TPNGImageButton(pnlSysTools);
    btn_Restore->SetPngImg(TitleButtonImage(TitleGlyph::Restore, false));
    btn_Restore->SetPngOver(TitleButtonImage(TitleGlyph::Restore, true));
    btn_Restore->setToolTip(QStringLiteral("还原"));
    btn_Restore->hide();
    btn_Max = new TPNGImageButton(pnlSysTools);
    btn_Max->SetPngImg(TitleButtonImage(TitleGlyph::Maximize, false));
    btn_Max->SetPngOver(TitleButtonImage(TitleGlyph::Maximize, true));
    btn_Max->setToolTip(QStringLiteral("最大化"));
    btn_Max->hide();
    btn_Close = new TPNGImageButton(pnlSysTools);
    btn_Close->setObjectName(QStringLiteral("btn_Close"));
    btn_Close->SetPngImg(TitleButtonImage(TitleGlyph::Close, false));
    btn_Close->SetPngOver(TitleButtonImage(TitleGlyph::Close, true));
    btn_Close->setCursor(Qt::PointingHandCursor);
    tools->addWidget(btn_Restore);
    tools->addWidget(btn_Max);
    tools->addWidget(btn_Close);
    title->addWidget(pnlSysTools);
    connect(btn_Close, &TPNGImageButton::OnClick, this, [this] { btn_CloseClick(); });
    connect(btn_Max, &TPNGImageButton::OnClick, this, [this] { ToggleMaximized(); });
    connect(btn_Restore, &TPNGImageButton::OnClick, this, [this] { ToggleMaximized(); });
    for (QWidget* w : {static_cast<QWidget*>(pnl_Titile), static_cast<QWidget*>(lblSysTitle),
                       static_cast<QWidget*>(pnlSysTools), static_cast<QWidget*>(btn_SysTitile)})
        w->installEventFilter(this);
    outer->addWidget(pnl_Titile);

    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("pnlClient"));
    body_->setAutoFillBackground(true);
    QPalette pal = body_->palette();
    pal.setColor(QPalette::Window, Qt::white);
    body_->setPalette(pal);
    outer->addWidget(body_, 1);

    pnl_Bottom = new TQombPanel(this);
    pnl_Bottom->setObjectName(QStringLiteral("pnl_Bottom"));
    pnl_Bottom->setFixedHeight(56);
    pnl_Bottom->SetColor(clWhite);
    buttons_ = new QHBoxLayout(pnl_Bottom);
    buttons_->setContentsMargins(16, 0, 16, 0);
    buttons_->setSpacing(12);
    buttons_->addStretch(1);
    outer->addWidget(pnl_Bottom);
    resize(604, 420);
}

TKWOSpeedButton* Tfrm_DlgBase::AddBarButton(const QString& caption, TModalButtonKind kind, QSize size) {
    auto* button = new TKWOSpeedButton(pnl_Bottom);
    button->SetCaption(caption);
    button->SetButtonKind(kind);
    button->setFixedSize(size);
    buttons_->addWidget(button);
    return button;
}

TKWOSpeedButton* Tfrm_DlgBase::AddOkCancelButtons() {
    auto* ok = AddBarButton(QStringLiteral("确定"));
    auto* cancel = AddBarButton(QStringLiteral("取消"), TModalButtonKind::mbkCancel);
    connect(cancel, &TKWOSpeedButton::OnClick, this, [this] { reject(); });
    return ok;
}

void Tfrm_DlgBase::SetTitle(const QString& title) {
    lblSysTitle->setText(title);
    setWindowTitle(title);
}

void Tfrm_DlgBase::SetClientSize(int width, int height) {
    resize(width, height);
}

void Tfrm_DlgBase::LoadTitleBackground(QImage& picture, const QString& fileName) {
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return;
    QImage loaded(fileName);
    if (!loaded.isNull())
        picture = loaded;
}

void Tfrm_DlgBase::FormCreate() {
    LoadTitleBackground(titleBackground_, GetTitleBackgroundFile());
    if (!titleBackground_.isNull()) {
        QPalette pal = pnl_Titile->palette();
        pal.setBrush(QPalette::Window, QBrush(titleBackground_.scaled(pnl_Titile->size())));
        pnl_Titile->setPalette(pal);
    }
}

void Tfrm_DlgBase::showEvent(QShowEvent* event) {
    if (!created_) {
        created_ = true;
        FormCreate();
    }
    QDialog::showEvent(event);
}

void Tfrm_DlgBase::MaximizeToWorkArea() {
    QScreen* s = screen();
    if (s)
        setGeometry(s->availableGeometry());
}

void Tfrm_DlgBase::ToggleMaximized() {
    if (maximized_) {
        maximized_ = false;
        if (normalGeometry_.isValid())
            setGeometry(normalGeometry_);
        btn_Max->show();
        btn_Restore->hide();
        return;
    }
    normalGeometry_ = geometry();
    maximized_ = true;
    MaximizeToWorkArea();
    btn_Max->hide();
    btn_Restore->show();
}

void Tfrm_DlgBase::StartDrag() {
    if (maximized_)
        return;
    if (QWindow* w = windowHandle())
        w->startSystemMove();
}

bool Tfrm_DlgBase::eventFilter(QObject* watched, QEvent* event) {
    // A dialog that watches its own fields hands their events here too: a press or a double click in a
    // field selects there, only the title bar drags and maximises. The bar's caption and tools pass a
    // click on to the bar, which would take it a second time: the first that takes it ends it.
    const bool titleBar = watched == pnl_Titile || watched == lblSysTitle || watched == pnlSysTools;
    const bool icon = watched == btn_SysTitile;
    if ((titleBar || icon) && event->type() == QEvent::MouseButtonPress) {
        StartDrag();
        return titleBar;
    }
    if ((titleBar || icon) && event->type() == QEvent::MouseButtonDblClick) {
        ToggleMaximized();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kwo::ui
