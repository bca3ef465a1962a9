#include "payees/screens/NsrListSubmission.h"

#include <QCoreApplication>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "payees/manager/PayeeTexts.h"
#include "payees/screens/FrmNsrMgrView.h"
#include "payees/screens/PayeeScreenHelpers.h"
#include "ui/views/CaVerify.h"
#include "ui/views/ViewServices.h"

namespace kwo::payeescreens {

namespace {

const char* const kMediumAgent =
    "当前单位为介质注册单位，需要重新安装并通过网络进行注册或导出数据到办税大厅申报，重装前请导出或备份需要的"
    "数据。";
const char* const kSubmitted = "人员信息报送成功，请稍后获取反馈。";

// False (with the message) for an agent registered from a medium: the bureau does not know it.
bool AgentRegistered() {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    if (agent && !agent->GetDJXH().empty())
        return true;
    ui::ShowInfoMessage(kMediumAgent);
    return false;
}

bool CertificateAccepted() {
    ui::CaVerifyContext context = ui::CurrentAgentCaContext();
    return ui::DoCaVerify(context);
}

// The bureau token and the identity credential; false after showing why they failed.
bool TokenHeld() {
    Ref<ICAManager> ca = GetCAManager();
    std::string message;
    Ref<IProgressView> progress = GetUIService()->GetProgressView();
    if (!ca->CheckToken(progress.get(), message)) {
        GetUIService()->ShowInfo(message);
        return false;
    }
    if (ca->BuildSFPZRequest(0, nullptr, message) != 0) {
        GetUIService()->ShowInfo(message);
        return false;
    }
    return true;
}

// Sends one list; false (after showing the manager's result under the title) when it failed.
bool SendBatch(ITaxNsrManager& manager, INsrItems& batch, const std::string& title) {
    Ref<IProgressView> progress = GetUIService()->GetProgressView();
    if (manager.SubmitNsrItems(&batch, "", progress.get()) != -1)
        return true;
    Ref<IErrorInfo> error = manager.GetErrorInfo();
    // A plain message (the bureau's refusal) is shown under the title as well, so that the user can
    // tell which batch it was about.
    if (error->GetErrorCode() != 2 && !error->GetErrorMsg().empty())
        GetUIService()->GetFileHelper()->ShowText(error->GetErrorMsg(), title, "保存;关闭");
    else
        ShowSaveResult(title, error.get(), "保存;关闭");
    return false;
}

}  // namespace

std::string SubmitQuestion(int due, int added, const std::string& limit) {
    std::string text;
    if (!limit.empty())
        text = std::string("人员信息报送每") + (limit[0] == 'D' ? "天" : "月") + "限制[" +
               (limit.size() > 2 ? limit.substr(2) : std::string()) + "]次，请合理控制次数。";
    text += "当前有[" + std::to_string(due) + "]位人员信息需要报送，";
    if (added > 0)
        text += "其中有[" + std::to_string(added) + "]位新增人员，";
    if (due > kSubmitBatchSize)
        text += "由于人数过多，系统将进行分批处理，";
    return text + "请确认是否现在报送？";
}

void SubmitPayees(TfrmNsrMgrView& view) {
    Guarded("TfrmNsrMgrView", "btnBSDJClick", [&view] {
        ITaxNsrManager* manager = view.Manager();
        if (!manager || !AgentRegistered())
            return;
        Ref<INsrItems> all = manager->GetNsrItemsForUpdate();
        Ref<INsrItems> due = manager->NewNsrItems();
        int added = 0;
        for (int i = 0; i < all->GetCount(); ++i) {
            Ref<INsrItem> p = all->GetNsrItem(i);
            QCoreApplication::processEvents();
            if (p->GetSBZT() != 0)
                continue;
            // Left before the bureau ever knew them: nothing to tell it.
            if (p->GetNSRZT() == 1 && p->GetDJXH().empty())
                continue;
            due->AddNsrItem(p.get());
            if (p->GetDJXH().empty())
                ++added;
        }
        const int n = due->GetCount();
        if (n == 0) {
            ui::ShowInfoMessage("系统未检测到有待报送的人员需要提交。");
            return;
        }
        Ref<IXTCSCodeDict> parameters = GetXTCSCodeDict();
        const std::string limit = parameters ? parameters->GetSBCSQZ() : std::string();
        if (!GetUIService()->ShowConfirm(SubmitQuestion(n, added, limit)))
            return;
        if (!CertificateAccepted() || !TokenHeld())
            return;

        bool failed = false;
        if (n <= kSubmitBatchSize) {
            failed = !SendBatch(*manager, *due, "人员信息报送结果");
        } else {
            Ref<INsrItems> batch = manager->NewNsrItems();
            int number = 0;
            auto send = [&] {
                ++number;
                if (!SendBatch(*manager, *batch, "第" + std::to_string(number) + "批人员信息报送结果"))
                    failed = true;
                batch = manager->NewNsrItems();
            };
            for (int i = 0; i < n; ++i) {
                batch->AddNsrItem(due->GetNsrItem(i).get());
                if (batch->GetCount() == kSubmitBatchSize)
                    send();
            }
            if (batch->GetCount() > 0)
                send();
        }
        if (!failed)
            ui::ShowInfoMessage(kSubmitted);
        view.LoadData(true);
    });
}

void FetchPayeeFeedback(TfrmNsrMgrView& view) {
    Guarded("TfrmNsrMgrView", "btnHQFKClick", [&view] {
        ITaxNsrManager* manager = view.Manager();
        if (!manager || !AgentRegistered())
            return;
        Ref<IProgressView> progress = GetUIService()->GetProgressView();
        if (manager->FetchFeedback(progress.get()) != 0)
            ShowSaveResult(kPayeeFeedbackTitle, manager->GetErrorInfo().get(), "保存;关闭");
        else
            ui::ShowInfoMessage("人员信息反馈已完成。");
        view.LoadData(true);
    });
}

void InstallSubmission(TNsrListActions& actions) {
    actions.Submit = SubmitPayees;
    actions.FetchFeedback = FetchPayeeFeedback;
}

}  // namespace kwo::payeescreens
