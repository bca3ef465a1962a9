#include "deductions/deductcore/ZXFJKCMgrImpl.h"

#include <filesystem>

#include "declaring/DeclaringTexts.h"
#include "deductions/deductcore/DeductionTexts.h"
#include "deductions/deductcore/ZXFJKCServices.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/ParamText.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/RecordCreators.h"
#include "framework/records/ServiceTexts.h"
#include "payees/intf/TaxNsrManagerIntf.h"

namespace kwo {

namespace {

const char* const kNoExchange = "专项附加扣除的报送组件未加载，暂不能报送、获取反馈或导出。";

ZXFJKCExchangeFactory& ExchangeFactory() {
    static ZXFJKCExchangeFactory factory;
    return factory;
}

// Entry and exit of a traced operation.
class Traced {
  public:
    explicit Traced(std::string name) : name_("TKWO_ZXFJKC_Manager." + std::move(name)) { TraceEnter(name_); }
    ~Traced() { TraceExit(name_); }

  private:
    std::string name_;
};

std::string PayeeLine(IKWO_ZXFJKC_SBZB* head) {
    Ref<INsrItem> payee = head->GetNsr();
    return payee ? payee->GetXM() + "[" + payee->GetZZHM() + "]" : std::string("[]");
}

// A batch for a caller in another module: every module keeps a batch state of its own, and the
// records' code reads this library's.
class HeldBatch : public Implements<HeldBatch, IInterface> {
  private:
    ZXFJKCBatch batch_;
};

bool IsDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

void SetZXFJKCExchangeFactory(ZXFJKCExchangeFactory factory) {
    ExchangeFactory() = std::move(factory);
}

TKWO_ZXFJKC_Manager::TKWO_ZXFJKC_Manager(const ZXFJKCKind& kind) : kind_(kind), error_(NewErrorInfo()) {
    Init();
}

TKWO_ZXFJKC_Manager::~TKWO_ZXFJKC_Manager() = default;

int TKWO_ZXFJKC_Manager::Init() {
    Traced trace("Init");
    error_->Clear();
    initialized_ = false;
    try {
        if (DoInitColumns() != 0)
            return -1;
        if (!exchange_ && ExchangeFactory())
            exchange_ = ExchangeFactory()(kind_.code, this);
        initialized_ = true;
        return 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_Manager.Init]") + e.what());
        error_->SetError(1000001, "初始化错误。");
        return -1;
    }
}

int TKWO_ZXFJKC_Manager::DoInitColumns() {
    Traced trace("DoInitColumns");
    if (!columns_)
        columns_ = NewColumnInfos();
    columns_->Clear();
    Ref<ISubAppInfo> app = GetSubAppInfo();
    const std::string file = (app ? app->GetColumnInfoPath() : std::string()) + "KWO_ZXFJKC_SBZB.dat";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error_->SetError(1, kColumnConfigMissingText);
        return -1;
    }
    if (!columns_->Init(file)) {
        error_->SetError(1, kColumnConfigInitFailureText);
        return -1;
    }
    return 0;
}

bool TKWO_ZXFJKC_Manager::EnsureInit() {
    return initialized_ || Init() == 0;
}

Ref<IKWO_ZXFJKC_Query> TKWO_ZXFJKC_Manager::NewQuery() {
    return Ref<IKWO_ZXFJKC_Query>(new TKWO_ZXFJKC_Query);
}

bool TKWO_ZXFJKC_Manager::LoadData(const std::string& bsnd, Ref<IKWO_ZXFJKC_SBZBItems>& heads,
                                   Ref<IKWO_ZXFJKC_SBZBItems>& invalidHeads, IProgressView* view) {
    ZXFJKCBatch batch;
    Traced trace("LoadData");
    try {
        if (!EnsureInit())
            return false;
        if (!heads)
            heads = NewSBZBItems();
        if (!invalidHeads)
            invalidHeads = NewSBZBItems();
        heads->Clear();
        invalidHeads->Clear();
        if (DoLoadData(bsnd, nullptr, view, heads.get()) != 0)
            return false;
        return DoFindSXItems(heads.get(), invalidHeads.get()) == 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_Manager.LoadData]") + e.what());
        error_->SetError(1000001, "查询" + kind_.name + "信息出错。");
        return false;
    }
}

int TKWO_ZXFJKC_Manager::DoLoadData(const std::string& bsnd, INsrItem* nsr, IProgressView* view,
                                    IKWO_ZXFJKC_SBZBItems* heads) {
    Ref<IProgressView> progress = ProgressViewOrDefault(view);
    Ref<ITaxNsrManager> payees = ZXFJKCPayees();
    std::string own;
    for (const std::string& column : kind_.headColumns)
        own += ", " + column;
    // In a batch (a recalculation of many payees) the statement is prepared once.
    Ref<IDBQuery> query = ZXFJKCQuery(
        GetDBMechanism().get(),
        "SELECT KJYWRID, NSRID, YBLSH, WYSBH, SBBZ, FKXX, GXSJ, HASPO, POXM, POZZLX, POZZHM, POGJDQ, "
        "SFYBS" +
            own + " FROM " + kind_.headTable + " WHERE KJYWRID = :KJYWRID AND BSND = :BSND" +
            (nsr ? " AND NSRID = :NSRID" : "") + " ORDER BY GXSJ DESC");
    Ref<IDBParamList> params = query->GetParams();
    params->ParamByName("KJYWRID")->SetAsInteger(ZXFJKCCurrentAgent());
    params->ParamByName("BSND")->SetAsString(bsnd);
    if (nsr)
        params->ParamByName("NSRID")->SetAsString(nsr->GetNSRID());
    if (!payees || !query->Open()) {
        TraceError("[TKWO_ZXFJKC_Manager.DoLoadData]加载" + kind_.name + "主表信息失败。" +
                   query->GetLastErrorText());
        error_->SetError(1, "加载" + kind_.name + "主表信息失败。");
        return -1;
    }
    progress->Start("正在加载数据..", query->GetRecordCount(), "进度");
    FinishOnExit finish(progress.get());
    // The columns by their place in the statement; the kind's own ones after the shared 13, their
    // properties and kinds found on the first head (the heads of one query are of one class).
    enum {
        kAgent,
        kPayee,
        kYblsh,
        kWysbh,
        kSbbz,
        kFkxx,
        kGxsj,
        kHaspo,
        kPoxm,
        kPozzlx,
        kPozzhm,
        kPogjdq,
        kSfybs,
        kOwn
    };
    std::vector<std::pair<int, PropKind>> ownProps;
    for (int n = 1; !query->IsEof(); query->Next(), ++n) {
        progress->SetPosition(n);
        Ref<IDBFields> f = query->GetFields();
        Ref<INsrItem> payee = payees->FindNsrItemByNSRID(f->GetField(kPayee)->AsString());
        if (!payee)
            continue;
        Ref<IKWO_ZXFJKC_SBZB> head;
        {
            ZXFJKCStoredRecords stored;
            head = NewSBZB();
        }
        head->SetNsr(payee.get());
        head->SetSXBZ(payee->GetNSRZT());
        head->SetKJYWRID(f->GetField(kAgent)->AsInteger());
        head->SetYBLSH(f->GetField(kYblsh)->AsString());
        head->SetWYSBH(f->GetField(kWysbh)->AsString());
        head->SetSBBZ(f->GetField(kSbbz)->AsInteger());
        head->SetFKXX(f->GetField(kFkxx)->AsString());
        head->SetGXSJ(f->GetField(kGxsj)->AsDateTime());
        head->SetHASPO(f->GetField(kHaspo)->AsInteger() != 0);
        head->SetPOXM(f->GetField(kPoxm)->AsString());
        const std::string type = f->GetField(kPozzlx)->AsString();
        head->SetPOZZLX(type == "0" ? std::string() : type);
        head->SetPOZZHM(f->GetField(kPozzhm)->AsString());
        head->SetPOGJDQ(f->GetField(kPogjdq)->AsString());
        head->SetSFYBS(f->GetField(kSfybs)->AsInteger());
        head->SetBSND(bsnd);
        if (ownProps.size() != kind_.headColumns.size())
            for (const std::string& column : kind_.headColumns) {
                const int prop = head->IndexOfProp(column);
                ownProps.emplace_back(prop, head->GetPropKind(prop));
            }
        for (size_t c = 0; c < ownProps.size(); ++c) {
            const auto [prop, kind] = ownProps[c];
            Ref<IDBValue> value = f->GetField(kOwn + static_cast<int>(c));
            if (kind == PropKind::Currency)
                head->SetPropValue(prop, value->AsCurrency());
            else
                head->SetPropText(prop, value->AsString());
        }
        heads->AddSBZB(head.get());
    }
    return 0;
}

int TKWO_ZXFJKC_Manager::DoFindSXItems(IKWO_ZXFJKC_SBZBItems* heads, IKWO_ZXFJKC_SBZBItems* invalidHeads) {
    if (!heads || !invalidHeads)
        return -1;
    invalidHeads->Clear();
    for (int i = heads->GetCount() - 1; i >= 0; --i) {
        Ref<IKWO_ZXFJKC_SBZB> head = heads->GetSBZB(i);
        Ref<INsrItem> payee = head ? head->GetNsr() : Ref<INsrItem>();
        if (payee && payee->GetNSRZT() == 0)
            continue;
        // A payee who is no longer normal keeps his records, shown apart in the invalid-record list; a
        // head whose payee is gone has nothing to show.
        if (payee)
            invalidHeads->AddSBZB(head.get());
        heads->Delete(i);
    }
    return 0;
}

int TKWO_ZXFJKC_Manager::LoadDataByNsr(const std::string& bsnd, INsrItem* nsr, Ref<IKWO_ZXFJKC_SBZB>& head,
                                       IProgressView* view) {
    try {
        if (!EnsureInit())
            return -1;
        if (!nsr) {
            error_->SetError(1, "无纳税人信息，无法查询！");
            return -1;
        }
        Ref<ITaxNsrManager> payees = ZXFJKCPayees();
        if (nsr->GetNSRID().empty() || !payees ||
            payees->GetAllNsrItems()->IndexOfNSRID(nsr->GetNSRID()) < 0) {
            error_->SetError(1, "纳税人信息不正确！");
            return -1;
        }
        Ref<IKWO_ZXFJKC_SBZBItems> heads = NewSBZBItems();
        if (DoLoadData(bsnd, nsr, view, heads.get()) != 0)
            return -1;
        for (int i = 0; i < heads->GetCount(); ++i) {
            Ref<IKWO_ZXFJKC_SBZB> found = heads->GetSBZB(i);
            if (found->GetNSRID() != nsr->GetNSRID())
                continue;
            if (!head)
                head = NewSBZB();
            head->Assign(found.get());
        }
        return 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_Manager.LoadDataByNsr]") + e.what());
        error_->SetError(1000001, "按照纳税人查询数据出错。");
        return -1;
    }
}

bool TKWO_ZXFJKC_Manager::SaveObject(IKWO_ZXFJKC_SBZB* head, const std::string& params, IInterface*,
                                     bool ownTransaction) {
    Traced trace("SaveObject");
    try {
        if (!EnsureInit())
            return false;
        head->GetErrorInfo()->Clear();
        // A caller that gives "Verifyed" at all has judged the head itself: the feedback records the
        // bureau's state ("Verifyed=0") even for a head that fails the local checks.
        if (!HasParam(params, "Verifyed") && head->Verify("") != 0) {
            error_->Assign(head->GetErrorInfo().get());
            return false;
        }
        if (head->SaveObject(ownTransaction))
            return true;
        error_->Assign(head->GetErrorInfo().get());
        return false;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_Manager.SaveObject]:") + e.what());
        return false;
    }
}

bool TKWO_ZXFJKC_Manager::SaveObjects(IKWO_ZXFJKC_SBZBItems* heads, const std::string& params,
                                      IProgressView* view) {
    ZXFJKCBatch batch;
    Traced trace("SaveObjects");
    if (!EnsureInit())
        return false;
    Ref<IProgressView> progress = ProgressViewOrDefault(view);
    Ref<IDBMechanism> db = GetDBMechanism();
    int failed = 0;
    std::string report;
    progress->Start("正在保存" + kind_.name + "专项扣除数据...", heads->GetCount(), "进度");
    FinishOnExit finish(progress.get());
    db->BeginTrans();
    try {
        for (int i = 0; i < heads->GetCount(); ++i) {
            Ref<IKWO_ZXFJKC_SBZB> head = heads->GetSBZB(i);
            if (SaveObject(head.get(), params, nullptr, false))
                report += PayeeLine(head.get()) + "数据保存成功。\r\n";
            else {
                ++failed;
                report += PayeeLine(head.get()) + "数据保存失败：" + error_->GetErrorMsg() + "\r\n";
            }
            progress->SetPosition(i + 1);
        }
    } catch (const std::exception& e) {
        // Whatever was written before the failure goes with it: a batch is all or nothing.
        db->RollbackTrans();
        TraceError(std::string("[TKWO_ZXFJKC_Manager.SaveObjects]:") + e.what());
        return false;
    }
    if (failed == 0) {
        if (!db->CommitTrans()) {
            error_->SetError(1000002, kDatabaseFailureText);
            return false;
        }
    } else {
        db->RollbackTrans();
    }
    error_->Clear();
    error_->SetError(1000000, report);
    return failed == 0;
}

bool TKWO_ZXFJKC_Manager::KeepSentEntries(IKWO_ZXFJKC_SBMXBItems* rows) {
    bool sent = false;
    for (int i = 0; i < rows->GetCount();) {
        Ref<IKWO_ZXFJKC_SBMXB> row = rows->GetSBMXB(i);
        if (row->GetCJLY() == "0") {
            ++i;
        } else if (row->GetSBBZ() == 1 || row->GetSBBZ() == 2) {
            row->SetCZZT(2);
            sent = true;
            ++i;
        } else {
            rows->Delete(i);
        }
    }
    return sent;
}

bool TKWO_ZXFJKC_Manager::DoDeleteYBS(IKWO_ZXFJKC_SBZB* head) {
    try {
        if (!head->LoadChildItems()) {
            TraceError("TKWO_ZXFJKC_Manager.DoDeleteYBS 加载明细数据错误。");
            return false;
        }
        Ref<IKWO_ZXFJKC_SBMXBItems> rows = head->GetChildrenItems();
        int status = head->GetSBBZ();
        bool sentRows = KeepSentEntries(rows.get());
        if (sentRows)
            status = 0;
        if (KeepSentExtras(head)) {
            sentRows = true;
            status = 0;
        }
        // A head whose rows never reached the bureau has nothing to withdraw there: it goes as an
        // unsent head would, instead of staying as a head without rows that no save accepts.
        bool bureauRows = false;
        for (int i = 0; i < rows->GetCount(); ++i)
            bureauRows = bureauRows || rows->GetSBMXB(i)->GetCJLY() == "0";
        if (!sentRows && !bureauRows)
            return DoDeleteWBS(head);
        head->SetSBBZ(status);
        if (head->SaveObject(false))
            return true;
        error_->Assign(head->GetErrorInfo().get());
        return false;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_Manager.DoDeleteYBS]") + e.what());
        return false;
    }
}

bool TKWO_ZXFJKC_Manager::DoDeleteWBS(IKWO_ZXFJKC_SBZB* head) {
    Ref<IDBCommand> cmd = GetDBMechanism()->NewCommand();
    const std::vector<std::string> key = {std::to_string(head->GetKJYWRID()), head->GetNSRID(),
                                          head->GetBSND()};
    std::vector<std::string> tables = kind_.extraTables;
    tables.insert(tables.end(), kind_.headTables.begin(), kind_.headTables.end());
    tables.push_back(kind_.rowTable);
    tables.push_back(kind_.headTable);
    for (const std::string& table : tables) {
        cmd->SetSQL("DELETE FROM " + table + " WHERE KJYWRID = :KJYWRID AND NSRID = :NSRID AND BSND = :BSND");
        if (!ZXFJKCExecute(cmd.get(), key)) {
            TraceError("[TKWO_ZXFJKC_Manager.DoDeleteWBS]出错[" + cmd->GetLastErrorText() + "]");
            return false;
        }
    }
    cmd->SetSQL(
        "DELETE FROM KWO_ZXFJKC_KCJEB WHERE KJYWRID = :KJYWRID AND NSRID = :NSRID AND BSND = :BSND AND KCLX "
        "= "
        ":KCLX");
    if (!ZXFJKCExecute(cmd.get(), {key[0], key[1], key[2], kind_.code})) {
        TraceError("[TKWO_ZXFJKC_Manager.DoDeleteWBS]出错[" + cmd->GetLastErrorText() + "]");
        return false;
    }
    return true;
}

bool TKWO_ZXFJKC_Manager::DeleteObjects(IKWO_ZXFJKC_SBZBItems* heads, IProgressView* view) {
    ZXFJKCBatch batch;
    Traced trace("DeleteObjects");
    if (!EnsureInit())
        return false;
    if (!heads || heads->GetCount() == 0) {
        error_->SetError(1, "无记录需要删除！");
        return false;
    }
    Ref<IProgressView> progress = ProgressViewOrDefault(view);
    progress->Start("正在删除" + kind_.name + "数据...", heads->GetCount(), "进度");
    FinishOnExit finish(progress.get());
    Ref<IDBMechanism> db = GetDBMechanism();
    db->BeginTrans();
    try {
        int failed = 0;
        bool notice = false;
        std::string text;
        for (int i = 0; i < heads->GetCount(); ++i) {
            Ref<IKWO_ZXFJKC_SBZB> head = heads->GetSBZB(i);
            bool ok;
            if (head->GetSFYBS() != 0) {
                ok = DoDeleteYBS(head.get());
                for (const Ref<IKWO_ZXFJKC_SBMXBItems>& rows : EntryLists(head.get()))
                    notice = notice || (ok && rows->HasSentDeletions());
            } else {
                ok = DoDeleteWBS(head.get());
            }
            if (!ok) {
                ++failed;
                Ref<INsrItem> payee = head->GetNsr();
                text += "删除[" + (payee ? payee->GetXM() : "") + "][" + (payee ? payee->GetZZHM() : "") +
                        "]的" + kind_.name + "信息失败。\r\n";
            }
            progress->SetPosition(i + 1);
        }
        if (failed > 0) {
            db->RollbackTrans();
            error_->SetError(1, text);
            return false;
        }
        if (!db->CommitTrans()) {
            error_->SetError(1000002, kDatabaseFailureText);
            return false;
        }
        error_->SetError(1, notice ? "删除成功，请及时【报送】和【获取反馈】。" : "删除成功。");
        return true;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_Manager.DeleteObjects]") + e.what());
        db->RollbackTrans();
        return false;
    }
}

std::vector<ZXFJKCStoredCheck> TKWO_ZXFJKC_Manager::StoredChecks(const std::string&) {
    if (kind_.duplicateKey.empty())
        return {};
    std::string key;
    for (const std::string& c : kind_.duplicateKey)
        key += ", " + c;
    // Rows marked deleted wait only for their deletion to be declared: the entry may be made again.
    return {
        {"SELECT COUNT(*) FROM " + kind_.rowTable +
             " WHERE KJYWRID = :KJYWRID AND BSND = :BSND AND NSRID = :NSRID AND CZZT <> 2 GROUP BY KJYWRID, "
             "NSRID, BSND" +
             key + " HAVING COUNT(*) > 1",
         kind_.duplicateMessage}};
}

int TKWO_ZXFJKC_Manager::CheckZXFJKCData(int kjywrid, const std::string& bsnd, INsrItem* nsr,
                                         const std::string& params) {
    Traced trace("CheckZXFJKCData");
    error_->Clear();
    if (!nsr)
        return 0;
    try {
        std::string text;
        for (const ZXFJKCStoredCheck& check : StoredChecks(params)) {
            Ref<IDBQuery> query = GetDBMechanism()->NewQuery();
            query->SetSQL(check.sql);
            Ref<IDBParamList> values = query->GetParams();
            values->ParamByName("KJYWRID")->SetAsInteger(kjywrid);
            values->ParamByName("BSND")->SetAsString(bsnd);
            values->ParamByName("NSRID")->SetAsString(nsr->GetNSRID());
            if (!query->Open()) {
                TraceError("[TKWO_ZXFJKC_Manager.CheckZXFJKCData]出错：" + query->GetLastErrorText() +
                           ", SQL：" + check.sql);
                error_->SetError(1000002, kDatabaseFailureText);
                return -1;
            }
            if (!query->IsEof())
                text += (text.empty() ? "" : "\r\n") + check.message;
        }
        if (text.empty())
            return 0;
        error_->SetError(1, text);
        return -1;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_Manager.CheckZXFJKCData]") + e.what());
        return -1;
    }
}

int TKWO_ZXFJKC_Manager::VerifyBeforeDeclare(IKWO_ZXFJKC_SBZBItems* heads,
                                             Ref<IKWO_ZXFJKC_SBZBItems>& validHeads, IProgressView* view) {
    ZXFJKCBatch batch;
    Traced trace("VerifyBeforeDeclare");
    error_->Clear();
    try {
        if (!heads || heads->GetCount() == 0) {
            error_->SetError(1, "请选择报送数据。");
            return -1;
        }
        if (!validHeads)
            validHeads = NewSBZBItems();
        validHeads->Clear();
        Ref<IProgressView> progress = ProgressViewOrDefault(view);
        progress->Start("检查报送数据", heads->GetCount(), "进度");
        FinishOnExit finish(progress.get());
        for (int i = 0; i < std::min(50, heads->GetCount()); ++i) {
            Ref<IKWO_ZXFJKC_SBZB> head = heads->GetSBZB(i);
            if (!head->LoadChildItems())
                continue;
            for (const Ref<IKWO_ZXFJKC_SBMXBItems>& rows : EntryLists(head.get()))
                for (int r = 0; r < rows->GetCount(); ++r)
                    if (!ZXFJKCCheckRowId(rows->GetSBMXB(r)->GetWYID())) {
                        error_->SetError(1, kTamperedDataText);
                        return -1;
                    }
        }
        std::string missing;
        Ref<IZZLXCodeDict> types = GetZZLXCodeDict();
        for (int i = 0; i < heads->GetCount(); ++i) {
            progress->SetPosition(i);
            Ref<IKWO_ZXFJKC_SBZB> head = heads->GetSBZB(i);
            Ref<INsrItem> payee = head->GetNsr();
            if (!payee || payee->GetNSRZT() != 0)
                continue;
            if (!payee->GetDJXH().empty() && !payee->GetZZRDZDAH().empty())
                validHeads->AddSBZB(head.get());
            else
                missing += (missing.empty() ? "" : "\r\n") + std::string("姓名:") + payee->GetXM() +
                           " 证照类型:" + types->GetNameByCode(payee->GetZZLX()) +
                           " 证照号码:" + payee->GetZZHM();
        }
        if (missing.empty())
            return 0;
        error_->SetError(1, kPayeesNotSubmittedPrefix + missing);
        return -1;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_Manager.VerifyBeforeDeclare]") + e.what());
        return -1;
    }
}

bool TKWO_ZXFJKC_Manager::Declare(IKWO_ZXFJKC_SBZBItems* heads, IProgressView* view) {
    Traced trace("Declare");
    try {
        if (!EnsureInit())
            return false;
        Ref<IKWO_ZXFJKC_SBZBItems> chosen = NewSBZBItems();
        for (int i = 0; heads && i < heads->GetCount(); ++i) {
            Ref<IKWO_ZXFJKC_SBZB> head = heads->GetSBZB(i);
            Ref<INsrItem> payee = head->GetNsr();
            if (payee && payee->GetNSRZT() == 0 && (head->GetSBBZ() == 0 || head->GetSBBZ() == 3))
                chosen->AddSBZB(head.get());
        }
        if (chosen->GetCount() == 0) {
            error_->SetError(1, "未选择可报送的记录！");
            return false;
        }
        if (!exchange_) {
            error_->SetError(1, kNoExchange);
            return false;
        }
        Ref<IErrorInfo> error = NewErrorInfo();
        if (exchange_->Declare(chosen.get(), ProgressViewOrDefault(view).get(), error.get()) == 0)
            return true;
        error_->Assign(error.get());
        return false;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_Manager.Declare]:") + e.what());
        return false;
    }
}

bool TKWO_ZXFJKC_Manager::FeedBack(IKWO_ZXFJKC_SBZBItems* heads, IProgressView* view) {
    Traced trace("FeedBack");
    try {
        if (!EnsureInit())
            return false;
        if (!exchange_) {
            error_->SetError(1, kNoExchange);
            return false;
        }
        Ref<IErrorInfo> error = NewErrorInfo();
        if (exchange_->FeedBack(heads, ProgressViewOrDefault(view).get(), error.get()) == 0)
            return true;
        error_->Assign(error.get());
        return false;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_Manager.FeedBack]:") + e.what());
        return false;
    }
}

bool TKWO_ZXFJKC_Manager::ExportToExcel(IKWO_ZXFJKC_SBZBItems* heads, const std::string& folder,
                                        IProgressView* view) {
    Ref<IProgressView> progress = ProgressViewOrDefault(view);
    FinishOnExit finish(progress.get());
    if (!exchange_) {
        error_->SetError(1, kNoExchange);
        return false;
    }
    std::string text;
    const int result = exchange_->Export(heads, folder, progress.get(), text);
    error_->SetError(1, text);
    return result == 0;
}

Ref<IInterface> TKWO_ZXFJKC_Manager::OpenBatch() {
    return Ref<IInterface>(new HeldBatch);
}

int TKWO_ZXFJKC_Manager::ImportObject(const std::string&, IInterface*) {
    Traced trace("ImportObject");
    if (!EnsureInit())
        return -1;
    if (Ref<IUIService> ui = GetUIService())
        ui->ShowInfo(kind_.importMessage);
    return kind_.importResult;
}

bool TKWO_ZXFJKC_Manager::ExportObjects(const std::string&, IInterface*, IProgressView*) {
    Traced trace("ExportObjects");
    if (!EnsureInit())
        return false;
    if (Ref<IUIService> ui = GetUIService())
        ui->ShowInfo(kind_.exportMessage);
    return kind_.exportResult;
}

int TKWO_ZXFJKC_Manager::VerifyZZHM(const std::string& zzlx, const std::string& zzhm) {
    error_->Clear();
    if (zzlx.empty() || zzhm.empty() || zzlx != GetZZLXCodeDict()->GetSFZCode())
        return 0;
    if (zzhm.size() != 15 && zzhm.size() != 18) {
        error_->SetError(1, kIdCardLengthText);
        return -1;
    }
    if (zzhm.size() == 15)
        return 0;
    const std::string century = zzhm.substr(6, 2), year = zzhm.substr(6, 4), month = zzhm.substr(10, 2),
                      day = zzhm.substr(12, 2);
    if (!IsDigits(year) || !IsDigits(month) || !IsDigits(day)) {
        TraceError("[TKWO_ZXFJKC_Manager.VerifyZZHM]证照号码含非数字字符");
        return -1;
    }
    if (std::stoi(century) < 18 || std::stoi(century) > 20) {
        error_->SetError(1, "身份证号码无效:18位证号的年份前两位必须在18-20之间(" + century + ")");
        return -1;
    }
    const int m = std::stoi(month);
    if (m < 1 || m > 12) {
        error_->SetError(1, "身份证号码无效:月份必须在01-12之间(" + month + ")");
        return -1;
    }
    const int d = std::stoi(day);
    if (d < 1 || d > DaysInMonth(std::stoi(year), m)) {
        error_->SetError(1, "身份证号码无效:日期无效,不能为零或超出当月最大值(" + day + ")");
        return -1;
    }
    return 0;
}

int TKWO_ZXFJKC_Manager::VerifyZZLXGJDQ(const std::string& xm, const std::string& zzlx,
                                        const std::string& zzhm, const std::string& gjdq) {
    Traced trace("VerifyZZLXGJDQ");
    error_->Clear();
    try {
        Ref<INsrItem> person = ZXFJKCNewPayee();
        if (!person)
            return 0;
        person->SetXM(xm);
        person->SetZZLX(zzlx);
        person->SetZZHM(zzhm);
        person->SetGJ(gjdq);
        if (person->CheckGJForZZLX(person->GetZZLX(), person->GetGJ()) == -1) {
            error_->SetError(
                1, "姓名[" + xm + "]证照号码[" + zzhm + "]人员证照类型与国籍(地区)不匹配，请确认。");
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_Manager.VerifyZZLXGJDQ]") + e.what());
        return -1;
    }
}

int TKWO_ZXFJKC_Manager::CheckRenYuanXX(const std::string& zzlx, const std::string& zzhm,
                                        const std::string& xm, const std::string& gj, DateTime csny) {
    try {
        if (zzhm.find('*') != std::string::npos)
            return 0;
        Ref<INsrItem> person = ZXFJKCNewPayee();
        int result = 0;
        std::string prop;
        if (person) {
            person->SetXM(xm);
            person->SetZZLX(zzlx);
            person->SetZZHM(zzhm);
            if (!gj.empty())
                person->SetGJ(gj);
            if (!csny.IsZero())
                person->SetCSNY(csny);
            person->SetCheckState(1);
            result = person->Verify("");
            prop = person->GetErrorPropName();
        }
        if (result == -1 &&
            (prop == "ZZLX" || (prop == "GJ" && !gj.empty()) || (prop == "CSNY" && !csny.IsZero()))) {
            error_->Clear();
            error_->SetError(1, person->GetErrorInfo()->GetErrorMsg());
            return -1;
        }
        if (zzhm.empty()) {
            error_->SetError(1, "证照号码不能为空，请确认。");
            return -1;
        }
        if (zzlx != GetZZLXCodeDict()->GetSFZCode() || zzhm.size() == 18 || zzhm.size() == 15)
            return 0;
        error_->SetError(1, "身份证号码必须为15位或18位，请确认。");
        return -1;
    } catch (const std::exception& e) {
        TraceError(std::string("[TKWO_ZXFJKC_Manager.CheckRenYuanXX]") + e.what());
        return -1;
    }
}

int TKWO_ZXFJKC_Manager::CheckRenYuanXX(const std::string& zzlx, const std::string& zzhm,
                                        const std::string& xm, DateTime csny) {
    return CheckRenYuanXX(zzlx, zzhm, xm, std::string(), csny);
}

}  // namespace kwo
