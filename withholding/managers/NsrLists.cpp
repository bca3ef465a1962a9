#include "withholding/managers/NsrLists.h"

#include <unordered_set>

#include "framework/core/TextCodec.h"
#include "framework/module/SqlFormat.h"
#include "framework/module/Trace.h"

namespace kwo {

int LoadPayeeList(TItemManagerOps& m, INsrItems* list, bool clearFirst, IKWO_YKYJ_TaxItems* rows,
                  IProgressView* view, int option, const std::string& month) {
    static const std::pair<int, const char*> texts[] = {{0, "]纳税人无记录数据"},
                                                        {1, "]纳税人无收入数据"},
                                                        {2, "]纳税人有收入数据"},
                                                        {5, "]纳税人非正常数据"}};
    const char* text = nullptr;
    for (const auto& [o, t] : texts)
        if (o == option)
            text = t;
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

    std::unordered_set<std::string> ids;
    std::vector<std::string> ordered;
    auto collect = [&](const std::string& id) {
        if (ids.insert(AsciiUpper(id)).second)
            ordered.push_back(id);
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
        if (!query->OpenSQL(sql)) {
            TraceSQLError(sql, query->GetLastErrorText());
            m.GetErrorInfo()->SetErrorFmt(2002025, "查询[%s]表[%s]所得月份的明细数据出错。", m.GetTableName(),
                                          sdyf);
            view->Finish();
            return -1;
        }
        for (; !query->IsEof(); query->Next())
            collect(query->GetFields()->GetField(0)->AsString());
    }
    view->SetPosition(50);
    Ref<INsrItems> all = m.NsrManager()->GetAllNsrItems();
    std::string column;
    if (option == 0) {
        for (int i = 0; i < all->GetCount(); ++i) {
            Ref<INsrItem> payee = all->GetNsrItem(i);
            if (!ids.count(AsciiUpper(payee->GetNSRID())) &&
                m.DoFilterNsr(payee.get(), column, nullptr, sdyf) == 0)
                list->AddNsrItem(payee.get());
        }
        m.GetErrorInfo()->Clear();
    } else {
        for (const std::string& id : ordered) {
            Ref<INsrItem> payee = all->GetNsrItem(all->IndexOfNSRID(id));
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

}  // namespace kwo
