#include "auth/otpguard/FrmSetDTMMNew.h"

#include <nlohmann/json.hpp>

#include <QGridLayout>
#include <QVBoxLayout>
#include <cmath>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"
#include "ui/views/ScreenTexts.h"

namespace kwo::auth {

namespace {

using nlohmann::json;

constexpr const char* kPasswordHint =
    "温馨提示：您的网报密码为办理营业执照时，回执上纳税人须知中的密码，密码校验通过后退出系统时才会失效，不使"
    "用时请及时"
    "退出。";
constexpr const char* kEtaxHint =
    "温馨提示：您的手机号码和网报密码与电子税务局税号登录使用的手机号码和登录密码一致。在电子税务局修改了手机"
    "号码或登录"
    "密码后，本客户端随之使用新的号码和密码；没有电子税务局账号的纳税人，可尝试使用原客户端的手机号码和网报密"
    "码。";

void Warn(const std::string& text) {
    try {
        GetUIService()->ShowWarning(text);
    } catch (const std::exception&) {
    }
}

std::string Text(const json& v) {
    return v.is_string() ? v.get<std::string>() : v.is_null() ? std::string() : v.dump();
}

// Posts one JSON service; true with the answer's "data" text, false with the reason.
bool Post(const char* trace, const char* service, const json& body, std::string& data, std::string& message) {
    TraceScope scope(trace);
    try {
        Ref<IWireLink> link = GetWireLinkJson();
        Ref<INetInfo> request = link->NewNetInfo(service);
        if (!request) {
            message = link->GetErrorInfo()->GetErrorMsg();
            TraceError(std::string("[") + trace + "]" + message);
            return false;
        }
        request->SetRequestData(body.dump());
        const int result = link->HttpPost(request.get());
        json answer = json::parse(request->GetResponseData(), nullptr, false);
        const std::string code = answer.is_object() ? Text(answer.value("errorCode", json())) : "";
        if (code == "10042" || code == "10043") {
            message = Text(answer.value("errorMessage", json()));
            return false;
        }
        if (result != 0) {
            message = link->GetErrorInfo()->GetErrorMsg();
            TraceError(std::string("[") + trace + "]" + message);
            return false;
        }
        data = answer.is_object() ? Text(answer.value("data", json())) : "";
        return true;
    } catch (const std::exception& e) {
        message = e.what();
        TraceError(std::string("[") + trace + "]" + message);
        return false;
    }
}

json AgentBody() {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    return {{"djxh", agent ? agent->GetDJXH() : ""}, {"nsrsbh", agent ? agent->GetKJYWRBM() : ""}};
}

ui::TKWOSpeedButton* Button(QWidget* parent, const QString& caption, int width, bool close) {
    auto* button = new ui::TKWOSpeedButton(parent);
    button->SetCaption(caption);
    button->SetButtonSize(ui::TKWOSpeedButtonSize::bsSmall);
    if (close)
        button->SetButtonKind(ui::TModalButtonKind::mbkClose);
    button->setFixedSize(width, 32);
    return button;
}

}  // namespace

bool GetDTMM(std::string& message) {
    std::string data;
    if (!Post("Tfrm_setDtmm.GetDTMM", "J040", AgentBody(), data, message))
        return false;
    message = data;
    return true;
}

bool VerifyDTMM(const std::string& code, const std::string& password, std::string& message) {
    json body = AgentBody();
    body["sjdtm"] = code;
    body["password"] = password;
    body["yblsh"] = GetBaseFuncs()->NewUniqueID();
    std::string data;
    if (!Post("Tfrm_setDtmm.VerifyDTMM", "J041", body, data, message))
        return false;
    Ref<ICAManager> ca = GetCAManager();
    if (ca->GetKeepToken())
        ca->SetSessionToken(data);
    return true;
}

bool GetIsCSMM() {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    const std::string section = agent ? agent->GetKJYWRBM() : "";
    Ref<IUserConfig> settings = GetUserConfig();
    if (settings->ReadValue(section, "DTMM", "0") == "1")
        return false;
    json body = {{"djxh", agent ? agent->GetDJXH() : ""}, {"yblsh", GetBaseFuncs()->NewUniqueID()}};
    std::string data, message;
    if (!Post("Tfrm_SetDTMMNew.GetIsCSMM", "J076", body, data, message))
        return false;
    if (data == "N")
        settings->WriteValue(section, "DTMM", "1");
    return data == "Y";
}

bool LogCert() {
    try {
        Ref<ICAManager> ca = GetCAManager();
        if (ca->GetKeepToken() && !ca->GetSessionToken().empty())
            return true;
        Tfrm_SetDTMMNew dialog;
        return dialog.exec() == QDialog::Accepted;
    } catch (const std::exception& e) {
        TraceError(std::string("[LogCert]") + e.what());
        return false;
    }
}

Tfrm_SetDTMMNew::Tfrm_SetDTMMNew(QWidget* parent) : Tfrm_CustomedDlg(parent) {
    setWindowTitle(QStringLiteral("设置动态密码"));
    SetTitle(QStringLiteral("身份验证"));
    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(30, 16, 30, 6);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(12);
    grid->addWidget(new QLabel(QString::fromUtf8(ui::kTaxNumberCaption), Body()), 0, 0, Qt::AlignRight);
    lblNsrsbh = new QLabel(Body());
    grid->addWidget(lblNsrsbh, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("企业名称："), Body()), 1, 0, Qt::AlignRight);
    lblCompany = new QLabel(Body());
    grid->addWidget(lblCompany, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("动态密码："), Body()), 2, 0, Qt::AlignRight);
    edtCode = new QLineEdit(Body());
    edtCode->setObjectName(QStringLiteral("edtCode"));
    edtCode->setEchoMode(QLineEdit::Password);
    edtCode->setMaxLength(15);
    grid->addWidget(edtCode, 2, 1);
    btnGetCode = Button(Body(), QStringLiteral("获取动态密码"), 110, false);
    grid->addWidget(btnGetCode, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("网报密码："), Body()), 3, 0, Qt::AlignRight);
    edtPassword = new QLineEdit(Body());
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    grid->addWidget(edtPassword, 3, 1);
    layout->addLayout(grid);
    lblHint = new QLabel(Body());
    lblHint->setWordWrap(true);
    lblHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblHint->setMinimumHeight(66);  // three lines of the longer hint
    lblHint->setStyleSheet(QStringLiteral("color: rgb(204,102,0);"));
    layout->addWidget(lblHint);
    layout->addStretch();

    btnOK = Button(pnl_Bottom, QStringLiteral("确认"), 88, false);
    btnCancel = Button(pnl_Bottom, QStringLiteral("取消"), 88, true);
    ButtonLayout()->addWidget(btnOK);
    ButtonLayout()->addWidget(btnCancel);
    connect(btnGetCode, &ui::TKWOSpeedButton::OnClick, this, [this] { GetCodeClick(); });
    connect(btnOK, &ui::TKWOSpeedButton::OnClick, this, [this] { OkClick(); });
    connect(btnCancel, &ui::TKWOSpeedButton::OnClick, this, [this] { reject(); });
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, [this] { ShowCountdown(); });
    SetClientSize(470, 340);
}

int Tfrm_SetDTMMNew::RemainingSeconds() const {
    if (!requestTick_)
        return 0;
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - *requestTick_).count();
    return std::max(0, countdown_ - static_cast<int>(std::lround(elapsed)));
}

void Tfrm_SetDTMMNew::ShowCountdown() {
    const int left = RemainingSeconds();
    if (left < 1) {
        btnGetCode->SetCaption(QStringLiteral("获取动态密码"));
        btnGetCode->setEnabled(true);
        timer_.stop();
    } else {
        btnGetCode->SetCaption(QString::number(left));
        btnGetCode->setEnabled(false);
        if (!timer_.isActive())
            timer_.start();
    }
}

void Tfrm_SetDTMMNew::showEvent(QShowEvent* event) {
    Tfrm_CustomedDlg::showEvent(event);
    requested_ = false;
    if (Ref<IKjywrInfo> agent = GetKjywrInfo()) {
        lblNsrsbh->setText(QString::fromStdString(agent->GetSWDJZH()));
        lblCompany->setText(QString::fromStdString(agent->GetKJYWRMC()));
    }
    try {
        countdown_ = GetSysConfig()->GetFkIntervalDtmm();
    } catch (const std::exception&) {
    }
    ShowCountdown();
    if (!hinted_) {
        hinted_ = true;
        lblHint->setText(QString::fromUtf8(GetIsCSMM() ? kPasswordHint : kEtaxHint));
    }
}

void Tfrm_SetDTMMNew::GetCodeClick() {
    Ref<IUIService> ui = GetUIService();
    ui->ShowWaitNotice(kProcessingNotice);
    setEnabled(false);
    std::string message;
    const bool ok = GetDTMM(message);
    requested_ = true;
    setEnabled(true);
    ui->CloseWaitNotice();
    if (!ok) {
        ui->ShowWarning(message.empty() ? "获取动态密码失败！" : message);
        return;
    }
    ui->ShowInfo(message);
    requestTick_ = std::chrono::steady_clock::now();
    ShowCountdown();
}

void Tfrm_SetDTMMNew::OkClick() {
    const std::string code = edtCode->text().trimmed().toStdString();
    if (code.empty())
        return Warn("请输入动态密码");
    if (!requested_)
        return Warn("请先点击获取动态密码");
    const std::string password = edtPassword->text().trimmed().toStdString();
    if (password.empty()) {
        Warn("请输入网报密码。");
        edtPassword->setFocus();
        return;
    }
    Ref<IUIService> ui = GetUIService();
    ui->ShowWaitNotice(kProcessingNotice);
    std::string message;
    const bool ok = VerifyDTMM(code, password, message);
    ui->CloseWaitNotice();
    if (!ok)
        return Warn(message);
    GetCAManager()->SetDynamicCode(code);
    accept();
}

}  // namespace kwo::auth
