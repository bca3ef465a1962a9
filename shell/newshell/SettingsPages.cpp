#include "shell/newshell/SettingsPages.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "outside/corvane/DKDJCompanyManagerIntf.h"
#include "outside/corvane/MenuManagerIntf.h"
#include "shell/common/FrameCalls.h"
#include "shell/common/ShellParams.h"
#include "shell/common/ShellServices.h"
#include "ui/viewentry/ViewEmbedding.h"

namespace kwo::shell {

namespace {

IMenuManager* g_settingsMenus = nullptr;
IDKDJCompanyManager* g_settingsCompanies = nullptr;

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

QFrame* ChoicePanel(const QString& name, QRadioButton* button, const QList<QLabel*>& texts, QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    auto* layout = new QVBoxLayout(panel);
    button->setParent(panel);
    layout->addWidget(button);
    for (QLabel* text : texts) {
        text->setParent(panel);
        layout->addWidget(text);
    }
    return panel;
}

}  // namespace

std::string ReadPayTaxModel() {
    Ref<ISubAppInfo> app = GetSubAppInfo();
    return app ? app->ReadUserConfig(AgentCode(), kPayTaxModel, "SFXY") : std::string("SFXY");
}

Tfrm_PayTaxModelSet::Tfrm_PayTaxModelSet(QWidget* parent) : Tfrm_CustomEx("PayTaxModelSet", parent) {
    setWindowTitle(QStringLiteral("缴款模式设置"));
    setFont(QFont(QStringLiteral("微软雅黑"), 9));
    auto* layout = new QVBoxLayout(this);
    auto* toolbar = new QHBoxLayout;
    tbtSave = new QToolButton(this);
    tbtSave->setObjectName(QStringLiteral("tbtSave"));
    tbtSave->setText(QStringLiteral("保存"));
    toolbar->addWidget(tbtSave);
    toolbar->addStretch();
    layout->addLayout(toolbar);

    auto* pgConfig = new QTabWidget(this);
    pgConfig->setObjectName(QStringLiteral("pgConfig"));
    auto* sheet = new QWidget(pgConfig);
    pgConfig->addTab(sheet, QStringLiteral("缴税模式设置"));
    auto* body = new QVBoxLayout(sheet);
    body->addWidget(new QLabel(QStringLiteral("请选择适合贵单位的缴款方式"), sheet));

    rbSFXY = new QRadioButton(QStringLiteral("三方协议缴款（推荐）"));
    rbSFXY->setObjectName(QStringLiteral("rbSFXY"));
    pnlSFXY = ChoicePanel(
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
    warning->setStyleSheet(QStringLiteral("font-weight: bold;"));
    pnlYHD = ChoicePanel(
        QStringLiteral("pnlYHD"), rbYHD,
        {GreyText(QStringLiteral(
                      "本缴款模式下，完成申报并获取反馈后，请点击【打印缴税凭证】菜单，查询到需要缴款的"
                      "记录后，点击【打印银行端查询缴税凭证】按钮打印出缴税凭证，携带该凭证到税局指定的银"
                      "行柜台进行税款缴纳。"),
                  nullptr),
         warning},
        sheet);
    body->addWidget(pnlSFXY);
    body->addWidget(pnlYHD);
    body->addStretch();
    layout->addWidget(pgConfig);

    // The two buttons lie in separate frames: one group makes them exclusive.
    auto* choice = new QButtonGroup(this);
    choice->addButton(rbSFXY);
    choice->addButton(rbYHD);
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
    const QString chosen = QStringLiteral("QFrame#%1 { border: 1px solid %2; }");
    const QString other = QStringLiteral("QFrame#%1 { border: 1px solid palette(highlighted-text); }");
    const bool sfxy = rbSFXY->isChecked();
    pnlSFXY->setStyleSheet(
        (sfxy ? chosen.arg(pnlSFXY->objectName(), kChosenBorder) : other.arg(pnlSFXY->objectName())));
    pnlYHD->setStyleSheet(
        (sfxy ? other.arg(pnlYHD->objectName()) : chosen.arg(pnlYHD->objectName(), kChosenBorder)));
}

void Tfrm_PayTaxModelSet::tbtSaveClick() {
    TraceScope trace("Tfrm_PayTaxModelSet.tbtSaveClick");
    try {
        // Going back from the voucher road would strand a printed but unpaid voucher; the tax payment
        // service cannot yet tell whether one exists, so the question is not asked.
        const std::string mode = rbSFXY->isChecked() ? "SFXY" : "YHD";
        Ref<ISubAppInfo> app = GetSubAppInfo();
        if (!app || !app->WriteUserConfig(AgentCode(), kPayTaxModel, mode)) {
            ShowShellInfo("保存缴款模式失败。");
            return;
        }
        mode_ = mode;
        if (Ref<IMenuManager> menus = CachedShellService(g_settingsMenus, "创建代理版管理接口失败！")) {
            const std::string code = app->GetCode();
            if (mode == "SFXY") {
                menus->HideMenu(code + "104-04-03-00-00");
                menus->ShowMenu(code + "300-07-01-00-00");
                menus->ShowMenu(code + "104-04-02-00-00");
            } else {
                menus->HideMenu(code + "300-07-01-00-00");
                menus->HideMenu(code + "104-04-02-00-00");
                menus->ShowMenu(code + "104-04-03-00-00");
            }
        }
        ShowShellInfo("修改成功！");
    } catch (const std::exception& e) {
        trace.Error(e.what());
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
        SendMainFrameCopyData(1316, "");
        const QStringList args = QCoreApplication::arguments();
        const bool token = args.size() > 1 && args.at(1).contains(QStringLiteral("Token="));
        Ref<ISysConfig> config = GetSysConfig();
        const bool voucher = !config || config->IsShowYHDDYSZ();
        std::string hiddenFuncs;
        if (!voucher)
            if (Ref<IMenuManager> menus = CachedShellService(g_settingsMenus, "创建代理版管理接口失败！"))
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

Tfrm_CompanyInfo::Tfrm_CompanyInfo(QWidget* parent) : Tfrm_CustomEx("CompanyInfo", parent) {
    setWindowTitle(QStringLiteral("企业信息"));
    setFont(QFont(QStringLiteral("微软雅黑"), 9));
    auto* layout = new QVBoxLayout(this);
    auto* toolbar = new QHBoxLayout;
    btnSave = new QToolButton(this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnSave->setText(QStringLiteral("保存"));
    toolbar->addWidget(btnSave);
    toolbar->addStretch();
    layout->addLayout(toolbar);
    auto* pgCompany = new QTabWidget(this);
    pgCompany->setObjectName(QStringLiteral("pgCompany"));
    auto* sheet = new QWidget(pgCompany);
    pgCompany->addTab(sheet, QStringLiteral("基本信息"));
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
    edtKJYWRBM = shown("edtKJYWRBM", QStringLiteral("纳税人识别号："));
    edtKJYWRMC = shown("edtKJYWRMC", QStringLiteral("单位名称："));
    edtZGSWJG = shown("edtZGSWJG", QStringLiteral("主管税务机关："));
    edtCWFZR = shown("edtCWFZR", QStringLiteral("财务负责人："));
    edtFDDBR =
        shown("edtFDDBR", QStringLiteral("法定代表人："), new QLabel(QStringLiteral("（或单位负责人）")));
    edtTrade = shown("edtTrade", QStringLiteral("行业："));
    edtForm = shown("edtForm", QStringLiteral("企业类型："));
    edtAddr = shown("edtAddr", QStringLiteral("地址："));
    edtPostCode = shown("edtPostCode", QStringLiteral("邮政编码："));
    // Kept for the bureau's data, not shown.
    edtTelphone = new QLineEdit(sheet);
    edtEmail = new QLineEdit(sheet);
    cbbIsListed = new QComboBox(sheet);
    cbbIsListed->addItems({QStringLiteral("是"), QStringLiteral("否")});
    edtTotalCapitalStock = new QLineEdit(sheet);
    for (QWidget* hidden : {static_cast<QWidget*>(edtTelphone), static_cast<QWidget*>(edtEmail),
                            static_cast<QWidget*>(cbbIsListed), static_cast<QWidget*>(edtTotalCapitalStock)})
        hidden->hide();
    edtBMBH = new QLineEdit(sheet);
    edtBMBH->setObjectName(QStringLiteral("edtBMBH"));
    edtBMBH->setMaxLength(3);
    edtBMBH->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), edtBMBH));
    rowBMBH_ = new QLabel(QStringLiteral("部门编号："), sheet);
    form->addRow(static_cast<QLabel*>(rowBMBH_), edtBMBH);
    layout->addWidget(pgCompany);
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
    const bool byDepartment = agent->GetFBMSBBABZ() == 1;
    edtBMBH->setVisible(byDepartment);
    rowBMBH_->setVisible(byDepartment);
}

void Tfrm_CompanyInfo::btnSaveClick() {
    TraceScope trace("Tfrm_CompanyInfo.btnSaveClick");
    try {
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        if (!agent)
            return;
        const std::string number = edtBMBH->text().trimmed().toStdString();
        if (agent->GetFBMSBBABZ() == 1) {
            if (number.empty()) {
                ShowShellInfo("请输入部门编号。");
                return;
            }
            // A pasted text passes the key filter: it is checked here again.
            if (number.find_first_not_of("0123456789") != std::string::npos) {
                ShowShellInfo("部门编号只能为三位以内的数字");
                return;
            }
        }
        std::string params;
        params = PutParamValue(params, "BMBH", number);
        params = PutParamValue(params, "BMMC", number);
        params = PutParamValue(params, "FBMSBSFQY", "1");
        Ref<IDKDJCompanyManager> companies =
            CachedShellService(g_settingsCompanies, "创建代扣代缴系统管理接口失败！");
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

}  // namespace kwo::shell
