#include "outside/brisden/DKDJManager.h"

#include "framework/corehub/GlobalVarsIntf.h"
#include "framework/module/FoundService.h"
#include "framework/module/ServiceLocator.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/ProgressViewIntf.h"
#include "outside/brisden/SBInfo.h"
#include "outside/frameinfo/FrameLibrary.h"
#include "outside/tessera/BoundStatements.h"
#include "schema/SchemaLiftIntf.h"

namespace kwo::brisden {

namespace {

// The online filing account: what the bureau hands out, letters and digits, 6 to 50 of them.
bool IsAccountText(const std::string& account) {
    if (account.size() < 6 || account.size() > 50)
        return false;
    for (unsigned char ch : account)
        if (!std::isalnum(ch) && ch != '_' && ch != '-' && ch != '@' && ch != '.')
            return false;
    return true;
}

}  // namespace

int TDKDJManager::Fail(std::string text) {
    std::lock_guard lock(mutex_);
    error_ = std::move(text);
    return -1;
}

Ref<ISBInfo> TDKDJManager::Info() {
    if (info_)
        return info_;
    // The declarations are one service of the process: registered by whoever needs them first.
    IServiceFactory* factory = GetServiceFactory();
    if (!factory)
        return nullptr;
    return TryFindOrCreateService<ISBInfo>(*factory);
}

int TDKDJManager::ExecuteSchemaLift() {
    try {
        TContext c;
        std::string error;
        Ref<IGlobalVars> hub = FindService<IGlobalVars>();
        Ref<IDBMechanism> db = frame::GetDBConnection("GRSDSMainCon", error);
        if (!db && Context(c, error))
            db = c.db;
        if (!db && hub)
            db = hub->GetDBMechanism();
        if (!db)
            return Fail("未能打开客户端数据库，无法升级数据库。");
        std::string file = upgradeFile_;
        if (file.empty())
            if (Ref<ISubAppInfo> app = CurrentSubApp())
                file = app->GetConfigsPath() + "DBUpgrade.xml";
        IServiceFactory* factory = GetServiceFactory();
        Ref<ISchemaLift> lift = factory ? factory->Create<ISchemaLift>() : nullptr;
        if (!lift)
            return Fail("创建数据库升级接口失败！");
        if (lift->Execute(file, db.get(), nullptr) != 0)
            return Fail("数据库升级失败：" + lift->GetErrorMsg());
        return 0;
    } catch (const std::exception& e) {
        return Fail(std::string("数据库升级失败：") + e.what());
    }
}

void TDKDJManager::SetStarted(bool started) {
    std::lock_guard lock(mutex_);
    started_ = started;
}

bool TDKDJManager::IsStarted() {
    std::lock_guard lock(mutex_);
    return started_;
}

void TDKDJManager::EndStartup() {
    // The declarations read during the start-up (repairs may have moved rows) are read again.
    if (Ref<ISBInfo> info = Info())
        info->Load();
}

void TDKDJManager::SetEditWSBSCallback(EditWSBSCallback callback) {
    std::lock_guard lock(mutex_);
    editWSBS_ = std::move(callback);
}

int TDKDJManager::EditWSBS() {
    EditWSBSCallback callback;
    {
        std::lock_guard lock(mutex_);
        callback = editWSBS_;
    }
    Ref<IGlobalVars> hub = FindService<IGlobalVars>();
    Ref<IKjywrInfo> agent = hub ? hub->GetKjywrInfo() : nullptr;
    if (!callback || !agent)
        return Fail("没有可修改网上申报账号的扣缴义务人。");
    return callback(*agent);
}

int TDKDJManager::PrepareDesk(IProgressView* progress) {
    Ref<ISBInfo> info = Info();
    if (!info)
        return Fail("创建申报信息接口失败！");
    if (progress)
        progress->SetText("正在加载申报信息，请稍候");
    if (info->Load() != 0)
        return Fail(kDeclarationLoadFailurePrefix + info->GetErrorText());
    return 0;
}

int TDKDJManager::ChangeIncomeMonth(const std::string& month, const std::string& kind,
                                    IProgressView* progress) {
    Ref<ISBInfo> info = Info();
    if (!info)
        return Fail("创建申报信息接口失败！");
    if (!IsMonthText(month))
        return Fail(InvalidIncomeMonthText(month));
    if (!info->FindDeclare(kind, month)) {
        std::lock_guard lock(mutex_);
        error_ = "所得月份[" + month + "]没有申报数据。";
        return 1;
    }
    if (progress)
        progress->SetText("正在切换所得月份，请稍候");
    if (info->SetSDYF(month) != 0)
        return Fail(info->GetErrorText());
    return 0;
}

void TDKDJManager::AfterFeedback() {
    if (Ref<ISBInfo> info = Info())
        info->Load();
}

int TDKDJManager::VerifyAccount(IKjywrInfo& agent, std::string& message) {
    const std::string account = agent.GetDZBSZH();
    if (!IsAccountText(account)) {
        message = "网上申报账号应为6至50位字母、数字或“_-@.”。";
        return Fail(message);
    }
    TContext c;
    std::string error;
    if (!Context(c, error))
        return Fail(message = error);
    if (!ExecBound(*c.db, "UPDATE KJYWRXXB SET DZBSZH = :ZH WHERE KJYWRID = :ID",
                   {{"ZH", account}, {"ID", std::to_string(agent.GetKJYWRID())}}, error))
        return Fail(message = "保存网上申报账号失败：" + error);
    message.clear();
    return 0;
}

int TDKDJManager::DownloadRevenueInfos(std::vector<TRevenueInfo>& infos, bool /*fromBureau*/) {
    infos.clear();
    return Fail("旧版申报已停止使用，无法从税务局获取办税信息，请在新版客户端中更新。");
}

int TDKDJManager::Finish(const std::string& /*text*/, IProgressView* progress) {
    if (progress)
        progress->Finish();
    SetStarted(false);
    return 0;
}

std::string TDKDJManager::GetErrorText() {
    std::lock_guard lock(mutex_);
    return error_;
}

}  // namespace kwo::brisden
