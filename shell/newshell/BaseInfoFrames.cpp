#include "shell/newshell/BaseInfoFrames.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QGridLayout>
#include <QVBoxLayout>

#include "framework/accessors/DefaultServices.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/module/Trace.h"
#include "outside/corvane/CZYManagerIntf.h"
#include "outside/corvane/DKDJCompanyManagerIntf.h"
#include "shell/common/ShellServices.h"
#include "shell/common/ShellTexts.h"
#include "ui/views/ScreenTexts.h"

namespace kwo::shell {

namespace {

class TClipboardGuard : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::FocusIn:
            case QEvent::KeyPress:
            case QEvent::MouseButtonPress:
                QApplication::clipboard()->clear();
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }
};

std::string Trimmed(const QLineEdit* edit) {
    return edit ? edit->text().trimmed().toStdString() : std::string();
}

std::string Text(const QLineEdit* edit) {
    return edit ? edit->text().toStdString() : std::string();
}

void Colour(QWidget* panel, bool selected) {
    // By its palette, not a style sheet: a sheet set while the panel is not yet in its dialog fixes the
    // option's font as it was then, larger than the dialog's until the sheet is set again.
    if (!panel)
        return;
    QPalette face = panel->palette();
    face.setColor(QPalette::Window, selected ? QColor(255, 242, 230) : QColor(240, 240, 240));
    panel->setPalette(face);
    panel->setAutoFillBackground(true);
}

std::string VariantName(BaseInfoVariant variant, bool dialog) {
    static const char* const frames[] = {"TFrameBaseInfo_STD", "TframeBaseInfo_SBMM", "TframeBaseInfo_SH",
                                         "TframeBaseInfo_ZJ"};
    static const char* const dialogs[] = {"Tfrm_NewCompany_STD", "Tfrm_NewCompany_SBMM", "Tfrm_NewCompany_SH",
                                          "Tfrm_NewCompany_ZJ"};
    return (dialog ? dialogs : frames)[static_cast<int>(variant)];
}

}  // namespace

void GuardClipboard(QLineEdit* edit) {
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->installEventFilter(new TClipboardGuard(edit));
}

BaseInfoVariant InstalledBaseInfoVariant() {
    Ref<ISysConfig> sys = GetSysConfig();
    std::string area;
    try {
        area = GetStageBridge()->GetXZQHDM();
    } catch (const std::exception& e) {
        TraceError(std::string("[InstalledBaseInfoVariant]") + e.what());
    }
    return ChooseBaseInfoVariant(sys && sys->GetIsRegCheckSBMM(), area);
}

TBaseInfoPanel::TBaseInfoPanel(BaseInfoVariant variant, bool inDialog, QWidget* parent)
    : QWidget(parent), variant_(variant), inDialog_(inDialog) {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(inDialog ? 12 : 1);
    const bool secretForm =
        variant == BaseInfoVariant::DeclarationPassword || variant == BaseInfoVariant::Area33;
    auto* caption = new QLabel(
        secretForm ? QStringLiteral("为了保证您的数据安全，请先输入以下信息进行身份校验，校验通过后，"
                                    "将自动获取企业信息。")
                   : QStringLiteral("为了保障软件使用和报税安全，请您如实填写以下基本信息："),
        this);
    caption->setWordWrap(true);
    v->addWidget(caption);
    caption->setVisible(!inDialog);  // the dialog's title says what it asks
    if (variant == BaseInfoVariant::Standard) {
        v->addWidget(OptionPanel(rbNet, QStringLiteral("网络申报模式"),
                                 QStringLiteral("通过网络进行在线申报，请确保本地网络可以正常连接互联网。"),
                                 1));
        v->addWidget(OptionPanel(rbMedia, QStringLiteral("介质申报模式"),
                                 QStringLiteral("本地网络无法正常连接互联网时，请采用本模式。"), 0));
        pnlNet = rbNet->parentWidget();
        pnlMedia = rbMedia->parentWidget();
    } else if (variant == BaseInfoVariant::Area31) {
        v->addWidget(OptionPanel(rbNet, QStringLiteral("CA用户网络注册"),
                                 QStringLiteral("注册前请确认当前电脑已插入CA数字证书U棒"), kWayCA));
        v->addWidget(OptionPanel(rbSBMM, QStringLiteral("申报密码用户网络注册"),
                                 QStringLiteral("注册前请从办税大厅获取申报密码，申报时需验证"),
                                 kWayDeclarationPassword));
        v->addWidget(OptionPanel(rbMedia, QStringLiteral("介质申报用户注册"),
                                 QStringLiteral("未开通网上电子申报的用户可通过该方式来完成注册"),
                                 kWayMedia));
        pnlNet = rbNet->parentWidget();
        pnlSBMM = rbSBMM->parentWidget();
        pnlMedia = rbMedia->parentWidget();
    }
    detail_ = new QWidget(this);
    detail_->setObjectName(QStringLiteral("pnlDetail"));
    auto* grid = new QGridLayout(detail_);
    grid->setContentsMargins(inDialog ? 20 : 40, inDialog ? 10 : 6, 20, 6);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(inDialog ? 12 : 6);
    v->addWidget(detail_);
    switch (variant) {
        case BaseInfoVariant::Standard:
            edtNSRSBH = Row(QString::fromUtf8(ui::kTaxNumberCaption), "edtNSRSBH", true, 20);
            edtNSRSBH->setToolTip(
                QStringLiteral("纳税人识别号为税务登记证上的税号；三证合一后为统一社会信用代码。"));
            edtQRNSRSBH = Row(QStringLiteral("确认纳税人识别号："), "edtQRNSRSBH", true, 20);
            edtQRNSRSBH->setToolTip(QStringLiteral("请再次输入纳税人识别号。"));
            edtKJYWRMC = Row(QString::fromUtf8(kTaxpayerNameCaption), "edtKJYWRMC", true, 200);
            edtKJYWRMC->setToolTip(QStringLiteral("请输入企业全称。"));
            break;
        case BaseInfoVariant::DeclarationPassword:
            edtNSRSBH = Row(QString::fromUtf8(ui::kTaxNumberCaption), "edtNSRSBH", true, 20);
            Tfrm_CustomDlgNew::SetHint(edtNSRSBH, QString::fromUtf8(kTaxNumberHint));
            edtSBMM = Row(QStringLiteral("申报密码："), "edtSBMM", true, 20);
            Tfrm_CustomDlgNew::SetHint(edtSBMM, QString::fromUtf8(ui::kDeclarationPasswordHint));
            edtSBMM->setEchoMode(QLineEdit::Password);
            break;
        case BaseInfoVariant::Area31:
            edtDZBSZHH = Row(QString::fromUtf8(ui::kOnlineTaxAccountCaption), "edtDZBSZHH", true, 20);
            lblHint = new QLabel(
                inDialog
                    ? QStringLiteral(
                          "一般为纳税人识别号，多账户时为“纳税人识别号+数字”\n（例如：310101000000000-1）")
                    : QStringLiteral(
                          "一般为纳税人识别号，多账户时为“纳税人识别号+数字”（例如：310101000000000-1）"),
                detail_);
            lblHint->setStyleSheet(QStringLiteral("color: red; font-size: 12px;"));
            grid->addWidget(lblHint, grid->rowCount(), 1, 1, 2);
            rows_[edtDZBSZHH].push_back(lblHint);
            edtNSRSBH = Row(QString::fromUtf8(ui::kTaxNumberCaption), inDialog ? "edtNSRSBH" : "edtKJYWRBM",
                            true, 20);
            edtPrivateKey = Row(QStringLiteral("私钥密码："), "edtPrivateKey", true, 100);
            edtPrivateKey->setEchoMode(QLineEdit::Password);
            caseNote_ = new QLabel(QStringLiteral("(请区分大小写)"), detail_);
            grid->addWidget(caseNote_, grid->rowCount() - 1, 2);
            rows_[edtPrivateKey].push_back(caseNote_);
            edtKJYWRMC = Row(QString::fromUtf8(kTaxpayerNameCaption), "edtKJYWRMC", true, 200);
            edtQRNSRSBH = Row(QStringLiteral("确认纳税人识别号："), "edtQRNSRSBH", true, 20);
            connect(edtDZBSZHH, &QLineEdit::textChanged, this, &TBaseInfoPanel::AccountChanged);
            break;
        case BaseInfoVariant::Area33:
            edtName = Row(QStringLiteral("网税系统用户名："), "edtName", true, 100);
            Tfrm_CustomDlgNew::SetHint(edtName, QString::fromUtf8(kZhejiangAccountHint));
            edtPassWord = Row(QStringLiteral("网税系统用户密码："), "edtPassWord", true, 100);
            Tfrm_CustomDlgNew::SetHint(edtPassWord, QString::fromUtf8(kZhejiangPasswordHint));
            edtPassWord->setEchoMode(QLineEdit::Password);
            break;
    }
    if (variant == BaseInfoVariant::DeclarationPassword) {
        auto* note = new QLabel(QStringLiteral("初始[申报密码]，请咨询主管税务机关。"), detail_);
        note->setStyleSheet(QStringLiteral("color: #888888;"));
        grid->addWidget(note, grid->rowCount(), 1);
    }
    for (QLineEdit* secret : {edtQRNSRSBH, edtSBMM, edtPassWord})
        if (secret)
            GuardClipboard(secret);
    v->addStretch();
    if (rbNet)
        SelectWay(variant == BaseInfoVariant::Area31 ? kWayCA : 1);
}

QWidget* TBaseInfoPanel::OptionPanel(QRadioButton*& option, const QString& caption, const QString& note,
                                     int way) {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlOption%1").arg(way));
    // The wizard's step has little height: there the note stands beside its option.
    QBoxLayout* h = inDialog_ ? static_cast<QBoxLayout*>(new QVBoxLayout(panel)) : new QHBoxLayout(panel);
    h->setContentsMargins(16, inDialog_ ? 6 : 4, 16, inDialog_ ? 6 : 4);
    h->setSpacing(inDialog_ ? 2 : 16);
    option = new QRadioButton(caption, panel);
    option->setAutoExclusive(false);
    auto* text = new QLabel(note, panel);
    text->setStyleSheet(QStringLiteral("color: #888888; font-size: 12px;"));
    h->addWidget(option, 0, Qt::AlignLeft);
    h->addWidget(text, inDialog_ ? 0 : 1);
    connect(option, &QRadioButton::clicked, this, [this, way] { SelectWay(way); });
    return panel;
}

QLineEdit* TBaseInfoPanel::Row(const QString& caption, const char* name, bool required, int maxBytes) {
    auto* grid = static_cast<QGridLayout*>(detail_->layout());
    const int row = grid->rowCount();
    auto* label = new QLabel(
        (required ? QStringLiteral("<span style='color:red'>*</span>") : QString()) + caption, detail_);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* edit = new QLineEdit(detail_);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFixedHeight(inDialog_ ? 30 : 28);
    edit->setMinimumWidth(260);
    // The length rules count GBK bytes; the edit's own limit keeps the characters a Chinese text can have.
    edit->setMaxLength(maxBytes);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    rows_[edit] = {label, edit};
    return edit;
}

void TBaseInfoPanel::SetRowVisible(QLineEdit* edit, bool visible) {
    if (!edit)
        return;
    for (QWidget* w : rows_[edit])
        w->setVisible(visible);
}

void TBaseInfoPanel::ApplyRegistrationMode() {
    if (!rbNet || variant_ == BaseInfoVariant::DeclarationPassword || variant_ == BaseInfoVariant::Area33)
        return;
    Ref<ISysConfig> sys = GetSysConfig();
    const int mode = sys ? sys->GetZCMS() : 0;
    std::string portal;
    try {
        portal = GetStageBridge()->GetMicroPortalInfo();
    } catch (const std::exception& e) {
        TraceError(std::string("[TBaseInfoPanel.ApplyRegistrationMode]") + e.what());
    }
    const int network = variant_ == BaseInfoVariant::Area31 ? kWayCA : 1;
    if (variant_ == BaseInfoVariant::Area31 && inDialog_) {
        SelectWay(kWayCA);  // the dialog offers every way
        return;
    }
    switch (mode) {
        case 0:
            SelectWay(network);
            if (portal == "M7")
                pnlMedia->hide();
            break;
        case 1:
            SelectWay(network);
            pnlMedia->hide();
            break;
        case 2:
            SelectWay(kWayMedia);
            pnlNet->hide();
            if (pnlSBMM)
                pnlSBMM->hide();
            break;
        default:
            break;
    }
}

int TBaseInfoPanel::Way() const {
    if (variant_ == BaseInfoVariant::Area31)
        return rbNet->isChecked()     ? kWayCA
               : rbMedia->isChecked() ? kWayMedia
               : rbSBMM->isChecked()  ? kWayDeclarationPassword
                                      : kWayCA;
    if (variant_ == BaseInfoVariant::Standard)
        return rbNet->isChecked() ? 1 : 0;
    return 1;
}

bool TBaseInfoPanel::Network() const {
    return Way() != kWayMedia;
}

void TBaseInfoPanel::SelectWay(int way) {
    if (!rbNet)
        return;
    if (variant_ == BaseInfoVariant::Standard) {
        rbNet->setChecked(way == 1);
        rbMedia->setChecked(way != 1);
        Colour(pnlNet, way == 1);
        Colour(pnlMedia, way != 1);
        // The name is asked only in media mode: in network mode it comes from the bureau.
        SetRowVisible(edtKJYWRMC, way != 1);
        return;
    }
    rbNet->setChecked(way == kWayCA);
    rbSBMM->setChecked(way == kWayDeclarationPassword);
    rbMedia->setChecked(way == kWayMedia);
    Colour(pnlNet, way == kWayCA);
    Colour(pnlSBMM, way == kWayDeclarationPassword);
    Colour(pnlMedia, way == kWayMedia);
    auto* v = static_cast<QVBoxLayout*>(layout());
    // The detail panel goes right under the chosen way.
    v->removeWidget(detail_);
    QWidget* chosen = way == kWayCA ? pnlNet : way == kWayDeclarationPassword ? pnlSBMM : pnlMedia;
    v->insertWidget(v->indexOf(chosen) + 1, detail_);
    const bool ca = way == kWayCA;
    SetRowVisible(edtDZBSZHH, ca);
    SetRowVisible(edtPrivateKey, ca);
    SetRowVisible(edtKJYWRMC, way == kWayMedia);
    SetRowVisible(edtQRNSRSBH, !ca);
    edtNSRSBH->setReadOnly(ca);
    edtNSRSBH->setStyleSheet(
        ca ? QStringLiteral("QLineEdit { background: rgb(238,238,238); color: rgb(136,136,136); }")
           : QStringLiteral("QLineEdit { background: white; padding-left: 8px; }"));
    AccountChanged();
}

void TBaseInfoPanel::AccountChanged() {
    if (variant_ != BaseInfoVariant::Area31)
        return;
    const std::string account = Text(edtDZBSZHH);
    if (Way() == kWayCA) {
        edtNSRSBH->setText(QString::fromStdString(TaxNoOfAccount(account)));
        edtNSRSBH->setEnabled(!account.empty());
        return;
    }
    edtNSRSBH->setEnabled(true);
}

BaseInfoInput TBaseInfoPanel::Input() const {
    BaseInfoInput in;
    in.network = Network();
    in.areaCA = variant_ == BaseInfoVariant::Area31 && Way() == kWayCA;
    in.taxNo = Text(edtNSRSBH);
    in.confirmTaxNo = Text(edtQRNSRSBH);
    in.name = Text(edtKJYWRMC);
    switch (variant_) {
        case BaseInfoVariant::DeclarationPassword:
            in.password = Text(edtSBMM);
            break;
        case BaseInfoVariant::Area31:
            in.password = Text(edtPrivateKey);
            in.account = Text(edtDZBSZHH);
            break;
        case BaseInfoVariant::Area33:
            in.password = Text(edtPassWord);
            in.account = Text(edtName);
            break;
        default:
            break;
    }
    return in;
}

QWidget* TBaseInfoPanel::Field(const std::string& name) const {
    if (name == "edtNSRSBH" || name == "edtKJYWRBM")
        return edtNSRSBH;
    for (QLineEdit* edit :
         {edtQRNSRSBH, edtKJYWRMC, edtSBMM, edtDZBSZHH, edtPrivateKey, edtName, edtPassWord})
        if (edit && edit->objectName().toStdString() == name)
            return edit;
    return nullptr;
}

bool TBaseInfoPanel::CheckInput(bool certificateNeedsAccount) {
    BaseInfoInput in = Input();
    const bool ca = in.areaCA;
    if (ca && !certificateNeedsAccount) {
        // The dialog checks the taxpayer id as the other ways do and leaves the rest to the certificate.
        in.areaCA = false;
        in.network = true;
        in.confirmTaxNo = in.taxNo;
    }
    if (CheckFailure failure = CheckBaseInfo(variant_, in)) {
        ShowShellInfo(failure.message);
        if (QWidget* field = Field(failure.field))
            field->setFocus();
        return false;
    }
    if (!ca)
        return true;
    // The certificate of the agent about to be registered.
    try {
        Ref<IGlobalVars> hub(GetGlobalVars());
        Ref<IKjywrInfo> probe = hub->NewKjywrInfo();
        probe->SetKJYWRBM(Trimmed(edtNSRSBH));
        probe->SetDZBSZH(Trimmed(edtDZBSZHH));
        probe->SetSWDJZH(Trimmed(edtNSRSBH));
        ISHCAManager* ca31 = GetSHCAManager();
        Ref<IUIService> ui = ShellUIService();
        if (ca31->SecurityCheckWhenRegiste(probe.get(), Trimmed(edtPrivateKey),
                                           ui ? ui->GetProgressView().get() : nullptr) != 0) {
            ShowShellInfo(ca31->GetErrorInfo()->GetErrorMsg());
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        ShowShellInfo(e.what());
        return false;
    }
}

Ref<ICompanyRegInfo> TBaseInfoPanel::NewRequest(IDKDJCompanyManager& companies) const {
    Ref<ICompanyRegInfo> request = companies.NewCompanyRegInfo();
    switch (variant_) {
        case BaseInfoVariant::Standard:
            request->SetNSRSBH(Trimmed(edtNSRSBH));
            request->SetNSRMC(Trimmed(edtKJYWRMC));
            request->SetSBMS(Network() ? 1 : 0);
            request->SetAuthKind(0);
            break;
        case BaseInfoVariant::DeclarationPassword:
            request->SetNSRSBH(Trimmed(edtNSRSBH));
            request->SetPassword(Trimmed(edtSBMM));
            request->SetSBMS(1);
            request->SetAuthKind(0);
            break;
        case BaseInfoVariant::Area31:
            // The private-key password serves the certificate check only: it never goes to the bureau.
            request->SetNSRSBH(Trimmed(edtNSRSBH));
            request->SetNSRMC(Trimmed(edtKJYWRMC));
            request->SetSBMS(Network() ? 1 : 0);
            request->SetAuthKind(0);
            request->SetAccount(Trimmed(edtDZBSZHH));
            break;
        case BaseInfoVariant::Area33:
            request->SetPassword(Trimmed(edtPassWord));
            request->SetSBMS(1);
            request->SetAuthKind(2);
            request->SetAccount(Trimmed(edtName));
            break;
    }
    return request;
}

void TBaseInfoPanel::ClearSecrets() {
    QLineEdit* first = variant_ == BaseInfoVariant::Area33 ? edtName : edtNSRSBH;
    QLineEdit* second = variant_ == BaseInfoVariant::Area33 ? edtPassWord : edtSBMM;
    if (first)
        first->clear();
    if (second)
        second->clear();
    if (first)
        first->setFocus();
}

QString TBaseInfoPanel::UserNameAsTyped() const {
    return edtName ? edtName->text() : QString();
}

// ---- the wizard's step ----

TFrameBaseInfo::TFrameBaseInfo(IRegisterWizard* wizard, BaseInfoVariant variant) : TFrameRegBase(wizard) {
    setObjectName(QString::fromStdString(VariantName(variant, false)));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(160, 0, 40, 0);
    panel_ = new TBaseInfoPanel(variant, false, this);
    v->addWidget(panel_);
}

void TFrameBaseInfo::InitFrame() {
    TFrameRegBase::InitFrame();
    panel_->ApplyRegistrationMode();
}

bool TFrameBaseInfo::SaveInfo() {
    const std::string name = objectName().toStdString();
    TraceScope trace(name + ".SaveInfo");
    IDKDJCompanyManager* companies = Wizard()->Companies();
    try {
        if (!companies) {
            ShowShellInfo(kCompanyManagerUnavailableText);
            return false;
        }
        Ref<IUIService> ui = ShellUIService();
        const int way = panel_->Way();
        if (!registered_) {
            if (!panel_->CheckInput())
                return false;
            Ref<ICompanyRegInfo> request = panel_->NewRequest(*companies);
            registered_ =
                companies->RegisterCompany(request.get(), ui ? ui->GetProgressView().get() : nullptr);
            if (!registered_) {
                ShowShellInfo(companies->GetErrorText());
                try {
                    std::string text;
                    GetStageBridge()->UpgradeApp(text);
                } catch (const std::exception& e) {
                    TraceError("[" + name + ".SaveInfo]" + e.what());
                }
                return false;
            }
            Wizard()->AgentRegistered(registered_.get());
        }
        // Entered first, then the agent's own settings: a refused switch leaves the earlier agent
        // current and nothing stored under the wrong one.
        if (!entered_) {
            if (!companies->SwitchCompany(registered_->GetKJYWRID(),
                                          ui ? ui->GetProgressView().get() : nullptr)) {
                const std::string why = companies->GetErrorText();
                ShowShellInfo("扣缴义务人已注册，但未能进入该扣缴义务人" +
                              (why.empty() ? std::string("。") : "：" + why) + "请点击“下一步”重试。");
                return false;
            }
            entered_ = true;
            AfterEntered(way);
        }
        return true;
    } catch (const std::exception& e) {
        TraceError("[" + name + ".SaveInfo]" + e.what());
        return entered_;
    }
}

void TFrameBaseInfo::AfterEntered(int way) {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    if (!agent)
        return;
    const std::string id = std::to_string(agent->GetKJYWRID());
    if (panel_->Variant() == BaseInfoVariant::Area31) {
        const std::string crypt = way == kWayDeclarationPassword ? "0006" : "0013";
        Ref<ISubAppInfo> app = GetSubAppInfo();
        GetStageBridge()->SetSubAppCryptType(app->GetCode(), crypt);
        app->WriteUserConfig(agent->GetKJYWRBM(), "cryptType", crypt);
        if (way == kWayCA)
            GetSHCAManager()->SavePassWord();
        GetUserConfig()->WriteValue("SysConfig", "SHCARember" + id, "1");
        if (Ref<ISharedParams> shared = GetServiceFactory()->GetSharedParams();
            shared && !shared->Exists("System_Logined"))
            shared->SetValue("System_Logined", agent->GetKJYWRBM());
    } else if (panel_->Variant() == BaseInfoVariant::Area33) {
        GetUserConfig()->WriteValue("NetTaxSystemUserName", id, panel_->UserNameAsTyped().toStdString());
    }
}

// ---- the add-agent dialog ----

Tfrm_NewCompany::Tfrm_NewCompany(BaseInfoVariant variant, Ref<IDKDJCompanyManager> companies, QWidget* parent)
    : Tfrm_CustomDlgNew(parent), companies_(std::move(companies)) {
    setObjectName(QString::fromStdString(VariantName(variant, true)));
    SetTitle(QStringLiteral("添加单位"));
    static const QSize sizes[] = {{508, 325}, {508, 269}, {521, 419}, {508, 260}};
    SetClientSize(sizes[static_cast<int>(variant)].width(), sizes[static_cast<int>(variant)].height());
    auto* v = new QVBoxLayout(Body());
    v->setContentsMargins(20, 10, 20, 0);
    panel_ = new TBaseInfoPanel(variant, true, Body());
    v->addWidget(panel_);
    btnSave = new QPushButton(QStringLiteral("保存"), this);
    btnCancel = new QPushButton(QStringLiteral("关闭"), this);
    for (QPushButton* b : {btnSave, btnCancel}) {
        b->setFixedSize(65, 28);
        ButtonLayout()->addWidget(b);
    }
    connect(btnSave, &QPushButton::clicked, this, &Tfrm_NewCompany::Save);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrm_NewCompany::showEvent(QShowEvent* event) {
    Tfrm_CustomDlgNew::showEvent(event);
    panel_->ApplyRegistrationMode();
}

void Tfrm_NewCompany::Save() {
    btnSave->setEnabled(false);
    const bool secretForm = panel_->Variant() == BaseInfoVariant::DeclarationPassword ||
                            panel_->Variant() == BaseInfoVariant::Area33;
    if (secretForm)
        Body()->setEnabled(false);
    const bool added = NewCompany();
    Body()->setEnabled(true);
    btnSave->setEnabled(true);
    if (added) {
        SyncOperators();
        accept();
    }
}

bool Tfrm_NewCompany::NewCompany() {
    const std::string name = objectName().toStdString();
    TraceScope trace(name + ".NewCompany");
    const BaseInfoVariant variant = panel_->Variant();
    const bool secretForm =
        variant == BaseInfoVariant::DeclarationPassword || variant == BaseInfoVariant::Area33;
    try {
        if (!panel_->CheckInput(false)) {
            if (variant == BaseInfoVariant::Area33)
                panel_->ClearSecrets();
            return false;
        }
        if (!companies_) {
            ShowShellInfo(kCompanyManagerUnavailableText);
            return false;
        }
        const int way = panel_->Way();
        Ref<ICompanyRegInfo> request = panel_->NewRequest(*companies_);
        Ref<IUIService> ui = ShellUIService();
        added_ = companies_->RegisterCompany(request.get(), ui ? ui->GetProgressView().get() : nullptr);
        if (!added_) {
            ShowShellInfo(companies_->GetErrorText());
            if (secretForm)
                panel_->ClearSecrets();
            return false;
        }
        const std::string id = std::to_string(added_->GetKJYWRID());
        if (variant == BaseInfoVariant::DeclarationPassword)
            GetUserConfig()->WriteValue("NetTaxSystemUserName", id, request->GetAccountText());
        else if (variant == BaseInfoVariant::Area33)
            GetUserConfig()->WriteValue("NetTaxSystemUserName", id, Trimmed(panel_->edtName));
        else if (variant == BaseInfoVariant::Area31) {
            // Stored under the new agent only: the current agent and the sub-application's crypt type
            // stay as they are.
            const std::string crypt = way == kWayDeclarationPassword ? "0006" : "0013";
            GetSubAppInfo()->WriteUserConfig(added_->GetKJYWRBM(), "cryptType", crypt);
            GetUserConfig()->WriteValue("SysConfig", "SHCARember" + id, "1");
        }
        ShowShellInfo("保存成功。");
        return true;
    } catch (const std::exception& e) {
        TraceError("[" + name + ".NewCompany]" + e.what());
        return false;
    }
}

void SyncOperators() {
    Ref<ICZYManager> czy = ShellOperators();
    if (!czy)
        return;
    czy->SetUpdateFlag(1);
    if (czy->Save() != 0)
        ShowShellInfo(czy->GetErrorText());
}

}  // namespace kwo::shell
