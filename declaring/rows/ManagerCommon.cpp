#include "declaring/rows/ManagerCommon.h"

#include <cstdlib>
#include <filesystem>

#include "declaring/rows/CellText.h"
#include "declaring/rows/RowTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/FileHelpers.h"
#include "framework/module/Trace.h"
#include "framework/records/ServiceTexts.h"

namespace kwo {

namespace {
const std::string kRule(51, '=');
}

int LoadColumnLayout(IColumnInfos* columns, const std::string& layout, const std::string& caption,
                     IErrorInfo* error) {
    const std::string file = GetSubAppInfo()->GetColumnInfoPath() + layout + ".dat";
    columns->Clear();
    if (!std::filesystem::exists(file)) {
        error->SetError(1000003, ColumnsConfigMissingText(caption));
        return -1;
    }
    std::string reason;
    if (!columns->Init(file, &reason)) {
        TraceError("[" + file + "]" + reason);
        error->SetError(1000003, ColumnsConfigFailedText(caption));
        return -1;
    }
    return 0;
}

int ConfiguredPageSize() {
    Ref<ISubAppInfo> app = GetSubAppInfo();
    int size = std::atoi(app->ReadSysConfig("SysConfig", "PageSize", "1000").c_str());
    if (const int user = std::atoi(app->ReadUserConfig("SysConfig", "PageSize", "0").c_str()); user != 0)
        size = user;
    return size > 0 ? size : 1000;
}

std::string CaptionKey(const std::string& caption) {
    std::string out = caption;
    std::erase(out, '*');
    return std::string(Trim(out));
}

int ColumnOfCaptionKey(IColumnInfos* columns, const std::string& caption) {
    const std::string key = CaptionKey(caption);
    for (int i = 0; !key.empty() && i < columns->GetCount(); ++i)
        if (CaptionKey(columns->GetItem(i)->GetCaption()) == key)
            return i;
    return -1;
}

int ColumnOfName(IColumnInfos* columns, const std::string& name) {
    if (name.empty())
        return -1;
    const int byProp = columns->IndexOfPropName(name);
    return byProp >= 0 ? byProp : columns->IndexOfFieldName(name);
}

int ColumnToWrite(IColumnInfos* columns, const std::string& name, IErrorInfo* error) {
    const int index = ColumnOfName(columns, name);
    if (index < 0)
        error->SetError(1, "字段[" + name + "]不存在，无法填写其值。");
    return index;
}

int FilterPayeeMonthState(INsrItem* payee, const std::string& month, std::string& column, IErrorInfo* error) {
    Ref<INsrMonthStates> states = payee->GetMonthStates();
    Ref<INsrMonthState> state = states ? states->FindBySDYF(month) : Ref<INsrMonthState>();
    if (!state) {
        error->SetErrorFmt(2002050, kPayeeNotInMonthPattern, payee->GetXM(), month);
        return -1;
    }
    if (state->IsAbnormal()) {
        column = "NSRZT";
        error->SetErrorFmt(2002023, kPayeeAbnormalPattern, payee->GetXM(), payee->GetZZHM());
        return -1;
    }
    return 0;
}

std::string MissingPropText(IColumnInfo* column, int agent, const std::string& sdyf, const std::string& kjyf,
                            const std::string& propText) {
    const std::string upper = AsciiUpper(column->GetPropName());
    if (upper == "KJYWRID")
        return std::to_string(agent);
    if (upper == "SDYF" || upper == "KJYF")
        return GetBaseFuncs()->FormatDateStr(upper == "SDYF" ? sdyf : kjyf, "yyyy年MM月");
    if (upper == "GXBZ")
        return "1";
    switch (column->GetColumnType()) {
        case kColumnInteger:
            return "0";
        case kColumnDecimal:
        case kColumnAmount:
            return "0.00";
        case kColumnPercent:
            return propText + "%";
        case kColumnBoolean: {
            Ref<ISIFUCodeDict> yesNo = GetSIFUCodeDict();
            return propText == "1" ? yesNo->GetYesText() : yesNo->GetNoText();
        }
        default:
            return {};
    }
}

SaveReport::SaveReport(const std::string& caption)
    : text(kRule + "\r\n" + caption + " 保存信息\r\n" + kRule + "\r\n") {}

void SaveReport::Saved(const std::string& type) {
    (type == "INSERT"      ? inserted
     : type == "UPDATE"    ? updated
     : type == "OVERWRITE" ? overwritten
                           : deleted)++;
}

const char* SaveReport::Word(const std::string& type) {
    return type == "INSERT"      ? "新增"
           : type == "UPDATE"    ? "更新"
           : type == "DELETE"    ? "删除"
           : type == "OVERWRITE" ? "覆盖"
                                 : "保存";
}

void SaveReport::Close(int count) {
    // The rows written over stored ones are named apart, so that a replaced income is never read as new.
    const std::string replaced =
        overwritten > 0 ? IErrorInfo::FormatText("覆盖[%d]条，", overwritten) : std::string();
    text += "\r\n" + kRule + "\r\n" +
            IErrorInfo::FormatText("共处理[%d]条信息，其中新增[%d]条，%s修改[%d]条，删除[%d]条。", count,
                                   inserted, replaced, updated, deleted) +
            "\r\n";
    if (refused > 0 && !partial)
        text += IErrorInfo::FormatText("其中[%d]条信息保存失败，本次保存的信息均未保存，请修改后重新保存。",
                                       refused) +
                "\r\n";
    text += kRule + "\r\n";
}

void SaveReport::Log(const std::string& month, const std::string& caption, int count) const {
    if (refused == 0 || partial)
        GetGlobalVars()->WriteDKDJLog(IErrorInfo::FormatText(
            "所得月份[%s]所得项目[%s]：共导入[%d]条]信息，其中新增[%d]条，%s修改[%d]条，删除[%d]条。", month,
            caption, count, inserted,
            overwritten > 0 ? IErrorInfo::FormatText("覆盖[%d]条，", overwritten) : std::string(), updated,
            deleted));
}

int DownloadTemplet(const std::string& templet, const std::string& caption, IErrorInfo* error) {
    Ref<IUIService> ui = GetUIService();
    auto fail = [&](const std::string& message) {
        error->SetError(1, message);
        ui->ShowInfo(message);
        return -1;
    };
    if (!std::filesystem::is_regular_file(templet))
        return fail(kTemplateMissingText);
    std::string target = caption + ".xlsx";
    if (!ui->SaveFileDialog(target, "保存", ".xlsx", "导出EXCEL文件（*.xlsx）|*.xlsx"))
        return 0;
    if (!AsciiLower(target).ends_with(".xlsx"))
        target += ".xlsx";
    if (GetBaseFuncs()->IsFileInUse(target))
        return fail(FileInUseText(target));
    std::error_code ec;
    std::filesystem::copy_file(templet, target, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
        return fail("模板下载失败：文件保存到目标路径失败。");
    ui->ShowInfo("模板下载成功");
    return 0;
}

std::string WriteManagerReport(const std::string& text) {
    const std::string name = GetBaseFuncs()->GetTempFileName(".~tmp");
    std::optional<std::string> gbk = Utf8ToGbk(text);
    SaveStringToFile(gbk ? *gbk : text, name);
    return name;
}

std::vector<MappedField> MapResultFields(IDBQuery* query, const KindTable& table, Ref<IDBValue>& sdxm,
                                         Ref<IDBValue>& nsrid) {
    std::vector<MappedField> mapped;
    Ref<IDBRecord> record = query->GetRecord();
    for (int f = 0; f < record->GetCount(); ++f) {
        Ref<IDBValue> field = record->GetField(f);
        const std::string upper = AsciiUpper(field->GetFieldName());
        if (upper == "SDXM") {
            sdxm = field;
            continue;
        }
        if (upper == "NSRID") {
            nsrid = field;
            continue;
        }
        for (size_t c = 0; c < table.columns.size(); ++c)
            if (AsciiUpper(table.columns[c].name) == upper)
                mapped.push_back({field, static_cast<int>(c), table.columns[c].format});
    }
    return mapped;
}

}  // namespace kwo
