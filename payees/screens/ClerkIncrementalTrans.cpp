#include "payees/screens/ClerkIncrementalTrans.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <random>

#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/DateTime.h"
#include "framework/core/Guid.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"
#include "outside/frameinfo/FrameLibrary.h"
#include "payees/intf/PayeeTables.h"
#include "payees/intf/TaxNsrManagerIntf.h"
#include "payees/screens/FrmClerkTransConfirm.h"
#include "payees/screens/FrmNsrMgrView.h"
#include "payees/screens/PayeeScreenHelpers.h"
#include "ui/views/TaxNsrManagerAccess.h"
#include "ui/views/ViewServices.h"

namespace kwo::payeescreens {

namespace {

const char* const kDbFailed = "数据库执行失败，请联系服务提供商。";
const char* const kNothing = "当前无人员需要同步。";
const char* const kAgents = "SELECT KJYWRID, KJYWRBM, FBMSBSFQY, BMBH FROM KJYWRXXBMFB WHERE YXBZ = 1";
constexpr int kPage = 100;
// Rows of the main and secondary tables read at a time.
constexpr int kCopyPage = 2000;

// Moves a step's own 0-100 positions into the progress view, only when the value changes.
class StepProgress {
  public:
    StepProgress(IProgressView& view, int total) : view_(view), total_(std::max(total, 1)) {}
    void Done(int rows) {
        const int percent = static_cast<int>(static_cast<int64_t>(rows) * 100 / total_);
        if (percent == last_)
            return;
        last_ = percent;
        view_.SetPosition(percent);
        QCoreApplication::processEvents();
    }

  private:
    IProgressView& view_;
    int total_;
    int last_ = -1;
};

std::string Quoted(const std::string& name) {
    std::string out = "\"";
    for (char c : name)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// The key of an agent in either database; the parts are kept apart, so that "1"+"23" is not "12"+"3".
std::string AgentKey(IDBFields& f) {
    return f.FieldByName("KJYWRBM")->AsString() + '\x1f' + f.FieldByName("FBMSBSFQY")->AsString() + '\x1f' +
           f.FieldByName("BMBH")->AsString();
}

std::string DocumentKey(int agent, const std::string& kind, const std::string& number) {
    return std::to_string(agent) + '\x1f' + kind + '\x1f' + number;
}

// The value of an old field bound as it was stored.
void BindValue(IDBParam& param, IDBValue& value) {
    if (value.IsNull()) {
        param.SetNull();
        return;
    }
    switch (value.GetDataType()) {
        case fdtSmallInt:
        case fdtInteger:
        case fdtInteger64:
        case fdtAutoInc:
        case fdtBoolean:
            param.SetAsInt64(value.AsInt64());
            break;
        case fdtFloat:
        case fdtCurrency:
            param.SetAsFloat(value.AsFloat());
            break;
        case fdtBlob:
            param.SetAsBlob(value.AsString());
            break;
        default:
            param.SetAsString(value.AsString());
    }
}

std::string NewPayeeId() {
    std::string id;
    for (char c : Guid::New().ToString())
        if (std::isxdigit(static_cast<unsigned char>(c)))
            id += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return id;
}

}  // namespace

TClerkIncrementalTrans::TClerkIncrementalTrans(IDBMechanism* current, IDBMechanism* old,
                                               ITaxNsrManager* manager)
    : current_(current), old_(old), manager_(manager) {
    std::string sfz = "201";
    try {
        if (Ref<IZZLXCodeDict> dict = GetZZLXCodeDict())
            sfz = dict->GetSFZCode();
    } catch (const std::exception& e) {
        TraceError(std::string("[TClerkIncrementalTrans.Create]") + e.what());
    }
    kinds_ = {{"10", sfz},    {"227", "227"}, {"210", "210"}, {"237", "237"},
              {"213", "213"}, {"238", "238"}, {"208", "208"}, {"233", "233"}};
}

std::string TClerkIncrementalTrans::NewKind(const std::string& oldKind) const {
    for (const auto& [from, to] : kinds_)
        if (from == oldKind)
            return to;
    return {};
}

bool TClerkIncrementalTrans::Fail(const std::string& message, const std::string& log) {
    message_ = message;
    if (!log.empty())
        TraceError(log);
    return false;
}

bool TClerkIncrementalTrans::Transfer(IProgressView* progress) {
    TraceScope trace("TClerkIncrementalTrans.Transfer");
    message_.clear();
    if (!current_ || !old_)
        return false;
    if (!current_->BeginTrans())
        return Fail(kDbFailed,
                    "TClerkIncrementalTrans.Transfer 开始事务失败，原因：" + current_->GetLastErrorText());
    progress->Start("正在同步人员信息，请稍候...", 100, "进度");
    bool ok = false;
    try {
        using Step = bool (TClerkIncrementalTrans::*)(IProgressView&);
        const struct {
            Step step;
            int from, to;
        } steps[] = {
            {&TClerkIncrementalTrans::MathCompany, 0, 16},
            {&TClerkIncrementalTrans::LoadExistingDocuments, 16, 32},
            {&TClerkIncrementalTrans::ProcessNSRJCXXBDB, 32, 48},
            {nullptr, 48, 64},
            {nullptr, 64, 80},
            {&TClerkIncrementalTrans::FinalProcess, 80, 100},
        };
        ok = true;
        for (size_t i = 0; ok && i < std::size(steps); ++i) {
            progress->BeginStage(steps[i].from, steps[i].to);
            if (steps[i].step)
                ok = (this->*steps[i].step)(*progress);
            else
                ok = CopyTable(i == 3 ? payee_tables::kMain : payee_tables::kSecondary, i == 3, *progress);
            progress->EndStage();
        }
    } catch (const std::exception& e) {
        ok =
            Fail(kSystemFailureText, std::string("TClerkIncrementalTrans.Transfer 异常：") + e.what() + "。");
    }
    if (ok) {
        if (!current_->CommitTrans())
            ok = Fail(kDbFailed,
                      "TClerkIncrementalTrans.Transfer 提交事务失败，原因：" + current_->GetLastErrorText());
        else if (manager_)
            manager_->Reload();
    } else {
        current_->RollbackTrans();
    }
    progress->Finish();
    return ok;
}

bool TClerkIncrementalTrans::MathCompany(IProgressView& progress) {
    agents_.clear();
    std::minstd_rand rng(static_cast<unsigned>(DateTime::Now().Millis()));
    progress.SetPosition(std::uniform_int_distribution<int>(0, 9)(rng));
    Ref<IDBQuery> mine = current_->NewQuery();
    if (!mine->OpenSQL(kAgents))
        return Fail(kDbFailed,
                    std::string("f_IncrementalDataTransfer.MathCompany 增量迁移查询目标数据库时执行SQL【") +
                        kAgents + "】异常，原因：" + mine->GetLastErrorText() + "。");
    std::map<std::string, int> byKey;
    for (mine->First(); !mine->IsEof(); mine->Next()) {
        Ref<IDBFields> f = mine->GetFields();
        byKey[AgentKey(*f)] = f->FieldByName("KJYWRID")->AsInteger();
    }
    Ref<IDBQuery> theirs = old_->NewQuery();
    if (!theirs->OpenSQL(kAgents))
        return Fail(kDbFailed,
                    std::string("TClerkIncrementalTrans.MathCompany 增量迁移查询源数据库时执行SQL【") +
                        kAgents + "】异常，原因：" + theirs->GetLastErrorText() + "。");
    if (byKey.empty())
        return Fail("【新税制】环境中无有效企业，无需同步。", "");
    for (theirs->First(); !theirs->IsEof(); theirs->Next()) {
        Ref<IDBFields> f = theirs->GetFields();
        if (auto it = byKey.find(AgentKey(*f)); it != byKey.end())
            agents_[f->FieldByName("KJYWRID")->AsInteger()] = it->second;
    }
    if (agents_.empty())
        return Fail(kNothing, "");
    progress.SetPosition(100);
    return true;
}

bool TClerkIncrementalTrans::LoadExistingDocuments(IProgressView& progress) {
    existing_.clear();
    takenIds_.clear();
    const std::string sql = payee_tables::KeysSQL();
    Ref<IDBQuery> q = current_->NewQuery();
    if (!q->OpenSQL(sql))
        return Fail(kDbFailed, std::string("TClerkIncrementalTrans.LoadExistingDocuments 执行SQL【") + sql +
                                   "】异常，原因：" + q->GetLastErrorText() + "。");
    StepProgress step(progress, q->GetRecordCount());
    int done = 0;
    for (q->First(); !q->IsEof(); q->Next()) {
        Ref<IDBFields> f = q->GetFields();
        existing_.insert(DocumentKey(f->FieldByName("KJYWRID")->AsInteger(),
                                     f->FieldByName("ZZLX")->AsString(), f->FieldByName("ZZHM")->AsString()));
        takenIds_.insert(f->FieldByName("NSRID")->AsString());
        step.Done(++done);
    }
    progress.SetPosition(100);
    return true;
}

bool TClerkIncrementalTrans::ProcessNSRJCXXBDB(IProgressView& progress) {
    transfer_.clear();
    byOld_.clear();
    pagesRead_ = 0;
    const std::string from = std::string(" FROM ") + payee_tables::kMonthStates + " A" +
                             payee_tables::JoinMain("JOIN", "A", "B") +
                             " WHERE A.BDYF = :BDYF AND A.NSRZT = 0";
    Ref<IDBQuery> count = old_->NewQuery();
    count->SetSQL(std::string("SELECT COUNT(1)") + from);
    count->GetParams()->ParamByName("BDYF")->SetAsString("999999");
    if (!count->Open())
        return Fail(kDbFailed,
                    std::string("TClerkIncrementalTrans.ProcessNSRJCXXBDB 执行SQL【SELECT COUNT(1)") + from +
                        "】异常，原因：" + count->GetLastErrorText() + "。");
    const int total = count->GetFields()->GetField(0)->AsInteger();
    if (total == 0)
        return Fail(kNothing, "");

    const std::string pageSql =
        std::string("SELECT A.KJYWRID, A.NSRID, A.SFCJLSGL, A.SFGD, A.SFGY, B.ZZLX, B.SFJWRY, B.ZZHM") +
        from + " AND (A.KJYWRID, A.NSRID) > (:AFTERAGENT, :AFTERID) ORDER BY A.KJYWRID, A.NSRID LIMIT :LIMIT";
    const std::string insertSql =
        std::string("INSERT INTO ") + payee_tables::kMonthStates +
        " (KJYWRID, NSRID, SDYF, BDYF, SFCJLSGL, SFGD, SFGY, NSRZT, GXSJ) "
        "VALUES (:KJYWRID, :NSRID, :SDYF, :BDYF, :SFCJLSGL, :SFGD, :SFGY, :NSRZT, :GXSJ)";
    Ref<IDBQuery> page = old_->NewQuery();
    page->SetSQL(pageSql);
    Ref<IDBCommand> insert = current_->NewCommand();
    insert->SetSQL(insertSql);
    Ref<IRZSGCYLXCodeDict> employment;
    try {
        employment = GetRZSGCYLXCodeDict();
    } catch (const std::exception& e) {
        TraceError(std::string("[TClerkIncrementalTrans.ProcessNSRJCXXBDB]") + e.what());
    }
    auto code = [](const std::string& text, int fallback) {
        try {
            return std::stoi(text);
        } catch (const std::exception&) {
            return fallback;
        }
    };
    const int employee = code(employment ? employment->GetEmployeeCode() : "", 10);
    const int other = code(employment ? employment->GetOtherCode() : "", 29);
    const std::string today = DateTime::Now().DateText();
    StepProgress step(progress, total);
    int read = 0;
    // Pages follow the last key read rather than an offset, so that a page costs the same at the end of
    // a large table as at its start.
    int afterAgent = std::numeric_limits<int>::min();
    std::string afterId;
    for (;;) {
        page->GetParams()->ParamByName("BDYF")->SetAsString("999999");
        page->GetParams()->ParamByName("AFTERAGENT")->SetAsInteger(afterAgent);
        page->GetParams()->ParamByName("AFTERID")->SetAsString(afterId);
        page->GetParams()->ParamByName("LIMIT")->SetAsInteger(kPage);
        if (!page->Open())
            return Fail(kDbFailed, "TClerkIncrementalTrans.ProcessNSRJCXXBDB 执行SQL【" + pageSql +
                                       "】异常，原因：" + page->GetLastErrorText() + "。");
        ++pagesRead_;
        const int rows = page->GetRecordCount();
        for (page->First(); !page->IsEof(); page->Next()) {
            Ref<IDBFields> f = page->GetFields();
            afterAgent = f->FieldByName("KJYWRID")->AsInteger();
            afterId = f->FieldByName("NSRID")->AsString();
            const std::string kind = NewKind(f->FieldByName("ZZLX")->AsString());
            if (kind.empty())
                continue;
            if (kind == "227" && f->FieldByName("SFJWRY")->AsInteger() == 1)
                continue;
            const int oldAgent = f->FieldByName("KJYWRID")->AsInteger();
            auto agent = agents_.find(oldAgent);
            if (agent == agents_.end())
                continue;
            const std::string doc = DocumentKey(agent->second, kind, f->FieldByName("ZZHM")->AsString());
            if (!existing_.insert(doc).second)
                continue;  // the current database has the person, or an earlier old row brought it
            Payee p{oldAgent, f->FieldByName("NSRID")->AsString(), agent->second, {}, kind};
            p.id = p.oldId;
            while (p.id.empty() || !takenIds_.insert(p.id).second)
                p.id = NewPayeeId();
            Ref<IDBParamList> params = insert->GetParams();
            params->ParamByName("KJYWRID")->SetAsInteger(p.agent);
            params->ParamByName("NSRID")->SetAsString(p.id);
            params->ParamByName("SDYF")->SetAsString("201901");
            params->ParamByName("BDYF")->SetAsString("999999");
            params->ParamByName("SFCJLSGL")->SetAsInteger(f->FieldByName("SFCJLSGL")->AsInteger());
            params->ParamByName("SFGD")->SetAsInteger(f->FieldByName("SFGD")->AsInteger());
            params->ParamByName("SFGY")->SetAsInteger(f->FieldByName("SFGY")->AsInteger() == 1 ? employee
                                                                                               : other);
            params->ParamByName("NSRZT")->SetAsInteger(0);
            params->ParamByName("GXSJ")->SetAsString(today);
            if (!insert->Execute())
                return Fail(kDbFailed, "TClerkIncrementalTrans.ProcessNSRJCXXBDB 执行SQL【" + insertSql +
                                           "】异常，原因：" + insert->GetLastErrorText() +
                                           "。NSRID=" + p.oldId);
            byOld_[{p.oldAgent, p.oldId}] = transfer_.size();
            transfer_.push_back(std::move(p));
        }
        read += rows;
        step.Done(read);
        if (rows < kPage)
            break;
    }
    if (transfer_.empty())
        return Fail(kNothing, "");
    return true;
}

bool TClerkIncrementalTrans::CopyTable(const std::string& table, bool mainTable, IProgressView& progress) {
    const std::string prefix = "TClerkIncrementalTrans.Process" + table;
    // The columns of the current table; the copy writes only those the old table has as well.
    Ref<IDBQuery> shape = current_->NewQuery();
    if (!shape->OpenSQL("SELECT * FROM " + table + " LIMIT 1"))
        return Fail(kDbFailed, prefix + " 执行SQL【SELECT * FROM " + table + " LIMIT 1】异常，原因：" +
                                   shape->GetLastErrorText() + "。");
    Ref<IDBRecord> mine = shape->GetRecord();
    const std::string selectSql =
        "SELECT * FROM " + table +
        " WHERE (KJYWRID, NSRID) > (:AFTERAGENT, :AFTERID) ORDER BY KJYWRID, NSRID LIMIT :LIMIT";
    Ref<IDBQuery> page = old_->NewQuery();
    page->SetSQL(selectSql);
    Ref<IDBCommand> insert = current_->NewCommand();
    std::vector<int> fields;  // old field positions, in the old row's order
    std::vector<std::string> names;
    std::string insertSql;
    StepProgress step(progress, static_cast<int>(transfer_.size()));
    int copied = 0;
    int afterAgent = std::numeric_limits<int>::min();
    std::string afterId;
    for (;;) {
        page->GetParams()->ParamByName("AFTERAGENT")->SetAsInteger(afterAgent);
        page->GetParams()->ParamByName("AFTERID")->SetAsString(afterId);
        page->GetParams()->ParamByName("LIMIT")->SetAsInteger(kCopyPage);
        if (!page->Open())
            return Fail(kDbFailed, prefix + " 执行SQL【" + selectSql + "】异常，原因：" +
                                       page->GetLastErrorText() + "。");
        if (insertSql.empty()) {
            Ref<IDBRecord> theirs = page->GetRecord();
            std::string columns, values;
            for (int i = 0; i < theirs->GetCount(); ++i) {
                const std::string name = theirs->GetField(i)->GetFieldName();
                if (mine->IndexOfField(name) < 0)
                    continue;
                fields.push_back(i);
                names.push_back(name);
                columns += (columns.empty() ? "" : ", ") + Quoted(name);
                values += (values.empty() ? ":P" : ", :P") + std::to_string(fields.size() - 1);
            }
            insertSql = "INSERT INTO " + table + " (" + columns + ") VALUES (" + values + ")";
            insert->SetSQL(insertSql);
        }
        const int rows = page->GetRecordCount();
        for (page->First(); !page->IsEof(); page->Next()) {
            Ref<IDBFields> f = page->GetFields();
            afterAgent = f->FieldByName("KJYWRID")->AsInteger();
            afterId = f->FieldByName("NSRID")->AsString();
            auto at = byOld_.find({afterAgent, afterId});
            if (at == byOld_.end())
                continue;
            const Payee& p = transfer_[at->second];
            Ref<IDBParamList> params = insert->GetParams();
            for (size_t c = 0; c < fields.size(); ++c) {
                Ref<IDBParam> param = params->GetParam(static_cast<int>(c));
                const std::string& name = names[c];
                if (name == "KJYWRID")
                    param->SetAsInteger(p.agent);
                else if (name == "NSRID")
                    param->SetAsString(p.id);
                else if (mainTable && name == "ZZLX")
                    param->SetAsString(p.kind);
                else if (mainTable &&
                         (name == "ZZRDAH" || name == "ZZRDZDAH" || name == "NSRSBH" || name == "ZZRDJXH"))
                    param->SetAsString("");  // the bureau's identifiers are not carried over
                else if (mainTable && (name == "RZZT" || name == "SBZT"))
                    param->SetAsInteger(0);  // verification and submission start anew
                else
                    BindValue(*param, *f->GetField(fields[c]));
            }
            if (!insert->Execute())
                return Fail(kDbFailed, prefix + " 执行SQL【" + insertSql + "】异常，原因：" +
                                           insert->GetLastErrorText() + "。NSRID=" + p.oldId);
            step.Done(++copied);
        }
        if (rows < kCopyPage)
            break;
    }
    progress.SetPosition(100);
    return true;
}

bool TClerkIncrementalTrans::FinalProcess(IProgressView& progress) {
    const struct {
        const char* table;
        const char* parts[4];
    } addresses[] = {
        {payee_tables::kMain, {"LXDZ_SHENG", "LXDZ_SHI", "LXDZ_QX", "LXDZ"}},
        {payee_tables::kMain, {"HJSZD_SHENG", "HJSZD_SHI", "HJSZD_QX", "HJSZD_XXDZ"}},
        {payee_tables::kSecondary, {"WJRLXDZ_SHENG", "WJRLXDZ_SHI", "WJRLXDZ_QX", "WJRLXDZ_XXDZ"}},
    };
    std::vector<Ref<IDBCommand>> commands;
    for (const auto& a : addresses) {
        std::string set, empty;
        for (const char* part : a.parts) {
            set += std::string(set.empty() ? "" : ", ") + part + " = ''";
            empty += std::string(empty.empty() ? "" : " OR ") + "ifnull(" + part + ", '') = ''";
        }
        Ref<IDBCommand> c = current_->NewCommand();
        c->SetSQL(std::string("UPDATE ") + a.table + " SET " + set +
                  " WHERE KJYWRID = :KJYWRID AND NSRID = :NSRID AND (" + empty + ")");
        commands.push_back(c);
    }
    StepProgress step(progress, static_cast<int>(transfer_.size()));
    int done = 0;
    for (const Payee& p : transfer_) {
        for (const auto& c : commands) {
            c->GetParams()->ParamByName("KJYWRID")->SetAsInteger(p.agent);
            c->GetParams()->ParamByName("NSRID")->SetAsString(p.id);
            if (!c->Execute())
                return Fail(kDbFailed, "TClerkIncrementalTrans.FinalProcess 执行【" + c->GetSQL() +
                                           "】异常，原因：" + c->GetLastErrorText() + "。NSRID=" + p.id);
        }
        step.Done(++done);
    }
    std::set<int> agents;
    for (const Payee& p : transfer_)
        agents.insert(p.agent);
    const int persons = static_cast<int>(transfer_.size());
    message_ = agents_.size() > 1
                   ? IErrorInfo::FormatText(
                         "本次共同步%d家单位的%d位人员，请及时完善信息并进行【报送】和【获取反馈】 。",
                         static_cast<int>(agents_.size()), persons)
                   : IErrorInfo::FormatText(
                         "本次共同步%d位人员，请及时完善信息并进行【报送】和【获取反馈】 。", persons);
    progress.SetPosition(100);
    return true;
}

Ref<IDBMechanism> OpenOldRulesDatabase(std::string& reason) {
    reason.clear();
    Ref<IDBMechanism> current = GetDBMechanism();
    std::string error;
    Ref<IDBMechanism> old = frame::GetDBConnection("GRSDSMainCon", error);
    if (!old) {
        const std::string folder = frame::GetSubAppPath("93");
        const std::filesystem::path file = std::filesystem::path(folder) / "Data" / "Data.db";
        std::error_code ec;
        if (folder.empty() || !std::filesystem::is_regular_file(file, ec))
            return nullptr;  // no old-rules installation: nothing to copy
        old = OpenDBMechanism(file.string(), GetGlobalVars()->GetDBConfigKey(), error);
        if (!old) {
            TraceError("TClerkIncrementalTrans.Transfer 打开【旧税制】数据库失败，原因：" + error);
            reason = "连接【旧税制】数据库失败，请重新启动软件后重试或联系服务商。";
            return nullptr;
        }
    }
    if (!old)
        return nullptr;
    // Copying the current database onto itself would double every payee.
    const auto canonical = [](const std::string& connection) {
        std::error_code ec;
        auto path = std::filesystem::weakly_canonical(connection, ec);
        return ec ? connection : path.string();
    };
    if (current && (old.get() == current.get() ||
                    canonical(old->GetConnectionString()) == canonical(current->GetConnectionString()))) {
        TraceError("TClerkIncrementalTrans.Transfer 【旧税制】连接即当前数据库，不能同步。");
        reason = "连接【旧税制】数据库失败，请重新启动软件后重试或联系服务商。";
        return nullptr;
    }
    return old;
}

bool RunClerkTransfer(IProgressView* progress, std::string& message) {
    std::string reason;
    Ref<IDBMechanism> old = OpenOldRulesDatabase(reason);
    bool ok = false;
    std::string text = reason;
    if (old) {
        Ref<IProgressView> silent =
            progress ? Ref<IProgressView>(progress) : GetUIService()->GetProgressView();
        TClerkIncrementalTrans transfer(GetDBMechanism().get(), old.get(), ui::GetTaxNsrManager());
        ok = transfer.Transfer(silent.get());
        text = transfer.Message();
    }
    message = (ok ? "同步成功，" : "同步失败，") + text;
    return ok;
}

bool ConfirmClerkTransfer(TfrmNsrMgrView& view) {
    Tfrm_ClerkTransConfirm dialog(&view);
    return dialog.exec() == QDialog::Accepted;
}

void SyncPersons(TfrmNsrMgrView& view) {
    Guarded("TfrmNsrMgrView", "btnClerkSynClick", [&view] {
        view.btnSync->setEnabled(false);
        struct Enable {
            QPushButton* button;
            ~Enable() { button->setEnabled(true); }
        } enable{view.btnSync};
        if (!ConfirmClerkTransfer(view))
            return;
        std::string message;
        Ref<IProgressView> progress = GetUIService()->GetProgressView();
        const bool ok = RunClerkTransfer(progress.get(), message);
        ui::ShowInfoMessage(message);
        ITaxNsrManager* manager = view.Manager();
        if (!ok || !manager)
            return;
        std::string params;
        manager->Init(params, progress.get());
        view.SwitchGroup(0);
    });
}

void InstallClerkTransfer(TNsrListActions& actions) {
    actions.SyncPersons = SyncPersons;
}

}  // namespace kwo::payeescreens
