#include "withholding/managers/NsrLists.h"

#include <charconv>
#include <optional>
#include <stdexcept>
#include <unordered_set>

#include "declaring/rows/RowTexts.h"
#include "framework/accessors/GlobalVarsAccess.h"
#include "framework/core/TextCodec.h"
#include "framework/module/SqlFormat.h"
#include "framework/module/Trace.h"

namespace kwo {

int LoadPayeeList(IItemManagerParts& m, INsrItems* list, bool clearFirst, IKWO_YKYJ_TaxItems* rows,
                  IProgressView* view, int option, const std::string& month) {
    const char* text = PayeeListSuffix(option);
    if (!text) {
        m.GetErrorInfo()->SetErrorFmt(1, "不支持的人员列表类型[%d]。", option);
        return -1;
    }
    if (!list) {
        m.GetErrorInfo()->SetError(1, "没有存放人员的列表。");
        return -1;
    }
    if (clearFirst)
        list->Clear();
    const std::string sdyf = month.empty() ? m.DeclareMonth() : month;
    view->Start("查询[" + m.GetCaption() + text, 100, "进度");

    // The payees of the month's rows are marked by their place in the payee list, which finds an id
    // by its index: a month of a million rows copies no id. Only an id no payee carries as it is
    // written is kept, without case, for the payees it may still name.
    Ref<INsrItems> all = m.NsrManager()->GetAllNsrItems();
    std::vector<char> marked(static_cast<size_t>(all->GetCount()), 0);
    std::vector<int> ordered;
    std::unordered_set<std::string> otherCase;
    auto collect = [&](const std::string& id) {
        const int at = all->IndexOfNSRID(id);
        if (at < 0)
            otherCase.insert(AsciiUpper(id));
        else if (!marked[static_cast<size_t>(at)]) {
            marked[static_cast<size_t>(at)] = 1;
            ordered.push_back(at);
        }
    };
    if (rows) {
        for (int i = 0; i < rows->GetCount(); ++i)
            collect(rows->GetTaxItem(i)->GetNSRID());
    } else {
        const char* grouping = option == 1   ? "GROUP BY NSRID HAVING SUM(SRE)=0"
                               : option == 2 ? "GROUP BY NSRID HAVING SUM(SRE)<>0"
                               : option == 5 ? "GROUP BY NSRID"
                                             : "";
        const std::string sql = FormatSQL("SELECT NSRID FROM %s WHERE KJYWRID=%d AND SDYF=%q %s %s",
                                          {m.GetTableName(), m.AgentId(), sdyf, m.SDXMCondition(), grouping});
        Ref<IDBQuery> query = m.DB()->NewQuery();
        query->SetForwardOnly(true);
        auto failed = [&] {
            TraceSQLError(sql, query->GetLastErrorText());
            m.GetErrorInfo()->SetErrorFmt(2002025, kMonthRowsQueryFailurePattern, m.GetTableName(), sdyf);
            view->Finish();
            return -1;
        };
        if (!query->OpenSQL(sql))
            return failed();
        for (; !query->IsEof(); query->Next())
            collect(query->GetFields()->GetField(0)->AsString());
        // A step that failed on the way ended the rows early: the list would miss payees.
        if (!query->GetLastErrorText().empty())
            return failed();
    }
    view->SetPosition(50);
    std::string column;
    if (option == 0) {
        for (int i = 0; i < all->GetCount(); ++i) {
            if (marked[static_cast<size_t>(i)])
                continue;
            Ref<INsrItem> payee = all->GetNsrItem(i);
            if ((otherCase.empty() || !otherCase.count(AsciiUpper(payee->GetNSRID()))) &&
                m.DoFilterNsr(payee.get(), column, nullptr, sdyf) == 0)
                list->AddNsrItem(payee.get());
        }
        m.GetErrorInfo()->Clear();
    } else {
        for (const int at : ordered) {
            Ref<INsrItem> payee = all->GetNsrItem(at);
            if (!payee)
                continue;
            if (option != 5 || m.DoFilterNsr(payee.get(), column, nullptr, sdyf) != 0)
                list->AddNsrItem(payee.get());
        }
        m.GetErrorInfo()->Clear();
    }
    view->SetPosition(100);
    view->Finish();
    return 0;
}

int QueryPayees(IItemManagerParts& m, const std::string& options, INsrItems* list) {
    if (!list) {
        m.GetErrorInfo()->SetError(1, "没有存放人员的列表。");
        return -1;
    }
    list->Clear();
    Ref<ITaxNsrManager> payees = m.NsrManager();
    Ref<IBaseFuncs> funcs = GetBaseFuncs();
    auto option = [&](const char* key) { return std::string(Trim(funcs->GetParamValue(options, key))); };
    // An integer option; nullopt when the key is empty, an error for any other text.
    auto number = [&](const char* key) -> std::optional<int> {
        const std::string text = option(key);
        if (text.empty())
            return std::nullopt;
        int value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size())
            throw std::invalid_argument("人员查询条件[" + std::string(key) + "]的值[" + text + "]不是整数。");
        return value;
    };
    auto query = [&](INsrQueryCondition* c) {
        if (payees->QueryNsrItems(list, true, c, nullptr) == 0)
            return true;
        m.GetErrorInfo()->Assign(payees->GetErrorInfo().get());
        return false;
    };

    Ref<INsrQueryCondition> c = payees->NewQueryCondition();
    const std::string zzlx = option("ZZLX");
    Ref<IKjywrInfo> agent = GetKjywrInfo();
    if (agent && agent->GetSFSS() && !zzlx.empty() && zzlx == m.Reserved().code) {
        c->SetZZLX(zzlx);
        c->SetNSRZT(0);
        return query(c.get()) ? 0 : -1;
    }
    try {
        c->SetZZLX(zzlx);
        c->SetPreciseQuery(option("QUERYMATCH") == "PRECISE");
        if (const std::string advance = option("ADVANCE"); !advance.empty())
            c->SetQueryFlag(advance == "TRUE" ? 1 : 0);
        for (const auto& [key, set] :
             std::initializer_list<std::pair<const char*, void (IQueryCondition::*)(const std::string&)>>{
                 {"GH", &IQueryCondition::SetGH},
                 {"XM", &IQueryCondition::SetXM},
                 {"ZZHM", &IQueryCondition::SetZZHM},
                 {"GJ", &IQueryCondition::SetGJ}})
            if (const std::string v = option(key); !v.empty())
                (c.get()->*set)(v);
        c->SetNSRZT(number("NSRZT").value_or(0));
        if (const auto v = number("SFGY"))
            c->SetSFGY(*v);
        if (const auto v = number("SFGDTZZ"))
            c->SetSFGDTZZ(static_cast<uint8_t>(*v));
        if (const auto v = number("SFCJLSGL"))
            c->SetSFJCLSGL(static_cast<uint8_t>(*v));
        if (const auto v = number("SFWJR"))
            c->SetSFWJR(static_cast<uint8_t>(*v));
    } catch (const std::invalid_argument& e) {
        m.GetErrorInfo()->SetError(1, e.what());
        return -1;
    }
    TraceMessage("纳税人过滤条件:" + options);
    if (!query(c.get()))
        return -1;
    const std::string month = m.DeclareMonth();
    std::string column;
    for (int i = list->GetCount() - 1; i >= 0; --i) {
        Ref<INsrItem> payee = list->GetNsrItem(i);
        if (payee && m.DoFilterNsr(payee.get(), column, nullptr, month) != 0)
            list->RemoveNsrItem(payee.get());
    }
    m.GetErrorInfo()->Clear();
    return 0;
}

}  // namespace kwo
