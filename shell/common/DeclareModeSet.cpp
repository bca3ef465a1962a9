#include "shell/common/DeclareModeSet.h"

#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

#include "framework/accessors/DefaultServices.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/corehub/SHCAManagerIntf.h"
#include "framework/module/Trace.h"
#include "outside/corvane/MenuManagerIntf.h"
#include "outside/fenwick/SettingsPageNames.h"
#include "shell/common/DeclareSecuritySet.h"
#include "shell/common/SettingsPages.h"
#include "shell/common/ShellServices.h"

namespace kwo::shell {

void RefreshPayMenu(TDesk desk) {
    Ref<IMenuManager> menus = CachedShellService<IMenuManager>(kMenuManagerUnavailableText);
    if (!menus)
        return;
    Ref<ISysConfig> sys = GetSysConfig();
    if (sys && sys->GetPayType() != 3 && ReadPayTaxModel(desk == TDesk::OldDesk ? "YHD" : "SFXY") != "SFXY")
        menus->HideMenu(menus->GetPayMenuKey());
    else
        menus->ShowMenu(menus->GetPayMenuKey());
}

Tfrm_DeclareModeSet::Tfrm_DeclareModeSet(Ref<ICZYManager> czy, QWidget* parent, TDesk desk)
    : Tfrm_CustomEx("DeclareModeSet", parent), desk_(desk), czy_(ShellOperators(czy)) {
    const TSettingsPageFrame frame = LayOutSettingsPage(*this, QString::fromUtf8(kDeclareModePageName),
                                                        "btnSave", QStringLiteral("申报模式设置"));
    btnSave = frame.save;
    QWidget* sheet = frame.sheet;
    auto* body = new QVBoxLayout(sheet);
    body->addWidget(new QLabel(QStringLiteral("请选择一种适合您的申报模式"), sheet));
    rbNetDeclare = new QRadioButton(QStringLiteral("网络申报"));
    rbNetDeclare->setObjectName(QStringLiteral("rbNetDeclare"));
    lblNet = new QLabel(QStringLiteral("通过在线方式进行申报，请确认本地网络可正常连接税局。"));
    pnlNet = NewChoicePanel(QStringLiteral("pnlNet"), rbNetDeclare, {lblNet}, sheet);
    rbMediaDeclare = new QRadioButton(QStringLiteral("介质申报"));
    rbMediaDeclare->setObjectName(QStringLiteral("rbMediaDeclare"));
    lblMedia = new QLabel(QStringLiteral(
        "未连接互联网时，可通过代扣代缴客户端软件完成申报表填写，并导出介质申报文件至办税大厅申报，并拷"
        "贝申报反馈文件导入系统完成申报流程。"));
    pnlMedia = NewChoicePanel(QStringLiteral("pnlMedia"), rbMediaDeclare, {lblMedia}, sheet);
    for (QLabel* text : {lblNet, lblMedia})
        text->setStyleSheet(QStringLiteral("color: gray;"));
    PlaceTwoChoices(*this, body, {pnlNet, rbNetDeclare}, {pnlMedia, rbMediaDeclare});
    connect(rbNetDeclare, &QRadioButton::toggled, this, [this] { MarkChoice(); });
    connect(btnSave, &QToolButton::clicked, this, [this] { DoSave(); });
}

void Tfrm_DeclareModeSet::showEvent(QShowEvent* event) {
    Tfrm_CustomEx::showEvent(event);
    if (shown_)
        return;
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    (agent && agent->GetSBMS() == 0 ? rbMediaDeclare : rbNetDeclare)->setChecked(true);
    Ref<IStageBridge> bridge = GetStageBridge();
    if (bridge && bridge->GetXZQHDM().rfind("31", 0) == 0)
        lblNet->setText(QStringLiteral("连接互联网时，需插入CA电子账户U棒，并通过网络在线完成申报。"));
    MarkChoice();
    shown_ = true;
}

void Tfrm_DeclareModeSet::MarkChoice() {
    const bool net = rbNetDeclare->isChecked();
    MarkChosenPanel(net ? pnlNet : pnlMedia, net ? pnlMedia : pnlNet);
}

void Tfrm_DeclareModeSet::DoSave() {
    TraceScope trace("Tfrm_DeclareModeSet.DoSave");
    btnSave->setEnabled(false);
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    Ref<IKjywrInfo> backup;
    const bool toNet = rbNetDeclare->isChecked();
    bool ok = false;
    try {
        if (agent) {
            backup = GetGlobalVars()->NewKjywrInfo();
            backup->AssignFrom(agent.get());
            ok = true;
            if (toNet) {
                agent->SetSBMS(1);
                if (!(czy_ && czy_->GetQDDLMM()) && IsArea31()) {
                    Ref<ISysConfig> sys = GetSysConfig();
                    if (sys && sys->NeedDZBSZH() && !CheckDZBSZH("切换失败。"))
                        ok = false;
                    if (ok) {
                        ISHCAManager* ca31 = GetSHCAManager();
                        Ref<IUIService> ui = ShellUIService();
                        if (!ca31 || ca31->SecurityCheck(agent.get(),
                                                         ui ? ui->GetProgressView().get() : nullptr) == -1) {
                            ShowShellInfo(ca31 && ca31->GetErrorInfo() ? ca31->GetErrorInfo()->GetErrorMsg()
                                                                       : std::string());
                            ok = false;
                        }
                    }
                }
            } else {
                agent->SetSBMS(0);
            }
            // The bureau data follow the mode, also when it did not change.
            ok = ok && RefreshAgentData(*agent, nullptr) &&
                 StoreAgentValue(*agent, "SBMS", std::to_string(agent->GetSBMS()));
        }
        if (ok) {
            ShowShellInfo("修改成功！");
            RefreshPayMenu(desk_);
            GetGlobalVars()->WriteDKDJLog("设置用户的申报模式为[" + std::to_string(agent->GetSBMS()) + "]");
        }
    } catch (const std::exception& e) {
        trace.Error(e.what());
        ok = false;
    }
    if (!ok && agent && backup) {
        agent->AssignFrom(backup.get());
        (toNet ? rbMediaDeclare : rbNetDeclare)->setChecked(true);
    }
    btnSave->setEnabled(true);
}

}  // namespace kwo::shell
