#include "withholding/declare/platform/ZBXSYJKBXManager.h"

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

constexpr const char* kClass = "TKWO_YKYJ_ZBXSYJKBXManager";

// "yyyy-MM-dd" of a stored or sent date text; the text itself when it is no date.
std::string DayOf(const std::string& text) {
    std::optional<DateTime> d = DateTime::Parse(text);
    return d ? d->DateText() : text;
}

}  // namespace

TKWO_YKYJ_ZBXSYJKBXManager::TKWO_YKYJ_ZBXSYJKBXManager() : core_(kClass) {}

Ref<IKWO_YKYJ_ZBXSYJKBXQueryCondition> TKWO_YKYJ_ZBXSYJKBXManager::NewQueryCondition() {
    Ref<IKWO_YKYJ_ZBXSYJKBXQueryCondition> c(new TKWO_YKYJ_ZBXSYJKBXQueryCondition);
    c->SetBDZT("01");
    return c;
}

// Storage.

bool TKWO_YKYJ_ZBXSYJKBXManager::MakeUpQuerySQL(std::string& sql) {
    sql.clear();
    try {
        const std::string deducted = core_.DeductedPayees("SYJKBX");
        if (deducted.empty())
            return false;
        // The filters are bound values: :XMF/:BDZTF/:SYSBMF switch them on.
        sql = std::string("SELECT Z.*, D.SYJKBX AS DKBZ FROM ") + kHealthTable + " Z LEFT JOIN (" + deducted +
              ") D ON D.NSRID = Z.NSRID WHERE Z.KJYWRID = :KJYWRID AND date(Z.BDSXRQ) <= :FIRSTDAY "
              "AND Z.SDYF = :SDYF AND (:XMF = 0 OR Z.XM LIKE :XM ESCAPE '\\') "
              "AND (:BDZTF = 0 OR Z.BDZT = :BDZT) AND (:SYSBMF = 0 OR Z.SYSBM LIKE :SYSBM ESCAPE '\\')";
        return true;
    } catch (const std::exception& e) {
        Fail(core_.Error().get(), core_.Op("MakeUpQuerySQL"), e);
        sql.clear();
        return false;
    }
}

int TKWO_YKYJ_ZBXSYJKBXManager::LoadObjects(Ref<IKWO_YKYJ_ZBXSYJKBXItems>& items,
                                            IKWO_YKYJ_ZBXSYJKBXQueryCondition* condition,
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
        const std::string month = ins::CurrentMonth();
        const std::string xm = condition ? condition->GetXM() : "";
        const std::string bdzt = condition ? condition->GetBDZT() : "";
        const std::string sysbm = condition ? condition->GetSYSBM() : "";
        const std::string dkzt = condition ? condition->GetDKZT() : "";
        std::string reason;
        Ref<IDBQuery> q = ins::OpenQuery(sql,
                                         {{"KJYWRID", ins::CurrentAgentId()},
                                          {"SDYF", month},
                                          {"FIRSTDAY", ins::MonthFirstDay(month).DateText()},
                                          {"XMF", xm.empty() ? 0 : 1},
                                          {"XM", LikeAnywhere(xm)},
                                          {"BDZTF", bdzt.empty() || bdzt == "00" ? 0 : 1},
                                          {"BDZT", bdzt},
                                          {"SYSBMF", sysbm.empty() ? 0 : 1},
                                          {"SYSBM", LikeAnywhere(sysbm)}},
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
                IErrorInfo::FormatText("正在加载[%s]信息[%d/%d]，请稍等...", "商业健康保险", i + 1, count));
            Ref<IKWO_YKYJ_ZBXSYJKBXItem> item = NewItem();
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

bool TKWO_YKYJ_ZBXSYJKBXManager::FillItemByQuery(IKWO_YKYJ_ZBXSYJKBXItem* item, IDBQuery* query) {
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
        item->SetSYSBM(text("SYSBM"));
        item->SetBDSXRQ(text("BDSXRQ"));
        item->SetSJXGSJ(text("SJXGSJ"));
        item->SetBDZT(text("BDZT"));
        item->SetNDBF(money("NDBF"));
        item->SetYDBF(money("YDBF"));
        item->SetYDKDKBF(money("YDKDKBF"));
        item->SetNDKDKBF(money("NDKDKBF"));
        item->SetBQKCJE(money("BQKCJE"));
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

int TKWO_YKYJ_ZBXSYJKBXManager::SaveObjects(IKWO_YKYJ_ZBXSYJKBXItems* items, IProgressView*) {
    if (!items)
        return -1;
    const int agent = ins::CurrentAgentId();
    const std::string month = ins::CurrentMonth();
    std::string reason;
    const std::string del =
        std::string("DELETE FROM ") + kHealthTable + " WHERE KJYWRID = :KJYWRID AND SDYF = :SDYF";
    const std::string insert =
        std::string("INSERT INTO ") + kHealthTable +
        " (KJYWRID, SDYF, LSID, NSRID, XM, GJ, ZZLX, ZZHM, SYSBM, NDBF, YDBF, NDKDKBF, YDKDKBF, BQKCJE, "
        "BDSXRQ, "
        "SJXGSJ, BDZT) VALUES (:KJYWRID, :SDYF, :LSID, :NSRID, :XM, :GJ, :ZZLX, :ZZHM, :SYSBM, :NDBF, :YDBF, "
        ":NDKDKBF, :YDKDKBF, :BQKCJE, :BDSXRQ, :SJXGSJ, :BDZT)";
    auto failed = [&](const std::string& sql) {
        core_.Error()->SetError(1000002, kDbFailure);
        TraceError("[" + core_.Op("SaveObjects") + "] SQL ERROR:" + sql);
        return -1;
    };
    if (!ins::Execute(del, {{"KJYWRID", agent}, {"SDYF", month}}, reason))
        return failed(del);
    for (int i = 0; i < items->GetCount(); ++i) {
        Ref<IKWO_YKYJ_ZBXSYJKBXItem> r = items->GetItemAt(i);
        if (!ins::Execute(insert,
                          {{"KJYWRID", agent},
                           {"SDYF", month},
                           {"LSID", r->GetPushtotaxID()},
                           {"NSRID", r->GetNsrID()},
                           {"XM", r->GetXM()},
                           {"GJ", r->GetGJ()},
                           {"ZZLX", r->GetZZLX()},
                           {"ZZHM", r->GetZZHM()},
                           {"SYSBM", r->GetSYSBM()},
                           {"NDBF", r->GetNDBF()},
                           {"YDBF", r->GetYDBF()},
                           {"NDKDKBF", r->GetNDKDKBF()},
                           {"YDKDKBF", r->GetYDKDKBF()},
                           {"BQKCJE", r->GetBQKCJE()},
                           {"BDSXRQ", r->GetBDSXRQ()},
                           {"SJXGSJ", r->GetSJXGSJ()},
                           {"BDZT", r->GetBDZT()}},
                          reason))
            return failed(insert);
    }
    return 0;
}

bool TKWO_YKYJ_ZBXSYJKBXManager::SyncInfoFormNSRJCXXB() {
    return SyncPayeeIds(kHealthTable, core_.Error().get());
}

// Exchange with the platform.

int TKWO_YKYJ_ZBXSYJKBXManager::DownLoadSYJKBXXX(Ref<IKWO_YKYJ_ZBXSYJKBXItems>& items, IProgressView* view) {
    TraceScope trace(core_.Op("DownLoadSYJKBXXX"));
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
        if (LoadVoucher(kVoucherHealth, voucher, core_.Error().get()) != 0)
            return -1;
        progress->SetPosition(10);
        std::string reply;
        if (PostToPlatform("J024", body, voucher->GetSFPZ(), reply, core_.Error().get()) != 0)
            return -1;
        progress->SetPosition(50);
        nlohmann::json answer = nlohmann::json::parse(reply, nullptr, false);
        if (answer.is_discarded()) {
            TraceError("[" + core_.Op("DownLoadSYJKBXXX") + "]反馈报文不合法");
            return -1;
        }
        if (!items)
            items = NewItems();
        items->Clear();
        auto data = answer.find("data");
        if (!answer.is_object() || data == answer.end() || !data->is_array()) {
            core_.Error()->SetError(1000001,
                                    "[" + core_.Op("DownLoadSYJKBXXX") + "]反馈报文中没有保单信息。");
            return -1;
        }
        Ref<IZZLXCodeDict> kinds = GetZZLXCodeDict();
        for (const nlohmann::json& e : *data) {
            if (!e.is_object())
                continue;
            Ref<IKWO_YKYJ_ZBXSYJKBXItem> r = NewItem();
            r->SetPushtotaxID(JsonText(e, "sxclsjid"));
            r->SetGJ(JsonText(e, "gj"));
            r->SetXM(JsonText(e, "xm"));
            r->SetZZLX(kinds->ToOldCode(JsonText(e, "zjlx")));
            r->SetZZHM(JsonText(e, "zjhm"));
            r->SetSYSBM(JsonText(e, "ssyhm"));
            r->SetNDBF(JsonAmount(e, "ndbf"));
            r->SetYDBF(JsonAmount(e, "ydbf"));
            r->SetNDKDKBF(JsonAmount(e, "ndkdkbf"));
            r->SetYDKDKBF(JsonAmount(e, "ydkdkbf"));
            r->SetBDSXRQ(JsonText(e, "bdsxrq"));
            r->SetSJXGSJ(JsonText(e, "sjxgsj"));
            r->SetBQKCJE(r->GetYDKDKBF());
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
        Fail(core_.Error().get(), core_.Op("DownLoadSYJKBXXX"), e);
        return -1;
    }
}

int TKWO_YKYJ_ZBXSYJKBXManager::UpLoadSYJKBXXX(IKWO_DeclareInfo* info, IProgressView* view) {
    TraceScope trace(core_.Op("UpLoadSYJKBXXX"));
    try {
        Ref<IKWO_YKYJ_ZBXSFPZInfo> voucher;
        if (LoadVoucher(kVoucherHealth, voucher, core_.Error().get()) != 0)
            return -1;
        std::string body;
        const int built = GenerateData(info, body, view);
        if (built != 0)
            return built == 1 ? 0 : -1;
        std::string reply;
        if (PostToPlatform("J025", body, voucher->GetSFPZ(), reply, core_.Error().get()) != 0) {
            TraceError("[" + core_.Op("UpLoadSYJKBXXX") + "] 上传抵扣信息失败。");
            return -1;
        }
        if (MarkUploaded(voucher.get(), core_.Error().get()) != 0) {
            TraceError("[" + core_.Op("UpLoadSYJKBXXX") + "] 更新身份凭证信息失败。");
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        Fail(core_.Error().get(), core_.Op("UpLoadSYJKBXXX"), e);
        return -1;
    }
}

int TKWO_YKYJ_ZBXSYJKBXManager::GenerateData(IKWO_DeclareInfo* info, std::string& body, IProgressView*) {
    Ref<IKWO_YKYJ_SYJKBXManager> schedule = GetKWO_YKYJ_CategoryManager()->GetSYJKBXManager();
    if (!schedule) {
        core_.Error()->SetError(1, "商业健康保险管理组件未加载。");
        return -1;
    }
    const std::string month = ins::CurrentMonth();
    // The schedule is brought up to date first: rows of payees without an amount are not reported.
    if (schedule->Init(month, 0, false) != 0 ||
        (schedule->GetZeroList()->GetCount() > 0 && schedule->ClearZeroList() != 0)) {
        core_.Error()->Assign(schedule->GetErrorInfo().get());
        return -1;
    }
    const std::string sql =
        "SELECT S.NDBF, S.YDBF, S.BDSXRQ, S.SYSBM, S.BQKCJE, P.XM, P.ZZLX, P.ZZHM, P.GJ FROM "
        "KWO_YKYJ_SYJKBXMXB S "
        "JOIN NSRJCXXZB P ON P.KJYWRID = S.KJYWRID AND P.NSRID = S.NSRID WHERE S.KJYWRID = :KJYWRID AND "
        "S.SDYF = :SDYF ORDER BY S.ROWID";
    std::string reason;
    Ref<IDBQuery> q = ins::OpenQuery(sql, {{"KJYWRID", ins::CurrentAgentId()}, {"SDYF", month}}, reason);
    if (!q) {
        core_.Error()->SetError(1000002, kDbFailure);
        TraceError("[" + core_.Op("UpLoadSYJKBXXX") + "] SQL ERROR:" + sql);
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
        nlohmann::json row = {{"xm", f->FieldByName("XM")->AsString()},
                              {"gj", f->FieldByName("GJ")->AsString()},
                              {"zjlx", kinds->ToNewCode(f->FieldByName("ZZLX")->AsString())},
                              {"zjhm", f->FieldByName("ZZHM")->AsString()},
                              {"ssyhm", f->FieldByName("SYSBM")->AsString()},
                              {"bdsxrq", DayOf(f->FieldByName("BDSXRQ")->AsString())},
                              {"ydbf", ins::PlainNumber(ydbf)},
                              {"bqkcje", ins::PlainNumber(f->FieldByName("BQKCJE")->AsCurrency())}};
        if (const Amount ndbf = f->FieldByName("NDBF")->AsCurrency(); ndbf > Amount())
            row["ndbf"] = ins::PlainNumber(ndbf);
        rows.push_back(std::move(row));
    }
    body = nlohmann::json{{"pzzldm", "BDA0610135"},
                          {"skssqq", ins::MonthFirstDay(month).DateText()},
                          {"skssqz", ins::MonthLastDay(month).DateText()},
                          {"fbscsj", info ? info->GetSBSJ().DateTimeText() : std::string()},
                          {"mxsjx", std::move(rows)}}
               .dump();
    return 0;
}

// Automatic deduction.

int TKWO_YKYJ_ZBXSYJKBXManager::ImportToDKDJ(IKWO_YKYJ_ZBXSYJKBXItems* items, const std::string& sdxm,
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
        if (core_.LoadTaxItems(rows, sdxm, true) != 0)
            return -1;
        Ref<IKWO_YKYJ_ZBXSYJKBXItems> passed;
        if (VerifyObjects(items, rows.get(), passed, params) != 0)
            return -1;
        ins::Transaction tx(ins::Database().get());
        if (ImportToSDXMMX(rows.get(), passed.get(), sdxm) == 0 && ImportToSYJKMXB(passed.get()) == 0 &&
            tx.Commit())
            return 0;
        return -1;
    } catch (const std::exception& e) {
        Fail(core_.Error().get(), core_.Op("ImportToDKDJ"), e);
        return -1;
    }
}

int TKWO_YKYJ_ZBXSYJKBXManager::VerifyObjects(IKWO_YKYJ_ZBXSYJKBXItems* items, IKWO_YKYJ_TaxItems* taxItems,
                                              Ref<IKWO_YKYJ_ZBXSYJKBXItems>& passed,
                                              const std::string& params) {
    if (!items)
        return -1;
    if (!passed)
        passed = NewItems();
    passed->Clear();
    for (int i = 0; i < items->GetCount(); ++i) {
        Ref<IKWO_YKYJ_ZBXSYJKBXItem> r = items->GetItemAt(i);
        std::string field, message;
        if (r->Verify(taxItems, field, params, message) == 0)
            passed->AddItem(r.get());
        else
            core_.Report(r->GetXM(), r->GetZZLX(), r->GetZZHM(), message);
    }
    core_.FinishReport(items->GetCount(), passed->GetCount());
    return 0;
}

int TKWO_YKYJ_ZBXSYJKBXManager::ImportToSDXMMX(IKWO_YKYJ_TaxItems* rows, IKWO_YKYJ_ZBXSYJKBXItems* passed,
                                               const std::string& sdxm) {
    Ref<IKWO_YKYJ_TaxItemManagerEx> manager = ItemManagerOf(sdxm);
    if (!manager) {
        TraceError("所得项目[" + sdxm + "]不存在");
        return -1;
    }
    Ref<IKWO_YKYJ_TaxItems> changed = manager->NewTaxItems();
    for (int i = 0; i < passed->GetCount(); ++i) {
        Ref<IKWO_YKYJ_ZBXSYJKBXItem> r = passed->GetItemAt(i);
        for (const Ref<IKWO_YKYJ_TaxItem>& row : RowsOfPayee(rows, r->GetZZLX(), r->GetZZHM())) {
            SetRowAmount(row.get(), "BQQTKC.SYJKBX", r->GetBQKCJE());
            row->Calc("");
            row->SetGXBZ(1);
            if (changed->IndexOfItem(row.get()) < 0)
                changed->AddTaxItem(row.get());
        }
    }
    return core_.SaveTaxItems(changed.get(), sdxm);
}

int TKWO_YKYJ_ZBXSYJKBXManager::ImportToSYJKMXB(IKWO_YKYJ_ZBXSYJKBXItems* passed) {
    const int agent = ins::CurrentAgentId();
    const std::string month = ins::CurrentMonth();
    const std::string where =
        " WHERE KJYWRID = :KJYWRID AND NSRID = :NSRID AND SDYF = :SDYF AND SYSBM = :SYSBM";
    for (int i = 0; i < passed->GetCount(); ++i) {
        Ref<IKWO_YKYJ_ZBXSYJKBXItem> r = passed->GetItemAt(i);
        std::string reason;
        const std::string find = "SELECT 1 FROM KWO_YKYJ_SYJKBXMXB" + where;
        Ref<IDBQuery> q = ins::OpenQuery(
            find, {{"KJYWRID", agent}, {"NSRID", r->GetNsrID()}, {"SDYF", month}, {"SYSBM", r->GetSYSBM()}},
            reason);
        std::string sql = find;
        bool ok = static_cast<bool>(q);
        if (ok) {
            sql = q->IsEof()
                      ? "INSERT INTO KWO_YKYJ_SYJKBXMXB (KJYWRID, SYSBM, SDYF, NSRID, QSRQ, ZZRQ, BZ, NDBF, "
                        "YDBF, BQKCJE, BDSXRQ, SJLY, LSID) VALUES (:KJYWRID, :SYSBM, :SDYF, :NSRID, :QSRQ, "
                        ":ZZRQ, '', :NDBF, :YDBF, :BQKCJE, :BDSXRQ, 0, :LSID)"
                      : "UPDATE KWO_YKYJ_SYJKBXMXB SET QSRQ = :QSRQ, ZZRQ = :ZZRQ, BZ = '', NDBF = :NDBF, "
                        "YDBF = :YDBF, BQKCJE = :BQKCJE, BDSXRQ = :BDSXRQ, SJLY = 0, LSID = :LSID" +
                            where;
            ok = ins::Execute(sql,
                              {{"KJYWRID", agent},
                               {"SYSBM", r->GetSYSBM()},
                               {"SDYF", month},
                               {"NSRID", r->GetNsrID()},
                               {"QSRQ", ins::MonthFirstDay(month).DateText()},
                               {"ZZRQ", ins::MonthLastDay(month).DateText()},
                               {"NDBF", r->GetNDBF()},
                               {"YDBF", r->GetYDBF()},
                               {"BQKCJE", r->GetBQKCJE()},
                               {"BDSXRQ", DayOf(r->GetBDSXRQ())},
                               {"LSID", r->GetPushtotaxID()}},
                              reason);
        }
        if (!ok) {
            core_.Error()->SetError(1000002, kDbFailure);
            TraceError("[" + core_.Op("ImportToSYJKMXB") + "] SQL ERROR:" + sql);
            return -1;
        }
    }
    return 0;
}

// Export and print.

int TKWO_YKYJ_ZBXSYJKBXManager::ExportObjects(IKWO_YKYJ_ZBXSYJKBXItems* items, const std::string& fileName,
                                              IProgressView*) {
    TraceScope trace(core_.Op("ExportObjects"));
    try {
        const std::string templ = GetSubAppInfo()->GetTemplatesPath() + "中保信商业健康保险导出模板.xlsx";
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
            Ref<IKWO_YKYJ_ZBXSYJKBXItem> r = items->GetItemAt(n);
            const std::string cells[] = {r->GetGH(),
                                         r->GetXM(),
                                         CountryName(r->GetGJ()),
                                         KindName(r->GetZZLX()),
                                         r->GetZZHM(),
                                         r->GetSYSBM(),
                                         r->GetNDBF().Format(2),
                                         r->GetNDKDKBF().Format(2),
                                         r->GetYDBF().Format(2),
                                         r->GetYDKDKBF().Format(2),
                                         r->GetBDSXRQ(),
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

int TKWO_YKYJ_ZBXSYJKBXManager::PrintObjects(IKWO_YKYJ_ZBXSYJKBXItems* items) {
    TraceScope trace(core_.Op("PrintObjects"));
    try {
        const std::string reports = GetSubAppInfo()->GetReportsPath();
        std::error_code ec;
        if (!std::filesystem::is_regular_file(reports + "rpt_zbxsyjkbx.xml", ec)) {
            GetUIService()->ShowInfo("没有找到相应的配置文件[rpt_zbxsyjkbx.xml]！", 0);
            return -1;
        }
        Ref<IDataSet> data = NewDataSet();
        for (auto [name, width] :
             {std::pair{"GH", 80}, {"XM", 100}, {"GJ", 100}, {"ZZLX", 100}, {"ZZHM", 100}, {"SYSBM", 140}})
            data->AddField(name, width);
        for (const char* name : {"NDBF", "NDKDKBF", "YDBF", "YDKDKBF"})
            data->AddFloatField(name);
        for (const char* name : {"BDSXRQ", "DKZT", "SJXGSJ"})
            data->AddField(name, 140);
        for (int n = 0; items && n < items->GetCount(); ++n) {
            Ref<IKWO_YKYJ_ZBXSYJKBXItem> r = items->GetItemAt(n);
            data->Append();
            data->Set("GH", r->GetGH());
            data->Set("XM", r->GetXM());
            data->Set("GJ", CountryName(r->GetGJ()));
            data->Set("ZZLX", KindName(r->GetZZLX()));
            data->Set("ZZHM", r->GetZZHM());
            data->Set("SYSBM", r->GetSYSBM());
            data->Set("NDBF", r->GetNDBF().ToDouble());
            data->Set("NDKDKBF", r->GetNDKDKBF().ToDouble());
            data->Set("YDBF", r->GetYDBF().ToDouble());
            data->Set("YDKDKBF", r->GetYDKDKBF().ToDouble());
            data->Set("BDSXRQ", r->GetBDSXRQ());
            data->Set("DKZT", DKZTCaption(r->GetDKZT()));
            data->Set("SJXGSJ", r->GetSJXGSJ());
        }
        std::string error;
        if (!PrintDataSet(data.get(), reports + "nsrjcxxNJXX.rav", reports + "rpt_zbxsyjkbx.xml",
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
