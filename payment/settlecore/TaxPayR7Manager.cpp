#include "payment/settlecore/TaxPayR7Manager.h"

#include <openssl/evp.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <set>
#include <string_view>
#include <unordered_map>

#include "declaring/PaidModules.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/Base64.h"
#include "framework/core/WholeFile.h"
#include "framework/corehub/GlobalVarsIntf.h"
#include "framework/module/DateParse.h"
#include "framework/module/FileHelpers.h"
#include "framework/module/SqlFormat.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/RecordCreators.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/TesseraIntf.h"
#include "payment/PaymentTexts.h"
#include "payment/settlecore/SettleSupport.h"
#include "payment/settlecore/TaxPayR7Impl.h"

namespace kwo {

namespace fs = std::filesystem;
using nlohmann::json;

using namespace settle;

namespace {

// The columns of a stored batch row (JKZB) that every reading of it takes.
void ReadBatchColumns(ITaxPayR7PCItem* b, IDBRecord* f) {
    auto text = [&](const char* name) { return f->FieldByName(name)->AsString(); };
    b->SetWYSBH(text("WYSBH"));
    b->SetYZPZXH(text("YZPZXH"));
    b->SetSDYF(text("SDYF"));
    b->SetBBLB(text("BBLB"));
    b->SetDZSPHM(text("DZSPHM"));
    b->SetKKFHDM(text("KKFHDM"));
    b->SetKKFHMC(text("KKFHMC"));
    b->SetJKRQ(Date(text("JKRQ")));
    b->SetJKQX(Date(text("JKQX")));
    b->SetJKXX(text("JKXX"));
    b->SetSFXYH(text("SFXYH"));
}

// The numbers of the condition's declarations that wait for payment (accepted, unpaid or failed, of its
// income months), each as `each` writes it, joined with ",".
std::string DueNumbers(IKWO_DeclareInfos* declarations, ITaxPayR7PCQueryCondition* condition,
                       std::string (*each)(std::string_view)) {
    std::string numbers;
    for (int i = 0; i < declarations->GetCount(); ++i) {
        Ref<IKWO_DeclareInfo> d = declarations->GetDeclareInfo(i);
        const int paid = d->GetKKFKBZ();
        if (d->GetSBFKBZ() == 3 && (paid == 0 || paid == 2) && d->GetSDYF() >= condition->GetSDYF_Q() &&
            d->GetSDYF() <= condition->GetSDYF_Z())
            numbers += (numbers.empty() ? "" : ",") + each(d->GetWYSBH());
    }
    return numbers;
}

std::string AsWritten(std::string_view number) {
    return std::string(number);
}

}  // namespace

TTaxPayR7Manager::TTaxPayR7Manager() : error_(NewErrorInfo()) {}

int TTaxPayR7Manager::Guarded(const char* step, const std::function<int()>& body, OpenTransaction open) {
    return settle::Guarded(error_.get(), std::string("TTaxPayR7Manager.") + step, body, -1, open);
}

int TTaxPayR7Manager::GuardedShown(const char* step, bool present, IProgressView* progress, const char* text,
                                   int position, const std::function<int(IProgressView*)>& body,
                                   OpenTransaction open) {
    return settle::GuardedShown(error_.get(), std::string("TTaxPayR7Manager.") + step, present, progress,
                                text, position, body, open);
}

int TTaxPayR7Manager::Agent() {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    if (!agent)
        throw std::runtime_error(kNoCurrentAgentText);
    return agent->GetKJYWRID();
}

bool TTaxPayR7Manager::Exec(const std::string& sql, const char* where) {
    Ref<IDBCommand> cmd = GetDBMechanism()->NewCommand();
    if (cmd->ExecSQL(sql))
        return true;
    TraceError(std::string("[") + where + "]执行SQL失败" + sql + "：" + cmd->GetLastErrorText());
    error_->SetError(1000002, kDatabaseFailureText);
    return false;
}

bool TTaxPayR7Manager::EachRow(const std::string& sql, const std::function<void(IDBRecord*)>& row) {
    Ref<IDBQuery> q = GetDBMechanism()->NewQuery();
    if (!q->OpenSQL(sql)) {
        TraceError("[TTaxPayR7Manager]查询失败" + sql + "：" + q->GetLastErrorText());
        error_->SetError(2002007, kDatabaseQueryFailureText);
        return false;
    }
    for (; !q->IsEof(); q->Next())
        row(q->GetFields().get());
    return true;
}

Ref<ITaxPayR7PCQueryCondition> TTaxPayR7Manager::NewPCQueryCondition() {
    return Ref<ITaxPayR7PCQueryCondition>(new TTaxPayR7PCQueryCondition);
}
Ref<ITaxPayR7XYItems> TTaxPayR7Manager::NewXYItems() {
    return Ref<ITaxPayR7XYItems>(new TTaxPayR7XYItems);
}
Ref<ITaxPayR7PCItems> TTaxPayR7Manager::NewPCItems() {
    return Ref<ITaxPayR7PCItems>(new TTaxPayR7PCItems);
}

std::string TTaxPayR7Manager::GetPayTaxModel() {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    Ref<IUserConfig> config = GetUserConfig();
    if (!agent || !config)
        return "SFXY";
    return config->ReadValue(agent->GetKJYWRBM(), "PayTaxModel", "SFXY");
}

void TTaxPayR7Manager::SetPayTaxModel(const std::string& model) {
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    Ref<IUserConfig> config = GetUserConfig();
    if (agent && config)
        config->WriteValue(agent->GetKJYWRBM(), "PayTaxModel", model == "YHD" ? "YHD" : "SFXY");
}

std::string TTaxPayR7Manager::GetPeriodText(ITaxPayR7PCQueryCondition* c) {
    if (c->GetSDYF_Q() == c->GetSDYF_Z())
        return Month(c->GetSDYF_Q());
    return Month(c->GetSDYF_Q()) + " 至 " + Month(c->GetSDYF_Z());
}

// Declarations.

int TTaxPayR7Manager::LoadDeclareInfos(Ref<IKWO_DeclareInfos>& list) {
    if (!list)
        list = Ref<IKWO_DeclareInfos>(new TKWO_DeclareInfos);
    list->Clear();
    std::string failures;
    for (const TDeclareModule* module : PaidModules()) {
        try {
            Ref<IKWO_DeclareManager> manager = module->sharedManager();
            if (!manager)
                continue;
            Ref<IKWO_DeclareInfos> own;
            if (manager->LoadData(own) != 0) {
                failures += "[" + module->title + "]" + manager->GetErrorInfo()->GetErrorMsg();
                continue;
            }
            for (int i = 0; own && i < own->GetCount(); ++i)
                list->AddDeclareInfo(own->GetDeclareInfo(i).get());
        } catch (const std::exception& e) {
            TraceError("[TTaxPayR7Manager.LoadDeclareInfos]" + module->title + e.what());
            failures += "[" + module->title + "]" + e.what();
        }
    }
    if (failures.empty())
        return 0;
    error_->SetError(2000020, kDeclarationLoadFailurePrefix + failures);
    return -1;
}

int TTaxPayR7Manager::SaveDeclareInfo(IKWO_DeclareInfo* info) {
    const TDeclareModule* module = PaidModuleOf(info->GetBBLB());
    Ref<IKWO_DeclareManager> manager = module ? module->sharedManager() : nullptr;
    if (!manager) {
        error_->SetError(2000020, "无法保存申报表[" + info->GetBBLB() + "]：对应的申报模块未安装。");
        return -1;
    }
    if (manager->SaveDeclareInfo(info) != 0) {
        error_->Assign(manager->GetErrorInfo().get());
        return -1;
    }
    return 0;
}

// Stored batches and agreements.

int TTaxPayR7Manager::UpdateJKZB(ITaxPayR7PCItems* batches, ITaxPayR7XYItem* agreement) {
    const int agent = Agent();
    for (int i = 0; i < batches->GetCount(); ++i) {
        Ref<ITaxPayR7PCItem> b = batches->GetPCItem(i);
        const std::string exists =
            FormatSQL("SELECT 1 FROM JKZB WHERE KJYWRID=%d AND WYSBH=%q", {agent, b->GetWYSBH()});
        Ref<IDBQuery> q = GetDBMechanism()->NewQuery();
        if (!q->OpenSQL(exists)) {
            TraceError("[TTaxPayR7Manager.UpdateJKZB]执行SQL失败" + exists);
            error_->SetError(1000002, kDatabaseFailureText);
            return -1;
        }
        std::string sql;
        if (q->IsEof())
            sql = FormatSQL(
                "INSERT INTO JKZB(KJYWRID, WYSBH, YZPZXH, SDYF, BBLB, DZSPHM, KKFHDM, KKFHMC, JKRQ, JKQX, "
                "JKXX, "
                "SFXYH, YBLSH, SJSE) VALUES(%d, %q, %q, %q, %q, %q, %q, %q, %q, %q, %q, %q, %q, %.2f)",
                {agent, b->GetWYSBH(), b->GetYZPZXH(), b->GetSDYF(), b->GetBBLB(), b->GetDZSPHM(),
                 b->GetKKFHDM(), b->GetKKFHMC(), b->GetJKRQ().DateText(), b->GetJKQX().DateText(),
                 b->GetJKXX(), agreement ? agreement->GetSFXYH() : std::string(), b->GetYBLSH(),
                 b->GetSJSE()});
        else
            sql = FormatSQL(
                "UPDATE JKZB SET SDYF=%q, BBLB=%q, DZSPHM=%q, KKFHDM=%q, KKFHMC=%q, JKRQ=%q, JKQX=%q, "
                "JKXX=%q, YBLSH=%q, SJSE=%.2f WHERE KJYWRID=%d AND WYSBH=%q",
                {b->GetSDYF(), b->GetBBLB(), b->GetDZSPHM(), b->GetKKFHDM(), b->GetKKFHMC(),
                 b->GetJKRQ().DateText(), b->GetJKQX().DateText(), b->GetJKXX(), b->GetYBLSH(), b->GetSJSE(),
                 agent, b->GetWYSBH()});
        if (!Exec(sql, "TTaxPayR7Manager.UpdateJKZB") || UpdateZSPM(b.get()) != 0)
            return -1;
    }
    return 0;
}

int TTaxPayR7Manager::UpdateZSPM(ITaxPayR7PCItem* batch) {
    const int agent = Agent();
    if (!Exec(FormatSQL("DELETE FROM JKMX WHERE KJYWRID=%d AND WYSBH=%q", {agent, batch->GetWYSBH()}),
              "TTaxPayR7Manager.UpdateZSPM"))
        return -1;
    Ref<ITaxPayR7ZSPMItems> details = batch->GetZSPMItems();
    for (int i = 0; i < details->GetCount(); ++i) {
        Ref<ITaxPayR7ZSPMItem> d = details->GetZSPMItem(i);
        const std::string sql = FormatSQL(
            "INSERT INTO JKMX(KJYWRID, YZPZXH, WYSBH, YZPZMXXH, YBTSE, SKGKDM, ZSSWJGDM, ZSPMDM, ZSPMMC, SL, "
            "SKSSQ_Q, SKSSQ_Z, JKQX, SJSE) VALUES(%d, %q, %q, %d, %.2f, %q, %q, %q, %q, %.2f, %q, %q, %q, "
            "%.2f)",
            {agent, d->GetYZPZXH(), d->GetWYSBH(), d->GetYZPZMXXH(), d->GetYBTSE(), d->GetSKGKDM(),
             d->GetZSSWJGDM(), d->GetZSPMDM(), d->GetZSPMMC(), d->GetSL(), d->GetSKSSQ_Q().DateText(),
             d->GetSKSSQ_Z().DateText(), d->GetJKQX().DateText(), d->GetSJSE()});
        if (!Exec(sql, "TTaxPayR7Manager.UpdateZSPM"))
            return -1;
    }
    return 0;
}

int TTaxPayR7Manager::GetZSPMs(ITaxPayR7PCItem* batch) {
    const std::string sql = FormatSQL("SELECT * FROM JKMX WHERE KJYWRID=%d and WYSBH=%q ORDER BY ROWID",
                                      {Agent(), batch->GetWYSBH()});
    Ref<ITaxPayR7ZSPMItems> details = batch->GetZSPMItems();
    details->Clear();
    batch->SetYBTSE(Amount());
    const bool read = EachRow(sql, [&](IDBRecord* f) {
        Ref<ITaxPayR7ZSPMItem> d = details->NewItem();
        auto text = [&](const char* name) { return f->FieldByName(name)->AsString(); };
        d->SetYZPZXH(text("YZPZXH"));
        d->SetWYSBH(text("WYSBH"));
        d->SetYZPZMXXH(f->FieldByName("YZPZMXXH")->AsInteger());
        d->SetYBTSE(f->FieldByName("YBTSE")->AsCurrency());
        d->SetSKGKDM(text("SKGKDM"));
        d->SetZSSWJGDM(text("ZSSWJGDM"));
        d->SetZSPMDM(text("ZSPMDM"));
        d->SetZSPMMC(text("ZSPMMC"));
        d->SetSL(f->FieldByName("SL")->AsCurrency());
        d->SetSKSSQ_Q(StrToDateTimeEx(text("SKSSQ_Q")));
        d->SetSKSSQ_Z(StrToDateTimeEx(text("SKSSQ_Z")));
        d->SetJKQX(StrToDateTimeEx(text("JKQX")));
        d->SetSJSE(f->FieldByName("SJSE")->AsCurrency());
        details->Add(d.get());
        batch->SetYBTSE(batch->GetYBTSE() + d->GetYBTSE());
    });
    if (!read)
        return -1;
    if (batch->GetSJSE() != batch->GetYBTSE() && batch->GetJKZT() == 1 && details->GetCount() > 0) {
        Amount paid;
        for (int i = 0; i < details->GetCount(); ++i)
            paid += details->GetZSPMItem(i)->GetSJSE();
        batch->SetSJSE(paid);
    }
    return 0;
}

int TTaxPayR7Manager::UpdateSFXY(ITaxPayR7XYItems* list) {
    const int agent = Agent();
    if (!Exec(FormatSQL("DELETE FROM SFXY WHERE KJYWRID=%d", {agent}), "TTaxPayR7Manager.UpdateSFXY"))
        return -1;
    for (int i = 0; i < list->GetCount(); ++i) {
        Ref<ITaxPayR7XYItem> x = list->GetXYItem(i);
        const std::string sql = FormatSQL(
            "INSERT INTO SFXY(KJYWRID, SFXYDJUUID, DJXH, SKSSSWJGDM, SFXYH, YHHBDM, YHHBMC, YHYYWDDM, "
            "XZQHSZDM, "
            "QSYHHH, KHYHHH, JKZH, JKZHMC, SFXYZTDM, SFXYYZXX, SFXYYZTGRQ, PKBZ, SJTBSJ, GXSJ) VALUES(%d, "
            "%q, %q, "
            "%q, %q, %q, %q, %q, %q, %q, %q, %q, %q, %q, %q, %q, %q, %q, %q)",
            {agent, x->GetSFXYDJUUID(), x->GetDJXH(), x->GetSKSSSWJGDM(), x->GetSFXYH(), x->GetYHHBDM(),
             x->GetYHHBMC(), x->GetYHYYWDDM(), x->GetXZQHSZDM(), x->GetQSYHHH(), x->GetKHYHHH(), x->GetJKZH(),
             x->GetJKZHMC(), x->GetSFXYZTDM(), x->GetSFXYYZXX(), x->GetSFXYYZTGRQ(), x->GetPKBZ(),
             x->GetSJTBSJ(), x->GetGXSJ().DateTimeText()});
        if (!Exec(sql, "TTaxPayR7Manager.UpdateSFXY"))
            return -1;
    }
    return 0;
}

int TTaxPayR7Manager::LoadXYObjects(Ref<ITaxPayR7XYItems>& list) {
    return Guarded("LoadXYObjects", [&] {
        if (!list)
            list = NewXYItems();
        list->Clear();
        const std::string sql = FormatSQL("SELECT * FROM SFXY WHERE KJYWRID=%d ORDER BY ROWID", {Agent()});
        const bool read = EachRow(sql, [&](IDBRecord* f) {
            Ref<ITaxPayR7XYItem> x = list->NewItem();
            for (const char* name : {"SFXYDJUUID", "DJXH", "SKSSSWJGDM", "SFXYH", "YHHBDM", "YHHBMC",
                                     "YHYYWDDM", "XZQHSZDM", "QSYHHH", "KHYHHH", "JKZH", "JKZHMC", "SFXYZTDM",
                                     "SFXYYZXX", "SFXYYZTGRQ", "PKBZ", "SJTBSJ", "GXSJ"})
                x->SetPropTextByName(name, f->FieldByName(name)->AsString());
            list->Add(x.get());
        });
        return read ? 0 : -1;
    });
}

int TTaxPayR7Manager::LoadObjects(Ref<ITaxPayR7PCItems>& list, ITaxPayR7PCQueryCondition* condition,
                                  IProgressView* progress) {
    return Guarded("LoadObjects", [&] {
        (void)progress;
        if (!list)
            list = NewPCItems();
        list->Clear();
        std::string where = FormatSQL("KJYWRID=%d", {Agent()});
        if (condition) {
            const int state = condition->GetJKZT();
            if (state == 1)
                where += " AND KKFHDM='000'";
            else if (state == 5)
                where += " AND KKFHDM='003'";
            if (!condition->GetSDYF_Q().empty())
                where += FormatSQL(" AND SDYF>=%q", {condition->GetSDYF_Q()});
            if (!condition->GetSDYF_Z().empty())
                where += FormatSQL(" AND SDYF<=%q", {condition->GetSDYF_Z()});
        }
        const std::string sql = "SELECT * FROM JKZB WHERE " + where + " ORDER BY SDYF DESC, ROWID";
        bool details = true;
        const bool read = EachRow(sql, [&](IDBRecord* f) {
            Ref<ITaxPayR7PCItem> b = list->NewItem();
            ReadBatchColumns(b.get(), f);
            b->SetYBLSH(f->FieldByName("YBLSH")->AsString());
            b->SetSJSE(f->FieldByName("SJSE")->AsCurrency());
            b->SetJKZT(StateOf(b.get()).state);
            details = details && GetZSPMs(b.get()) == 0;
            b->SetYBTSEHZ(b->GetYBTSE());
            // What the details say was paid: the history shows the details of a batch whose result
            // came back whole.
            Amount paid;
            for (int i = 0; i < b->GetZSPMItems()->GetCount(); ++i)
                paid += b->GetZSPMItems()->GetZSPMItem(i)->GetSJSE();
            b->SetSJSEHZ(paid);
            list->Add(b.get());
        });
        return read && details ? 0 : -1;
    });
}

// Agreements and amounts payable.

std::string TTaxPayR7Manager::AnswerFile(INetInfo* request) {
    Ref<INetFileItems> replies = request->GetReplyFiles();
    bool head = false;
    std::string answer;
    for (int i = 0; i < replies->GetCount(); ++i) {
        const std::string file = replies->GetItem(i)->GetFileName();
        std::string name = fs::path(file).filename().string();
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (name == "sb_head.xml")
            head = true;
        else
            answer = file;
    }
    return head && replies->GetCount() > 1 ? answer : "";
}

std::string TTaxPayR7Manager::KeepAnswer(INetInfo* request, const std::string& name) {
    const std::string answer = AnswerFile(request);
    if (answer.empty())
        return "";
    const std::string kept = GetSubAppInfo()->GetTempPath() + name;
    std::error_code ec;
    fs::copy_file(answer, kept, fs::copy_options::overwrite_existing, ec);
    return ec ? "" : kept;
}

int TTaxPayR7Manager::DownLoadXY(Ref<ITaxPayR7XYItems>& list, IProgressView* progress) {
    return GuardedShown(
        "DownLoadXY", true, progress, kFetchingAgreementText, 0,
        [&](IProgressView* view) {
            if (!list)
                list = NewXYItems();
            list->Clear();
            Ref<IWireLink> wire = GetWireLink();
            Ref<INetInfo> request = wire->NewNetInfo("6042");
            if (!request) {
                error_->Assign(wire->GetErrorInfo().get());
                return -1;
            }
            const std::string portal = PortalCode();
            request->GetHead()->SetTAG(
                GetBaseFuncs()->SetParamValue("", "sfcztf", portal == "C4" ? "Y" : "N"));
            const int code = wire->HttpPost(request.get());
            if (IsBureauFailure(code)) {
                error_->Assign(wire->GetErrorInfo().get());
                return -1;
            }
            const std::string answer = AnswerFile(request.get());
            if (answer.empty()) {
                error_->SetError(
                    2006001, "在R7核心征管中未找到您单位有效的扣款三方协议信息，暂无法使用税款缴纳功能！");
                return -1;
            }
            view->SetText("正在保存三方协议信息");
            view->SetPosition(50);
            Ref<IDBMechanism> db = GetDBMechanism();
            db->BeginTrans();
            if (DoSaveXY(answer, list.get()) != 0) {
                db->RollbackTrans();
                return -1;
            }
            if (!db->CommitTrans()) {
                error_->SetError(1000002, kDatabaseFailureText);
                return -1;
            }
            WriteLog("下载三方协议成功。");
            view->SetText("成功获取三方协议信息");
            view->SetPosition(100);
            return 0;
        },
        OpenTransaction::RollBack);
}

int TTaxPayR7Manager::DoSaveXY(const std::string& answerFile, ITaxPayR7XYItems* list) {
    if (answerFile.empty() || !fs::exists(answerFile)) {
        error_->SetError(2006011, kNoAgreementFileText);
        return -1;
    }
    pugi::xml_document doc;
    doc.load_file(answerFile.c_str());
    pugi::xml_node grid = doc.document_element().child("sfxyxxGrid");
    if (!grid || !grid.child("sfxyxxGridlb")) {
        error_->SetError(2006010, kBadAgreementFileText);
        return -1;
    }
    list->Clear();
    // One agreement per number: the one verified last, the later in the answer on equal dates.
    std::vector<Ref<ITaxPayR7XYItem>> kept;
    for (pugi::xml_node e : grid.children()) {
        Ref<ITaxPayR7XYItem> x = list->NewItem();
        for (const auto& [tag, prop] : kAgreementKeys)
            x->SetPropTextByName(prop, Trimmed(e, tag));
        x->SetPropTextByName(kOfficeNameKey.second, Trimmed(e, kOfficeNameKey.first));
        x->SetGXSJ(DateTime::Now());
        auto same = std::find_if(kept.begin(), kept.end(), [&](const Ref<ITaxPayR7XYItem>& k) {
            return k->GetSFXYH() == x->GetSFXYH();
        });
        if (same == kept.end())
            kept.push_back(x);
        else if (!(Date(x->GetSFXYYZTGRQ()) < Date((*same)->GetSFXYYZTGRQ())))
            *same = x;
    }
    for (const Ref<ITaxPayR7XYItem>& x : kept)
        list->Add(x.get());
    return UpdateSFXY(list);
}

void TTaxPayR7Manager::ArrearsMessage(ITaxPayR7PCQueryCondition* c) {
    constexpr const char* kTail =
        "由于连接税局网络异常，暂无法查询到您的欠税信息，请稍后点击【查询】按钮尝试重新获取。";
    if (c->GetSDYF_Q() == c->GetSDYF_Z())
        error_->SetError(2006003, "[" + Month(c->GetSDYF_Q()) + "]" + kTail);
    else
        error_->SetError(2006002, "[" + Month(c->GetSDYF_Q()) + "]至[" + Month(c->GetSDYF_Z()) + "]" + kTail);
}

int TTaxPayR7Manager::DownLoadMX(Ref<ITaxPayR7PCItems>& list, ITaxPayR7PCQueryCondition* condition,
                                 IProgressView* progress) {
    return GuardedShown("DownLoadMX", true, progress, "正在获取欠税明细信息", 0, [&](IProgressView* view) {
        if (!list)
            list = NewPCItems();
        list->Clear();
        Ref<IKWO_DeclareInfos> declarations;
        const bool loaded = LoadDeclareInfos(declarations) == 0;
        const std::string moduleFailure = loaded ? "" : error_->GetErrorMsg();
        if (!loaded && declarations->GetCount() == 0)
            return -1;
        const std::string numbers = DueNumbers(declarations.get(), condition, AsWritten);
        if (numbers.empty()) {
            // Nothing due is no failure: the caller shows the message beside an empty list.
            ArrearsMessage(condition);
            if (!moduleFailure.empty())
                error_->SetErrorMsg(error_->GetErrorMsg() + "\n" + moduleFailure);
            return 0;
        }
        Ref<IWireLink> wire = GetWireLink();
        Ref<INetInfo> request = wire->NewNetInfo("6043");
        if (!request) {
            error_->Assign(wire->GetErrorInfo().get());
            return -1;
        }
        request->GetHead()->SetWYSBH(numbers);
        TraceMessage("WYSBH:" + numbers);
        const int code = wire->HttpPost(request.get());
        if (code == 9999) {
            error_->Assign(wire->GetErrorInfo().get());
            LoadLocalPCObjects(condition, list.get());
            return 0;
        }
        if (IsBureauFailure(code)) {
            error_->Assign(wire->GetErrorInfo().get());
            return -1;
        }
        const std::string answer = AnswerFile(request.get());
        if (answer.empty()) {
            ArrearsMessage(condition);
            return -1;
        }
        view->SetText("正在保存欠税明细信息");
        view->SetPosition(50);
        if (DoSaveMX(answer, declarations.get(), list.get()) != 0)
            return -1;
        LoadLocalPCObjects(condition, list.get());
        if (!moduleFailure.empty())
            error_->SetError(2000020, moduleFailure);
        WriteLog("获取欠税信息成功。");
        view->SetText("成功保存欠税明细信息");
        view->SetPosition(100);
        return 0;
    });
}

int TTaxPayR7Manager::DoSaveMX(const std::string& answerFile, IKWO_DeclareInfos* declarations,
                               ITaxPayR7PCItems* list) {
    pugi::xml_document doc;
    if (answerFile.empty() || !fs::exists(answerFile) || !doc.load_file(answerFile.c_str()) ||
        !doc.document_element()) {
        error_->SetError(2006004, "获取欠税明细信息失败，未找到欠税明细文件！");
        return -1;
    }
    pugi::xml_node grid = doc.document_element().child("yzxxGrid");
    if (!grid || !grid.child("yzxxGridlb")) {
        error_->SetError(2006005, kBadArrears);
        return -1;
    }
    list->Clear();
    // Answers run to thousands of declarations: each number is looked up once, not by walking lists.
    std::unordered_map<std::string, Ref<IKWO_DeclareInfo>> byNumber;
    for (int i = declarations->GetCount() - 1; i >= 0; --i)
        if (Ref<IKWO_DeclareInfo> d = declarations->GetDeclareInfo(i))
            byNumber[d->GetWYSBH()] = d;
    const DateTime now = DateTime::Now();
    std::unordered_map<std::string, Ref<ITaxPayR7PCItem>> batches;
    for (pugi::xml_node e : grid.children()) {
        Ref<ITaxPayR7ZSPMItem> detail(new TTaxPayR7ZSPMItem);
        FillPayable(detail.get(), e);
        const std::string wysbh = detail->GetWYSBH();
        if (wysbh.empty())
            continue;
        Ref<ITaxPayR7PCItem>& batch = batches[wysbh];
        if (!batch) {
            auto found = byNumber.find(wysbh);
            Ref<IKWO_DeclareInfo> d = found == byNumber.end() ? nullptr : found->second;
            if (!d) {
                // A debt of a declaration this client does not hold cannot be paid from here.
                list->Clear();
                error_->SetError(2006005, std::string(kBadArrears) + "申报记录[" + wysbh + "]不存在。");
                return -1;
            }
            batch = list->NewItem();
            batch->SetWYSBH(wysbh);
            batch->SetSDYF(d->GetSDYF());
            batch->SetBBLB(d->GetBBLB());
            batch->SetYZPZXH(detail->GetYZPZXH());
            batch->SetJKZT(d->GetKKFKBZ());
            batch->SetJKRQ(now);
            list->Add(batch.get());
        }
        batch->GetZSPMItems()->Add(detail.get());
        batch->SetYBTSE(batch->GetYBTSE() + detail->GetYBTSE());
        batch->SetYBTSEHZ(batch->GetYBTSEHZ() + detail->GetYBTSE());
        batch->SetSJSEHZ(batch->GetSJSEHZ() + detail->GetSJSE());
        batch->SetJKQX(detail->GetJKQX());
        batch->SetKKFKTBBZ(0);
    }
    return 0;
}

void TTaxPayR7Manager::LoadLocalPCObjects(ITaxPayR7PCQueryCondition* condition, ITaxPayR7PCItems* list) {
    if (GetPayTaxModel() == "SFXY")
        return;
    Ref<IKWO_DeclareInfos> declarations;
    if (LoadDeclareInfos(declarations) != 0 && declarations->GetCount() == 0)
        return;
    const std::string numbers = DueNumbers(declarations.get(), condition, QuoteSQL);
    if (numbers.empty())
        return;
    std::vector<Ref<ITaxPayR7PCItem>> stored;
    EachRow(
        FormatSQL("SELECT * FROM JKZB WHERE KJYWRID=%d AND WYSBH IN (%s) ORDER BY ROWID", {Agent(), numbers}),
        [&](IDBRecord* f) {
            if (list->IndexOfWYSBH(f->FieldByName("WYSBH")->AsString()) >= 0)
                return;
            Ref<ITaxPayR7PCItem> b = list->NewItem();
            ReadBatchColumns(b.get(), f);
            stored.push_back(b);
        });
    for (const Ref<ITaxPayR7PCItem>& b : stored) {
        GetZSPMs(b.get());
        list->Add(b.get());
    }
}

// Paying.

int TTaxPayR7Manager::UpadteJKZT(ITaxPayR7PCItems* batches) {
    Ref<IKWO_DeclareInfos> declarations;
    // Without the declarations the result could not reach them: the caller rolls back and the batches
    // keep their earlier state, to be settled again.
    if (LoadDeclareInfos(declarations) != 0)
        return -1;
    std::string summary;
    for (int i = 0; i < batches->GetCount(); ++i) {
        Ref<ITaxPayR7PCItem> b = batches->GetPCItem(i);
        const DebitState s = StateOf(b.get());
        const std::string line = s.message.empty() ? ""
                                                   : "[" + Month(b->GetSDYF()) + "][" +
                                                         GetBBLBName(b->GetBBLB()) + "]" + s.message;
        if (Ref<IKWO_DeclareInfo> d =
                declarations->GetDeclareInfo(declarations->IndexOfWYSBH(b->GetWYSBH()))) {
            d->SetKKFKBZ(s.state);
            d->SetKKFKXX(s.message.empty() ? "" : s.message + "\r\n");
            if (SaveDeclareInfo(d.get()) != 0)
                return -1;
        }
        // The frame's cloud backup learns that the month's declaration rows changed, found or not.
        if (Ref<IKjywrInfo> agent = GetKjywrInfo())
            if (IGlobalVars* hub = GetGlobalVars())
                if (Ref<IStageBridge> bridge = hub->GetStageBridge())
                    bridge->CloudAppendModifyRecord("SBZB", agent->GetDJXH(), b->GetSDYF(), "SDYF",
                                                    agent->GetSWDJZH(), std::to_string(agent->GetKJYWRID()));
        b->SetJKZT(s.state);
        if (!line.empty())
            summary += (summary.empty() ? "" : "\r\n") + line;
    }
    if (!summary.empty())
        error_->SetErrorMsg(summary);
    return 0;
}

std::string TTaxPayR7Manager::CAProofFile() {
    Ref<ICAManager> ca = GetCAManager();
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    // The proof is a credential: it is made in a folder of the user's own and removed after the post.
    const fs::path folder = fs::path(GetSubAppInfo()->GetTempPath()) / "PayProof";
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    const std::string stem = (folder / (agent->GetKJYWRBM() + "_" + GetBaseFuncs()->GetTimeStamp())).string();
    const std::string source = stem + "_CAJK.xml", target = stem + "_CAJK_Encrpt.dat";
    WriteWholeFile(source, "11");
    if (TCANotify before = ca->GetOnBeforeEncrypt())
        before(0);
    std::string message;
    const bool ok = ca->Encrypt(source, target, message);
    fs::remove(source);
    if (!ok) {
        TraceError("[TTaxPayR7Manager.GetCAEncryptFile]" + message);
        if (!message.empty())
            error_->SetError(1, message);
        fs::remove(target);
        return "";
    }
    if (TCANotify after = ca->GetOnAfterEncrypt())
        after(0);
    return target;
}

int TTaxPayR7Manager::BuildKKQQFile(std::string& path, ITaxPayR7XYItem* agreement,
                                    ITaxPayR7PCItems* batches) {
    if (!batches || batches->GetCount() < 1) {
        error_->SetError(2006007, "生成扣款请求文件失败！具体信息：不存在应征明细数据！");
        return -1;
    }
    // The bureau's layout, blanks between the elements included; the values escaped by the writer.
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = doc.append_child("kkqq");
    auto blanks = [](pugi::xml_node parent, const char* text) {
        parent.append_child(pugi::node_pcdata).set_value(text);
    };
    auto element = [](pugi::xml_node parent, const char* name, const std::string& value) {
        parent.append_child(name).text().set(value.c_str());
    };
    blanks(root, "  ");
    element(root, "djxh", agreement->GetDJXH());
    blanks(root, "  ");
    pugi::xml_node grid = root.append_child("yzpzxhGrid");
    blanks(grid, "    ");
    for (int i = 0; i < batches->GetCount(); ++i) {
        pugi::xml_node entry = grid.append_child("yzpzxhGridlb");
        blanks(entry, "  ");
        element(entry, "yzpzxh", batches->GetPCItem(i)->GetYZPZXH());
    }
    blanks(grid, "  ");
    blanks(root, "  ");
    element(root, "sfxyh", agreement->GetSFXYH());
    blanks(root, "  ");
    element(root, "zgswjgDm", agreement->GetSKSSSWJGDM());
    blanks(root, "  ");
    element(root, "lrrDm", kLrrDm);
    path = GetSubAppInfo()->GetTempPath() + "kkqq.xml";
    if (!doc.save_file(path.c_str(), "", pugi::format_raw, pugi::encoding_utf8)) {
        error_->SetError(2006007, "生成扣款请求文件失败！具体信息：无法写入文件" + path);
        return -1;
    }
    return 0;
}

int TTaxPayR7Manager::DoPayTax(ITaxPayR7XYItem* agreement, ITaxPayR7PCItems* batches,
                               std::string& replyFile) {
    replyFile.clear();
    Ref<IWireLink> wire = GetWireLink();
    Ref<INetInfo> request = wire->NewNetInfo("6044");
    if (!request) {
        error_->Assign(wire->GetErrorInfo().get());
        return -1;
    }
    std::string file;
    if (BuildKKQQFile(file, agreement, batches) != 0)
        return -1;
    Ref<INetFileItem> item = request->GetFiles()->NewItem();
    item->SetName("CompressedFile_" + GetBaseFuncs()->NewUniqueID() + ".zip");
    item->SetFileName(file);
    request->GetFiles()->Add(item.get());
    WriteLog("发起缴款请求。");
    const int code = wire->HttpPost(request.get());
    if (IsBureauFailure(code)) {
        error_->Assign(wire->GetErrorInfo().get());
        return -1;
    }
    // Sent, but without a usable reply the result is not known here: the notice tells the user that the
    // feedback brings it, rather than inviting a second debit.
    std::string notice;
    for (int i = 0; i < batches->GetCount(); ++i)
        notice += "[" + batches->GetPCItem(i)->GetSDYF() + "][" + batches->GetPCItem(i)->GetBBLB() + "]\n\r";
    notice +=
        "如上报表由于局端处理繁忙未获取到扣款成功反馈，下次登陆系统将自动获取！稍后您也可点击【扣款反馈】进行"
        "获取！";
    if (request->GetReplyFiles()->GetCount() > 0) {
        replyFile = KeepAnswer(request.get(), "kkfk.xml");
        if (!replyFile.empty())
            return 0;
        error_->SetError(2006006, "获取扣款反馈文件失败！\n\r" + notice);
        return 1;
    }
    error_->SetErrorMsg(notice);
    return 1;
}

int TTaxPayR7Manager::PayTax(ITaxPayR7XYItem* agreement, ITaxPayR7PCItems* batches, IProgressView* progress) {
    const bool present = batches && agreement;
    return GuardedShown(
        "PayTax", present, progress, kSendingPaymentText, 0,
        [&](IProgressView* view) {
            Ref<IDBMechanism> db = GetDBMechanism();
            db->BeginTrans();
            if (UpdateJKZB(batches, agreement) != 0 || UpadteJKZT(batches) != 0) {
                db->RollbackTrans();
                return -1;
            }
            GetCAManager()->SetCAOption(1);
            std::string replyFile;
            const int sent = DoPayTax(agreement, batches, replyFile);
            if (sent == -1) {
                db->RollbackTrans();
                return -1;
            }
            if (!db->CommitTrans()) {
                error_->SetError(1000002, kDatabaseFailureText);
                return -1;
            }
            // Sent without a usable reply: the notice says the result comes with the feedback. Telling the
            // user that the bureau never got the request would invite a second debit.
            if (replyFile.empty() && !error_->GetErrorMsg().empty())
                return -1;
            view->SetText(kFetchingFeedbackText);
            view->SetPosition(50);
            const int result = DealKKFK(batches, replyFile);
            if (result == 0)
                view->SetText("缴款成功！");
            view->SetPosition(100);
            return result;
        },
        OpenTransaction::RollBack);
}

int TTaxPayR7Manager::BuildKKQQFile(std::string& request, ITaxPayR7XYItem* agreement, bool& asJ053,
                                    ITaxPayR7PCItems* batches) {
    if (!batches || batches->GetCount() < 1) {
        error_->SetError(2006007, "生成扣款请求文件失败！具体信息：不存在应征明细数据！");
        return -1;
    }
    json body = json::object();
    body["zzdjxh"] = agreement->GetDJXH();
    body["nsrsbh"] = GetKjywrInfo()->GetKJYWRBM();
    json grid = json::array();
    for (int i = 0; i < batches->GetCount(); ++i)
        grid.push_back({{"yzpzxh", batches->GetPCItem(i)->GetYZPZXH()}});
    body["yzpzxhGridlb"] = grid;
    body["sfxyh"] = agreement->GetSFXYH();
    body["zgswjgDm"] = agreement->GetSKSSSWJGDM();
    body["lrrDm"] = kLrrDm;
    asJ053 = false;
    const std::string kind = GetCAManager()->GetCAKind();
    static const std::set<std::string> proofKinds = {"0016", "0017", "0019", "0020"};
    if (proofKinds.count(kind)) {
        const std::string proof = CAProofFile();
        if (proof.empty())
            return -1;
        const std::string bytes = ReadFileOrEmpty(proof);
        fs::remove(proof);
        if (kind == "0019") {
            asJ053 = true;
            json wrapper = json::object();
            wrapper["cajmfs"] = kind;
            wrapper["data"] = EncodeBase64Line(body.dump());
            wrapper["cafile"] = EncodeBase64Line(bytes);
            body = wrapper;
        }
    }
    body["yblsh"] = batches->GetPCItem(0)->GetYBLSH();
    request = body.dump();
    return 0;
}

int TTaxPayR7Manager::PayTax_YB(ITaxPayR7XYItem* agreement, ITaxPayR7PCItems* batches,
                                IProgressView* progress) {
    const bool present = batches && agreement;
    return GuardedShown(
        "PayTax_YB", present, progress, kSendingPaymentText, 50,
        [&](IProgressView*) {
            Ref<IDBMechanism> db = GetDBMechanism();
            Ref<ICAManager> ca = GetCAManager();
            ca->SetCAOption(1);
            ca->SetCAReference(nullptr);
            const std::string serial = GetBaseFuncs()->NewUniqueID();
            for (int i = 0; i < batches->GetCount(); ++i)
                batches->GetPCItem(i)->SetYBLSH(serial);
            // The request and its proof first: a certificate failure must leave nothing marked as sent.
            std::string body;
            bool asJ053 = false;
            if (BuildKKQQFile(body, agreement, asJ053, batches) != 0) {
                for (int i = 0; i < batches->GetCount(); ++i)
                    batches->GetPCItem(i)->SetYBLSH("");
                return -1;
            }
            Ref<IWireLink> wire = GetWireLinkJson();
            Ref<INetInfo> request = wire->NewNetInfo(asJ053 ? "J053" : "J026");
            if (!request) {
                error_->Assign(wire->GetErrorInfo().get());
                return -1;
            }
            request->SetRequestData(body);
            // Stored as sent before the post: whatever happens to the post, the serial number is kept and
            // the feedback settles it; a batch in that state is never offered for payment again.
            db->BeginTrans();
            for (int i = 0; i < batches->GetCount(); ++i)
                batches->GetPCItem(i)->SetKKFHDM("003");
            if (UpdateJKZB(batches, agreement) != 0 || UpadteJKZT(batches) != 0) {
                db->RollbackTrans();
                for (int i = 0; i < batches->GetCount(); ++i) {
                    batches->GetPCItem(i)->SetKKFHDM("");
                    batches->GetPCItem(i)->SetJKZT(0);
                }
                return -1;
            }
            if (!db->CommitTrans()) {
                error_->SetError(1000002, kDatabaseFailureText);
                return -1;
            }
            if (wire->HttpPost(request.get()) == 0) {
                WriteLog("用户进行了异步缴款。");
                return 0;
            }
            error_->Assign(wire->GetErrorInfo().get());
            TraceError("TTaxPayR7Manager.PayTax_YB  " + error_->GetErrorMsg());
            return 1;
        },
        OpenTransaction::RollBack);
}

// Feedback.

}  // namespace kwo
