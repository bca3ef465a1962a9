#pragma once
// The filter of a load as SQL with bound values: the payee filters on the payee table "n" (a name or
// number of a reserved payee also finds that payee's rows, which have no payee row), the row filters on
// the row table "t", and the kind's income items; and the same filter over rows in memory.

#include <string>
#include <utility>
#include <vector>

#include "framework/core/TextCodec.h"
#include "nonresident/managers/TaxItemManagerIntf.h"
#include "outside/tessera/TesseraIntf.h"
#include "withholding/items/TaxQueryCondition.h"
#include "withholding/managers/KindManagerCore.h"
#include "withholding/managers/KindTables.h"
#include "withholding/managers/PayeeWhere.h"

namespace kwo {

using FJMWhere = TSQLWhere;

// `itemsSQL` is the kind's list of income items (" AND t.SDXM IN (...)"), empty for a kind of one item,
// whose filter is then the condition's SDXM.
FJMWhere BuildFJMWhere(IKWO_FJM_TaxQueryCondition* c, const ReservedPayees& reserved, bool listedAgent,
                       const std::string& itemsSQL);
std::string FJMLoadSQL(const std::string& table, const FJMWhere& where);
// The condition's order as the load's ORDER BY: the stored column of `table` that holds the property,
// or the payee's column (the payee table joins then), with the row id after it so that rows of equal
// value keep their stored order and pages neither repeat nor drop rows. Only column names of the table
// and of the payee table reach the statement, never the property's text. False, with the stored order
// kept, for a property that is neither (the caller sorts the loaded rows then).
bool AddFJMOrder(FJMWhere& w, IKWO_FJM_TaxQueryCondition* c, const KindTable& table);
// BuildFJMWhere of the condition, as a kind manager's load makes its filter; with `orderTable` also the
// condition's order over that table.
KindWhereBuilder FJMWhereOf(IKWO_FJM_TaxQueryCondition* c, const KindTable* orderTable = nullptr);

// Whether a row meets the condition: texts ignoring case, exactly with PreciseQuery and anywhere
// otherwise; months, dates, payee and amount bounds as set.
bool FJMRowMatches(IKWO_FJM_TaxQueryCondition* c, IKWO_FJM_TaxItem* row);

// The same for the rows of any family whose payee `payee()` gives (the classified rows share the
// non-resident rows' filter fields).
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
