#include "auth/filepass/FrmSBMMNew.h"

#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QRandomGenerator>
#include <QVBoxLayout>

#include "auth/common/AuthTexts.h"
#include "auth/common/CryptExports.h"
#include "auth/filepass/Quietly.h"
#include "auth/filepass/SBMMChange.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/ClerkMessage.h"
#include "framework/core/TextCodec.h"
#include "framework/corehub/NetIntf.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/Trace.h"
#include "transport/BureauScheme.h"
#include "ui/kit/FieldFit.h"
#include "ui/views/SBMMEdit.h"
#include "ui/views/ScreenTexts.h"

namespace kwo::auth {

namespace {

std::string PortalCode() {
    return Quietly([] { return GetStageBridge()->GetMicroPortalInfo(); });
}

QLineEdit* PasswordEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setEchoMode(QLineEdit::Password);
    edit->setMaxLength(20);
    edit->setFixedWidth(239);
    return edit;
}

ui::TKWOSpeedButton* BarButton(QWidget* parent, const QString& caption, bool close) {
    auto* button = new ui::TKWOSpeedButton(parent);
    button->SetCaption(caption);
    button->SetButtonSize(ui::TKWOSpeedButtonSize::bsSmall);
    if (close)
        button->SetButtonKind(ui::TModalButtonKind::mbkClose);
    button->setFixedSize(88, 32);
    return button;
}

QString Trimmed(const QLineEdit* edit) {
    return edit->text().trimmed();
}

}  // namespace

QPixmap DtyzmGlyph(QChar c) {
    QPixmap picture(20, 20);
    const uint seed = c.unicode();
    picture.fill(QColor(235 - seed % 20, 240, 225 + seed % 25));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // Two noise lines keep the glyph from being read by a plain text match.
    p.setPen(QPen(QColor(150, 170, 200), 1));
    p.drawLine(0, static_cast<int>(seed % 17) + 2, 20, static_cast<int>(seed * 7 % 17) + 2);
    p.drawLine(static_cast<int>(seed % 13) + 3, 0, static_cast<int>(seed * 5 % 13) + 3, 20);
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(15);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(30 + seed % 60, 60, 140));
    p.drawText(QRect(0, 0, 20, 20), Qt::AlignCenter, QString(c));
    return picture;
}

TfrmSBMMNew::TfrmSBMMNew(QWidget* parent, WallClock clock)
    : Tfrm_CustomedDlg(parent),
      faces(new QStackedWidget(Body())),
      verifyFace(new QWidget(faces)),
      changeFace(new QWidget(faces)),
      clock_(std::move(clock)),
      passwordLock_("PassWordWait", "SBMM", clock_),
      codeLock_("DtyzmWait", "Dtyzm", clock_) {
    setWindowTitle(QStringLiteral("申报密码"));
    SetTitle(QStringLiteral("申报密码"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* bodyLayout = new QVBoxLayout(Body());
    bodyLayout->setContentsMargins(40, 20, 40, 6);
    bodyLayout->addWidget(faces);

    // The verification face.
    auto* grid = new QGridLayout(verifyFace);
    grid->setVerticalSpacing(14);
    grid->addWidget(new QLabel(QStringLiteral("企业名称："), verifyFace), 0, 0, Qt::AlignRight);
    lblCompany = new QLabel(verifyFace);
    lblCompany->setObjectName(QStringLiteral("lblCompany"));
    grid->addWidget(lblCompany, 0, 1);
    grid->addWidget(new QLabel(QString::fromUtf8(ui::kEnterDeclarationPasswordCaption), verifyFace), 1, 0,
                    Qt::AlignRight);
    edtPassword = PasswordEdit(verifyFace, "edtPassword");
    grid->addWidget(edtPassword, 1, 1);
    codeRow = new QWidget(verifyFace);
    auto* row = new QHBoxLayout(codeRow);
    row->setContentsMargins(0, 0, 0, 0);
    edtCode = new QLineEdit(codeRow);
    edtCode->setObjectName(QStringLiteral("edtCode"));
    edtCode->setMaxLength(20);
    edtCode->setFixedWidth(150);
    row->addWidget(edtCode);
    for (QLabel*& picture : imgCode) {
        picture = new QLabel(codeRow);
        picture->setFixedSize(20, 20);
        picture->setCursor(Qt::PointingHandCursor);
        picture->installEventFilter(this);
        row->addWidget(picture);
    }
    row->addStretch();
    lblCode = new QLabel(QStringLiteral("动态验证码："), verifyFace);
    grid->addWidget(lblCode, 2, 0, Qt::AlignRight);
    grid->addWidget(codeRow, 2, 1);
    auto* ticks = new QHBoxLayout;
    chkSave = new QCheckBox(QStringLiteral("保存申报密码"), verifyFace);
    chkShow = new QCheckBox(QStringLiteral("显示密码"), verifyFace);
    ticks->addWidget(chkSave);
    ticks->addWidget(chkShow);
    ticks->addStretch();
    grid->addLayout(ticks, 3, 1);
    imgNotice = new QLabel(verifyFace);
    imgNotice->setWordWrap(true);
    imgNotice->setStyleSheet(QStringLiteral("color: rgb(102,102,102);"));
    imgNotice->setText(
        QStringLiteral("温馨提示：申报密码由税务机关校验，默认密码为税号后六位，首次申报请先修改密码。"));
    grid->addWidget(imgNotice, 4, 0, 1, 2);
    grid->setRowStretch(5, 1);

    // The change face.
    auto* change = new QGridLayout(changeFace);
    change->setVerticalSpacing(14);
    change->addWidget(new QLabel(QString::fromUtf8(kOldDeclarationPasswordCaption), changeFace), 0, 0,
                      Qt::AlignRight);
    edtOld = PasswordEdit(changeFace, "edtOld");
    change->addWidget(edtOld, 0, 1);
    change->addWidget(new QLabel(QString::fromUtf8(kNewDeclarationPasswordCaption), changeFace), 1, 0,
                      Qt::AlignRight);
    edtNew = PasswordEdit(changeFace, "edtNew");
    change->addWidget(edtNew, 1, 1);
    change->addWidget(new QLabel(QString::fromUtf8(kConfirmDeclarationPasswordCaption), changeFace), 2, 0,
                      Qt::AlignRight);
    edtConfirm = PasswordEdit(changeFace, "edtConfirm");
    change->addWidget(edtConfirm, 2, 1);
    chkShowChange = new QCheckBox(QStringLiteral("显示密码"), changeFace);
    change->addWidget(chkShowChange, 3, 1);
    change->setRowStretch(4, 1);
    faces->addWidget(verifyFace);
    faces->addWidget(changeFace);

    btnChange = BarButton(pnl_Bottom, QStringLiteral("修改密码"), false);
    btnOK = BarButton(pnl_Bottom, QStringLiteral("确认"), false);
    btnCancel = BarButton(pnl_Bottom, QStringLiteral("取消"), true);
    ButtonLayout()->addWidget(btnChange);
    ButtonLayout()->addWidget(btnOK);
    ButtonLayout()->addWidget(btnCancel);
    connect(btnChange, &ui::TKWOSpeedButton::OnClick, this, [this] { ToggleChangeMode(); });
    connect(btnOK, &ui::TKWOSpeedButton::OnClick, this, [this] { OkClick(); });
    connect(btnCancel, &ui::TKWOSpeedButton::OnClick, this, [this] { CancelClick(); });
    connect(chkShow, &QCheckBox::toggled, this,
            [this](bool on) { edtPassword->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password); });
    connect(chkShowChange, &QCheckBox::toggled, this, [this](bool on) {
        for (QLineEdit* edit : {edtOld, edtNew, edtConfirm})
            edit->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
    });
    connect(&passwordTimer_, &QTimer::timeout, this, [this] { PasswordTimerTick(); });
    connect(&codeTimer_, &QTimer::timeout, this, [this] { CodeTimerTick(); });
    passwordTimer_.setInterval(1000);
    codeTimer_.setInterval(1000);

    // Creation.
    ShowFace(false);
    okCaption_ = btnOK->Caption();
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    if (agent) {
        agentCode_ = agent->GetKJYWRBM();
        const std::string number = agent->GetSWDJZH();
        defaultPassword_ = number.size() > 6 ? number.substr(number.size() - 6) : number;
        const QString name = QString::fromStdString(agent->GetKJYWRMC());
        lblCompany->setText(name.size() >= 20 ? name.left(19) + QStringLiteral("...") : name);
        lblCompany->setToolTip(name);
    }
    DealWithDiff();
    DoExeSbmmTimer();
    DoExeDtyzmTimer();
}

TfrmSBMMNew::~TfrmSBMMNew() {
    // Closing while a lock runs keeps it for the next dialog.
    passwordLock_.Persist(agentCode_);
    codeLock_.Persist(agentCode_);
}

void TfrmSBMMNew::SetFiles(const std::string& source, const std::string& target) {
    source_ = source;
    target_ = target;
}

void TfrmSBMMNew::DealWithDiff() {
    Ref<ISysConfig> sys = Quietly([] { return GetSysConfig(); });
    Ref<ISubAppInfo> app = Quietly([] { return GetSubAppInfo(); });
    const bool altSkin = app && app->GetAltSkin() != 0;
    const bool xsb2 = PortalCode() == "XSB2";
    const bool offerSave = altSkin || (sys && sys->SaveSBMM()) || xsb2;
    chkSave->setVisible(offerSave);
    if (offerSave) {
        Ref<IUserDBConfig> db = Quietly([] { return GetUserDBConfig(); });
        chkSave->setChecked(db && db->GetSFJZSBMM());
        if (chkSave->isChecked())
            savedPassword_ = db->GetSBMMPWD();
    }
    checkSbmm_ = !sys || sys->CheckSBMM();
    const QString hint = checkSbmm_ ? QString::fromUtf8(kPasswordRuleText) : QString();
    edtNew->setPlaceholderText(hint);
    edtConfirm->setPlaceholderText(hint);
    edtOld->setPlaceholderText(QString::fromUtf8(kOldDeclarationPasswordHint));
    for (QLineEdit* edit : {edtNew, edtConfirm, edtOld})
        ui::WidenToPlaceholder(*edit);
    if (app) {
        QString images = QString::fromStdString(app->GetImagesPath());
        if (xsb2 && !altSkin && QFileInfo::exists(images + QStringLiteral("sbmm.png")))
            imgNotice->setPixmap(QPixmap(images + QStringLiteral("sbmm.png")));
        else if (QFileInfo::exists(images + QStringLiteral("sbmm_new.png")))
            imgNotice->setPixmap(QPixmap(images + QStringLiteral("sbmm_new.png")));
    }
    checkCode_ = sys && sys->CheckSBDtyzm() && !altSkin;
    codeRow->setVisible(checkCode_);
    lblCode->setVisible(checkCode_);
    if (checkCode_)
        GenerateDtyzm();
    SetClientSize(530, checkCode_ ? 371 : 337);
}

void TfrmSBMMNew::DoExeSbmmTimer() {
    if (passwordLock_.Resume(agentCode_))
        StartLock(passwordLock_, passwordTimer_);
}

void TfrmSBMMNew::DoExeDtyzmTimer() {
    if (codeLock_.Resume(agentCode_))
        StartLock(codeLock_, codeTimer_);
}

void TfrmSBMMNew::StartLock(TSbmmLock& lock, QTimer& timer) {
    btnOK->SetCaption(lock.Caption());
    btnOK->setEnabled(false);
    timer.start();
}

void TfrmSBMMNew::EndLock(TSbmmLock& lock, QTimer& timer) {
    timer.stop();
    lock.Reset();
    if (!passwordLock_.Running() && !codeLock_.Running()) {
        btnOK->SetCaption(okCaption_);
        btnOK->setEnabled(true);
    }
}

void TfrmSBMMNew::PasswordTimerTick() {
    if (passwordLock_.Tick(agentCode_))
        EndLock(passwordLock_, passwordTimer_);
    else if (passwordLock_.Running())
        btnOK->SetCaption(passwordLock_.Caption());
}

void TfrmSBMMNew::CodeTimerTick() {
    if (codeLock_.Tick(agentCode_))
        EndLock(codeLock_, codeTimer_);
    else if (codeLock_.Running() && !passwordLock_.Running())
        btnOK->SetCaption(codeLock_.Caption());
}

bool TfrmSBMMNew::Batch() const {
    std::string value;
    IServiceFactory* factory = GetServiceFactory();
    return factory && factory->FindName(kBatchPasswordName, value);
}

void TfrmSBMMNew::Say(const std::string& text, bool inBatch) {
    if (!inBatch && Batch())
        return;
    if (Ref<IUIService> ui = Quietly([] { return GetUIService(); }))
        ui->ShowInfo(text);
}

void TfrmSBMMNew::SetButtonsEnabled(bool on) {
    btn_Close->setEnabled(on);
    btnChange->setEnabled(on);
    btnCancel->setEnabled(on);
    btnOK->setEnabled(on && !passwordLock_.Running() && !codeLock_.Running());
}

void TfrmSBMMNew::ShowFace(bool change) {
    faces->setCurrentWidget(change ? changeFace : verifyFace);
    btnChange->setVisible(!change);
}

void TfrmSBMMNew::ToggleChangeMode() {
    changeMode_ = !changeMode_;
    ShowFace(true);
}

void TfrmSBMMNew::OkClick() {
    if (faces->currentWidget() == changeFace)
        ChangeFaceOk();
    else
        VerifyFaceOk();
}

void TfrmSBMMNew::VerifyFaceOk() {
    const QString password = Trimmed(edtPassword);
    if (password.isEmpty()) {
        Say("请输入申报密码！");
        edtPassword->setFocus();
        return;
    }
    if (checkCode_) {
        const QString code = Trimmed(edtCode).toUpper();
        if (code.isEmpty()) {
            Say("请输入动态验证码！");
            edtCode->setFocus();
            return;
        }
        if (!VerifyDtyzm(code))
            return;
    }
    // The dialog stays up (hiding a modal dialog would end it) with its buttons disabled while the
    // bureau answers.
    const int result = ExecVerifySbmm(password.toStdString());
    if (result == 0)
        accept();
    else if (result == 3)
        done(kDialogAbort);
}

int TfrmSBMMNew::ExecVerifySbmm(const std::string& password) {
    TraceScope trace("TfrmSbmm.ExecVerifySbmm");
    currentPassword_ = password;
    Ref<ICAManager> ca = Quietly([] { return GetCAManager(); });
    if (!ca) {
        message_ = kCAManagerUnavailableText;
        Say(message_);
        return -1;
    }
    Ref<IProgressView> progress = Quietly([] { return GetUIService()->GetProgressView(); });
    SetButtonsEnabled(false);
    if (progress)
        progress->Start("正在校验申报密码，请稍后", 100, "进度");
    std::string message;
    const int result = ca->VerifySbmm(password, message);
    if (progress)
        progress->Hide();
    SetButtonsEnabled(true);
    message_ = message;
    if (result == -1) {
        Say(message_);
        TraceError("[TfrmSbmm.ExecVerifySbmm]" + message_);
        return -1;
    }
    if (result == 3) {
        Say(kTemporaryPasswordText);
        changeMode_ = true;
        ShowFace(true);
        return -1;
    }
    if (result == 2) {
        TraceError("[TfrmSbmm.ExecVerifySbmm]" + message_);
        if (message_.find("密码错误") == std::string::npos) {
            Say("系统异常，请稍后尝试。", true);
            return -1;
        }
        if (passwordLock_.Wrong()) {
            Say("抱歉，您的申报密码已输错5次，申报功能将锁定，请5分钟后再试。");
            StartLock(passwordLock_, passwordTimer_);
        } else {
            Say(ui::WrongPasswordText(passwordLock_.Tries()));
        }
        return -1;
    }
    SavePassword();
    if (!BureauEncrypt(source_, target_, "加密失败。", message_)) {
        TraceError("[TfrmSbmm.ExecVerifySbmm]" + message_);
        return 3;
    }
    message_.clear();
    return 0;
}

void TfrmSBMMNew::SavePassword() {
    Ref<IUserDBConfig> db = Quietly([] { return GetUserDBConfig(); });
    if (!db)
        return;
    const bool remember = chkSave->isVisible() ? chkSave->isChecked() : db->GetSFJZSBMM();
    db->SetSFJZSBMM(remember);
    // Only a password the filer asked to remember is kept (protected); otherwise none is.
    db->SetSBMMPWD(remember ? currentPassword_ : std::string());
}

void TfrmSBMMNew::ChangeFaceOk() {
    const std::string oldPassword = Trimmed(edtOld).toStdString();
    const std::string newPassword = Trimmed(edtNew).toStdString();
    const std::string confirm = Trimmed(edtConfirm).toStdString();
    std::string message;
    QLineEdit* focus = nullptr;
    if (oldPassword.empty()) {
        message = "请输入原申报密码！";
        focus = edtOld;
    } else if (newPassword.empty()) {
        message = "请输入新申报密码！";
        focus = edtNew;
    } else if (confirm.empty()) {
        message = "请确认新申报密码！";
        focus = edtConfirm;
    } else if (newPassword != confirm) {
        message = "两次输入的新申报密码不一致！\r\n请重新输入。";
        focus = edtConfirm;
    } else if (newPassword == defaultPassword_) {
        message = kPasswordIsTaxNumberTailText;
        focus = edtNew;
    } else if (checkSbmm_) {
        if (Ref<ICAManager> ca = Quietly([] { return GetCAManager(); })) {
            if (ca->CheckPasswordStrength(confirm, message) != 0)
                focus = edtConfirm;
            else if (ca->CheckPasswordStrength(newPassword, message) != 0)
                focus = edtNew;
        }
    }
    if (focus) {
        message_ = message;
        Say(message_);
        focus->setFocus();
        return;
    }
    if (DoChangePsw(oldPassword, newPassword)) {
        Say("密码修改成功，请牢记您的密码，若遗忘请至税局大厅修改。");
        changeMode_ = false;
        ShowFace(false);
    } else {
        Say(message_);
    }
}

bool TfrmSBMMNew::DoChangePsw(const std::string& oldPassword, const std::string& newPassword) {
    TraceScope trace("TfrmSbmm.DoChangePsw");
    try {
        Ref<IProgressView> progress = Quietly([] { return GetUIService()->GetProgressView(); });
        if (progress)
            progress->Start("正在修改申报密码，请稍后", 100, "进度");
        SetButtonsEnabled(false);
        const bool changed = PostSbmmChange(passwordLock_, agentCode_, oldPassword, newPassword, message_);
        SetButtonsEnabled(true);
        if (progress)
            progress->Hide();
        raise();
        if (!changed) {
            if (passwordLock_.Running())
                StartLock(passwordLock_, passwordTimer_);
            return false;
        }
        currentPassword_ = newPassword;
        if (Ref<IUserDBConfig> db = Quietly([] { return GetUserDBConfig(); }); db && db->GetSFJZSBMM())
            db->SetSBMMPWD(newPassword);
        EndLock(passwordLock_, passwordTimer_);
        return true;
    } catch (const std::exception& e) {
        message_ = e.what();
        TraceError(std::string("[TfrmSbmm.DoChangePsw]") + e.what());
        return false;
    }
}

void TfrmSBMMNew::GenerateDtyzm() {
    code_.clear();
    for (QLabel* picture : imgCode) {
        int index = 0;
        do {
            index = static_cast<int>(QRandomGenerator::global()->bounded(35));
        } while (index == 0 || index == 18 || index == 21 || index == 24);
        const QChar c = index <= 9 ? QChar('0' + index) : QChar('A' + index - 10);
        picture->setPixmap(DtyzmGlyph(c));
        code_ += c;
    }
}

bool TfrmSBMMNew::VerifyDtyzm(const QString& text) {
    if (text == code_)
        return true;
    if (codeLock_.Wrong()) {
        Say("抱歉，您的动态验证码已输错5次，申报功能将锁定，请5分钟后再试。");
        StartLock(codeLock_, codeTimer_);
    } else {
        Say("动态验证码错误！您还有" + std::to_string(codeLock_.Tries()) + "次机会。");
    }
    GenerateDtyzm();
    edtCode->clear();
    return false;
}

void TfrmSBMMNew::CancelClick() {
    if (faces->currentWidget() == changeFace) {
        changeMode_ = false;
        ShowFace(false);
        return;
    }
    reject();
}

void TfrmSBMMNew::done(int result) {
    if (result == QDialog::Rejected)
        message_ = PortalCode() == "XSB2" ? kUserCancelledText : kCancelledMarker;
    Tfrm_CustomedDlg::done(result);
}

bool TfrmSBMMNew::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease)
        for (QLabel* picture : imgCode)
            if (watched == picture) {
                GenerateDtyzm();
                return true;
            }
    return Tfrm_CustomedDlg::eventFilter(watched, event);
}

}  // namespace kwo::auth
