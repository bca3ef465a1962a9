#include "shell/common/SelectCA.h"

#include <QDesktopServices>
#include <QFormLayout>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "outside/corvane/DKDJCompanyManagerIntf.h"
#include "shell/common/ShellServices.h"
#include "shell/common/ShellTexts.h"

namespace kwo::shell {

namespace {

std::string Area() {
    Ref<IStageBridge> bridge = GetStageBridge();
    return bridge ? bridge->GetXZQHDM() : std::string();
}

bool AreaIs(const char* prefix) {
    return Area().rfind(prefix, 0) == 0;
}

bool CryptInEffect() {
    Ref<ICAManager> ca = GetCAManager();
    return ca && !ca->GetCurrentCrypt().empty();
}

}  // namespace

std::string CryptConfigFile() {
    Ref<ISubAppInfo> app = GetSubAppInfo();
    return app ? app->GetConfigsPath() + "cryptConfig.xml" : std::string();
}

bool ApplySubAppCryptType(const std::string& type) {
    Ref<ISubAppInfo> app = GetSubAppInfo();
    Ref<IStageBridge> bridge = GetStageBridge();
    if (!app || !bridge)
        return false;
    bridge->SetSubAppCryptType(app->GetCode(), type);
    if (Ref<IKjywrInfo> agent = GetKjywrInfo())
        app->WriteUserConfig(agent->GetKJYWRBM(), "cryptType", type);
    return CryptInEffect();
}

Tfrm_CustomDlgSelectCA::Tfrm_CustomDlgSelectCA(QWidget* parent) : Tfrm_CustomDlgNew(parent) {
    setObjectName(QStringLiteral("Tfrm_CustomDlgSelectCA"));
    SetTitle(QStringLiteral("申报安全类型选择"));
    SetClientSize(336, 209);
    auto* v = new QVBoxLayout(Body());
    v->setContentsMargins(24, 16, 24, 6);
    auto* text = new QLabel(QStringLiteral("为了您的申报安全，请先选择一种申报认证方式："), Body());
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("font-weight: bold;"));
    v->addWidget(text);
    auto* form = new QFormLayout;
    cbxCertType = new QComboBox(Body());
    cbxCertType->setObjectName(QStringLiteral("cbxCertType"));
    form->addRow(new QLabel(QStringLiteral("证书类型："), Body()), cbxCertType);
    v->addLayout(form);
    v->addStretch();
    btnSave = new QPushButton(QStringLiteral("保存"), this);
    ButtonLayout()->addWidget(btnSave);
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
}

bool Tfrm_CustomDlgSelectCA::LoadCryptTypes(std::string& message) {
    cbxCertType->clear();
    if (!ReadCryptTypes(CryptConfigFile(), types_, message))
        return false;
    for (const CryptType& type : types_)
        cbxCertType->addItem(QString::fromStdString(type.desc));
    cbxCertType->setCurrentIndex(types_.empty() ? -1 : 0);
    return true;
}

int Tfrm_CustomDlgSelectCA::ShangHaiCryptTypeChange() {
    try {
        if (!AreaIs("31"))
            return 0;
        Ref<IDKDJCompanyManager> companies = ShellCompanies();
        Ref<IKjywrInfos> agents = companies ? companies->GetSelectContext() : nullptr;
        Ref<IUserConfig> config = GetUserConfig();
        bool changed = false;
        for (int i = 0; agents && config && i < agents->GetCount(); ++i) {
            Ref<IKjywrInfo> agent = agents->GetItem(i);
            const std::string type = config->ReadValue(agent->GetKJYWRBM(), "cryptType", "");
            if (!agent->GetDZBSZH().empty() || !(type.empty() || type == "0013"))
                continue;
            config->WriteValue(agent->GetKJYWRBM(), "cryptType", "0006");
            if (!CryptInEffect())
                TraceError(kCertificateSetFailureText);
            changed = true;
        }
        if (changed) {
            Ref<ISubAppInfo> app = GetSubAppInfo();
            Ref<IStageBridge> bridge = GetStageBridge();
            const std::string current = bridge->GetSubAppCryptType(app->GetCode());
            if (current.empty() || current == "0013") {
                bridge->SetSubAppCryptType(app->GetCode(), "0006");
                if (!CryptInEffect())
                    TraceError("设置通用证书失败。");
            }
        }
        return 3;
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_CustomDlgSelectCA.ShangHaiCryptTypeChange]") + e.what());
        return 255;
    }
}

void Tfrm_CustomDlgSelectCA::btnSaveClick() {
    const int index = cbxCertType->currentIndex();
    if (index < 0 || index >= static_cast<int>(types_.size()))
        return;
    if (!ApplySubAppCryptType(types_[static_cast<size_t>(index)].name)) {
        ShowShellInfo(kCertificateSetFailureText);
        return;
    }
    // The message names what was set: a password or a one-time code is no certificate.
    const std::string& chosen = types_[static_cast<size_t>(index)].desc;
    const bool certificate =
        chosen.find("CA") != std::string::npos || chosen.find("证书") != std::string::npos;
    ShowShellInfo(certificate ? std::string("设置证书成功。") : "设置申报安全方式成功：" + chosen + "。");
    if (AreaIs("32") && types_[static_cast<size_t>(index)].desc.find("CA") != std::string::npos)
        ShowJSTip();
    accept();
}

Tfrm_JSTip::Tfrm_JSTip(QWidget* parent) : Tfrm_CustomDlgNew(parent) {
    setObjectName(QStringLiteral("Tfrm_JSTip"));
    SetTitle(QStringLiteral("提示"));
    SetClientSize(543, 237);
    QFont face(QStringLiteral("微软雅黑"));
    face.setPixelSize(13);
    Body()->setFont(face);
    Ref<ISubAppInfo> app;
    try {
        app = GetSubAppInfo();
    } catch (const std::exception&) {
    }
    const QString site = app ? QString::fromStdString(app->ReadSysConfig("CATip", "Site", "")) : QString();
    const QString phone = app ? QString::fromStdString(app->ReadSysConfig("CATip", "Phone", "")) : QString();
    auto* v = new QVBoxLayout(Body());
    v->setContentsMargins(24, 12, 24, 6);
    v->addWidget(new QLabel(QStringLiteral("温馨提醒："), Body()));
    v->addWidget(new QLabel(
        QStringLiteral("1、目前只有“飞天、大明、海泰、意源、中孚”等CA证书可使用。“中钞”牌CA已停止维"),
        Body()));
    auto* line = new QHBoxLayout;
    line->addWidget(
        new QLabel(QStringLiteral("护，若您持有中钞CA，请您前往CA网点更换。CA详情请访问"), Body()));
    lblLink = NewLink(QStringLiteral("CA官网"), Body());
    lblLink->setStyleSheet(lblLink->styleSheet() + QStringLiteral("QPushButton { font-weight: bold; }"));
    line->addWidget(lblLink);
    line->addWidget(new QLabel(QStringLiteral("查阅。如需帮助，请"), Body()));
    line->addStretch();
    v->addLayout(line);
    v->addWidget(new QLabel(QStringLiteral("拨打CA服务咨询电话：") + phone, Body()));
    v->addWidget(new QLabel(
        QStringLiteral("2、您也可以选择【网厅加密】方式。【网厅加密】方式下，请使用网厅密码进行纳税申报。"),
        Body()));
    v->addStretch();
    btnSave = new QPushButton(QStringLiteral("确定"), this);
    btnSave->setFixedSize(81, 37);
    ButtonLayout()->addWidget(btnSave);
    connect(btnSave, &QPushButton::clicked, this, &QDialog::accept);
    connect(lblLink, &QPushButton::clicked, this, [site] {
        if (!site.isEmpty())
            QDesktopServices::openUrl(
                QUrl(site + QStringLiteral("/folder169/folder241/folder283/2014-08-21/2242.html")));
    });
}

bool ShowJSTip() {
    Tfrm_JSTip tip;
    tip.exec();
    return false;
}

void EnsureCryptType(TDesk desk) noexcept {
    try {
        Tfrm_CustomDlgSelectCA dialog;
        std::string message;
        if (!dialog.LoadCryptTypes(message)) {
            ShowShellInfo(message);
            return;
        }
        if (desk == TDesk::NewShell && dialog.ShangHaiCryptTypeChange() != 0)
            return;
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        Ref<IUserConfig> config = GetUserConfig();
        if (!agent || !config || dialog.Types().empty())
            return;
        const std::string stored = config->ReadValue(agent->GetKJYWRBM(), "cryptType", "");
        for (const CryptType& type : dialog.Types())
            if (type.name == stored)
                return;
        if (!ApplySubAppCryptType(dialog.Types().front().name)) {
            ShowShellInfo(kCertificateSetFailureText);
            return;
        }
        if (dialog.Types().size() > 1)
            dialog.exec();
    } catch (const std::exception& e) {
        TraceError(std::string("[EnsureCryptType]") + e.what());
    }
}

}  // namespace kwo::shell
