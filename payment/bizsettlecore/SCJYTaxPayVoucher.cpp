// The prints and vouchers of the business-income payment: the history list, the electronic vouchers
// of a paid declaration (J070), the bank-side voucher (J104, stored in SCJY_YHDJKPZ) and its
// cancellation (J103), and the spreadsheet export.

#include <filesystem>

#include <fstream>
#include <nlohmann/json.hpp>
#include "framework/core/WholeFile.h"

#include "declaring/rows/FigureCaptions.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/corehub/GlobalVarsIntf.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/ServiceLocator.h"
#include "framework/module/SqlFormat.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/BaseFuncsIntf.h"
#include "framework/services/ExcelServiceIntf.h"
#include "outside/hdxx/HDXXManagerIntf.h"
#include "outside/ravelin/DataSet.h"
#include "outside/tessera/BoundStatements.h"
#include "payment/PaymentTexts.h"
#include "payment/bizsettlecore/SCJYTaxPayManager.h"
#include "payment/settlecore/SettleSupport.h"

namespace kwo {

namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;
using settle::Text;

namespace {

std::string KindName(ISCJYTZZXX* investor) {
    Ref<IZZLXCodeDict> dict = GetZZLXCodeDict();
    return dict ? dict->GetZZLXName(std::to_string(investor->GetZZLX())) : "";
}

// "预缴纳税申报", "年度核定申报" (annual sub-kind 1) or "年度汇算清缴".
std::string ReportKind(ITaxPayItem* item) {
    Ref<ISCJYDeclareInfo> info = item->GetDeclareInfo();
    if (info->GetSBLB() == 1)
        return kPrepaymentDeclarationKind;
    return info->GetNDSBLX() == 1 ? "年度核定申报" : kAnnualSettlementKind;
}

std::string Day(DateTime value) {
    return value.IsEmptyDate() ? "" : value.DateText();
}

}  // namespace

std::string TSCJYTaxPayManager::BizHistoryText(int state) {
    static const char* const texts[] = {"未扣款",   "扣款成功",   "扣款失败",
                                        "无需扣款", "扣款已冻结", "已扣款未反馈"};
    return state >= 0 && state <= 5 ? texts[state] : "";
}

std::string TSCJYTaxPayManager::DeclarationTable(ITaxPayItem* item) {
    return item->GetDeclareInfo()->GetSBLB() == 1 ? "SCJY_YJSB_TZZXX" : "SCJY_NDSB_CZZS_TZZXX";
}

int TSCJYTaxPayManager::PrintObjects(ITaxPayItems* items, IProgressView* progress) {
    return Guarded("PrintObjects", [&] {
        error_->Clear();
        if (!items || items->GetCount() == 0) {
            error_->SetError(1, kNothingToProcessText);
            return -1;
        }
        Ref<IProgressView> view = ProgressViewOrDefault(progress);
        Ref<IDataSet> rows = NewDataSet();
        for (const char* field : {"XM", "ZZLX", "ZZHM", "SSSKQQ", "SSSKQZ", "KKSJ", "BBLX"})
            rows->AddField(field, 40);
        rows->AddFloatField("YBTSE");
        rows->AddField("KKZT", 40);
        view->Start("正在准备数据", items->GetCount(), "进度");
        for (int i = 0; i < items->GetCount(); ++i) {
            view->SetPosition(i + 1);
            Ref<ITaxPayItem> item = items->GetTaxPayItem(i);
            Ref<ISCJYTZZXX> investor = item->Investor();
            Ref<ISCJYQYXX> enterprise = item->Enterprise();
            rows->Append();
            rows->Set("XM", investor->GetTZZXM());
            rows->Set("ZZLX", KindName(investor.get()));
            rows->Set("ZZHM", investor->GetZZHM());
            rows->Set("SSSKQQ", Day(enterprise->GetSKSSQQ()));
            rows->Set("SSSKQZ", Day(enterprise->GetSKSSQZ()));
            rows->Set("KKSJ", investor->GetKKSJ().substr(0, 10));
            rows->Set("BBLX", ReportKind(item.get()));
            rows->Set("YBTSE", investor->GetYBTSE().ToDouble());
            rows->Set("KKZT", BizHistoryText(investor->GetKKZT()));
        }
        view->Finish();
        Ref<IKjywrInfo> agent = GetKjywrInfo();
        Ref<IStringList> params = GetListService()->NewStringList();
        params->SetValue("kjywrbm", agent->GetKJYWRBM());
        params->SetValue("kjywrmc", agent->GetKJYWRMC());
        params->SetValue("date", DateTime::Today().DateText());
        const std::string folder = GetSCJYAppInfo()->GetReportsPath();
        std::string message;
        if (!GetStageBridge()->PrintReport(folder + "rpt_ScjyTaxPayLSCX.rav",
                                           folder + "rpt_ScjyTaxPayLSCX.xml", folder + "PrinterSet.xml", 1, 1,
                                           0, rows.get(), params.get(), message,
                                           GetListService()->NewStringList().get())) {
            error_->SetError(2002024, message);
            return -1;
        }
        lastPrint_ = message;
        return 0;
    });
}

int TSCJYTaxPayManager::PrintJKPZ(std::string& params, ITaxPayItem* item, IProgressView* progress) {
    return GuardedShown("PrintJKPZ", item != nullptr, progress, "正在获取缴款凭证", 50, [&](IProgressView*) {
        if (DoDownLoadJKPZ(params, item) != 0)
            return -1;
        return DoUpdateJKPZDYCS(item);
    });
}

int TSCJYTaxPayManager::DoDownLoadJKPZ(std::string& params, ITaxPayItem* item) {
    TraceScope trace(Where("DoDownLoadJKPZ"));
    Ref<ITZZXXItem> assessed = Assessed(item, "DoDownLoadJKPZ");
    if (!assessed) {
        error_->SetError(1, "该投资人与当前企业不存在投资关系，不能打印电子缴款凭证。");
        return -1;
    }
    const ordered_json body = {{"djxh", assessed->GetDJXH()}, {"dzsphm", item->GetDZSPHM()}};
    std::string answer;
    if (!Post("J070", body.dump(), answer, "DoDownLoadJKPZ")) {
        const json reply = json::parse(answer, nullptr, false);
        if (reply.is_object() && !Text(reply, "errorMessage").empty())
            error_->SetError(1, Text(reply, "errorMessage"));
        return -1;
    }
    const json data = json::parse(DataText(answer), nullptr, false);
    const json list = data.is_object() && data.contains("pdfList") ? data["pdfList"] : json();
    // The vouchers name the payer and the amounts: they are written where only the user can read them.
    const fs::path folder = fs::path(GetSubAppInfo()->GetTempPath()) / "JKPZ";
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    int written = 0;
    for (size_t i = 0; list.is_array() && i < list.size() && i < 4; ++i) {
        if (!list[i].is_string())
            continue;
        const fs::path file = folder / (i == 0 ? "dzjkpz.pdf" : "dzjkpz" + std::to_string(i) + ".pdf");
        try {
            WriteWholeFile(file, settle::Unbase64(list[i].get<std::string>()));
        } catch (const FileWriteError& e) {
            TraceError(e.what());
            continue;
        }
        params = GetBaseFuncs()->SetParamValue(params, "name" + std::to_string(i), file.string());
        ++written;
    }
    if (written > 0)
        return 0;
    error_->SetError(1, "返回报文错误。");
    return -1;
}

int TSCJYTaxPayManager::DoUpdateJKPZDYCS(ITaxPayItem* item) {
    TraceScope trace(Where("DoUpdateJKPZDYCS"));
    item->SetDYCS(item->GetDYCS() + 1);
    const std::string sql =
        FormatSQL(" UPDATE %s SET DYCS = %d WHERE WYSBH = %q AND KJYWRID = %d ",
                  {DeclarationTable(item), item->GetDYCS(), item->Investor()->GetWYSBH(), Agent()});
    if (Exec(sql))
        return 0;
    TraceError("[TSCJYTaxPayManager.DoUpdateJKPZDYCS]" + sql);
    return -1;
}

int TSCJYTaxPayManager::DownLoadYHJKPZ(ITaxPayItems* items, IProgressView* progress) {
    return GuardedShown("DownLoadYHJKPZ", items != nullptr, progress, kFetchingVoucherText, 0,
                        [&](IProgressView* view) {
                            const int step = items->GetCount() > 0 ? 100 / items->GetCount() : 0;
                            int position = 0;
                            for (int i = 0; i < items->GetCount(); ++i) {
                                Ref<ITaxPayItem> item = items->GetTaxPayItem(i);
                                std::string data;
                                if (!item->GetYHDZSPHM().empty()) {
                                    if (DoLoadYHJKPZXX(data, item.get()) != 0)
                                        return -1;
                                } else if (DoDownLoadYHJKPZ(data, item.get()) != 0 ||
                                           DealWithYHJKPZFK(item.get(), data) != 0) {
                                    return -1;
                                }
                                view->SetText(kPreviewingVoucherText);
                                position += step;
                                view->SetPosition(position);
                                if (DoPrintYHJKPZ(item.get(), data) != 0)
                                    return -1;
                            }
                            return 0;
                        });
}

int TSCJYTaxPayManager::DoDownLoadYHJKPZ(std::string& data, ITaxPayItem* item) {
    TraceScope trace(Where("DoDownLoadYHJKPZ"));
    Ref<ITZZXXItem> assessed = Assessed(item, "DoDownLoadYHJKPZ");
    if (!assessed)
        return -1;
    ordered_json levy = LevyRequest(item, assessed.get(), true);
    const ordered_json body = {{"nsrdah", levy["nsrdah"]},
                               {"jyqdDm", "13"},
                               {"yhhbDm", ""},
                               {"yhyywdDm", ""},
                               {"yhzh", ""},
                               {"requestId", levy["requestId"]},
                               {"kpSkDTOs", levy["kpSkDTOs"]}};
    std::string answer;
    if (!Post("J104", body.dump(), answer, "DoDownLoadYHJKPZ"))
        return -1;
    data = DataText(answer);
    if (!data.empty() && data != "null")
        return 0;
    error_->SetError(1, kNoArrearsText);
    return -1;
}

int TSCJYTaxPayManager::DealWithYHJKPZFK(ITaxPayItem* item, const std::string& data) {
    TraceScope trace(Where("DealWithYHJKPZFK"));
    const json voucher = json::parse(data, nullptr, false);
    const std::string number = voucher.is_object() ? Text(voucher, "dzsphm") : "";
    if (number.empty())
        return -1;
    return InTransaction([&] {
        if (DoSaveYHDZSPHM(item, number) != 0)
            return -1;
        std::string reason;
        if (!ExecBound(*GetDBMechanism(),
                       "INSERT INTO SCJY_YHDJKPZ(KJYWRID, DZSPHM, JKPZXX) values(:KJYWRID, :DZSPHM, :JKPZXX)",
                       {{"KJYWRID", std::to_string(Agent())}, {"DZSPHM", number}, {"JKPZXX", data}},
                       reason)) {
            TraceError("[TSCJYTaxPayManager.DoSaveYHDJKPZXX]" + reason);
            error_->SetError(1, "保存银行端电子税票信息失败。");
            return -1;
        }
        item->SetPayXY(NewXYItem().get());
        return UpdateWSJK(item);
    });
}

int TSCJYTaxPayManager::DoSaveYHDZSPHM(ITaxPayItem* item, const std::string& number) {
    TraceScope trace(Where("DoSaveYHDZSPHM"));
    const std::string sql =
        FormatSQL("UPDATE %s SET YHDZSPHM = %q WHERE WYSBH = %q AND KJYWRID = %d ",
                  {DeclarationTable(item), number, item->Investor()->GetWYSBH(), Agent()});
    if (!Exec(sql)) {
        error_->SetError(1, "更新电子税票号失败。");
        return -1;
    }
    item->SetYHDZSPHM(number);
    item->Investor()->SetYHDZSPHM(number);
    return 0;
}

int TSCJYTaxPayManager::DoLoadYHJKPZXX(std::string& data, ITaxPayItem* item) {
    TraceScope trace(Where("DoLoadYHJKPZXX"));
    std::string reason;
    Ref<IDBQuery> q = OpenBound(
        *GetDBMechanism(), "SELECT JKPZXX FROM SCJY_YHDJKPZ WHERE KJYWRID = :KJYWRID AND DZSPHM = :DZSPHM",
        {{"KJYWRID", std::to_string(Agent())}, {"DZSPHM", item->GetYHDZSPHM()}}, reason);
    if (!q || q->IsEof()) {
        error_->SetError(1, "没有查询到银行端缴款凭证信息。");
        return -1;
    }
    data = q->GetFields()->FieldByName("JKPZXX")->AsString();
    return 0;
}

int TSCJYTaxPayManager::DoPrintYHJKPZ(ITaxPayItem* item, const std::string& data) {
    TraceScope trace(Where("DoPrintYHJKPZ"));
    const json voucher = json::parse(data, nullptr, false);
    if (!voucher.is_object()) {
        error_->SetError(1, "没有返回银行端缴款凭证报文。");
        return -1;
    }
    Ref<ITZZXXItem> assessed = Assessed(item, "InitYHJKPZPrintParams");
    if (!assessed)
        return -1;
    Ref<IStringList> params = GetListService()->NewStringList();
    if (voucher.contains("dzsphm"))
        params->SetValue("DZSPHM", Text(voucher, "dzsphm"));
    params->SetValue("DQRQ", DateTime::Today().DateText());
    params->SetValue("NSRSBH", assessed->GetNSRSBH());
    params->SetValue("NSRMC", assessed->GetXM());
    if (voucher.contains("zsswjgDm"))
        params->SetValue("SKSSSWJGDM", Text(voucher, "zsswjgDm"));
    if (voucher.contains("swjgMc"))
        params->SetValue("SKSSSWJGMC", Text(voucher, "swjgMc"));
    const json lines = voucher.contains("spMxInfoDTOs") ? voucher["spMxInfoDTOs"] : json::array();
    if (lines.is_array() && !lines.empty() && lines[0].is_object())
        params->SetValue("SKXJRQ", Text(lines[0], "jkqx"));
    Ref<IDataSet> rows = NewDataSet();
    rows->AddField("ZSXMMC", 64);
    rows->AddField("ZSPMMC", 64);
    rows->AddField("YJSE", 32);
    Amount total;
    for (const json& line : lines) {
        if (!line.is_object())
            continue;
        rows->Append();
        if (line.contains("zsxmMc"))
            rows->Set("ZSXMMC", Text(line, "zsxmMc"));
        if (line.contains("zspmMc"))
            rows->Set("ZSPMMC", Text(line, "zspmMc"));
        const std::string amount = Text(line, "sjje");
        const std::optional<Amount> value = Amount::Parse(amount);
        rows->Set("YJSE", value ? settle::Grouped(*value) : amount);
        if (value)
            total += *value;
    }
    params->SetValue("JEHJXX", "￥" + settle::Grouped(total));
    params->SetValue("JEHJDX", GetBaseFuncs()->JEHJDX(total));
    const std::string folder = GetSubAppInfo()->GetReportsPath();
    std::string message;
    if (!GetStageBridge()->PrintReport(folder + "rpt_ScjyTaxPayYHJKPZ.rav",
                                       folder + "rpt_ScjyTaxPayYHJKPZ.xml", folder + "PrinterSet.xml", 1, 1,
                                       0, rows.get(), params.get(), message, nullptr)) {
        error_->SetError(2002024, message);
        return -1;
    }
    lastPrint_ = message;
    return 0;
}

int TSCJYTaxPayManager::CancelYHJKPZ(ITaxPayItem* item, IProgressView* progress) {
    return Guarded("CancelYHJKPZ", [&] {
        error_->Clear();
        if (!item)
            return -1;
        Ref<ITZZXXItem> assessed = Assessed(item, "CancelYHJKPZ");
        if (!assessed)
            return -1;
        Ref<IProgressView> view = ProgressViewOrDefault(progress);
        FinishOnExit finish(view.get());
        settle::FullOnExit full(view.get());
        view->Start("正在作废银行端缴款凭证", 100, "进度");
        view->SetPosition(20);
        const ordered_json body = {{"nsrdah", assessed->GetNSRDAH()}, {"dzsphm", item->GetYHDZSPHM()}};
        std::string answer;
        if (!Post("J103", body.dump(), answer, "CancelYHJKPZ"))
            return -1;
        return DoSaveYHDZSPHM(item, "");
    });
}

int TSCJYTaxPayManager::ExportObjects(IExportInfo* info, IProgressView* progress) {
    return Guarded("ExportObjects", [&] {
        error_->Clear();
        Ref<ITaxPayItems> items = info ? Query<ITaxPayItems>(info->GetItems()) : nullptr;
        if (!items) {
            error_->SetError(1, kDataSetInvalidText);
            TraceError("[TSCJYTaxPayManager.ExportObjects]数据集对象不正确。");
            return -1;
        }
        if (items->GetCount() == 0)
            return -1;
        Ref<IProgressView> view = ProgressViewOrDefault(progress);
        Ref<IExcelService> excel = GetExcelService();
        excel->Clear();
        excel->NewWorkbook();
        Ref<IExcelSheet> sheet = excel->GetSheets()->GetSheet(0);
        const char* const headers[] = {"序号",
                                       "姓名",
                                       "证照类型",
                                       "证照号码",
                                       kTaxPeriodFromColumn,
                                       kTaxPeriodToColumn,
                                       "缴款渠道",
                                       "缴款日期",
                                       "报表类型",
                                       kTaxStillDueCaption,
                                       "滞纳金",
                                       "缴款状态"};
        for (int c = 0; c < 12; ++c)
            sheet->SetCellText(c, 0, headers[c]);
        view->Start("正在导出", items->GetCount(), "导出进度");
        for (int i = 0; i < items->GetCount(); ++i) {
            view->SetPosition(i);
            Ref<ITaxPayItem> item = items->GetTaxPayItem(i);
            Ref<ISCJYTZZXX> investor = item->Investor();
            Ref<ISCJYQYXX> enterprise = item->Enterprise();
            const int row = i + 1;
            const std::string cells[] = {std::to_string(row),
                                         investor->GetTZZXM(),
                                         KindName(investor.get()),
                                         investor->GetZZHM(),
                                         Day(enterprise->GetSKSSQQ()),
                                         Day(enterprise->GetSKSSQZ()),
                                         item->GetYHDZSPHM().empty() ? "网上缴款" : kBankCounterPayment,
                                         investor->GetKKZT() == 1 ? investor->GetKKSJ().substr(0, 10) : "",
                                         ReportKind(item.get()),
                                         item->GetSJSE().Format(2),
                                         item->GetZNJ().Format(2),
                                         GetKKZTText(investor->GetKKZT())};
            for (int c = 0; c < 12; ++c)
                sheet->SetCellText(c, row, cells[c]);
        }
        view->Finish();
        for (int c = 0; c < 10; ++c)
            sheet->FitColumn(c);
        if (excel->SaveToFile(info->GetFileName()))
            return 0;
        error_->SetError(1, excel->GetLastErrorText());
        return -1;
    });
}

}  // namespace kwo
