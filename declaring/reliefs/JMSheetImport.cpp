#include "declaring/reliefs/JMSheetImport.h"

#include <filesystem>
#include <map>
#include <stdexcept>
#include <vector>

#include "declaring/reliefs/JMItems.h"
#include "declaring/reliefs/JMSummarys.h"
#include "declaring/reliefs/ReliefContext.h"
#include "declaring/rows/RowTexts.h"
#include "framework/accessors/DefaultServices.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/records/ErrorInfo.h"
#include "framework/records/ServiceTexts.h"

namespace kwo {

namespace {

constexpr int kMaxItemsPerSummary = 5;

template <class... Args>
std::string Fmt(const char* pattern, const Args&... args) {
    return IErrorInfo::FormatText(pattern, args...);
}

// A refusal of a row, with the message the user reads.
class RowFault : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::string EmptyMessage(const char* caption) {
    return Fmt("【%s】项为空，无法导入，请检查。", caption);
}
std::string InvalidMessage(const char* caption, const std::string& text) {
    return Fmt("【%s】项数据不合法，无法导入，请检查。[%s]", caption, text);
}

void AddError(std::string& errors, const std::string& prefix, const std::string& message) {
    errors += "\r\n" + prefix + message + "\r\n";
}

std::string RowIdOf(IKWO_YKYJ_JMItem* item) {
    return GetBaseFuncs()->GetParamValue(item->GetTag(), "RowId");
}

// One sheet row as a detail row; throws RowFault with the first fault.
Ref<IKWO_YKYJ_JMItem> ReadRow(IFileCells* sheet, int row, const JMImportContext& context) {
    const JMImportRules& rules = *context.rules;
    auto cell = [&](int field) {
        return std::string(Trim(sheet->GetCellText(rules.nameColumn + field, row)));
    };
    const std::string name = cell(0);

    const std::string zzlxText = cell(1);
    if (zzlxText.empty())
        throw RowFault(EmptyMessage("证照类型"));
    const std::string zzlx = GetZZLXCodeDict()->GetCodeByName(zzlxText);
    if (zzlx.empty())
        throw RowFault(InvalidMessage("证照类型", zzlxText));

    const std::string zzhm = cell(2);
    if (zzhm.empty())
        throw RowFault(EmptyMessage("证照号码"));
    const int index = context.payees->FindByDocument(zzlx, zzhm);
    Ref<INsrItem> payee = index < 0 ? Ref<INsrItem>() : context.payees->GetNsrItem(index);
    if (!payee)
        throw RowFault(Fmt("【%s：%s】在系统中不存在，无法导入", name, zzhm));
    if (payee->IsAbnormal())
        throw RowFault(Fmt("【%s：%s】为【非正常】状态，无法导入", name, zzhm));

    const std::string sdxmText = cell(3);
    if (sdxmText.empty())
        throw RowFault(EmptyMessage("所得项目"));
    const auto alias = rules.sdxmAliases.find(sdxmText);
    const std::string sdxm =
        GetSDXMCodeDict()->GetCodeByName(alias == rules.sdxmAliases.end() ? sdxmText : alias->second);
    if (sdxm.empty())
        throw RowFault(InvalidMessage("所得项目", sdxmText));
    if (const auto refused = rules.refusedItems.find(sdxm); refused != rules.refusedItems.end())
        throw RowFault(refused->second);

    const std::string modeText = cell(4);
    if (modeText.empty())
        throw RowFault(EmptyMessage("减免方式"));
    int mode = 0;
    if (modeText == "减免税额")
        mode = kJMFS_JMSE;
    else if (modeText == "免税收入")
        mode = kJMFS_MSSD;
    else
        throw RowFault(InvalidMessage("减免方式", modeText));

    Ref<IJMXXYHCodeDict> reliefs = GetJMXXYHCodeDict();
    const std::string itemText = cell(5);
    if (itemText.empty())
        throw RowFault(EmptyMessage("减免事项"));
    std::string jmsx = reliefs->GetCodeByName(itemText);
    if (jmsx.empty()) {
        if (reliefs->GetNameByCode(itemText).empty())
            throw RowFault(InvalidMessage("减免事项", itemText));
        jmsx = itemText;
    }

    const std::string natureText = cell(6);
    if (natureText.empty())
        throw RowFault(EmptyMessage("减免性质"));
    std::string jmxz = reliefs->GetNatureCode(mode, sdxm, jmsx, natureText);
    if (jmxz.empty()) {
        if (reliefs->GetNatureName(mode, sdxm, jmsx, natureText).empty())
            throw RowFault(InvalidMessage("减免性质", natureText));
        jmxz = natureText;
    }

    const std::string amountText = cell(7);
    if (amountText.empty())
        throw RowFault(EmptyMessage(rules.amountCaption));
    std::optional<Amount> parsed = Amount::Parse(amountText);
    if (!parsed)
        throw RowFault(rules.amountNotNumber);
    const Amount amount = GetBaseFuncs()->RoundMoney(2, *parsed);
    if (amount < Amount())
        throw RowFault(rules.amountNegative);

    Ref<IKWO_YKYJ_JMItem> item(new TKWO_YKYJ_JMItem);
    item->SetKJYWRID(context.agent);
    item->SetSDXM(sdxm);
    item->SetJMFS(mode);
    item->SetSDYF(context.month);
    item->SetJMSX(jmsx);
    item->SetJMXZ(jmxz);
    item->SetJMJE(amount);
    item->SetNsrItem(payee.get());
    item->SetNSRID(payee->GetNSRID());
    item->SetTag(GetBaseFuncs()->SetParamValue("", "RowId", std::to_string(row + 1)));
    return item;
}

}  // namespace

const JMImportRules& YKYJImportRules() {
    static const JMImportRules rules = [] {
        JMImportRules r;
        r.captions.assign(kJMImportCaptions.begin(), kJMImportCaptions.end());
        r.countLine = kImportCountPattern;
        r.noSummaryText =
            "姓名【%s】证照类型【%s】证照号码【%s】对应的纳税人未填写减免税额和免税收入，无需填写减免事项附"
            "表，请检查。";
        return r;
    }();
    return rules;
}

std::map<std::string, std::string> JMAuthorItemsRefused() {
    const char* text = "稿酬所得对应的减免事项由系统自动生成，无需导入。";
    return {{"0500", text}, {"0501", text}};
}

bool HasJMImportHeader(IFileCells* sheet, const JMImportRules& rules) {
    for (size_t col = 0; col < rules.captions.size(); ++col)
        if (Trim(sheet->GetCellText(static_cast<int>(col), 0)) != rules.captions[col])
            return false;
    return true;
}

JMImportRows ReadJMItems(IFileCells* sheet, const JMImportContext& context, IProgressView* progress) {
    JMImportRows result;
    result.items = Ref<IKWO_YKYJ_JMItems>(new TKWO_YKYJ_JMItems);
    const int rows = sheet->GetRowCount();
    for (int row = 1; row <= rows; ++row) {
        if (progress)
            progress->SetPosition(row);
        if (sheet->IsRowEmpty(row))
            continue;
        ++result.read;
        const std::string prefix = Fmt("行:%d ", row + 1);
        try {
            result.items->Add(ReadRow(sheet, row, context).get());
        } catch (const std::exception& e) {
            AddError(result.errors, prefix, e.what());
        }
    }
    return result;
}

JMImportGroups GroupJMItems(IKWO_YKYJ_JMItems* items, const JMImportContext& context,
                            IKWO_YKYJ_JMSummarys* out) {
    JMImportGroups result;
    Ref<IKWO_YKYJ_JMSummarys> working(new TKWO_YKYJ_JMSummarys);
    std::map<std::string, std::string> firstRowOfKey;
    for (int i = 0; items && i < items->GetCount(); ++i) {
        Ref<IKWO_YKYJ_JMItem> item = items->GetJMItem(i);
        const std::string rowId = RowIdOf(item.get());
        const std::string prefix = "行:" + rowId + " ";
        const std::string key = item->GetNSRID() + "," + item->GetSDXM() + "," +
                                std::to_string(item->GetJMFS()) + "," + item->GetJMSX() + "," +
                                item->GetJMXZ();
        if (auto seen = firstRowOfKey.find(key); seen != firstRowOfKey.end()) {
            AddError(result.errors, prefix,
                     Fmt("在行%s和行%s中填写了相同的减免事项，请合并后导入。", seen->second, rowId));
            continue;
        }
        firstRowOfKey.emplace(key, rowId);
        if (Ref<IKWO_YKYJ_JMSummary> s = working->Find(item->GetNSRID(), item->GetSDXM(), item->GetJMFS())) {
            s->GetJMItems()->Add(item.get());
            continue;
        }
        IKWO_YKYJ_JMSummarys* held =
            item->GetJMFS() == kJMFS_JMSE ? context.jmSummarys.get() : context.msSummarys.get();
        Ref<IKWO_YKYJ_JMSummary> base = held ? held->Find(item->GetNSRID(), item->GetSDXM(), item->GetJMFS())
                                             : Ref<IKWO_YKYJ_JMSummary>();
        if (!base) {
            Ref<INsrItem> payee = item->GetNsrItem();
            AddError(result.errors, prefix,
                     context.rules->noSummaryNamesItem
                         ? Fmt(context.rules->noSummaryText, payee->GetXM(), ZZLXName(payee->GetZZLX()),
                               payee->GetZZHM(), SDXMName(item->GetSDXM()))
                         : Fmt(context.rules->noSummaryText, payee->GetXM(), ZZLXName(payee->GetZZLX()),
                               payee->GetZZHM()));
            continue;
        }
        Ref<IKWO_YKYJ_JMSummary> s(new TKWO_YKYJ_JMSummary);
        s->Assign(base.get());
        s->GetJMItems()->Clear();
        s->GetJMItems()->Add(item.get());
        working->Add(s.get());
    }

    out->Clear();
    for (int i = working->GetCount() - 1; i >= 0; --i) {
        Ref<IKWO_YKYJ_JMSummary> s = working->GetSummary(i);
        Ref<INsrItem> payee = s->GetNsrItem();
        const std::string prefix = Fmt("【%s:%s】", payee->GetXM(), payee->GetZZHM());
        Ref<IKWO_YKYJ_JMItems> rows = s->GetJMItems();
        std::string rowList;
        for (int k = 0; k < rows->GetCount(); ++k)
            rowList += (k ? "," : "") + RowIdOf(rows->GetJMItem(k).get());
        bool faulty = false;
        if (rows->GetCount() > kMaxItemsPerSummary) {
            AddError(result.errors, prefix,
                     Fmt("共填写了【%d】条减免事项[行:%s]，系统最多支持添加5条，请修改", rows->GetCount(),
                         rowList));
            faulty = true;
        }
        Amount quota;
        if (faulty && context.rules->firstFaultOnly)
            continue;
        if (context.checkQuota && context.checkQuota(s.get(), working.get(), quota) != 0) {
            AddError(result.errors, prefix,
                     Fmt("的[残疾、孤老、烈属减征个人所得税]减免税额超过定额[%s]，请修改。[行:%s]",
                         GetBaseFuncs()->FormatMoney(2, quota), rowList));
            faulty = true;
        }
        if (faulty && context.rules->firstFaultOnly)
            continue;
        if (s->GetItemsJMJE() != s->GetJMJE()) {
            AddError(result.errors, prefix,
                     Fmt("明细减免事项的汇总减免税额与总减免税额不一致，请检查。[行:%s]", rowList));
            faulty = true;
        }
        if (faulty)
            continue;
        out->Add(s.get());
        result.accepted += rows->GetCount();
    }
    return result;
}

int ImportReliefFile(const std::string& fileName, const JMImportContext& context, IKWO_YKYJ_JMSummarys* out,
                     IProgressView* progress, IErrorInfo* error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec)) {
        error->SetErrorFmt(1, kImportFileMissingPattern, fileName);
        return -1;
    }
    IExcelService* excel = GetDefaultExcelService();
    excel->Clear();
    if (!excel->LoadFromFile(fileName)) {
        const std::string reason = excel->GetLastErrorText();
        error->SetError(1, reason.empty() ? Fmt("读取文件[%s]出错！", fileName) : reason);
        return -1;
    }
    excel->SetActiveSheet(0);
    Ref<IExcelSheet> sheet = excel->GetActiveSheet();
    if (!sheet || !HasJMImportHeader(sheet.get(), *context.rules)) {
        excel->Clear();
        error->SetError(1, "您选择的文件非系统模板，请下载系统导入模板进行减免事项填写。");
        return -1;
    }
    progress->SetMax(sheet->GetRowCount() - 1);
    progress->SetPosition(0);
    progress->Start(kLoadingDataWaitText, 100, "进度");
    JMImportRows rows = ReadJMItems(sheet.get(), context, progress);
    excel->Clear();
    progress->SetText(kCheckingDataWaitText);
    JMImportGroups groups = GroupJMItems(rows.items.get(), context, out);
    const std::string report =
        JMImportReport(rows.read, groups.accepted, rows.errors, groups.errors, *context.rules);
    error->Clear();
    error->SetError(2, WriteReportFile(report));
    progress->SetPosition(100);
    progress->Finish();
    return 0;
}

std::string JMImportReport(int read, int accepted, const std::string& rowErrors,
                           const std::string& groupErrors, const JMImportRules& rules) {
    const std::string rule(51, '=');
    std::string report =
        "\r\n" + rule + "\r\n" +
        Fmt(accepted == 0 && rules.noneAcceptedLine ? rules.noneAcceptedLine : rules.countLine, read,
            accepted) +
        "\r\n" + rule + "\r\n" + "\r\n";
    if (!rowErrors.empty() || !groupErrors.empty()) {
        report += "错误信息如下：";
        for (const std::string* errors : {&rowErrors, &groupErrors})
            if (!errors->empty())
                report += "\r\n" + *errors + "\r\n";
    }
    return report;
}

}  // namespace kwo
