#include "shell/common/TaxInfoPages.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>
#include <filesystem>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/dictionaries/IncomeNames.h"
#include "framework/module/Trace.h"
#include "outside/brisden/DKDJManagerIntf.h"
#include "outside/brisden/FillModeIntf.h"
#include "outside/corvane/CZYManagerIntf.h"
#include "outside/corvane/DKDJCompanyManagerIntf.h"
#include "outside/corvane/MenuManagerIntf.h"
#include "outside/fenwick/SettingsPageNames.h"
#include "shell/common/SettingsPages.h"
#include "shell/common/ShellParams.h"
#include "shell/common/ShellServices.h"

namespace kwo::shell {

namespace {

QToolButton* ToolButton(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    return button;
}

std::string Trimmed(const QString& text) {
    return text.trimmed().toStdString();
}

bool SameNoCase(const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

std::string FormatUpdateTime(DateTime time) {
    return time.Millis() > 0 && !time.IsNoDate() ? time.DateTimeText() : std::string();
}

Tfrm_CancelDepHint::Tfrm_CancelDepHint(QWidget* parent) : Tfrm_CustomDlgNew(parent) {
    setObjectName(QStringLiteral("Tfrm_CancelDepHint"));
    SetTitle(QStringLiteral("重要提醒"));
    SetClientSize(426, 238);
    auto* v = new QVBoxLayout(Body());
    v->setContentsMargins(28, 14, 28, 6);
    auto* text = new QLabel(
        QStringLiteral("尊敬的纳税人：<br>&nbsp;&nbsp;&nbsp;&nbsp;您单位的“分部门申报功能”备案已失效，"
                       "每个税款属期每张申报表仅允许进行一次申报，请合理安排个税扣缴申报。"
                       "<br>&nbsp;&nbsp;&nbsp;&nbsp;若需要重新使用<b>“分部门申报”</b>，"
                       "请至税局大厅重新备案。"),
        Body());
    text->setWordWrap(true);
    v->addWidget(text);
    v->addStretch();
    btnSave = new QPushButton(QStringLiteral("确定"), this);
    ButtonLayout()->addWidget(btnSave);
    connect(btnSave, &QPushButton::clicked, this, &QDialog::accept);
}

void ShowCancelDepHint() {
    Tfrm_CancelDepHint hint;
    hint.exec();
}

const char* const Tfrm_TaxInfoMgr::kItemNames[9] = {"所得信息",   "税收协定", "国籍地区",
                                                    "平均工资",   "减除费用", kHealthInsuranceName,
                                                    "公积金上限", "证照类型", "减免事项"};

Tfrm_TaxInfoMgr::Tfrm_TaxInfoMgr(QWidget* parent, TDesk desk, int oldDeclarations)
    : Tfrm_CustomEx("TaxInfoMgr", parent), desk_(desk), oldDeclarations_(oldDeclarations) {
    setFont(QFont(QStringLiteral("微软雅黑"), 9));
    Ref<IStageBridge> bridge = GetStageBridge();
    setWindowTitle(bridge && bridge->GetXZQHDM().rfind("31", 0) == 0 ? QStringLiteral("申报设置")
                                                                     : QStringLiteral("设置中心"));
    auto* layout = new QVBoxLayout(this);
    auto* toolbar = new QHBoxLayout;
    btnSave = ToolButton("btnSave", QStringLiteral("导入"), this);
    btnDownLoad = ToolButton("btnDownLoad",
                             desk_ == TDesk::OldDesk ? QStringLiteral("更新") : QStringLiteral("下载"), this);
    toolbar->addWidget(btnDownLoad);
    toolbar->addWidget(btnSave);
    toolbar->addStretch();
    layout->addLayout(toolbar);

    // The choice of the way stays hidden: both tool buttons are offered.
    pnlDownload = new QFrame(this);
    auto* mode = new QHBoxLayout(pnlDownload);
    mode->addWidget(new QLabel(QStringLiteral("下载方式："), pnlDownload));
    rbnDownload = new QRadioButton(QStringLiteral("网络下载"), pnlDownload);
    rbnDownload->setChecked(true);
    rbnMediumImp = new QRadioButton(QStringLiteral("介质导入"), pnlDownload);
    mode->addWidget(rbnDownload);
    mode->addWidget(rbnMediumImp);
    mode->addStretch();
    pnlDownload->hide();
    layout->addWidget(pnlDownload);

    pnlFile = new QFrame(this);
    auto* file = new QHBoxLayout(pnlFile);
    file->setContentsMargins(0, 0, 0, 0);
    file->addWidget(new QLabel(QStringLiteral("请选择导入文件："), pnlFile));
    edtPZBFileName = new QLineEdit(pnlFile);
    edtPZBFileName->setObjectName(QStringLiteral("edtPZBFileName"));
    edtPZBFileName->setReadOnly(true);
    file->addWidget(edtPZBFileName, 1);
    sBtnSelectPzbFile = new QPushButton(QStringLiteral("选择"), pnlFile);
    file->addWidget(sBtnSelectPzbFile);
    layout->addWidget(pnlFile);

    VSTGrid = new QTableWidget(0, 4, this);
    VSTGrid->setObjectName(QStringLiteral("VSTGrid"));
    VSTGrid->setHorizontalHeaderLabels({QString(), QStringLiteral("项目名称"), QStringLiteral("原更新时间"),
                                        QStringLiteral("最新更新时间")});
    const int widths[] = {50, 180, 170, 170};
    for (int c = 0; c < 4; ++c)
        VSTGrid->setColumnWidth(c, widths[c]);
    VSTGrid->setColumnHidden(0, desk_ == TDesk::NewShell);
    VSTGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    VSTGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    VSTGrid->verticalHeader()->hide();
    VSTGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VSTGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(VSTGrid, 1);

    auto* group = new QButtonGroup(this);
    group->addButton(rbnDownload);
    group->addButton(rbnMediumImp);
    connect(btnDownLoad, &QToolButton::clicked, this, [this] { btnDownLoadClick(); });
    connect(btnSave, &QToolButton::clicked, this, [this] { btnSaveClick(); });
    connect(sBtnSelectPzbFile, &QPushButton::clicked, this, [this] { sBtnSelectPzbFileClick(); });
}

void Tfrm_TaxInfoMgr::showEvent(QShowEvent* event) {
    Tfrm_CustomEx::showEvent(event);
    if (desk_ == TDesk::OldDesk && !loaded_) {
        loaded_ = true;
        LoadInitData();
    }
}

// The desk asks its manager for the bureau's tax information when the page opens and tells what it
// answered; the rows come with the first update.
void Tfrm_TaxInfoMgr::LoadInitData() {
    TraceScope trace("Tfrm_ConfigInfoMgr.LoadInitData");
    try {
        Ref<IDKDJManager> manager = CachedShellService<IDKDJManager>(kDKDJManagerUnavailableText);
        if (!manager)
            return;
        Ref<IUIService> ui = ShellUIService();
        if (ui)
            ui->ShowWaitNotice("正在获取税务局信息，请稍等");
        std::vector<TRevenueInfo> infos;
        const int result = manager->DownloadRevenueInfos(infos, true);
        if (ui) {
            ui->CloseWaitNotice();
            ui->ShowResultText(result == 0 ? std::string("获取税务局信息成功。") : manager->GetErrorText(),
                               "关闭", "结果显示");
        }
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
}

void Tfrm_TaxInfoMgr::SetChosenFile(const std::string& path, const std::string& displayName) {
    fileName_ = path;
    edtPZBFileName->setText(QString::fromStdString(displayName));
}

void Tfrm_TaxInfoMgr::sBtnSelectPzbFileClick() {
    try {
        std::string path, display, message;
        const bool chosen = GetCAManager()->SelectRevenueFile(path, display, message);
        if (!message.empty())
            ShowShellInfo(message);
        if (chosen)
            SetChosenFile(path, display);
    } catch (const std::exception& e) {
        TraceError(std::string("[Tfrm_TaxInfoMgr.sBtnSelectPzbFileClick]") + e.what());
    }
}

std::string Tfrm_TaxInfoMgr::ImportFileName(const std::string& path) {
    const std::string ext = std::filesystem::path(path).extension().string();
    return QString::fromStdString(ext).toLower() == QStringLiteral(".zip") ? path : path + ".zip";
}

bool Tfrm_TaxInfoMgr::GetImportFile(std::string& params) {
    const std::string path = Trimmed(QString::fromStdString(fileName_));
    if (path.empty()) {
        ShowShellInfo("您没有选择导入文件！");
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        ShowShellInfo("您输入的文件名称不存在或者文件类型不匹配！");
        return false;
    }
    const std::string file = ImportFileName(path);
    if (!std::filesystem::exists(file, ec)) {
        ShowShellInfo("选定文件【" + file + "】不存在。");
        return false;
    }
    params = PutParamValue(params, "MediaFile", file);
    return true;
}

void Tfrm_TaxInfoMgr::DoSave(bool fromFile) {
    TraceScope trace("Tfrm_TaxInfoMgr.DoSave");
    Ref<IProgressView> progress;
    try {
        std::string params;
        if (fromFile && !GetImportFile(params))
            return;
        Ref<IKjywrInfo> current = GetKjywrInfo();
        Ref<IDKDJCompanyManager> companies = ShellCompanies();
        if (!current || !companies)
            return;
        Ref<IKjywrInfo> before = GetGlobalVars()->NewKjywrInfo();
        before->AssignFrom(current.get());
        current->SetGXSJ(DateTime());
        Ref<IUIService> ui = ShellUIService();
        progress = ui ? ui->GetProgressView() : nullptr;
        if (companies->DownloadCompanyInfo(current.get(), params, progress.get()) != 0) {
            current->AssignFrom(before.get());
            if (progress)
                progress->Hide();
            ShowShellInfo(companies->GetErrorText());
            return;
        }
        if (progress)
            progress->Start("正在处理，请稍候....", 100, "进度");
        FillRevenueItems(FormatUpdateTime(before->GetGXSJ()), FormatUpdateTime(current->GetGXSJ()));
        if (before->GetFBMSBBABZ() != current->GetFBMSBBABZ()) {
            if (progress)
                progress->Hide();
            ShowCancelDepHint();
        }
        if (desk_ == TDesk::OldDesk)
            if (Ref<IReportFillModeManager> modes =
                    CachedShellService<IReportFillModeManager>(kFillModeManagerUnavailableText))
                modes->Refresh();
        if (Ref<IMenuManager> menus = CachedShellService<IMenuManager>(kMenuManagerUnavailableText)) {
            Ref<IJMXXCodeDict> reliefs = GetJMXXCodeDict();
            if (reliefs && reliefs->HasReliefData() && (desk_ == TDesk::NewShell || oldDeclarations_ < 2))
                menus->ShowMenu(menus->GetReliefMenuKey());
            else
                menus->HideMenu(menus->GetReliefMenuKey());
            if (menus->HasMenu(menus->GetMenuGroupKey())) {
                const std::string flag = current->GetSFZDGS();
                if (!flag.empty() && flag != "0")
                    menus->ShowMenu(menus->GetZDGSMenuKey());
                else
                    menus->HideMenu(menus->GetZDGSMenuKey());
            }
        }
        if (progress)
            progress->Hide();
        if (!fromFile)
            ShowShellInfo(desk_ == TDesk::OldDesk ? "办税信息更新成功！" : "办税信息下载成功！");
        GetGlobalVars()->WriteDKDJLog(fromFile ? "通过介质导入更新办税信息。" : "通过网络下载更新办税信息。");
    } catch (const std::exception& e) {
        if (progress)
            progress->Hide();
        trace.Error(e.what());
    }
}

void Tfrm_TaxInfoMgr::FillRevenueItems(const std::string& previous, const std::string& latest) {
    if (VSTGrid->rowCount() == 0) {
        VSTGrid->setRowCount(9);
        for (int r = 0; r < 9; ++r) {
            VSTGrid->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
            VSTGrid->setItem(r, 1, new QTableWidgetItem(QString::fromUtf8(kItemNames[r])));
            VSTGrid->setItem(r, 2, new QTableWidgetItem);
            VSTGrid->setItem(r, 3, new QTableWidgetItem);
        }
    }
    for (int r = 0; r < VSTGrid->rowCount(); ++r) {
        VSTGrid->item(r, 2)->setText(QString::fromStdString(previous));
        VSTGrid->item(r, 3)->setText(QString::fromStdString(latest));
    }
}

Tfrm_TaxDeclarerInfoMgr::Tfrm_TaxDeclarerInfoMgr(Ref<ICZYManager> czy, QWidget* parent)
    : Tfrm_CustomEx("TaxDeclarerInfoMgr", parent), czy_(ShellOperators(czy)) {
    const TSettingsPageFrame frame = LayOutSettingsPage(*this, QString::fromUtf8(kOperatorsPageName),
                                                        "btnSave", QString::fromUtf8(kOperatorsPageName));
    btnSave = frame.save;
    QWidget* sheet = frame.sheet;
    auto* body = new QVBoxLayout(sheet);
    // The operator's fields as the first start asked them, with the same key filters.
    auto* fields = new TCZYFields(czy_.get(), sheet);
    fields->setMaximumWidth(520);
    body->addWidget(fields);
    body->addStretch();
    edtName = fields->edt_XM;
    edtMobilePhone = fields->edt_SJ;
    edtTelePhone = fields->edt_GDDH;
    cbbJob = fields->cbb_GW;
    edtAddress = fields->edt_LXDZ;
    LoadInfo();
    connect(btnSave, &QToolButton::clicked, this, [this] { btnSaveClick(); });
}

void Tfrm_TaxDeclarerInfoMgr::LoadInfo() {
    if (!czy_)
        return;
    edtName->setText(QString::fromStdString(czy_->GetXM()));
    edtMobilePhone->setText(QString::fromStdString(czy_->GetSJ()));
    edtTelePhone->setText(QString::fromStdString(czy_->GetGDDH()));
    cbbJob->setCurrentIndex(cbbJob->findText(QString::fromStdString(czy_->GetGW())));
    edtAddress->setText(QString::fromStdString(czy_->GetLXDZ()));
}

void Tfrm_TaxDeclarerInfoMgr::ShowOperateInfo(QWidget* control, const std::string& message) {
    ShowShellInfo(message);
    if (control)
        control->setFocus();
}

void Tfrm_TaxDeclarerInfoMgr::btnSaveClick() {
    TraceScope trace("Tfrm_TaxDeclarerInfoMgr.btnSaveClick");
    try {
        if (!czy_)
            return;
        const std::string name = Trimmed(edtName->text()), mobile = Trimmed(edtMobilePhone->text()),
                          phone = Trimmed(edtTelePhone->text()), job = Trimmed(cbbJob->currentText()),
                          address = Trimmed(edtAddress->text());
        if (name.empty())
            return ShowOperateInfo(edtName, "姓名必须填写。");
        if (mobile.empty())
            return ShowOperateInfo(edtMobilePhone, "手机号必须填写。");
        if (mobile.find_first_not_of("0123456789") != std::string::npos)
            return ShowOperateInfo(edtMobilePhone, "手机号码包含非数值型字符。");
        if (cbbJob->currentIndex() < 0 || job.empty())
            return ShowOperateInfo(cbbJob, kOperatorJobMissingText);
        bool changed = false;
        auto update = [&changed](const std::string& now, const std::string& stored, auto set) {
            if (!SameNoCase(now, stored)) {
                set(now);
                changed = true;
            }
        };
        update(name, czy_->GetXM(), [this](const std::string& v) { czy_->SetXM(v); });
        update(mobile, czy_->GetSJ(), [this](const std::string& v) { czy_->SetSJ(v); });
        update(phone, czy_->GetGDDH(), [this](const std::string& v) { czy_->SetGDDH(v); });
        update(job, czy_->GetGW(), [this](const std::string& v) { czy_->SetGW(v); });
        update(address, czy_->GetLXDZ(), [this](const std::string& v) { czy_->SetLXDZ(v); });
        if (!changed)
            return;
        std::string field;
        if (czy_->Validate(field) != 0) {
            ShowShellInfo(czy_->GetErrorText());
            TraceError("Tfrm_TaxDeclarerInfoMgr.btnSaveClick:" + czy_->GetErrorText() + ",字段名:" + field);
            return;
        }
        czy_->SetUpdateFlag(1);
        if (czy_->Save() == -1) {
            ShowShellInfo("信息保存失败。");
            TraceError("Tfrm_TaxDeclarerInfoMgr.btnSaveClick:" + czy_->GetErrorText());
            return;
        }
        ShowShellInfo("保存成功。");
        // The frame's tax officer follows only data that were stored.
        Ref<IStageBridge> bridge = GetStageBridge();
        std::string officer, userName, phoneNo, account, place;
        if (bridge && bridge->GetBsyUserInfo(officer, userName, phoneNo, account, place) &&
            !officer.empty()) {
            std::string params = "SyncType=2;VerifyMobile=2";
            if (bridge->ModifyBsyUser(officer, mobile, "", name, "admin", address, params) != 1)
                TraceError("Tfrm_TaxDeclarerInfoMgr.btnSaveClick:修改办税员信息失败。" +
                           GetParamValueNoCase(params, "ResultMsgStr"));
        }
    } catch (const std::exception& e) {
        trace.Error(e.what());
    }
}

}  // namespace kwo::shell
