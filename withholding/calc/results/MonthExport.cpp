#include "withholding/calc/results/MonthExport.h"

#include <strings.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <utility>
#include <vector>

#include "declaring/DeclaringTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/SqlFormat.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/ServiceTexts.h"
#include "withholding/calc/formulas/CalcPublicImpl.h"
#include "withholding/declare/DeclareManagerIntf.h"
#include "withholding/items/CategoryManager.h"
#include "withholding/items/CategoryManagerIntf.h"

namespace kwo {

namespace {

constexpr const char* kManagerClass = "TYKYJTaxCalcManager.";

// The column groups of the kinds: wages, labour-like, one-off payments, early retirement, equity
// incentives, cumulative commissions.
enum class Group { W, L, N, T, G, C };

struct Kind {
    Ref<IKWO_YKYJ_TaxItemManager> (*manager)(IKWO_YKYJ_CategoryManager*);
    const char* calcTable;
    Group group;
};

template <class I>
Ref<IKWO_YKYJ_TaxItemManager> AsManager(Ref<I> m) {
    return Ref<IKWO_YKYJ_TaxItemManager>(m);
}

// In the order of the count statement; the sheet follows it.
const Kind kKinds[] = {
    {[](IKWO_YKYJ_CategoryManager* c) { return AsManager(c->GetTaxItemManagerGZXJ()); }, "KWO_YKYJ_GZXJFCB",
     Group::W},
    {[](IKWO_YKYJ_CategoryManager* c) { return AsManager(c->GetTaxItemManagerLWBC()); }, "KWO_YKYJ_FGZXJJSB",
     Group::L},
    {[](IKWO_YKYJ_CategoryManager* c) { return AsManager(c->GetTaxItemManagerGCSD()); }, "KWO_YKYJ_FGZXJJSB",
     Group::L},
    {[](IKWO_YKYJ_CategoryManager* c) { return AsManager(c->GetTaxItemManagerTXQSYFSD()); },
     "KWO_YKYJ_FGZXJJSB", Group::L},
    {[](IKWO_YKYJ_CategoryManager* c) { return AsManager(c->GetTaxItemManagerQNJ()); }, "KWO_YKYJ_QNJMXJSB",
     Group::N},
    {[](IKWO_YKYJ_CategoryManager* c) { return AsManager(c->GetTaxItemManagerNJLQ()); }, "KWO_YKYJ_NJLQJSB",
     Group::N},
    {[](IKWO_YKYJ_CategoryManager* c) { return AsManager(c->GetTaxItemManagerJCLDHTYCXBC()); },
     "KWO_YKYJ_JCLDHTYCXBCJSB", Group::N},
    {[](IKWO_YKYJ_CategoryManager* c) { return AsManager(c->GetTaxItemManagerTQTX()); }, "KWO_YKYJ_TQTXJSB",
     Group::T},
    {[](IKWO_YKYJ_CategoryManager* c) { return AsManager(c->GetTaxItemManagerGQJL()); },
     "KWO_YKYJ_GRGQJLSRJSB", Group::G},
    {[](IKWO_YKYJ_CategoryManager* c) { return AsManager(c->GetTaxItemManagerLWBCAccumulate()); },
     "KWO_YKYJ_FGZXJLJJSB", Group::C},
};
constexpr size_t kKindCount = std::size(kKinds);

// The 30 data columns (sheet columns 7 to 36) of a group, each with its alias.
std::string DataColumns(Group g) {
    const bool W = g == Group::W, L = g == Group::L, T = g == Group::T, G = g == Group::G, C = g == Group::C;
    const char* income = G ? "B.SRE + B.LJSRE" : "B.SRE";
    const std::array<std::pair<std::string, const char*>, 30> columns = {{
        {income, "BQSRE"},
        {L || C ? "B.FY" : "0.0", "BQFY"},
        {"B.MSSD", "BQMSSR"},
        {W ? "B.JBYLAOBXF" : "0.0", "JBYLAOBXF"},
        {W ? "B.JBYLBXF" : "0.0", "JBYLBXF"},
        {W ? "B.SYBXF" : "0.0", "SYBXF"},
        {W ? "B.ZFGJJ" : "0.0", "ZFGJJ"},
        {T || G ? "0.0" : "B.NJ", "NJ"},
        {T || G ? "0.0" : "B.SYJKBX", "SYJKBX"},
        {T || G ? "0.0" : "B.SYYLBX", "SYYLBX"},
        {T   ? "B.QT"
         : G ? "0.0"
             : "B.QTJE",
         "QTJE"},
        {W || C ? "A.SRE" : income, "LJSRE"},
        {G ? "0.0" : "A.JCFY", "JCFY"},
        {W ? "A.ZXKC" : "0.0", "ZXKC"},
        {W ? "B.ZNJYZCLJ" : "0.0", "ZNJYZCLJ"},
        {W ? "B.SYLRZCLJ" : "0.0", "SYLRZCLJ"},
        {W ? "B.JXJYZCLJ" : "0.0", "JXJYZCLJ"},
        {W ? "B.ZFDKLXZCLJ" : "0.0", "ZFDKLXZCLJ"},
        {W ? "B.ZFZJZCLJ" : "0.0", "ZFZJZCLJ"},
        {W || C ? "A.QTKC"
         : G    ? "B.QT"
                : "B.BQQTKCHJ",
         W || C ? "QTKC"
         : G    ? "QT"
                : "BQQTKCHJ"},
        {G ? "B.ZYKCDJZE" : "A.ZYKCDJZE", "ZYKCDJZE"},
        {"A.YNSSDE", "YNSSDE"},
        {"A.SL", "SL"},
        {"A.SSKCS", "SSKCS"},
        {"A.YNSE", "YNSE"},
        {W || C ? "A.JMSE" : "B.JMSE", "LJJMSE"},
        {"A.YINGKJSE", "YINGKJSE"},
        {W || C ? "A.YKJSE" : "B.YKJSE", "LJYKJSE"},
        {"A.YBTSE", "YBTSE"},
        {"B.BZ", "BZ"},
    }};
    std::string text;
    for (const auto& [expression, alias] : columns)
        text += ", " + expression + " AS " + alias;
    return text;
}

// The kind's condition on the calculation table's income item, for the count (no alias) and the page.
std::string KindCondition(size_t kind, const std::string& code, const char* alias) {
    if (kind == 1) {
        Ref<ISDXMCodeDict> dict = GetSDXMCodeDict();
        return FormatSQL("AND %sSDXM IN (%q, %q)", {alias, dict->GetLWBCDM(), dict->GetQTLWBCDM()});
    }
    if (kind == 2 || kind == 3)
        return FormatSQL("AND %sSDXM = %q", {alias, code});
    return {};
}

std::string PageStatement(size_t kind, const std::string& incomeTable, int agent, const std::string& month,
                          const std::string& code) {
    const Kind& k = kKinds[kind];
    std::string from;
    if (k.group == Group::W) {
        from = FormatSQL(
            "FROM %s A LEFT JOIN %s B ON A.KJYWRID = B.KJYWRID AND A.SDYF = B.SDYF AND A.NSRID = B.NSRID AND "
            " "
            "A.SDXM = B.SDXM  WHERE A.KJYWRID = %d AND A.SDYF = %q",
            {k.calcTable, incomeTable, agent, month});
    } else {
        from = FormatSQL(
            "FROM %s A, %s B WHERE A.KJYWRID = %d AND A.SDYF = %q AND A.KJYWRID = B.KJYWRID AND A.SDYF "
            "=B.SDYF AND "
            "A.NSRID = B.NSRID AND A.SDXM = B.SDXM",
            {k.calcTable, incomeTable, agent, month});
        if (k.group == Group::L)
            from += " AND A.WYID = B.WYID";
        const std::string condition = KindCondition(kind, code, "A.");
        if (!condition.empty())
            from += " " + condition;
    }
    // Pages follow the key, so that no row is read twice or left out between two pages.
    return "SELECT A.NSRID, A.SDXM" + DataColumns(k.group) + " " + from + " ORDER BY A.NSRID, A.SDXM, B.WYID";
}

}  // namespace

bool TYKYJMonthExport::ExportMonth(const std::string& file, const std::string& params,
                                   IProgressView* progress, IErrorInfo* error) {
    const std::string name = std::string(kManagerClass) + "ExportItems";
    TraceScope trace(name);
    Ref<IErrorInfo> errors = error ? Ref<IErrorInfo>(error) : Ref<IErrorInfo>(new TErrorInfo);
    try {
        if (file.empty()) {
            errors->SetError(1, kNoSaveFileNameText);
            TraceError(name + " AFile为空。");
            return false;
        }
        if (std::filesystem::exists(file) && GetBaseFuncs()->IsFileInUse(file)) {
            errors->SetErrorFmt(1, "文件【%s】已打开，请关闭后重试。", file);
            TraceError(name + " " + errors->GetErrorMsg());
            return false;
        }
        const std::string templateFile = GetSubAppInfo()->GetTemplatesPath() + kMonthExportTemplate;
        if (!std::filesystem::exists(templateFile)) {
            errors->SetErrorFmt(1, kTemplateFileMissingPattern, templateFile);
            TraceError(name + " " + errors->GetErrorMsg());
            return false;
        }
        Ref<IProgressView> view = ProgressViewOrDefault(progress);
        return DoExportAllEx(file, view.get(), params, templateFile, errors.get());
    } catch (const std::exception& e) {
        trace.Error(e.what());
        errors->SetError(1000001, "[" + name + "]" + e.what());
        return false;
    }
}

bool TYKYJMonthExport::DoExportAllEx(const std::string& file, IProgressView* progress,
                                     const std::string& params, const std::string& templateFile,
                                     IErrorInfo* error) {
    const std::string name = std::string(kManagerClass) + "DoExportAllEx";
    TraceScope trace(name);
    try {
        Ref<IBaseFuncs> base = GetBaseFuncs();
        const std::string wanted = base->GetParamValue(params, "SDXM");
        progress->Start("正在导出数据，请稍候...", 100, "进度");
        FinishOnExit finish(progress);

        Ref<IKWO_YKYJ_CategoryManager> category = GetKWO_YKYJ_CategoryManager();
        Ref<IYKYJDeclareManager> declare = category->GetDeclareManager();
        if (!declare)
            throw std::runtime_error(kDeclareManagerMissingText);
        const std::string month = declare->GetSDYF();
        const int agent = GetKjywrInfo() ? GetKjywrInfo()->GetKJYWRID() : 0;

        std::array<Ref<IKWO_YKYJ_TaxItemManager>, kKindCount> managers;
        std::string counts;
        for (size_t i = 0; i < kKindCount; ++i) {
            managers[i] = kKinds[i].manager(category.get());
            if (!managers[i])
                throw std::runtime_error(kItemManagerMissingText);
            const std::string head = FormatSQL("KJYWRID = %d AND SDYF = %q ", {agent, month});
            counts += (i ? " UNION ALL " : "") +
                      FormatSQL("SELECT COUNT(KJYWRID) AS COUNT, %q AS SDXM FROM %s WHERE ",
                                {managers[i]->GetSDXM(), kKinds[i].calcTable}) +
                      head + KindCondition(i, managers[i]->GetSDXM(), "");
        }
        Ref<IDBQuery> query = GetDBQuery();
        if (!query->OpenSQL(counts)) {
            error->SetError(1, kDatabaseFailureText);
            TraceError(name + " 执行SQL：" + counts + "异常，原因：" + query->GetLastErrorText() + "。");
            return false;
        }
        std::vector<std::pair<std::string, int>> entries;
        int total = 0;
        for (; !query->IsEof(); query->Next()) {
            const int count = query->GetFields()->GetField(0)->AsInteger();
            if (count != 0) {
                entries.emplace_back(query->GetFields()->GetField(1)->AsString(), count);
                total += count;
            }
        }
        query->Close();
        if (total == 0) {
            error->SetError(1, "本月无可导出数据。");
            return false;
        }
        if (!wanted.empty()) {
            auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) {
                return strcasecmp(e.first.c_str(), wanted.c_str()) == 0;
            });
            if (it == entries.end()) {
                error->SetError(1, "当前所得无可导出数据。");
                return false;
            }
            total = it->second;
        }

        Ref<IExcelService> excel = GetExcelService();
        excel->Clear();
        if (!excel->LoadFromFile(templateFile)) {
            error->SetErrorFmt(1, kTemplateReadFailurePattern, templateFile);
            TraceError(std::string(kManagerClass) + "DoExportAll " + error->GetErrorMsg());
            return false;
        }
        Ref<IExcelSheet> sheet = excel->GetSheets()->GetSheet(0);
        const std::string firstDay = base->MonthFirstDay(month).DateText();
        const std::string lastDay = base->MonthLastDay(month).DateText();
        Ref<IZZLXCodeDict> kinds = GetZZLXCodeDict();
        Ref<ISDXMCodeDict> items = GetSDXMCodeDict();
        int row = 0, written = 0;
        for (const auto& [code, count] : entries) {
            if (!wanted.empty() && strcasecmp(code.c_str(), wanted.c_str()) != 0)
                continue;
            size_t kind = 0;
            while (kind < kKindCount && strcasecmp(managers[kind]->GetSDXM().c_str(), code.c_str()) != 0)
                ++kind;
            if (kind == kKindCount)
                continue;
            const std::string statement =
                PageStatement(kind, managers[kind]->GetTableName(), agent, month, code);
            for (int offset = 0;;) {
                const std::string page = statement + FormatSQL(" LIMIT %d OFFSET %d", {kPageSize, offset});
                if (!query->OpenSQL(page)) {
                    error->SetError(1, kDatabaseFailureText);
                    TraceError(name + " 执行SQL【" + page + "】异常，原因：" + query->GetLastErrorText() +
                               "。");
                    return false;
                }
                const int read = query->GetRecordCount();
                for (; !query->IsEof(); query->Next()) {
                    Ref<IDBFields> f = query->GetFields();
                    const std::string nsrid = f->GetField(0)->AsString();
                    Ref<INsrItem> payee = FindCalcPayee(nsrid);
                    if (!payee) {
                        error->SetError(1, "导出文件失败，明细数据中查询不到对应的人员信息。");
                        TraceError(PayeeMissingTrace(name, nsrid));
                        query->Close();
                        return false;
                    }
                    ++row;
                    sheet->SetCellText(0, row, payee->GetGH());
                    sheet->SetCellText(1, row, payee->GetXM());
                    sheet->SetCellText(2, row, kinds->GetNameByCode(payee->GetZZLX()));
                    sheet->SetCellText(3, row, payee->GetZZHM());
                    sheet->SetCellText(4, row, firstDay);
                    sheet->SetCellText(5, row, lastDay);
                    sheet->SetCellText(6, row, items->GetNameByCode(f->GetField(1)->AsString()));
                    for (int c = 2; c < f->GetCount() && c + 5 < kMonthExportColumns; ++c)
                        sheet->SetCellText(c + 5, row, f->GetField(c)->AsString());
                    ++written;
                    const int position = written * 100 / (total + 1);
                    if (position != progress->GetPosition())
                        progress->SetPosition(position);
                }
                query->Close();
                offset += read;
                if (read < kPageSize)
                    break;
            }
        }
        for (int c = 0; c < kMonthExportColumns; ++c)
            sheet->FitColumn(c);
        if (!excel->SaveToFile(file)) {
            error->SetErrorFmt(1, kFileWriteFailurePattern, excel->GetLastErrorText());
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        trace.Error(e.what());
        error->SetError(1000001, "[" + name + "]" + e.what());
        return false;
    }
}

}  // namespace kwo
