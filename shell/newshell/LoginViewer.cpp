#include "shell/newshell/LoginViewer.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPixmap>
#include <QUrl>
#include <QVBoxLayout>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "outside/corvane/CZYManagerIntf.h"
#include "shell/common/ShellServices.h"
#include "shell/common/ShellTexts.h"
#include "shell/newshell/LoginForms.h"
#include "shell/newshell/ResetPassword.h"
#include "ui/views/ScreenTexts.h"

namespace kwo::shell {

namespace {

// The user's settings' names of the two ways in.
constexpr const char* kLocalWay = "Local";
constexpr const char* kAccountWay = "Account";

QPushButton* MainButton(const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setFixedHeight(40);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: #1E7CE8; color: white; border: none; "
                       "border-radius: 4px; font-size: 16px; }"
                       "QPushButton:disabled { background: #A9C9F0; }"));
    return button;
}

QLineEdit* Field(const QString& hint, int maxLength, bool password, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(maxLength);
    edit->setFixedHeight(38);
    if (password)
        edit->setEchoMode(QLineEdit::Password);
    Tfrm_CustomDlgNew::SetHint(edit, hint);
    return edit;
}

}  // namespace

Tfrm_LoginViewer::Tfrm_LoginViewer(Ref<ICZYManager> czy, Ref<IIdentityVerification> identity, QWidget* parent)
    : Tfrm_CustomDlgNew(parent), czy_(ShellOperators(std::move(czy))), identity_(std::move(identity)) {
    setObjectName(QStringLiteral("Tfrm_LoginViewer"));
    if (!identity_)
        identity_ = CachedShellService<IIdentityVerification>("创建身份验证接口失败！");
    SetTitle(QStringLiteral("扣缴客户端 - 登录"));
    SetClientSize(424, 409);
    pnl_Bottom->hide();

    auto* body = new QVBoxLayout(Body());
    body->setContentsMargins(40, 16, 40, 16);
    auto* head = new QHBoxLayout;
    lblTitle = new QLabel(QStringLiteral("密码登录"), Body());
    QFont titleFont = lblTitle->font();
    titleFont.setPixelSize(20);
    lblTitle->setFont(titleFont);
    imgLogin = NewLink(QStringLiteral("扫码登录"), Body());
    auto* netConfig = NewLink(QStringLiteral("网络设置"), Body());
    head->addWidget(lblTitle);
    head->addStretch();
    head->addWidget(imgLogin);
    head->addWidget(netConfig);
    body->addLayout(head);

    pgCtl_login = new QStackedWidget(Body());
    pgCtl_login->addWidget(BuildAccountPage());
    pgCtl_login->addWidget(BuildQRPage());
    pgCtl_login->addWidget(BuildLocalPage());
    body->addWidget(pgCtl_login, 1);

    tmrLogin = new QTimer(this);
    tmrLogin->setInterval(1000);
    connect(tmrLogin, &QTimer::timeout, this, &Tfrm_LoginViewer::CountDown);
    connect(imgLogin, &QPushButton::clicked, this,
            [this] { ShowPage(CurrentPage() == Page::QRCode ? Page::Account : Page::QRCode); });
    connect(netConfig, &QPushButton::clicked, this, [] {
        try {
            if (Ref<IStageBridge> bridge = GetStageBridge())
                bridge->ShowNetSetting();
        } catch (const std::exception& e) {
            TraceError(std::string("[Tfrm_LoginViewer.NetConfig]") + e.what());
        }
    });

    if (identity_) {
        accountParam_ = identity_->NewAccountParam();
        qrParam_ = identity_->NewQRCodeParam();
        qrLogin_ = new TQRCodeLogin(
            identity_.get(), this, [this](int code, const QByteArray& png) { OnQRCodeLoginEvent(code, png); },
            [this](bool busy) { SetQRBusy(busy); });
    }
}

Tfrm_LoginViewer::~Tfrm_LoginViewer() {
    delete qrLogin_;
}

QWidget* Tfrm_LoginViewer::BuildAccountPage() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    v->setSpacing(14);
    edtAccount = Field(QStringLiteral("身份证件号码/手机号码/用户名"), 60, false, page);
    edtPassword = Field(QStringLiteral("密码"), 15, true, page);
    btnStatic = MainButton(QStringLiteral("登 录"), page);
    auto* links = new QHBoxLayout;
    lblConvention = NewLink(QStringLiteral("原本地登录"), page);
    links->addWidget(lblConvention);
    links->addStretch();
    lblResetIdentityPassword = NewLink(QStringLiteral("忘记密码"), page);
    lblRegiste = NewLink(QStringLiteral("立即注册"), page);
    links->addWidget(lblResetIdentityPassword);
    links->addWidget(lblRegiste);
    v->addWidget(edtAccount);
    v->addWidget(edtPassword);
    v->addWidget(btnStatic);
    v->addLayout(links);
    v->addStretch();
    connect(btnStatic, &QPushButton::clicked, this, &Tfrm_LoginViewer::StaticLogin);
    connect(lblConvention, &QPushButton::clicked, this, [this] { ShowPage(Page::Local); });
    connect(lblResetIdentityPassword, &QPushButton::clicked, this,
            [this] { OpenIdentifyPage("/wjmm.html", "修改密码"); });
    connect(lblRegiste, &QPushButton::clicked, this, [this] { OpenIdentifyPage("/yhzc.html", "注册"); });
    return page;
}

QWidget* Tfrm_LoginViewer::BuildQRPage() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    imgQRCode = new QLabel(page);
    imgQRCode->setFixedSize(131, 131);
    imgQRCode->setAlignment(Qt::AlignCenter);
    imgQRCode->setStyleSheet(QStringLiteral("QLabel { border: 1px solid #E0E0E0; }"));
    auto* hint = new QLabel(QStringLiteral("请使用手机端扫描二维码登录"), page);
    hint->setAlignment(Qt::AlignCenter);
    auto* refresh = NewLink(QStringLiteral("刷新二维码"), page);
    auto* links = new QHBoxLayout;
    lblStatic = NewLink(QStringLiteral("账号登录"), page);
    links->addWidget(lblStatic);
    links->addStretch();
    auto* download = NewLink(QString::fromUtf8(kMobileDownloadCaption), page);
    lblRegister = NewLink(QStringLiteral("立即注册"), page);
    links->addWidget(download);
    links->addWidget(lblRegister);
    connect(lblRegister, &QPushButton::clicked, this, [this] { OpenIdentifyPage("/yhzc.html", "注册"); });
    connect(download, &QPushButton::clicked, this, [this] {
        if (qrLogin_)
            qrLogin_->Abort();
        ShowDownloadAppView(this);
        if (qrLogin_ && qrParam_ && CurrentPage() == Page::QRCode)
            qrLogin_->Login(qrParam_.get());
    });
    v->addWidget(imgQRCode, 0, Qt::AlignHCenter);
    v->addWidget(hint);
    v->addWidget(refresh, 0, Qt::AlignHCenter);
    v->addStretch();
    v->addLayout(links);
    connect(lblStatic, &QPushButton::clicked, this, [this] { ShowPage(Page::Account); });
    connect(refresh, &QPushButton::clicked, this, [this] {
        if (qrRefresh_ && qrLogin_ && qrParam_) {
            qrRefresh_ = false;
            imgQRCode->clear();
            qrLogin_->Login(qrParam_.get());
        }
    });
    return page;
}

QWidget* Tfrm_LoginViewer::BuildLocalPage() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    v->setSpacing(14);
    edtConventionPassword = Field(QStringLiteral("请输入密码"), 60, true, page);
    chkJZMM = new QCheckBox(QStringLiteral("记住密码"), page);
    btnConvention = MainButton(QStringLiteral("登 录"), page);
    auto* links = new QHBoxLayout;
    lblIdentity = NewLink(QStringLiteral("实名登录"), page);
    lbl_ResetConventionPassword = NewLink(QStringLiteral("忘记登录密码？"), page);
    links->addWidget(lblIdentity);
    links->addStretch();
    links->addWidget(lbl_ResetConventionPassword);
    v->addWidget(edtConventionPassword);
    v->addWidget(chkJZMM);
    v->addWidget(btnConvention);
    v->addLayout(links);
    v->addStretch();
    connect(btnConvention, &QPushButton::clicked, this, &Tfrm_LoginViewer::ConventionLogin);
    connect(edtConventionPassword, &QLineEdit::returnPressed, this, &Tfrm_LoginViewer::ConventionLogin);
    connect(lblIdentity, &QPushButton::clicked, this, [this] { ShowPage(Page::Account); });
    connect(lbl_ResetConventionPassword, &QPushButton::clicked, this, [this] {
        TfrmResetPassword reset(czy_, this);
        reset.exec();
        // A new password ends a lock.
        if (czy_ && czy_->GetLockSeconds() == 0)
            StopLockCountdown();
    });
    return page;
}

bool Tfrm_LoginViewer::ShowLongin(const std::string& params) {
    TraceScope trace("Tfrm_LoginViewer.ShowLongin");
    try {
        params_ = params;
        return exec() == QDialog::Accepted;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return false;
    }
}

Tfrm_LoginViewer::Page Tfrm_LoginViewer::CurrentPage() const {
    return static_cast<Page>(pgCtl_login->currentIndex());
}

void Tfrm_LoginViewer::showEvent(QShowEvent* event) {
    Tfrm_CustomDlgNew::showEvent(event);
    const int mode = identity_ ? identity_->GetLoginMode() : 0;
    lblIdentity->setVisible(mode != 0);
    lblConvention->setVisible(mode != 1);
    if (mode == 0 || (mode == 2 && LastWay() == kLocalWay && czy_ && czy_->GetQDDLMM()))
        ShowPage(Page::Local);
    else if (mode == 1 || mode == 2)
        ShowPage(Page::Account);
    if (mode == 2)
        QTimer::singleShot(0, this, [this] { ShowLoginTips(this); });
}

// Where both ways are offered, the login opens on the way the user entered by last time, kept in the
// user's settings; a local login needs the local password set, or it would enter at once.
std::string Tfrm_LoginViewer::LastWay() {
    try {
        return GetUserConfig()->ReadValue("Login", "LastWay", "");
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_LoginViewer.LastWay]") + e.what());
        return {};
    }
}

void Tfrm_LoginViewer::KeepWay(const char* way) {
    try {
        GetUserConfig()->WriteValue("Login", "LastWay", way);
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_LoginViewer.KeepWay]") + e.what());
    }
}

void Tfrm_LoginViewer::hideEvent(QHideEvent* event) {
    if (qrLogin_)
        qrLogin_->Abort();
    StopLockCountdown();
    Tfrm_CustomDlgNew::hideEvent(event);
}

void Tfrm_LoginViewer::ShowPage(Page page) {
    if (CurrentPage() == Page::QRCode && page != Page::QRCode && qrLogin_)
        qrLogin_->Abort();
    switch (page) {
        case Page::Account:
            StopLockCountdown();
            lblTitle->setText(QStringLiteral("账号登录"));
            pgCtl_login->setCurrentIndex(0);
            imgLogin->setText(QStringLiteral("扫码登录"));
            imgLogin->show();
            break;
        case Page::QRCode:
            lblTitle->setText(QStringLiteral("扫码登录"));
            pgCtl_login->setCurrentIndex(1);
            imgLogin->setText(QStringLiteral("账号登录"));
            imgLogin->show();
            if (qrLogin_ && qrParam_)
                qrLogin_->Login(qrParam_.get());
            break;
        case Page::Local:
            EnterLocalPage();
            break;
    }
}

void Tfrm_LoginViewer::EnterLocalPage() {
    const int mode = identity_ ? identity_->GetLoginMode() : 0;
    if (mode == 2 && czy_ && !czy_->GetQDDLMM()) {
        // No local password is set: nothing to ask.
        KeepWay(kLocalWay);
        accept();
        return;
    }
    lblTitle->setText(QStringLiteral("密码登录"));
    pgCtl_login->setCurrentIndex(2);
    imgLogin->hide();
    if (!czy_)
        return;
    chkJZMM->setChecked(czy_->GetRememberPwd());
    const std::string remembered = chkJZMM->isChecked() ? czy_->GetLogPwd() : std::string();
    edtConventionPassword->setText(QString::fromStdString(remembered));
    edtConventionPassword->setFocus();
    if (czy_->GetLockSeconds() > 0)
        StartLockCountdown();
    else
        StopLockCountdown();
}

void Tfrm_LoginViewer::StartLockCountdown() {
    btnConvention->setEnabled(false);
    CountDown();
    if (czy_ && czy_->GetLockSeconds() > 0)
        tmrLogin->start();
}

void Tfrm_LoginViewer::StopLockCountdown() {
    tmrLogin->stop();
    btnConvention->setText(QStringLiteral("登 录"));
    btnConvention->setEnabled(true);
}

void Tfrm_LoginViewer::CountDown() {
    const int left = czy_ ? czy_->GetLockSeconds() : 0;
    if (left <= 0) {
        StopLockCountdown();
        return;
    }
    btnConvention->setText(QStringLiteral("%1分%2秒后重新登录").arg(left / 60).arg(left % 60));
}

void Tfrm_LoginViewer::Info(const std::string& text) {
    ShowShellInfo(text);
}

void Tfrm_LoginViewer::OpenIdentifyPage(const char* page, const char* what) {
    TraceScope trace("Tfrm_LoginViewer.OpenIdentifyPage");
    try {
        const std::string address = GetSysConfig()->GetIdentifyURL();
        if (address.empty()) {
            Info(std::string("当前") + what + "URL为空，无法打开对应网站。");
            return;
        }
        // Only a web page is opened from a setting: any other scheme could start a program.
        const QUrl url(QString::fromStdString(address + page));
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
            Info(std::string("当前") + what + "URL不是网站地址，无法打开对应网站。");
            return;
        }
        if (!QDesktopServices::openUrl(url))
            TraceError("[Tfrm_LoginViewer.OpenIdentifyPage]打开网站失败：" + url.toString().toStdString());
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_LoginViewer.OpenIdentifyPage]") + e.what());
    }
}

void Tfrm_LoginViewer::StaticLogin() {
    TraceScope trace("Tfrm_LoginViewer.StaticLogin");
    btnStatic->setEnabled(false);
    try {
        if (!identity_ || !accountParam_) {
            Info(identity_ ? identity_->GetErrorText() : "创建身份验证接口失败！");
        } else if (edtAccount->text().trimmed().isEmpty()) {
            Info("请输入登录账号。");
            edtAccount->setFocus();
        } else if (edtPassword->text().trimmed().isEmpty()) {
            Info(kPasswordMissingText);
            edtPassword->setFocus();
        } else {
            accountParam_->SetAccount(edtAccount->text().trimmed().toStdString());
            accountParam_->SetPassword(edtPassword->text().trimmed().toStdString());
            imgLogin->setEnabled(false);
            Ref<IUIService> ui = ShellUIService();
            const int result =
                identity_->Login(accountParam_.get(), ui ? ui->GetProgressView().get() : nullptr);
            imgLogin->setEnabled(true);
            if (result == 0) {
                btnStatic->setEnabled(true);
                KeepWay(kAccountWay);
                accept();
                return;
            }
            Info(identity_->GetErrorText());
        }
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
    btnStatic->setEnabled(true);
}

void Tfrm_LoginViewer::ConventionLogin() {
    if (!czy_ || !btnConvention->isEnabled())
        return;
    czy_->SetRememberPwd(chkJZMM->isChecked());
    const int result = czy_->VerifyPassword(edtConventionPassword->text().trimmed().toStdString());
    if (result == 0) {
        if (czy_->Save() == -1)
            TraceError("[Tfrm_LoginViewer.btnConventionClick]" + czy_->GetErrorText());
        if (identity_)
            identity_->SetLocalLogined();
        KeepWay(kLocalWay);
        accept();
        return;
    }
    const int left = czy_->GetAttemptsLeft();
    if (result == -1 && left > 0) {
        Info(ui::WrongPasswordText(left));
        return;
    }
    Info(kLoginLockedText);
    StartLockCountdown();
}

void Tfrm_LoginViewer::SetQRBusy(bool busy) {
    for (QWidget* w : std::initializer_list<QWidget*>{imgLogin, lblStatic, lblRegister, imgQRCode})
        w->setEnabled(!busy);
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void Tfrm_LoginViewer::OnQRCodeLoginEvent(int code, const QByteArray& picture) {
    TraceScope trace("Tfrm_LoginViewer.OnQRCodeLoginEvent");
    auto refresh = [this] {
        qrRefresh_ = true;
        imgQRCode->setText(QStringLiteral("点击刷新"));
    };
    switch (code) {
        case kQRAcquired: {
            const QImage image = QRCodeImage(picture.toStdString());
            if (!image.isNull()) {
                qrRefresh_ = false;
                imgQRCode->setPixmap(
                    QPixmap::fromImage(image).scaled(imgQRCode->size() - QSize(6, 6), Qt::KeepAspectRatio));
            } else {
                refresh();
                TraceError("Tfrm_LoginViewer.QRCodeAcquireSucc 生成二维码图片失败：" + picture.toStdString());
            }
            break;
        }
        case kQRAcquireFailed:
        case kQRPollFailed: {
            refresh();
            const std::string why = identity_ ? identity_->GetErrorText() : std::string();
            Info(why.find("正在升级维护") != std::string::npos ? why
                                                               : "获取二维码失败，请点击刷新进行重试。");
            break;
        }
        case kQRExpired:
            refresh();
            break;
        case kQRLoggedIn:
            TraceMessage("二维码扫码登录成功。");
            accept();
            break;
        case kQRError:
            refresh();
            TraceError("Tfrm_LoginViewer.QRCodeExcuteError 二维码登录执行时发生异常。");
            break;
        case kQRCancelled:
            refresh();
            Info("用户已取消扫码登录。");
            break;
        default:
            break;
    }
}

}  // namespace kwo::shell
