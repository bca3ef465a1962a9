// The batch operations of the non-resident managers: the payee lists of a month by income state, the
// whole-column edit and the zero-income rows.

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "declaring/rows/BusinessMonths.h"
#include "declaring/rows/CellText.h"
#include "declaring/rows/ManagerCommon.h"
#include "declaring/rows/RowTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/dictionaries/CodeDictAccess.h"
#include "framework/module/FileHelpers.h"
#include "framework/module/Trace.h"
#include "framework/records/DefaultProgressView.h"
#include "framework/records/ServiceTexts.h"
#include "nonresident/managers/TaxItemManager.h"

namespace kwo {

namespace {

const std::string kRule(51, '=');

// The row's error entries ("Type" "Error") as report lines.
std::string RowErrors(IKWO_FJM_TaxItem* row) {
    std::string out;
    const nlohmann::json entries = nlohmann::json::parse(row->GetErrorMsg(), nullptr, false);
    if (!entries.is_array())
        return out;
    for (const nlohmann::json& e : entries)
        if (e.value("Type", "") == "Error")
            out += "\r\n" + e.value("ErrorMsg", "");
    return out;
}

bool HasErrors(IKWO_FJM_TaxItem* row) {
    return !RowErrors(row).empty();
}

}  // namespace

int TKWO_FJM_TaxItemManager::LoadWSRNsr(INsrItems* list, bool clearFirst, IKWO_FJM_TaxItems* rows,
                                        IProgressView* progress, int option, const std::string& month) {
    if (option != 0 && option != 1 && option != 2 && option != 5)
        return -1;
    Ref<IProgressView> view = ProgressViewOrDefault(progress);
    try {
        if (!list || !EnsureInited())
            return -1;
        if (clearFirst)
            list->Clear();
        const std::string m = month.empty() ? CurrentMonth() : month;
        view->Start("查询[" + GetSDXMMC() + PayeeListSuffix(option), 100, "进度");
        // Each payee's income of the month: from the given rows, else from the table.
        std::map<std::string, Amount> income;
        if (rows) {
            for (int i = 0; i < rows->GetCount(); ++i)
                if (Ref<IKWO_FJM_TaxItem> r = rows->GetTaxItem(i);
                    r && r->GetSDYF() == m && IsSupportSDXM(r->GetSDXM()))
                    income[r->GetNSRID()] += r->GetSRE();
        } else {
            Ref<IDBQuery> query = DB()->NewQuery();
            query->SetSQL("SELECT NSRID, sum(CAST(round(SRE*100) AS INTEGER)) FROM " + GetTableName() +
                          " WHERE KJYWRID=:KJYWRID AND SDYF=:SDYF" + ItemsSQL() + " GROUP BY NSRID");
            query->GetParams()->ParamByName("KJYWRID")->SetAsInteger(AgentId());
            query->GetParams()->ParamByName("SDYF")->SetAsString(m);
            if (!query->Open()) {
                TraceSQLError(query->GetSQL(), query->GetLastErrorText());
                GetErrorInfo()->SetErrorFmt(2002025, kMonthRowsQueryFailurePattern, GetTableName(), m);
                view->Finish();
                return -1;
            }
            for (; !query->IsEof(); query->Next())
                income[query->GetFields()->GetField(0)->AsString()] =
                    Amount::FromUnits(query->GetFields()->GetField(1)->AsInt64() * 100);
        }
        view->SetPosition(50);
        if (option == 5) {
            const int result = DoLoadNsrUnNormal(list, rows, m);
            view->Finish();
            return result;
        }
        Ref<INsrItems> all = NsrManager()->GetAllNsrItems();
        std::string column;
        for (int i = 0; i < all->GetCount(); ++i) {
            Ref<INsrItem> p = all->GetNsrItem(i);
            if (!p)
                continue;
            auto it = income.find(p->GetNSRID());
            bool keep = false;
            if (option == 0)
                keep = it == income.end() && DoFilterNsr(p.get(), column, nullptr, m) == 0;
            else if (option == 1)
                keep = it != income.end() && it->second == Amount();
            else if (option == 2)
                keep = it != income.end() && it->second != Amount();
            else
                keep = it != income.end() && DoFilterNsr(p.get(), column, nullptr, m) != 0;
            if (keep)
                list->AddNsrItem(p.get());
        }
        GetErrorInfo()->Clear();
        view->SetPosition(100);
        view->Finish();
        return 0;
    } catch (const std::exception& e) {
        view->Finish();
        return Fail("LoadWSRNsr", e);
    }
}

int TKWO_FJM_TaxItemManager::DoLoadNsrUnNormal(INsrItems* list, IKWO_FJM_TaxItems* rows,
                                               const std::string& month) {
    Ref<IKWO_FJM_TaxItems> source(rows);
    if (!source || source->GetCount() == 0) {
        source = NewTaxItems();
        Ref<IKWO_FJM_TaxQueryCondition> c = NewQueryCondition();
        c->SetSDYF_Q(month);
        c->SetSDYF_Z(month);
        if (LoadObjects(source.get(), true, nullptr, nullptr, c.get(), false) != 0)
            return -1;
    }
    std::vector<std::string> seen;
    Ref<INsrItems> all = NsrManager()->GetAllNsrItems();
    std::string column;
    for (int i = 0; i < source->GetCount(); ++i) {
        const std::string nsrid = source->GetTaxItem(i)->GetNSRID();
        if (std::find(seen.begin(), seen.end(), nsrid) != seen.end())
            continue;
        seen.push_back(nsrid);
        Ref<INsrItem> p = all->GetNsrItem(all->IndexOfNSRID(nsrid));
        if (p && DoFilterNsr(p.get(), column, nullptr, month) != 0)
            list->AddNsrItem(p.get());
    }
    GetErrorInfo()->Clear();
    return 0;
}

int TKWO_FJM_TaxItemManager::BatchRefusal(int count) {
    if (!EnsureInited() || RefuseDeclaredMonth())
        return -1;
    if (count == 0) {
        GetErrorInfo()->SetError(1, kNothingToProcessText);
        return kNothingToDo;
    }
    return 0;
}

int TKWO_FJM_TaxItemManager::ModifyEntireColumn(IKWO_FJM_TaxItems* rows, const std::string& op,
                                                IProgressView* progress, const std::string& operand,
                                                const std::string& caption) {
    TraceScope trace(std::string(Kind().className) + ".ModifyEntireColumn");
    Ref<IProgressView> view = ProgressViewOrDefault(progress);
    try {
        if (const int refusal = BatchRefusal(rows ? rows->GetCount() : 0); refusal != 0)
            return refusal;
        const int index = ColumnOfCaption(caption);
        if (index < 0) {
            GetErrorInfo()->SetErrorFmt(2002041, kColumnMissingPattern, caption);
            return -1;
        }
        Ref<IColumnInfo> column = GetColumnInfos()->GetItem(index);
        const int type = column->GetColumnType();
        const bool arithmetic = op == "＋" || op == "－" || op == "×" || op == "÷";
        const bool numeric = type == kColumnInteger || type == kColumnDecimal || type == kColumnAmount ||
                             type == kColumnPercent;
        if ((op != "=" && !arithmetic) || (arithmetic && !numeric)) {
            GetErrorInfo()->SetErrorFmt(2002040, kUnknownOperationPattern, op);
            return -1;
        }
        // A zero divisor is refused before any row is touched.
        if (op == "÷" && !std::string(Trim(operand)).empty()) {
            const std::optional<Amount> divisor = Amount::Parse(std::string(Trim(operand)));
            if (divisor && *divisor == Amount()) {
                GetErrorInfo()->SetError(1, kDivisionByZeroText);
                return -1;
            }
        }
        const std::string path = column->GetPropName();
        std::string report =
            kRule + "\r\n" + GetSDXMMC() + " 修改[" + column->GetCaption() + "]信息\r\n" + kRule + "\r\n";
        Ref<IKWO_FJM_TaxItems> edited = NewTaxItems();
        std::vector<std::pair<Ref<IKWO_FJM_TaxItem>, Ref<IKWO_FJM_TaxItem>>> pairs;
        const int count = rows->GetCount();
        view->Start("", 100, "进度");
        for (int i = 0; i < count; ++i) {
            view->SetText(IErrorInfo::FormatText(kColumnEditProgressPattern, i + 1, count));
            Ref<IKWO_FJM_TaxItem> row = rows->GetTaxItem(i);
            Ref<IKWO_FJM_TaxItem> copy;
            if (NewTaxItem(copy, row->GetSDXM()) != 0 || !copy)
                throw std::runtime_error(GetErrorInfo()->GetErrorMsg());
            copy->AssignFrom(row.get());
            copy->SetNsr(row->GetNsr().get());
            const std::string line = "纳税人[" + row->GetXM() + "]：";
            try {
                const std::string old = GetTextByColumn(copy.get(), index);
                StoreText(copy.get(), column.get(),
                          op == "="
                              ? operand
                              : ComputeColumnValue(
                                    op, type, type == kColumnPercent ? row->GetPropTextByName(path) : old,
                                    operand));
            } catch (const std::exception& e) {
                report += "\r\n" + line + e.what();
                continue;
            }
            copy->SetTagValue("COL_USERCHANGE", path);
            if (copy->CalcTax("") != 0) {
                report += "\r\n" + IErrorInfo::FormatText("第%d条算税错误", i + 1);
                continue;
            }
            copy->DeleteTagValue("COL_USERCHANGE");
            if (copy->Verify("") != 0 && HasErrors(copy.get())) {
                report += "\r\n" + line + RowErrors(copy.get());
                continue;
            }
            edited->AddTaxItem(copy.get());
            pairs.emplace_back(row, copy);
        }
        view->Finish();
        report += "\r\n" + kRule + "\r\n" +
                  IErrorInfo::FormatText(kColumnEditCountPattern, count, static_cast<int>(pairs.size())) +
                  "\r\n" + kRule + "\r\n";
        int result = 0;
        if (!pairs.empty()) {
            std::string params = "SAVETYPE=UPDATE;";
            result = SaveObjects(edited.get(), params, view.get());
            if (GetErrorInfo()->GetErrorCode() == 2) {
                const std::string bytes = LoadStringFromFile(GetErrorInfo()->GetErrorMsg());
                // The save's own report goes into this one.
                std::error_code ec;
                std::filesystem::remove(GetErrorInfo()->GetErrorMsg(), ec);
                report += "\r\n" + GbkToUtf8(bytes).value_or(bytes);
            } else if (result != 0) {
                report += "\r\n" + GetErrorInfo()->GetErrorMsg();
            }
        }
        // The rows take the new values only once they are stored.
        if (result == 0)
            for (const auto& [row, copy] : pairs) {
                Ref<INsrItem> payee = row->GetNsr();
                row->AssignFrom(copy.get());
                row->SetNsr(payee.get());
            }
        GetErrorInfo()->SetError(2, WriteManagerReport(report));
        return result == 0 ? 0 : -1;
    } catch (const std::exception& e) {
        view->Finish();
        return Fail("ModifyEntireColumn", e);
    }
}

int TKWO_FJM_TaxItemManager::GenerateZeroSRObjects(INsrItems* payees, IKWO_FJM_TaxItems* rows,
                                                   IProgressView* progress, const std::string& params) {
    TraceScope trace(std::string(Kind().className) + ".GenerateZeroSRObjects");
    Ref<IProgressView> view = ProgressViewOrDefault(progress);
    try {
        if (const int refusal = BatchRefusal(payees ? payees->GetCount() : 0); refusal != 0)
            return refusal;
        Ref<IBaseFuncs> funcs = GetBaseFuncs();
        std::string sdxm = funcs->GetParamValue(params, "SDXM");
        if (sdxm.empty())
            sdxm = GetSDXM();
        const std::string source = funcs->GetParamValue(params, "SJLY");
        Ref<IKWO_FJM_TaxItems> made = NewTaxItems();
        std::string refused;
        const int count = payees->GetCount();
        view->Start(IErrorInfo::FormatText(kPreparingRowsProgressPattern, 0, count), count, "进度");
        for (int i = 0; i < count; ++i) {
            view->SetPosition(i);
            Ref<INsrItem> payee = payees->GetNsrItem(i);
            Ref<IKWO_FJM_TaxItem> row;
            if (!payee || NewTaxItem(row, sdxm) != 0 || !row)
                throw std::runtime_error(GetErrorInfo()->GetErrorMsg());
            row->SetNsr(payee.get());
            row->SetNSRID(payee->GetNSRID());
            if (!source.empty())
                row->SetSJLY(std::atoi(source.c_str()));
            std::string column;
            if (DoFilterNsr(payee.get(), column, row.get(), row->GetSDYF()) != 0) {
                refused += "\r\n纳税人[" + payee->GetXM() + "]：" + GetErrorInfo()->GetErrorMsg();
                continue;
            }
            row->CalcTax("");
            row->Verify("");
            // The row's own errors, not what the manager last reported.
            if (const std::string errors = RowErrors(row.get()); !errors.empty()) {
                refused += "\r\n纳税人[" + payee->GetXM() + "]：" + errors;
                continue;
            }
            made->AddTaxItem(row.get());
        }
        view->Finish();
        if (made->GetCount() > 0) {
            std::string save = "SAVETYPE=INSERT;";
            if (SaveObjects(made.get(), save, view.get()) != 0)
                return -1;
            for (int i = 0; rows && i < made->GetCount(); ++i)
                rows->AddTaxItem(made->GetTaxItem(i).get());
        }
        GetErrorInfo()->Clear();
        if (!refused.empty())
            GetErrorInfo()->SetError(2, WriteManagerReport(kRule + "\r\n" + GetSDXMMC() +
                                                           " 生成零收入数据\r\n" + kRule + refused + "\r\n"));
        return 0;
    } catch (const std::exception& e) {
        view->Finish();
        return Fail("DoGenerateZeroSRObjects", e);
    }
}

int TKWO_FJM_TaxItemManager::ImportFromPreMonth(const std::string& month, IProgressView* progress,
                                                IKWO_FJM_TaxItems* copied) {
    TraceScope trace(std::string(Kind().className) + ".ImportFromPreMonth");
    Ref<IProgressView> view = ProgressViewOrDefault(progress);
    try {
        if (!EnsureInited() || RefuseDeclaredMonth())
            return -1;
        const std::string current = CurrentMonth();
        if (!(month < current)) {
            GetErrorInfo()->SetErrorFmt(2002026, kUnsupportedMonthCopyPattern, month, current);
            return -1;
        }
        Ref<IKWO_FJM_TaxItems> rows = NewTaxItems();
        Ref<IKWO_FJM_TaxQueryCondition> c = NewQueryCondition();
        c->SetSDYF_Q(month);
        c->SetSDYF_Z(month);
        if (LoadObjects(rows.get(), true, nullptr, view.get(), c.get(), false) != 0)
            return -1;
        const int loaded = rows->GetCount();
        if (loaded == 0) {
            GetErrorInfo()->SetError(2, kNothingToProcessText);
            return kNothingToDo;
        }
        Ref<IBaseFuncs> funcs = GetBaseFuncs();
        const DateTime first = funcs->MonthFirstDay(current), last = funcs->MonthLastDay(current);
        std::string kjyf;
        FJMPublic().GetKJYF(kjyf);
        Ref<INsrItems> all = NsrManager()->GetAllNsrItems();
        Ref<IZHCSCodeDict> params = GetZHCSCodeDict();
        const bool withoutDomicile = rows->GetTaxItem(0)->GetSDXM() == GetSDXMCodeDict()->GetWJRYZCGZXJDM();
        const Amount standard = withoutDomicile ? params->GetWZSFYKCS() : params->GetYZSFYKCS();
        const Amount before =
            withoutDomicile ? params->GetWZSFYKCSBySDYF(month) : params->GetYZSFYKCSBySDYF(month);
        Ref<IZZLXCodeDict> kinds = GetZZLXCodeDict();
        std::string failures;
        view->Start("", loaded, "进度");
        for (int n = loaded - 1; n >= 0; --n) {
            view->SetPosition(n);
            view->SetText(IErrorInfo::FormatText("正在重新算税[%d/%d]", n + 1, loaded));
            Ref<IKWO_FJM_TaxItem> row = rows->GetTaxItem(n);
            Ref<INsrItem> payee = all->GetNsrItem(all->IndexOfNSRID(row->GetNSRID()));
            const std::string who =
                IErrorInfo::FormatText("姓名[%s] 证照类型[%s] 证照号码[%s]，", row->GetXM(),
                                       kinds->GetNameByCode(row->GetZZLX()), row->GetZZHM());
            std::string reason;
            if (!payee) {
                reason = "该纳税人不存在。";
            } else if (payee->GetRZSGCYLX() != 10) {
                reason = "人员类型为[非雇员]。";
            } else if (payee->IsAbnormal()) {
                reason = "人员状态为[非正常]。";
            } else {
                row->SetNsr(payee.get());
                row->SetSDYF(current);
                row->SetQSRQ(first);
                row->SetZZRQ(last);
                row->SetKJYF(kjyf);
                if (standard != before && row->GetJCFY() != Amount())
                    row->SetJCFY(standard);
                row->SetYKJSE(Amount());
                // A copy is a new row of its own.
                row->SetWYID(funcs->NewUniqueID());
                if (row->CalcTax("") == 0)
                    continue;
                TraceError(IErrorInfo::FormatText("NSRID[%s]:%s", row->GetNSRID(), "算税出错"));
                reason = "算税出错：" + row->GetFirstErrorMsg();
            }
            failures += who + reason + "\r\n";
            rows->Remove(row.get());
        }
        view->Finish();
        const int kept = rows->GetCount();
        const std::string report = CopyReportText(kRule, GetSDXMMC(), kept, loaded - kept, failures);
        if (kept == 0) {
            GetErrorInfo()->SetError(2, WriteManagerReport(report));
            return kNothingToDo;
        }
        std::string save = "SAVETYPE=INSERT;";
        if (SaveObjects(rows.get(), save, view.get()) != 0)
            return -1;
        GetErrorInfo()->SetError(2, WriteManagerReport(report));
        for (int i = 0; copied && i < kept; ++i)
            copied->AddTaxItem(rows->GetTaxItem(i).get());
        return 0;
    } catch (const std::exception& e) {
        view->Finish();
        return Fail("ImportFromPreMonth", e);
    }
}

}  // namespace kwo
