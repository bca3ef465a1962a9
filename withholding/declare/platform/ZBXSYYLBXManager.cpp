#include "withholding/declare/platform/ZBXSYYLBXManager.h"

#include <nlohmann/json.hpp>

#include <filesystem>

#include "declaring/DeclareInfo.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/SqlFormat.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "outside/portal/DataSetPrint.h"
#include "outside/spreadsheet/ExcelServiceIntf.h"
#include "withholding/calc/insurance/InsuranceContext.h"
#include "withholding/items/CategoryManager.h"
#include "withholding/items/TaxItems.h"

namespace kwo {

using namespace platform;
using report::PrintDataSet;
namespace ins = insurance;

namespace {

constexpr const char* kClass = "TKWO_YKYJ_ZBXSYYLBXManager";

// The month "yyyyMM" of the platform's declared-deduction date; the text itself when it is no date.
std::string DeductionMonth(const std::string& text) {
    const DateTime d = GetBaseFuncs()->StrToDateTimeEx(text, DateTime::NoDate());
    return d.IsEmptyDate() ? text : d.MonthText();
}

}  // namespace

TKWO_YKYJ_ZBXSYYLBXManager::TKWO_YKYJ_ZBXSYYLBXManager() : core_(kClass) {}

bool TKWO_YKYJ_ZBXSYYLBXManager::MakeUpQuerySQL(std::string& sql) {
    sql.clear();
    try {
        const std::string deducted = core_.DeductedPayees("SYYLBX");
        if (deducted.empty())
            return false;
        sql = std::string("SELECT Z.*, D.SYYLBX AS DKBZ FROM ") + kPensionTable + " Z LEFT JOIN (" +
              deducted +
              ") D ON D.NSRID = Z.NSRID WHERE Z.KJYWRID = :KJYWRID AND Z.SDYF = :SDYF "
              "AND (:XMF = 0 OR Z.XM LIKE :XM ESCAPE '\\') AND (:ZHF = 0 OR Z.SYYLZHBH LIKE :ZH ESCAPE '\\') "
              "AND (:JYMF = 0 OR Z.BSJYM LIKE :JYM ESCAPE '\\')";
        return true;
    } catch (const std::exception& e) {
        Fail(core_.Error().get(), core_.Op("MakeUpQuerySQL"), e);
        sql.clear();
        return false;
    }
}

int TKWO_YKYJ_ZBXSYYLBXManager::LoadObjects(Ref<IKWO_YKYJ_ZBXSYYLBXItems>& items,
                                            IKWO_YKYJ_ZBXSYYLBXQueryCondition* condition,
                                            IProgressView* view) {
    TraceScope trace(core_.Op("LoadObjects"));
    try {
        if (!items)
            items = NewItems();
        items->Clear();
        Ref<IProgressView> progress = ProgressViewOrDefault(view);
        std::string sql;
        if (!MakeUpQuerySQL(sql) || sql.empty())
            return -1;
        const std::string xm = condition ? condition->GetXM() : "";
        const std::string zh = condition ? condition->GetSYYLZHBH() : "";
        const std::string jym = condition ? condition->GetBSJYM() : "";
        const std::string dkzt = condition ? condition->GetDKZT() : "";
        std::string reason;
        Ref<IDBQuery> q = ins::OpenQuery(sql,
                                         {{"KJYWRID", ins::CurrentAgentId()},
                                          {"SDYF", ins::CurrentMonth()},
                                          {"XMF", xm.empty() ? 0 : 1},
                                          {"XM", LikeAnywhere(xm)},
                                          {"ZHF", zh.empty() ? 0 : 1},
                                          {"ZH", LikeAnywhere(zh)},
                                          {"JYMF", jym.empty() ? 0 : 1},
                                          {"JYM", LikeAnywhere(jym)}},
                                         reason);
        if (!q) {
            core_.Error()->SetError(1, kDbFailure);
            TraceError(core_.Op("LoadObjects") + " Execute SQL ERROR：" + sql);
            return -1;
        }
        const int count = q->GetRecordCount();
        progress->SetMax(count - 1);
        for (int i = 0; !q->IsEof(); ++i, q->Next()) {
            progress->SetPosition(i);
            progress->SetText(
                IErrorInfo::FormatText("正在加载[%s]信息[%d/%d]，请稍等...", "税延养老保险", i + 1, count));
            Ref<IKWO_YKYJ_ZBXSYYLBXItem> item = NewItem();
            if (!FillItemByQuery(item.get(), q.get()))
                return -1;
            if (dkzt.empty() || dkzt == item->GetDKZT())
                items->AddItem(item.get());
        }
        return 0;
    } catch (const std::exception& e) {
        Fail(core_.Error().get(), core_.Op("LoadObjects"), e);
        return -1;
    }
}

bool TKWO_YKYJ_ZBXSYYLBXManager::FillItemByQuery(IKWO_YKYJ_ZBXSYYLBXItem* item, IDBQuery* query) {
    if (!item || !query)
        return false;
    try {
        Ref<IDBFields> f = query->GetFields();
        auto text = [&](const char* name) { return f->FieldByName(name)->AsString(); };
        auto money = [&](const char* name) { return Money4(f->FieldByName(name)->AsCurrency()); };
        item->SetPushtotaxID(text("LSID"));
        item->SetNsrID(text("NSRID"));
        item->SetGJ(text("GJ"));
        item->SetXM(text("XM"));
        item->SetZZLX(text("ZZLX"));
        item->SetZZHM(text("ZZHM"));
        item->SetSYYLZHBH(text("SYYLZHBH"));
        item->SetBSJYM(text("BSJYM"));
        item->SetNDBF(money("NDBF"));
        item->SetYDBF(money("YDBF"));
        item->SetYDPJBF(money("YDPJBF"));
        item->SetJFQQ(text("JFQQ"));
        item->SetJFQZ(text("JFQZ"));
        item->SetBQKCJE(money("BQKCJE"));
        item->SetSBKCYF(text("SBKCYF"));
        item->SetSJXGSJ(text("SJXGSJ"));
        item->SetBDZT(text("BDZT"));
        Ref<IDBValue> deducted = f->FieldByName("DKBZ");
        item->SetDKZT(!deducted->IsNull() && deducted->AsCurrency() > Amount() ? "1" : "0");
        std::string nsrid, gh;
        FindPayee(item->GetZZLX(), item->GetZZHM(), nsrid, gh);
        item->SetGH(gh);
        return true;
    } catch (const std::exception& e) {
        Fail(core_.Error().get(), core_.Op("FillItemByQuery"), e);
        return false;
    }
}

int TKWO_YKYJ_ZBXSYYLBXManager::SaveObjects(IKWO_YKYJ_ZBXSYYLBXItems* items, IProgressView*) {
    if (!items)
        return -1;
    const int agent = ins::CurrentAgentId();
    const std::string month = ins::CurrentMonth();
    std::string reason;
    const std::string del =
        std::string("DELETE FROM ") + kPensionTable + " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF";
    const std::string insert = std::string("INSERT INTO ") + kPensionTable +
                               " (KJYWRID, SDYF, LSID, NSRID, GJ, XM, ZZLX, ZZHM, SYYLZHBH, BSJYM, NDBF, "
                               "YDBF, YDPJBF, JFQQ, JFQZ, SBKCYF, "
                               "BQKCJE, SJXGSJ, BDZT) VALUES (:KJYWRID, :SDYF, :LSID, :NSRID, :GJ, :XM, "
                               ":ZZLX, :ZZHM, :SYYLZHBH, :BSJYM, "
                               ":NDBF, :YDBF, :YDPJBF, :JFQQ, :JFQZ, :SBKCYF, :BQKCJE, :SJXGSJ, :BDZT)";
    auto failed = [&](const std::string& sql) {
        core_.Error()->SetError(1000002, kDbFailure);
        TraceError("[" + core_.Op("SaveObjects") + "] SQL ERROR:" + sql);
        return -1;
    };
    if (!ins::Execute(del, {{"KJYWRID", agent}, {"SDYF", month}}, reason))
        return failed(del);
    for (int i = 0; i < items->GetCount(); ++i) {
        Ref<IKWO_YKYJ_ZBXSYYLBXItem> r = items->GetItemAt(i);
        if (!ins::Execute(insert,
                          {{"KJYWRID", agent},
                           {"SDYF", month},
                           {"LSID", r->GetPushtotaxID()},
                           {"NSRID", r->GetNsrID()},
                           {"GJ", r->GetGJ()},
                           {"XM", r->GetXM()},
                           {"ZZLX", r->GetZZLX()},
                           {"ZZHM", r->GetZZHM()},
                           {"SYYLZHBH", r->GetSYYLZHBH()},
                           {"BSJYM", r->GetBSJYM()},
                           {"NDBF", r->GetNDBF()},
                           {"YDBF", r->GetYDBF()},
                           {"YDPJBF", r->GetYDPJBF()},
                           {"JFQQ", r->GetJFQQ()},
                           {"JFQZ", r->GetJFQZ()},
                           {"SBKCYF", r->GetSBKCYF()},
                           {"BQKCJE", r->GetBQKCJE()},
                           {"SJXGSJ", r->GetSJXGSJ()},
                           {"BDZT", r->GetBDZT()}},
                          reason))
            return failed(insert);
    }
    return 0;
}

bool TKWO_YKYJ_ZBXSYYLBXManager::SyncInfoFormNSRJCXXB() {
    return SyncPayeeIds(kPensionTable, core_.Error().get());
}

int TKWO_YKYJ_ZBXSYYLBXManager::DownLoadSYYLBXXX(Ref<IKWO_YKYJ_ZBXSYYLBXItems>& items, IProgressView* view) {
    TraceScope trace(core_.Op("DownLoadSYYLBXXX"));
    Ref<IProgressView> progress = ProgressViewOrDefault(view);
    progress->Show();
    progress->Start("正在下载保单信息，请稍等", 100, "进度");
    FinishOnExit finish(progress.get());
    try {
        const std::string month = ins::CurrentMonth();
        const std::string body = nlohmann::json{{"skssqq", ins::MonthFirstDay(month).DateText()},
                                                {"skssqz", ins::MonthLastDay(month).DateText()}}
                                     .dump();
        Ref<IKWO_YKYJ_ZBXSFPZInfo> voucher;
        if (LoadVoucher(kVoucherPension, voucher, core_.Error().get()) != 0)
            return -1;
        progress->SetPosition(10);
        std::string reply;
        if (PostToPlatform("J060", body, voucher->GetSFPZ(), reply, core_.Error().get()) != 0)
            return -1;
        progress->SetPosition(50);
        nlohmann::json answer = nlohmann::json::parse(reply, nullptr, false);
        if (answer.is_discarded()) {
            TraceError("[" + core_.Op("DownLoadSYYLBXXX") + "]反馈报文不合法");
            return -1;
        }
        if (!items)
            items = NewItems();
        items->Clear();
        auto data = answer.find("data");
        if (!answer.is_object() || data == answer.end() || !data->is_array()) {
            core_.Error()->SetError(1000001,
                                    "[" + core_.Op("DownLoadSYYLBXXX") + "]反馈报文中没有保单信息。");
            return -1;
        }
        Ref<IZZLXCodeDict> kinds = GetZZLXCodeDict();
        for (const nlohmann::json& e : *data) {
            if (!e.is_object())
                continue;
            Ref<IKWO_YKYJ_ZBXSYYLBXItem> r = NewItem();
            r->SetPushtotaxID(JsonText(e, "sxclsjid"));
            r->SetGJ(JsonText(e, "gj"));
            r->SetXM(JsonText(e, "xm"));
            r->SetZZLX(kinds->ToOldCode(JsonText(e, "zjlx")));
            r->SetZZHM(JsonText(e, "zjhm"));
            r->SetSYYLZHBH(JsonText(e, "syylzhbh"));
            r->SetBSJYM(JsonText(e, "bsjym"));
            r->SetNDBF(JsonAmount(e, "ndbf"));
            r->SetYDBF(JsonAmount(e, "ydbf"));
            r->SetYDPJBF(JsonAmount(e, "ydpjbf"));
            r->SetJFQQ(JsonText(e, "jfqq"));
            r->SetJFQZ(JsonText(e, "jfzq"));
            const std::string sbkcyf = JsonText(e, "sbkcyf");
            r->SetSBKCYF(sbkcyf.empty() ? month : DeductionMonth(sbkcyf));
            r->SetSJXGSJ(JsonText(e, "sjxgsj"));
            r->SetBQKCJE(Amount::Min(Amount::FromYuan(1000), MonthlyPremium(r->GetYDBF(), r->GetYDPJBF())));
            r->SetBDZT("01");
            std::string nsrid, gh;
            FindPayee(r->GetZZLX(), r->GetZZHM(), nsrid, gh);
            r->SetNsrID(nsrid);
            r->SetGH(gh);
            items->AddItem(r.get());
        }
        progress->SetPosition(60);
        ins::Transaction tx(ins::Database().get());
        const int result = SaveObjects(items.get(), progress.get());
        if (result == 0 && !tx.Commit()) {
            core_.Error()->SetError(1000002, kDbFailure);
            return -1;
        }
        progress->SetPosition(100);
        return result;
    } catch (const std::exception& e) {
        Fail(core_.Error().get(), core_.Op("DownLoadSYYLBXXX"), e);
        return -1;
    }
}

int TKWO_YKYJ_ZBXSYYLBXManager::UpLoadSYYLBXXX(IKWO_DeclareInfo* info, IProgressView* view) {
    TraceScope trace(core_.Op("UpLoadSYYLBXXX"));
    try {
        Ref<IKWO_YKYJ_ZBXSFPZInfo> voucher;
        if (LoadVoucher(kVoucherPension, voucher, core_.Error().get()) != 0)
            return -1;
        std::string body;
        const int built = GenerateData(info, body, view);
        if (built != 0)
            return built == 1 ? 0 : -1;
        std::string reply;
        if (PostToPlatform("J061", body, voucher->GetSFPZ(), reply, core_.Error().get()) != 0) {
            TraceError("[" + core_.Op("UpLoadSYYLBXXX") + "] 上传抵扣信息失败。");
            return -1;
        }
        if (MarkUploaded(voucher.get(), core_.Error().get()) != 0) {
            TraceError("[" + core_.Op("UpLoadSYYLBXXX") + "] 更新身份凭证信息失败。");
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        Fail(core_.Error().get(), core_.Op("UpLoadSYYLBXXX"), e);
        return -1;
    }
}

int TKWO_YKYJ_ZBXSYYLBXManager::GenerateData(IKWO_DeclareInfo* info, std::string& body, IProgressView*) {
    Ref<IKWO_YKYJ_SYYLBXManager> schedule = GetKWO_YKYJ_CategoryManager()->GetSYYLBXManager();
    if (!schedule) {
        core_.Error()->SetError(1, "税延养老保险管理组件未加载。");
        return -1;
    }
    const std::string month = ins::CurrentMonth();
    if (schedule->Init(month, false) != 0 ||
        (schedule->GetZeroList()->GetCount() > 0 && schedule->ClearZeroList() != 0)) {
        core_.Error()->Assign(schedule->GetErrorInfo().get());
        return -1;
    }
    const std::string sql =
        "SELECT S.NDBF, S.YDBF, S.SYYLZHBH, S.BSJYM, S.SBKCYF_Q, S.SBKCYF_Z, S.BQKCJE, P.XM, P.ZZLX, P.ZZHM, "
        "P.GJ "
        "FROM KWO_YKYJ_SYYLBXMXB S JOIN NSRJCXXZB P ON P.KJYWRID = S.KJYWRID AND P.NSRID = S.NSRID "
        "WHERE S.KJYWRID = :KJYWRID AND S.SDYF = :SDYF ORDER BY S.ROWID";
    std::string reason;
    Ref<IDBQuery> q = ins::OpenQuery(sql, {{"KJYWRID", ins::CurrentAgentId()}, {"SDYF", month}}, reason);
    if (!q) {
        core_.Error()->SetError(1000002, kDbFailure);
        TraceError("[" + core_.Op("UpLoadSYYLBXXX") + "] SQL ERROR:" + sql);
        return -1;
    }
    if (q->IsEof())
        return 1;
    Ref<IZZLXCodeDict> kinds = GetZZLXCodeDict();
    nlohmann::json rows = nlohmann::json::array();
    for (; !q->IsEof(); q->Next()) {
        Ref<IDBFields> f = q->GetFields();
        const Amount ydbf = f->FieldByName("YDBF")->AsCurrency();
        if (ydbf < Amount())
            continue;
        nlohmann::json row = {
            {"xm", f->FieldByName("XM")->AsString()},
            {"gj", f->FieldByName("GJ")->AsString()},
            {"zjlx", kinds->ToNewCode(f->FieldByName("ZZLX")->AsString())},
            {"zjhm", f->FieldByName("ZZHM")->AsString()},
            {"syylzhbh", f->FieldByName("SYYLZHBH")->AsString()},
            {"bsjym", f->FieldByName("BSJYM")->AsString()},
            {"sbkcyfq", ins::MonthFirstDay(f->FieldByName("SBKCYF_Q")->AsString()).DateText()},
            {"sbkcyfz", ins::MonthLastDay(f->FieldByName("SBKCYF_Z")->AsString()).DateText()},
            {"ydbf", ins::PlainNumber(ydbf)},
            {"bqkcje", ins::PlainNumber(f->FieldByName("BQKCJE")->AsCurrency())}};
        if (const Amount ndbf = f->FieldByName("NDBF")->AsCurrency(); ndbf > Amount())
            row["ndbf"] = ins::PlainNumber(ndbf);
        rows.push_back(std::move(row));
    }
    body = nlohmann::json{{"pzzldm", "BDA0610135"},
                          {"tbrsf", "扣缴义务人"},
                          {"skssqq", ins::MonthFirstDay(month).DateText()},
                          {"skssqz", ins::MonthLastDay(month).DateText()},
                          {"fbscsj", info ? info->GetSBSJ().DateTimeText() : std::string()},
                          {"mxsjx", std::move(rows)}}
               .dump();
    return 0;
}

int TKWO_YKYJ_ZBXSYYLBXManager::ImportToDKDJ(IKWO_YKYJ_ZBXSYYLBXItems* items, const std::string& sdxm,
                                             IProgressView* view) {
    TraceScope trace(core_.Op("ImportToDKDJ"));
    if (!items)
        return -1;
    Ref<IProgressView> progress = ProgressViewOrDefault(view);
    progress->Show();
    progress->Start("正在进行自动抵扣，请稍等", 100, "进度");
    FinishOnExit finish(progress.get());
    try {
        if (!SyncInfoFormNSRJCXXB())
            return -1;
        const std::string params = GetBaseFuncs()->SetParamValue("", "SDXM", sdxm);
        Ref<IKWO_YKYJ_TaxItems> rows;
        if (core_.LoadTaxItems(rows, sdxm, false) != 0)
            return -1;
        Ref<IKWO_YKYJ_ZBXSYYLBXItems> passed;
        if (VerifyObjects(items, rows.get(), passed, params) != 0)
            return -1;
        ins::Transaction tx(ins::Database().get());
        if (ImportToSDXMMX(rows.get(), passed.get(), sdxm) == 0 && ImportToSYYLMXB(passed.get()) == 0 &&
            tx.Commit())
            return 0;
        return -1;
    } catch (const std::exception& e) {
        Fail(core_.Error().get(), core_.Op("ImportToDKDJ"), e);
        return -1;
    }
}

int TKWO_YKYJ_ZBXSYYLBXManager::VerifyObjects(IKWO_YKYJ_ZBXSYYLBXItems* items, IKWO_YKYJ_TaxItems* taxItems,
                                              Ref<IKWO_YKYJ_ZBXSYYLBXItems>& passed,
                                              const std::string& params) {
    if (!items)
        return -1;
    if (!passed)
        passed = NewItems();
    passed->Clear();
    for (int i = 0; i < items->GetCount(); ++i) {
        Ref<IKWO_YKYJ_ZBXSYYLBXItem> r = items->GetItemAt(i);
        std::string field, message;
        if (r->Verify(taxItems, field, params, message) == 0)
            passed->AddItem(r.get());
        // A record cut to the cap passes and is reported with its warning.
        if (!message.empty())
            core_.Report(r->GetXM(), r->GetZZLX(), r->GetZZHM(), message);
    }
    core_.FinishReport(items->GetCount(), passed->GetCount());
    return 0;
}

int TKWO_YKYJ_ZBXSYYLBXManager::ImportToSDXMMX(IKWO_YKYJ_TaxItems* rows, IKWO_YKYJ_ZBXSYYLBXItems* passed,
                                               const std::string& sdxm) {
    Ref<IKWO_YKYJ_TaxItemManagerEx> manager = ItemManagerOf(sdxm);
    if (!manager) {
        TraceError("所得项目[" + sdxm + "]不存在");
        return -1;
    }
    Ref<IKWO_YKYJ_TaxItems> changed = manager->NewTaxItems();
    for (int i = 0; i < passed->GetCount(); ++i) {
        Ref<IKWO_YKYJ_ZBXSYYLBXItem> r = passed->GetItemAt(i);
        const std::vector<Ref<IKWO_YKYJ_TaxItem>> payeeRows = RowsOfPayee(rows, r->GetZZLX(), r->GetZZHM());
        if (payeeRows.empty())
            continue;
        // The month's one cap of the payee, over its whole income of the item, on its first row only.
        Amount income;
        for (const Ref<IKWO_YKYJ_TaxItem>& row : payeeRows)
            income += row->GetSRE();
        IKWO_YKYJ_TaxItem* first = payeeRows.front().get();
        SetRowAmount(first, "BQQTKC.SYYLBX", Amount::Min(PensionCap(income), r->GetBQKCJE()));
        first->Calc("");
        r->SetBQKCJE(RowAmount(first, "BQQTKC.SYYLBX"));
        // The month's calculation finds its work by this flag: without it a row deducted after a run
        // would keep its old tax.
        first->SetGXBZ(1);
        if (changed->IndexOfItem(first) < 0)
            changed->AddTaxItem(first);
    }
    return core_.SaveTaxItems(changed.get(), sdxm);
}

int TKWO_YKYJ_ZBXSYYLBXManager::ImportToSYYLMXB(IKWO_YKYJ_ZBXSYYLBXItems* passed) {
    const int agent = ins::CurrentAgentId();
    const std::string month = ins::CurrentMonth();
    // The row is found and replaced by the same keys, the check code among them.
    const std::string where =
        " WHERE KJYWRID = :KJYWRID AND NSRID = :NSRID AND SDYF = :SDYF AND SYYLZHBH = :SYYLZHBH AND BSJYM = "
        ":BSJYM";
    for (int i = 0; i < passed->GetCount(); ++i) {
        Ref<IKWO_YKYJ_ZBXSYYLBXItem> r = passed->GetItemAt(i);
        std::string reason;
        const std::string find = "SELECT 1 FROM KWO_YKYJ_SYYLBXMXB" + where;
        Ref<IDBQuery> q = ins::OpenQuery(find,
                                         {{"KJYWRID", agent},
                                          {"NSRID", r->GetNsrID()},
                                          {"SDYF", month},
                                          {"SYYLZHBH", r->GetSYYLZHBH()},
                                          {"BSJYM", r->GetBSJYM()}},
                                         reason);
        std::string sql = find;
        bool ok = static_cast<bool>(q);
        if (ok) {
            sql =
                q->IsEof()
                    ? "INSERT INTO KWO_YKYJ_SYYLBXMXB (KJYWRID, SYYLZHBH, SDYF, NSRID, BSJYM, SBKCYF_Q, "
                      "SBKCYF_Z, NDBF, YDBF, BQKCJE, SJLY, LSID) VALUES (:KJYWRID, :SYYLZHBH, :SDYF, :NSRID, "
                      ":BSJYM, :SBKCYF, :SBKCYF, :NDBF, :YDBF, :BQKCJE, 0, :LSID)"
                    : "UPDATE KWO_YKYJ_SYYLBXMXB SET SBKCYF_Q = :SBKCYF, SBKCYF_Z = :SBKCYF, NDBF = :NDBF, "
                      "YDBF = :YDBF, BQKCJE = :BQKCJE, SJLY = 0, LSID = :LSID" +
                          where;
            ok = ins::Execute(sql,
                              {{"KJYWRID", agent},
                               {"SYYLZHBH", r->GetSYYLZHBH()},
                               {"SDYF", month},
                               {"NSRID", r->GetNsrID()},
                               {"BSJYM", r->GetBSJYM()},
                               {"SBKCYF", r->GetSBKCYF()},
                               {"NDBF", r->GetNDBF()},
                               {"YDBF", MonthlyPremium(r->GetYDBF(), r->GetYDPJBF())},
                               {"BQKCJE", r->GetBQKCJE()},
                               {"LSID", r->GetPushtotaxID()}},
                              reason);
        }
        if (!ok) {
            core_.Error()->SetError(1000002, kDbFailure);
            TraceError("[" + core_.Op("ImportToSYYLMXB") + "] SQL ERROR:" + sql);
            return -1;
        }
    }
    return 0;
}

int TKWO_YKYJ_ZBXSYYLBXManager::ExportObjects(IKWO_YKYJ_ZBXSYYLBXItems* items, const std::string& fileName,
                                              IProgressView*) {
    TraceScope trace(core_.Op("ExportObjects"));
    try {
        const std::string templ = GetSubAppInfo()->GetTemplatesPath() + "中保信税延养老保险导出模板.xlsx";
        std::error_code ec;
        if (!std::filesystem::is_regular_file(templ, ec)) {
            core_.Error()->SetErrorMsg("导出失败，模板文件不存在。");
            return -1;
        }
        Ref<IExcelService> excel = GetExcelService();
        excel->Clear();
        if (!excel->LoadFromFile(templ)) {
            core_.Error()->SetError(1, "读取模板文件[" + templ + "]出错！");
            return -1;
        }
        Ref<IExcelSheet> sheet = excel->GetActiveSheet();
        for (int n = 0; items && n < items->GetCount(); ++n) {
            Ref<IKWO_YKYJ_ZBXSYYLBXItem> r = items->GetItemAt(n);
            const std::string cells[] = {r->GetGH(),
                                         r->GetXM(),
                                         CountryName(r->GetGJ()),
                                         KindName(r->GetZZLX()),
                                         r->GetZZHM(),
                                         r->GetSYYLZHBH(),
                                         r->GetBSJYM(),
                                         r->GetYDBF().Format(2),
                                         r->GetNDBF().Format(2),
                                         r->GetYDPJBF().Format(2),
                                         r->GetJFQQ(),
                                         r->GetJFQZ(),
                                         r->GetSBKCYF(),
                                         DKZTCaption(r->GetDKZT()),
                                         r->GetSJXGSJ()};
            for (int col = 0; col < static_cast<int>(std::size(cells)); ++col)
                sheet->SetCellText(col, n + 1, cells[col]);
        }
        if (!excel->SaveToFile(fileName)) {
            core_.Error()->SetError(1, "写文件失败，失败原因：" + excel->GetLastErrorText());
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        Fail(core_.Error().get(), core_.Op("ExportObjects"), e);
        return -1;
    }
}

int TKWO_YKYJ_ZBXSYYLBXManager::PrintObjects(IKWO_YKYJ_ZBXSYYLBXItems* items) {
    TraceScope trace(core_.Op("PrintObjects"));
    try {
        const std::string reports = GetSubAppInfo()->GetReportsPath();
        std::error_code ec;
        if (!std::filesystem::is_regular_file(reports + "rpt_zbxsyylbx.xml", ec)) {
            GetUIService()->ShowInfo("没有找到相应的配置文件[rpt_zbxsyylbx.xml]！", 0);
            return -1;
        }
        Ref<IDataSet> data = NewDataSet();
        for (auto [name, width] : {std::pair{"GH", 80},
                                   {"XM", 100},
                                   {"GJ", 100},
                                   {"ZZLX", 100},
                                   {"ZZHM", 100},
                                   {"SYYLZHBH", 140},
                                   {"BSJYM", 100}})
            data->AddField(name, width);
        for (const char* name : {"YDBF", "NDBF", "YDPJBF"})
            data->AddFloatField(name);
        for (const char* name : {"JFQQ", "JFQZ", "SBKCYF", "DKZT"})
            data->AddField(name, 100);
        data->AddField("SJXGSJ", 140);
        for (int n = 0; items && n < items->GetCount(); ++n) {
            Ref<IKWO_YKYJ_ZBXSYYLBXItem> r = items->GetItemAt(n);
            data->Append();
            data->Set("GH", r->GetGH());
            data->Set("XM", r->GetXM());
            data->Set("GJ", CountryName(r->GetGJ()));
            data->Set("ZZLX", KindName(r->GetZZLX()));
            data->Set("ZZHM", r->GetZZHM());
            data->Set("SYYLZHBH", r->GetSYYLZHBH());
            data->Set("BSJYM", r->GetBSJYM());
            data->Set("YDBF", r->GetYDBF().ToDouble());
            data->Set("NDBF", r->GetNDBF().ToDouble());
            data->Set("YDPJBF", r->GetYDPJBF().ToDouble());
            data->Set("JFQQ", r->GetJFQQ());
            data->Set("JFQZ", r->GetJFQZ());
            data->Set("SBKCYF", r->GetSBKCYF());
            data->Set("DKZT", DKZTCaption(r->GetDKZT()));
            data->Set("SJXGSJ", r->GetSJXGSJ());
        }
        std::string error;
        if (!PrintDataSet(data.get(), reports + "nsrjcxxNJXX.rav", reports + "rpt_zbxsyylbx.xml",
                          reports + "PrinterSet.xml", printFile_, error)) {
            GetUIService()->ShowInfo(error, 0);
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        Fail(core_.Error().get(), core_.Op("PrintObjects"), e);
        return -1;
    }
}

}  // namespace kwo
