#include "shell/newshell/RegisterSteps.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>
#include <filesystem>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "outside/corvane/CZYManagerIntf.h"
#include "outside/frameinfo/FrameLibrary.h"
#include "shell/common/ShellParams.h"
#include "shell/common/ShellServices.h"
#include "shell/common/ShellTexts.h"
#include "shell/newshell/BaseInfoFrames.h"

namespace kwo::shell {

namespace {

QLabel* Intro(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("font-size: 15px; color: #333333;"));
    return label;
}

// "yyyymmdd" as "yyyy-MM-dd"; other texts as they are.
QString DayText(const std::string& day) {
    if (day.size() != 8)
        return QString::fromStdString(day);
    return QString::fromStdString(day.substr(0, 4) + "-" + day.substr(4, 2) + "-" + day.substr(6, 2));
}

}  // namespace

std::string DefaultBackupFolder() {
    try {
        const std::filesystem::path user = GetSubAppInfo()->GetUserDataPath();
        return ((user.has_filename() ? user : user.parent_path()).parent_path() / "dataBackup").string() +
               "/";
    } catch (const std::exception& e) {
        TraceError(std::string("[DefaultBackupFolder]") + e.what());
        return "dataBackup/";
    }
}

// ---- tax information ----

TframeTaxInfo::TframeTaxInfo(IRegisterWizard* wizard) : TFrameRegBase(wizard) {
    setObjectName(QStringLiteral("TframeTaxInfo"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(120, 10, 120, 0);
    v->addWidget(Intro(QStringLiteral("系统已经自动从税局同步了办税基础数据，需关注的信息如下："), this));
    auto* pages = new QTabWidget(this);
    pages->setStyleSheet(QStringLiteral("QTabBar::tab { width: 120px; height: 25px; }"));
    auto* sheet = new QWidget(pages);
    auto* grid = new QGridLayout(sheet);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    auto value = [&](const QString& caption, int row, int column, QLabel*& label,
                     QLabel** captionOut = nullptr) {
        auto* c = new QLabel(caption, sheet);
        c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label = new QLabel(sheet);
        label->setStyleSheet(QStringLiteral("color: #FF8400;"));
        grid->addWidget(c, row, column * 2);
        grid->addWidget(label, row, column * 2 + 1);
        if (captionOut)
            *captionOut = c;
    };
    value(QStringLiteral("所在地："), 0, 0, lblSZD);
    value(QStringLiteral("有效期起："), 1, 0, lblYXQQ);
    value(QStringLiteral("有效期止："), 1, 1, lblYXQZ);
    value(QStringLiteral("年平均工资："), 2, 0, lblNPJGZ);
    value(QStringLiteral("月平均工资："), 2, 1, lblYPJGZ);
    value(QStringLiteral("月公积金减除上限："), 3, 0, lblYGJJJCSX, &lbl15);
    grid->setRowStretch(4, 1);
    pages->addTab(sheet, QStringLiteral("公积金减除上限"));
    v->addWidget(pages);
    // Filing by departments is set later, in the multi-company manager; the panel stays hidden here.
    pnlFBMSB = new QWidget(this);
    v->addWidget(pnlFBMSB);
    v->addStretch();
}

void TframeTaxInfo::InitFrame() {
    TFrameRegBase::InitFrame();
    pnlFBMSB->hide();
    TraceScope trace("TframeTaxInfo.InitFrame");
    try {
        std::string area = GetStageBridge()->GetXZQHDM();
        if (!area.empty())
            area = GetBaseFuncs()->FormatCode(area, 4, 1);
        lblSZD->setText(area.empty() ? QString()
                                     : QString::fromStdString(GetXZQHDMCodeDict()->GetNameByCode(area)));
        Ref<IZHCSCodeDict> zhcs = GetZHCSCodeDict();
        // An average wage the bureau has not sent is said to be missing, never shown as "0.00".
        const auto wage = [](const Amount& value) {
            return value > Amount() ? QString::fromStdString(value.Format(2)) : QStringLiteral("未获取");
        };
        lblNPJGZ->setText(wage(zhcs->GetNPJGZ()));
        lblYPJGZ->setText(wage(zhcs->GetYPJGZ()));
        Ref<ISysConfig> sys = GetSysConfig();
        // A cap the bureau has not given is no cap at all (the wage check treats it so), never "0.00".
        const Amount ceiling = zhcs->GetYGJJJCSX();
        const bool cap = sys && sys->GetCheckZFGJJSX() && ceiling > Amount();
        lblYGJJJCSX->setText(cap ? QString::fromStdString(ceiling.Format(2)) : QString());
        lblYGJJJCSX->setVisible(cap);
        lbl15->setVisible(cap);
        const std::string month = GetSystemBusinessInfo()->GetSDYF();
        lblYXQQ->setText(DayText(zhcs->GetDDZGPJGZ_YXQQ(month)));
        const std::string end = zhcs->GetDDZGPJGZ_YXQZ(month);
        lblYXQZ->setText(end == "99999999" ? QString() : DayText(end));
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
}

bool TframeTaxInfo::SaveInfo() {
    TraceScope trace("TframeTaxInfo.SaveInfo");
    return true;
}

// ---- tax officer ----

TframeTaxorCollect::TframeTaxorCollect(IRegisterWizard* wizard, Ref<ICZYManager> czy)
    : TFrameRegBase(wizard), czy_(ShellOperators(std::move(czy))) {
    setObjectName(QStringLiteral("TframeTaxorCollect"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(160, 10, 160, 0);
    v->addWidget(
        Intro(QStringLiteral("根据税务机关关于实名办税的意见，为厘清征纳双方责任，保障纳税人及办税人员的合法"
                             "权益，请如实填写办税人员的基本信息："),
              this));
    fields_ = new TCZYFields(nullptr, this);
    v->addWidget(fields_);
    v->addStretch();
}

void TframeTaxorCollect::InitFrame() {
    TFrameRegBase::InitFrame();
    fields_->cbb_GW->clear();
    if (czy_)
        for (const QString& position : QString::fromStdString(czy_->GetGWList()).split(QLatin1Char('\n')))
            if (!position.trimmed().isEmpty())
                fields_->cbb_GW->addItem(position.trimmed());
    if (fields_->cbb_GW->count() > 0)
        fields_->cbb_GW->setCurrentIndex(0);
    // What the operator data of this start already hold need not be typed twice.
    if (czy_ && !czy_->GetXM().empty()) {
        fields_->edt_XM->setText(QString::fromStdString(czy_->GetXM()));
        fields_->edt_SJ->setText(QString::fromStdString(czy_->GetSJ()));
        fields_->edt_GDDH->setText(QString::fromStdString(czy_->GetGDDH()));
        fields_->edt_LXDZ->setText(QString::fromStdString(czy_->GetLXDZ()));
        const int position = fields_->cbb_GW->findText(QString::fromStdString(czy_->GetGW()));
        if (position >= 0)
            fields_->cbb_GW->setCurrentIndex(position);
    }
}

bool TframeTaxorCollect::SaveInfo() {
    TraceScope trace("TframeTaxorCollect.SaveInfo");
    try {
        if (!czy_) {
            ShowShellInfo(kOperatorManagerUnavailableText);
            return false;
        }
        if (!fields_->Store(*czy_))
            return false;
        const std::string mobile = fields_->edt_SJ->text().trimmed().toStdString();
        const std::string address = fields_->edt_LXDZ->text().trimmed().toStdString();
        const std::string name = fields_->edt_XM->text().trimmed().toStdString();
        Ref<IStageBridge> bridge = GetStageBridge();
        std::string officer, userName, phone, account, place;
        bridge->GetBsyUserInfo(officer, userName, phone, account, place);
        std::string params;
        if (!officer.empty()) {
            params = "SyncType=2;VerifyMobile=2";
            if (bridge->ModifyBsyUser(officer, mobile, "", name, "admin", address, params) != 1) {
                // The officer stays as the frame knew it: the user is told, the step may be repeated.
                std::string why = GetParamValueNoCase(params, "ResultMsgStr");
                if (why.empty())
                    why = bridge->GetLastErrorText();
                ShowShellInfo("修改办税员信息失败。" + why);
                return false;
            }
            return true;
        }
        params = "SyncType=2";
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        try {
            if (bridge->AddBsyUser(mobile, "", name, "admin", address,
                                   agent ? std::to_string(agent->GetKJYWRID()) : std::string(), officer,
                                   params) != 1) {
                std::string why = GetParamValueNoCase(params, "ResultMsgStr");
                if (why.empty())
                    why = bridge->GetLastErrorText();
                ShowShellInfo("新增办税员信息失败。" + why);
                return false;
            }
        } catch (const std::exception& e) {
            TraceError(std::string("单企业新增办税员信息失败。") + e.what());
            ShowShellInfo("新增办税员信息失败。");
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return false;
    }
}

// ---- login password ----

TframePWDSet::TframePWDSet(IRegisterWizard* wizard, Ref<ICZYManager> czy)
    : TFrameRegBase(wizard), czy_(ShellOperators(std::move(czy))) {
    setObjectName(QStringLiteral("TframePWDSet"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(160, 10, 160, 0);
    v->addWidget(Intro(QStringLiteral("为了保障本系统的使用安全，建议您启用[登录密码]！"), this));
    chkQDDLMM = new QCheckBox(QString::fromUtf8(kEnableLoginPasswordCaption), this);
    v->addWidget(chkQDDLMM, 0, Qt::AlignLeft);
    auto* group = new QGroupBox(this);
    auto* form = new QFormLayout(group);
    edt_PassWord = new QLineEdit(group);
    edt_QRPassWord = new QLineEdit(group);
    for (QLineEdit* edit : {edt_PassWord, edt_QRPassWord}) {
        edit->setEchoMode(QLineEdit::Password);
        edit->setMaxLength(20);
        edit->setFixedHeight(30);
        GuardClipboard(edit);
        SetHintOf(edit);
    }
    form->addRow(QStringLiteral("登录密码："), edt_PassWord);
    form->addRow(QStringLiteral("确认登录密码："), edt_QRPassWord);
    v->addWidget(group);
    auto* note =
        new QLabel(QStringLiteral("初始完成后，您可通过[系统设置-登录密码设置]功能进行重新设置"), this);
    note->setStyleSheet(QStringLiteral("color: #888888;"));
    v->addWidget(note);
    v->addStretch();
    connect(chkQDDLMM, &QCheckBox::clicked, this, &TframePWDSet::QDDLMMClicked);
}

void TframePWDSet::SetHintOf(QLineEdit* edit) {
    Tfrm_CustomDlgNew::SetHint(edit, QStringLiteral("密码8-20位，由字母、数字和符号中的至少两种组成。"));
}

void TframePWDSet::InitFrame() {
    TFrameRegBase::InitFrame();
    chkQDDLMM->setChecked(true);
    QDDLMMClicked();
}

void TframePWDSet::QDDLMMClicked() {
    const bool on = chkQDDLMM->isChecked();
    for (QLineEdit* edit : {edt_PassWord, edt_QRPassWord}) {
        edit->setEnabled(on);
        edit->setStyleSheet(on ? QStringLiteral("QLineEdit { background: white; }")
                               : QStringLiteral("QLineEdit { background: rgb(240,240,240); }"));
    }
    if (!on && isVisible())
        ShowShellInfo("登陆密码验证功能已取消，请注意系统使用安全！");
}

bool TframePWDSet::SaveInfo() {
    TraceScope trace("TframePWDSet.SaveInfo");
    try {
        if (!czy_) {
            ShowShellInfo(kOperatorManagerUnavailableText);
            return false;
        }
        const bool on = chkQDDLMM->isChecked();
        czy_->SetQDDLMM(on);
        if (!on) {
            if (czy_->Save() == -1) {
                ShowShellInfo(czy_->GetErrorText());
                return false;
            }
            return true;
        }
        if (edt_PassWord->text().trimmed().isEmpty()) {
            ShowShellInfo(kPasswordMissingText);
            edt_PassWord->setFocus();
            return false;
        }
        if (edt_QRPassWord->text() != edt_PassWord->text()) {
            ShowShellInfo("密码不一致");
            edt_QRPassWord->setFocus();
            return false;
        }
        const std::string password = edt_QRPassWord->text().trimmed().toStdString();
        if (czy_->CheckPassword(password) == -1 || czy_->SetPassword(password) == -1 || czy_->Save() == -1) {
            ShowShellInfo(czy_->GetErrorText());
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return false;
    }
}

// ---- backup ----

TframeDBBackup::TframeDBBackup(IRegisterWizard* wizard) : TFrameRegBase(wizard) {
    setObjectName(QStringLiteral("TframeDBBackup"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(160, 10, 160, 0);
    v->addWidget(
        Intro(QStringLiteral("为了您的数据安全，建议您先进行数据自动备份设置，初始化完成后，您可在[系统设置-"
                             "系统管理-备份恢复]中修改："),
              this));
    chkAutoBackup = new QCheckBox(QStringLiteral("启动自动备份"), this);
    chkAutoBackup->setChecked(true);
    chkBackupTip = new QCheckBox(QStringLiteral("自动备份前提醒"), this);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(chkAutoBackup);
    boxes->addWidget(chkBackupTip);
    boxes->addStretch();
    v->addLayout(boxes);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(new QLabel(QStringLiteral("备份到选择路径"), this));
    edt_Path = new QLineEdit(this);
    edt_Path->setEnabled(false);
    edt_Path->setText(QString::fromStdString(DefaultBackupFolder()));
    btnLeft = new QPushButton(QStringLiteral("选择"), this);
    pathRow->addWidget(edt_Path, 1);
    pathRow->addWidget(btnLeft);
    v->addLayout(pathRow);
    auto* keepRow = new QHBoxLayout;
    chkAutoDel = new QCheckBox(QStringLiteral("自动备份只保留最后"), this);
    chkAutoDel->setChecked(true);
    edtNum = new QSpinBox(this);
    edtNum->setRange(1, 999);
    edtNum->setValue(10);
    keepRow->addWidget(chkAutoDel);
    keepRow->addWidget(edtNum);
    keepRow->addWidget(new QLabel(QStringLiteral("份数据"), this));
    keepRow->addStretch();
    v->addLayout(keepRow);
    auto* note = new QLabel(
        QStringLiteral("提示：自动备份时，备份的是全部系统的数据库。 当自动备份路径与手工备份路径一样时，"
                       "自动备份功能也会自动清理手工备份出来的全系统备份文件。"),
        this);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: #888888;"));
    v->addWidget(note);
    v->addStretch();
    connect(btnLeft, &QPushButton::clicked, this, [this] {
        Ref<IUIService> ui = ShellUIService();
        // The chooser opens at the folder the field names.
        std::string folder = edt_Path->text().toStdString();
        if (ui && ui->SelectFolder(folder, "选择目录", 0) && !folder.empty()) {
            if (folder.back() != '/')
                folder += '/';
            edt_Path->setText(QString::fromStdString(folder));
        }
    });
}

void TframeDBBackup::InitFrame() {
    TFrameRegBase::InitFrame();
    try {
        const std::string area = GetStageBridge()->GetXZQHDM();
        chkBackupTip->setChecked(area.starts_with("33") && !area.starts_with("3302"));
    } catch (const std::exception& e) {
        TraceError(std::string("[TframeDBBackup.InitFrame]") + e.what());
    }
}

std::string TframeDBBackup::BackupParams() const {
    std::string params;
    params = PutParamValue(params, "Enable", chkAutoBackup->isChecked() ? "1" : "0");
    params = PutParamValue(params, "HintWhenBak", chkBackupTip->isChecked() ? "1" : "0");
    params = PutParamValue(params, "BackupPath", edt_Path->text().toStdString());
    params = PutParamValue(params, "AutoDelete", chkAutoDel->isChecked() ? "1" : "0");
    params = PutParamValue(params, "SaveLastCnt", std::to_string(edtNum->value()));
    return params;
}

bool TframeDBBackup::SaveInfo() {
    TraceScope trace("TframeDBBackup.SaveInfo");
    try {
        const std::string params = BackupParams();
        // Versions compare number by number: "V3.0.99" is older than "V3.0.181".
        if (CompareVersion(GetStageBridge()->GetMainFrameVersion(), "V3.0.181") < 0)
            return true;
        if (!frame::SetAutoDBSaveRestoreEx(params))
            return false;
        GetUserConfig()->WriteValue("SysConfig", "DBBackupTip", "1");
        return true;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return false;
    }
}

}  // namespace kwo::shell
