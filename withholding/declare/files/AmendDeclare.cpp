#include "withholding/declare/files/AmendDeclare.h"

#include <random>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/RecordCreators.h"
#include "withholding/items/CategoryManager.h"

namespace kwo {

namespace {

constexpr const char* kDatabaseFailure = "执行数据库操作失败，请联系服务商。";

struct DatabaseFailure : std::runtime_error {
    DatabaseFailure(std::string sql, const std::string& reason)
        : std::runtime_error(reason), statement(std::move(sql)) {}
    std::string statement;
};

std::string Columns(IDBMechanism* db, const std::string& table) {
    const std::string sql = "SELECT * FROM " + table + " WHERE 1=0";
    Ref<IDBQuery> query = db->NewQuery();
    if (!query->OpenSQL(sql))
        throw DatabaseFailure(sql, query->GetLastErrorText());
    Ref<IDBRecord> record = query->GetRecord();
    std::string list;
    for (int i = 0; i < record->GetCount(); ++i)
        list += (i ? ", " : "") + record->GetField(i)->GetFieldName();
    return list;
}

void Run(IDBMechanism* db, const std::string& sql, int kjywrid, const std::string& sdyf) {
    Ref<IDBCommand> cmd = db->NewCommand();
    cmd->SetSQL(sql);
    Ref<IDBParamList> params = cmd->GetParams();
    params->ParamByName("KJYWRID")->SetAsInteger(kjywrid);
    params->ParamByName("SDYF")->SetAsString(sdyf);
    if (!cmd->Execute())
        throw DatabaseFailure(sql, cmd->GetLastErrorText());
}

// The month rows of `from` into `to`, by the columns of `from`.
void CopyMonth(IDBMechanism* db, const std::string& from, const std::string& to, int kjywrid,
               const std::string& sdyf) {
    const std::string columns = Columns(db, from);
    Run(db,
        "INSERT INTO " + to + "(" + columns + ") SELECT " + columns + " FROM " + from +
            " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF",
        kjywrid, sdyf);
}

void EmptyMonth(IDBMechanism* db, const std::string& table, int kjywrid, const std::string& sdyf) {
    Run(db, "DELETE FROM " + table + " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF", kjywrid, sdyf);
}

}  // namespace

TYKYJAmendDeclare::TYKYJAmendDeclare() : errorInfo_(NewErrorInfo()) {
    InitTablelist();
}

void TYKYJAmendDeclare::InitTablelist() {
    try {
        Ref<IKWO_YKYJ_CategoryManager> category = GetKWO_YKYJ_CategoryManager();
        if (!category)
            throw std::runtime_error("创建所得项目管理接口失败！");
        auto fromManager = [&](Ref<IKWO_YKYJ_TaxItemManager> manager, const char* kind) {
            if (!manager)
                throw std::runtime_error(std::string("未取得") + kind + "的所得项目管理接口。");
            tables_.push_back({manager->GetTableName(), manager->GetBGTableName()});
        };
        auto fixed = [&](const char* table, const char* backup) { tables_.push_back({table, backup}); };
        fromManager(Ref<IKWO_YKYJ_TaxItemManager>(category->GetTaxItemManagerGZXJ().get()), "工资薪金");
        fromManager(Ref<IKWO_YKYJ_TaxItemManager>(category->GetTaxItemManagerLWBC().get()), "劳务报酬");
        fixed("KWO_YKYJ_GZXJJSB", "KWO_YKYJ_GZXJJSBGB");
        fixed("KWO_YKYJ_GZXJFCB", "KWO_YKYJ_GZXJFCBGB");
        fixed("KWO_YKYJ_FGZXJJSB", "KWO_YKYJ_FGZXJJSBGB");
        fixed("KWO_YKYJ_SBCB", "KWO_YKYJ_SBCBBG");
        fixed("KWO_YKYJ_NJLQJSB", "KWO_YKYJ_NJLQJSBBG");
        fromManager(Ref<IKWO_YKYJ_TaxItemManager>(category->GetTaxItemManagerNJLQ().get()), "年金领取");
        fromManager(Ref<IKWO_YKYJ_TaxItemManager>(category->GetTaxItemManagerGQJL().get()), "股权激励");
        fixed("KWO_YKYJ_GRGQJLSRJSB", "KWO_YKYJ_GRGQJLSRJSBBG");
        fromManager(Ref<IKWO_YKYJ_TaxItemManager>(category->GetTaxItemManagerTQTX().get()), "提前退休");
        fixed("KWO_YKYJ_TQTXJSB", "KWO_YKYJ_TQTXJSBBG");
        fromManager(Ref<IKWO_YKYJ_TaxItemManager>(category->GetTaxItemManagerJCLDHTYCXBC().get()),
                    "解除劳动合同一次性补偿金");
        fixed("KWO_YKYJ_JCLDHTYCXBCJSB", "KWO_YKYJ_JCLDHTYCXBCJSBBG");
        fixed("KWO_YKYJ_FGZXJLJJSB", "KWO_YKYJ_FGZXJLJJSBBG");
        fixed("KWO_YKYJ_HZSJMXB", "KWO_YKYJ_HZSJMXBBG");
        // The rest of the month: without them a revoked amendment would leave amended bonus, relief,
        // insurance and earlier-period rows beside the restored income.
        fromManager(Ref<IKWO_YKYJ_TaxItemManager>(category->GetTaxItemManagerQNJ().get()), "全年一次性奖金");
        fixed("KWO_YKYJ_QNJMXJSB", "KWO_YKYJ_QNJMXJSBBG");
        fixed("KWO_YKYJ_JMMXB", "KWO_YKYJ_JMMXBBG");
        fixed("KWO_YKYJ_SYJKBXMXB", "KWO_YKYJ_SYJKBXMXBBG");
        fixed("KWO_YKYJ_SYYLBXMXB", "KWO_YKYJ_SYYLBXMXBBG");
        fixed("KWO_YKYJ_WYLJB", "KWO_YKYJ_WYLJBBG");
        listComplete_ = true;
    } catch (const std::exception& e) {
        const std::string text = std::string("[TYKYJAmendDeclare.InitTablelist]") + e.what();
        TraceError(text);
        errorInfo_->SetError(1000001, text);
    }
}

bool TYKYJAmendDeclare::Copy(const char* operation, int kjywrid, const std::string& sdyf,
                             IProgressView* progress, bool restore) {
    const std::string name = std::string("TYKYJAmendDeclare.") + operation;
    TraceScope scope(name);
    if (!listComplete_)
        return false;  // the error of the table list stays
    const int count = static_cast<int>(tables_.size());
    if (progress)
        progress->Start(restore ? "正在恢复原有数据" : "正在备份原有数据", count, "进度");
    Ref<IDBMechanism> db;
    bool inTransaction = false;
    auto finish = [&](bool ok) {
        if (inTransaction && !ok)
            db->RollbackTrans();
        if (progress)
            progress->Finish();
        return ok;
    };
    try {
        db = GetDBMechanism();
        if (!db->BeginTrans())
            throw DatabaseFailure("BEGIN", db->GetLastErrorText());
        inTransaction = true;
        std::minstd_rand random(std::random_device{}());
        for (int i = 0; i < count; ++i) {
            const TAmendTable& entry = tables_[static_cast<size_t>(i)];
            if (restore) {
                if (progress) {
                    progress->SetPosition(i);
                    progress->SetText("[" + std::to_string(i + 1) + "/" + std::to_string(count) +
                                      "]正在恢复" + entry.table + "表");
                }
                EmptyMonth(db.get(), entry.table, kjywrid, sdyf);
                CopyMonth(db.get(), entry.backup, entry.table, kjywrid, sdyf);
                EmptyMonth(db.get(), entry.backup, kjywrid, sdyf);
            } else {
                if (progress) {
                    const int step = static_cast<int>(random() % 10) * (i + 1);
                    progress->SetPosition(progress->GetPosition() + step);
                    progress->SetText("[" + std::to_string(i + 1) + "/" + std::to_string(count) +
                                      "]正在备份" + entry.table + "表");
                }
                EmptyMonth(db.get(), entry.backup, kjywrid, sdyf);
                CopyMonth(db.get(), entry.table, entry.backup, kjywrid, sdyf);
            }
        }
        inTransaction = false;
        if (!db->CommitTrans())
            throw DatabaseFailure("COMMIT", db->GetLastErrorText());
        return finish(true);
    } catch (const DatabaseFailure& e) {
        TraceError(name + " 执行SQL【" + e.statement + "】异常，原因：" + e.what() + "。");
        errorInfo_->SetError(1, kDatabaseFailure);
        return finish(false);
    } catch (const std::exception& e) {
        const std::string text = "[" + name + "]" + e.what();
        TraceError(text);
        errorInfo_->SetError(1000001, text);
        return finish(false);
    }
}

bool TYKYJAmendDeclare::DoStartAmendDeclare(IKWO_DeclareInfo* info, IProgressView* progress) {
    if (!info) {
        errorInfo_->SetError(1, "没有申报信息，无法启动更正。");
        return false;
    }
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    if (!agent) {
        errorInfo_->SetError(1, "未获取到扣缴义务人信息。");
        return false;
    }
    if (!Copy("DoStartAmendDeclare", agent->GetKJYWRID(), info->GetSDYF(), progress, false))
        return false;
    try {
        GetGlobalVars()->WriteDKDJLog("所得月份[" + info->GetSDYF() +
                                      "]报表类别[综合所得预扣预缴]：启动更正。");
    } catch (const std::exception& e) {
        TraceError(std::string("[TYKYJAmendDeclare.DoStartAmendDeclare]") + e.what());
    }
    return true;
}

bool TYKYJAmendDeclare::DoRevokeAmend(IKWO_DeclareInfo* info, IProgressView* progress) {
    if (!info) {
        errorInfo_->SetError(1, "没有申报信息，无法撤销更正。");
        return false;
    }
    return Copy("DoRevokeAmend", info->GetKJYWRID(), info->GetSDYF(), progress, true);
}

}  // namespace kwo
