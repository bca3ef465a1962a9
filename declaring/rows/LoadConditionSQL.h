#pragma once
// The filter of a load of the non-resident and the classified families as SQL with bound values: the
// payee filters on the payee table "n" (a name or number of a reserved payee also finds that payee's
// rows, which have no payee row), the row filters on the row table "t", and the kind's income items;
// and the same filter over rows in memory.

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "declaring/rows/KindManagerCore.h"
#include "declaring/rows/KindTable.h"
#include "declaring/rows/LoadConditionIntf.h"
#include "declaring/rows/PayeeWhere.h"
#include "declaring/rows/RowFilters.h"
#include "framework/core/TextCodec.h"
#include "framework/services/ProgressViewIntf.h"
#include "framework/services/TesseraIntf.h"

namespace kwo {

using ConditionWhere = TSQLWhere;

// `itemsSQL` is the kind's list of income items (" AND t.SDXM IN (...)"), empty for a kind of one item,
// whose filter is then the condition's SDXM.
ConditionWhere BuildConditionWhere(IKWO_FJM_TaxQueryCondition* c, const ReservedPayees& reserved,
                                   bool listedAgent, const std::string& itemsSQL);
std::string ConditionLoadSQL(const std::string& table, const ConditionWhere& where);
// The same rows' ids (WYID) alone, in the same order.
std::string ConditionRowIdSQL(const std::string& table, const ConditionWhere& where);
// The condition's order as the load's ORDER BY: the stored column of `table` that holds the property,
// or the payee's column (the payee table joins then), with the row id after it so that rows of equal
// value keep their stored order and pages neither repeat nor drop rows. Only column names of the table
// and of the payee table reach the statement, never the property's text. False, with the stored order
// kept, for a property that is neither (the caller sorts the loaded rows then).
bool AddConditionOrder(ConditionWhere& w, IKWO_FJM_TaxQueryCondition* c, const KindTable& table);
// The rows `list` holds put in the condition's order by a statement that reads their ids alone
// (`openIds` opens ConditionRowIdSQL, starting `view`, which is finished here), so that no row is made again;
// `idOf` gives a row's WYID. False, with the list untouched, when the order needs no statement or the
// ids read are not exactly those of the rows held, each once (rows stored or deleted since, rows held
// twice).
template <class List, class OpenIds, class IdOf>
bool ReorderHeldRows(List& list, IKWO_FJM_TaxQueryCondition* c, const KindTable& table, IProgressView* view,
                     OpenIds openIds, IdOf idOf) {
    const int count = list.GetCount();
    ConditionWhere probe;
    if (count == 0 || !AddConditionOrder(probe, c, table) || probe.order.empty())
        return false;
    Ref<IDBQuery> ids = openIds();
    view->Finish();
    if (!ids || ids->GetRecordCount() != count)
        return false;
    using RowRef = decltype(list.GetTaxItem(0));
    std::unordered_map<std::string, RowRef> held;
    held.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        RowRef row = list.GetTaxItem(i);
        const std::string id = row ? idOf(row.get()) : std::string();
        if (id.empty() || !held.emplace(id, row).second)
            return false;
    }
    std::vector<RowRef> ordered;
    ordered.reserve(held.size());
    for (Ref<IDBValue> id = ids->GetFields()->GetField(0); !ids->IsEof(); ids->Next()) {
        auto it = held.find(id->AsString());
        // Each row once: a row taken leaves an empty entry behind.
        if (it == held.end() || !it->second)
            return false;
        ordered.push_back(std::move(it->second));
    }
    if (ordered.size() != held.size())
        return false;
    list.Clear();
    for (const RowRef& row : ordered)
        list.AddTaxItem(row.get());
    return true;
}

// BuildConditionWhere of the condition, as a kind manager's load makes its filter; with `orderTable` also the
// condition's order over that table.
KindWhereBuilder ConditionWhereOf(IKWO_FJM_TaxQueryCondition* c, const KindTable* orderTable = nullptr);

// Whether a row of a family with these filter fields meets the condition (its payee `payee()` gives):
// texts ignoring case, exactly with PreciseQuery and anywhere otherwise; months, dates, payee and
// amount bounds as set.
template <class Row, class Payee>
bool RowMeetsCondition(IKWO_FJM_TaxQueryCondition* c, Row* row, Payee payee) {
    const bool precise = c->GetPreciseQuery();
    if (!TextMatches(row->GetGH(), c->GetGH(), precise) || !TextMatches(row->GetXM(), c->GetXM(), precise) ||
        !TextMatches(row->GetZZHM(), c->GetZZHM(), precise))
        return false;
    if ((!c->GetZZLX().empty() && row->GetZZLX() != c->GetZZLX()) ||
        (!c->GetGJ().empty() && row->GetGJ() != c->GetGJ()))
        return false;
    if (!c->GetSDXM().empty() && !EqualsNoCase(row->GetSDXM(), c->GetSDXM()))
        return false;
    if (!c->GetQSRQ().IsNoDate() && row->GetQSRQ() != c->GetQSRQ())
        return false;
    if (!c->GetZZRQ().IsNoDate() && row->GetZZRQ() != c->GetZZRQ())
        return false;
    if ((!c->GetSDYF_Q().empty() && row->GetSDYF() < c->GetSDYF_Q()) ||
        (!c->GetSDYF_Z().empty() && row->GetSDYF() > c->GetSDYF_Z()))
        return false;
    if (!c->GetNSRID().empty() && row->GetNSRID() != c->GetNSRID())
        return false;
    auto within = [](Amount value, Amount low, Amount high) {
        return (low == kNoAmountFilter || low <= value) && (high == kNoAmountFilter || value <= high);
    };
    if (!within(row->GetSRE(), c->GetSRE_Q(), c->GetSRE_Z()) ||
        !within(row->GetYBTSE(), c->GetSE_Q(), c->GetSE_Z()))
        return false;
    if (const int state = c->GetNSRZT(); state != -1) {
        Ref<INsrItem> p = payee();
        if (!p || (p->IsAbnormal() ? 1 : 0) != state)
            return false;
    }
    return true;
}

}  // namespace kwo
