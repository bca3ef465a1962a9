#include "withholding/declare/platform/PlatformFlows.h"

#include <filesystem>

#include "declaring/DeclareInfo.h"
#include "framework/records/ServiceTexts.h"
#include "framework/services/ExcelServiceIntf.h"
#include "outside/portal/DataSetPrint.h"

namespace kwo::platform {

namespace ins = insurance;

bool RecordQuery(TPlatformCore& core, const TPlatformKind& kind, const char* filters, std::string& sql) {
    sql.clear();
    try {
        const std::string deducted = core.DeductedPayees(kind.column);
        if (deducted.empty())
            return false;
        // The filters are bound values: their flags (":XMF" and the like) switch them on.
        sql = std::string("SELECT Z.*, D.") + kind.column + " AS DKBZ FROM " + kind.table + " Z LEFT JOIN (" +
              deducted + ") D ON D.NSRID = Z.NSRID WHERE Z.KJYWRID = :KJYWRID AND " + filters;
        return true;
    } catch (const std::exception& e) {
        Fail(core.Error().get(), core.Op("MakeUpQuerySQL"), e);
        sql.clear();
        return false;
    }
}

int UploadRecords(TPlatformCore& core, const TPlatformKind& kind,
                  const std::function<int(std::string&)>& generate) {
    TraceScope trace(core.Op(kind.upOp));
    try {
        Ref<IKWO_YKYJ_ZBXSFPZInfo> voucher;
        if (LoadVoucher(kind.voucher, voucher, core.Error().get()) != 0)
            return -1;
        std::string body;
        const int built = generate(body);
        if (built != 0)
            return built == 1 ? 0 : -1;
        std::string reply;
        if (PostToPlatform(kind.upService, body, voucher->GetSFPZ(), reply, core.Error().get()) != 0) {
            TraceError("[" + core.Op(kind.upOp) + "] 上传抵扣信息失败。");
            return -1;
        }
        if (MarkUploaded(voucher.get(), core.Error().get()) != 0) {
            TraceError("[" + core.Op(kind.upOp) + "] 更新身份凭证信息失败。");
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        Fail(core.Error().get(), core.Op(kind.upOp), e);
        return -1;
    }
}

int UploadBody(TPlatformCore& core, const TPlatformKind& kind, IKWO_DeclareInfo* info, const std::string& sql,
               const std::function<void(IDBFields*, nlohmann::json&)>& fill, const nlohmann::json& extra,
               std::string& body) {
    const std::string month = ins::CurrentMonth();
    std::string reason;
    Ref<IDBQuery> q = ins::OpenQuery(sql, {{"KJYWRID", ins::CurrentAgentId()}, {"SDYF", month}}, reason);
    if (!q) {
        core.Error()->SetError(1000002, kDatabaseFailureText);
        TraceError("[" + core.Op(kind.upOp) + "] SQL ERROR:" + sql);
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
                              {"ydbf", ins::PlainNumber(ydbf)},
                              {"bqkcje", ins::PlainNumber(f->FieldByName("BQKCJE")->AsCurrency())}};
        fill(f.get(), row);
        if (const Amount ndbf = f->FieldByName("NDBF")->AsCurrency(); ndbf > Amount())
            row["ndbf"] = ins::PlainNumber(ndbf);
        rows.push_back(std::move(row));
    }
    nlohmann::json envelope = {{"pzzldm", "BDA0610135"},
                               {"skssqq", ins::MonthFirstDay(month).DateText()},
                               {"skssqz", ins::MonthLastDay(month).DateText()},
                               {"fbscsj", info ? info->GetSBSJ().DateTimeText() : std::string()},
                               {"mxsjx", std::move(rows)}};
    envelope.update(extra);
    body = envelope.dump();
    return 0;
}

int ExportRecords(TPlatformCore& core, const TPlatformKind& kind, const std::vector<RecordCells>& rows,
                  const std::string& fileName) {
    TraceScope trace(core.Op("ExportObjects"));
    try {
        const std::string templ = GetSubAppInfo()->GetTemplatesPath() + kind.exportTemplate;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(templ, ec)) {
            core.Error()->SetErrorMsg("导出失败，模板文件不存在。");
            return -1;
        }
        Ref<IExcelService> excel = GetExcelService();
        excel->Clear();
        if (!excel->LoadFromFile(templ)) {
            core.Error()->SetError(1, kTemplateReadFailurePrefix + templ + "]出错！");
            return -1;
        }
        Ref<IExcelSheet> sheet = excel->GetActiveSheet();
        for (size_t n = 0; n < rows.size(); ++n) {
            for (size_t col = 0; col < rows[n].size(); ++col) {
                const RecordCell& cell = rows[n][col];
                const auto* amount = std::get_if<Amount>(&cell);
                sheet->SetCellText(static_cast<int>(col), static_cast<int>(n) + 1,
                                   amount ? amount->Format(2) : std::get<std::string>(cell));
            }
        }
        if (!excel->SaveToFile(fileName)) {
            core.Error()->SetError(1, kFileWriteFailurePrefix + excel->GetLastErrorText());
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        Fail(core.Error().get(), core.Op("ExportObjects"), e);
        return -1;
    }
}

int PrintRecords(TPlatformCore& core, const TPlatformKind& kind, const std::vector<RecordCells>& rows,
                 std::string& printFile) {
    TraceScope trace(core.Op("PrintObjects"));
    try {
        const std::string reports = GetSubAppInfo()->GetReportsPath();
        const std::string layout = kind.printLayout;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(reports + layout, ec)) {
            GetUIService()->ShowInfo(kConfigFileMissingPrefix + layout + "]！", 0);
            return -1;
        }
        Ref<IDataSet> data = NewDataSet();
        for (const TRecordColumn& column : kind.columns) {
            if (column.width == 0)
                data->AddFloatField(column.field);
            else
                data->AddField(column.field, column.width);
        }
        for (const RecordCells& row : rows) {
            data->Append();
            for (size_t col = 0; col < row.size() && col < kind.columns.size(); ++col) {
                if (const auto* amount = std::get_if<Amount>(&row[col]))
                    data->Set(kind.columns[col].field, amount->ToDouble());
                else
                    data->Set(kind.columns[col].field, std::get<std::string>(row[col]));
            }
        }
        std::string error;
        if (!report::PrintDataSet(data.get(), reports + "nsrjcxxNJXX.rav", reports + layout,
                                  reports + "PrinterSet.xml", printFile, error)) {
            GetUIService()->ShowInfo(error, 0);
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        Fail(core.Error().get(), core.Op("PrintObjects"), e);
        return -1;
    }
}

}  // namespace kwo::platform
