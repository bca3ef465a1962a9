#include "shell/common/SettingsPages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <filesystem>

#include "deductions/intf/ZXFJKCCategoryMgrIntf.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/Amount.h"
#include "framework/module/Trace.h"
#include "outside/corvane/DKDJCompanyManagerIntf.h"
#include "outside/corvane/MenuManagerIntf.h"
#include "outside/fenwick/SettingsPageNames.h"
#include "shell/common/FrameCalls.h"
#include "shell/common/ShellParams.h"
#include "shell/common/ShellServices.h"
#include "shell/common/ShellTexts.h"
#include "ui/viewentry/ViewEmbedding.h"
#include "ui/views/CaVerify.h"
#include "ui/views/ScreenTexts.h"
#include "ui/views/ViewRoutines.h"
#include "withholding/calc/previous/PreviousTaxManagerIntf.h"
#include "withholding/declare/DeclareManagerIntf.h"
#include "withholding/items/CategoryManagerIntf.h"

namespace kwo::shell {

namespace {

constexpr const char* kPayTaxModel = "PayTaxModel";
constexpr const char* kChosenBorder = "#8AD8F8";  // 16308362 as the colour value it is stored as

std::string AgentCode() {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    return agent ? agent->GetKJYWRBM() : std::string();
}

QLabel* GreyText(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: gray;"));
    return label;
}

}  // namespace

TSettingsPageFrame LayOutSettingsPage(QWidget& page, const QString& title, const char* saveName,
                                      const QString& tabCaption) {
    TSettingsPageFrame frame{};
    page.setWindowTitle(title);
    page.setFont(QFont(QStringLiteral("微软雅黑"), 9));
    frame.layout = new QVBoxLayout(&page);
    frame.toolbar = new QHBoxLayout;
    frame.save = new QToolButton(&page);
    frame.save->setObjectName(QString::fromLatin1(saveName));
    frame.save->setText(QStringLiteral("保存"));
    frame.toolbar->addWidget(frame.save);
    frame.toolbar->addStretch();
    frame.layout->addLayout(frame.toolbar);
    frame.tabs = new QTabWidget(&page);
    // The sheet scrolls where the page is lower than its texts need (a small or scaled screen, beside
    // the frame's navigation and the centre's list), rather than squeezing and cutting them.
    auto* scroll = new QScrollArea(frame.tabs);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    frame.sheet = new QWidget(scroll);
    scroll->setWidget(frame.sheet);
    frame.tabs->addTab(scroll, tabCaption);
    frame.layout->addWidget(frame.tabs, 1);
    return frame;
}

QLineEdit* NewPasswordEdit(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setEchoMode(QLineEdit::Password);
    edit->setMaxLength(20);
    edit->setFixedWidth(220);
    return edit;
}

QFrame* NewChoicePanel(const QString& name, QRadioButton* button, const QList<QLabel*>& texts,
                       QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    auto* layout = new QVBoxLayout(panel);
    button->setParent(panel);
    layout->addWidget(button);
    for (QLabel* text : texts) {
        text->setParent(panel);
        text->setWordWrap(true);
        layout->addWidget(text);
    }
    return panel;
}

void PlaceTwoChoices(QObject& owner, QVBoxLayout* body, TChoice first, TChoice second) {
    body->addWidget(first.panel);
    body->addWidget(second.panel);
    body->addStretch();
    auto* group = new QButtonGroup(&owner);
    group->addButton(first.button);
    group->addButton(second.button);
}

void MarkChosenPanel(QFrame* chosen, QFrame* other) {
    chosen->setStyleSheet(
        QStringLiteral("QFrame#%1 { border: 1px solid %2; }").arg(chosen->objectName(), kChosenBorder));
    other->setStyleSheet(QStringLiteral("QFrame#%1 { border: 1px solid palette(highlighted-text); }")
                             .arg(other->objectName()));
}

QUrl UserManualUrl(const std::string& server) {
    QString base = QString::fromStdString(server).trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    QUrl url(base, QUrl::StrictMode);
    if (base.isEmpty() || !url.isValid() || url.host().isEmpty() ||
        (url.scheme() != QStringLiteral("https") && url.scheme() != QStringLiteral("http")) ||
        url.hasQuery() || url.hasFragment())
        return {};
    url.setPath(url.path() + QStringLiteral("/uploads/澜衡用户操作手册.doc"));
    return url;
}

std::string ReadPayTaxModel(const char* fallback) {
    Ref<ISubAppInfo> app = GetSubAppInfo();
    return app ? app->ReadUserConfig(AgentCode(), kPayTaxModel, fallback) : std::string(fallback);
}

Tfrm_PayTaxModelSet::Tfrm_PayTaxModelSet(QWidget* parent, TDesk desk, std::function<bool()> hasUnpaidVoucher)
    : Tfrm_CustomEx("PayTaxModelSet", parent), desk_(desk), hasUnpaidVoucher_(std::move(hasUnpaidVoucher)) {
    const TSettingsPageFrame frame = LayOutSettingsPage(*this, QString::fromUtf8(kPaymentModePageName),
                                                        "tbtSave", QStringLiteral("缴税模式设置"));
    tbtSave = frame.save;
    frame.tabs->setObjectName(QStringLiteral("pgConfig"));
    QWidget* sheet = frame.sheet;
    auto* body = new QVBoxLayout(sheet);
    body->addWidget(new QLabel(QStringLiteral("请选择适合贵单位的缴款方式"), sheet));

    rbSFXY = new QRadioButton(QStringLiteral("三方协议缴款（推荐）"));
    rbSFXY->setObjectName(QStringLiteral("rbSFXY"));
    pnlSFXY = NewChoicePanel(
        QStringLiteral("pnlSFXY"), rbSFXY,
        {GreyText(
            QStringLiteral("若贵单位已和税局、银行签订了《委托银行代缴税款协议书》，请选择【三方协议缴款】方"
                           "式。本模式下完成申报并获取反馈后，请点击【网上缴款】——【税款缴纳】菜单，查询到需"
                           "要缴款的记录后，点击【立即缴款】按钮即可完成税款缴纳。"),
            nullptr)},
        sheet);
    rbYHD = new QRadioButton(QStringLiteral("“银行端查询缴税凭证”缴款"));
    rbYHD->setObjectName(QStringLiteral("rbYHD"));
    auto* warning = new QLabel(
        QStringLiteral("注意：本缴款模式下，已打印缴款凭证而未完成缴款前，请不要切换缴款方式，否则将无"
                       "法完成缴款。"));
    warning->setWordWrap(true);
    warning->setStyleSheet(QStringLiteral("font-weight: bold; color: rgb(237, 97, 61);"));
    pnlYHD = NewChoicePanel(
        QStringLiteral("pnlYHD"), rbYHD,
        {GreyText(QStringLiteral(
                      "本缴款模式下，完成申报并获取反馈后，请点击【打印缴税凭证】菜单，查询到需要缴款的"
                      "记录后，点击【打印银行端查询缴税凭证】按钮打印出缴税凭证，携带该凭证到税局指定的银"
                      "行柜台进行税款缴纳。"),
                  nullptr),
         warning},
        sheet);
    PlaceTwoChoices(*this, body, {pnlSFXY, rbSFXY}, {pnlYHD, rbYHD});
    connect(rbSFXY, &QRadioButton::toggled, this, [this] { MarkChoice(); });
    connect(tbtSave, &QToolButton::clicked, this, [this] { tbtSaveClick(); });
}

void Tfrm_PayTaxModelSet::showEvent(QShowEvent* event) {
    Tfrm_CustomEx::showEvent(event);
    FormShow();
}

void Tfrm_PayTaxModelSet::FormShow() {
    try {
        mode_ = ReadPayTaxModel();
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_PayTaxModelSet.FormShow]") + e.what());
    }
    (mode_ == "SFXY" ? rbSFXY : rbYHD)->setChecked(true);
    MarkChoice();
}

// The chosen panel gets the light blue frame, the other one the highlight-text colour.
void Tfrm_PayTaxModelSet::MarkChoice() {
    const bool sfxy = rbSFXY->isChecked();
    MarkChosenPanel(sfxy ? pnlSFXY : pnlYHD, sfxy ? pnlYHD : pnlSFXY);
}

void Tfrm_PayTaxModelSet::tbtSaveClick() {
    TraceScope trace("Tfrm_PayTaxModelSet.tbtSaveClick");
    try {
        // Going back from the voucher road would strand a printed but unpaid voucher. The new client's
        // tax payment service cannot yet tell whether one exists, so only the desk asks.
        const std::string mode = rbSFXY->isChecked() ? "SFXY" : "YHD";
        if (mode_ == "YHD" && mode == "SFXY" && hasUnpaidVoucher_ && hasUnpaidVoucher_()) {
            Ref<IUIService> ui = ShellUIService();
            if (!ui || !ui->ShowConfirm(
                           "你已打印了《银行端查询缴税凭证》而未前往银行缴税，变更缴税方式将无法获取欠税信"
                           "息，确定要变更吗？"))
                return;
        }
        Ref<ISubAppInfo> app = GetSubAppInfo();
        if (!app || !app->WriteUserConfig(AgentCode(), kPayTaxModel, mode)) {
            ShowShellInfo("保存缴款模式失败。");
            return;
        }
        mode_ = mode;
        ApplyPayTaxModeMenus(mode, desk_);
        ShowShellInfo("修改成功！");
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
}

void ApplyPayTaxModeMenus(const std::string& mode, TDesk desk) {
    Ref<IMenuManager> menus = CachedShellService<IMenuManager>(kMenuManagerUnavailableText);
    Ref<ISubAppInfo> app = GetSubAppInfo();
    if (!menus || !app)
        return;
    const std::string code = app->GetCode();
    const std::string agreement = desk == TDesk::OldDesk ? "104-04-01-00-00" : "300-07-01-00-00";
    // The installation's list hides the voucher for the agreement's clerks; one who chose the voucher
    // pays by it, and has no other way to pay. The agreement's entries stay hidden where it hides them.
    Ref<ISysConfig> config = GetSysConfig();
    const std::string never = config && !config->IsShowYHDDYSZ() ? menus->GetHideFuncs() : "";
    const auto offer = [&](const std::string& key) {
        if (never.find(menus->GetMenuCode(key) + "|") == std::string::npos)
            menus->ShowMenu(key);
    };
    if (mode == "YHD") {
        menus->HideMenu(code + agreement);
        menus->HideMenu(code + "104-04-02-00-00");
        menus->ShowMenu(code + "104-04-03-00-00");
    } else {
        menus->HideMenu(code + "104-04-03-00-00");
        offer(code + agreement);
        offer(code + "104-04-02-00-00");
    }
}

std::string SettingsCentreParams(bool tokenStart, bool showVoucherEntries, const std::string& hiddenFuncs,
                                 const std::string& subApp) {
    std::string hidden;
    if (tokenStart)
        hidden += "01003-01-02-00-00|";
    if (!showVoucherEntries)
        hidden += hiddenFuncs + "|";
    std::string params = "FunTitle=系统设置;";
    params = PutParamValue(params, "NoVisibleMenus", hidden);
    return PutParamValue(params, "curSubApp", subApp);
}

bool OpenSettingsCentre() noexcept {
    TraceScope trace("ShowSystemSetting");
    try {
        // The centre opens beside the open pages: closing them (1316) lost what a clerk had typed there.
        const QStringList args = QCoreApplication::arguments();
        const bool token = args.size() > 1 && args.at(1).contains(QStringLiteral("Token="));
        Ref<ISysConfig> config = GetSysConfig();
        const bool voucher = !config || config->IsShowYHDDYSZ();
        std::string hiddenFuncs;
        if (!voucher)
            if (Ref<IMenuManager> menus = CachedShellService<IMenuManager>(kMenuManagerUnavailableText))
                hiddenFuncs = menus->GetHideFuncs();
        Ref<IStageBridge> bridge = GetStageBridge();
        std::string params =
            SettingsCentreParams(token, voucher, hiddenFuncs, bridge ? bridge->GetCurSubAppCode() : "");
        return SelectMenu("01010-01-09", params);
    } catch (const std::exception& e) {
        trace.Error(e.what());
        return false;
    }
}

Tfrm_CompanyInfo::Tfrm_CompanyInfo(QWidget* parent, TDesk desk)
    : Tfrm_CustomEx("CompanyInfo", parent), desk_(desk) {
    const TSettingsPageFrame frame =
        LayOutSettingsPage(*this, QStringLiteral("企业信息"), "btnSave", QStringLiteral("基本信息"));
    btnSave = frame.save;
    frame.tabs->setObjectName(QStringLiteral("pgCompany"));
    QWidget* sheet = frame.sheet;
    auto* form = new QFormLayout(sheet);
    auto shown = [sheet, form](const char* name, const QString& label, QWidget* after = nullptr) {
        auto* edit = new QLineEdit(sheet);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setReadOnly(true);
        edit->setEnabled(false);
        if (after) {
            auto* row = new QWidget(sheet);
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            line->addWidget(edit, 1);
            after->setParent(row);
            line->addWidget(after);
            form->addRow(label, row);
        } else {
            form->addRow(label, edit);
        }
        return edit;
    };
    edtKJYWRBM = shown("edtKJYWRBM", QString::fromUtf8(ui::kTaxNumberCaption));
    edtKJYWRMC = shown("edtKJYWRMC", QStringLiteral("单位名称："));
    edtZGSWJG = shown("edtZGSWJG", QStringLiteral("主管税务机关："));
    edtCWFZR = shown("edtCWFZR", QStringLiteral("财务负责人："));
    edtFDDBR =
        shown("edtFDDBR", QStringLiteral("法定代表人："), new QLabel(QStringLiteral("（或单位负责人）")));
    edtTrade = shown("edtTrade", QStringLiteral("行业："));
    edtForm = shown("edtForm", QStringLiteral("企业类型："));
    edtAddr = shown("edtAddr", QStringLiteral("地址："));
    edtPostCode = shown("edtPostCode", QStringLiteral("邮政编码："));
    if (desk_ == TDesk::OldDesk) {
        edtTelphone = shown("edtTelphone", QStringLiteral("联系电话："));
        auto editable = [](QLineEdit* edit) {
            edit->setReadOnly(false);
            edit->setEnabled(true);
        };
        edtEmail = shown("edtEmail", QStringLiteral("电子邮箱："));
        editable(edtEmail);
        edtEmail->setMaxLength(30);
        cbbIsListed = new QComboBox(sheet);
        cbbIsListed->setObjectName(QStringLiteral("cbbIsListed"));
        cbbIsListed->addItems({QStringLiteral("是"), QStringLiteral("否")});
        form->addRow(QStringLiteral("上市公司："), cbbIsListed);
        auto* yuan = new QLabel(QStringLiteral("元"));
        edtTotalCapitalStock = shown("edtTotalCapitalStock", QStringLiteral("公司股本总额："), yuan);
        editable(edtTotalCapitalStock);
        edtTotalCapitalStock->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edtTotalCapitalStock->setText(QStringLiteral("0.00"));
        edtTotalCapitalStock->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,16}(\\.[0-9]{0,2})?")), edtTotalCapitalStock));
    } else {
        // Kept for the bureau's data, not shown.
        edtTelphone = new QLineEdit(sheet);
        edtEmail = new QLineEdit(sheet);
        cbbIsListed = new QComboBox(sheet);
        cbbIsListed->addItems({QStringLiteral("是"), QStringLiteral("否")});
        edtTotalCapitalStock = new QLineEdit(sheet);
        for (QWidget* hidden :
             {static_cast<QWidget*>(edtTelphone), static_cast<QWidget*>(edtEmail),
              static_cast<QWidget*>(cbbIsListed), static_cast<QWidget*>(edtTotalCapitalStock)})
            hidden->hide();
    }
    edtBMBH = new QLineEdit(sheet);
    edtBMBH->setObjectName(QStringLiteral("edtBMBH"));
    edtBMBH->setMaxLength(3);
    edtBMBH->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), edtBMBH));
    rowBMBH_ = new QLabel(QStringLiteral("部门编号："), sheet);
    form->addRow(static_cast<QLabel*>(rowBMBH_), edtBMBH);
    connect(btnSave, &QToolButton::clicked, this, [this] { btnSaveClick(); });
}

void Tfrm_CompanyInfo::showEvent(QShowEvent* event) {
    Tfrm_CustomEx::showEvent(event);
    FormShow();
}

void Tfrm_CompanyInfo::FormShow() {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    if (!agent)
        return;
    auto put = [](QLineEdit* edit, const std::string& value) {
        edit->setText(QString::fromStdString(value));
    };
    put(edtKJYWRBM, agent->GetKJYWRBM());
    put(edtKJYWRMC, agent->GetKJYWRMC());
    put(edtZGSWJG, agent->GetZGSWJGMC());
    put(edtCWFZR, agent->GetCWFZR());
    put(edtFDDBR, agent->GetFRDB());
    put(edtTrade, agent->GetHYMC());
    put(edtForm, agent->GetJJLXMC());
    put(edtAddr, agent->GetLXDZ());
    put(edtPostCode, agent->GetYZBM());
    put(edtTelphone, agent->GetLXDH());
    put(edtEmail, agent->GetDZYX());
    cbbIsListed->setCurrentIndex(agent->GetSFSS() ? 0 : 1);
    put(edtTotalCapitalStock, agent->GetZGB().Format(2));
    put(edtBMBH, agent->GetBMBH());
    const bool byDepartment = desk_ == TDesk::NewShell && agent->GetFBMSBBABZ() == 1;
    edtBMBH->setVisible(byDepartment);
    rowBMBH_->setVisible(byDepartment);
}

void Tfrm_CompanyInfo::btnSaveClick() {
    TraceScope trace("Tfrm_CompanyInfo.btnSaveClick");
    try {
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        if (!agent)
            return;
        if (desk_ == TDesk::OldDesk)
            return SaveDeskValues(*agent);
        const std::string number = edtBMBH->text().trimmed().toStdString();
        if (agent->GetFBMSBBABZ() == 1) {
            if (number.empty()) {
                ShowShellInfo(kDepartmentNumberMissingText);
                return;
            }
            // A pasted text passes the key filter: it is checked here again.
            if (number.find_first_not_of("0123456789") != std::string::npos) {
                ShowShellInfo(kDepartmentNumberDigitsText);
                return;
            }
        }
        std::string params;
        params = PutParamValue(params, "BMBH", number);
        params = PutParamValue(params, "BMMC", number);
        params = PutParamValue(params, "FBMSBSFQY", "1");
        Ref<IDKDJCompanyManager> companies = ShellCompanies();
        if (!companies)
            return;
        if (companies->UpdateCompanyInfo(agent->GetKJYWRID(), params) != 0) {
            ShowShellInfo(companies->GetErrorText());
            return;
        }
        // The running client sees the number it stored.
        agent->SetBMBH(number);
        agent->SetBMMC(number);
        agent->SetFBMSBSFQY(true);
        ShowShellInfo("保存成功。");
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
}

void Tfrm_CompanyInfo::SaveDeskValues(IKjywrInfo& agent) {
    const std::string email = edtEmail->text().trimmed().toStdString();
    const bool listed = cbbIsListed->currentIndex() == 0;
    const std::string capital = edtTotalCapitalStock->text().trimmed().toStdString();
    if (email == agent.GetDZYX() && listed == agent.GetSFSS() && capital == agent.GetZGB().Format(2))
        return;
    std::string params = PutParamValue("", "DZXX", email);
    params = PutParamValue(params, "SFSS", listed ? "True" : "False");
    params = PutParamValue(params, "GSGBZE", capital);
    Ref<IDKDJCompanyManager> companies = ShellCompanies();
    if (!companies)
        return;
    if (companies->UpdateCompanyInfo(agent.GetKJYWRID(), params) != 0) {
        ShowShellInfo(companies->GetErrorText());
        return;
    }
    // The running desk sees what it stored.
    agent.SetDZYX(email);
    agent.SetSFSS(listed);
    agent.SetZGB(Amount::Parse(capital.empty() ? "0" : capital).value_or(Amount()));
    ShowShellInfo("保存成功。");
}

bool ShowSettingsPage(intptr_t parent, QWidget* page) noexcept {
    try {
        QWidget* host = ui::ViewFromHandle(parent);
        if (!host || !page) {
            delete page;
            return false;
        }
        page->setParent(host);
        page->setWindowFlags(Qt::Widget);
        if (!host->layout()) {
            auto* layout = new QVBoxLayout(host);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        host->layout()->addWidget(page);
        page->show();
        return true;
    } catch (const std::exception& e) {
        TraceError(std::string("[ShowSettingsPage]") + e.what());
        return false;
    }
}

TFrm_ZXFJKCDownload::TFrm_ZXFJKCDownload(QWidget* parent) : Tfrm_CustomEx("ZXFJKCDownload", parent) {
    setWindowTitle(QString::fromUtf8(kDeductionDownloadPageName));
    setFont(QFont(QStringLiteral("微软雅黑"), 9));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 20, 30, 20);
    layout->addWidget(new QLabel(QStringLiteral("<b>注意事项：</b>"), this));
    for (const char* note :
         {"1：该功能是从<b>税务局端</b>下载更新当前系统<b>所有员工</b>的专项附加扣除信息；",
          "2：信息下载存在<b>一至三天</b>的延迟，如下载不到请<b>隔天</b>重试；",
          "3：当前采集来源为<b>【纳税人】</b>的信息将以本次下载的为准。"}) {
        auto* label = new QLabel(QString::fromUtf8(note), this);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    chkEnter = new QCheckBox(QStringLiteral("我已清楚上述提醒内容，确认要下载更新。"), this);
    chkEnter->setObjectName(QStringLiteral("chkEnter"));
    layout->addWidget(chkEnter);
    btnEnter = new QPushButton(QStringLiteral("确认"), this);
    btnEnter->setObjectName(QStringLiteral("btnEnter"));
    btnEnter->setFixedWidth(88);
    layout->addWidget(btnEnter);
    layout->addStretch();
    connect(chkEnter, &QCheckBox::toggled, this, [this](bool on) { btnEnter->setEnabled(on); });
    connect(btnEnter, &QPushButton::clicked, this, [this] { btnEnterClick(); });
}

void TFrm_ZXFJKCDownload::showEvent(QShowEvent* event) {
    Tfrm_CustomEx::showEvent(event);
    btnEnter->setEnabled(chkEnter->isChecked());
}

void TFrm_ZXFJKCDownload::btnEnterClick() {
    TraceScope trace("TFrm_ZXFJKCDownload.btnEnterClick");
    btnEnter->setEnabled(false);
    try {
        if (ui::CurrentAgentCaAccepted()) {
            Ref<IKWO_ZXFJKC_CategoryManager> deductions =
                CachedShellService<IKWO_ZXFJKC_CategoryManager>(kDeductionManagerUnavailableText);
            if (deductions) {
                Ref<IUIService> ui = ShellUIService();
                deductions->DownLoadZXFJKXInfo(PutParamValue("", "QL", "1"),
                                               ui ? ui->GetProgressView().get() : nullptr);
                Ref<ISubAppInfo> app = GetSubAppInfo();
                ui::ShowErrorInfo("下载结果", deductions->GetErrorInfo().get(), "关闭",
                                  app ? std::filesystem::path(app->GetTempPath()) : std::filesystem::path());
            }
        }
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
    btnEnter->setEnabled(chkEnter->isChecked());
}

Tfrm_TaxBaseSource::Tfrm_TaxBaseSource(QWidget* parent) : Tfrm_CustomEx("TaxBaseSource", parent) {
    setWindowTitle(QString::fromUtf8(kTaxBasisPageName));
    setFont(QFont(QStringLiteral("微软雅黑"), 9));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 20, 30, 20);
    layout->addWidget(new QLabel(QStringLiteral("<b>综合所得预扣预缴累计算税方式：</b>"), this));
    const QString rest = QStringLiteral(
        "获取上一属期的申报表，对收入、费用、减除费用、专项扣除等信息实现累计，进行税款计算。");
    rbNet = new QRadioButton(QStringLiteral("在线算税"), this);
    rbNet->setObjectName(QStringLiteral("rbNet"));
    layout->addWidget(rbNet);
    auto* net = new QLabel(
        QStringLiteral("<b style='color:#1E7CE8'>通过网络</b>，从<b>【税务局端】</b>") + rest, this);
    net->setWordWrap(true);
    layout->addWidget(net);
    rbLocal = new QRadioButton(QStringLiteral("离线算税"), this);
    rbLocal->setObjectName(QStringLiteral("rbLocal"));
    layout->addWidget(rbLocal);
    auto* local = new QLabel(
        QStringLiteral("<b style='color:#1E7CE8'>无需网络</b>，从<b>【系统本地】</b>") + rest, this);
    local->setWordWrap(true);
    layout->addWidget(local);
    btnConfirm = new QPushButton(QStringLiteral("确定"), this);
    btnConfirm->setObjectName(QStringLiteral("btnConfirm"));
    btnConfirm->setFixedWidth(88);
    layout->addWidget(btnConfirm);
    layout->addStretch();
    connect(btnConfirm, &QPushButton::clicked, this, [this] { btnConfirmClick(); });
}

void Tfrm_TaxBaseSource::showEvent(QShowEvent* event) {
    Tfrm_CustomEx::showEvent(event);
    Ref<IYKYJPreviousTaxManager> previous = GetYKYJPreviousTaxManager();
    Choose(!previous || previous->GetTaxBaseSource() == TTaxBaseSource::tbsOnline);
}

void Tfrm_TaxBaseSource::Choose(bool online) {
    (online ? rbNet : rbLocal)->setChecked(true);
}

void Tfrm_TaxBaseSource::btnConfirmClick() {
    TraceScope trace("Tfrm_TaxBaseSource.btnConfirmClick");
    btnConfirm->setEnabled(false);
    Ref<IYKYJPreviousTaxManager> previous = GetYKYJPreviousTaxManager();
    if (!previous) {
        btnConfirm->setEnabled(true);
        return;
    }
    const TTaxBaseSource old = previous->GetTaxBaseSource();
    const TTaxBaseSource chosen = rbNet->isChecked() ? TTaxBaseSource::tbsOnline : TTaxBaseSource::tbsLocal;
    if (chosen == old) {
        ShowShellInfo("设置成功。");
        Choose(chosen == TTaxBaseSource::tbsOnline);
        btnConfirm->setEnabled(true);
        return;
    }
    bool kept = false;
    try {
        previous->SetTaxBaseSource(chosen);
        kept = true;
        Ref<IKWO_YKYJ_CategoryManager> withholding =
            CachedShellService<IKWO_YKYJ_CategoryManager>(kWithholdingCategoryManagerUnavailableText);
        Ref<IYKYJDeclareManager> declaring = withholding ? withholding->GetDeclareManager() : nullptr;
        const std::string month = declaring ? declaring->GetSDYF() : std::string();
        Ref<IKWO_DeclareInfo> record =
            declaring && month.size() == 6 ? declaring->GetCurrentDeclareInfo() : nullptr;
        // The earlier data matter outside January and while the month is not declared.
        if (month.size() == 6 && month.substr(4, 2) != "01" && !(record && record->GetSBBZ() == 2)) {
            Ref<IUIService> ui = ShellUIService();
            Ref<IProgressView> progress = ui ? ui->GetProgressView() : nullptr;
            std::string message;
            Ref<ICAManager> ca = GetCAManager();
            if (chosen == TTaxBaseSource::tbsOnline && !(ca && ca->CheckToken(progress.get(), message))) {
                ShowShellInfo(message);
                kept = false;
            } else {
                Ref<IYKYJPreviousTaxItems> items;
                if (previous->Download("", items, progress.get()) != 0) {
                    Ref<IErrorInfo> error = previous->GetErrorInfo();
                    ShowShellInfo(error ? error->GetErrorMsg() : std::string());
                    kept = false;
                }
            }
            if (progress)
                progress->Hide();
        }
        if (kept)
            ShowShellInfo("保存成功，算税方式发生变化，请自行确认当前未申报的综合所得申报表是否需重新算税。");
    } catch (const std::exception& e) {
        trace.Error(e.what());
        kept = false;
    }
    if (!kept)
        previous->SetTaxBaseSource(old);
    Choose((kept ? chosen : old) == TTaxBaseSource::tbsOnline);
    btnConfirm->setEnabled(true);
}

}  // namespace kwo::shell
